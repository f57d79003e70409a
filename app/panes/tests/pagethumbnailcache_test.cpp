// The thumbnail atlas: grid shapes, cell reuse, the paint bracket, the worker's side and the
// relayout that keeps the pictures of pages that only moved.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <gdiplus.h>

#include <chrono>
#include <future>
#include <vector>

#include "app/panes/pagethumbnailcache.h"
#include "testsupport/testsupport.h"

namespace
{
const int kKeyA = 0, kKeyB = 0;
const void* const keyA = &kKeyA;
const void* const keyB = &kKeyB;
const RECT kPane300{0, 0, 120, 300};

// A memory context on a bitmap of its own, for painting and storing.
struct Surface
{
    Surface(int w, int h)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&screen, w, h);
        old = dc.SelectObject(&bitmap);
    }
    ~Surface() { dc.SelectObject(old); }
    void Fill(COLORREF c, int w, int h)
    {
        const RECT r{0, 0, w, h};
        dc.FillSolidRect(&r, c);
    }
    CDC screen;
    CDC dc;
    CBitmap bitmap;
    HGDIOBJ old = nullptr;
};

// A grid of 4 x 3 cells of 100 x 150 for count items.
void Lay(PageThumbnailCache& cache, int count, const void* key = keyA)
{
    cache.LayoutThumbnailGrid(key, count, 100, 150, kPane300, nullptr);
}

// Draws every index of the list in one paint and leaves the queue as that paint left it.
void Paint(PageThumbnailCache& cache, CDC* target, const std::vector<int>& indices)
{
    ASSERT_TRUE(cache.BeginPaint(target));
    for (int i : indices) cache.DrawCell(target, i, RECT{0, 0, 100, 150});
    cache.EndPaint();
}

// A grid of 12 cells for 40 items, every cell taken by items 0-11 in one paint.
void FillGrid(PageThumbnailCache& cache, Surface& target)
{
    cache.LayoutThumbnailGrid(keyA, 40, 100, 150, kPane300, nullptr);
    std::vector<int> first12;
    for (int i = 0; i < 12; ++i) first12.push_back(i);
    Paint(cache, &target.dc, first12);
}

// FillGrid, and item 0's cell given a red picture: the cell the next new item takes.
epPgMap* FillGridWithARedFirstPicture(PageThumbnailCache& cache, Surface& target)
{
    FillGrid(cache, target);
    epPgMap* c = cache.GetSlot(0);
    Surface picture(100, 150);
    picture.Fill(RGB(200, 30, 40), 100, 150);
    EXPECT_TRUE(cache.StoreCell(c, 0, &picture.dc, RECT{0, 0, 100, 150}));
    return c;
}
} // namespace

TEST(ThumbnailGrid, TheShapeKeepsTheAtlasRoughlySquareAndATieAddsARow)
{
    // pane height, cell width, cell height -> columns, rows: visible cells + 10 at least.
    struct Case
    {
        int paneHeight, w, h, columns, rows;
    } cases[] = {
        {300, 100, 150, 4, 3}, // 12 cells: 1x1 2x1 2x2 3x2 3x3 4x3
        {0, 100, 100, 3, 4},   // ties add rows: 1x2 2x2 2x3 3x3 3x4
        {100, 200, 50, 2, 6},  // wide cells stack into rows first
    };
    for (const Case& c : cases)
    {
        PageThumbnailCache cache;
        EXPECT_TRUE(cache.LayoutThumbnailGrid(keyA, 20, c.w, c.h, RECT{0, 0, 50, c.paneHeight}, nullptr));
        EXPECT_EQ(c.columns, cache.GetColumns()) << c.paneHeight << " " << c.w << "x" << c.h;
        EXPECT_EQ(c.rows, cache.GetRows()) << c.paneHeight << " " << c.w << "x" << c.h;
    }
}

TEST(ThumbnailGrid, TheAtlasIsTheGridInPixelsAndIsMadeByTheFirstPaint)
{
    PageThumbnailCache cache;
    Lay(cache, 20);
    EXPECT_EQ(nullptr, cache.GetAtlas());
    Surface target(100, 150);
    ASSERT_TRUE(cache.BeginPaint(&target.dc));
    cache.EndPaint();
    ASSERT_NE(nullptr, cache.GetAtlas());
    BITMAP bm{};
    ASSERT_NE(0, ::GetObjectW(cache.GetAtlas()->m_hObject, sizeof(bm), &bm));
    EXPECT_EQ(400, bm.bmWidth);
    EXPECT_EQ(450, bm.bmHeight);
}

