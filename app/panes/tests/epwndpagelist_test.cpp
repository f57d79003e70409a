// The page list pane base: the metrics, following the active view's document, the worker's
// passes against the edit clock and the document lock, and what the pane shows.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <cairo.h>
#include <gdi_surface.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/panes/epwndpagelist.h"
#include "app/panes/tests/paperpane.h"
#include "document/doc/esdocmutex.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xpopupmenu.h"

using panetest::PaperPane;

namespace
{
// A document of `pages` pages for the pane, released at the end.
struct DocHold
{
    explicit DocHold(int pages) : doc(panetest::NewPagesDocument(pages)) {}
    ~DocHold() { doc->Release(); }
    esDocument* doc;
};

// A pane without a window that follows doc, laid out and painted once (its cells queued).
struct PaintedPane
{
    explicit PaintedPane(esDocument* doc)
    {
        pane.height = 1200; // every thumbnail in view
        pane.view.doc = doc;
        pane.Update(0);
        Paint();
    }
    void Paint() { panetest::PaintOffScreen(pane, 200, 1200); }
    // The program clock past the quiet time, then the worker's passes while cells wait; whether
    // every pass rendered a picture.
    bool RenderQueued(ui::Session& session)
    {
        esBaseDoc::Clock();
        session.Advance(501);
        while (pane.HasPagesWaiting())
            if (pane.PaintPass() != epWndPageList::PASS_RENDERED) return false;
        return true;
    }
    PaperPane pane;
};

// The pane in a top-level window of its own, for what the screen shows.
class Host : public CWnd
{
public:
    Host() { CreateEx(0, AfxRegisterWndClass(0), u"pages", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 236, 520), nullptr, 0); }
    ~Host() override { DestroyWindow(); }
};

// A document of `pages` pages shown in a pane filling a window of its own; Show() makes the
// pane's window (false when it was not made) and lets the pane follow the document once.
struct ShownPane
{
    explicit ShownPane(int pages) : d(pages) {}
    bool Show()
    {
        RECT client;
        host.GetClientRect(&client);
        if (!pane.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, client, &host, 100))
            return false;
        pane.view.doc = d.doc;
        pane.Update(0);
        return true;
    }
    DocHold d;
    Host host;
    PaperPane pane;
};

// Polls another thread's progress in real time, for at most ten seconds.
template <class F> bool WaitUntil(F done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace

TEST(PageListMetrics, TheSharedMetricsAre96DpiPixelCountsScaledOnce)
{
    const epPageListMetrics& m = epGetPageListMetrics();
    EXPECT_EQ(15, m.kLeftMargin);
    EXPECT_EQ(200, m.kMaxThumbHeight);
    EXPECT_EQ(60, m.kMinThumbWidth);
    EXPECT_EQ(15, m.kRightMargin);
    EXPECT_EQ(12, m.kThumbGap);
    EXPECT_EQ(10, m.kThumbPad);
    EXPECT_EQ(&m, &epGetPageListMetrics());
}

TEST(PageListWorker, WhileTheEditStampIsZeroNothingIsRenderedHoweverLongItWaits)
{
    ui::Session session;
    DocHold d(3);
    PaintedPane p(d.doc);
    ASSERT_TRUE(p.pane.HasPagesWaiting());
    esBaseDoc::LockClock();
    for (int i = 0; i < 20; ++i)
    {
        session.Advance(1000);
        EXPECT_EQ(epWndPageList::PASS_WAIT, p.pane.PaintPass());
    }
    EXPECT_EQ(0, p.pane.renders.load());
    EXPECT_TRUE(p.pane.HasPagesWaiting());
}

TEST(PageListWorker, PagesAreRenderedOnlyAfterHalfASecondWithoutEditsOnePerPass)
{
    ui::Session session;
    DocHold d(3);
    PaintedPane p(d.doc);
    esBaseDoc::Clock();
    session.Advance(500);
    EXPECT_EQ(epWndPageList::PASS_WAIT, p.pane.PaintPass()) << "500 ms is not yet quiet";
    EXPECT_EQ(0, p.pane.renders.load());
    session.Advance(1);
    for (int i = 1; i <= 3; ++i)
    {
        EXPECT_EQ(epWndPageList::PASS_RENDERED, p.pane.PaintPass());
        EXPECT_EQ(i, p.pane.renders.load()) << "one page per pass";
    }
    EXPECT_FALSE(p.pane.HasPagesWaiting());
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_NE(nullptr, p.pane.m_cache.GetSlot(i));
        EXPECT_EQ(epPgMap::STATE_DONE, p.pane.m_cache.GetSlot(i)->GetState());
    }
    // An edit starts the quiet time again.
    p.Paint();
    EXPECT_FALSE(p.pane.HasPagesWaiting()) << "current pictures are not queued again";
}

