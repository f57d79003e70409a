// Ray-crossing counters and scan lists: the row and column rules for straight stretches, the
// side counts of scan lists, and the crossing nearest left of a probe.
#include <gtest/gtest.h>
#include <vector>
#include "document/geometry/tests/wqoutline_fixture.h"
#include "document/geometry/wqline.h"
#include "document/geometry/wqscan.h"

using Gdiplus::PointF;
using namespace wqtest;

namespace
{
struct RowCase
{
    const char* what;
    POINT s, e;
    int result, a, b;
};

// The probe is (50, 50); the ray runs towards smaller x. Lower and upper are by y: an end on
// the row with the smaller y of the stretch counts in A, with the larger in B.
const RowCase kRowCases[] = {
    {"level", {0, 50}, {40, 50}, 0, 0, 0},
    {"crossing inside", {10, 0}, {20, 100}, 3, 1, 1},
    {"crossing inside, upwards", {20, 100}, {10, 0}, 3, 1, 1},
    {"crossing right of the probe", {60, 0}, {70, 100}, 0, 0, 0},
    {"crossing at the probe", {50, 0}, {50, 100}, 0, 0, 0},
    {"lower end on the row", {10, 50}, {10, 100}, 1, 1, 0},
    {"upper end on the row", {10, 0}, {10, 50}, 2, 0, 1},
    {"lower end on the row, right", {60, 50}, {60, 100}, 0, 0, 0},
    {"wholly above", {10, 0}, {10, 49}, 0, 0, 0},
    {"wholly below", {10, 51}, {10, 100}, 0, 0, 0},
};

POINT Swap(POINT p)
{
    return POINT{p.y, p.x};
}
} // namespace

TEST(ScanlineCrossings, TheRowRuleCountsEndsOnOneSideAndInnerCrossingsOnBoth)
{
    const POINT probe = {50, 50};
    for (const RowCase& c : kRowCases)
    {
        int a = 0, b = 0;
        EXPECT_EQ(CountRow(probe, c.s, c.e, a, b), c.result) << c.what;
        EXPECT_EQ(a, c.a) << c.what;
        EXPECT_EQ(b, c.b) << c.what;
        // The column rule is the row rule with x and y exchanged.
        int ca = 0, cb = 0;
        EXPECT_EQ(CountColumn(Swap(probe), Swap(c.s), Swap(c.e), ca, cb), c.result) << c.what;
        EXPECT_EQ(ca, c.a) << c.what;
        EXPECT_EQ(cb, c.b) << c.what;
    }
}