TEST(ThumbnailGrid, TheSameLayoutAgainChangesNothingAndKeepsTheQueue)
{
    PageThumbnailCache cache;
    Surface target(100, 150);
    EXPECT_TRUE(cache.LayoutThumbnailGrid(keyA, 20, 100, 150, kPane300, nullptr));
    Paint(cache, &target.dc, {0, 1});
    EXPECT_FALSE(cache.LayoutThumbnailGrid(keyA, 20, 100, 150, kPane300, nullptr));
    EXPECT_EQ(2, cache.GetQueuedCount());
}

TEST(ThumbnailGrid, ACountOfZeroResetsOnceThenFindsNothingToReset)
{
    PageThumbnailCache cache;
    Lay(cache, 5);
    EXPECT_TRUE(cache.LayoutThumbnailGrid(keyA, 0, 100, 150, kPane300, nullptr));
    EXPECT_EQ(0, cache.GetCount());
    EXPECT_EQ(nullptr, cache.GetKey());
    EXPECT_EQ(nullptr, cache.GetHead());
    EXPECT_FALSE(cache.LayoutThumbnailGrid(keyA, 0, 100, 150, kPane300, nullptr));
    EXPECT_FALSE(cache.Reset());
}

TEST(ThumbnailGrid, ANewKeyOrCellHeightRebuildsTheGridWithEmptyCells)
{
    Surface target(100, 150);
    for (int variant = 0; variant < 2; ++variant)
    {
        PageThumbnailCache cache;
        Lay(cache, 5);
        Paint(cache, &target.dc, {0});
        ASSERT_EQ(epPgMap::STATE_PLACEHOLDER, cache.GetSlot(0)->GetState());
        CBitmap* before = cache.GetAtlas();
        (void)before;
        if (variant == 0)
            EXPECT_TRUE(cache.LayoutThumbnailGrid(keyB, 5, 100, 150, kPane300, nullptr));
        else
            EXPECT_TRUE(cache.LayoutThumbnailGrid(keyA, 5, 100, 160, kPane300, nullptr));
        EXPECT_EQ(nullptr, cache.GetAtlas()) << "a new atlas comes with the next paint";
        EXPECT_EQ(nullptr, cache.GetSlot(0));
        for (epPgMap* c = cache.GetHead(); c; c = c->next)
        {
            EXPECT_EQ(-1, c->index);
            EXPECT_EQ(epPgMap::STATE_EMPTY, c->GetState());
        }
        EXPECT_EQ(0, cache.GetQueuedCount());
    }
}

TEST(ThumbnailCells, AFreshGridHandsOutCellsFromTheTopLeftThenRecyclesTheLeastRecentlyUsed)
{
    PageThumbnailCache cache;
    Lay(cache, 20);
    for (int i = 0; i < 12; ++i)
    {
        epPgMap* c = cache.GetCell(i);
        ASSERT_NE(nullptr, c);
        EXPECT_EQ(i % 4, c->GetColumn()) << i;
        EXPECT_EQ(i / 4, c->GetRow()) << i;
        EXPECT_EQ(i, c->index);
        EXPECT_EQ(c, cache.GetHead()) << "the cell asked for becomes the most recent";
    }
    epPgMap* first = cache.GetSlot(0);
    epPgMap* c = cache.GetCell(12);
    EXPECT_EQ(first, c) << "item 12 takes the least recently used cell";
    EXPECT_EQ(nullptr, cache.GetSlot(0)) << "item 0 lost its slot";
    EXPECT_EQ(12, c->index);
    EXPECT_EQ(0, c->GetColumn());
    EXPECT_EQ(0, c->GetRow());
    EXPECT_EQ(nullptr, cache.GetCell(20)) << "beyond the count";
    EXPECT_EQ(nullptr, cache.GetCell(-1));
}

TEST(ThumbnailCells, ACellBeingRenderedIsNeverTakenForAnotherItem)
{
    PageThumbnailCache cache;
    Lay(cache, 20);
    for (int i = 0; i < 12; ++i) cache.GetCell(i);
    cache.GetSlot(0)->SetState(epPgMap::STATE_RENDERING);
    epPgMap* c = cache.GetCell(12);
    EXPECT_EQ(cache.GetSlot(12), c);
    EXPECT_NE(0, c->GetColumn() + c->GetRow()) << "not item 0's cell";
    EXPECT_EQ(cache.GetSlot(0)->index, 0);
    EXPECT_EQ(nullptr, cache.GetSlot(1)) << "the next least recently used one went instead";
}

