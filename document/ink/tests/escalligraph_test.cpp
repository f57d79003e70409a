// Shape fitting: the point lists of each shape kind from its vertices and parameters.
#include <gtest/gtest.h>

#include "document/brushes/esscript.h"
#include "document/ink/escalligraph.h"

#include <initializer_list>
#include <vector>

namespace
{
// The five vertex entries: the vertices, then the shape parameters.
struct Fit
{
    esCalligraph c;
    esScript s;
    // Entries past v stay zero, and n is passed on as given, not taken from v. Kinds read
    // parameters from entries at or beyond n, for example the side count of kind 11 in the third
    // entry while n is 2.
    int Build(int kind, std::initializer_list<POINT> v, UINT n, int width = 10)
    {
        POINT e[5]{};
        int i = 0;
        for (POINT p : v)
            if (i < 5) e[i++] = p;
        // Initialize has to come before SetType: once a shape kind such as 8 is set, it leaves the
        // kind, colour and width as they were. For the same reason the tests take a new Fit for
        // each shape.
        c.Initialize(1, 0xFF00FF00, width);
        c.SetType(kind);
        c.SetVertexs(e, n);
        return c.BuildScript(&s);
    }
    // There is no bounds check here, so assert the count before reading a point.
    POINT At(UINT i) const { return s.GetPoints()[i]; }
};

// POINT is a plain Windows struct without operator==, so EXPECT_EQ cannot compare two of them
// directly.
bool SamePt(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}
} // namespace

TEST(ShapeFitting, ArrowAndLine)
{
    struct Case
    {
        int kind;
        POINT tip;
        // The kind the built script reports, which differs from the requested one when a short
        // arrow falls back to a line (7 becomes 16).
        int resultKind;
        UINT count;
    } cases[] = {
        {7, {90, 0}, 16, 2},   // shorter than ten widths: a plain line
        {7, {100, 0}, 16, 2},  // exactly ten widths
        {7, {500, 0}, 7, 7},
        {17, {500, 0}, 17, 7},
        {6, {500, 0}, 6, 2},
    };
    for (const Case& k : cases)
    {
        Fit f;
        ASSERT_EQ(1, f.Build(k.kind, {{0, 0}, k.tip}, 2)) << k.kind;
        EXPECT_EQ(k.resultKind, f.s.GetKind()) << k.tip.x;
        ASSERT_EQ(k.count, f.s.GetCount()) << k.tip.x;
        EXPECT_EQ(2u, f.s.GetHandleCount());
        EXPECT_EQ(0x11u, f.s.GetHandleCodes());
        if (k.count == 7)
        {
            // Tail, notch, barb, tip, barb, notch, axis point: the head points back to the tail.
            EXPECT_TRUE(SamePt(f.At(0), POINT{0, 0}));
            EXPECT_TRUE(SamePt(f.At(1), POINT{400, 0}));
            EXPECT_TRUE(SamePt(f.At(3), POINT{500, 0}));
            EXPECT_TRUE(SamePt(f.At(5), POINT{400, 0}));
            EXPECT_TRUE(SamePt(f.At(6), POINT{360, 0}));
            // With the tip at 500 the notches lie 100 behind it and the barbs 140 behind it, 40
            // off the axis.
            EXPECT_EQ(360, f.At(2).x);
            // Which barb comes first is left open; the next check only wants them on opposite
            // sides.
            EXPECT_EQ(40, std::abs(f.At(2).y));
            EXPECT_EQ(-f.At(2).y, f.At(4).y);
        }
    }
}

TEST(ShapeFitting, BentLineMeetsAtTheBendHandle)
{
    Fit f;
    // The bend handle comes first, then the two ends; x = 1 in the fourth entry, beyond n = 3,
    // turns the bend on.
    ASSERT_EQ(1, f.Build(6, {{100, 100}, {0, 0}, {200, 0}, {1, 0}}, 3));
    // Two cubic curves sharing their joint: 1 + 2 * 3 points. The controls beside the joint lie 50
    // to either side at the same height, so the curves meet without a corner.
    ASSERT_EQ(7u, f.s.GetCount());
    EXPECT_EQ(1, f.s.IsBezier());
    EXPECT_TRUE(SamePt(f.At(3), POINT{100, 100}));
    EXPECT_TRUE(SamePt(f.At(2), POINT{50, 100}));
    EXPECT_TRUE(SamePt(f.At(4), POINT{150, 100}));
    EXPECT_EQ(0x110u, f.s.GetHandleCodes());
    Fit straight;
    // Only the flag in the fourth entry changes, and the bend handle no longer shapes the line.
    ASSERT_EQ(1, straight.Build(6, {{100, 100}, {0, 0}, {200, 0}, {0, 0}}, 3));
    ASSERT_EQ(2u, straight.s.GetCount());
    EXPECT_TRUE(SamePt(straight.At(1), POINT{200, 0}));
}

