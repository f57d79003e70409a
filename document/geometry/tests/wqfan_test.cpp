// Overlapping edges and junction fans: duplicate and shared-border marks, the fan of a crossing
// sorted by angle and paired, plain junctions, and the ports the walks take.
#include <gtest/gtest.h>
#include <vector>
#include "document/geometry/tests/wqoutline_fixture.h"
#include "document/geometry/wqfan.h"

using Gdiplus::PointF;
using namespace wqtest;

namespace
{
void IntersectAll(Outline& a, Outline& b)
{
    for (wqLBC* p : a.chain)
        for (wqLBC* q : b.chain)
            if (p->BoxesTouch(q)) p->Intersect(q);
}

void IntersectSelf(Outline& o)
{
    for (size_t i = 0; i < o.chain.size(); i++)
        for (size_t j = i + 1; j < o.chain.size(); j++)
            if (o.chain[i]->BoxesTouch(o.chain[j])) o.chain[i]->Intersect(o.chain[j]);
}

void SetAllEdges(Outline& o, WORD state)
{
    for (wqLBC* piece : o.chain)
        for (wqPtt* p = piece->m_pFirstPtt; p && p->m_pNext; p = p->m_pNext) p->SetEdgeState(state);
}

int MarkOf(const wqLBC* piece)
{
    return piece->m_pFirstPtt->m_flags & 3;
}

// Two lines crossing at (50, 50), every edge in the given state; the crossing on the first.
wqPtt* CrossingOfTwoLines(Outline& o, WORD state)
{
    o.Add(0, 0, 100, 100);
    o.EndFigure(0, false);
    o.Add(0, 100, 100, 0);
    o.EndFigure(1, false);
    o.chain[0]->Intersect(o.chain[1]);
    SetAllEdges(o, state);
    return o.chain[0]->m_pFirstPtt->m_pNext;
}
} // namespace