TEST(ThumbnailCells, AResetClearsTheKeyStateAndGenerationButKeepsColumnAndRow)
{
    epPgMap cell(3, 7);
    cell.pageId = 9;
    cell.slice = 2;
    cell.formatIndex = 4;
    cell.schemeId = 1;
    cell.flags |= 0x1F; // key bits
    cell.SetState(epPgMap::STATE_DONE);
    cell.SetGeneration(200);
    cell.Reset(5);
    EXPECT_EQ(5, cell.index);
    EXPECT_EQ(0, cell.pageId);
    EXPECT_EQ(0, cell.slice);
    EXPECT_EQ(-1, cell.formatIndex);
    EXPECT_EQ(0xFFFF, cell.schemeId);
    EXPECT_EQ(0u, cell.flags & 0xFF0000FFu);
    EXPECT_EQ(3, cell.GetColumn());
    EXPECT_EQ(7, cell.GetRow());
}

TEST(ThumbnailPaint, TheGenerationWrapsFrom255ToOneAndNeverZero)
{
    PageThumbnailCache cache;
    Lay(cache, 3);
    Surface target(100, 150);
    for (int i = 1; i <= 255; ++i)
    {
        ASSERT_TRUE(cache.BeginPaint(&target.dc));
        EXPECT_EQ(i, cache.GetGeneration());
        if (i == 255) cache.DrawCell(&target.dc, 0, RECT{0, 0, 100, 150});
        cache.EndPaint();
    }
    // Item 0 was drawn under 255 and its picture is current.
    cache.GetSlot(0)->SetState(epPgMap::STATE_DONE);
    int current = -1;
    cache.ForEachDoneCell([&](epPgMap*, int now) { current = now; });
    EXPECT_EQ(1, current);
    ASSERT_TRUE(cache.BeginPaint(&target.dc));
    EXPECT_EQ(1, cache.GetGeneration());
    cache.EndPaint();
    cache.ForEachDoneCell([&](epPgMap*, int now) { current = now; });
    EXPECT_EQ(0, current) << "drawn under 255, not by the paint after the wrap";
}

TEST(ThumbnailPaint, ANewCellIsFilledWhiteAndQueuedAndADoneCellIsNot)
{
    PageThumbnailCache cache;
    Lay(cache, 3);
    Surface target(300, 150);
    target.Fill(RGB(0, 0, 255), 300, 150);
    ASSERT_TRUE(cache.BeginPaint(&target.dc));
    epPgMap* c = cache.DrawCell(&target.dc, 1, RECT{100, 0, 200, 150});
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(epPgMap::STATE_PLACEHOLDER, c->GetState());
    EXPECT_EQ(cache.GetGeneration(), c->GetGeneration());
    cache.EndPaint();
    EXPECT_EQ(RGB(255, 255, 255), target.dc.GetPixel(150, 75)) << "the placeholder's white";
    EXPECT_EQ(RGB(0, 0, 255), target.dc.GetPixel(50, 75)) << "nothing outside the destination";
    EXPECT_TRUE(cache.HasQueuedCells());

    // States below 3 are queued again by every paint, 3 and 4 never.
    const struct
    {
        int state;
        bool queued;
    } cases[] = {{1, true}, {2, true}, {3, false}, {4, false}};
    for (const auto& k : cases)
    {
        c->SetState(k.state);
        Paint(cache, &target.dc, {1});
        EXPECT_EQ(k.queued, cache.HasQueuedCells() != 0) << "state " << k.state;
        EXPECT_EQ(k.state, c->GetState());
    }
}

TEST(ThumbnailWorker, AStoredPictureReachesTheAtlasAndTheNextPaintCopiesIt)
{
    PageThumbnailCache cache;
    Lay(cache, 3);
    Surface target(100, 150);
    Paint(cache, &target.dc, {0, 2});
    epPgMap* c = cache.NextQueuedCell();
    ASSERT_EQ(cache.GetSlot(0), c);
    Surface picture(100, 150);
    picture.Fill(RGB(200, 30, 40), 100, 150);
    EXPECT_TRUE(cache.StoreCell(c, 0, &picture.dc, RECT{0, 0, 100, 150}));
    EXPECT_EQ(epPgMap::STATE_DONE, c->GetState());
    target.Fill(RGB(0, 0, 0), 100, 150);
    Paint(cache, &target.dc, {0});
    EXPECT_EQ(RGB(200, 30, 40), target.dc.GetPixel(50, 75));
    EXPECT_FALSE(cache.HasQueuedCells()) << "a current picture is not queued";
}

