// The program's print preview over a document view: page moves clamped to the job, thumb
// tracking, two pages, Print keeping the preview's settings, Close giving the view back, white
// pages for a view that is not a document view, and its picture.
#include <gtest/gtest.h>
#include <afxwin.h>
#include <afxframe.h>
#include <afxprint.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/dialogs/page/print/xprintpreview.h"
#include "app/shell/epdocument.h"
#include "app/tests/viewfixture.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "document/doc/espagelist.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

// A view that paints every printed page red: its preview must not show it.
class PreviewRedPrintView : public CView
{
    DECLARE_DYNCREATE(PreviewRedPrintView)
public:
    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        info->SetMaxPage(2);
        return DoPreparePrinting(info);
    }
    void OnPrint(CDC* dc, CPrintInfo*) override
    {
        CRect all(0, 0, 100000, 100000);
        dc->FillSolidRect(all, RGB(255, 0, 0));
    }
};
IMPLEMENT_DYNCREATE(PreviewRedPrintView, CView)

namespace
{
class PrintPreview : public ::testing::Test
{
protected:
    PrintPreview() : documents("XDG_DOCUMENTS_DIR", dir.Native("").c_str())
    {
        body.LayOutIn(doc, column);
        for (int i = 0; i < 2; ++i) doc->get_ppl()->Add(esPageList::MakeDocPage(0x2002));
        doc->AdjustLayoutPages(1);
        view = viewtest::MakeView(0);
        agent = view->GetAgent();
        agent->Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
        agent->LayoutPages();
        session.PumpUntilIdle();
    }
    xPrintPreview* Preview()
    {
        CFrameWnd* frame = view->GetParentFrame();
        return frame ? dynamic_cast<xPrintPreview*>(frame->GetActiveView()) : nullptr;
    }
    void Command(CWnd* target, UINT id)
    {
        target->SendMessage(WM_COMMAND, id, 0);
        session.PumpUntilIdle();
    }

    CWinApp app;
    testsupport::TempDir dir;
    testsupport::ScopedEnv documents;
    viewtest::HeldDocument held;
    epDocument* doc = held.doc;
    viewtest::BodyTable body{u"one", u"two"};
    layouttest::LineColumn column{400000};
    epDocView* view = nullptr;
    epUIViewAgent* agent = nullptr;
    ui::Session session;
};
} // namespace

TEST_F(PrintPreview, PagesMoveWithinTheJobAndTheThumbTurnsThem)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(doc->get_ppl()->GetPaperCount(), 3);
    Command(view, ID_FILE_PRINT_PREVIEW);
    xPrintPreview* preview = Preview();
    ASSERT_NE(preview, nullptr) << "the preview did not take over the frame";
    ASSERT_EQ(preview->GetPrintInfo()->GetMaxPage(), 3u);
    EXPECT_EQ(preview->GetCurrentPage(), 1u);
    Command(preview, AFX_ID_PREVIEW_PREV);
    EXPECT_EQ(preview->GetCurrentPage(), 1u) << "Previous on the first page";
    for (int i = 0; i < 3; ++i) Command(preview, AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 3u) << "Next on the last page";
    // Dragging the thumb turns pages at once, before the release.
    preview->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 2), 0);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    EXPECT_EQ(::GetScrollPos(preview->m_hWnd, SB_VERT), 2);
    // Two pages side by side, then the picture.
    Command(preview, AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(preview->GetPagesShown(), 2u);
    ui::Image image = session.Snapshot(preview->m_hWnd);
    ASSERT_TRUE(image.valid());
    EXPECT_TRUE(image.SavePng(testsupport::DialogPicture("printpreview.png")));
    EXPECT_GT(image.Count(0xFFFFFFFFu), image.width() * image.height() / 10) << "two white pages";
    // Close gives the frame its editor view back.
    Command(preview, AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(view->GetParentFrame()->GetActiveView(), view);
}

TEST_F(PrintPreview, PrintFromThePreviewKeepsItsRange)
{
    Command(view, ID_FILE_PRINT_PREVIEW);
    xPrintPreview* preview = Preview();
    ASSERT_NE(preview, nullptr);
    doc->SetPrintStart(5);
    // The built-in printer asks for its file; the proposal is in the documents folder.
    session.AnswerFileDialog([&](HWND) { session.Click(IDOK); });
    Command(preview, AFX_ID_PREVIEW_PRINT);
    EXPECT_EQ(Preview(), nullptr) << "the preview closed for the print";
    // The print the command starts keeps the start page the preview was showing.
    session.PumpUntilIdle();
    EXPECT_EQ(doc->GetPrintStart(), 5) << "the print reset what the preview showed";
    session.ExpectModalsDone();
    bool written = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        written = written || entry.path().extension() == ".pdf";
    EXPECT_TRUE(written);
}

TEST_F(PrintPreview, AViewThatIsNotADocumentViewPreviewsWhitePages)
{
    CView* red = viewtest::MakeViewOfClass(RUNTIME_CLASS(PreviewRedPrintView), CRect(700, 0, 1300, 500), u"Red");
    ASSERT_NE(red, nullptr);
    CFrameWnd* frame = red->GetParentFrame();
    ASSERT_TRUE(red->DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, red, RUNTIME_CLASS(xPrintPreview), new CPrintPreviewState));
    session.PumpUntilIdle();
    auto* preview = dynamic_cast<xPrintPreview*>(frame->GetActiveView());
    ASSERT_NE(preview, nullptr);
    ui::Image image = session.Snapshot(preview->m_hWnd);
    ASSERT_TRUE(image.valid());
    EXPECT_EQ(image.Count(0xFFFF0000u), 0) << "the view's own drawing reached the preview";
    EXPECT_GT(image.Count(0xFFFFFFFFu), 1000);
    Command(preview, AFX_ID_PREVIEW_CLOSE);
    frame->DestroyWindow();
}

