// A new user has arithmetic computed in the text: "12/4" typed, Insert Value chosen from the
// Home tab's Revise menu; "=3" follows the expression and the line's ink grows to the right by
// about two characters; Ctrl+Z takes the value away again.
#include "app/tests/scenarios/scenario.h"

#include <string>
#include <vector>

#include "app/shell/epcommandids.h"
#include "document/para/espara.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
constexpr UINT kHomePage = 9820;
} // namespace

TEST_F(Scenario, ArithmeticInText)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"12/4");
    session.Advance(1000);
    ExpectText(doc, u"12/4", "typed");
    std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 1u);
    // The whole band of the line, right to the view's edge, so that the grown ink stays inside.
    RECT band = LineOnFrame(paras[0]);
    ASSERT_LT(band.top, band.bottom);
    band.right = ViewOnFrame().right;
    const scenario::Ink typed = InkIn(Shot("typed"), band);
    ASSERT_GT(typed.dark, 0) << "the expression shows";

    if (!MainToolButton(epcmd::kRevise)) ShowMainToolPage(kHomePage);
    xBasePopupPanel* menu = OpenMainToolPopup(epcmd::kRevise);
    ASSERT_NE(menu, nullptr) << "the Revise menu opened";
    xToolbarButton* entry = menu->FindButton(epcmd::kInsertValue);
    ASSERT_NE(entry, nullptr) << "the Revise menu offers Insert Value";
    WaitUntil([&] { return !(entry->GetFlags() & 0x4); }, 3000);
    ASSERT_FALSE(entry->GetFlags() & 0x4) << "the caret after an expression can be calculated";
    PopupShot("menu");
    const zRect face = entry->GetButtonRect();
    ASSERT_TRUE(ClickInPopup(POINT{(face.left + face.right) / 2, (face.top + face.bottom) / 2}));
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000)) << "choosing closed the menu";
    session.PumpUntilIdle();
    session.Advance(1000);
    ExpectText(doc, u"12/4=3", "calculated");

    const scenario::Ink computed = InkIn(Shot("calculated"), band);
    // "=3" is two of the expression's four characters wide, more or less.
    const int grown = (int)(computed.box.right - typed.box.right);
    EXPECT_GT(grown, typed.width() / 5) << "the ink grew to the right";
    EXPECT_LT(grown, typed.width()) << "by about two characters";
    EXPECT_EQ(computed.box.left, typed.box.left) << "the expression stays where it was";
    EXPECT_GT(computed.dark, typed.dark);

    // Ctrl+Z: one step takes the value away.
    Key('Z', ui::kCtrl);
    session.Advance(1000);
    ExpectText(doc, u"12/4", "undone");
    const scenario::Ink undone = InkIn(Shot("undone"), band);
    EXPECT_NEAR(undone.box.right, typed.box.right, 2) << "the line ends where the expression does";
    EXPECT_NEAR(undone.dark, typed.dark, typed.dark / 20 + 3);
    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
