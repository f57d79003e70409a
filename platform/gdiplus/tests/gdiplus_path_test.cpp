// Paths: figures and point types, shapes as Beziers, bounds, widening and hit tests.
#include "platform/gdiplus/tests/gp_test_util.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace gptest;

namespace
{
// Gives the type bytes of the path's points; an empty path gives an empty vector without asking
// for types.
std::vector<BYTE> Types(const GraphicsPath& p)
{
    std::vector<BYTE> t((size_t)p.GetPointCount());
    if (!t.empty()) p.GetPathTypes(t.data(), (INT)t.size());
    return t;
}
} // namespace

TEST(GdiplusPath, FiguresAndPointTypes)
{
    GraphicsPath p;
    p.AddLine(0, 0, 10, 0);
    p.AddLine(10, 0, 10, 10); // joins the open figure without repeating the point
    p.CloseFigure();
    p.AddRectangle(RectF(20, 20, 5, 5));
    p.AddBezier(0, 0, 1, 1, 2, 2, 3, 3);
    std::vector<BYTE> t = Types(p);
    // 0 starts a figure, 1 is a line point, 3 a Bezier point, and the bit 0x80 closes the figure.
    // The two joined lines give three points, the rectangle four, and the Bezier a start and three
    // more.
    std::vector<BYTE> want = {0, 1, 0x81, 0, 1, 1, 0x81, 0, 3, 3, 3};
    EXPECT_EQ(want, t);
    ASSERT_EQ(Ok, p.CloseAllFigures());
    // Closing adds the bit to the type already there: 3 | 0x80 = 0x83.
    EXPECT_EQ(0x83, Types(p).back());
}

TEST(GdiplusPath, EllipseAndArcsBecomeBeziers)
{
    GraphicsPath e;
    e.AddEllipse(0, 0, 100, 50);
    // Four quarter turns of three points each, plus the start: 1 + 4 * 3 = 13.
    EXPECT_EQ(13, e.GetPointCount());
    RectF b;
    e.GetBounds(&b);
    EXPECT_NEAR(0.0f, b.X, 0.01);
    EXPECT_NEAR(0.0f, b.Y, 0.01);
    EXPECT_NEAR(100.0f, b.Width, 0.01);
    EXPECT_NEAR(50.0f, b.Height, 0.01);

    // A quarter arc from 0 to 90 degrees ends on the bottom of the ellipse.
    GraphicsPath a;
    // Angles run clockwise on the screen because y grows downward, so 90 degrees points down from
    // the centre (50, 50) to (50, 100).
    a.AddArc(0, 0, 100, 100, 0, 90);
    ASSERT_EQ(4, a.GetPointCount());
    PointF last;
    a.GetLastPoint(&last);
    EXPECT_NEAR(50.0f, last.X, 1e-3);
    EXPECT_NEAR(100.0f, last.Y, 1e-3);

    // Angles on a flat ellipse are geometric: 45 degrees lies on the diagonal from the centre.
    GraphicsPath flat;
    flat.AddArc(0, 0, 200, 100, 0, 45);
    flat.GetLastPoint(&last);
    EXPECT_NEAR(last.X - 100.0f, last.Y - 50.0f, 1e-3);

    GraphicsPath pie;
    // A pie starts at the centre, goes by a line to the start of the arc and closes after it. This
    // quarter lies right of and below the centre, so its bounds begin at x = 50.
    pie.AddPie(0, 0, 100, 100, 0, 90);
    std::vector<BYTE> t = Types(pie);
    EXPECT_EQ(0, t[0]);
    EXPECT_EQ(1, t[1]);
    EXPECT_EQ(0x83, t.back());
    pie.GetBounds(&b);
    EXPECT_NEAR(50.0f, b.X, 0.01);
    EXPECT_NEAR(50.0f, b.Width, 0.01);
}

