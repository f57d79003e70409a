// Constructions on a picked line: its equation, parallels through a point and at a distance,
// fillets against a second line, and the guide to a foot beyond the segment.
#include <gtest/gtest.h>

#include <cmath>

#include "document/core/esmatrix.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/essnapobj.h"
#include "document/geometry/tests/snapprobe_fixture.h"

using Gdiplus::PointF;
using snaptest::ExpectNear;

namespace
{
const double kPi = 3.14159265358979323846;

int CountLines(const esSnapManager& mgr)
{
    // Point markers share this list, so they are skipped by kind.
    int n = 0;
    for (esSnapObj* o = mgr.GetMarks(); o; o = o->next)
        n += o->Is(ES_SNAP_KIND_LINE);
    return n;
}
} // namespace

TEST(SnapLineBuild, TheEquationIsPulledBackThroughTheMatrix)
{
    esSnapLine line(PointF(0, 0), PointF(10, 0), nullptr);
    double a, b, c;
    line.GetEquation(a, b, c, nullptr);
    EXPECT_EQ(a, 0);
    // The coefficients are not normalised: b is minus the segment's length of 10, so a value
    // computed from the equation is not yet a distance.
    EXPECT_EQ(b, -10);
    EXPECT_EQ(c, 0);
    // Pulled back through a shift by (0, 5): the points whose image lies on y = 0 have y = -5.
    Gdiplus::Matrix shift(1, 0, 0, 1, 3, 5);
    line.GetEquation(a, b, c, &shift);
    // The image of (7, -5) is (10, 0), which lies on the line. The point (7, 0) maps to y = 5 and
    // must not satisfy the equation.
    EXPECT_NEAR((a * 7 + b * -5 + c), 0, 1e-9);
    EXPECT_NE((a * 7 + b * 0 + c), 0);
}