TEST(PageListWorker, TheWorkersPicturesAreThePagesDrawnDirectlyPixelForPixel)
{
    ui::Session session;
    DocHold d(3);
    PaintedPane p(d.doc);
    ASSERT_TRUE(p.RenderQueued(session)) << "a pass rendered nothing";
    testsupport::DibSurface shown(200, 1200);
    CDC dc;
    dc.Attach(shown.dc());
    p.pane.OnDraw(&dc, zRect(0, 0, 200, 1200));
    dc.Detach();
    for (int i = 0; i < 3; ++i)
    {
        RECT r;
        ASSERT_TRUE(p.pane.GetItemRect(i, &r));
        const int w = r.right - r.left, h = r.bottom - r.top;
        CDC direct;
        CBitmap bitmap;
        ASSERT_TRUE(PaperPane::RenderPaper(d.doc, i, w, h, direct, bitmap));
        testsupport::DibSurface expected(w, h);
        ::BitBlt(expected.dc(), 0, 0, w, h, direct.GetSafeHdc(), 0, 0, SRCCOPY);
        direct.DeleteDC();
        int differing = 0, ink = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const DWORD want = expected.Pixel(x, y) & 0xFFFFFFu;
                differing += (shown.Pixel(r.left + x, r.top + y) & 0xFFFFFFu) != want ? 1 : 0;
                ink += want != 0xFFFFFFu ? 1 : 0;
            }
        EXPECT_EQ(0, differing) << "page " << i;
        EXPECT_GT(ink, 0) << "page " << i << " shows its text";
    }
}

// An off-screen bitmap target is drawn in place, without a second buffer; a target without a
// bitmap of its own (a window's surface) goes through the buffer. Both show the same pixels, at
// the paint area's place, and leave the pixels outside it alone.
TEST(PageListWorker, APaintInPlaceShowsWhatTheBufferedPaintShows)
{
    ui::Session session;
    DocHold d(4);
    PaintedPane p(d.doc);
    ASSERT_TRUE(p.RenderQueued(session)) << "a pass rendered nothing";
    const int w = 200, h = 1200;
    const DWORD marker = 0xFF12AB34u;
    const zRect areas[] = {zRect(0, 0, w, h), zRect(0, 150, w, 700), zRect(30, 333, 170, 901)};
    for (const zRect& area : areas)
    {
        testsupport::DibSurface inPlace(w, h);
        inPlace.Fill(marker);
        CDC dc;
        dc.Attach(inPlace.dc());
        p.pane.OnDraw(&dc, area);
        dc.Detach();

        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
        const int stride = cairo_image_surface_get_stride(surface) / 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[(size_t)y * stride + x] = marker;
        cairo_surface_mark_dirty(surface);
        HDC window = GdiCreateSurfaceDC(surface);
        ASSERT_NE(nullptr, window);
        CDC buffered;
        buffered.Attach(window);
        p.pane.OnDraw(&buffered, area);
        buffered.Detach();
        ::DeleteDC(window);
        cairo_surface_flush(surface);

        int differing = 0, touchedOutside = 0, inside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const DWORD a = inPlace.Pixel(x, y) & 0xFFFFFFu, b = px[(size_t)y * stride + x] & 0xFFFFFFu;
                const bool in = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
                differing += a != b ? 1 : 0;
                if (!in) touchedOutside += a != (marker & 0xFFFFFFu) ? 1 : 0;
                if (in) inside += a != (marker & 0xFFFFFFu) ? 1 : 0;
            }
        cairo_surface_destroy(surface);
        EXPECT_EQ(0, differing) << area.top;
        EXPECT_EQ(0, touchedOutside) << area.top;
        EXPECT_EQ((area.right - area.left) * (area.bottom - area.top), inside) << area.top;
    }
}

TEST(PageListWorker, AWriterHoldsTheWorkerOffAndItsEndStartsTheQuietTimeAgain)
{
    ui::Session session;
    DocHold d(2);
    ASSERT_EQ(1, d.doc->ConstructLocker());
    {
        esProduct first(d.doc, 1); // readers wait for the first write after construction
    }
    PaintedPane p(d.doc);
    {
        esProduct writer(d.doc, 1);
        session.Advance(2000);
        EXPECT_EQ(epWndPageList::PASS_WAIT, p.pane.PaintPass());
        EXPECT_EQ(0, p.pane.renders.load());
        EXPECT_EQ(epPgMap::STATE_PLACEHOLDER, p.pane.m_cache.GetSlot(0)->GetState()) << "state restored";
    }
    EXPECT_EQ(epWndPageList::PASS_WAIT, p.pane.PaintPass()) << "the writer's end stamped the clock";
    session.Advance(501);
    EXPECT_EQ(epWndPageList::PASS_RENDERED, p.pane.PaintPass());
    d.doc->GetMutex()->dissolution();
}

