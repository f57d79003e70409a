// A user lays out two pages on one sheet: page setup opened with its button on the main
// toolbar's page tab, the "Page Layout" tab clicked, two pages a sheet chosen and the space
// between them typed, OK: the editor shows the page split with the gap, and one Ctrl+Z brings
// the single page back.
#include "app/tests/scenarios/scenario.h"

#include "app/dialogs/page/epdlgpageprop.h"
#include "app/dialogs/page/eptabpagemode.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdoc.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "app/shell/eptoolbartabs.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
esMstPage* ActiveMaster(epDoc* doc)
{
    esDocPage* page = doc && doc->GetDocument() ? doc->GetDocument()->get_ppl()->GetActivePage() : nullptr;
    return page ? page->GetMstPage() : nullptr;
}
} // namespace

TEST_F(Scenario, PageLayoutTabs)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    for (int i = 0; i < 12; ++i) Type(u"The pages of a booklet share a sheet. ");
    session.PumpUntilIdle();
    esMstPage* master = ActiveMaster(doc);
    ASSERT_NE(master, nullptr);
    const LONG gapBefore = master->GetPageStyle().m_nTwinGap;
    const int modeBefore = master->GetDais();
    ASSERT_NE(modeBefore, 3);
    const RECT viewOnFrame = ViewOnFrame();
    const ui::Image before = Shot("single");

    bool shown = false;
    session.OnModal(IDD_PAGEPROP, [&](HWND dialog) {
        shown = true;
        // The user clicks the layout tab.
        HWND tabs = session.Find(dialog, IDC_PAGEPROP_TAB);
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ((int)::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
        RECT item{};
        ::SendMessageW(tabs, TCM_GETITEMRECT, 1, (LPARAM)&item);
        session.Click(tabs, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
        session.PumpUntilIdle();
        HWND page = session.Page(IDD_PAGEMODE);
        ASSERT_NE(page, nullptr) << "the layout tab did not open";
        // Two pages a sheet, with the mouse: the list drops down and its fourth entry is clicked.
        HWND modes = ::GetDlgItem(page, IDC_PAGEMODE_MODE);
        RECT r{};
        ::GetClientRect(modes, &r);
        session.Click(modes, POINT{r.right / 2, r.bottom / 2});
        HWND list = nullptr;
        for (HWND w = ::FindWindowExW(nullptr, nullptr, u"ComboLBox", nullptr); w;
             w = ::FindWindowExW(nullptr, w, u"ComboLBox", nullptr))
            if (::IsWindowVisible(w)) list = w;
        ASSERT_NE(list, nullptr) << "the layout list did not drop down";
        const int height = (int)::SendMessageW(modes, CB_GETITEMHEIGHT, 0, 0);
        session.Click(list, POINT{10, height * 3 + height / 2});
        session.PumpUntilIdle();
        ASSERT_EQ(::SendMessageW(modes, CB_GETCURSEL, 0, 0), 3);
        HWND spacing = ::GetDlgItem(page, IDC_PAGEMODE_SPACING);
        ASSERT_TRUE(::IsWindowVisible(spacing)) << "two pages a sheet show no spacing";
        ui::EditControl(session, spacing).Type(u"3");
        ui::Image picture = session.Snapshot(dialog);
        EXPECT_TRUE(picture.valid() && picture.SavePng(PicturePath("layout-tab")));
        session.Click(IDC_PAGEPROP_OK);
    });
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabPage)) << "the main toolbar has no page tab";
    ASSERT_TRUE(ClickMainToolButton(epcmd::kPageSetup)) << "the page tab shows no page setup button";
    session.ExpectModalsDone();
    ASSERT_TRUE(shown) << "the page setup command showed no dialog";
    EXPECT_EQ(master->GetDais(), 3);
    EXPECT_EQ(master->GetPageStyle().m_nTwinGap, 300 * 40) << "the spacing typed is not the page's";
    const ui::Image split = Shot("two-a-sheet");
    EXPECT_GT(ChangedPixels(before, split, viewOnFrame), 500) << "the editor still shows the single page";

    // One Ctrl+Z: the single page.
    ::SetFocus(ActiveView());
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(master->GetDais(), modeBefore);
    EXPECT_EQ(master->GetPageStyle().m_nTwinGap, gapBefore);
    const ui::Image undone = Shot("undone");
    EXPECT_LT(ChangedPixels(before, undone, viewOnFrame), ChangedPixels(before, split, viewOnFrame) / 10)
        << "the single page is not back on the screen";

    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
