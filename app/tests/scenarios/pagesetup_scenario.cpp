// A new user looks at the pages before printing and changes the paper: a three-page document
// previewed (Ctrl+Alt+I), the next page and the zoom buttons of the preview bar, Close back to
// the editor; page setup, opened with its button on the main toolbar's page tab, with
// "A4 Rotated" chosen, after which the editor shows a landscape page;
// and a new document on A5 started through Ctrl+N. The pictures are kept with the scenario's.
#include "app/tests/scenarios/scenario.h"

#include <afxprint.h>
#include <afxres.h>

#include <algorithm>
#include <cstring>

#include "app/dialogs/page/epdlgdoctype.h"
#include "app/dialogs/page/epdlgpageprop.h"
#include "app/dialogs/page/eptabnewpage.h"
#include "app/dialogs/page/eptabpagesize.h"
#include "app/dialogs/page/print/xprintpreview.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdoc.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "app/shell/eptoolbartabs.h"
#include "base/zsystem.h"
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

// Picks a list entry as the list tells its owner when the user picks one.
void Pick(ui::Session& session, HWND combo, int index)
{
    ::SendMessageW(combo, CB_SETCURSEL, (WPARAM)index, 0);
    ::SendMessageW(::GetParent(combo), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(combo), CBN_SELCHANGE), (LPARAM)combo);
    session.PumpUntilIdle();
}
} // namespace