// The paint holds the lock only per cell: a store made while a paint is open goes through at
// once, and the cells the paint draws after it show the new picture.
TEST(ThumbnailPaint, AStoreWhileAPaintIsOpenGoesThroughAndTheRestOfThePaintShowsIt)
{
    PageThumbnailCache cache;
    Lay(cache, 3);
    Surface target(200, 150);
    Paint(cache, &target.dc, {0, 1});
    epPgMap* c = cache.GetSlot(1);
    ASSERT_NE(nullptr, c);
    target.Fill(RGB(0, 0, 0), 200, 150);
    ASSERT_TRUE(cache.BeginPaint(&target.dc));
    cache.DrawCell(&target.dc, 0, RECT{0, 0, 100, 150});
    auto store = std::async(std::launch::async, [&] {
        Surface picture(100, 150);
        picture.Fill(RGB(20, 160, 40), 100, 150);
        return cache.StoreCell(c, 1, &picture.dc, RECT{0, 0, 100, 150});
    });
    const bool passed = store.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    EXPECT_TRUE(passed) << "the open paint kept the lock";
    if (passed)
    {
        EXPECT_TRUE(store.get());
        cache.DrawCell(&target.dc, 1, RECT{100, 0, 200, 150});
    }
    cache.EndPaint();
    if (!passed) store.wait();
    EXPECT_EQ(RGB(255, 255, 255), target.dc.GetPixel(50, 75)) << "the placeholder";
    EXPECT_EQ(RGB(20, 160, 40), target.dc.GetPixel(150, 75)) << "the picture stored meanwhile";
}

TEST(ThumbnailPaint, ACellThatHeldAPictureIsWhiteAgainForItsNextItem)
{
    PageThumbnailCache cache;
    Surface target(100, 150);
    epPgMap* c = FillGridWithARedFirstPicture(cache, target);
    // Item 12 takes item 0's cell, the least recently used: its old picture must not show.
    target.Fill(RGB(0, 0, 255), 100, 150);
    Paint(cache, &target.dc, {12});
    ASSERT_EQ(c, cache.GetSlot(12));
    EXPECT_EQ(epPgMap::STATE_PLACEHOLDER, c->GetState());
    EXPECT_EQ(RGB(255, 255, 255), target.dc.GetPixel(50, 75));
    EXPECT_EQ(RGB(255, 255, 255), target.dc.GetPixel(99, 149));
}

TEST(ThumbnailPaint, ABlankCellIsWhiteExactlyOverItsDestinationPaintAfterPaint)
{
    // Item 12 takes the cell whose red picture item 0 left; until a store it is white wherever
    // it is drawn, at any place and size, and nothing round the destination changes.
    PageThumbnailCache cache;
    Surface target(100, 150);
    epPgMap* c = FillGridWithARedFirstPicture(cache, target);
    const RECT places[] = {{0, 0, 100, 150}, {10, 5, 70, 45}, {30, 100, 100, 150}};
    for (const RECT& d : places)
    {
        SCOPED_TRACE(testing::Message() << d.left << "," << d.top << " to " << d.right << "," << d.bottom);
        target.Fill(RGB(0, 0, 255), 100, 150);
        ASSERT_TRUE(cache.BeginPaint(&target.dc));
        ASSERT_EQ(c, cache.DrawCell(&target.dc, 12, d));
        cache.EndPaint();
        EXPECT_EQ(epPgMap::STATE_PLACEHOLDER, c->GetState());
        int wrong = 0;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 100; ++x)
            {
                const bool inside = x >= d.left && x < d.right && y >= d.top && y < d.bottom;
                wrong += target.dc.GetPixel(x, y) != (inside ? RGB(255, 255, 255) : RGB(0, 0, 255)) ? 1 : 0;
            }
        EXPECT_EQ(0, wrong);
    }
}

