// Region loops: how loops lie against each other, the tree of outlines and holes they nest into,
// the paths made of it, and the paint bucket's region around a point.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>
#include "document/brushes/espeninfo.h"
#include "document/geometry/tests/wqoutline_fixture.h"
#include "document/geometry/wqlbclist.h"
#include "document/geometry/wqloop.h"
#include "document/segments/esseg.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

using namespace wqtest;

namespace
{
using Corners = std::vector<std::pair<LONG, LONG>>;

void AddSquare(wqLbcList& list, LONG l, LONG t, LONG r, LONG b)
{
    AddFigure(list, {{l, t}, {r, t}, {r, b}, {l, b}}, 1);
}

// Three squares one inside the other (pieces 0, 4 and 8 start them) and one apart (piece 12).
void AddNestedSquares(wqLbcList& list)
{
    AddSquare(list, 0, 0, 300, 300);
    AddSquare(list, 50, 50, 250, 250);
    AddSquare(list, 100, 100, 200, 200);
    AddSquare(list, 400, 0, 500, 100);
}

// The loop closed through the first edge of the list's piece at index.
std::unique_ptr<wqLoop> LoopFrom(const wqLbcList& list, int piece, WORD kind = 0)
{
    auto loop = std::make_unique<wqLoop>();
    loop->m_kind = kind;
    EXPECT_EQ(PieceAt(list, piece)->m_pFirstPtt->TraceFrom(loop.get()), 1);
    return loop;
}

// A second loop over the same edges, the same way round.
std::unique_ptr<wqLoop> CopyOf(const wqLoop& loop)
{
    std::vector<const wqLoopEdge*> edges;
    for (const wqLoopEdge* e = loop.m_pHead; e; e = e->m_pNext) edges.push_back(e);
    auto copy = std::make_unique<wqLoop>();
    for (auto it = edges.rbegin(); it != edges.rend(); ++it) copy->AddEdge((*it)->m_pPtt, 0, (*it)->m_reversed);
    return copy;
}

// The built points of a figure, without repeats of a point, the closing one included.
Corners CornersOf(const esSegList* list)
{
    Corners out;
    for (esSeg* s = list->GetFirst(); s; s = s->GetNext())
    {
        POINT* pts = nullptr;
        BYTE* types = nullptr;
        const int n = s->GetPts(pts, types);
        for (int i = 0; i < n; i++)
            if (out.empty() || out.back() != std::make_pair(pts[i].x, pts[i].y)) out.emplace_back(pts[i].x, pts[i].y);
        delete[] pts;
        delete[] types;
    }
    if (out.size() > 1 && out.front() == out.back()) out.pop_back();
    return out;
}

// Whether the figure runs through the corners in their cyclic order, either way round.
bool RunsThrough(Corners got, const Corners& want)
{
    if (got.size() != want.size()) return false;
    for (int turn = 0; turn < 2; turn++)
    {
        for (size_t i = 0; i < got.size(); i++)
        {
            if (got == want) return true;
            std::rotate(got.begin(), got.begin() + 1, got.end());
        }
        std::reverse(got.begin(), got.end());
    }
    return false;
}

RECT BoundsOf(const esSegList* list)
{
    const Corners pts = CornersOf(list);
    RECT r{pts.front().first, pts.front().second, pts.front().first, pts.front().second};
    for (const auto& [x, y] : pts)
    {
        r.left = std::min(r.left, x);
        r.top = std::min(r.top, y);
        r.right = std::max(r.right, x);
        r.bottom = std::max(r.bottom, y);
    }
    return r;
}

std::vector<const esSegList*> FiguresOf(const esShapePath& path)
{
    std::vector<const esSegList*> out;
    for (esSegList* l = path.GetFirstList(); l; l = l->GetNextList()) out.push_back(l);
    return out;
}
} // namespace

// ------------------------------------------------------------------------ loops against loops

