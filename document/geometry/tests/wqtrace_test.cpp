// Loops of the intersection graph: closing a loop from an edge, the inside/outside boundary
// search, the port walk that traces faces, and the winding of a loop, on small outlines and on
// rings far deeper than a call stack.
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>
#include "document/geometry/tests/wqoutline_fixture.h"
#include "document/geometry/wqlbclist.h"
#include "document/geometry/wqloop.h"

using Gdiplus::PointF;
using namespace wqtest;

namespace
{
template <class Fn> void ForEachPoint(const wqLbcList& list, Fn fn)
{
    for (wqLBC* piece = list.GetFirst(); piece; piece = piece->m_pNext)
        for (wqPtt* p = piece->m_pFirstPtt; p; p = p->m_pNext) fn(p);
}

void SetAllEdges(const wqLbcList& list, WORD state)
{
    ForEachPoint(list, [state](wqPtt* p) {
        if (p->m_pNext) p->SetEdgeState(state);
    });
}

struct Edge
{
    const wqPtt* p;
    int reversed;
    bool operator==(const Edge& o) const { return p == o.p && reversed == o.reversed; }
};

std::vector<Edge> EdgesOf(const wqLoop& loop)
{
    std::vector<Edge> out;
    for (const wqLoopEdge* e = loop.m_pHead; e; e = e->m_pNext) out.push_back(Edge{e->m_pPtt, e->m_reversed});
    return out;
}

// Every edge ends in the ring where the next one starts, the last where the first starts.
bool IsClosedLoop(const wqLoop& loop)
{
    for (const wqLoopEdge* e = loop.m_pHead; e; e = e->m_pNext)
    {
        const wqLoopEdge* n = e->m_pNext ? e->m_pNext : loop.m_pHead;
        if (!e->End()->InRing(n->Start())) return false;
    }
    return loop.m_pHead != nullptr;
}

// A closed polygon of n edges round a staircase: no two pieces cross.
void AddStaircase(wqLbcList& list, int n)
{
    std::vector<POINT> pts;
    for (int i = 0; i < n - 2; i++) pts.push_back(POINT{i * 10, (i % 2) * 10});
    pts.push_back(POINT{(n - 3) * 10, -100});
    pts.push_back(POINT{0, -100});
    AddFigure(list, pts, 1);
}

// The ports of every junction of one operand, as a face trace finds them.
void BuildPlainPortsEverywhere(const wqLbcList& list)
{
    ForEachPoint(list, [](wqPtt* p) {
        if (p->m_pRing && !p->m_pPorts)
        {
            ASSERT_EQ(p->BuildPlainPorts(), 1);
        }
    });
}
// Traces the face of the list's first figure as a knife cut does: every edge kept (0x10), the
// ports of every junction built, then from the first point's edge round through the ports; the
// start edge goes in front last. The walk's result.
int TraceFace(const wqLbcList& list, wqLoop* loop)
{
    SetAllEdges(list, 0x10);
    BuildPlainPortsEverywhere(list);
    wqPtt* start = list.GetFirst()->m_pFirstPtt;
    if (!start->HasFreeEdge()) return 0;
    const int found = start->m_pNext->WalkPorts(loop, start, 4);
    if (found) loop->AddEdge(start, 0, 0);
    return found;
}
} // namespace