TEST_F(PrintPreview, AZoomedPageNarrowerThanTheWindowIsCentredAndPagesTurnZoomedIn)
{
    Command(view, ID_FILE_PRINT_PREVIEW);
    xPrintPreview* preview = Preview();
    ASSERT_NE(preview, nullptr);
    CRect client;
    preview->GetClientRect(client);
    // Zoomed out the page fits the client; its layout records the screen-to-printer ratio.
    ui::Image fitted = session.Snapshot(preview->m_hWnd);
    ASSERT_TRUE(fitted.valid());
    ASSERT_GT(preview->m_pPageInfo[0].sizeScaleRatio.cy, 0);
    EXPECT_EQ(preview->m_pPageInfo[0].sizeScaleRatio.cx, preview->m_pPageInfo[0].rectScreen.Width());

    Command(preview, AFX_ID_PREVIEW_ZOOMIN);
    ASSERT_EQ(preview->GetZoomState(), (UINT)CPreviewView::ZOOM_MIDDLE);
    ui::Image zoomed = session.Snapshot(preview->m_hWnd);
    ASSERT_TRUE(zoomed.valid());
    preview->GetClientRect(client); // the scroll bar may have taken its room
    const CRect page = preview->m_pPageInfo[0].rectScreen;
    ASSERT_FALSE(page.IsRectEmpty());
    // The white page's columns on a row through it.
    const int row = std::min<int>(client.Height() - 1, 40);
    int first = -1, last = -1;
    for (int x = 0; x < client.Width(); ++x)
        if (zoomed.Pixel(x, row) == 0xFFFFFFFFu)
        {
            if (first < 0) first = x;
            last = x;
        }
    ASSERT_GE(first, 0);
    if (preview->m_totalDev.cx < client.Width())
    {
        // Inside the page's one-pixel frame, the same distance from both sides.
        const int expected = (client.Width() - preview->m_totalDev.cx) / 2 + page.left + 1;
        EXPECT_EQ(first, expected) << "centred in a window wider than the zoomed page";
        EXPECT_EQ(last, expected + page.Width() - 3);
        EXPECT_NEAR(client.Width() - 1 - last, first, 1);
    }
    // Turning a page keeps the zoom and lays the page out again.
    Command(preview, AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    EXPECT_EQ(preview->GetZoomState(), (UINT)CPreviewView::ZOOM_MIDDLE);
    Command(preview, AFX_ID_PREVIEW_ZOOMOUT);
    Command(preview, AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(preview->GetZoomState(), (UINT)CPreviewView::ZOOM_OUT);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    Command(preview, AFX_ID_PREVIEW_CLOSE);
}

TEST_F(PrintPreview, TheWheelTurnsPagesZoomedOutAndScrollsThePageZoomedIn)
{
    Command(view, ID_FILE_PRINT_PREVIEW);
    xPrintPreview* preview = Preview();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->GetCurrentPage(), 1u);
    const auto wheel = [&](int notches)
    {
        preview->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)(-notches * WHEEL_DELTA)), 0);
        session.PumpUntilIdle();
    };
    // A turn towards the user is the next page, one page a notch, within the job.
    wheel(1);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    wheel(1);
    wheel(1);
    EXPECT_EQ(preview->GetCurrentPage(), 3u) << "the wheel went past the last page";
    wheel(-1);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    EXPECT_EQ(::GetScrollPos(preview->m_hWnd, SB_VERT), 2) << "the bar follows the page";

    // Zoomed in the wheel scrolls within the page and keeps it.
    Command(preview, AFX_ID_PREVIEW_ZOOMIN);
    Command(preview, AFX_ID_PREVIEW_ZOOMIN);
    ASSERT_NE(preview->GetZoomState(), (UINT)CPreviewView::ZOOM_OUT);
    const CPoint before = preview->GetDeviceScrollPosition();
    wheel(1);
    EXPECT_GT(preview->GetDeviceScrollPosition().y, before.y);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    Command(preview, AFX_ID_PREVIEW_CLOSE);
}