TEST(ThumbnailWorker, APictureSmallerThanItsCellLeavesTheRestWhiteNotTheOldPicture)
{
    PageThumbnailCache cache;
    Surface target(100, 150);
    epPgMap* c = FillGridWithARedFirstPicture(cache, target);
    Paint(cache, &target.dc, {12});
    ASSERT_EQ(c, cache.GetSlot(12));
    // A 60 x 40 picture from the middle of its source's memory.
    Surface small(80, 60);
    small.Fill(RGB(0, 0, 0), 80, 60);
    const RECT green{10, 10, 70, 50};
    small.dc.FillSolidRect(&green, RGB(20, 160, 60));
    ASSERT_TRUE(cache.StoreCell(c, 12, &small.dc, green));
    target.Fill(RGB(0, 0, 255), 100, 150);
    Paint(cache, &target.dc, {12});
    int wrong = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 100; ++x)
        {
            const COLORREF want = x < 60 && y < 40 ? RGB(20, 160, 60) : RGB(255, 255, 255);
            wrong += target.dc.GetPixel(x, y) != want ? 1 : 0;
        }
    EXPECT_EQ(0, wrong);

    // A fresh grid's cell the same way: its picture, then white.
    PageThumbnailCache fresh;
    Lay(fresh, 1);
    Paint(fresh, &target.dc, {0});
    ASSERT_TRUE(fresh.StoreCell(fresh.GetSlot(0), 0, &small.dc, green));
    target.Fill(RGB(0, 0, 255), 100, 150);
    Paint(fresh, &target.dc, {0});
    EXPECT_EQ(RGB(20, 160, 60), target.dc.GetPixel(59, 39));
    EXPECT_EQ(RGB(255, 255, 255), target.dc.GetPixel(60, 39));
    EXPECT_EQ(RGB(255, 255, 255), target.dc.GetPixel(59, 40));
    EXPECT_EQ(RGB(255, 255, 255), target.dc.GetPixel(99, 149));
}

TEST(ThumbnailWorker, AStoreForAForeignCellOrIndexIsRefusedAndChangesNothing)
{
    PageThumbnailCache cache;
    Lay(cache, 3);
    Surface target(100, 150);
    Paint(cache, &target.dc, {0, 1});
    epPgMap* c0 = cache.GetSlot(0);
    epPgMap* c1 = cache.GetSlot(1);
    Surface picture(100, 150);
    picture.Fill(RGB(10, 200, 10), 100, 150);
    epPgMap stranger(0, 0);
    stranger.index = 0;
    EXPECT_FALSE(cache.StoreCell(&stranger, 0, &picture.dc, RECT{0, 0, 100, 150}));
    EXPECT_FALSE(cache.StoreCell(c0, 1, &picture.dc, RECT{0, 0, 100, 150}));
    EXPECT_FALSE(cache.StoreCell(c0, 3, &picture.dc, RECT{0, 0, 100, 150}));
    EXPECT_FALSE(cache.StoreCell(c0, -1, &picture.dc, RECT{0, 0, 100, 150}));
    EXPECT_EQ(epPgMap::STATE_PLACEHOLDER, c0->GetState());
    EXPECT_EQ(epPgMap::STATE_PLACEHOLDER, c1->GetState());
    Paint(cache, &target.dc, {1});
    EXPECT_EQ(RGB(255, 255, 255), target.dc.GetPixel(50, 75)) << "item 1's cell untouched";
}

TEST(ThumbnailWorker, AStoreAfterTheCellWentToAnotherItemIsRefused)
{
    PageThumbnailCache cache;
    Surface target(100, 150);
    FillGrid(cache, target);
    epPgMap* c = cache.NextQueuedCell(); // item 0, rendered by the worker meanwhile...
    ASSERT_EQ(0, c->index);
    // ...while a paint of other items takes its cell (the worker had not marked it yet).
    Paint(cache, &target.dc, {12});
    ASSERT_EQ(12, c->index);
    Surface picture(100, 150);
    picture.Fill(RGB(1, 2, 3), 100, 150);
    EXPECT_FALSE(cache.StoreCell(c, 0, &picture.dc, RECT{0, 0, 100, 150}));
    EXPECT_EQ(epPgMap::STATE_PLACEHOLDER, c->GetState());
}