// A vertex on the row that the outline passes through counts once in A and once in B; one it
// turns back at counts twice in one counter and not in the other.
TEST(ScanlineCrossings, AVertexOnTheRowCountsOnceWhenPassedAndEvenWhenTurnedAt)
{
    const POINT probe = {50, 50};
    int a = 0, b = 0;
    CountRow(probe, {0, 0}, {10, 50}, a, b);   // down to the vertex
    CountRow(probe, {10, 50}, {0, 100}, a, b); // on down
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    a = b = 0;
    CountRow(probe, {0, 0}, {10, 50}, a, b);
    CountRow(probe, {10, 50}, {20, 0}, a, b); // back up
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
    a = b = 0;
    CountColumn({50, 50}, {0, 0}, {50, 10}, a, b);
    CountColumn({50, 50}, {50, 10}, {100, 0}, a, b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST(ScanlineCrossings, SidesAddUpToACommonParity)
{
    POINT counter = {0, 0};
    AddSide(&counter, 1);
    AddSide(&counter, 2);
    AddSide(&counter, 3); // bit 1 first
    AddSide(&counter, 0);
    EXPECT_EQ(counter.x, 2);
    EXPECT_EQ(counter.y, 1);
    EXPECT_EQ(ParityOf(&counter), -1);
    const POINT odd = {3, 1}, even = {2, 4};
    EXPECT_EQ(ParityOf(&odd), 1);
    EXPECT_EQ(ParityOf(&even), 0);
}

// A line counts its stretch from the previous piece's end, but not against itself.
TEST(ScanlineCrossings, ALineCountsItsStretchUnlessTheProbeLiesOnIt)
{
    Outline o;
    o.Figure({{0, 0}, {0, 100}, {100, 100}}, false);
    wqLine* up = o.lines[0].get();
    const POINT probe = {50, 50};
    const POINT start = {0, 0};
    POINT end = {};
    int a = 0, b = 0;
    up->CountCrossings(&end, nullptr, &probe, &start, &a, &b, 1);
    EXPECT_EQ(end.x, 0);
    EXPECT_EQ(end.y, 100);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    a = b = 0;
    up->CountCrossings(&end, up->m_pFirstPtt, &probe, &start, &a, &b, 1);
    EXPECT_EQ(a + b, 0);
    EXPECT_EQ(end.y, 100);
    EXPECT_EQ(up->IsFlatAt(0.5), 0);
    EXPECT_EQ(o.lines[1]->IsFlatAt(0.5), 1);
}

// The scan lists of a closed square: a probe inside sees one crossing with sides on both
// counters (odd, odd), a probe right of it two (even, even).
TEST(ScanLists, TheEdgesOfASquareEncloseAProbeInsideIt)
{
    Outline o;
    o.Figure({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);
    for (const POINT& probe : {POINT{50, 50}, POINT{150, 50}, POINT{-50, 50}})
    {
        wqScanList* collection = nullptr;
        for (auto& l : o.lines) l->AttachScanList(probe, &collection);
        POINT counter = {0, 0};
        for (auto& l : o.lines) l->CountEdgeScan(&counter, l->m_pFirstPtt, l->m_pLastPtt);
        const int inside = probe.x == 50;
        EXPECT_EQ(ParityOf(&counter), inside) << probe.x;
        EXPECT_EQ(counter.x, counter.y) << probe.x;
        EXPECT_EQ(counter.x, probe.x == 150 ? 2 : inside) << probe.x;
        // The nearest crossing to the left walks back onto the edge that holds it.
        wqPtt* left = NextLeftCrossing(collection);
        const wqPtt* want = nullptr;
        if (probe.x == 50) want = o.lines[3]->m_pFirstPtt;
        if (probe.x == 150) want = o.lines[1]->m_pFirstPtt;
        EXPECT_EQ(left, want) << probe.x;
    }
}

TEST(ScanLists, APieceWhollyRightOfTheProbeLeavesNoEntries)
{
    Outline o;
    o.Figure({{100, 0}, {100, 100}}, false);
    wqLine* l = o.lines[0].get();
    const POINT probe = {50, 50};
    EXPECT_EQ(l->GetScanList(probe), nullptr);
    ASSERT_NE(l->m_pScanCache, nullptr);
    EXPECT_EQ(l->m_pScanCache->m_pHead, nullptr);
    // Asked again for the same probe, the cached empty list still means none.
    EXPECT_EQ(l->GetScanList(probe), nullptr);
    wqScanList* collection = nullptr;
    l->AttachScanList(probe, &collection);
    EXPECT_EQ(collection, nullptr);
    EXPECT_EQ(l->m_pScan, nullptr);

    // Far above the piece there is no list at all.
    EXPECT_EQ(l->GetScanList(POINT{150, -20}), nullptr);
    EXPECT_EQ(l->m_pScanCache, nullptr);
}

TEST(ScanLists, AScanListOfTheSameProbeIsKeptAndAnotherReplacesIt)
{
    Outline o;
    o.Figure({{10, 0}, {10, 100}}, false);
    wqLine* l = o.lines[0].get();
    wqScanList* first = l->GetScanList(POINT{50, 50});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(l->GetScanList(POINT{50, 50}), first);
    wqScanList* second = l->GetScanList(POINT{50, 60});
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->HasProbe(POINT{50, 60}));
    EXPECT_NEAR(second->m_pHead->m_t, 0.6, 1e-9);
    EXPECT_EQ(second->m_pHead->m_sideBefore, 2); // arrives from smaller y
    EXPECT_EQ(second->m_pHead->m_sideAfter, 1);
}

// A probe that the piece cannot meet drops the list of the probe before, which would count
// that probe's crossings.
TEST(ScanLists, ANewProbeDropsTheRegionListOfTheLastOne)
{
    Outline o;
    o.Figure({{10, 0}, {10, 100}}, false);
    wqLine* l = o.lines[0].get();
    wqScanList* collection = nullptr;
    l->AttachScanList(POINT{50, 50}, &collection);
    ASSERT_EQ(collection, l->m_pScan);
    POINT counter = {0, 0};
    l->CountEdgeScan(&counter, l->m_pFirstPtt, l->m_pLastPtt);
    EXPECT_EQ(counter.x + counter.y, 2);
    wqScanList* above = nullptr;
    l->AttachScanList(POINT{50, -50}, &above);
    EXPECT_EQ(above, nullptr);
    EXPECT_EQ(l->m_pScan, nullptr);
    counter = POINT{0, 0};
    l->CountEdgeScan(&counter, l->m_pFirstPtt, l->m_pLastPtt);
    EXPECT_EQ(counter.x + counter.y, 0);
}

// An intersection point near the row and the computed crossing beside it are one crossing: the
// point's entry stays.
TEST(ScanLists, AComputedCrossingMergesIntoTheNeighbouringPoint)
{
    Outline o;
    o.Figure({{10, 0}, {10, 100}}, false);
    wqLine* l = o.lines[0].get();
    wqPtt* p = l->InsertPoint(PointF(10, 52), 0.52);
    wqScanList* s = l->GetScanList(POINT{50, 50});
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->m_pHead, nullptr);
    EXPECT_EQ(s->m_pHead->m_pPtt, p);
    EXPECT_EQ(s->m_pHead->m_pNext, nullptr);
    EXPECT_EQ(s->m_pHead->m_sideBefore, 2);
    EXPECT_EQ(s->m_pHead->m_sideAfter, 1);
}

// NearestLeft measures from the probe's x to the crossing's truncated x and skips a crossing at
// the probe's own x, or one no nearer than the best so far.
TEST(ScanLists, TheNearestCrossingLeftIsStrictlyLeftAndNearerThanTheBest)
{
    Outline o;
    o.Figure({{40, 0}, {40, 100}}, false);
    wqLine* l = o.lines[0].get();
    // Built by hand, without the left filter, to reach the measure itself.
    wqScanList at(l, POINT{40, 50});
    at.AddCrossing(0.5);
    int best = -1;
    EXPECT_EQ(at.NearestLeft(&best), nullptr);
    EXPECT_EQ(best, -1);
    wqScanList beside(l, POINT{41, 50});
    beside.AddCrossing(0.5);
    EXPECT_EQ(beside.NearestLeft(&best), l->m_pFirstPtt);
    EXPECT_EQ(best, 1);
    wqScanList further(l, POINT{45, 50});
    further.AddCrossing(0.5);
    EXPECT_EQ(further.NearestLeft(&best), nullptr);
    EXPECT_EQ(best, 1);
    // An edge already walked gives no crossing.
    l->m_pFirstPtt->SetEdgeState(0x10);
    best = -1;
    EXPECT_EQ(beside.NearestLeft(&best), nullptr);
}
