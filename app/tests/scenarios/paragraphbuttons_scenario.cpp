// A new user formats paragraphs from the home tab: two lines typed, the first centred with its
// button (its ink moves right and the button shows checked while the caret is in it), the second
// given bullets with the bullets button (a mark appears in front of its text) and one level
// deeper with Ctrl+Right; Ctrl+Z takes the level back and Ctrl+Y gives it again. The first line
// tagged from the text menu: the tag dialog's text shows on its row, and Ctrl+Z takes it away.
// Saved and opened again, the alignment, the bullet and the level are there.
#include "app/tests/scenarios/scenario.h"

#include <string>
#include <vector>

#include "app/dialogs/text/epdlgparatag.h"
#include "app/dialogs/text/eptabparatag.h"
#include "app/dialogs/text/tests/paratagcontrols.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/agents/epuiviewagent.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/layout/eslinehead.h"
#include "document/layout/esrow.h"
#include "document/doc/esdocument.h"
#include "document/para/espara.h"
#include "document/style/esbultstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
const std::u16string kFirst = u"A title in the middle";
const std::u16string kSecond = u"an item of the list";
// The ribbon's centre button, on its first page.
constexpr UINT kCentre = 32818;
} // namespace

TEST_F(Scenario, ParagraphButtons)
{
    TwoLines twoLines;
    ASSERT_TRUE(StartWithTwoLines(twoLines, kFirst, kSecond));
    auto& [doc, view, paras, ui] = twoLines;
    session.Advance(1000);
    ExpectText(doc, kFirst + u"\n" + kSecond, "typed");

    // The first line centred with the home tab's button: its ink starts further right.
    Key(VK_HOME, ui::kCtrl);
    session.Advance(1000);
    const RECT line1 = LineOnFrame(paras[0]);
    const RECT line2 = LineOnFrame(paras[1]);
    ASSERT_LT(line1.top, line1.bottom);
    const ui::Image plain = Shot("typed");
    const scenario::Ink before1 = InkIn(plain, line1);
    // The second line with the margin before it, where a bullet stands (outside the line's text).
    auto withHead = [&](RECT r) {
        r.left -= 40;
        return r;
    };
    const scenario::Ink before2 = InkIn(plain, withHead(line2));
    ASSERT_GT(before1.dark, 0);
    if (!MainToolButton(kCentre)) ShowMainToolPage(eptabs::kTabHome);
    ASSERT_TRUE(ClickMainToolButton(kCentre)) << "the ribbon shows no centre button";
    session.Advance(1000);
    EXPECT_EQ(scenario::HorzAlignOf(doc, paras[0]), 2) << "the first paragraph is centred";
    EXPECT_EQ(scenario::HorzAlignOf(doc, paras[1]), 1) << "the second keeps its alignment";
    const ui::Image centred = Shot("centred");
    const scenario::Ink after1 = InkIn(centred, LineOnFrame(paras[0]));
    EXPECT_GT(after1.box.left, before1.box.left + 20) << "the centred line's ink starts further right";
    EXPECT_NEAR(after1.width(), before1.width(), 3) << "the same words";
    xToolbarButton* centre = MainToolButton(kCentre);
    ASSERT_NE(centre, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return (centre->GetFlags() & 0x8) != 0; }, 2000)) << "centre shows checked in line 1";

    // The second line gets bullets: a mark in front of its text.
    Key(VK_END, ui::kCtrl);
    session.Advance(1000);
    EXPECT_TRUE(WaitUntil([&] { return (centre->GetFlags() & 0x8) == 0; }, 2000)) << "centre unchecked in line 2";
    ASSERT_TRUE(ClickMainToolButton(epcmd::kBullets)) << "the ribbon shows no bullets button";
    session.Advance(1000);
    esStyleSheet* sheet = doc->GetDocument()->GetStyleSheet();
    EXPECT_EQ(paras[1]->QueryBulletType(sheet), ES_BULLET_SYMBOL);
    EXPECT_EQ(paras[0]->QueryBulletType(sheet), 0);
    const ui::Image bulleted = Shot("bulleted");
    const scenario::Ink after2 = InkIn(bulleted, withHead(LineOnFrame(paras[1])));
    EXPECT_GT(after2.dark, before2.dark) << "the bullet adds ink to the line";
    EXPECT_GT(after2.width(), before2.width()) << "the line now runs from the bullet";
    RECT headArea = withHead(LineOnFrame(paras[1]));
    headArea.right = LineOnFrame(paras[1]).left - 1;
    const scenario::Ink mark = InkIn(bulleted, headArea);
    ASSERT_GT(mark.dark, 0) << "the bullet's mark stands before the text";
    EXPECT_GE(mark.width() * 2, mark.height()) << "a round mark, not a thin bar";
    ExpectText(doc, kFirst + u"\n" + kSecond, "after the bullet");

    // One level deeper with Ctrl+Right; Ctrl+Z takes it back, Ctrl+Y gives it again.
    Key(VK_RIGHT, ui::kCtrl);
    session.Advance(1000);
    EXPECT_EQ(paras[1]->GetLevel(), 1);
    Key('Z', ui::kCtrl);
    session.Advance(1000);
    EXPECT_EQ(paras[1]->GetLevel(), 0) << "Ctrl+Z takes the level back";
    EXPECT_EQ(paras[1]->QueryBulletType(sheet), ES_BULLET_SYMBOL) << "and only the level";
    Key('Y', ui::kCtrl);
    session.Advance(1000);
    EXPECT_EQ(paras[1]->GetLevel(), 1);

    // The first line tagged from the text menu: the tag's text joins the row's ink; Ctrl+Z takes
    // it away again.
    Key(VK_HOME, ui::kCtrl);
    session.Advance(1000);
    view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    RECT band = LineOnFrame(paras[0]);
    const RECT client = ViewOnFrame();
    band.left = client.left;
    band.right = client.right;
    const scenario::Ink untagged = InkIn(Shot("untagged"), band);
    const RECT row = paras[0]->GetFirstRow()->m_rcRow;
    POINT at = view->GetAgent()->DocToClient(POINT{row.left + 400, (row.top + row.bottom) / 2}, -1);
    RightClick(view->m_hWnd, at);
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000)) << "the right click opened a menu";
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    xToolbarButton* tagEntry =
        menu->GetPanel() ? menu->GetPanel()->FindButton(epcmd::kParagraphTag) : nullptr;
    ASSERT_NE(tagEntry, nullptr) << "the text menu offers the paragraph tag";
    WaitUntil([&] { return !(tagEntry->GetFlags() & 0x4); }, 3000);
    ASSERT_FALSE(tagEntry->GetFlags() & 0x4) << "the paragraph tag is offered in paragraph mode";
    session.OnModal(IDD_PARATAG, [&](HWND dialog) {
        ::SetWindowTextW(paratagtest::PageControl(dialog, IDC_TAG_CONTENT), u"Note:");
        session.Click(IDOK);
    });
    const zRect entry = tagEntry->GetButtonRect();
    RestAndClick(menu->GetSafeHwnd(), POINT{(entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2});
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000)) << "choosing closed the menu";
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    session.Advance(1000);
    auto tagOf = [](esPara* para) {
        const esLineHead* head = para->GetLineHead();
        return head ? head->GetTagStyle() : nullptr;
    };
    ASSERT_NE(tagOf(paras[0]), nullptr) << "the first paragraph has a tag";
    EXPECT_EQ(tagOf(paras[0])->m_strPrefix, zwstr(u"Note:"));
    EXPECT_EQ(tagOf(paras[1]), nullptr);
    const scenario::Ink tagged = InkIn(Shot("tagged"), band);
    EXPECT_GT(tagged.dark, untagged.dark + 20) << "the tag's text shows on the row";
    EXPECT_LT(tagged.box.left, untagged.box.left) << "the tag is drawn in front of the text";
    ExpectText(doc, kFirst + u"\n" + kSecond, "the tag is no text");
    Key('Z', ui::kCtrl);
    session.Advance(1000);
    EXPECT_EQ(tagOf(paras[0]), nullptr) << "Ctrl+Z takes the tag away";
    const scenario::Ink untaggedAgain = InkIn(Shot("untagged-again"), band);
    EXPECT_NEAR(untaggedAgain.dark, untagged.dark, 3);

    // Saved and opened again: the alignment, the bullet and the level are in the file.
    epDoc* reopened = SaveNewAndReopen(UserFile("paragraphs.qrd"));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Text(reopened), kFirst + u"\n" + kSecond);
    const std::vector<esPara*> again = Paragraphs(reopened);
    ASSERT_EQ(again.size(), 2u);
    esStyleSheet* reopenedSheet = reopened->GetDocument()->GetStyleSheet();
    EXPECT_EQ(scenario::HorzAlignOf(reopened, again[0]), 2);
    EXPECT_EQ(again[1]->QueryBulletType(reopenedSheet), ES_BULLET_SYMBOL);
    EXPECT_EQ(again[1]->GetLevel(), 1);
    EXPECT_EQ(again[0]->QueryBulletType(reopenedSheet), 0);
    EXPECT_EQ(Finish(), 0);
}