TEST(ShapeFitting, CircleAndEllipse)
{
    Fit onCentre;
    ASSERT_EQ(1, onCentre.Build(8, {{300, 300}, {300, 300}}, 2));
    EXPECT_EQ(5, onCentre.s.GetKind()) << "a circle on its centre is its handle only";
    EXPECT_EQ(1u, onCentre.s.GetCount());
    EXPECT_EQ(1u, onCentre.s.GetHandleCount());

    Fit circle;
    ASSERT_EQ(1, circle.Build(8, {{300, 300}, {300, 200}}, 2));
    EXPECT_EQ(8, circle.s.GetKind());
    // A start point and four cubic quarters of three points each: 1 + 4 * 3.
    EXPECT_EQ(13u, circle.s.GetCount());
    EXPECT_EQ(1, circle.s.IsBezier());
    EXPECT_EQ(0x12u, circle.s.GetHandleCodes());

    Fit e;
    ASSERT_EQ(1, e.Build(9, {{0, 0}, {200, 0}}, 2));
    ASSERT_EQ(13u, e.s.GetCount());
    // The vertices are the ends of one axis, so the centre is (100, 0) and the radius 100.
    // Controls reach 56 from each axis point, which gives 100 - 56 = 44 and 100 + 56 = 156.
    const POINT want[13] = {{0, 0},     {0, -56},   {44, -100}, {100, -100}, {156, -100}, {200, -56}, {200, 0},
                            {200, 56},  {156, 100}, {100, 100}, {44, 100},   {0, 56},     {0, 0}};
    for (int i = 0; i < 13; i++)
        EXPECT_TRUE(SamePt(want[i], e.At(i))) << i << ": " << e.At(i).x << "," << e.At(i).y;

    Fit second;
    // The fifth entry's y replaces the radius across the axis, which would otherwise be 100 as
    // above. Point 3 ends the first quarter, and its sign is left open.
    ASSERT_EQ(1, second.Build(9, {{0, 0}, {200, 0}, {0, 0}, {0, 0}, {0, 50}}, 4));
    EXPECT_EQ(50, second.At(3).y < 0 ? -second.At(3).y : second.At(3).y) << "the second radius";
    EXPECT_EQ(4u, second.s.GetHandleCount());
}

TEST(ShapeFitting, RectanglesAndPolygons)
{
    struct Case
    {
        // 0 asks for a rectangle, 3 to 14 for a polygon with one point more than its sides; 1, 2,
        // 15 and 100 are refused and leave the script empty.
        int sides;
        int result;
        UINT count;
    } cases[] = {{0, 1, 5}, {1, 0, 0}, {2, 0, 0}, {3, 1, 4}, {6, 1, 7}, {14, 1, 15}, {15, 0, 0}, {100, 0, 0}};
    for (const Case& k : cases)
    {
        Fit f;
        EXPECT_EQ(k.result, f.Build(11, {{500, 500}, {600, 500}, {k.sides, 0}}, 2)) << k.sides;
        EXPECT_EQ(k.count, f.s.GetCount()) << k.sides;
        // The guard matters for refused shapes: with an unsigned count of 0, count - 1 would wrap
        // round to a huge index.
        if (k.count > 1) { EXPECT_TRUE(SamePt(f.At(0), f.At(k.count - 1))) << "closed by its first point"; }
        if (k.sides >= 3 && k.result) { EXPECT_TRUE(SamePt(f.At(0), POINT{600, 500})); }
    }
    Fit box;
    // Any two opposite corners will do: the outline is sorted to start at the smallest x and y,
    // here (100, 200).
    ASSERT_EQ(1, box.Build(10, {{300, 200}, {100, 400}, {0, 0}}, 2));
    const POINT want[5] = {{100, 200}, {300, 200}, {300, 400}, {100, 400}, {100, 200}};
    for (int i = 0; i < 5; i++)
        EXPECT_TRUE(SamePt(want[i], box.At(i))) << i;
    Fit gram;
    // With four vertices the points are used as given, unsorted. V1 is the corner opposite V0, so
    // V2 comes between them.
    ASSERT_EQ(1, gram.Build(10, {{0, 0}, {10, 10}, {20, 0}, {30, 10}}, 4));
    const POINT order[5] = {{0, 0}, {20, 0}, {10, 10}, {30, 10}, {0, 0}};
    for (int i = 0; i < 5; i++)
        EXPECT_TRUE(SamePt(order[i], gram.At(i))) << "V0, V2, V1, V3, V0 at " << i;
}