TEST(GdiplusPath, RoundedRectangleFromArcsAndLines)
{
    // The sequence the facade builds: arcs at the corners joined by straight sides.
    GraphicsPath p;
    // e is the corner radius and d = 2e the side of the box that AddArc takes, since an arc is
    // given by the box of its full ellipse.
    int x = 10, y = 10, w = 100, h = 60, e = 10, d = 20;
    p.AddArc(x, y, d, d, 180, 90);
    p.AddLine(x + e, y, x + w - e, y);
    p.AddArc(x + w - d, y, d, d, 270, 90);
    p.AddLine(x + w, y + e, x + w, y + h - e);
    p.AddArc(x + w - d, y + h - d, d, d, 0, 90);
    p.AddLine(x + w - e, y + h, x + e, y + h);
    p.AddArc(x, y + h - d, d, d, 90, 90);
    p.AddLine(x, y + h - e, x, y + e);
    p.CloseAllFigures();
    RectF b;
    p.GetBounds(&b);
    EXPECT_NEAR(10.0f, b.X, 0.01);
    EXPECT_NEAR(100.0f, b.Width, 0.01);
    EXPECT_NEAR(60.0f, b.Height, 0.01);
    EXPECT_TRUE(p.IsVisible(60, 40));
    // The corner's centre is (20, 20) and its radius 10. (11, 11) is about 12.7 away and falls
    // outside; (13, 13) is about 9.9 away and just inside.
    EXPECT_FALSE(p.IsVisible(11, 11)); // cut off by the corner arc
    EXPECT_TRUE(p.IsVisible(13, 13));
    std::vector<BYTE> t = Types(p);
    // A single start point shows that the arcs and sides joined into one figure.
    EXPECT_EQ(1, std::count(t.begin(), t.end(), (BYTE)0));
}

TEST(GdiplusPath, FillModesDecideInsideOfAStar)
{
    PointF star[5] = {PointF(50, 0), PointF(80, 100), PointF(0, 35), PointF(100, 35), PointF(20, 100)};
    GraphicsPath alt(FillModeAlternate);
    alt.AddPolygon(star, 5);
    GraphicsPath wind(FillModeWinding);
    wind.AddPolygon(star, 5);
    EXPECT_FALSE(alt.IsVisible(50, 50)); // the pentagon in the middle is crossed twice
    EXPECT_TRUE(wind.IsVisible(50, 50));
    // The tips are enclosed just once, so they are inside under the alternate rule as well.
    EXPECT_TRUE(alt.IsVisible(50, 10));
}

TEST(GdiplusPath, BoundsWithPenAndMatrix)
{
    GraphicsPath p;
    p.AddLine(10, 10, 90, 10);
    Pen pen(Color::Black, 4);
    RectF b;
    p.GetBounds(&b, nullptr, &pen);
    // Half the pen's width goes to each side: y runs from 10 - 2 to 10 + 2. The flat caps add
    // nothing, so x and the width stay those of the line.
    EXPECT_NEAR(10.0f, b.X, 0.01);
    EXPECT_NEAR(8.0f, b.Y, 0.01);
    EXPECT_NEAR(80.0f, b.Width, 0.01);
    EXPECT_NEAR(4.0f, b.Height, 0.01);
    Matrix m;
    m.Scale(2, 3);
    // Without a pen the box is that of the transformed points: (10, 10) goes to (20, 30) and the
    // length 80 becomes 160.
    p.GetBounds(&b, &m);
    EXPECT_NEAR(20.0f, b.X, 0.01);
    EXPECT_NEAR(30.0f, b.Y, 0.01);
    EXPECT_NEAR(160.0f, b.Width, 0.01);
    Rect ib;
    GraphicsPath q;
    // The shape reaches from 0.5 to 9.7 and from 0.25 to 9.75. The whole-number box must hold all
    // of it, so it goes outward to 0 and 10; rounding 0.5 to the nearest would have cut off the
    // left edge.
    q.AddRectangle(RectF(0.5f, 0.25f, 9.2f, 9.5f));
    q.GetBounds(&ib);
    EXPECT_EQ(0, ib.X);
    EXPECT_EQ(0, ib.Y);
    EXPECT_EQ(10, ib.Width);
    EXPECT_EQ(10, ib.Height);
}