// Squares apart, nested and the same: Compare answers 1 for a loop inside, -1 for one around, 2
// for one apart and 0 for the same edges; a knife loop (kind 1) never holds a shape loop.
TEST(RegionLoops, LoopsCompareByWhereTheOtherLoopsEdgesLie)
{
    wqLbcListEx list;
    AddSquare(list, 0, 0, 300, 300);
    AddSquare(list, 100, 100, 200, 200);
    AddSquare(list, 400, 0, 500, 100);
    AddFigure(list, {{50, 50}, {250, 50}, {250, 250}, {50, 250}, {50, 150}}, 1);
    auto big = LoopFrom(list, 0);
    auto small = LoopFrom(list, 4);
    auto apart = LoopFrom(list, 8);
    auto middle = LoopFrom(list, 12);
    auto same = CopyOf(*small);

    struct Case
    {
        const char* name;
        wqLoop* self;
        WORD selfKind;
        wqLoop* other;
        WORD otherKind;
        int want;
    };
    const Case cases[] = {
        {"inside", big.get(), 0, small.get(), 0, 1},
        {"around", small.get(), 0, big.get(), 0, -1},
        {"apart", big.get(), 0, apart.get(), 0, 2},
        {"apart, the other way", apart.get(), 0, big.get(), 0, 2},
        {"the same edges", small.get(), 0, same.get(), 0, 0},
        {"inside, edge counts differ", middle.get(), 0, small.get(), 0, 1},
        {"around, edge counts differ", small.get(), 0, middle.get(), 0, -1},
        {"a shape loop holds a knife loop", middle.get(), 0, small.get(), 1, 1},
        {"a knife loop does not hold a shape loop", middle.get(), 1, small.get(), 0, 2},
        {"a shape loop inside a knife loop lies apart", small.get(), 0, middle.get(), 1, 2},
        {"knife loops nest", middle.get(), 1, small.get(), 1, 1},
        {"knife loops apart", apart.get(), 1, small.get(), 1, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.self->m_kind = c.selfKind;
        c.other->m_kind = c.otherKind;
        EXPECT_EQ(c.self->Compare(*c.other), c.want);
    }
}

// An edge the loop has is neither in nor out; any other is placed by the winding at its middle.
// ContainsLoop takes the first edge that decides; Crosses asks for edges on both sides.
TEST(RegionLoops, EdgesAreInsideOutsideOrOnALoop)
{
    wqLbcListEx list;
    AddSquare(list, 0, 0, 100, 100);
    AddSquare(list, 50, 50, 150, 150);
    AddSquare(list, 20, 20, 40, 40);
    list.IntersectSelf();
    auto a = LoopFrom(list, 0);
    auto b = LoopFrom(list, 4);
    auto inner = LoopFrom(list, 8);
    auto same = CopyOf(*a);

    for (const wqLoopEdge* e = same->m_pHead; e; e = e->m_pNext) EXPECT_EQ(a->EdgePosition(e), 0);
    for (const wqLoopEdge* e = inner->m_pHead; e; e = e->m_pNext) EXPECT_EQ(a->EdgePosition(e), 1);
    for (const wqLoopEdge* e = a->m_pHead; e; e = e->m_pNext) EXPECT_EQ(inner->EdgePosition(e), 2);

    EXPECT_EQ(a->ContainsLoop(*inner), 1);
    EXPECT_EQ(inner->ContainsLoop(*a), 0);
    EXPECT_EQ(a->ContainsLoop(*same), 0);
    EXPECT_EQ(a->Crosses(*b), 1);
    EXPECT_EQ(b->Crosses(*a), 1);
    EXPECT_EQ(a->Crosses(*inner), 0);
    EXPECT_EQ(inner->Crosses(*a), 0);
}

// ------------------------------------------------------------------------ the tree

// Two loops of the same edges compare as one, and inserting the later nests the earlier under it.
TEST(RegionLoops, TwoLoopsOfTheSameEdgesCompareAsOneAndTheEarlierNestsUnderTheLater)
{
    wqLbcListEx list;
    AddCircleFigure(list, 200, 200, 100);
    AddSquare(list, 0, 0, 100, 100);
    auto earlier = LoopFrom(list, 1);
    auto later = CopyOf(*earlier);
    EXPECT_EQ(earlier->Compare(*later), 0);
    EXPECT_EQ(later->Compare(*earlier), 0);

    wqLoop root;
    wqLoop* e = earlier.release();
    wqLoop* l = later.release();
    root.Insert(e);
    root.Insert(l);
    EXPECT_EQ(root.m_pChild, l);
    EXPECT_EQ(l->m_pSibling, nullptr);
    EXPECT_EQ(l->m_pChild, e);
    EXPECT_EQ(e->m_pChild, nullptr);

    // The same for a one-edge loop round a whole circle.
    auto circle = LoopFrom(list, 0);
    auto again = CopyOf(*circle);
    EXPECT_EQ(circle->GetEdgeCount(), 1);
    EXPECT_EQ(circle->Compare(*again), 0);
}

// Whatever the order of insertion, each loop ends under the smallest loop around it, and the
// loops apart are siblings.
TEST(RegionLoops, InsertingInAnyOrderNestsEachLoopUnderTheSmallestAroundIt)
{
    wqLbcListEx list;
    AddNestedSquares(list);
    std::vector<std::unique_ptr<wqLoop>> made;
    for (int i = 0; i < 4; i++) made.push_back(LoopFrom(list, 4 * i));
    std::vector<wqLoop*> loops;
    for (auto& m : made) loops.push_back(m.release());

    const int orders[][4] = {{0, 1, 2, 3}, {2, 1, 0, 3}, {3, 1, 2, 0}, {1, 3, 0, 2}};
    for (const auto& order : orders)
    {
        SCOPED_TRACE(::testing::Message() << order[0] << order[1] << order[2] << order[3]);
        for (wqLoop* l : loops) l->m_pChild = l->m_pSibling = nullptr;
        {
            wqLoop root;
            for (int i : order) root.Insert(loops[i]);
            std::vector<wqLoop*> top;
            for (wqLoop* c = root.m_pChild; c; c = c->m_pSibling) top.push_back(c);
            EXPECT_EQ(top.size(), 2u);
            EXPECT_NE(std::find(top.begin(), top.end(), loops[0]), top.end());
            EXPECT_NE(std::find(top.begin(), top.end(), loops[3]), top.end());
            EXPECT_EQ(loops[0]->m_pChild, loops[1]);
            EXPECT_EQ(loops[1]->m_pSibling, nullptr);
            EXPECT_EQ(loops[1]->m_pChild, loops[2]);
            EXPECT_EQ(loops[2]->m_pSibling, nullptr);
            EXPECT_EQ(loops[2]->m_pChild, nullptr);
            EXPECT_EQ(loops[3]->m_pChild, nullptr);
            // The loops stay the test's: the root must not delete them.
            root.m_pChild = nullptr;
        }
    }
    for (wqLoop* l : loops)
    {
        l->m_pChild = l->m_pSibling = nullptr;
        delete l;
    }
}

// MarkDepth gives the state to the levels down to depth 1 and excludes (0x80) the deeper ones;
// with depth 0 every edge is excluded.
TEST(RegionLoops, MarkDepthExcludesTheLevelsBelowTheDepth)
{
    wqLbcListEx list;
    AddNestedSquares(list);
    auto makeTree = [&]() {
        auto root = std::make_unique<wqLoop>();
        for (int i = 0; i < 3; i++)
        {
            wqLoop* l = new wqLoop();
            for (wqLBC* piece = PieceAt(list, 4 * i); piece && piece != PieceAt(list, 4 * i + 4); piece = piece->m_pNext)
                l->AddEdge(piece->m_pFirstPtt, 0, 0);
            root->Insert(l);
        }
        return root;
    };
    auto stateOf = [&](int square) { return PieceAt(list, 4 * square)->m_pFirstPtt->m_flags & 0xF0; };
    auto everyEdge = [&](int square, int state) {
        for (int i = 0; i < 4; i++) EXPECT_EQ(PieceAt(list, 4 * square + i)->m_pFirstPtt->m_flags & 0xF0, state);
    };

    auto tree = makeTree();
    wqLoop* outer = tree->m_pChild;
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(outer->m_pChild, nullptr);
    ASSERT_NE(outer->m_pChild->m_pChild, nullptr);
    outer->MarkDepth(0x10, 2);
    EXPECT_EQ(stateOf(0), 0x10);
    EXPECT_EQ(stateOf(1), 0x10);
    EXPECT_EQ(stateOf(2), 0x80);

    outer->MarkDepth(0x20, 0);
    for (int i = 0; i < 3; i++) everyEdge(i, 0x80);
    outer->MarkDepth(0x20, 3);
    for (int i = 0; i < 3; i++) everyEdge(i, 0x20);
}

// Filtering keeps the order of the other edges and gives them 0x10; the side's edges are
// excluded. TakeEdges moves all of another loop's edges behind this loop's.
TEST(RegionLoops, FilteringDropsOneSideAndKeepsTheOrderOfTheRest)
{
    wqLbcListEx list;
    AddFigure(list, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 50}}, 1);
    std::vector<wqPtt*> pts;
    for (int i = 0; i < 5; i++) pts.push_back(PieceAt(list, i)->m_pFirstPtt);
    const WORD sides[] = {0x10, 0x30, 0x20, 0x30, 0};
    wqLoop loop;
    for (int i = 4; i >= 0; i--) loop.AddEdge(pts[i], sides[i], 0);
    loop.FilterEdges(0x30);
    std::vector<wqPtt*> kept;
    for (const wqLoopEdge* e = loop.m_pHead; e; e = e->m_pNext) kept.push_back(e->m_pPtt);
    EXPECT_EQ(kept, (std::vector<wqPtt*>{pts[0], pts[2], pts[4]}));
    EXPECT_EQ(loop.m_pTail->m_pPtt, pts[4]);
    for (int i : {0, 2, 4}) EXPECT_EQ(pts[i]->m_flags & 0xF0, 0x10);
    for (int i : {1, 3}) EXPECT_EQ(pts[i]->m_flags & 0xF0, 0x80);

    wqLoop other;
    other.AddEdge(pts[3], 0, 1);
    other.AddEdge(pts[1], 0, 0);
    loop.TakeEdges(other);
    EXPECT_EQ(other.m_pHead, nullptr);
    EXPECT_EQ(other.m_pTail, nullptr);
    kept.clear();
    for (const wqLoopEdge* e = loop.m_pHead; e; e = e->m_pNext) kept.push_back(e->m_pPtt);
    EXPECT_EQ(kept, (std::vector<wqPtt*>{pts[0], pts[2], pts[4], pts[1], pts[3]}));
    EXPECT_EQ(loop.m_pTail->m_reversed, 1);
}