// A pane whose grid is cleared while a page renders, as a relayout on the user-interface thread
// may clear it: before the render reads its cell, or after the picture is drawn.
class ClearedWhileRendering : public PaperPane
{
public:
    BOOL RenderCell(epPgMap* cell) override
    {
        if (clearBefore) m_cache.Reset();
        cells.push_back(cell->GetColumn() + 100 * cell->GetRow());
        const BOOL stored = PaperPane::RenderCell(cell);
        if (!clearBefore) m_cache.Reset();
        return stored;
    }
    bool clearBefore = true;
    std::vector<int> cells;
};

// The cell the worker renders outlives the grid until its pass ends: nothing is stored, the pass
// waits, and the next layout and paint queue every page again.
TEST(PageListWorker, AGridClearedWhileAPageRendersEndsThePassWithoutItsCell)
{
    ui::Session session;
    DocHold d(3);
    for (bool before : {true, false})
    {
        SCOPED_TRACE(before ? "cleared before the render" : "cleared after the drawing");
        ClearedWhileRendering pane;
        pane.clearBefore = before;
        pane.height = 1200;
        pane.view.doc = d.doc;
        pane.Update(0);
        panetest::PaintOffScreen(pane, 200, 1200);
        esBaseDoc::Clock();
        session.Advance(501);
        const int renders = pane.renders.load();
        EXPECT_EQ(epWndPageList::PASS_WAIT, pane.PaintPass());
        EXPECT_EQ(1u, pane.cells.size());
        EXPECT_FALSE(pane.HasPagesWaiting());
        EXPECT_EQ(before ? renders : renders + 1, pane.renders.load()) << "stored before the grid went, or never";
        pane.Update(epWndPageList::PENDING_RELAYOUT);
        panetest::PaintOffScreen(pane, 200, 1200);
        EXPECT_EQ(3, pane.m_cache.GetQueuedCount());
    }
}

TEST(PageListWorker, WithoutADocumentThePassesStop)
{
    ui::Session session;
    PaperPane pane;
    EXPECT_EQ(epWndPageList::PASS_STOP, pane.PaintPass());
    EXPECT_EQ(1u, epWndPageList::PainterProc(nullptr));
    EXPECT_EQ(1u, epWndPageList::PainterProc(static_cast<epPagePainterPane*>(&pane))) << "nothing queued: the thread ends";
}

TEST(PageListWorker, TheFramesPainterThreadRendersEveryQueuedPageOnItsOwn)
{
    ui::Session session;
    DocHold d(4);
    PaintedPane p(d.doc);
    zThread painter(&epWndPageList::PainterProc, nullptr);
    p.pane.SetPainter(&painter);
    esBaseDoc::Clock();
    p.Paint(); // starts the thread on this pane
    session.Advance(300);
    WaitUntil([&] { return painter.IsValid() != 0; });
    // The thread waits on the program clock: nothing comes before the quiet time has passed.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(0, p.pane.renders.load());
    session.Advance(300);
    EXPECT_TRUE(WaitUntil([&] { return p.pane.renders.load() == 4; }));
    painter.Exit();
    p.pane.SetPainter(nullptr);
}