TEST(GdiplusPath, WidenCoversTheStroke)
{
    GraphicsPath p;
    p.AddLine(10, 50, 90, 50);
    Pen pen(Color::Black, 10);
    pen.SetLineCap(LineCapSquare, LineCapFlat, DashCapFlat);
    // Replaces the line by the outline of its stroke, so the bounds and hit tests that follow need
    // no pen.
    ASSERT_EQ(Ok, p.Widen(&pen));
    EXPECT_EQ(FillModeWinding, p.GetFillMode());
    RectF b;
    p.GetBounds(&b);
    // The square cap adds half the width before the start, 10 - 5 = 5, while the flat end stays at
    // 90, which gives the width 85. Across the line the stroke runs from 45 to 55.
    EXPECT_NEAR(5.0f, b.X, 0.01); // square start cap
    EXPECT_NEAR(45.0f, b.Y, 0.01);
    EXPECT_NEAR(85.0f, b.Width, 0.01);
    EXPECT_NEAR(10.0f, b.Height, 0.01);
    EXPECT_TRUE(p.IsVisible(50, 46));
    EXPECT_FALSE(p.IsVisible(50, 56));
    EXPECT_FALSE(p.IsVisible(92, 50));

    // A closed square widened has a hole: the inside of the square is not part of the stroke.
    GraphicsPath sq;
    sq.AddRectangle(RectF(20, 20, 60, 60));
    Pen thin(Color::Black, 4);
    sq.Widen(&thin);
    EXPECT_TRUE(sq.IsVisible(20, 50));
    // The path is filled by winding, so the turns of the outline around this point must add up to
    // zero for the hole to stay open.
    EXPECT_FALSE(sq.IsVisible(50, 50));
    EXPECT_TRUE(sq.IsVisible(80, 80)); // miter corner
}

TEST(GdiplusPath, WidenDashedLeavesGaps)
{
    GraphicsPath p;
    p.AddLine(0, 0, 80, 0);
    Pen pen(Color::Black, 2);
    // The dash pattern is 3 and 1 in units of the pen's width. The first dash covers 0 to 6, the
    // gap 6 to 8, and the next dash starts at 8, which is why 3, 7 and 9 are probed.
    pen.SetDashStyle(DashStyleDash); // 6 on, 2 off at width 2
    p.Widen(&pen);
    EXPECT_TRUE(p.IsVisible(3, 0));
    EXPECT_FALSE(p.IsVisible(7, 0));
    EXPECT_TRUE(p.IsVisible(9, 0));
}

TEST(GdiplusPath, OutlineHitTest)
{
    GraphicsPath p;
    p.AddEllipse(0, 0, 100, 100);
    Pen pen(Color::Black, 6);
    // The pen covers 3 on either side of the radius 50. (2, 50) is 48 from the centre, within 47
    // to 53.
    EXPECT_TRUE(p.IsOutlineVisible(PointF(2, 50), &pen));
    EXPECT_FALSE(p.IsOutlineVisible(PointF(50, 50), &pen));
    EXPECT_TRUE(p.IsVisible(50, 50));
}

TEST(GdiplusPath, TransformFlattenReverseAndAddPath)
{
    GraphicsPath p;
    p.AddEllipse(0, 0, 10, 10);
    Matrix m;
    m.Translate(100, 0);
    // Changes the stored points themselves, so the plain bounds move.
    p.Transform(&m);
    RectF b;
    p.GetBounds(&b);
    EXPECT_NEAR(100.0f, b.X, 0.01);
    p.Flatten(nullptr, 0.1f);
    std::vector<BYTE> t = Types(p);
    EXPECT_GT(t.size(), 13u);
    // The mask drops the closing bit, so a last point of 0x81 still counts as a line. The loop
    // starts at 1 because the first point is a start.
    for (size_t i = 1; i < t.size(); ++i)
        EXPECT_EQ(1, t[i] & 7);

    GraphicsPath lines;
    lines.AddLine(0, 0, 10, 0);
    lines.AddLine(10, 0, 10, 5);
    // The points come back last to first: (10, 5), (10, 0), (0, 0).
    lines.Reverse();
    PointF pts[3];
    lines.GetPathPoints(pts, 3);
    EXPECT_EQ(10.0f, pts[0].X);
    EXPECT_EQ(5.0f, pts[0].Y);
    EXPECT_EQ(0.0f, pts[2].X);

    GraphicsPath a, c;
    a.AddLine(0, 0, 10, 0);
    c.AddLine(20, 0, 30, 0);
    // With TRUE the first point of the added path turns from a start into a line point; with
    // FALSE, below, it stays a start and opens a second figure.
    a.AddPath(&c, TRUE);
    std::vector<BYTE> joined = {0, 1, 1, 1}; // joined by a line to (20, 0)
    EXPECT_EQ(joined, Types(a));
    GraphicsPath d;
    d.AddLine(0, 0, 10, 0);
    d.AddPath(&c, FALSE);
    std::vector<BYTE> dt = Types(d);
    EXPECT_EQ(0, dt[2]);
}

