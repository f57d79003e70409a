// Line pieces: line-line crossings and end touches, boxes, nearest points, points at a radius,
// joins of neighbours and the segments cut out of a line.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "document/geometry/tests/wqoutline_fixture.h"
#include "document/geometry/wqline.h"
#include "document/geometry/wqtwins.h"
#include "document/segments/essegon.h"

using Gdiplus::PointF;
using namespace wqtest;

namespace
{
struct Crossing
{
    double t1, t2;
    float x, y;
};

// The crossings recorded on l1, each ringed with a point of l2 at t2.
void ExpectCrossings(const wqLine* l1, const wqLine* l2, const std::vector<Crossing>& want, const char* what)
{
    ASSERT_EQ(PointCount(l1), (int)want.size()) << what;
    ASSERT_EQ(PointCount(l2), (int)want.size()) << what;
    const wqPtt* p = l1->m_pFirstPtt;
    for (const Crossing& c : want)
    {
        EXPECT_NEAR(p->m_t, c.t1, 1e-9) << what;
        EXPECT_NEAR(p->X, c.x, 1e-4) << what;
        EXPECT_NEAR(p->Y, c.y, 1e-4) << what;
        const wqPtt* q = p->m_pRing;
        ASSERT_NE(q, nullptr) << what;
        EXPECT_EQ(q->m_pPiece, l2) << what;
        EXPECT_NEAR(q->m_t, c.t2, 1e-9) << what;
        EXPECT_EQ(q->m_pRing, p) << what; // a ring of the two
        p = p->m_pNext;
    }
}
} // namespace

TEST(LinePieces, LinesCrossTouchOrOverlapAsTheTableSays)
{
    struct Case
    {
        const char* what;
        PointF a1, a2, b1, b2;
        std::vector<Crossing> crossings;
    };
    const Case cases[] = {
        {"an X", {0, 0}, {100, 100}, {0, 100}, {100, 0}, {{0.5, 0.5, 50, 50}}},
        {"parallel", {0, 0}, {100, 0}, {0, 10}, {100, 10}, {}},
        // Only the ends inside the other line: no crossing from the general test.
        {"collinear overlap", {0, 0}, {100, 0}, {50, 0}, {150, 0}, {{0.5, 0, 50, 0}, {1, 0.5, 100, 0}}},
        // A shared start is no end touch (u = 0), but the general test finds it at 0 and 0.
        {"shared start", {0, 0}, {100, 100}, {0, 0}, {100, 0}, {{0, 0, 0, 0}}},
        // 0.04 past the end of the first line: at its end, the two near points' midpoint.
        {"just past the end", {0, 0}, {100, 0}, {104, 0}, {104, 100}, {{1, 0, 102, 0}}},
        {"past the end, far", {0, 0}, {1000, 0}, {1040, 0}, {1040, 100}, {}},
        {"an end on the other line", {0, 0}, {100, 0}, {50, 0}, {50, 100}, {{0.5, 0, 50, 0}}},
        {"apart", {0, 0}, {100, 0}, {200, -50}, {200, 50}, {}},
    };
    for (const Case& c : cases)
    {
        Outline o;
        wqLine* l1 = o.Add(c.a1.X, c.a1.Y, c.a2.X, c.a2.Y);
        wqLine* l2 = o.Add(c.b1.X, c.b1.Y, c.b2.X, c.b2.Y);
        l1->Intersect(l2);
        ExpectCrossings(l1, l2, c.crossings, c.what);
        // Found again from the other side, the crossings add no second point.
        l2->Intersect(l1);
        l1->Intersect(l2);
        ExpectCrossings(l1, l2, c.crossings, c.what);
    }
}