// The painter is started by the layout, before any paint, and takes the cells as the paint
// queues them; it stays a while for the next paint (its caches are its own), and a layout that
// no paint follows ends its wait for the paint; then it ends by itself.
TEST(PageListWorker, TheLayoutStartsThePainterWhichTakesTheCellsOfTheFollowingPaint)
{
    ui::Session session;
    DocHold d(4);
    zThread painter(&epWndPageList::PainterProc, nullptr);
    PaperPane pane;
    pane.height = 1200;
    pane.SetPainter(&painter);
    esBaseDoc::Clock();
    session.Advance(600); // quiet: the worker renders at once
    pane.view.doc = d.doc;
    pane.Update(0); // the layout, no paint yet
    EXPECT_TRUE(painter.IsValid()) << "started by the layout";
    EXPECT_TRUE(pane.HasPagesWaiting()) << "waiting for the paint";
    EXPECT_EQ(0, pane.renders.load());
    panetest::PaintOffScreen(pane, 200, 1200);
    EXPECT_TRUE(WaitUntil([&] { return pane.renders.load() == 4; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(painter.IsValid()) << "the thread stays for the next paint";
    EXPECT_FALSE(pane.HasPagesWaiting());

    // A layout without a paint: the worker gives up waiting for it, nothing stays waiting, and
    // the thread ends after its stay.
    pane.m_cache.Reset();
    pane.Update(epWndPageList::PENDING_RELAYOUT);
    EXPECT_TRUE(painter.IsValid());
    EXPECT_TRUE(pane.HasPagesWaiting());
    EXPECT_TRUE(WaitUntil([&] { return painter.IsValid() == 0; }));
    EXPECT_FALSE(pane.HasPagesWaiting());
    EXPECT_EQ(4, pane.renders.load());
    // The next paint wakes it again and every page is rendered anew.
    panetest::PaintOffScreen(pane, 200, 1200);
    EXPECT_TRUE(WaitUntil([&] { return pane.renders.load() == 8; }));
    painter.Exit();
    pane.SetPainter(nullptr);
    pane.view = {};
    pane.Update(0);
}

TEST(PageListPane, SwitchingDocumentsReattachesOnTheNextIdleAndRelaysOut)
{
    ui::Session session;
    DocHold a(2), b(5);
    PaperPane pane;
    pane.view.doc = a.doc;
    pane.Update(0);
    EXPECT_EQ(a.doc, pane.GetDocument());
    EXPECT_EQ(2, a.doc->GetRefCount());
    EXPECT_EQ(2, pane.m_nCount);
    EXPECT_EQ(1, pane.layouts);
    pane.Update(0);
    EXPECT_EQ(1, pane.layouts) << "nothing changed";
    pane.view.doc = b.doc;
    pane.view.activePage = 3;
    pane.Update(0);
    EXPECT_EQ(b.doc, pane.GetDocument());
    EXPECT_EQ(1, a.doc->GetRefCount()) << "the pane let the old document go";
    EXPECT_EQ(5, pane.m_nCount);
    EXPECT_EQ(2, pane.layouts);
    EXPECT_EQ(3, pane.m_nCurrent);
    EXPECT_EQ(0, pane.GetPending());
}

TEST(PageListPane, AWriterOnTheDocumentBeingLeftKeepsItForThisIdleCycle)
{
    ui::Session session;
    DocHold a(2), b(3);
    ASSERT_EQ(1, a.doc->ConstructLocker());
    {
        esProduct first(a.doc, 1);
    }
    PaperPane pane;
    pane.view.doc = a.doc;
    pane.Update(0);
    {
        esProduct writer(a.doc, 1);
        pane.view.doc = b.doc;
        pane.view.activePage = 1;
        pane.Update(0);
        EXPECT_EQ(a.doc, pane.GetDocument());
        EXPECT_EQ(1, pane.m_nActivePage) << "the active page follows regardless";
    }
    pane.Update(0);
    EXPECT_EQ(b.doc, pane.GetDocument());
    a.doc->GetMutex()->dissolution();
}

TEST(PageListPane, ClosingTheAttachedDocumentLetsGoAtOnceAndBlanksThePane)
{
    ui::Session session;
    DocHold a(3), other(1);
    PaintedPane p(a.doc);
    p.pane.OnDocumentClosed(other.doc);
    EXPECT_EQ(a.doc, p.pane.GetDocument()) << "another document's close changes nothing";
    p.pane.OnDocumentClosed(a.doc);
    EXPECT_EQ(nullptr, p.pane.GetDocument());
    EXPECT_EQ(1, a.doc->GetRefCount());
    EXPECT_EQ(0, p.pane.m_cache.GetCount());
    EXPECT_FALSE(p.pane.HasPagesWaiting());
    EXPECT_EQ(epWndPageList::PENDING_RELAYOUT, p.pane.GetPending());
    p.pane.view = {};
    p.pane.Update(0);
    EXPECT_EQ(0, p.pane.m_nCount);
    EXPECT_EQ(-1, p.pane.m_nCurrent);
}

TEST(PageListPane, AChangeOfTheActivePageRepaintsOrRelaysOutAsThePaneAsks)
{
    ui::Session session;
    DocHold d(3);
    for (int relayout : {0, -1})
    {
        PaperPane pane;
        pane.m_bRelayoutOnPageChange = relayout;
        pane.view.doc = d.doc;
        pane.Update(0);
        const int before = pane.layouts;
        pane.view.activePage = 2;
        pane.Update(0);
        EXPECT_EQ(relayout ? before + 1 : before, pane.layouts) << relayout;
        EXPECT_EQ(2, pane.m_nCurrent);
    }
}

TEST(PageListPane, AZeroSizeDoesNotRelayOutAndARealSizeDoes)
{
    ui::Session session;
    ShownPane shown(3);
    ASSERT_TRUE(shown.Show());
    PaperPane& pane = shown.pane;
    const int before = pane.layouts;
    pane.MoveWindow(0, 0, 0, 300);
    pane.MoveWindow(0, 0, 200, 0);
    EXPECT_EQ(before, pane.layouts);
    pane.MoveWindow(0, 0, 180, 300);
    EXPECT_EQ(before + 1, pane.layouts);
    EXPECT_EQ(0, pane.GetPending());
}

TEST(PageListPane, ClicksReachTheItemAndARightClickWithoutAMenuClearsTheHotItem)
{
    ui::Session session;
    ShownPane shown(3);
    ASSERT_TRUE(shown.Show());
    PaperPane& pane = shown.pane;
    RECT second;
    ASSERT_TRUE(pane.GetItemRect(1, &second));
    const POINT inside{(second.left + second.right) / 2, (second.top + second.bottom) / 2};
    session.MoveTo(pane.m_hWnd, inside);
    EXPECT_EQ(1, pane.m_nHot);
    session.Click(pane.m_hWnd, inside);
    EXPECT_EQ(std::vector<int>{1}, pane.clicked);
    session.Click(pane.m_hWnd, POINT{2, 2});
    EXPECT_EQ(1u, pane.clicked.size()) << "the margin is no item";
    session.MoveTo(pane.m_hWnd, inside);
    EXPECT_EQ(1, pane.m_nHot);
    // What the system sends after a right click (the screen point of the click).
    POINT screen = inside;
    ::ClientToScreen(pane.m_hWnd, &screen);
    pane.SendMessage(WM_CONTEXTMENU, (WPARAM)pane.m_hWnd, MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(-1, pane.m_nHot);
    EXPECT_EQ(nullptr, xPopupMenu::GetActiveMenu()) << "no menu without a panel";
}

TEST(PageListPane, ThePaneShowsEachPageAsAFramedThumbnailOnItsBackground)
{
    ui::Session session;
    ShownPane shown(4);
    ASSERT_TRUE(shown.Show());
    PaperPane& pane = shown.pane;
    session.PumpUntilIdle();
    // Paint, then let the worker's passes run here on the manual clock.
    esBaseDoc::Clock();
    session.Advance(501);
    while (pane.HasPagesWaiting()) ASSERT_NE(epWndPageList::PASS_STOP, pane.PaintPass());
    session.PumpUntilIdle(); // the posted notices repaint the pane
    ui::Image shot = session.Snapshot(pane.m_hWnd);
    ASSERT_TRUE(shot.valid());
    std::filesystem::create_directories(testsupport::OutputDir() + "/panes");
    EXPECT_TRUE(shot.SavePng(testsupport::OutputDir() + "/panes/page-list.png"));
    const COLORREF back = xVisualManager::GetInstance()->GetColor(0);
    const DWORD backArgb = 0xFF000000u | (GetRValue(back) << 16) | (GetGValue(back) << 8) | GetBValue(back);
    EXPECT_EQ(backArgb, shot.Pixel(3, 3)) << "the left margin is background";
    RECT first;
    ASSERT_TRUE(pane.GetItemRect(0, &first));
    EXPECT_EQ(0xFFA0A0A0u, shot.Pixel(first.left - 1, (first.top + first.bottom) / 2)) << "the frame";
    EXPECT_EQ(0xFFFFFFFFu, shot.Pixel(first.left + 3, first.top + 3)) << "the page's white";
    int thumbnails = 0;
    for (int i = 0; i < 4; ++i)
    {
        RECT r;
        if (pane.GetItemRect(i, &r) && r.bottom < shot.height())
            thumbnails += shot.Count(0xFFFFFFFFu, r.left, r.top, r.right, r.bottom) > 0 ? 1 : 0;
    }
    EXPECT_GE(thumbnails, 2);
}

TEST(PageListPane, TheAtlasKeepsColourWhenThePanePaintsThroughItsBuffer)
{
    ui::Session session;
    DocHold d(2);
    PaintedPane p(d.doc);
    ASSERT_NE(nullptr, p.pane.m_cache.GetAtlas());
    BITMAP bm{};
    ASSERT_NE(0, ::GetObjectW(p.pane.m_cache.GetAtlas()->m_hObject, sizeof(bm), &bm));
    EXPECT_EQ(32, bm.bmBitsPixel) << "a monochrome atlas would lose every picture's colours";
}