TEST(GdiplusPath, CurvesPassThroughTheirPoints)
{
    PointF pts[4] = {PointF(0, 0), PointF(10, 20), PointF(20, 0), PointF(30, 20)};
    GraphicsPath p;
    p.AddCurve(pts, 4);
    // Three pieces between four points: 1 + 3 * 3 = 10. Given point i lands at index 3i, with the
    // handles in between. Closing the curve adds a fourth piece, hence 13.
    EXPECT_EQ(10, p.GetPointCount());
    std::vector<PointF> out(10);
    p.GetPathPoints(out.data(), 10);
    EXPECT_TRUE(out[3].Equals(pts[1]));
    EXPECT_TRUE(out[9].Equals(pts[3]));
    GraphicsPath closed;
    closed.AddClosedCurve(pts, 4);
    EXPECT_EQ(13, closed.GetPointCount());
    EXPECT_EQ(0x83, Types(closed).back());
    GraphicsPath bad;
    // Beziers need one start and three points for each piece, so a count of 3 does not fit.
    EXPECT_EQ(InvalidParameter, bad.AddBeziers(pts, 3));
}

// The cardinal spline as Beziers: handles P_i +- tension/3 * (P_i+1 - P_i-1), an end point
// standing in for its own missing neighbour.
TEST(GdiplusPath, CurvesAreCardinalSplinesOfTheirTension)
{
    // A negative tension is the table's sign to call the overload that takes none. offset is the
    // first piece to add and segments how many.
    struct Case
    {
        const char* what;
        REAL tension;
        INT offset;
        INT segments;
        std::vector<PointF> want;
    };
    const PointF pts[4] = {PointF(0, 0), PointF(30, 60), PointF(90, 60), PointF(120, 0)};
    // Tension 0.5 makes the factor 1/6. At (30, 60) the neighbours differ by (90, 60), so the
    // handles lie (15, 10) to either side, at (15, 50) and (45, 70). At the start the difference
    // is (30, 60), which gives (5, 10).
    const std::vector<PointF> half = {PointF(0, 0),    PointF(5, 10),   PointF(15, 50),   PointF(30, 60),
                                      PointF(45, 70),  PointF(75, 70),  PointF(90, 60),   PointF(105, 50),
                                      PointF(115, 10), PointF(120, 0)};
    // Tension 1 doubles the handles: (30, 60) gets (0, 40) and (60, 80). The middle piece alone
    // keeps the handles it has in the whole curve, so the points outside the chosen range still
    // shape it.
    const Case cases[] = {
        {"default tension", -1, 0, 3, half},
        {"tension 1", 1, 0, 3,
         {PointF(0, 0), PointF(10, 20), PointF(0, 40), PointF(30, 60), PointF(60, 80), PointF(60, 80), PointF(90, 60),
          PointF(120, 40), PointF(110, 20), PointF(120, 0)}},
        {"the middle piece alone", 0.5f, 1, 1, {PointF(30, 60), PointF(45, 70), PointF(75, 70), PointF(90, 60)}},
    };
    for (const Case& c : cases)
    {
        GraphicsPath p;
        const Status added = c.tension < 0 ? p.AddCurve(pts, 4) : p.AddCurve(pts, 4, c.offset, c.segments, c.tension);
        ASSERT_EQ(Ok, added) << c.what;
        // Stops the test on a wrong count, since the loop below indexes both lists together.
        ASSERT_EQ((INT)c.want.size(), p.GetPointCount()) << c.what;
        std::vector<PointF> out(c.want.size());
        p.GetPathPoints(out.data(), (INT)out.size());
        std::vector<BYTE> types = Types(p);
        EXPECT_EQ(PathPointTypeStart, types[0]) << c.what;
        for (size_t i = 0; i < out.size(); i++)
        {
            EXPECT_NEAR(c.want[i].X, out[i].X, 1e-4) << c.what << " point " << i;
            EXPECT_NEAR(c.want[i].Y, out[i].Y, 1e-4) << c.what << " point " << i;
            const BYTE wantType = i ? PathPointTypeBezier : PathPointTypeStart;
            EXPECT_EQ(wantType, types[i]) << c.what << " point " << i;
        }
    }
    // Integer points take the same spline.
    const Point ints[4] = {Point(0, 0), Point(30, 60), Point(90, 60), Point(120, 0)};
    GraphicsPath q;
    ASSERT_EQ(Ok, q.AddCurve(ints, 4));
    std::vector<PointF> out(10);
    q.GetPathPoints(out.data(), 10);
    for (size_t i = 0; i < 10; i++) EXPECT_NEAR(half[i].X, out[i].X, 1e-4) << i;
}