TEST(LinePieces, AnEndNearAnotherPieceTouchesItThere)
{
    Outline o;
    wqLine* l1 = o.Add(0, 0, 100, 0);
    wqLine* l2 = o.Add(50, 2, 50, 100);
    l1->TouchEnds(l2);
    EXPECT_EQ(l1->m_pFirstPtt, nullptr);
    l2->TouchEnds(l1);
    ASSERT_NE(l2->m_pFirstPtt, nullptr);
    EXPECT_EQ(l2->m_pFirstPtt->m_t, 0);
    ASSERT_NE(l1->m_pFirstPtt, nullptr);
    EXPECT_NEAR(l1->m_pFirstPtt->m_t, 0.5, 1e-9);
    EXPECT_TRUE(l1->m_pFirstPtt->InRing(l2->m_pFirstPtt));
}

// Boxes 5 apart still touch and 6 apart do not, on each side; a point likewise.
TEST(LinePieces, BoxesAndPointsAreNearWithinFiveUnits)
{
    Outline o;
    wqLine* a = o.Add(0, 0, 100, 100);
    struct Case
    {
        PointF b1, b2;
        int touch;
    };
    const Case boxes[] = {
        {{105, 50}, {200, 50}, 1},   {{106, 50}, {200, 50}, 0},   {{-100, 50}, {-5, 50}, 1},
        {{-100, 50}, {-6, 50}, 0},   {{50, -100}, {50, -5}, 1},   {{50, -100}, {50, -6}, 0},
        {{50, 105}, {50, 200}, 1},   {{50, 106}, {50, 200}, 0},
    };
    for (const Case& c : boxes)
    {
        wqLine* b = o.Add(c.b1.X, c.b1.Y, c.b2.X, c.b2.Y);
        EXPECT_EQ(a->BoxesTouch(b), c.touch) << c.b1.X << "," << c.b1.Y;
        EXPECT_EQ(b->BoxesTouch(a), c.touch);
    }
    struct Near
    {
        PointF p;
        int near;
    };
    const Near points[] = {
        {{105, 50}, 1}, {{106, 50}, 0}, {{-5, 50}, 1}, {{-6, 50}, 0},       {{50, -5}, 1},
        {{50, -6}, 0},  {{50, 105}, 1}, {{50, 106}, 0}, {{105.4f, 50}, 1}, {{105.5f, 50}, 0},
    };
    for (const Near& n : points) EXPECT_EQ(a->IsNearBox(n.p), n.near) << n.p.X << "," << n.p.Y;
}

TEST(LinePieces, RecalcGivesTheRoundedBoxAndTheUnitNormal)
{
    wqLine l(nullptr, 3.5f, 4.4f, 0.4f, -0.5f);
    l.Recalc();
    EXPECT_EQ(l.m_box, zRect(0, -1, 4, 4));
    wqLine m(nullptr, 0, 0, 3, 4);
    m.Recalc();
    double nx = 1, ny = 1, c = 1;
    m.Normal(&nx, &ny, &c);
    EXPECT_DOUBLE_EQ(nx, 0.8);
    EXPECT_DOUBLE_EQ(ny, -0.6);
    EXPECT_DOUBLE_EQ(c, 0);
    wqLine z(nullptr, 7, 7, 7, 7);
    z.Recalc();
    z.Normal(&nx, &ny, &c);
    EXPECT_EQ(nx, 0);
    EXPECT_EQ(c, 0);
}

TEST(LinePieces, TheNearestPointStaysOnTheLine)
{
    struct Case
    {
        PointF a, b;
        float x, y;
        float nx, ny;
        double t, d2;
    };
    const Case cases[] = {
        {{0, 0}, {100, 0}, 50, 10, 50, 0, 0.5, 100},
        {{0, 0}, {100, 0}, -20, 0, 0, 0, 0, 400},
        {{0, 0}, {100, 0}, 130, 40, 100, 0, 1, 2500},
        // Zero length: its start, t = 0.
        {{10, 10}, {10, 10}, 13, 14, 10, 10, 0, 25},
    };
    for (const Case& c : cases)
    {
        wqLine l(nullptr, c.a.X, c.a.Y, c.b.X, c.b.Y);
        wqPoint w;
        EXPECT_DOUBLE_EQ(l.GetNearest(c.x, c.y, &w), c.d2);
        EXPECT_EQ(w.X, c.nx);
        EXPECT_EQ(w.Y, c.ny);
        EXPECT_DOUBLE_EQ(w.m_t, c.t);
    }
    wqLine l(nullptr, 0, 0, 100, 0);
    PointF p;
    l.GetPoint(&p, 0.25);
    EXPECT_EQ(p.X, 25);
    l.GetPoint(&p, 1 - 5e-6);
    EXPECT_EQ(p.X, 100);
}

