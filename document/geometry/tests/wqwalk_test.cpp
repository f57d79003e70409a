// Walks of the intersection graph: bridges, the uses of an edge, the consuming of walked edges,
// clearing and excluding, on small outlines and on chains far deeper than a call stack.
#include <gtest/gtest.h>
#include <utility>
#include <vector>
#include "document/geometry/tests/wqoutline_fixture.h"
#include "document/geometry/wqlbclist.h"

using Gdiplus::PointF;
using namespace wqtest;

namespace
{

template <class Fn> void ForEachEdge(const wqLbcList& list, Fn fn)
{
    for (wqLBC* piece = list.GetFirst(); piece; piece = piece->m_pNext)
        for (wqPtt* p = piece->m_pFirstPtt; p && p->m_pNext; p = p->m_pNext) fn(p);
}

// An open zigzag of n lines in one figure.
void AddChain(wqLbcList& list, int n)
{
    list.ResetFigure();
    for (int i = 0; i < n; i++)
        list.AddLine(nullptr, POINT{i * 10, (i % 2) * 10}, POINT{(i + 1) * 10, ((i + 1) % 2) * 10});
    list.EndFigure(0);
}
} // namespace

// Two squares joined by one line: the line's edges are bridges, excluded afterwards; the
// squares keep walkable edges and no walk state is left anywhere.
TEST(GraphWalks, TheLineBetweenTwoSquaresIsABridge)
{
    wqLbcListEx list;
    AddFigure(list, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1);
    AddFigure(list, {{100, 50}, {300, 50}}, 0);
    AddFigure(list, {{300, 0}, {400, 0}, {400, 100}, {300, 100}}, 1);
    list.IntersectSelf();
    wqLBC* bridge = list.GetFirst();
    for (int i = 0; i < 4; i++) bridge = bridge->m_pNext;
    ASSERT_EQ(bridge->m_flags & (WQ_FIGURE_FIRST | WQ_FIGURE_LAST), WQ_FIGURE_FIRST | WQ_FIGURE_LAST);
    ASSERT_EQ(PointCount(bridge), 2);

    for (wqPtt* p = list.GetPool()->m_pFirst; p; p = p->m_pPoolNext)
        if (!p->m_order) p->Number(1, 1);
    EXPECT_EQ(bridge->m_pFirstPtt->m_flags & 0x08, 0x08);
    EXPECT_EQ(bridge->m_pLastPtt->m_flags & 0x800, 0x800);
    ForEachEdge(list, [&](wqPtt* p) {
        if (p->m_pPiece != bridge)
        {
            EXPECT_EQ(p->m_flags & 0x08, 0) << p->X << "," << p->Y;
        }
    });

    ExcludeBridges(list.GetPool());
    EXPECT_EQ(bridge->m_pFirstPtt->m_flags & 0x88, 0x88);
    EXPECT_EQ(bridge->m_pLastPtt->m_flags & 0x8800, 0x8800);
    ForEachEdge(list, [&](wqPtt* p) {
        if (p->m_pPiece == bridge) return;
        EXPECT_TRUE(p->HasLiveForwardEdge()) << p->X << "," << p->Y;
        EXPECT_EQ(p->m_flags & 0x7777, 0);
    });
}

// A two-sided edge can be used twice, a one-sided one once; an edge without side not at all.
TEST(GraphWalks, HasFreeEdgeCountsTheUsesOfAnEdge)
{
    wqLbcListEx list;
    AddFigure(list, {{0, 0}, {100, 0}}, 0);
    wqPtt* p = list.GetFirst()->m_pFirstPtt;
    EXPECT_EQ(p->HasFreeEdge(), 0);
    struct Case
    {
        WORD side;
        int uses;
    };
    for (const Case c : {Case{0x30, 2}, Case{0x10, 1}, Case{0x20, 1}})
    {
        p->SetEdgeState(c.side);
        int uses = 0;
        while (p->HasFreeEdge() && uses < 5) uses++;
        EXPECT_EQ(uses, c.uses) << c.side;
        EXPECT_EQ(p->m_flags & 0x40, 0x40);
        EXPECT_EQ(p->m_pNext->m_flags & 0x4000, 0x4000);
    }
    EXPECT_EQ(list.GetFirst()->m_pLastPtt->HasFreeEdge(), 0);
}