namespace
{
// An arc's points by its formulas: the ellipse's parametric angles, at most quarter turns per
// Bezier, control points 4/3 tan(step / 4) along the tangents.
std::vector<PointF> FreshArc(REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep)
{
    const double pi = 3.14159265358979323846;
    // Turns an angle seen from the centre into the ellipse's own parameter, where x = a cos t and
    // y = b sin t. With a = 100 and b = 50, 45 degrees becomes about 63.4, and both offsets come
    // out near 44.7. On a circle the two angles agree.
    auto param = [&](double angle, double a, double b) {
        double t = std::atan2(a * std::sin(angle), b * std::cos(angle));
        // atan2 knows a single turn, so the whole turns are counted here and added back at the
        // end; a start of 720 degrees counts 2.
        double turns = std::floor((angle + pi) / (2 * pi));
        // At half a turn atan2 may land on the other end of its range. For an angle of pi, turns
        // is 1 and the rest is -pi, but t may be +pi; the difference of 2 pi then takes one turn
        // off.
        double diff = t - (angle - turns * 2 * pi);
        if (diff > pi)
            t -= 2 * pi;
        else if (diff < -pi)
            t += 2 * pi;
        return t + turns * 2 * pi;
    };
    double a = w / 2.0, b = h / 2.0, cx = x + a, cy = y + b;
    // A sweep of 400 degrees draws one full turn.
    double sw = std::clamp((double)sweep, -360.0, 360.0);
    double t0 = param(start * pi / 180.0, a, b), t1 = param((start + sw) * pi / 180.0, a, b);
    // The ends of a full turn fall on the same point, so t1 is set from t0 and not from its own
    // angle. The other branches make t1 lie on the side of t0 that the sweep points to.
    if (std::fabs(sw) >= 360.0)
        t1 = t0 + (sw > 0 ? 2 * pi : -2 * pi);
    else if (sw > 0 && t1 < t0)
        t1 += 2 * pi;
    else if (sw < 0 && t1 > t0)
        t1 -= 2 * pi;
    // The small allowance keeps a quarter turn that comes out a hair above 1 from being split into
    // two pieces, and the max gives at least one piece.
    int segs = std::max(1, (int)std::ceil(std::fabs(t1 - t0) / (pi / 2) - 1e-9));
    double step = (t1 - t0) / segs;
    auto pt = [&](double t) { return PointF((REAL)(cx + a * std::cos(t)), (REAL)(cy + b * std::sin(t))); };
    std::vector<PointF> out{pt(t0)};
    for (int i = 0; i < segs; ++i)
    {
        double ta = t0 + step * i, tb = ta + step;
        // About 0.5523 for a quarter turn. It takes the sign of step, so a backward arc gets its
        // handles on the proper side.
        double k = 4.0 / 3.0 * std::tan(step / 4);
        PointF pa = pt(ta), pb = pt(tb);
        // The tangent at t is (-a sin t, b cos t). The first handle goes forward along it from the
        // piece's start, the second backward from its end.
        out.push_back(PointF((REAL)(pa.X - k * a * std::sin(ta)), (REAL)(pa.Y + k * b * std::cos(ta))));
        out.push_back(PointF((REAL)(pb.X + k * a * std::sin(tb)), (REAL)(pb.Y - k * b * std::cos(tb))));
        out.push_back(pb);
    }
    return out;
}
} // namespace