TEST(ThumbnailWorker, AQueuedIndexThatLostItsSlotIsConsumedAsNothing)
{
    PageThumbnailCache cache;
    cache.LayoutThumbnailGrid(keyA, 40, 100, 150, kPane300, nullptr);
    Surface target(100, 150);
    std::vector<int> items;
    for (int i = 0; i < 13; ++i) items.push_back(i); // item 12 takes item 0's cell
    Paint(cache, &target.dc, items);
    EXPECT_EQ(13, cache.GetQueuedCount());
    EXPECT_EQ(nullptr, cache.NextQueuedCell()) << "item 0 has no slot any more";
    EXPECT_EQ(12, cache.GetQueuedCount()) << "consumed all the same";
    EXPECT_EQ(cache.GetSlot(1), cache.NextQueuedCell());
}

TEST(ThumbnailWorker, DoneCellsAreVisitedMostRecentFirstWithTheCurrentPaintFlagged)
{
    PageThumbnailCache cache;
    Lay(cache, 6);
    Surface target(100, 150);
    Paint(cache, &target.dc, {0, 1, 2});
    for (int i = 0; i < 3; ++i) cache.GetSlot(i)->SetState(epPgMap::STATE_DONE);
    Paint(cache, &target.dc, {1});
    std::vector<std::pair<int, int>> seen;
    cache.ForEachDoneCell([&](epPgMap* c, int now) { seen.push_back({c->index, now}); });
    const std::vector<std::pair<int, int>> want{{1, 1}, {2, 0}, {0, 0}};
    EXPECT_EQ(want, seen);
}

TEST(ThumbnailRelayout, DeletingTheFirstPageKeepsTheOtherPicturesAndFreesOneCell)
{
    PageThumbnailCache cache;
    Lay(cache, 5);
    Surface target(100, 150);
    Paint(cache, &target.dc, {0, 1, 2, 3, 4});
    std::vector<epPgMap*> cells;
    for (int i = 0; i < 5; ++i)
    {
        cells.push_back(cache.GetSlot(i));
        cells[i]->pageId = (WORD)(100 + i);
        cells[i]->SetState(epPgMap::STATE_DONE);
    }
    // Page 100 is gone; the others moved up by one.
    auto find = [](epPgMap* c) { return c->pageId == 100 ? -1 : c->pageId - 101; };
    EXPECT_TRUE(cache.LayoutThumbnailGrid(keyA, 4, 100, 150, kPane300, find));
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(cells[i + 1], cache.GetSlot(i)) << i;
        EXPECT_EQ(i, cells[i + 1]->index);
        EXPECT_EQ(epPgMap::STATE_DONE, cells[i + 1]->GetState());
    }
    EXPECT_EQ(cells[0], cache.GetTail()) << "the deleted page's cell is free at the tail";
    EXPECT_EQ(-1, cells[0]->index);
    EXPECT_EQ(epPgMap::STATE_EMPTY, cells[0]->GetState());
    EXPECT_EQ(0, cache.GetQueuedCount());
    Paint(cache, &target.dc, {0, 1, 2, 3});
    EXPECT_FALSE(cache.HasQueuedCells()) << "no page that only moved is rendered again";
}

TEST(ThumbnailRelayout, TwoCellsClaimingOneItemLeaveTheOlderOneFree)
{
    PageThumbnailCache cache;
    Lay(cache, 3);
    Surface target(100, 150);
    Paint(cache, &target.dc, {0, 1});
    epPgMap* older = cache.GetSlot(0);
    epPgMap* newer = cache.GetSlot(1);
    // Walked from the tail: the least recent cell claims first.
    EXPECT_TRUE(cache.LayoutThumbnailGrid(keyA, 2, 100, 150, kPane300, [](epPgMap*) { return 0; }));
    EXPECT_EQ(older, cache.GetSlot(0));
    EXPECT_EQ(-1, newer->index);
    EXPECT_EQ(nullptr, cache.GetSlot(1));
}

namespace
{
// A red block and a half-transparent blue ellipse (anti-aliased edges) over white, or over
// nothing: the second leaves transparent and translucent pixels.
void DrawMarks(Gdiplus::Bitmap& picture, bool overWhite)
{
    Gdiplus::Graphics g(&picture);
    g.Clear(overWhite ? Gdiplus::Color(255, 255, 255, 255) : Gdiplus::Color(0, 0, 0, 0));
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::SolidBrush red(Gdiplus::Color(255, 200, 30, 40));
    Gdiplus::SolidBrush blue(Gdiplus::Color(128, 0, 0, 255));
    g.FillRectangle(&red, 2, 2, (INT)picture.GetWidth() / 2, (INT)picture.GetHeight() / 2);
    const Gdiplus::REAL w = (Gdiplus::REAL)picture.GetWidth(), h = (Gdiplus::REAL)picture.GetHeight();
    g.FillEllipse(&blue, 1.5f, 3.5f, w - 4, h - 6);
}
} // namespace