// The loop closed from a triangle's edge holds the three edges in walk order, the start edge
// first, each kept (0x10); no visit or search mark is left behind, and the edge cannot start a
// second loop.
TEST(LoopSearches, TracingFromATriangleEdgeClosesALoopOfItsThreeEdges)
{
    wqLbcListEx list;
    AddFigure(list, {{0, 0}, {100, 0}, {50, 80}}, 1);
    wqPtt* start = list.GetFirst()->m_pFirstPtt;
    wqLoop loop;
    EXPECT_EQ(start->TraceFrom(&loop), 1);
    const std::vector<Edge> want = {
        {start, 0}, {wqtest::PieceAt(list, 1)->m_pFirstPtt, 0}, {wqtest::PieceAt(list, 2)->m_pFirstPtt, 0}};
    EXPECT_EQ(EdgesOf(loop), want);
    EXPECT_EQ(loop.m_pTail->m_pPtt, wqtest::PieceAt(list, 2)->m_pFirstPtt);
    ForEachPoint(list, [](wqPtt* p) {
        EXPECT_EQ(p->m_flags & 0x4444, 0) << p->X << "," << p->Y;
        if (p->m_pNext)
        {
            EXPECT_EQ(p->m_flags & 0xF0, 0x10) << p->X << "," << p->Y;
        }
    });

    wqLoop again;
    EXPECT_EQ(start->TraceFrom(&again), 0);
    EXPECT_EQ(again.m_pHead, nullptr);
}

// Where the way back runs against the pieces' direction, the loop uses those edges reversed.
TEST(LoopSearches, ALoopRunsEdgesAgainstTheirPiecesWhereTheWayBackDoes)
{
    wqLbcListEx list;
    AddFigure(list, {{0, 0}, {100, 0}}, 0);
    AddFigure(list, {{0, 0}, {50, 80}, {100, 0}}, 0);
    list.IntersectSelf();
    wqPtt* start = list.GetFirst()->m_pFirstPtt;
    wqLoop loop;
    ASSERT_EQ(start->TraceFrom(&loop), 1);
    const std::vector<Edge> want = {
        {start, 0}, {wqtest::PieceAt(list, 2)->m_pFirstPtt, 1}, {wqtest::PieceAt(list, 1)->m_pFirstPtt, 1}};
    EXPECT_EQ(EdgesOf(loop), want);
    EXPECT_TRUE(IsClosedLoop(loop));
}

// An open chain has no way back: nothing is added, and clearing after the search leaves no
// edge in use, so the chain can be searched again.
TEST(LoopSearches, AnOpenChainClosesNoLoopAndIsLeftClear)
{
    wqLbcListEx list;
    AddFigure(list, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 0);
    wqPtt* start = list.GetFirst()->m_pFirstPtt;
    wqLoop loop;
    EXPECT_EQ(start->TraceFrom(&loop), 0);
    EXPECT_EQ(loop.m_pHead, nullptr);
    ForEachPoint(list, [](wqPtt* p) { EXPECT_EQ(p->m_flags & 0x44F4, 0) << p->X << "," << p->Y; });
    // Without a next point there is nothing to trace.
    EXPECT_EQ(list.GetLast()->m_pLastPtt->TraceFrom(&loop), 0);
}