// More shapes than are kept, each added at three places and then again after the others have
// pushed it out: the points follow the arc's formulas, and a kept arc gives the points of a fresh
// one bit for bit.
TEST(GdiplusPath, KeptArcsGiveTheSamePointsAsFreshOnes)
{
    // Besides circle corners, the table has flat ellipses, negative sweeps, a start two turns on,
    // a full turn and a sweep beyond one.
    const struct
    {
        REAL w, h, start, sweep;
    } shapes[] = {{4, 4, 180, 90},   {4, 4, 270, 90},   {4, 4, 0, 90},      {4, 4, 90, 90},    {8, 8, 180, 90},
                  {30, 10, 10, 200}, {7, 3, -45, -300}, {12, 12, 0, 360},   {5, 9, 33.3f, 71}, {6, 6, 90, -90},
                  {3, 3, 720, 45},   {40, 20, 0, 400},  {2.5f, 2.5f, 180, 90}};
    const PointF places[] = {{0, 0}, {1.5f, 2.25f}, {397, 123}};
    // A new path for each call, so the points come from this one AddArc and no earlier figure
    // joins in. The status is checked with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    auto arc = [](const PointF& at, REAL w, REAL h, REAL start, REAL sweep) {
        GraphicsPath p;
        EXPECT_EQ(Ok, p.AddArc(at.X, at.Y, w, h, start, sweep));
        std::vector<PointF> got((size_t)p.GetPointCount());
        if (!got.empty()) p.GetPathPoints(got.data(), (INT)got.size());
        return got;
    };
    std::vector<std::vector<PointF>> first;
    // The first round stores the points, the second goes through places and shapes in the same
    // order, so n finds the matching entry in first.
    for (int round = 0; round < 2; ++round)
    {
        size_t n = 0;
        for (const PointF& at : places)
            for (const auto& s : shapes)
            {
                SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " " << s.start << "+" << s.sweep);
                const std::vector<PointF> got = arc(at, s.w, s.h, s.start, s.sweep);
                const std::vector<PointF> want = FreshArc(at.X, at.Y, s.w, s.h, s.start, s.sweep);
                ASSERT_EQ(got.size(), want.size());
                for (size_t i = 0; i < got.size(); ++i)
                {
                    // The tolerance grows with the coordinate, as the spacing of floats does: near
                    // 397 it is about 0.04.
                    EXPECT_NEAR(got[i].X, want[i].X, 1e-4 * (1 + std::fabs(want[i].X))) << i;
                    EXPECT_NEAR(got[i].Y, want[i].Y, 1e-4 * (1 + std::fabs(want[i].Y))) << i;
                }
                if (round == 0)
                {
                    first.push_back(got);
                    continue;
                }
                const std::vector<PointF>& before = first[n++];
                ASSERT_EQ(got.size(), before.size());
                for (size_t i = 0; i < got.size(); ++i)
                {
                    // Exact, unlike the comparison with the formulas: keeping an arc must not
                    // change its points at all.
                    EXPECT_EQ(got[i].X, before[i].X) << i;
                    EXPECT_EQ(got[i].Y, before[i].Y) << i;
                }
            }
    }
    // Kept at once: the same shape twice in a row, at one place.
    const std::vector<PointF> once = arc(places[1], 5, 9, 33.3f, 71), again = arc(places[1], 5, 9, 33.3f, 71);
    ASSERT_EQ(once.size(), again.size());
    for (size_t i = 0; i < once.size(); ++i)
        EXPECT_TRUE(once[i].X == again[i].X && once[i].Y == again[i].Y) << i;
}
