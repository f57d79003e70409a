// A fill-in blank put into a new document with its key (Alt+W) shows its underline; the blank's
// text menu offers the narrower step, and a click on it shortens the underline on the screen.
// Undo gives the first width back.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>

#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "document/para/espara.h"
#include "document/tables/esintext.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
// The blank's narrower step in its text menu.
const UINT kQuestionBlankShrink = 34299;

// The first blank of the paragraph, or null.
esBlankBox* FirstBlank(esPara* para)
{
    for (int i = 0; para && i < para->length(); i++)
        if (esChrObj* obj = para->GetChrObj(i); obj && obj->isKindOf(esBlankBox::ID())) return static_cast<esBlankBox*>(obj);
    return nullptr;
}
} // namespace

TEST_F(Scenario, QuestionObjects)
{
    ASSERT_TRUE(Start());
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    Key('W', ui::kAlt);
    session.Advance(500);
    std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_FALSE(paras.empty());
    esBlankBox* blank = FirstBlank(paras[0]);
    ASSERT_NE(blank, nullptr) << "Alt+W put a blank into the text";
    const WORD size = blank->GetSize();
    const ui::Image before = Shot("blank-inserted");
    ASSERT_TRUE(before.valid());
    // The underline stands under the row's box: the area reaches one row further down.
    RECT area = LineOnFrame(paras[0]);
    area.bottom += area.bottom - area.top;
    const scenario::Ink wide = InkIn(before, area);
    ASSERT_GT(wide.width(), 20) << "the blank's underline shows";

    xToolbarButton* entry = TextMenuEntry(paras[0], kQuestionBlankShrink);
    ASSERT_NE(entry, nullptr) << "the blank's text menu offers the narrower step";
    EXPECT_FALSE(entry->GetFlags() & 0x4) << "and it is enabled";
    const zRect box = entry->GetButtonRect();
    RestAndClick(xPopupMenu::GetActiveMenu()->GetSafeHwnd(), POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000));
    session.Advance(500);
    EXPECT_LT(blank->GetSize(), size == 0 ? 1000 : size) << "the blank took one step narrower";
    const ui::Image after = Shot("blank-narrowed");
    const scenario::Ink narrow = InkIn(after, area);
    EXPECT_GT(narrow.dark, 0);
    EXPECT_LT(narrow.width(), wide.width()) << "the underline got shorter";

    Key('Z', ui::kCtrl);
    session.Advance(500);
    EXPECT_EQ(FirstBlank(Paragraphs(doc)[0]) ? FirstBlank(Paragraphs(doc)[0])->GetSize() : 0xFFFF, size)
        << "undo gives the first size back";

    for (int i = 0; i < 6; ++i)
        session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