TEST(OverlappingEdges, ABorderSharedByTwoOperandsIsMarkedBySideOfTheirInteriors)
{
    struct Case
    {
        const char* what;
        std::vector<PointF> other;
        // The piece of the other outline that runs along x = 100.
        int shared;
        int mark;
    };
    const Case cases[] = {
        {"interiors on opposite sides", {{100, 0}, {200, 0}, {200, 100}, {100, 100}}, 3, 2},
        {"interiors on the same side", {{50, 0}, {100, 0}, {100, 100}, {50, 100}}, 1, 1},
    };
    for (const Case& c : cases)
    {
        Outline a, b;
        a.Figure({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);
        b.Figure(c.other, true);
        IntersectAll(a, b);
        for (wqLBC* p : a.chain) MarkSharedEdges(p);
        for (wqLBC* p : b.chain) MarkSharedEdges(p);
        EXPECT_EQ(MarkOf(a.chain[1]), c.mark) << c.what;
        EXPECT_EQ(MarkOf(b.chain[c.shared]), c.mark) << c.what;
        // The mark lives on both ends of each copy; the far sides stay unmarked.
        EXPECT_EQ((a.chain[1]->m_pLastPtt->m_flags >> 8) & 3, c.mark) << c.what;
        EXPECT_EQ(MarkOf(a.chain[3]), 0) << c.what;
    }
}

TEST(OverlappingEdges, CopiesInOneOutlineCancelInPairs)
{
    struct Case
    {
        const char* what;
        std::vector<PointF> pts;
        int marked;
    };
    const Case cases[] = {
        {"there and back", {{0, 0}, {100, 0}, {0, 0}}, 2},
        {"three times", {{0, 0}, {100, 0}, {0, 0}, {100, 0}}, 2},
        {"once", {{0, 0}, {100, 0}, {100, 100}}, 0},
    };
    for (const Case& c : cases)
    {
        Outline o;
        o.Figure(c.pts, false);
        IntersectSelf(o);
        for (wqLBC* p : o.chain) MarkSelfDuplicates(p);
        int marked = 0, unmarked = 0;
        for (wqLBC* p : o.chain) (MarkOf(p) == 3 ? marked : unmarked)++;
        EXPECT_EQ(marked, c.marked) << c.what;
        EXPECT_EQ(marked + unmarked, (int)c.pts.size() - 1) << c.what;
    }
}

TEST(OverlappingEdges, FurtherCopiesOfAnEdgeAreExcluded)
{
    Outline o;
    o.Figure({{0, 0}, {100, 0}, {0, 0}, {100, 0}}, false);
    IntersectSelf(o);
    for (wqLBC* p : o.chain) ExcludeDuplicates(p);
    EXPECT_EQ(o.chain[0]->m_pFirstPtt->m_flags & 0x80, 0);
    EXPECT_EQ(o.chain[1]->m_pFirstPtt->m_flags & 0x80, 0x80);
    EXPECT_EQ(o.chain[2]->m_pFirstPtt->m_flags & 0x80, 0x80);
    EXPECT_EQ(o.chain[2]->m_pLastPtt->m_flags & 0x8000, 0x8000);
}

TEST(OverlappingEdges, SameEdgesCompareTheirCurvesEitherWayRound)
{
    Outline o;
    wqBezier* z = o.AddBezier({{0, 0}, {100, 200}, {300, 200}, {400, 0}});
    wqBezier* back = o.AddBezier({{400, 0}, {300, 200}, {100, 200}, {0, 0}});
    wqBezier* other = o.AddBezier({{0, 0}, {100, 150}, {300, 150}, {400, 0}});
    wqCircle* arc = o.AddCircle(0, 0, 100, 100, 0, 3.14159265f, 1);
    wqCircle* arcBack = o.AddCircle(0, 0, 100, 100, 3.14159265f, 0, 0);
    wqCircle* bulge = o.AddCircle(0, 0, 100, 100, 3.14159265f, 0, 1);
    for (wqLBC* p : o.chain) p->AddEndPoints();
    EXPECT_EQ(SameEdge(z->m_pFirstPtt, back->m_pFirstPtt), 1);
    EXPECT_EQ(SameEdge(z->m_pFirstPtt, other->m_pFirstPtt), 0);
    EXPECT_EQ(SameEdge(z->m_pFirstPtt, z->m_pFirstPtt), 0);
    EXPECT_EQ(SameEdge(arc->m_pFirstPtt, arcBack->m_pFirstPtt), 1);
    // The other half of the circle has the same ends and another middle.
    EXPECT_EQ(SameEdge(arc->m_pFirstPtt, bulge->m_pFirstPtt), 0);
}

TEST(JunctionFans, TheCrossingOfTwoLinesFansOutEveryNinetyDegreesAndPairsNeighbours)
{
    Outline o;
    wqPtt* x = CrossingOfTwoLines(o, 0x30);
    ASSERT_EQ(RingSize(x), 2);

    wqFan fan;
    ASSERT_EQ(fan.Fill(x), 1);
    ASSERT_EQ(fan.Count(), 4);
    const double want[] = {45, 135, 225, 315};
    int i = 0;
    for (const wqFanEntry* e = fan.m_pHead; e; e = e->m_pNext) EXPECT_NEAR(e->m_angle, want[i++], 1e-6);
    ASSERT_EQ(fan.Pair(), 1);
    // Each out port is linked with the in port of the entry before it, both ways.
    for (const wqFanEntry* e = fan.m_pHead; e; e = e->m_pNext)
    {
        const wqFanEntry* pred = e->m_pPrev ? e->m_pPrev : fan.m_pTail;
        const wqPttPort& out = e->m_pPtt->m_pPorts->m_ports[wqFan::OutPort(e->m_edge)];
        EXPECT_EQ(out.m_pPartner, pred->m_pPtt);
        EXPECT_EQ(out.m_partnerPort, wqFan::InPort(pred->m_edge));
        const wqPttPort& in = pred->m_pPtt->m_pPorts->m_ports[wqFan::InPort(pred->m_edge)];
        EXPECT_EQ(in.m_pPartner, e->m_pPtt);
    }

    // Following a port hands over the partner once and unlinks both ends.
    const wqFanEntry* e = fan.m_pHead;
    const wqFanEntry* pred = fan.m_pTail;
    int code = wqFan::OutPort(e->m_edge);
    EXPECT_EQ(e->m_pPtt->TakePort(&code), pred->m_pPtt);
    EXPECT_EQ(code, 3 - wqFan::InPort(pred->m_edge));
    EXPECT_EQ(pred->m_pPtt->m_pPorts->m_ports[wqFan::InPort(pred->m_edge)].m_pPartner, nullptr);
    code = wqFan::OutPort(e->m_edge);
    EXPECT_EQ(e->m_pPtt->TakePort(&code), nullptr);
}

TEST(JunctionFans, BuildingAFanPairsACrossingAndDropsWhatIsOnTheCurrentSearch)
{
    Outline o;
    wqPtt* x = CrossingOfTwoLines(o, 0x30);
    EXPECT_EQ(x->BuildFan(), 1);
    // Every edge of the crossing leaves by a linked port.
    for (wqPtt* r : {x, x->m_pRing})
    {
        EXPECT_NE(r->m_pPorts->m_ports[3].m_pPartner, nullptr);
        EXPECT_NE(r->m_pPorts->m_ports[2].m_pPartner, nullptr);
    }

    // Plain kept edges (no boundary) with nothing removed cannot be paired.
    SetAllEdges(o, 0x10);
    EXPECT_EQ(x->BuildFan(), 0);
    // Edges on the current loop search are dropped: the two edges left are paired.
    x->SetEdgeState(0x50);
    x->m_pRing->SetEdgeState(0x50);
    EXPECT_EQ(x->BuildFan(), 1);
    EXPECT_EQ(x->m_pPorts->m_ports[2].m_pPartner, x->m_pRing);
    EXPECT_EQ(x->m_pPorts->m_ports[1].m_pPartner, nullptr);
    // Of three, one is left without a partner.
    x->m_pRing->SetEdgeState(0x10);
    EXPECT_EQ(x->BuildFan(), 0);
}

TEST(JunctionFans, APlainJunctionContinuesAlongItsOutline)
{
    Outline o;
    o.Figure({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);
    SetAllEdges(o, 0x10);
    wqPtt* corner = o.chain[1]->m_pFirstPtt;
    ASSERT_EQ(corner->BuildPlainPorts(), 1);
    const wqPttPort& out = corner->m_pPorts->m_ports[1];
    EXPECT_EQ(out.m_pPartner, o.chain[0]->m_pLastPtt);
    EXPECT_EQ(out.m_partnerPort, 2);
    int code = 5;
    EXPECT_EQ(corner->TakePort(&code), o.chain[0]->m_pLastPtt);
    EXPECT_EQ(code, 1);
    code = 5;
    EXPECT_EQ(corner->TakePort(&code), nullptr);
    // A point alone has nothing to pair.
    wqPtt alone(nullptr, PointF(5, 5), 0);
    EXPECT_EQ(alone.BuildPlainPorts(), 1);
    code = 0;
    EXPECT_EQ(alone.TakePort(&code), nullptr);
}

TEST(JunctionFans, EdgesLeavingInOneDirectionAreOrderedByHowTheirOutlinesArrive)
{
    // A comes down from the upper left, B up from the lower left; both go on along +x together.
    Outline o;
    o.Figure({{0, -100}, {100, 0}, {200, 0}}, false);
    o.Figure({{0, 100}, {100, 0}, {200, 0}}, false);
    IntersectSelf(o);
    SetAllEdges(o, 0x30);
    wqPtt* fromA = o.chain[1]->m_pFirstPtt;
    wqPtt* fromB = o.chain[3]->m_pFirstPtt;
    ASSERT_TRUE(fromA->InRing(fromB));
    // Whichever member the fan starts from, A's edge comes first: next to A's arrival at 225
    // degrees round the turn, as B's is next to B's at 135.
    for (wqPtt* start : {fromA, fromB})
    {
        wqFan fan;
        ASSERT_EQ(fan.Fill(start), 1);
        ASSERT_EQ(fan.Count(), 4);
        const wqFanEntry* e = fan.m_pHead;
        EXPECT_EQ(e->m_pPtt, fromA);
        EXPECT_EQ(e->m_pNext->m_pPtt, fromB);
        EXPECT_NEAR(e->m_pNext->m_pNext->m_angle, 135, 1e-4);
        EXPECT_NEAR(fan.m_pTail->m_angle, 225, 1e-4);
    }
}