// Consuming walked edges stays in the figure it starts in, even where a ring joins another
// figure's walked edges; consuming from the other figure then takes those.
TEST(GraphWalks, ConsumeWalkedNeverCrossesIntoAnotherFigure)
{
    wqLbcListEx list;
    AddFigure(list, {{0, 50}, {100, 50}, {100, 150}}, 0);
    AddFigure(list, {{50, 0}, {50, 100}}, 0);
    list.IntersectSelf();
    ForEachEdge(list, [](wqPtt* p) { p->SetEdgeState(0x10); });
    const wqLBC* crossing = list.GetLast();
    ASSERT_EQ(PointCount(crossing), 3);

    std::vector<std::pair<const wqPtt*, const wqPtt*>> got;
    list.GetFirst()->m_pFirstPtt->ConsumeWalked([&](wqPtt* a, wqPtt* b) { got.emplace_back(a, b); });
    ASSERT_EQ(got.size(), 3u); // (0,50)-(50,50)-(100,50)-(100,150)
    for (const auto& e : got)
    {
        EXPECT_EQ(e.first->m_pPiece->m_figure, 1);
        EXPECT_EQ(e.second->m_pPiece->m_figure, 1);
    }
    EXPECT_EQ(got[0].first, list.GetFirst()->m_pFirstPtt);
    ForEachEdge(list, [](wqPtt* p) {
        const WORD want = p->m_pPiece->m_figure == 1 ? 0 : 0x10;
        EXPECT_EQ(p->m_flags & 0x10, want);
    });

    got.clear();
    crossing->m_pFirstPtt->m_pNext->ConsumeWalked([&](wqPtt* a, wqPtt* b) { got.emplace_back(a, b); });
    EXPECT_EQ(got.size(), 2u); // both halves of the crossing line, forward first
    EXPECT_EQ(got[0].first, crossing->m_pFirstPtt->m_pNext);
    EXPECT_EQ(got[0].second, crossing->m_pLastPtt);
}

// The chain form follows one branch from every point: at a point with a walked edge each way,
// only the forward one.
TEST(GraphWalks, ConsumeWalkedChainFollowsOneBranch)
{
    wqLbcListEx list;
    AddFigure(list, {{0, 0}, {100, 0}}, 0);
    list.GetFirst()->InsertPoint(PointF(50, 0), 0.5);
    ForEachEdge(list, [](wqPtt* p) { p->SetEdgeState(0x10); });
    wqPtt* mid = list.GetFirst()->m_pFirstPtt->m_pNext;
    int n = 0;
    mid->ConsumeWalkedChain([&](wqPtt* a, wqPtt* b) {
        n++;
        EXPECT_LT(a->m_t, b->m_t);
    });
    EXPECT_EQ(n, 1);
    EXPECT_EQ(list.GetFirst()->m_pFirstPtt->m_flags & 0x10, 0x10);
}

// Excluding reaches every edge joined through rings, and clearing removes every visit mark the
// rings spread.
TEST(GraphWalks, ExcludeReachableAndClearVisitedCoverTheComponent)
{
    wqLbcListEx list;
    AddFigure(list, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1);
    AddFigure(list, {{50, -50}, {50, 50}}, 0);
    AddFigure(list, {{500, 500}, {600, 500}}, 0);
    list.IntersectSelf();
    ForEachEdge(list, [](wqPtt* p) {
        p->MarkRingVisited();
        if (p->m_pNext) p->m_pNext->MarkRingVisited();
    });
    list.GetFirst()->m_pFirstPtt->ClearVisited(1);
    ForEachEdge(list, [](wqPtt* p) {
        const bool apart = p->X >= 500;
        EXPECT_EQ((p->m_flags & 0x404) != 0, apart) << p->X << "," << p->Y;
    });

    list.GetFirst()->m_pFirstPtt->ExcludeReachable(1);
    ForEachEdge(list, [](wqPtt* p) {
        const bool apart = p->X >= 500;
        EXPECT_EQ((p->m_flags & 0x80) == 0, apart) << p->X << "," << p->Y;
    });
}

// The walks hold their own stacks: a freehand chain of 200,000 edges is numbered, consumed,
// excluded and cleared without running out of call stack.
TEST(GraphWalks, AChainOf200000EdgesIsWalkedWithoutDeepRecursion)
{
    constexpr int kEdges = 200000;
    wqLbcListEx list;
    AddChain(list, kEdges);

    ExcludeBridges(list.GetPool());
    int bridges = 0;
    ForEachEdge(list, [&](wqPtt* p) { bridges += (p->m_flags & 0x88) == 0x88; });
    EXPECT_EQ(bridges, kEdges);

    ForEachEdge(list, [](wqPtt* p) {
        p->m_flags = 0;
        p->m_pNext->m_flags = 0;
        p->SetEdgeState(0x10);
    });
    int consumed = 0;
    list.GetFirst()->m_pFirstPtt->ConsumeWalked([&](wqPtt*, wqPtt*) { consumed++; });
    EXPECT_EQ(consumed, kEdges);

    list.GetFirst()->m_pFirstPtt->ExcludeReachable(1);
    int excluded = 0;
    ForEachEdge(list, [&](wqPtt* p) { excluded += (p->m_flags & 0x80) != 0; });
    EXPECT_EQ(excluded, kEdges);

    ForEachEdge(list, [](wqPtt* p) { p->MarkRingVisited(); });
    list.GetLast()->m_pLastPtt->ClearVisited(1);
    int visited = 0;
    ForEachEdge(list, [&](wqPtt* p) { visited += (p->m_flags & 0x4444) != 0; });
    EXPECT_EQ(visited, 0);
}
