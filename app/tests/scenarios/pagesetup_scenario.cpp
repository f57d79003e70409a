// A new user looks at the pages before printing and changes the paper: a three-page document
// previewed (Ctrl+Alt+I), the next page and the zoom buttons of the preview bar, Close back to
// the editor; page setup with "A4 Rotated" chosen, after which the editor shows a landscape page;
// and a new document on A5 started through Ctrl+N. The pictures are kept with the scenario's.
#include "app/tests/scenarios/scenario.h"

#include <afxprint.h>
#include <afxres.h>

#include "app/dialogs/page/epdlgdoctype.h"
#include "app/dialogs/page/epdlgpageprop.h"
#include "app/dialogs/page/eptabnewpage.h"
#include "app/dialogs/page/eptabpagesize.h"
#include "app/dialogs/page/print/xprintpreview.h"
#include "app/shell/epdoc.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"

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
    ASSERT_TRUE(Start());
    epDoc* doc = NewDocument();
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
        Pick(session, session.Find(dialog, IDC_PAGESIZE_PAPERS), 5);
        session.Click(IDC_PAGEPROP_OK);
    });
    ::PostMessageW(frame, WM_COMMAND, EP_ID_PAGE_PROPERTIES, 0);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_TRUE(shown) << "the page setup command showed no dialog";
    EXPECT_EQ(master->GetPaperSize().cx, 118800) << "the editor's page is not landscape";
    EXPECT_EQ(master->GetPaperSize().cy, 84000);
    Shot("landscape");

    // A new document on A5 through Ctrl+N.
    const int before = DocumentCount();
    session.OnModal(IDD_DOCTYPE, [&](HWND) {
        HWND page = session.Page(IDD_NEWPAGE);
        ASSERT_NE(page, nullptr);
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