TEST(ThumbnailCanvas, ThePictureReachesTheAtlasAsGetHBITMAPOverWhiteMakesIt)
{
    // One canvas for every case, as the worker keeps it: it grows for a larger picture and draws
    // a smaller one in part of its memory; a blank cell's picture is drawn in the atlas itself.
    PageThumbnailCanvas canvas;
    struct Case
    {
        int w, h;
        bool overWhite;
        bool inAtlas;
    } cases[] = {{100, 150, true, false}, {60, 40, false, false}, {100, 150, false, false}, {37, 150, true, false},
                 {100, 150, true, true},  {60, 40, false, true},  {100, 150, false, true},  {37, 150, true, true},
                 {60, 40, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.overWhite ? " on white" : " on nothing")
                                        << (c.inAtlas ? " in the atlas" : " in the canvas"));
        PageThumbnailCache cache;
        Lay(cache, 1);
        Surface target(100, 150);
        Paint(cache, &target.dc, {0});
        epPgMap* cell = cache.NextQueuedCell();
        ASSERT_NE(nullptr, cell);
        Gdiplus::Bitmap* picture = c.inAtlas ? canvas.Begin(cache, cell, 0, c.w, c.h) : canvas.Begin(c.w, c.h);
        ASSERT_NE(nullptr, picture);
        ASSERT_EQ((UINT)c.w, picture->GetWidth());
        EXPECT_EQ(c.inAtlas, canvas.InAtlas());
        DrawMarks(*picture, c.overWhite);
        EXPECT_EQ(c.overWhite, canvas.IsOpaque());
        ASSERT_TRUE(canvas.Store(cache, cell, 0));
        EXPECT_EQ(epPgMap::STATE_DONE, cell->GetState());

        // The same drawing the usual way: a bitmap of its own, laid over white by GetHBITMAP.
        Gdiplus::Bitmap reference(c.w, c.h, Gdiplus::PixelFormat32bppARGB);
        DrawMarks(reference, c.overWhite);
        HBITMAP laid = nullptr;
        ASSERT_EQ(Gdiplus::Ok, reference.GetHBITMAP(Gdiplus::Color(0xFFFFFFFF), &laid));
        testsupport::DibSurface expected(c.w, c.h), shown(c.w, c.h);
        HDC source = ::CreateCompatibleDC(nullptr);
        const HGDIOBJ old = ::SelectObject(source, laid);
        ::BitBlt(expected.dc(), 0, 0, c.w, c.h, source, 0, 0, SRCCOPY);
        ::SelectObject(source, old);
        ::DeleteDC(source);
        ::DeleteObject(laid);
        Paint(cache, &target.dc, {0});
        ::BitBlt(shown.dc(), 0, 0, c.w, c.h, target.dc.GetSafeHdc(), 0, 0, SRCCOPY);
        int differing = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                differing += (shown.Pixel(x, y) & 0xFFFFFFu) != (expected.Pixel(x, y) & 0xFFFFFFu) ? 1 : 0;
        EXPECT_EQ(0, differing);
        EXPECT_EQ(0xFFFFFFu, shown.Pixel(0, 0) & 0xFFFFFFu) << "the white where nothing was drawn";
        EXPECT_EQ(0xC81E28u, shown.Pixel(3, 3) & 0xFFFFFFu) << "the red block";
        // The rest of the cell is white, whatever the atlas held there.
        testsupport::DibSurface whole(100, 150);
        ::BitBlt(whole.dc(), 0, 0, 100, 150, target.dc.GetSafeHdc(), 0, 0, SRCCOPY);
        int notWhite = 0;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 100; ++x)
                if (x >= c.w || y >= c.h) notWhite += (whole.Pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu ? 1 : 0;
        EXPECT_EQ(0, notWhite);
    }
}