// The boundary search follows edges whose middle lies on the asked side of the loop until it
// meets an edge of the loop; the edges found go in front in state 0x20, edges not taken stay
// untouched.
TEST(LoopSearches, TheBoundarySearchFollowsEdgesOnTheAskedSideOfTheLoop)
{
    struct Case
    {
        const char* name;
        std::vector<POINT> path;
        int inside;
        bool found;
    };
    const Case cases[] = {
        {"chord inside, inside asked", {{50, 0}, {50, 100}}, 1, true},
        {"chord inside, outside asked", {{50, 0}, {50, 100}}, 0, false},
        {"detour outside, outside asked", {{100, 0}, {200, 50}, {100, 100}}, 0, true},
        {"detour outside, inside asked", {{100, 0}, {200, 50}, {100, 100}}, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wqLbcListEx list;
        AddFigure(list, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1);
        AddFigure(list, c.path, 0);
        list.IntersectSelf();
        wqLoop loop;
        ASSERT_EQ(list.GetFirst()->m_pFirstPtt->TraceFrom(&loop), 1);
        const int squareEdges = loop.GetEdgeCount();
        wqLBC* first = wqtest::PieceAt(list, 4);
        ASSERT_NE(first, nullptr);
        wqPtt* from = first->m_pFirstPtt;
        ASSERT_GT(RingSize(from), 1);

        wqPtt* met = from->FindBoundaryPath(&loop, c.inside, nullptr, 1);
        const int pathEdges = (int)c.path.size() - 1;
        if (!c.found)
        {
            EXPECT_EQ(met, nullptr);
            EXPECT_EQ(loop.GetEdgeCount(), squareEdges);
            for (wqLBC* piece = first; piece; piece = piece->m_pNext)
                EXPECT_EQ(piece->m_pFirstPtt->m_flags & 0xF0, 0);
            continue;
        }
        ASSERT_NE(met, nullptr);
        // The ring where the path ends, at a member that carries an edge of the loop.
        EXPECT_TRUE(met->InRing(list.GetLast()->m_pLastPtt));
        EXPECT_TRUE((met->m_flags & 0x30) == 0x10 || (met->m_flags & 0x3000) == 0x1000);
        ASSERT_EQ(loop.GetEdgeCount(), squareEdges + pathEdges);
        const wqLoopEdge* e = loop.m_pHead;
        for (wqLBC* piece = first; piece; piece = piece->m_pNext, e = e->m_pNext)
        {
            EXPECT_EQ(e->m_pPtt, piece->m_pFirstPtt);
            EXPECT_EQ(e->m_reversed, 0);
            EXPECT_EQ(e->Side(), 0x20);
        }
    }
}

// The winding of a loop counts the crossings of its edges left of the point, without the
// edges of the side left out; a point on a vertex's row that one edge ends at is undecided.
TEST(LoopSearches, TheWindingOfALoopCountsItsEdgesLeftOfThePoint)
{
    wqLbcListEx list;
    AddFigure(list, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1);
    wqLoop loop;
    ASSERT_EQ(list.GetFirst()->m_pFirstPtt->TraceFrom(&loop), 1);
    EXPECT_EQ(loop.WindingAt(POINT{50, 50}), 1);
    EXPECT_EQ(loop.WindingAt(POINT{150, 50}), 0);
    EXPECT_EQ(loop.WindingAt(POINT{-50, 50}), 0);
    EXPECT_EQ(loop.WindingAt(POINT{50, 50}, 0x10), 0);
    EXPECT_EQ(loop.WindingAt(POINT{50, 50}, 0x20), 1);
    // The left side (the fourth piece) on its own side: left out, the right side alone counts.
    wqtest::PieceAt(list, 3)->m_pFirstPtt->SetEdgeState(0x30);
    EXPECT_EQ(loop.WindingAt(POINT{50, 50}, 0x30), 0);
    EXPECT_EQ(loop.WindingAt(POINT{150, 50}, 0x30), 1);
    EXPECT_EQ(loop.WindingAt(POINT{150, 50}), 0);

    wqLoop side;
    side.AddEdge(wqtest::PieceAt(list, 1)->m_pFirstPtt, 0, 0);
    EXPECT_EQ(side.WindingAt(POINT{150, 50}), 1);
    EXPECT_EQ(side.WindingAt(POINT{150, 100}), -1);
}

// A face is traced through the ports of its junctions back to its start, each edge used once;
// the ports are used up, so the same face is not traced twice.
TEST(PortWalks, AFaceIsTracedThroughTheJunctionPortsBackToItsStart)
{
    wqLbcListEx list;
    AddFigure(list, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1);
    wqLoop loop;
    ASSERT_EQ(TraceFace(list, &loop), 1);
    std::vector<Edge> want;
    for (int i = 0; i < 4; i++) want.push_back(Edge{wqtest::PieceAt(list, i)->m_pFirstPtt, 0});
    EXPECT_EQ(EdgesOf(loop), want);
    EXPECT_TRUE(IsClosedLoop(loop));
    ForEachPoint(list, [](wqPtt* p) {
        if (p->m_pNext)
        {
            EXPECT_EQ(p->m_flags & 0xF0, 0x40) << p->X << "," << p->Y;
        }
    });

    SetAllEdges(list, 0x10);
    wqPtt* start = list.GetFirst()->m_pFirstPtt;
    wqLoop again;
    EXPECT_EQ(start->m_pNext->WalkPorts(&again, start, 4), 0);
    EXPECT_EQ(again.m_pHead, nullptr);
}

// Points without ports go on along their piece: forward for even codes, backward for odd ones,
// turning round once where the edge that way is missing; an edge already used up fails the walk
// and nothing is added.
TEST(PortWalks, WithoutPortsTheWalkFollowsItsPieceAndTurnsRoundOnce)
{
    struct Case
    {
        const char* name;
        int from, to;
        WORD port;
        // The point whose edge is used up before the walk; -1 for none.
        int usedUp;
        int result;
        // The loop's edges: the index of the edge's point and whether it is run reversed.
        std::vector<std::pair<int, int>> want;
    };
    const Case cases[] = {
        {"forward to the end", 1, 2, 4, -1, 1, {{1, 0}}},
        {"code 4 turns back at the end", 2, 0, 4, -1, 1, {{1, 1}, {0, 1}}},
        {"code 0 turns back at the end", 2, 0, 0, -1, 1, {{1, 1}, {0, 1}}},
        {"code 1 runs backward", 1, 0, 1, -1, 1, {{0, 1}}},
        {"an edge used up stops it", 0, 2, 4, 1, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wqLbcListEx list;
        AddFigure(list, {{0, 0}, {100, 0}}, 0);
        wqLBC* line = list.GetFirst();
        line->InsertPoint(PointF(50, 0), 0.5);
        SetAllEdges(list, 0x30);
        wqPtt* pts[3] = {line->m_pFirstPtt, line->m_pFirstPtt->m_pNext, line->m_pLastPtt};
        if (c.usedUp >= 0) pts[c.usedUp]->SetEdgeState(0x40);
        wqLoop loop;
        EXPECT_EQ(pts[c.from]->WalkPorts(&loop, pts[c.to], c.port), c.result);
        std::vector<Edge> want;
        for (const auto& [index, reversed] : c.want) want.push_back(Edge{pts[index], reversed});
        EXPECT_EQ(EdgesOf(loop), want);
    }

    // The uses an edge gave up before the walk failed stay taken.
    wqLbcListEx list;
    AddFigure(list, {{0, 0}, {100, 0}}, 0);
    wqLBC* line = list.GetFirst();
    wqPtt* mid = line->InsertPoint(PointF(50, 0), 0.5);
    SetAllEdges(list, 0x30);
    mid->SetEdgeState(0x40);
    wqLoop loop;
    EXPECT_EQ(line->m_pFirstPtt->WalkPorts(&loop, line->m_pLastPtt, 4), 0);
    EXPECT_EQ(line->m_pFirstPtt->m_flags & 0xF0, 0x20);
    EXPECT_EQ(mid->m_flags & 0xF0, 0x40);
}

// The searches and the port walk hold their own stacks: a ring of 200,000 edges is closed,
// searched from outside and traced through its ports without running out of call stack.
TEST(LoopSearches, ARingOf200000EdgesIsTracedWithoutDeepRecursion)
{
    constexpr int kEdges = 200000;
    {
        wqLbcListEx list;
        AddStaircase(list, kEdges);
        wqPtt* start = list.GetFirst()->m_pFirstPtt;
        wqLoop loop;
        ASSERT_EQ(start->TraceFrom(&loop), 1);
        EXPECT_EQ(loop.GetEdgeCount(), kEdges);
        EXPECT_EQ(loop.m_pHead->m_pPtt, start);
        EXPECT_TRUE(IsClosedLoop(loop));
        int marked = 0;
        ForEachPoint(list, [&](wqPtt* p) { marked += (p->m_flags & 0x4444) != 0; });
        EXPECT_EQ(marked, 0);
    }
    {
        // A long detour outside a square, from its corner (100,0) to its corner (100,100).
        wqLbcListEx list;
        AddFigure(list, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1);
        std::vector<POINT> detour{{100, 0}};
        for (int i = 1; i < kEdges; i++) detour.push_back(POINT{200 + (i % 2) * 10, 10 * i});
        detour.push_back(POINT{100, 100});
        wqLoop loop;
        ASSERT_EQ(list.GetFirst()->m_pFirstPtt->TraceFrom(&loop), 1);
        AddFigure(list, detour, 0);
        // The detour's ends on the square's corners.
        wqtest::PieceAt(list, 1)->m_pFirstPtt->JoinRing(wqtest::PieceAt(list, 4)->m_pFirstPtt);
        wqtest::PieceAt(list, 2)->m_pFirstPtt->JoinRing(list.GetLast()->m_pLastPtt);
        wqPtt* met = wqtest::PieceAt(list, 4)->m_pFirstPtt->FindBoundaryPath(&loop, 0, nullptr, 1);
        ASSERT_NE(met, nullptr);
        EXPECT_TRUE(met->InRing(wqtest::PieceAt(list, 2)->m_pFirstPtt));
        EXPECT_EQ(loop.GetEdgeCount(), 4 + kEdges);
    }
    {
        wqLbcListEx list;
        AddStaircase(list, kEdges);
        wqLoop loop;
        ASSERT_EQ(TraceFace(list, &loop), 1);
        EXPECT_EQ(loop.GetEdgeCount(), kEdges);
        EXPECT_TRUE(IsClosedLoop(loop));
    }
}

// A square cut by a knife through its middle falls into two faces: the walk turns at each
// crossing along the fan, and the knife's stretch inside (kept on both sides) serves both.
TEST(PortWalks, AKnifeThroughASquareGivesTwoFacesThroughTheCrossingFans)
{
    wqPttPool pool;
    wqLbcList shape(&pool);
    wqLbcList knife(&pool);
    AddFigure(shape, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1);
    AddFigure(knife, {{50, -50}, {50, 150}}, 0);
    shape.IntersectWith(knife);
    SetAllEdges(shape, 0x10);
    wqLBC* blade = knife.GetFirst();
    ASSERT_EQ(PointCount(blade), 4);
    SetAllEdges(knife, 0x80);
    blade->m_pFirstPtt->m_pNext->SetEdgeState(0x30);
    for (const wqLbcList* l : {&shape, &knife})
        ForEachPoint(*l, [](wqPtt* p) {
            if (!p->m_pRing || p->m_pPorts) return;
            EXPECT_EQ(p->RingSpansLists() ? p->BuildFan() : p->BuildPlainPorts(), 1) << p->X << "," << p->Y;
        });

    std::vector<std::unique_ptr<wqLoop>> faces;
    ForEachPoint(shape, [&](wqPtt* p) {
        while (p->HasFreeEdge())
        {
            auto loop = std::make_unique<wqLoop>();
            ASSERT_EQ(p->m_pNext->WalkPorts(loop.get(), p, 4), 1) << p->X << "," << p->Y;
            loop->AddEdge(p, 0, 0);
            faces.push_back(std::move(loop));
        }
    });
    ASSERT_EQ(faces.size(), 2u);
    for (const auto& f : faces)
    {
        EXPECT_TRUE(IsClosedLoop(*f));
        EXPECT_EQ(f->GetEdgeCount(), 4);
        int knifeEdges = 0;
        for (const wqLoopEdge* e = f->m_pHead; e; e = e->m_pNext) knifeEdges += e->m_pPtt->m_pPiece == blade;
        EXPECT_EQ(knifeEdges, 1);
    }
    ForEachPoint(knife, [](wqPtt* p) { EXPECT_EQ(p->HasFreeEdge(), 0); });
}