TEST(ShapeFitting, RoundedRectangle)
{
    struct Case
    {
        POINT corner;
        // x is the radius and y tells whether it was set by hand; with y = 0 the radius is derived
        // from the size.
        POINT radius;
        // 25 points are eight cubic pieces, 1 + 8 * 3, for four sides and four corners. When
        // integer division brings c to 0, the plain closed rectangle of 5 points is built instead.
        UINT count;
    } cases[] = {
        {{29, 29}, {0, 0}, 5},   // r = 14 / 5 = 2, c = 0
        {{40, 40}, {0, 0}, 25},  // r = 4, c = 1
        {{29, 29}, {10, 1}, 25}, // set by hand
        {{400, 200}, {0, 1}, 5}, // a hand-set radius of 0
    };
    for (const Case& k : cases)
    {
        Fit f;
        ASSERT_EQ(1, f.Build(12, {{0, 0}, k.corner, {0, 0}, k.radius}, 3)) << k.corner.x;
        EXPECT_EQ(k.count, f.s.GetCount()) << k.corner.x << " " << k.radius.x;
        EXPECT_EQ(k.count == 25 ? 1 : 0, f.s.IsBezier());
    }
}

TEST(ShapeFitting, VertexDotAndFinishing)
{
    Fit v;
    ASSERT_EQ(1, v.Build(5, {{1, 2}, {3, 4}, {5, 6}}, 3));
    EXPECT_EQ(5, v.s.GetKind());
    EXPECT_EQ(3u, v.s.GetHandleCount());
    EXPECT_EQ(0xFF00FF00u, v.s.GetColor());
    EXPECT_EQ(10u, v.s.GetWidth());
    Fit none;
    EXPECT_EQ(0, none.Build(5, {}, 0));
    Fit dot;
    ASSERT_EQ(1, dot.Build(15, {{7, 8}}, 1));
    EXPECT_EQ(15, dot.s.GetKind());
    EXPECT_EQ(1u, dot.s.GetCount());
    // The dashed style marks shapes.
    Fit dashed;
    // Build has a fixed style of 1, so this case makes the calls itself, in the same order.
    dashed.c.Initialize(0x11, 0xFF000000, 30);
    dashed.c.SetType(6);
    // Keep all five entries even for two vertices, since parameters are read from beyond the
    // count.
    POINT e[5] = {{0, 0}, {400, 0}};
    dashed.c.SetVertexs(e, 2);
    ASSERT_EQ(1, dashed.c.BuildScript(&dashed.s));
    EXPECT_EQ(1, dashed.s.IsDashed());
    Fit nothing;
    EXPECT_EQ(0, nothing.Build(14, {{0, 0}, {10, 10}}, 2));
}

TEST(ShapeFitting, InitializeKeepsAShapeBeingEdited)
{
    esCalligraph c;
    c.Initialize(1, 0xFF111111, 50);
    c.SetType(8);
    c.Initialize(5, 0xFF222222, 70);
    EXPECT_EQ(8, c.GetType());
    EXPECT_EQ(0xFF111111u, c.GetColor());
    EXPECT_EQ(50, c.GetLineWidth());
    // Kind 16, the plain line, does not count as a shape being edited, so the next Initialize
    // resets the kind to 0 and takes the new colour.
    c.SetType(16);
    c.Initialize(5, 0xFF222222, 70);
    EXPECT_EQ(0, c.GetType());
    EXPECT_EQ(0xFF222222u, c.GetColor());
    EXPECT_EQ(1, c.Release() == 0 ? 1 : 0) << "nothing to release at kind 0";
}

TEST(ShapeFitting, PenInkThroughTheOutline)
{
    esCalligraph c;
    c.Initialize(5, 0xFF7030A0, 200);
    c.AddPoint(POINT{0, 0}, 100, eTouchDown);
    EXPECT_EQ(3, c.GetType());
    c.AddPoint(POINT{30, 0}, 110, eTouchMove);
    EXPECT_EQ(4, c.GetType());
    esScript s;
    // The script can be built while the pen is still down; no eTouchUp has been sent.
    ASSERT_EQ(1, c.BuildScript(&s));
    EXPECT_EQ(4, s.GetKind());
    EXPECT_EQ(80u, s.GetWidth());
    EXPECT_EQ(0xFF7030A0u, s.GetColor());
    EXPECT_EQ(1, s.IsMarkClear());
}