// A cell that shows a picture (a stale one waiting for its new picture) is never drawn in: the
// paint keeps showing the old picture until the new one is stored.
TEST(ThumbnailCanvas, ACellShowingAPictureIsDrawnBesideTheAtlas)
{
    PageThumbnailCanvas canvas;
    PageThumbnailCache cache;
    Surface target(100, 150);
    epPgMap* cell = FillGridWithARedFirstPicture(cache, target);
    Gdiplus::Bitmap* picture = canvas.Begin(cache, cell, 0, 100, 150);
    ASSERT_NE(nullptr, picture);
    EXPECT_FALSE(canvas.InAtlas());
    DrawMarks(*picture, true);
    Surface shown(100, 150);
    Paint(cache, &shown.dc, {0});
    EXPECT_EQ(RGB(200, 30, 40), ::GetPixel(shown.dc.GetSafeHdc(), 50, 140) & 0xFFFFFF) << "the old picture";
    ASSERT_TRUE(canvas.Store(cache, cell, 0));
    Paint(cache, &shown.dc, {0});
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(shown.dc.GetSafeHdc(), 99, 0) & 0xFFFFFF) << "the new picture";
    // A picture larger than its cell is not drawn in the atlas either.
    PageThumbnailCache fresh;
    Lay(fresh, 1);
    Paint(fresh, &target.dc, {0});
    epPgMap* blank = fresh.NextQueuedCell();
    ASSERT_NE(nullptr, canvas.Begin(fresh, blank, 0, 101, 150));
    EXPECT_FALSE(canvas.InAtlas());
}

// A grid cleared while the worker draws into its atlas: the drawing finishes on the pixels it
// holds, the store is refused, and the next grid's cells start white. A grid of the same size
// takes the old atlas's memory only once no drawing holds it.
TEST(ThumbnailCanvas, AGridClearedWhileAPictureIsDrawnInItsAtlasRefusesTheStore)
{
    PageThumbnailCanvas canvas;
    PageThumbnailCache cache;
    Lay(cache, 1);
    Surface target(100, 150);
    Paint(cache, &target.dc, {0});
    epPgMap* cell = cache.NextQueuedCell();
    Gdiplus::Bitmap* picture = canvas.Begin(cache, cell, 0, 100, 150);
    ASSERT_NE(nullptr, picture);
    ASSERT_TRUE(canvas.InAtlas());
    CBitmap* held = cache.GetAtlas();
    ASSERT_TRUE(cache.Reset());
    Lay(cache, 1);
    Paint(cache, &target.dc, {0});
    EXPECT_NE(held, cache.GetAtlas()) << "the atlas a drawing holds is not handed to the new grid";
    DrawMarks(*picture, true);
    epPgMap* now = cache.NextQueuedCell();
    EXPECT_FALSE(canvas.Store(cache, cell, 0));
    EXPECT_FALSE(canvas.Store(cache, now, 0)) << "nothing is left to store";
    ASSERT_NE(nullptr, now);
    EXPECT_EQ(epPgMap::STATE_PLACEHOLDER, now->GetState());
    Surface shown(100, 150);
    Paint(cache, &shown.dc, {0});
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(shown.dc.GetSafeHdc(), 3, 3) & 0xFFFFFF);

    // Stored in this grid's atlas, cleared with no drawing under way: the next grid of the same
    // size takes the memory, and its blank cell shows white, not the old picture.
    now = cache.NextQueuedCell();
    picture = canvas.Begin(cache, now, 0, 100, 150);
    ASSERT_NE(nullptr, picture);
    EXPECT_TRUE(canvas.InAtlas());
    DrawMarks(*picture, true);
    ASSERT_TRUE(canvas.Store(cache, now, 0));
    CBitmap* stored = cache.GetAtlas();
    ASSERT_TRUE(cache.Reset());
    Lay(cache, 1);
    Paint(cache, &shown.dc, {0});
    EXPECT_EQ(stored, cache.GetAtlas());
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(shown.dc.GetSafeHdc(), 3, 3) & 0xFFFFFF);
}

TEST(ThumbnailCanvas, NoPictureIsMadeForAnEmptySizeAndNothingIsStoredWithoutOne)
{
    PageThumbnailCanvas canvas;
    EXPECT_EQ(nullptr, canvas.Begin(0, 10));
    EXPECT_EQ(nullptr, canvas.Begin(10, -1));
    PageThumbnailCache cache;
    Lay(cache, 1);
    Surface target(100, 150);
    Paint(cache, &target.dc, {0});
    epPgMap* cell = cache.NextQueuedCell();
    EXPECT_FALSE(canvas.Store(cache, cell, 0));
    EXPECT_EQ(epPgMap::STATE_PLACEHOLDER, cell->GetState());
}