TEST_F(Scenario, PageSetup)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"Page one");
    // Two more pages, as a document the user brought along has them.
    for (int i = 0; i < 2; ++i) doc->GetDocument()->get_ppl()->Add(esPageList::MakeDocPage(0x2002));
    doc->GetDocument()->AdjustLayoutPages(1);
    session.PumpUntilIdle();

    // The preview, from its key.
    Key('I', ui::kCtrl | ui::kAlt);
    session.PumpUntilIdle();
    auto* preview = dynamic_cast<xPrintPreview*>(main->GetActiveView());
    ASSERT_NE(preview, nullptr) << "Ctrl+Alt+I showed no preview";
    EXPECT_EQ(main->GetShowMode(), SHOWMODE_PREVIEW);
    ASSERT_EQ(preview->GetPrintInfo()->GetMaxPage(), 3u);
    // The preview's bar lies over none of the frame's other shown windows (it once covered the
    // main toolbar's tab row), and the preview lies below it.
    {
        HWND bar = preview->m_pToolBar ? preview->m_pToolBar->m_hWnd : nullptr;
        ASSERT_NE(bar, nullptr);
        RECT barBox{}, previewBox{};
        ::GetWindowRect(bar, &barBox);
        ::GetWindowRect(preview->m_hWnd, &previewBox);
        EXPECT_GE(previewBox.top, barBox.bottom) << "the preview starts under its bar";
        for (HWND child = ::GetWindow(frame, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        {
            if (child == bar || child == preview->m_hWnd || !::IsWindowVisible(child)) continue;
            RECT box{};
            ::GetWindowRect(child, &box);
            const bool overlap = std::max(box.left, barBox.left) < std::min(box.right, barBox.right) &&
                                 std::max(box.top, barBox.top) < std::min(box.bottom, barBox.bottom);
            EXPECT_FALSE(overlap)
                << "the preview bar covers window " << ::GetDlgCtrlID(child) << " from " << box.left << "," << box.top
                << " to " << box.right << "," << box.bottom;
        }
    }
    auto press = [&](int id) {
        HWND button = session.Find(frame, id);
        ASSERT_NE(button, nullptr) << "the preview bar has no button " << id;
        RECT r{};
        ::GetClientRect(button, &r);
        session.Click(button, POINT{r.right / 2, r.bottom / 2});
        session.PumpUntilIdle();
    };
    press(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    Shot("preview-page2");
    press(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_NE(preview->GetZoomState(), (UINT)CPreviewView::ZOOM_OUT);
    press(AFX_ID_PREVIEW_ZOOMOUT);
    press(AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(preview->GetZoomState(), (UINT)CPreviewView::ZOOM_OUT);
    // The wheel over the preview turns its pages, though the bar's button just pressed holds the
    // focus: one page a notch, back to the first, whose text the screen then shows.
    {
        RECT client{};
        ::GetClientRect(preview->m_hWnd, &client);
        const POINT centre{client.right / 2, client.bottom / 2};
        session.Wheel(preview->m_hWnd, centre, -WHEEL_DELTA);
        session.PumpUntilIdle();
        EXPECT_EQ(preview->GetCurrentPage(), 3u) << "the wheel did not turn to the next page";
        for (int i = 0; i < 2; ++i)
        {
            session.Wheel(preview->m_hWnd, centre, WHEEL_DELTA);
            session.PumpUntilIdle();
        }
        EXPECT_EQ(preview->GetCurrentPage(), 1u) << "the wheel did not turn back to the first page";
        const ui::Image shot = Shot("preview-wheel");
        RECT page = preview->m_pPageInfo[0].rectScreen, frameBox{};
        ::MapWindowPoints(preview->m_hWnd, nullptr, reinterpret_cast<POINT*>(&page), 2);
        ::GetWindowRect(frame, &frameBox);
        // In the frame's window coordinates, inside the page's frame.
        page = RECT{page.left - frameBox.left + 2, page.top - frameBox.top + 2, page.right - frameBox.left - 2,
                    page.bottom - frameBox.top - 2};
        EXPECT_GT(InkIn(shot, page).dark, 0) << "the first page's text is not on the screen";
    }
    press(AFX_ID_PREVIEW_CLOSE);
    EXPECT_NE(main->GetShowMode(), SHOWMODE_PREVIEW);
    EXPECT_EQ(dynamic_cast<xPrintPreview*>(main->GetActiveView()), nullptr);

    // Page setup: the rotated A4 for this section.
    esMstPage* master = ActiveMaster(doc);
    ASSERT_NE(master, nullptr);
    ASSERT_EQ(master->GetPaperSize().cx, 84000);
    bool shown = false;
    session.OnModal(IDD_PAGEPROP, [&](HWND dialog) {
        shown = true;
        ui::Image picture = session.Snapshot(dialog);
        EXPECT_TRUE(picture.valid() && picture.SavePng(PicturePath("pagesetup")));
        // What the screen shows of the dialog: its labels and the miniature's dark lines.
        RECT whole{0, 0, picture.valid() ? picture.width() : 0, picture.valid() ? picture.height() : 0};
        EXPECT_GT(InkIn(picture, whole).dark, 0) << "the page setup dialog shows nothing";
        Pick(session, session.Find(dialog, IDC_PAGESIZE_PAPERS), 5);
        session.Click(IDC_PAGEPROP_OK);
    });
    // The user brings the page tab of the main toolbar forward and clicks its page setup button.
    {
        ASSERT_TRUE(ShowMainToolPage(eptabs::kTabPage))
            << "the main toolbar has no page tab, or it is not shown";
        xToolbarButton* setup = MainToolButton(epcmd::kPageSetup);
        ASSERT_NE(setup, nullptr) << "the page tab shows no page setup button";
        HWND bar = main->GetDockManager()->GetDockBar(20000)->GetPanelWnd()->GetSafeHwnd();
        // The button is seen on the screen: its caption's dark pixels.
        const ui::Image shot = Shot("page-tab");
        EXPECT_GT(InkIn(shot, scenario::OnFrame(frame, bar, setup->GetButtonRect())).dark, 0)
            << "the page setup button shows nothing";
        ASSERT_TRUE(ClickMainToolButton(epcmd::kPageSetup));
    }
    session.ExpectModalsDone();
    EXPECT_TRUE(shown) << "the page setup command showed no dialog";
    EXPECT_EQ(master->GetPaperSize().cx, 118800) << "the editor's page is not landscape";
    EXPECT_EQ(master->GetPaperSize().cy, 84000);
    Shot("landscape");

    // A new document on A5 through Ctrl+N.
    const int before = DocumentCount();
    session.OnModal(IDD_DOCTYPE, [&](HWND dialog) {
        HWND page = session.Page(IDD_NEWPAGE);
        ASSERT_NE(page, nullptr);
        // The page types stand in rows of 18 pixels (at 96 dpi), each with its sheet icon on
        // the screen.
        HWND tree = ::GetDlgItem(page, IDC_NEWPAGE_TYPES);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ((int)::SendMessageW(tree, TVM_GETITEMHEIGHT, 0, 0), zPixel(18));
        ui::Image picture = session.Snapshot(dialog);
        EXPECT_TRUE(picture.valid() && picture.SavePng(PicturePath("newdocument-types")));
        RECT dialogBox{}, treeBox{};
        ::GetWindowRect(dialog, &dialogBox);
        ::GetWindowRect(tree, &treeBox);
        int rows = 0;
        for (HTREEITEM item = (HTREEITEM)::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0); item;
             item = (HTREEITEM)::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)item), ++rows)
        {
            RECT label{};
            std::memcpy(&label, &item, sizeof item); // the item goes in, its label comes back
            ASSERT_TRUE(::SendMessageW(tree, TVM_GETITEMRECT, TRUE, (LPARAM)&label));
            EXPECT_EQ(label.bottom - label.top, zPixel(18));
            const int left = treeBox.left - dialogBox.left + label.left - 3 - 16;
            const int top = treeBox.top - dialogBox.top + label.top;
            EXPECT_GT(picture.Count(0xFF606060u, left, top, left + 16, top + label.bottom - label.top), 20)
                << "row " << rows << " shows no sheet icon";
        }
        EXPECT_EQ(rows, 3);
        Pick(session, ::GetDlgItem(page, IDC_NEWPAGE_PAPERS), 7);
        session.Click(IDC_DOCTYPE_OK);
    });
    ::SetFocus(frame);
    Key('N', ui::kCtrl);
    session.ExpectModalsDone();
    ASSERT_EQ(DocumentCount(), before + 1);
    esMstPage* a5 = ActiveMaster(ActiveDocument());
    ASSERT_NE(a5, nullptr);
    EXPECT_EQ(a5->GetPaperSize().cx, 1480 * 40);
    EXPECT_EQ(a5->GetPaperSize().cy, 2100 * 40);
    Shot("a5");

    // Neither document is kept.
    for (epDoc* d : {doc, ActiveDocument()})
        if (d && d->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