// Of the two points at a radius the one towards the neighbour is taken; with none, the point
// the search was heading for.
TEST(LinePieces, APointAtARadiusLiesTowardsTheGivenParameter)
{
    wqLine l(nullptr, 0, 0, 100, 0);
    PointF p;
    l.GetPointAtRadius(&p, 50, 0, 10, 0.5, 0.625);
    EXPECT_FLOAT_EQ(p.X, 60);
    l.GetPointAtRadius(&p, 50, 0, 10, 0.5, 0.375);
    EXPECT_FLOAT_EQ(p.X, 40);
    l.GetPointAtRadius(&p, 50, 100, 10, 0.5, 0.625);
    EXPECT_FLOAT_EQ(p.X, 62.5f);
    EXPECT_FLOAT_EQ(p.Y, 0);
}

// A slanted neighbour gives way to the line; an axis-parallel one keeps its direction.
TEST(LinePieces, JoiningMovesTheSlantedNeighbour)
{
    struct Case
    {
        const char* what;
        PointF prev1, prev2, this1, this2;
        PointF prevEnd, thisStart;
    };
    const Case cases[] = {
        {"slanted", {0, 0}, {100, 50}, {101, 51}, {200, 0}, {101, 51}, {101, 51}},
        {"level", {0, 0}, {100, 0}, {101, 2}, {200, 50}, {100, 0}, {100, 0}},
        {"upright", {0, 0}, {0, 100}, {1, 101}, {50, 150}, {0, 100}, {0, 100}},
    };
    for (const Case& c : cases)
    {
        wqLine prev(nullptr, c.prev1.X, c.prev1.Y, c.prev2.X, c.prev2.Y);
        wqLine line(nullptr, c.this1.X, c.this1.Y, c.this2.X, c.this2.Y);
        line.JoinTo(&prev);
        EXPECT_TRUE(prev.m_p2.Equals(c.prevEnd)) << c.what;
        EXPECT_TRUE(line.m_p1.Equals(c.thisStart)) << c.what;
        EXPECT_TRUE(prev.m_p1.Equals(c.prev1)) << c.what;
        EXPECT_TRUE(line.m_p2.Equals(c.this2)) << c.what;
    }
}

TEST(LinePieces, ASegmentIsCutOutOnlyWhenItKeepsALength)
{
    wqLine l(nullptr, 0, 0, 100, 0);
    EXPECT_EQ(l.CreateSeg(0.5, 0.500005, PointF(50, 0), PointF(50.0005f, 0), 0), nullptr);
    // Shorter than a unit once rounded.
    EXPECT_EQ(l.CreateSeg(0.202, 0.204, PointF(20.2f, 0), PointF(20.4f, 0), 0), nullptr);
    std::unique_ptr<esSeg> seg(l.CreateSeg(0.8, 0.2, PointF(80, 0), PointF(19.6f, 0.4f), 1));
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg->type(), 0x4702);
    int n = 0;
    POINT* pts = seg->GetPoints(n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(pts[0].x, 80);
    EXPECT_EQ(pts[1].x, 20);
    EXPECT_EQ(pts[1].y, 0);
}

TEST(LinePieces, TheSameEdgeRunsBetweenTheSamePlacesEitherWay)
{
    Outline o;
    wqLine* a = o.Add(0, 0, 100, 0);
    wqLine* b = o.Add(100, 1, 0, 1);
    wqLine* c = o.Add(0, 0, 100, 10);
    for (wqLine* l : {a, b, c}) l->AddEndPoints();
    EXPECT_EQ(a->IsSameEdge(a->m_pFirstPtt, b->m_pFirstPtt), 1);
    EXPECT_EQ(a->IsSameEdge(a->m_pFirstPtt, c->m_pFirstPtt), 0);
    EXPECT_EQ(a->IsSameEdge(a->m_pLastPtt, b->m_pFirstPtt), 0); // no edge from the last point
}

