// Intersection points: nearness, matching, insertion into pieces, coincidence rings, edge
// states, walking along figures, and the pool's ring joins against a walk of its whole chain.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <random>
#include <tuple>
#include <vector>
#include "document/geometry/tests/wqoutline_fixture.h"
#include "document/geometry/wqline.h"
#include "document/geometry/wqpoint.h"

using Gdiplus::PointF;
using namespace wqtest;

// Near means a squared distance below 20: 4.4 (19.36) is near, 4.5 (20.25) is not, on either
// axis; diagonally 3.1 (19.22) is near and 3.2 (20.48) is not.
TEST(IntersectionPoints, PointsAreNearBelowASquaredDistanceOfTwenty)
{
    struct Case
    {
        PointF a, b;
        int near;
    };
    const Case cases[] = {
        {{100, 100}, {104.4f, 100}, 1}, {{100, 100}, {104.5f, 100}, 0}, {{100, 100}, {100, 104.4f}, 1},
        {{100, 100}, {100, 95.5f}, 0},  {{100, 100}, {103.1f, 103.1f}, 1}, {{100, 100}, {96.8f, 96.8f}, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(PointsNear(&c.a, &c.b), c.near) << c.b.X << "," << c.b.Y;
        EXPECT_EQ(PointsNear(&c.b, &c.a), c.near);
    }
}

// A point matches a parameter within 1e-5 wherever it lies, a nearby place within 0.1 of
// parameter, and nothing further along the piece.
TEST(IntersectionPoints, APointMatchesAnEqualParameterOrANearPlaceCloseInParameter)
{
    wqPtt p(nullptr, PointF(50, 50), 0.5);
    EXPECT_EQ(p.Matches(PointF(300, 300), 0.500009), 1);
    EXPECT_EQ(p.Matches(PointF(54, 50), 0.55), 1);
    EXPECT_EQ(p.Matches(PointF(55, 50), 0.55), 0);
    EXPECT_EQ(p.Matches(PointF(50, 50), 0.7), 0);
    EXPECT_EQ(p.m_x, 50);
    wqPtt q(nullptr, PointF(-2.5f, 3.5f), 0);
    EXPECT_EQ(q.m_x, -3); // halves away from zero
    EXPECT_EQ(q.m_y, 4);
}

TEST(IntersectionPoints, InsertingKeepsParameterOrderAndReusesMatchingPoints)
{
    Outline o;
    wqLine* l = o.Add(0, 0, 100, 0);
    wqPtt* a = l->InsertPoint(PointF(30, 0), 0.3);
    EXPECT_EQ(l->InsertPoint(PointF(30, 0), 0.35), a);
    // The same place 0.2 further on is a second point, which the pool rings with the first.
    wqPtt* b = l->InsertPoint(PointF(30, 0), 0.5);
    ASSERT_NE(b, a);
    EXPECT_TRUE(a->InRing(b));
    EXPECT_TRUE(b->InRing(a));
    wqPtt* c = l->InsertPoint(PointF(10, 0), 0.1);
    EXPECT_EQ(l->m_pFirstPtt, c);
    EXPECT_EQ(c->m_pNext, a);
    EXPECT_EQ(a->m_pPrev, c);
    EXPECT_EQ(l->m_pLastPtt, b);
    EXPECT_EQ(PointCount(l), 3);
}

// Without a pool the piece keeps the points it inserts (and deletes them with itself); without
// a list it has no end points to add.
TEST(IntersectionPoints, APieceWithoutAPoolKeepsItsPoints)
{
    wqLbcList plain;
    auto listed = std::make_unique<wqLine>(nullptr, 0, 0, 100, 0);
    listed->SetList(&plain);
    listed->AddEndPoints();
    EXPECT_EQ(PointCount(listed.get()), 2);
    wqPtt* mid = listed->InsertPoint(PointF(50, 0), 0.5);
    EXPECT_EQ(mid->m_pPrev, listed->m_pFirstPtt);
    EXPECT_EQ(mid->m_pRing, nullptr);
    auto alone = std::make_unique<wqLine>(nullptr, 0, 0, 100, 0);
    alone->AddEndPoints();
    EXPECT_EQ(alone->m_pFirstPtt, nullptr);
    alone->InsertPoint(PointF(20, 0), 0.2);
    EXPECT_EQ(PointCount(alone.get()), 1);
    listed.reset();
    alone.reset();
}

// A point that splits an edge takes the edge's state for both of its halves.
TEST(IntersectionPoints, APointInsertedIntoAMarkedEdgeCarriesTheMarkBothWays)
{
    Outline o;
    wqLine* l = o.Add(0, 0, 100, 0);
    l->AddEndPoints();
    l->m_pFirstPtt->MarkEdge(0x10);
    ASSERT_EQ(l->m_pLastPtt->m_flags, 0x1000);
    wqPtt* mid = l->InsertPoint(PointF(50, 0), 0.5);
    EXPECT_EQ(mid->m_flags, 0x1010);
    wqPtt* free = o.Add(0, 50, 100, 50)->InsertPoint(PointF(50, 50), 0.5);
    EXPECT_EQ(free->m_flags, 0);
}

// A crossing a hair before the end is recorded at the end, and the piece's end point is that
// same point.
TEST(IntersectionPoints, ACrossingJustBeforeTheEndIsTheEndPoint)
{
    Outline o;
    wqLine* l = o.Add(0, 0, 100, 0);
    wqLine* m = o.Add(100, -50, 100, 50);
    l->AddCrossing(m, PointF(99.9995f, 0), 0.999995, 0.5);
    ASSERT_NE(l->m_pLastPtt, nullptr);
    wqPtt* crossing = l->m_pLastPtt;
    EXPECT_EQ(crossing->m_t, 1.0);
    l->AddEndPoints();
    EXPECT_EQ(l->m_pLastPtt, crossing);
    EXPECT_EQ(PointCount(l), 2);
    EXPECT_TRUE(crossing->InRing(m->m_pFirstPtt));
}

TEST(IntersectionPoints, RingsSpliceOnceAndJoinOnlyWhenEveryMemberIsNear)
{
    wqPttPool pool;
    pool.m_joinRings = 0;
    auto make = [&](float x, float y) {
        wqPtt* p = new wqPtt(nullptr, PointF(x, y), 0);
        pool.Add(p);
        return p;
    };
    wqPtt* a = make(0, 0);
    wqPtt* b = make(1, 0);
    wqPtt* c = make(2, 0);
    wqPtt* d = make(3.4f, 0);
    a->JoinRing(b);
    c->JoinRing(d);
    EXPECT_EQ(d->m_x, 2); // the joined point takes the ring's rounded place
    a->JoinRing(c);
    EXPECT_EQ(RingSize(a), 4);
    for (wqPtt* p : {a, b, c, d})
        for (wqPtt* q : {a, b, c, d}) EXPECT_TRUE(p->InRing(q));
    a->JoinRing(d);
    EXPECT_EQ(RingSize(a), 4);

    // Near d (3.6) but 5 from a.
    wqPtt* e = make(5, 0);
    EXPECT_EQ(a->TryJoin(e), 0);
    EXPECT_EQ(e->m_pRing, nullptr);
    EXPECT_EQ(a->TryJoin(a), 0);
    wqPtt* f = make(2, 1);
    EXPECT_EQ(a->TryJoin(f), 1);
    EXPECT_EQ(RingSize(a), 5);

    PointF centre;
    b->RingCentroid(&centre);
    EXPECT_NEAR(centre.X, (0 + 1 + 2 + 3.4 + 2) / 5, 1e-5);
    EXPECT_NEAR(centre.Y, 0.2, 1e-6);
}

// Edge states: both ends carry them, SetEdgeState replaces only the walk nibble, and the walk
// tests refuse unusable, marked or visited edges.
TEST(IntersectionPoints, EdgeStatesLiveOnBothEndsOfTheEdge)
{
    Outline o;
    wqLine* l = o.Add(0, 0, 100, 0);
    l->AddEndPoints();
    wqPtt* p = l->m_pFirstPtt;
    wqPtt* n = l->m_pLastPtt;

    p->MarkEdge(0x10);
    EXPECT_EQ(p->m_flags, 0x10);
    EXPECT_EQ(n->m_flags, 0x1000);
    p->m_flags |= 0x03;
    n->m_flags |= 0x0300;
    EXPECT_EQ(p->SetEdgeState(0), 1);
    EXPECT_EQ(p->m_flags, 0x03);
    EXPECT_EQ(n->m_flags, 0x0300);
    EXPECT_EQ(p->SetEdgeState(0x20), 1);
    EXPECT_EQ(p->m_flags, 0x23);
    EXPECT_EQ(n->m_flags, 0x2300);
    EXPECT_EQ(n->SetEdgeState(0x10), 0); // the last point has no forward edge
    p->m_flags = n->m_flags = 0;

    struct Case
    {
        WORD pFlags, nFlags;
        bool withTarget;
        int forward;
    };
    // The target is a point elsewhere; N is in its ring only in the last row.
    const Case cases[] = {
        {0, 0, false, 1},     {0x08, 0, false, 0}, {0x80, 0, false, 0}, {0x10, 0, false, 0},
        {0, 0x1000, false, 0}, {0, 0x404, false, 1}, {0, 0x404, true, 0},
    };
    wqPtt elsewhere(nullptr, PointF(500, 500), 0);
    for (const Case& c : cases)
    {
        p->m_flags = c.pFlags;
        n->m_flags = c.nFlags;
        EXPECT_EQ(p->CanGoForward(0xF0, c.withTarget ? &elsewhere : nullptr), c.forward)
            << std::hex << c.pFlags << " " << c.nFlags;
    }
    p->m_flags = 0;
    n->m_flags = 0x404;
    wqLine* other = o.Add(100, 0, 100, 100);
    other->AddEndPoints(); // the pool rings its start with n
    ASSERT_TRUE(n->InRing(other->m_pFirstPtt));
    EXPECT_EQ(p->CanGoForward(0xF0, other->m_pFirstPtt), 1);

    // The mirror: bits in the high byte.
    p->m_flags = 0;
    n->m_flags = 0;
    EXPECT_EQ(n->CanGoBackward(0xF000, nullptr), 1);
    p->m_flags = 0x10;
    EXPECT_EQ(n->CanGoBackward(0xF000, nullptr), 0);
    p->m_flags = 0x404;
    EXPECT_EQ(n->CanGoBackward(0xF000, &elsewhere), 0);
    p->m_flags = 0;
    n->m_flags = 0x8000;
    EXPECT_EQ(n->CanGoBackward(0xF000, nullptr), 0);
    EXPECT_EQ(n->IsBackwardOpen(0x1000), 1);
    n->m_flags = 0x0800;
    EXPECT_EQ(n->IsBackwardOpen(0x1000), 0);

    p->m_flags = 0;
    EXPECT_EQ(p->IsForwardOpen(0x10), 1);
    EXPECT_EQ(p->HasLiveForwardEdge(), 1);
    p->m_flags = 0x08;
    EXPECT_EQ(p->IsForwardOpen(0x10), 0);
    EXPECT_EQ(p->HasLiveForwardEdge(), 0);
    p->m_flags = 0x20;
    EXPECT_EQ(p->IsForwardOpen(0x10), 1);
    EXPECT_EQ(p->IsForwardOpen(0x30), 0);
    EXPECT_EQ(n->IsForwardOpen(0), 0);
    PointF mid;
    p->EdgeMidPoint(&mid);
    EXPECT_EQ(mid.X, 50);
    n->EdgeMidPoint(&mid);
    EXPECT_EQ(mid.X, 100);

    n->m_flags = 0;
    n->MarkRingVisited();
    EXPECT_EQ(n->m_flags, 0x404);
    EXPECT_EQ(other->m_pFirstPtt->m_flags, 0x404);
}

TEST(IntersectionPoints, WalkingAlongStopsAtAnOpenEndAndRoundsAClosedFigure)
{
    Outline open;
    open.Figure({{0, 0}, {100, 0}, {100, 100}}, false);
    wqLine* first = open.lines[0].get();
    wqLine* last = open.lines[1].get();
    EXPECT_EQ(wqPtt::NextAlong(last->m_pLastPtt), nullptr);
    EXPECT_EQ(wqPtt::PrevAlong(first->m_pFirstPtt), nullptr);
    // Across the joint the start point that repeats the end is skipped.
    EXPECT_EQ(wqPtt::NextAlong(first->m_pLastPtt), last->m_pLastPtt);
    EXPECT_EQ(wqPtt::PrevAlong(last->m_pFirstPtt), first->m_pFirstPtt);
    EXPECT_EQ(wqPtt::NextOnRing(last->m_pLastPtt, 1), nullptr);
    EXPECT_EQ(wqPtt::NextOnRing(first->m_pLastPtt, 1), last->m_pFirstPtt);
    EXPECT_EQ(wqPtt::PrevOnRing(last->m_pFirstPtt, 1), first->m_pLastPtt);
    EXPECT_EQ(wqPtt::NextOnRing(first->m_pFirstPtt, 1), first->m_pFirstPtt);

    Outline closed;
    closed.Figure({{0, 0}, {100, 0}, {100, 100}}, true);
    wqLine* c0 = closed.lines[0].get();
    wqLine* c2 = closed.lines[2].get();
    EXPECT_EQ(wqPtt::NextAlong(c2->m_pLastPtt), c0->m_pFirstPtt->m_pNext);
    EXPECT_EQ(wqPtt::PrevAlong(c0->m_pFirstPtt), c2->m_pLastPtt->m_pPrev);
    EXPECT_EQ(wqPtt::NextOnRing(c2->m_pLastPtt, 1), c0->m_pFirstPtt);
    EXPECT_EQ(wqPtt::PrevOnRing(c0->m_pFirstPtt, 1), c2->m_pLastPtt);
}

// A closed figure whose pieces carry no further point ends the walk instead of circling it.
TEST(IntersectionPoints, WalkingAClosedFigureWithoutFurtherPointsEnds)
{
    Outline o;
    wqLine* a = o.Add(0, 0, 100, 0);
    wqLine* b = o.Add(100, 0, 0, 0);
    a->m_flags |= WQ_FIGURE_FIRST;
    b->MarkClosed(a);
    wqPtt* pa = a->InsertPoint(PointF(50, 0), 0.5);
    b->InsertPoint(PointF(50, 0), 0.5);
    EXPECT_EQ(wqPtt::NextAlong(pa), nullptr);
    EXPECT_EQ(wqPtt::PrevAlong(pa), nullptr);

    // One closed piece with a single point.
    Outline one;
    wqLine* c = one.Add(0, 0, 100, 0);
    c->m_flags |= WQ_FIGURE_FIRST;
    c->MarkClosed(c);
    wqPtt* pc = c->InsertPoint(PointF(50, 0), 0.5);
    EXPECT_EQ(wqPtt::NextAlong(pc), nullptr);
    EXPECT_EQ(wqPtt::PrevAlong(pc), nullptr);
}

// A ring spans lists when one of its members lies on a piece of another list.
TEST(IntersectionPoints, ARingSpansListsWhenAMemberLiesOnAnotherList)
{
    wqPttPool pool;
    wqLbcList a(&pool), b(&pool);
    wqLine la(nullptr, 0, 0, 100, 0), lb(nullptr, 50, -50, 50, 50), la2(nullptr, 50, 0, 50, 50);
    la.SetList(&a);
    la2.SetList(&a);
    lb.SetList(&b);
    wqPtt* p = la.InsertPoint(PointF(50, 0), 0.5);
    EXPECT_EQ(p->RingSpansLists(), 0);
    la2.InsertPoint(PointF(50, 0), 0);
    EXPECT_EQ(p->RingSpansLists(), 0);
    lb.InsertPoint(PointF(50, 0), 0.5);
    EXPECT_EQ(RingSize(p), 3);
    EXPECT_EQ(p->RingSpansLists(), 1);
}

// The pool joins a new point into the newest ring all of whose members are near it.
TEST(IntersectionPointPool, ANewPointJoinsTheNewestRingThatIsNearInWhole)
{
    wqPttPool pool;
    auto add = [&](float x, float y) {
        wqPtt* p = new wqPtt(nullptr, PointF(x, y), 0);
        pool.Add(p);
        return p;
    };
    wqPtt* older = add(0, 0);
    wqPtt* newer = add(3, 0); // near older: joins it
    EXPECT_TRUE(older->InRing(newer));
    pool.m_joinRings = 0;
    wqPtt* apart = add(6, 0);
    EXPECT_EQ(apart->m_pRing, nullptr);
    pool.m_joinRings = 1;
    // Near `apart` and `newer` but 7 from `older`: only `apart`'s ring takes it.
    wqPtt* p = add(7, 0);
    EXPECT_TRUE(p->InRing(apart));
    EXPECT_FALSE(p->InRing(older));
    EXPECT_EQ(pool.NextSerial(), 0);
    EXPECT_EQ(pool.NextSerial(), 1);
}

namespace
{
// The reference the pool's grid is checked against: the same points, each joined (when asked)
// to the first point of the whole chain, newest first, that it may join.
struct ChainWalk
{
    void Add(PointF at, bool join)
    {
        points.push_back(std::make_unique<wqPtt>(nullptr, at, 0));
        wqPtt* r = points.back().get();
        if (join)
            for (wqPtt* q = head; q; q = q->m_pPoolNext)
                if (q->TryJoin(r)) break;
        r->m_pPoolNext = head;
        head = r;
    }
    std::vector<std::unique_ptr<wqPtt>> points;
    wqPtt* head = nullptr;
};

// A seeded run of points about random cluster centres, for the pool and the reference walk.
struct ClusterRun
{
    ClusterRun(unsigned seed, float spread, int clusters) : rng(seed), centre(-spread, spread)
    {
        for (int i = 0; i < clusters; i++) centres.emplace_back(centre(rng), centre(rng));
    }
    // A point jittered about a centre drawn at random.
    PointF NearACentre()
    {
        const PointF& c = centres[(size_t)dice(rng) % centres.size()];
        return PointF(c.X + jitter(rng), c.Y + jitter(rng));
    }

    std::mt19937 rng;
    std::uniform_real_distribution<float> centre, jitter{-4, 4};
    std::uniform_int_distribution<int> dice{0, 99};
    wqPttPool pool;
    ChainWalk ref;
    std::vector<wqPtt*> mine;
    std::vector<PointF> centres;
};
} // namespace

// The grid must choose exactly the ring a walk of the whole chain chooses. Random points in
// clusters (so that rings form, and some near points are refused because a ring member is
// far), with cell borders and negative coordinates, and now and then a ring join by hand or a
// stretch with joining switched off.
TEST(IntersectionPointPool, TheGridJoinsTheSameRingsAsAWalkOfTheWholeChain)
{
    for (unsigned seed = 1; seed <= 20; seed++)
    {
        ClusterRun run(seed, 60, 12);
        auto [rng, dice, pool, ref, mine] = std::tie(run.rng, run.dice, run.pool, run.ref, run.mine);
        for (int i = 0; i < 600; i++)
        {
            const PointF at = run.NearACentre();
            const int roll = dice(rng);
            const int join = roll >= 10;
            wqPtt* p = new wqPtt(nullptr, at, 0);
            pool.m_joinRings = join;
            pool.Add(p);
            mine.push_back(p);
            ref.Add(at, join);
            if (roll < 5 && i > 0)
            {
                const size_t other = (size_t)dice(rng) % (size_t)i;
                mine[other]->JoinRing(mine.back());
                ref.points[other]->JoinRing(ref.points.back().get());
            }
        }
        for (size_t i = 0; i < mine.size(); i++)
        {
            for (size_t j = i + 1; j < mine.size(); j += 7)
                ASSERT_EQ(mine[i]->InRing(mine[j]), ref.points[i]->InRing(ref.points[j].get())) << seed << ": " << i << ", " << j;
            ASSERT_EQ(RingSize(mine[i]), RingSize(ref.points[i].get())) << seed << ": " << i;
            ASSERT_EQ(mine[i]->m_x, ref.points[i]->m_x);
        }
    }
}

// Clearing empties the chain before deleting, so that a second clear and the destructor find
// nothing left to delete.
TEST(IntersectionPointPool, ClearingTwiceDeletesEachPointOnce)
{
    auto pool = std::make_unique<wqPttPool>();
    for (int i = 0; i < 50; i++) pool->Add(new wqPtt(nullptr, PointF((float)i, 0), 0));
    pool->Clear();
    EXPECT_EQ(pool->m_pFirst, nullptr);
    pool->Clear();
    // Points added after a clear are found and joined afresh.
    wqPtt* a = new wqPtt(nullptr, PointF(0, 0), 0);
    wqPtt* b = new wqPtt(nullptr, PointF(1, 0), 0);
    pool->Add(a);
    pool->Add(b);
    EXPECT_TRUE(a->InRing(b));
    pool.reset();
}

// A pool takes the cell table of the thread's pool before it as it stands: none of that pool's
// cells may answer for the new one, whose points at the same places stand alone until they
// meet their own.
TEST(IntersectionPointPool, APoolTakingTheThreadsLastTableFindsNoneOfItsCells)
{
    {
        wqPttPool first;
        for (int i = 0; i < 300; i++) first.Add(new wqPtt(nullptr, PointF((float)(i * 40), 0), 0));
    }
    wqPttPool second;
    std::vector<wqPtt*> mine;
    for (int i = 299; i >= 0; i--)
    {
        mine.push_back(new wqPtt(nullptr, PointF((float)(i * 40), 2), 0));
        second.Add(mine.back());
    }
    for (size_t i = 0; i < mine.size(); i++) EXPECT_EQ(mine[i]->m_pRing, nullptr) << i;
    wqPtt* near = new wqPtt(nullptr, PointF(40, 0), 0);
    second.Add(near);
    EXPECT_TRUE(near->InRing(mine[298]));
    EXPECT_EQ(RingSize(near), 2);
}

// The same over a wide plane (many tiles of cells, both signs, tile and cell borders), with the
// points the pool makes itself beside points handed to it: every ring is the chain walk's.
TEST(IntersectionPointPool, MadeAndHandedPointsJoinAsTheChainWalkAcrossTiles)
{
    for (unsigned seed = 1; seed <= 8; seed++)
    {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> centre(-3000, 3000), jitter(-4, 4);
        std::uniform_int_distribution<int> dice(0, 99);
        wqPttPool pool;
        ChainWalk ref;
        std::vector<wqPtt*> mine;
        std::vector<PointF> centres;
        for (int i = 0; i < 40; i++)
        {
            // Some centres right on a tile's corner (multiples of 256) or a cell's (of 16).
            const float snap = i % 3 == 0 ? 256.0f : (i % 3 == 1 ? 16.0f : 1.0f);
            centres.emplace_back(std::round(centre(rng) / snap) * snap, std::round(centre(rng) / snap) * snap);
        }
        for (int i = 0; i < 1500; i++)
        {
            const PointF& c = centres[(size_t)dice(rng) % centres.size()];
            const PointF at(c.X + jitter(rng), c.Y + jitter(rng));
            wqPtt* p = nullptr;
            if (dice(rng) < 50)
            {
                p = pool.Create(nullptr, at, 0);
                pool.Register(p);
            }
            else
            {
                p = new wqPtt(nullptr, at, 0);
                pool.Add(p);
            }
            mine.push_back(p);
            ref.Add(at, true);
        }
        for (size_t i = 0; i < mine.size(); i++)
        {
            ASSERT_EQ(RingSize(mine[i]), RingSize(ref.points[i].get())) << seed << ": " << i;
            for (size_t j = i + 1; j < mine.size(); j += 11)
                ASSERT_EQ(mine[i]->InRing(mine[j]), ref.points[i]->InRing(ref.points[j].get())) << seed << ": " << i << ", " << j;
        }
        pool.Clear();
        EXPECT_EQ(pool.m_pFirst, nullptr);
        pool.Clear();
    }
}

// Points at the very place of the point registered just before them (as each piece's start
// lies on the previous piece's end) join as the chain walk joins them, and their rings run in
// the walk's order too: a later point joins through the newer member.
TEST(IntersectionPointPool, PointsOnTheNewestPointJoinInTheChainWalksRingOrder)
{
    for (unsigned seed = 1; seed <= 12; seed++)
    {
        ClusterRun run(seed, 400, 30);
        auto [rng, dice, pool, ref, mine] = std::tie(run.rng, run.dice, run.pool, run.ref, run.mine);
        PointF last(0, 0);
        for (int i = 0; i < 1200; i++)
        {
            const int roll = dice(rng);
            PointF at = last;
            if (i == 0 || roll >= 45) at = run.NearACentre();
            last = at;
            wqPtt* p = pool.Create(nullptr, at, 0);
            pool.Register(p);
            mine.push_back(p);
            ref.Add(at, true);
        }
        auto indexOf = [](const std::vector<wqPtt*>& all, const wqPtt* p) {
            for (size_t i = 0; i < all.size(); i++)
                if (all[i] == p) return (long)i;
            return -1L;
        };
        std::vector<wqPtt*> refs;
        for (auto& r : ref.points) refs.push_back(r.get());
        for (size_t i = 0; i < mine.size(); i++)
        {
            ASSERT_EQ(indexOf(mine, mine[i]->m_pRing), indexOf(refs, refs[i]->m_pRing)) << seed << ": " << i;
            ASSERT_EQ(mine[i]->m_x, refs[i]->m_x);
            ASSERT_EQ(mine[i]->m_y, refs[i]->m_y);
        }
    }
}

// A pool frees the ports of its points, and only skips its points when no ports exist anywhere.
TEST(IntersectionPointPool, ClearingFreesThePortsOfItsPoints)
{
    const long before = wqPttPorts::Live();
    wqPttPool pool;
    wqPtt* plain = pool.Create(nullptr, PointF(0, 0), 0);
    wqPtt* junction = pool.Create(nullptr, PointF(100, 0), 0);
    pool.Register(plain);
    pool.Register(junction);
    junction->m_pPorts = new wqPttPorts();
    EXPECT_EQ(wqPttPorts::Live(), before + 1);
    pool.Clear();
    EXPECT_EQ(wqPttPorts::Live(), before);
    // Cleared again, the pool finds nothing more to free.
    pool.Clear();
    EXPECT_EQ(wqPttPorts::Live(), before);
}
