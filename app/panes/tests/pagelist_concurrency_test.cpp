// The page painter against the user-interface thread: edits, closes and paints race with the
// worker's passes on a live document lock.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "app/panes/epwndpagelist.h"
#include "app/panes/pagethumbnailcache.h"
#include "app/panes/tests/paperpane.h"
#include "base/zthread.h"
#include "document/doc/esdocmutex.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

using panetest::PaperPane;

namespace
{
// Large cells, so that a copy takes long enough for a store to land in its middle if it could.
constexpr int kCellW = 400, kCellH = 600;
const int kKey = 0;

const COLORREF kRed = RGB(200, 30, 40), kBlue = RGB(30, 40, 200);
// The same colours as a 32-bit pixel reads.
const DWORD kRedPixel = 0xC81E28, kBluePixel = 0x1E28C8, kWhitePixel = 0xFFFFFF;

// Paints item 0 into target and counts its pixels (every other row and column) of each colour.
struct Shown
{
    int red = 0, blue = 0, white = 0, other = 0;
    // One picture covers the whole cell.
    bool Whole() const { return other == 0 && (red > 0) + (blue > 0) + (white > 0) == 1; }
};
Shown PaintAndCount(PageThumbnailCache& cache, testsupport::DibSurface& target)
{
    Shown s;
    CDC dc;
    dc.Attach(target.dc());
    const RECT all{0, 0, kCellW, kCellH};
    dc.FillSolidRect(&all, RGB(0, 0, 0));
    const bool painted = cache.BeginPaint(&dc);
    if (painted)
    {
        cache.DrawCell(&dc, 0, all);
        cache.EndPaint();
    }
    dc.Detach();
    if (!painted) return s;
    for (int y = 0; y < kCellH; y += 2)
        for (int x = 0; x < kCellW; x += 2)
        {
            const DWORD c = target.Pixel(x, y) & 0xFFFFFFu;
            ++(c == kRedPixel ? s.red : c == kBluePixel ? s.blue : c == kWhitePixel ? s.white : s.other);
        }
    return s;
}

// A memory context on a bitmap of its own, made by the thread that uses it.
struct Surface
{
    Surface(int w, int h)
    {
        CDC screen;
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&screen, w, h);
        old = dc.SelectObject(&bitmap);
    }
    ~Surface() { dc.SelectObject(old); }
    CDC dc;
    CBitmap bitmap;
    HGDIOBJ old = nullptr;
};
} // namespace

// A paint running while the worker stores or draws a cell shows the cell's old picture or its
// new one whole, never part of each: stores replacing a picture again and again, and a picture
// drawn row by row straight into a blank cell's atlas pixels.
TEST(ConcurrencyThumbnailPaint, APaintShowsTheOldOrTheNewPictureOfACellNeverAMix)
{
    enum Way
    {
        REPLACED_BY_STORES,
        DRAWN_IN_THE_ATLAS
    };
    for (const Way way : {REPLACED_BY_STORES, DRAWN_IN_THE_ATLAS})
    {
        SCOPED_TRACE(way == REPLACED_BY_STORES ? "stores" : "drawn in the atlas");
        PageThumbnailCache cache;
        cache.LayoutThumbnailGrid(&kKey, 2, kCellW, kCellH, RECT{0, 0, kCellW, kCellH}, nullptr);
        testsupport::DibSurface target(kCellW, kCellH);
        ASSERT_GT(PaintAndCount(cache, target).white, 0) << "a placeholder first";
        epPgMap* cell = cache.NextQueuedCell();
        ASSERT_EQ(cache.GetSlot(0), cell);
        std::atomic<bool> done{false}, enough{false};
        std::thread worker([&] {
            if (way == REPLACED_BY_STORES)
            {
                Surface pictures[2] = {Surface(kCellW, kCellH), Surface(kCellW, kCellH)};
                const RECT all{0, 0, kCellW, kCellH};
                pictures[0].dc.FillSolidRect(&all, kRed);
                pictures[1].dc.FillSolidRect(&all, kBlue);
                // Red and blue in turn until the paints have seen enough, ending on blue.
                for (int i = 0;; ++i)
                {
                    cache.StoreCell(cell, 0, &pictures[i & 1].dc, all);
                    if ((i & 1) && enough.load()) break;
                    // Apart, so that stores fall anywhere in a paint, not only after its lock.
                    std::this_thread::sleep_for(std::chrono::microseconds(30));
                }
            }
            else
            {
                PageThumbnailCache::Slot slot = cache.OpenCellPixels(cell, 0, kCellW, kCellH);
                if (slot.bits)
                {
                    for (int y = 0; y < kCellH; ++y)
                    {
                        std::fill(slot.bits + (size_t)y * slot.stride, slot.bits + (size_t)y * slot.stride + kCellW,
                                  0xFF1E28C8u); // opaque blue as the atlas stores it
                        if (y % 20 == 0) std::this_thread::sleep_for(std::chrono::microseconds(500));
                    }
                    cache.StoreCellPixels(cell, 0, slot, kCellW, kCellH);
                }
            }
            done = true;
        });
        int paints = 0, mixed = 0;
        // Stores go on for a second and a half of paints: a copy is a small part of each.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        while (!done.load())
        {
            mixed += PaintAndCount(cache, target).Whole() ? 0 : 1;
            if (++paints >= 20 && std::chrono::steady_clock::now() >= until) enough = true;
        }
        worker.join();
        EXPECT_EQ(0, mixed) << "of " << paints << " paints";
        const Shown last = PaintAndCount(cache, target);
        EXPECT_TRUE(last.Whole() && last.blue > 0) << "the last picture is shown";
    }
}

TEST(ConcurrencyPageList, EditsClosesAndPaintsRaceWithTheWorkerCleanly)
{
    ui::Session session;
    zThread painter(&epWndPageList::PainterProc, nullptr);
    PaperPane pane;
    pane.height = 1200;
    pane.SetPainter(&painter);
    for (int round = 0; round < 6; ++round)
    {
        esDocument* doc = panetest::NewPagesDocument(4);
        ASSERT_EQ(1, doc->ConstructLocker());
        {
            esProduct opened(doc, 1);
        }
        pane.view.doc = doc;
        pane.Update(0);
        for (int k = 0; k < 30; ++k)
        {
            panetest::PaintOffScreen(pane, 200, 1200); // queues what is missing and wakes the worker
            session.Advance(k % 3 == 0 ? 600 : 50);
            if (k % 7 == 3) doc->get_ppl()->RecalcLayoutPages(); // an edit under the writer lock
            if (k % 5 == 4) pane.Update(epWndPageList::PENDING_RELAYOUT);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Closed while the worker may be rendering one of its pages: the pane lets go at once,
        // and the document's last reference is the owner's, never the worker's.
        pane.OnDocumentClosed(doc);
        EXPECT_EQ(nullptr, pane.GetDocument());
        EXPECT_EQ(1, doc->GetRefCount());
        pane.view = {};
        pane.Update(0);
        doc->GetMutex()->dissolution();
        doc->Release();
    }
    painter.Exit();
    pane.SetPainter(nullptr);
    EXPECT_GT(pane.renders.load(), 0);
}