// Each loop with edges becomes a path with its direct children as holes; what lies inside a hole
// makes paths of its own.
TEST(RegionLoops, EveryOutlineBecomesAPathWithItsHoles)
{
    wqLbcListEx list;
    AddNestedSquares(list);
    wqLoop root;
    for (int i = 0; i < 4; i++) root.Insert(LoopFrom(list, 4 * i).release());

    esContainer out;
    root.BuildPaths(&out);
    std::vector<std::vector<RECT>> paths;
    for (esShapeBase* s = out.GetFirstChild(); s; s = s->GetNext())
    {
        ASSERT_TRUE(s->isKindOf(esShapePath::ID()));
        const esShapePath* path = static_cast<const esShapePath*>(s);
        EXPECT_TRUE(path->IsClosed());
        paths.emplace_back();
        for (const esSegList* f : FiguresOf(*path)) paths.back().push_back(BoundsOf(f));
    }
    auto same = [](const RECT& a, const RECT& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    ASSERT_EQ(paths.size(), 3u);
    // The order is the tree's: the latest sibling first, each outline before what it holds.
    ASSERT_EQ(paths[0].size(), 1u);
    EXPECT_TRUE(same(paths[0][0], RECT{400, 0, 500, 100}));
    ASSERT_EQ(paths[1].size(), 2u);
    EXPECT_TRUE(same(paths[1][0], RECT{0, 0, 300, 300}));
    EXPECT_TRUE(same(paths[1][1], RECT{50, 50, 250, 250}));
    ASSERT_EQ(paths[2].size(), 1u);
    EXPECT_TRUE(same(paths[2][0], RECT{100, 100, 200, 200}));
    // The edges went into the paths.
    for (wqLoop* c = root.m_pChild; c; c = c->m_pSibling) EXPECT_EQ(c->m_pHead, nullptr);
}

// Nesting has no depth limit of its own: a tree a million loops deep is marked, emitted and
// deleted without running out of call stack.
TEST(RegionLoops, ATreeAMillionLoopsDeepIsWalkedWithoutDeepRecursion)
{
    constexpr int kDepth = 1000000;
    wqLbcListEx list;
    AddSquare(list, 0, 0, 100, 100);
    wqPtt* p = list.GetFirst()->m_pFirstPtt;
    auto root = std::make_unique<wqLoop>();
    wqLoop* at = root.get();
    for (int i = 0; i < kDepth; i++)
    {
        at->m_pChild = new wqLoop();
        at = at->m_pChild;
    }
    at->AddEdge(p, 0, 0);
    root->MarkDepth(0x10, kDepth + 1);
    EXPECT_EQ(p->m_flags & 0xF0, 0x10);
    root->MarkDepth(0x10, kDepth);
    EXPECT_EQ(p->m_flags & 0xF0, 0x80);
    esShapePath path;
    root->AddRuns(&path, 1);
    EXPECT_EQ(at->m_pHead, nullptr);
    root.reset();
}

// ------------------------------------------------------------------------ the paint bucket

// Where no outline goes round the point there is no region, also when the point lies on the row
// of the outline's corners or the list is empty or open; the search always comes to an end.
TEST(FillRegion, APointOutsideEveryOutlineGivesNoRegion)
{
    struct Case
    {
        const char* name;
        POINT probe;
        bool closed;
    };
    const Case cases[] = {
        {"right of the square", {200, 50}, true},
        {"left of everything", {-50, 50}, true},
        {"above the square", {50, -50}, true},
        {"right, on the row of two corners", {200, 0}, true},
        {"right, on the row of the top corners", {200, 100}, true},
        {"inside an open outline", {50, 50}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wqLbcListEx list;
        AddFigure(list, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, c.closed ? 1 : 0);
        EXPECT_EQ(list.FillRegion(c.probe), nullptr);
    }
    wqLbcListEx empty;
    EXPECT_EQ(empty.FillRegion(POINT{0, 0}), nullptr);
}

// Between two concentric circles the region is the ring: the outer circle with the inner one as
// a hole, found on the way to the outer circle or, where the probe's row misses it, as an island.
// The region has no outline of its own: pen colour 0, width 40.
TEST(FillRegion, BetweenTwoConcentricCirclesTheRegionIsTheRingWithTheInnerCircleAsHole)
{
    const POINT probes[] = {{275, 200}, {200, 125}, {125, 200}, {200, 280}};
    for (const POINT& probe : probes)
    {
        SCOPED_TRACE(::testing::Message() << probe.x << "," << probe.y);
        wqLbcListEx list;
        AddCircleFigure(list, 200, 200, 100);
        AddCircleFigure(list, 200, 200, 50);
        std::unique_ptr<esShapePath> path(list.FillRegion(probe));
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->GetPenInfo()->m_crColor, 0u);
        EXPECT_EQ(path->GetPenInfo()->m_nWidth, 40);
        EXPECT_TRUE(path->IsClosed());
        const auto figures = FiguresOf(*path);
        ASSERT_EQ(figures.size(), 2u);
        const RECT outer = BoundsOf(figures[0]);
        const RECT inner = BoundsOf(figures[1]);
        EXPECT_NEAR(outer.left, 100, 2);
        EXPECT_NEAR(outer.top, 100, 2);
        EXPECT_NEAR(outer.right, 300, 2);
        EXPECT_NEAR(outer.bottom, 300, 2);
        EXPECT_NEAR(inner.left, 150, 2);
        EXPECT_NEAR(inner.top, 150, 2);
        EXPECT_NEAR(inner.right, 250, 2);
        EXPECT_NEAR(inner.bottom, 250, 2);
    }

    // Inside the inner circle the region is that circle alone.
    wqLbcListEx list;
    AddCircleFigure(list, 200, 200, 100);
    AddCircleFigure(list, 200, 200, 50);
    std::unique_ptr<esShapePath> disc(list.FillRegion(POINT{210, 210}));
    ASSERT_NE(disc, nullptr);
    const auto figures = FiguresOf(*disc);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_NEAR(BoundsOf(figures[0]).left, 150, 2);
    EXPECT_NEAR(BoundsOf(figures[0]).right, 250, 2);
}

// Crossing outlines cut each other into regions: the probe's region is bounded by the parts of
// both that lie nearest round it, and edges that bound nothing (a line hanging into a square)
// are left out.
TEST(FillRegion, TheRegionIsBoundedByTheNearestPartsOfCrossingOutlines)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<POINT>> closed;
        std::vector<std::vector<POINT>> open;
        POINT probe;
        Corners want;
    };
    const std::vector<POINT> first = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const std::vector<POINT> second = {{50, 50}, {150, 50}, {150, 150}, {50, 150}};
    const Case cases[] = {
        {"the corner of the first square", {first, second}, {}, {25, 25},
         {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}}},
        {"the overlap", {first, second}, {}, {75, 75}, {{50, 50}, {100, 50}, {100, 100}, {50, 100}}},
        {"the corner of the second square", {first, second}, {}, {125, 125},
         {{100, 50}, {150, 50}, {150, 150}, {50, 150}, {50, 100}, {100, 100}}},
        {"left of a chord", {first}, {{{50, 0}, {50, 100}}}, {25, 50}, {{0, 0}, {50, 0}, {50, 100}, {0, 100}}},
        {"right of a chord", {first}, {{{50, 0}, {50, 100}}}, {75, 50}, {{50, 0}, {100, 0}, {100, 100}, {50, 100}}},
        {"a line hanging in", {first}, {{{100, 50}, {60, 50}}}, {30, 30}, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
        {"right of a hanging line", {first}, {{{100, 50}, {60, 50}}}, {80, 40}, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wqLbcListEx list;
        for (const auto& f : c.closed) AddFigure(list, f, 1);
        for (const auto& f : c.open) AddFigure(list, f, 0);
        std::unique_ptr<esShapePath> path(list.FillRegion(c.probe));
        ASSERT_NE(path, nullptr);
        const auto figures = FiguresOf(*path);
        ASSERT_EQ(figures.size(), 1u);
        const Corners got = CornersOf(figures[0]);
        EXPECT_TRUE(RunsThrough(got, c.want)) << ::testing::PrintToString(got);
    }
}

// A separate outline inside the region is an island: its figure goes into the path as a hole.
TEST(FillRegion, AnOutlineInsideTheRegionIsItsHole)
{
    const POINT probes[] = {{50, 150}, {250, 150}, {150, 50}, {150, 250}};
    for (const POINT& probe : probes)
    {
        SCOPED_TRACE(::testing::Message() << probe.x << "," << probe.y);
        wqLbcListEx list;
        AddSquare(list, 0, 0, 300, 300);
        AddFigure(list, {{100, 100}, {200, 100}, {150, 200}}, 1);
        std::unique_ptr<esShapePath> path(list.FillRegion(probe));
        ASSERT_NE(path, nullptr);
        const auto figures = FiguresOf(*path);
        ASSERT_EQ(figures.size(), 2u);
        EXPECT_TRUE(RunsThrough(CornersOf(figures[0]), {{0, 0}, {300, 0}, {300, 300}, {0, 300}}));
        EXPECT_TRUE(RunsThrough(CornersOf(figures[1]), {{100, 100}, {200, 100}, {150, 200}}));
    }
}