// The next line of a figure starts at its predecessor's end; when it folds back, its far end
// lies on the predecessor (or the predecessor's start lies on it) and is crossed there, ringed
// with that end. A plain corner adds nothing.
TEST(LinePieces, ANextLineFoldingBackOverItsPredecessorCrossesIt)
{
    struct Case
    {
        const char* what;
        std::vector<POINT> pts;
        // Points on the first and second line; which line's end rings the middle point.
        int pointsFirst, pointsSecond;
        double tMiddle;
    };
    const Case cases[] = {
        {"its far end back on the first", {{0, 0}, {100, 0}, {50, 1}}, 3, 2, 0.5},
        {"the first's start on it", {{50, 1}, {100, 0}, {0, 0}}, 2, 3, 0.5},
        {"a steep fold", {{0, 0}, {0, 200}, {1, 50}}, 3, 2, 0.25},
        {"a plain corner", {{0, 0}, {100, 0}, {100, 100}}, 2, 2, -1},
    };
    for (const Case& c : cases)
    {
        wqLbcListEx list;
        AddFigure(list, c.pts, 0);
        list.IntersectSelf();
        const wqLBC* first = list.GetFirst();
        const wqLBC* second = first->m_pNext;
        ASSERT_EQ(PointCount(first), c.pointsFirst) << c.what;
        ASSERT_EQ(PointCount(second), c.pointsSecond) << c.what;
        EXPECT_TRUE(first->m_pLastPtt->InRing(second->m_pFirstPtt)) << c.what;
        if (c.tMiddle < 0) continue;
        const bool onFirst = c.pointsFirst == 3;
        const wqPtt* middle = (onFirst ? first : second)->m_pFirstPtt->m_pNext;
        EXPECT_NEAR(middle->m_t, c.tMiddle, 0.01) << c.what;
        EXPECT_TRUE(middle->InRing(onFirst ? second->m_pLastPtt : first->m_pFirstPtt)) << c.what;
    }
}

// The joints of both operands of a combination are crossed in the two-operand pass as the one-list
// pass crosses them: a fold ending each operand finds its point (only the joint's own pair can
// find it), whether the outlines are short (a plain sweep pairs their boxes) or long (the corner
// grid pairs them).
TEST(LinePieces, FoldsOfBothOperandsCrossInTheTwoOperandPass)
{
    // A long zigzag, then a line and a last one folding back onto it.
    auto folded = [](LONG x0, LONG y0, int zigzag) {
        std::vector<POINT> pts;
        for (int i = 0; i < zigzag; i++) pts.push_back(POINT{x0 - 40 * (zigzag - i), y0 - 200 - (i % 2) * 40});
        for (const POINT& p : {POINT{x0, y0}, POINT{x0 + 100, y0}, POINT{x0 + 50, y0 + 1}}) pts.push_back(p);
        return pts;
    };
    for (int zigzag : {2, 80})
    {
        wqTwinsLineList twins;
        AddFigure(twins.m_listA, folded(0, 0, zigzag), 0);
        AddFigure(twins.m_listB, folded(0, 5000, zigzag), 0);
        twins.m_listA.IntersectBoth(twins.m_listB);
        for (const wqLbcList* list : {&twins.m_listA, &twins.m_listB})
        {
            const wqLBC* last = list->GetLast();
            const wqLBC* line = last->m_pPrev;
            EXPECT_EQ(PointCount(last), 2) << zigzag;
            ASSERT_EQ(PointCount(line), 3) << zigzag;
            EXPECT_TRUE(line->m_pFirstPtt->m_pNext->InRing(last->m_pLastPtt)) << zigzag;
            // The plain corners of the zigzag stay two points a piece.
            for (const wqLBC* piece = list->GetFirst(); piece != line; piece = piece->m_pNext) EXPECT_EQ(PointCount(piece), 2) << zigzag;
        }
    }
}