TEST(SnapLineBuild, AParallelThroughTheAnchorTakesThePointerOnlyWhenItLiesFarFromIt)
{
    esSnapLine line(PointF(0, 0), PointF(100, 100), nullptr);
    PointF pointer(60, 40);
    EXPECT_EQ(line.GetPingPoint(PointF(0, 50), pointer, nullptr), 1);
    // The parallel runs from (0, 50) along (1, 1). The pointer (60, 40) projects to 25 steps along
    // it, giving (25, 75).
    ExpectNear(pointer, PointF(25, 75), 1e-4);

    PointF close(3, 47);
    // (3, 47) projects onto the anchor itself, which would leave a line without length. The call
    // returns 0 and does not touch the pointer.
    EXPECT_EQ(line.GetPingPoint(PointF(0, 50), close, nullptr), 0);
    ExpectNear(close, PointF(3, 47), 0);

    Gdiplus::Matrix flat(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(line.GetPingPoint(PointF(0, 50), pointer, &flat), 0);
    // A segment with equal ends has no direction to be parallel to.
    esSnapLine dot(PointF(5, 5), PointF(5, 5), nullptr);
    EXPECT_EQ(dot.GetPingPoint(PointF(0, 50), pointer, nullptr), 0);
}

TEST(SnapLineBuild, AParallelAtADistanceIsShortenedAtBothEndsOnlyWhenLong)
{
    struct Case
    {
        // The cut is what each end loses at distance 10: a length of 100 runs from 10 to 90, one
        // of 60 from 5 to 55. Length 50 is the boundary and is still uncut.
        float len, cut;
    } cases[] = {{100, 10}, {60, 5}, {40, 0}, {50, 0}};
    for (const Case& c : cases)
    {
        esSnapLine line(PointF(0, 0), PointF(c.len, 0), nullptr);
        PointF start(10, 30), end;
        // The start goes in as the point that selects the side and comes out as the first end, so
        // its incoming value is lost.
        ASSERT_EQ(line.GetPingLine(10, start, end, nullptr), 1);
        ExpectNear(start, PointF(c.cut, 10), 1e-4);
        ExpectNear(end, PointF(c.len - c.cut, 10), 1e-4);
    }
    // The side of the incoming point, along a vertical line.
    esSnapLine up(PointF(0, 0), PointF(0, 100), nullptr);
    PointF start(-40, 50), end;
    ASSERT_EQ(up.GetPingLine(10, start, end, nullptr), 1);
    ExpectNear(start, PointF(-10, 10), 1e-3);
    ExpectNear(end, PointF(-10, 90), 1e-3);
}

TEST(SnapLineBuild, AFilletSitsInTheCornerOfThePointer)
{
    esSnapLine first(PointF(0, 0), PointF(100, 0), nullptr);
    esSnapLine other(PointF(0, 0), PointF(0, 100), nullptr);
    PointF centre;
    // Both angles begin at -1, so an output left unwritten fails the checks.
    float a1 = -1, a2 = -1;
    ASSERT_EQ(first.GetArcRound(&other, 10, PointF(30, 30), centre, a1, a2, nullptr), 1);
    // The centre is 10 from both lines, on the pointer's side of each. It touches them at (10, 0)
    // and (0, 10), both within the segments.
    ExpectNear(centre, PointF(10, 10), 1e-6);
    EXPECT_NEAR(a1, 3 * kPi / 2, 1e-6);
    EXPECT_NEAR(a2, 0, 1e-6);

    // The crossing lines through (0, 0): on the other side of the second line the arc follows.
    esSnapLine longer(PointF(-100, 0), PointF(100, 0), nullptr);
    ASSERT_EQ(longer.GetArcRound(&other, 10, PointF(-30, 30), centre, a1, a2, nullptr), 1);
    ExpectNear(centre, PointF(-10, 10), 1e-5);

    esSnapLine parallel(PointF(0, 50), PointF(100, 50), nullptr);
    EXPECT_EQ(first.GetArcRound(&parallel, 10, PointF(30, 30), centre, a1, a2, nullptr), 0);
    // Feet beyond a segment give none.
    esSnapLine shortOther(PointF(0, 20), PointF(0, 100), nullptr);
    // The arc would touch the second line at (0, 10), but this segment starts at y = 20.
    EXPECT_EQ(first.GetArcRound(&shortOther, 10, PointF(30, 30), centre, a1, a2, nullptr), 0);
}

TEST(SnapLineBuild, AGuideIsAddedOnlyForAFootBeyondTheSegment)
{
    esSnapManager mgr;
    esSnapLine line(PointF(0, 0), PointF(100, 0), nullptr);
    // Both ends of the segment count as inside it, so x = 0 and x = 100 add no guide.
    for (float x : {0.0f, 50.0f, 100.0f})
        line.AddExtendLine(&mgr, PointF(x, 0));
    EXPECT_EQ(CountLines(mgr), 0);
    line.AddExtendLine(&mgr, PointF(150, 0));
    ASSERT_EQ(CountLines(mgr), 1);
    const PointF* pts = static_cast<esSnapLine*>(mgr.GetMarks())->pts;
    // The guide runs from the foot to the far end of the line, not the near one, so it covers the
    // whole segment as well as the gap.
    ExpectNear(pts[0], PointF(150, 0), 0);
    ExpectNear(pts[1], PointF(0, 0), 0);
    line.AddExtendLine(&mgr, PointF(-20, 0));
    EXPECT_EQ(CountLines(mgr), 2);
}

TEST(SnapMatrix, OnlyASimilarityHasAScale)
{
    struct Case
    {
        // The order is that of a GDI+ matrix: two rows of the linear part, then the shift. A turn
        // by 90 degrees with factor 3 has scale 3, while unequal factors or a shear give 0, which
        // means no single scale exists.
        float e[6];
        double scale;
    } cases[] = {
        {{2, 0, 0, 2, 5, 7}, 2},
        {{0, 3, -3, 0, 0, 0}, 3},
        {{1, 0, 0, 1, 0, 0}, 1},
        {{2, 0, 0, 1, 0, 0}, 0},
        {{1, 1, 0, 1, 0, 0}, 0},
    };
    for (const Case& c : cases)
    {
        esMatrix m(c.e[0], c.e[1], c.e[2], c.e[3], c.e[4], c.e[5]);
        EXPECT_NEAR(m.CheckScale(), c.scale, 1e-6) << c.e[0] << " " << c.e[1];
        double out[6];
        m.GetElementsEx(out);
        EXPECT_EQ(out[4], c.e[4]);
        EXPECT_EQ(out[1], c.e[1]);
    }
}
