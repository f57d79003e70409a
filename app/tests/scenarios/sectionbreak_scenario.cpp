// A new user starts a new page in the middle of the text: two lines typed, the caret put at the
// start of the second, and the Insert tab's breaks menu asked for a next-page section break. The
// second line leaves the first page (its ink goes from there) for a page of its own below; Ctrl+Z
// brings it back onto the first page. The tab's block-break button splits the text without a
// new page; saved and opened again, the blocks are there.
#include "app/tests/scenarios/scenario.h"

#include <functional>
#include <string>
#include <vector>

#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xpanellist.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarpanel.h"

using scenario::Scenario;

namespace
{
const std::u16string kFirst = u"The first section ends here";
const std::u16string kSecond = u"and a new page starts with this";
// The dock bar that holds the ribbon.
constexpr UINT kRibbonBar = 20000;

int PapersOf(epDoc* doc)
{
    esPageList* list = doc && doc->GetDocument() ? doc->GetDocument()->get_ppl() : nullptr;
    return list ? list->GetPaperCount() : 0;
}

int BlocksOf(esPara* para)
{
    esObject* cell = para ? para->GetParent() : nullptr;
    esObject* table = cell ? cell->GetParent() : nullptr;
    if (!table || !table->isKindOf(esTopTable::ID())) return 0;
    int n = 0;
    for (esCell* c = static_cast<esTopTable*>(table)->GetFirstCell(); c; c = c->m_pNext) n++;
    return n;
}
} // namespace

TEST_F(Scenario, SectionBreak)
{
    TwoLines twoLines;
    ASSERT_TRUE(StartWithTwoLines(twoLines, kFirst, kSecond));
    auto& [doc, view, paras, ui] = twoLines;
    session.Advance(1000);
    ExpectText(doc, kFirst + u"\n" + kSecond, "typed");
    ASSERT_EQ(PapersOf(doc), 1);

    // The caret at the start of the second line.
    Key(VK_END, ui::kCtrl);
    Key(VK_HOME);
    session.Advance(1000);
    const RECT second = LineOnFrame(paras[1]);
    ASSERT_LT(second.top, second.bottom);
    const scenario::Ink typed = InkIn(Shot("typed"), second);
    ASSERT_GT(typed.dark, 0) << "the second line shows";

    // The Insert tab's breaks menu: the next-page section break.
    ShowMainToolPage(eptabs::kTabInsert);
    ASSERT_TRUE(WaitUntil([&] { return MainToolButton(epcmd::kSectionBreak) != nullptr; }, 3000))
        << "the Insert tab shows the break buttons";
    // The breaks group's corner button (the home tab's font group has one of the same command).
    xToolbarButton* corner = nullptr;
    std::function<void(xBaseControlPanel*)> look = [&](xBaseControlPanel* panel) {
        if (corner || !panel) return;
        if (panel->isKindOf(xToolbarPanel::ID()) && panel->FindButton(epcmd::kSectionBreak))
            corner = static_cast<xToolbarPanel*>(panel)->GetConerButton();
        else if (panel->isKindOf(xPanelList::ID()))
            for (xBaseControlPanel* c = static_cast<xPanelList*>(panel)->GetHead(); c; c = c->GetNext()) look(c);
    };
    main->GetDockManager()->EnumTabPanel(eptabs::kTabInsert, look);
    if (corner && (!corner->IsVisible() || corner->GetButtonRect().Width() <= 0)) corner = nullptr;
    ASSERT_NE(corner, nullptr) << "the breaks group offers its menu";
    HWND bar = main->GetDockManager()->GetDockBar(kRibbonBar)->GetPanelWnd()->GetSafeHwnd();
    const zRect face = corner->GetButtonRect();
    RestAndClick(bar, POINT{(face.left + face.right) / 2, (face.top + face.bottom) / 2});
    session.PumpUntilIdle();
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000)) << "the breaks menu opened";
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    xToolbarButton* nextPage = menu->GetPanel() ? menu->GetPanel()->FindButton(epcmd::kNextPageBreak) : nullptr;
    ASSERT_NE(nextPage, nullptr) << "the breaks menu offers the next-page break";
    WaitUntil([&] { return !(nextPage->GetFlags() & 0x4); }, 3000);
    ASSERT_FALSE(nextPage->GetFlags() & 0x4) << "the next-page break is offered in the body text";
    const zRect entry = nextPage->GetButtonRect();
    RestAndClick(menu->GetSafeHwnd(), POINT{(entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2});
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000)) << "choosing closed the menu";
    session.PumpUntilIdle();
    session.Advance(1000);

    EXPECT_EQ(PapersOf(doc), 2) << "a second page";
    ExpectText(doc, kFirst + u"\n" + kSecond, "the break is no text");
    paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 2u);
    const scenario::Ink left = InkIn(Shot("broken"), second);
    EXPECT_LT(left.dark * 10, typed.dark) << "the second line left the first page";
    const RECT moved = LineOnFrame(paras[1]);
    if (moved.top < moved.bottom)
    {
        EXPECT_GT(moved.top, second.bottom) << "the second line stands lower, on the new page";
    }

    // Ctrl+Z: one step takes the page away and the line back.
    Key('Z', ui::kCtrl);
    session.Advance(1000);
    EXPECT_EQ(PapersOf(doc), 1) << "undone";
    ExpectText(doc, kFirst + u"\n" + kSecond, "undone");
    paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 2u);
    const scenario::Ink back = InkIn(Shot("undone"), LineOnFrame(paras[1]));
    EXPECT_NEAR(back.dark, typed.dark, typed.dark / 20 + 3) << "the second line is back";

    // The tab's block-break button splits the text at the caret into two blocks of one page.
    Key(VK_END, ui::kCtrl);
    Key(VK_HOME);
    session.Advance(1000);
    ASSERT_EQ(BlocksOf(paras[1]), 1);
    if (!MainToolButton(epcmd::kSectionBreak)) ShowMainToolPage(eptabs::kTabInsert);
    ASSERT_TRUE(ClickMainToolButton(epcmd::kSectionBreak)) << "the Insert tab shows the block break";
    session.Advance(1000);
    paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 2u);
    EXPECT_EQ(BlocksOf(paras[1]), 2) << "two blocks";
    EXPECT_NE(paras[0]->GetParent(), paras[1]->GetParent()) << "the second line opens the new block";
    EXPECT_EQ(PapersOf(doc), 1) << "no new page";
    ExpectText(doc, kFirst + u"\n" + kSecond, "the block break is no text");

    // Saved and opened again, the two blocks are in the file.
    epDoc* reopened = SaveNewAndReopen(UserFile("sections.qrd"));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Text(reopened), kFirst + u"\n" + kSecond);
    const std::vector<esPara*> again = Paragraphs(reopened);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(BlocksOf(again[1]), 2);
    EXPECT_NE(again[0]->GetParent(), again[1]->GetParent());
    EXPECT_EQ(Finish(), 0);
}
