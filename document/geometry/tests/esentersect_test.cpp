// The double-precision matrix and the intersection engine: exact results of the closed forms,
// the store's rules (merging, capacity, rejection that keeps the old results) and the cases where
// a parameter lies just beyond a segment's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "document/geometry/esentersect.h"

using Gdiplus::PointF;

namespace
{
void ExpectElements(const es_matrix& m, const std::vector<double>& want, double tol = 1e-12)
{
    for (int i = 0; i < 6; i++) EXPECT_NEAR(m.m[i], want[i], tol) << "element " << i;
}

// An engine whose store can be filled by hand.
class StoreProbe : public esEntersect
{
public:
    using esEntersect::AddEnterscet;
    using esEntersect::Initialize;
    using esEntersect::_solve;
    using esEntersect::CircleSampleCount;
};
} // namespace

// Construction from nothing, from a null matrix and from a pair; the pair is the first matrix
// followed by the second.
TEST(DoubleMatrix, ConstructionsGiveTheIdentityOrTheProductInOrder)
{
    ExpectElements(es_matrix(), {1, 0, 0, 1, 0, 0});
    ExpectElements(es_matrix(nullptr), {1, 0, 0, 1, 0, 0});
    ExpectElements(es_matrix(nullptr, nullptr), {1, 0, 0, 1, 0, 0});
    double x = 3.5, y = -2;
    es_matrix().TransformPoint(x, y);
    EXPECT_EQ(x, 3.5);
    EXPECT_EQ(y, -2);

    Gdiplus::Matrix scale(2, 0, 0, 3, 0, 0), move(1, 0, 0, 1, 10, 20);
    const es_matrix both(&scale, &move);
    es_matrix stepwise(&scale);
    stepwise.Multiply(&move, 1);
    ExpectElements(both, {2, 0, 0, 3, 10, 20});
    ExpectElements(stepwise, {2, 0, 0, 3, 10, 20});
    // Scaled first, then moved.
    EXPECT_DOUBLE_EQ(both.TransformX(1, 1), 12);
    EXPECT_DOUBLE_EQ(both.TransformY(1, 1), 23);
    // The other order moves in scaled units.
    es_matrix first(&scale);
    first.Multiply(&move, 0);
    ExpectElements(first, {2, 0, 0, 3, 20, 60});
}

// A translation after the matrix lands in page units, before it in the matrix's own units.
TEST(DoubleMatrix, TranslateOrderDecidesWhoseUnitsTheOffsetIsIn)
{
    const struct
    {
        int order;
        double x, y;
    } rows[] = {{1, 5, 7}, {0, 10, 14}, {2, 5, 7}};
    for (const auto& r : rows)
    {
        es_matrix m;
        m.m[0] = m.m[3] = 2;
        m.Translate(5, 7, r.order);
        double x = 0, y = 0;
        m.TransformPoint(x, y);
        EXPECT_DOUBLE_EQ(x, r.x) << r.order;
        EXPECT_DOUBLE_EQ(y, r.y) << r.order;
    }
}

// A singular matrix stays as it was; a rotated, scaled and moved one inverts back exactly.
TEST(DoubleMatrix, InvertRefusesAZeroDeterminantAndUndoesAnyOther)
{
    Gdiplus::Matrix flat(2, 0, 0, 0, 3, 4);
    es_matrix singular(&flat);
    EXPECT_EQ(singular.Invert(), 0);
    ExpectElements(singular, {2, 0, 0, 0, 3, 4});

    const double a = 30 * M_PI / 180;
    es_matrix m;
    m.m[0] = 2 * std::cos(a), m.m[1] = 2 * std::sin(a), m.m[2] = -2 * std::sin(a), m.m[3] = 2 * std::cos(a);
    m.m[4] = 10, m.m[5] = 20;
    es_matrix inverse = m;
    ASSERT_EQ(inverse.Invert(), 1);
    for (const auto& p : {std::pair{0.0, 0.0}, std::pair{123.5, -77.25}, std::pair{-1e4, 3e3}})
    {
        double x = p.first, y = p.second;
        m.TransformPoint(x, y);
        inverse.TransformPoint(x, y);
        EXPECT_NEAR(x, p.first, 1e-9);
        EXPECT_NEAR(y, p.second, 1e-9);
    }
    // A nearly singular matrix still inverts: there is no tolerance.
    es_matrix tiny;
    tiny.m[0] = tiny.m[3] = 1e-8;
    EXPECT_EQ(tiny.Invert(), 1);
    EXPECT_NEAR(tiny.m[0], 1e8, 1);
}

// The uniform scale of a similarity; any stretch or shear has none. The largest scale compares
// the diagonal as signed values.
TEST(DoubleMatrix, CheckScaleFindsOnlyUniformScalesAndMaxScaleReadsTheSignedDiagonal)
{
    const double a = 30 * M_PI / 180;
    es_matrix turned;
    turned.m[0] = 2 * std::cos(a), turned.m[1] = 2 * std::sin(a), turned.m[2] = -2 * std::sin(a),
    turned.m[3] = 2 * std::cos(a);
    Gdiplus::Matrix stretch(2, 0, 0, 3, 0, 0), shear(1, 0, 0.5f, 1, 0, 0), quarter(0, 1, -1, 0, 0, 0),
        mirror(-1, 0, 0, 1, 0, 0);
    EXPECT_NEAR(turned.CheckScale(), 2, 1e-12);
    EXPECT_EQ(es_matrix(&stretch).CheckScale(), 0);
    EXPECT_EQ(es_matrix(&shear).CheckScale(), 0);
    EXPECT_EQ(es_matrix(&stretch).GetMaxScale(), 3);
    EXPECT_EQ(es_matrix(&quarter).GetMaxScale(), 0);
    EXPECT_EQ(es_matrix(&mirror).GetMaxScale(), 1);
}

// Handed to GDI+ as floats and taken back, the elements survive to float precision.
TEST(DoubleMatrix, ElementsRoundTripThroughAPlatformMatrix)
{
    es_matrix m;
    m.m[0] = 1.25, m.m[1] = -0.1, m.m[2] = 0.3, m.m[3] = 4, m.m[4] = 1000.5, m.m[5] = -7;
    float f[6];
    m.GetElements(f);
    Gdiplus::Matrix platform(f[0], f[1], f[2], f[3], f[4], f[5]);
    const es_matrix back(&platform);
    for (int i = 0; i < 6; i++) EXPECT_EQ(back.m[i], (double)(float)m.m[i]);
    double e[6];
    m.GetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
    for (int i = 0; i < 6; i++) EXPECT_EQ(e[i], m.m[i]);
    es_matrix set;
    set.Set(&platform);
    for (int i = 0; i < 6; i++) EXPECT_EQ(set.m[i], back.m[i]);
}

// Crossing, touching (outside and inside), concentric and too small circles.
TEST(CurveIntersections, TwoCirclesCrossTouchOrRefuse)
{
    esEntersect e;
    ASSERT_EQ(e.CircleWithCircle(0, 0, 10, 15, 0, 10), 2);
    EXPECT_NEAR(e.GetResult(0).X, 7.5, 1e-5);
    EXPECT_NEAR(e.GetResult(0).Y, 6.6144, 1e-4);
    EXPECT_NEAR(e.GetResult(1).X, 7.5, 1e-5);
    EXPECT_NEAR(e.GetResult(1).Y, -6.6144, 1e-4);

    for (double x2 : {20.0, 5.0})
    {
        const double r2 = x2 == 20 ? 10 : 5;
        ASSERT_EQ(e.CircleWithCircle(0, 0, 10, x2, 0, r2), 1) << x2;
        EXPECT_FLOAT_EQ(e.GetResult(0).X, 10);
        EXPECT_FLOAT_EQ(e.GetResult(0).Y, 0);
    }
    EXPECT_EQ(e.CircleWithCircle(0, 0, 10, 0, 0, 5), 0);

    // Rejected at once: the previous results stay.
    ASSERT_EQ(e.CircleWithCircle(0, 0, 10, 15, 0, 10), 2);
    EXPECT_EQ(e.CircleWithCircle(0, 0, 0.5, 1, 0, 10), 0);
    EXPECT_EQ(e.GetCount(), 2u);
    EXPECT_NEAR(e.GetResult(1).Y, -6.6144, 1e-4);
}

// A segment through a circle, one ending inside it, a tangent one, and roots a hair beyond the
// segment's end (kept at the end) or clearly beyond it (dropped).
TEST(CurveIntersections, SegmentAndCircleKeepOnlyParametersWithinTheSegment)
{
    struct Case
    {
        double x1, y1, x2, y2, cx, cy, r;
        std::vector<PointF> want;
    } cases[] = {
        {-20, 0, 20, 0, 0, 0, 10, {PointF(10, 0), PointF(-10, 0)}},
        {0, 0, 20, 0, 0, 0, 10, {PointF(10, 0)}},
        {-20, 10, 20, 10, 0, 0, 10, {PointF(0, 10)}},
        // The first root at t = 1.00005.
        {0, 0, 10, 0, 0, 0, 10.0005, {PointF(10, 0)}},
        // The second root at t = 1.00005.
        {0, 0, 10, 0, 20.0005, 0, 10, {PointF(10, 0)}},
        // t = 1.0002 is beyond the end.
        {0, 0, 10, 0, 0, 0, 10.002, {}},
    };
    for (const Case& c : cases)
    {
        esEntersect e;
        e.LineWithCircle(c.x1, c.y1, c.x2, c.y2, c.cx, c.cy, c.r);
        ASSERT_EQ(e.GetCount(), c.want.size()) << c.cx << " " << c.r;
        for (size_t i = 0; i < c.want.size(); i++)
        {
            EXPECT_NEAR(e.GetResult(i).X, c.want[i].X, 1e-4);
            EXPECT_NEAR(e.GetResult(i).Y, c.want[i].Y, 1e-4);
        }
    }
    esEntersect line;
    ASSERT_EQ(line.LineWithCircle(0, 1, -10, 0, 0, 10), 1); // the line y = 10 touches
    EXPECT_NEAR(line.GetResult(0).X, 0, 1e-6);
    EXPECT_NEAR(line.GetResult(0).Y, 10, 1e-6);
    EXPECT_EQ(line.LineWithCircle(1e-3, 1e-3, 0, 0, 0, 10), 0);
}

// Segments meeting at an end, segments that miss by a thousandth, and the same as lines.
TEST(CurveIntersections, SegmentsMeetAtTheirEndsAndLinesMeetAnywhere)
{
    const PointF a[] = {PointF(0, 0), PointF(10, 0)};
    const PointF atEnd[] = {PointF(10, -5), PointF(10, 5)};
    const PointF beyond[] = {PointF(10.01f, -5), PointF(10.01f, 5)};
    const PointF parallel[] = {PointF(0, 1), PointF(10, 1)};
    esEntersect e;
    ASSERT_EQ(e.LineWithLine(a, atEnd), 1);
    EXPECT_FLOAT_EQ(e.GetResult(0).X, 10);
    EXPECT_EQ(e.LineWithLine(a, beyond), 0);
    EXPECT_EQ(e.GetCount(), 1u);
    ASSERT_EQ(e.LineWithLineEx(a, beyond), 1);
    EXPECT_NEAR(e.GetResult(0).X, 10.01, 1e-5);
    EXPECT_EQ(e.LineWithLineEx(a, parallel), 0);
    // x − 3 = 0 and y − 4 = 0.
    ASSERT_EQ(e.LineWithLine(1, 0, -3, 0, 1, -4), 1);
    EXPECT_FLOAT_EQ(e.GetResult(0).X, 3);
    EXPECT_FLOAT_EQ(e.GetResult(0).Y, 4);
    EXPECT_EQ(e.LineWithLine(1, 0, -3, 2, 0, 5), 0);
}

// The store merges points within 0.01 on both axes and drops what does not fit; reading past
// the count, and the nearest point of an empty store, never read beyond it.
TEST(CurveIntersections, TheStoreMergesNearPointsAndDropsOverflow)
{
    StoreProbe e;
    EXPECT_FLOAT_EQ(e.GetNearestPoint(PointF(3, 4), nullptr).X, 3);
    EXPECT_FLOAT_EQ(e.GetNearestPoint(PointF(3, 4), nullptr).Y, 4);
    e.Initialize(2);
    e.AddEnterscet(1, 1);
    e.AddEnterscet(1.009, 0.995);
    EXPECT_EQ(e.GetCount(), 1u);
    e.AddEnterscet(1.02, 1);
    e.AddEnterscet(5, 5);
    EXPECT_EQ(e.GetCount(), 2u);
    EXPECT_FLOAT_EQ(e.GetResult(1).X, 1.02f);
    EXPECT_EQ(e.GetResult(2).X, 0);
    EXPECT_EQ(e.GetResult(7).Y, 0);
    // The first of two equally near points wins; a matrix maps the result.
    e.Initialize(2);
    e.AddEnterscet(0, 0);
    e.AddEnterscet(2, 0);
    EXPECT_EQ(e.GetNearestPoint(PointF(1, 0), nullptr).X, 0);
    EXPECT_EQ(e.GetNearestPoint(PointF(1.5f, 0), nullptr).X, 2);
    e.Initialize(1);
    e.AddEnterscet(2, 3);
    Gdiplus::Matrix twice(2, 0, 0, 2, 1, 0);
    const PointF mapped = e.GetNearestPoint(PointF(100, 100), &twice);
    EXPECT_FLOAT_EQ(mapped.X, 5);
    EXPECT_FLOAT_EQ(mapped.Y, 6);
}

// The common root of two quadratics: by elimination when determined; two equal equations give
// their roots; the linear terms are compared with a tolerance of 100000, so only the constants
// decide whether two equations count as one.
TEST(CurveIntersections, CommonRootsOfTwoQuadratics)
{
    std::vector<double> got;
    auto collect = [&](double x) { got.push_back(x); };
    // (x − 1)(x − 2) and (x − 1)(x − 3).
    StoreProbe::_solve(1, -3, 2, 1, -4, 3, collect);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_DOUBLE_EQ(got[0], 1);
    got.clear();
    StoreProbe::_solve(1, -3, 2, 2, -6, 4, collect);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_DOUBLE_EQ(got[0], 2);
    EXPECT_DOUBLE_EQ(got[1], 1);
    // The linear terms differ by 50000 and still agree; the constants differ by 2 and do not.
    EXPECT_EQ(esEntersect::is_equal(0, 50000, 100000), 1);
    got.clear();
    StoreProbe::_solve(1, 0, -1, 1, 0, 1, collect);
    EXPECT_TRUE(got.empty());
    // Relative agreement counts too.
    EXPECT_EQ(esEntersect::is_equal(1e9, 1e9 + 1, 1e-5), 1);
    EXPECT_EQ(esEntersect::is_equal(1, 1.1, 1e-5), 0);
}

namespace
{
// The engine's results as a list, for comparing against a table.
std::vector<PointF> Results(const esEntersect& e)
{
    std::vector<PointF> out;
    for (unsigned i = 0; i < e.GetCount(); i++) out.push_back(e.GetResult(i));
    return out;
}

void ExpectPoints(const std::vector<PointF>& got, const std::vector<PointF>& want, double tol, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); i++)
    {
        EXPECT_NEAR(got[i].X, want[i].X, tol) << what << " point " << i;
        EXPECT_NEAR(got[i].Y, want[i].Y, tol) << what << " point " << i;
    }
}

// The same points in any order.
void ExpectPointSet(std::vector<PointF> got, const std::vector<PointF>& want, double tol, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (const PointF& w : want)
    {
        auto it = std::find_if(got.begin(), got.end(), [&](const PointF& g) {
            return std::fabs(g.X - w.X) <= tol && std::fabs(g.Y - w.Y) <= tol;
        });
        EXPECT_TRUE(it != got.end()) << what << ": no result near (" << w.X << ", " << w.Y << ")";
        if (it != got.end()) got.erase(it);
    }
}
} // namespace

// The segment against a cubic in power form. The arch (0,0),(0,100),(100,100),(100,0) is
// x = 300t² − 200t³, y = 300t − 300t².
TEST(CurveIntersections, SegmentAndCubicKeepParametersOfBothWithinTheirRanges)
{
    const double arch[8] = {0, 0, 300, -200, 0, 300, -300, 0};
    const double a = (1 - std::sqrt(1.0 / 3)) / 2, b = (1 + std::sqrt(1.0 / 3)) / 2;
    auto archX = [](double t) { return 300 * t * t - 200 * t * t * t; };
    struct Case
    {
        const char* what;
        double x1, y1, x2, y2;
        std::vector<PointF> want;
    } cases[] = {
        {"across both legs", 0, 50, 100, 50, {PointF(archX(a), 50), PointF(archX(b), 50)}},
        {"reversed", 100, 50, 0, 50, {PointF(archX(a), 50), PointF(archX(b), 50)}},
        {"across the left leg only", 0, 50, 50, 50, {PointF(archX(a), 50)}},
        // A vertical segment reads its parameter along y.
        {"vertical through the top", 50, 0, 50, 100, {PointF(50, 75)}},
        {"vertical ending short of the top", 50, 0, 50, 74.9, {}},
        // The curve's ends (t = 0 and 1) lie on the segment's line.
        {"along the base", -10, 0, 110, 0, {PointF(0, 0), PointF(100, 0)}},
        {"base ending at the curve's end", -10, 0, 100, 0, {PointF(0, 0), PointF(100, 0)}},
        {"above the top", 0, 80, 100, 80, {}},
        {"a point", 5, 5, 5.000001, 5, {}},
        // A thousandth-long segment against a very flat cubic: every coefficient falls below the
        // solver's near zero at the drawing's scale, so no crossing is found.
        {"tiny segment on a flat curve", 50, 0.000625, 50.001, 0.000625, {}},
    };
    for (const Case& c : cases)
    {
        esEntersect e;
        if (std::string(c.what) == "tiny segment on a flat curve")
            e.LineWithBezier(c.x1, c.y1, c.x2, c.y2, 0, 100, 0, 0, 0, 0, 0, 0.005);
        else
            e.LineWithBezier(c.x1, c.y1, c.x2, c.y2, arch[0], arch[1], arch[2], arch[3], arch[4], arch[5], arch[6],
                             arch[7]);
        // In the order the cubic's roots come from the solver.
        ExpectPointSet(Results(e), c.want, 1e-3, c.what);
    }
    // The same flat curve against a segment a hundred units long is found.
    esEntersect e;
    ASSERT_EQ(e.LineWithBezier(0, 0.000625, 100, 0.000625, 0, 100, 0, 0, 0, 0, 0, 0.005), 1);
    EXPECT_NEAR(e.GetResult(0).X, 50, 1e-3);
    // A refused segment keeps the old results.
    EXPECT_EQ(e.LineWithBezier(3, 3, 3, 3, 0, 100, 0, 0, 0, 0, 0, 1), 0);
    EXPECT_EQ(e.GetCount(), 1u);
}

// Two conics through their resultant in y: two circles (a quadratic), a circle and an ellipse
// meeting in four points that share their y in pairs (double roots, both x found by the
// averaged equation), a circle and a pair of lines, and conics that miss.
TEST(CurveIntersections, TwoConicsMeetAtTheResultantsRoots)
{
    const double s20 = std::sqrt(20.0), s5 = std::sqrt(5.0), x6 = 100 * std::sqrt(35.0) / 6;
    struct Case
    {
        const char* what;
        double k1[6], k2[6];
        std::vector<PointF> want;
        bool ordered;
    } cases[] = {
        {"two circles", {1, 1, 0, 0, 0, -25}, {1, 1, 0, -12, 0, 11}, {PointF(3, -4), PointF(3, 4)}, true},
        {"circle and ellipse",
         {1, 1, 0, 0, 0, -25},
         {1, 4, 0, 0, 0, -40},
         {PointF(s20, s5), PointF(-s20, s5), PointF(s20, -s5), PointF(-s20, -s5)},
         false},
        // x·(−0.75·y − 12.5) = 0: the line x = 0 and the line y = −50/3.
        {"circle and two lines",
         {1, 1, 0, 0, 0, -10000},
         {0, 0, -0.75, -12.5, 0, 0},
         {PointF(0, 100), PointF(0, -100), PointF(x6, -50.0f / 3), PointF(-x6, -50.0f / 3)},
         false},
        {"apart", {1, 1, 0, 0, 0, -25}, {1, 1, 0, -40, 0, 391}, {}, true},
        {"nested", {1, 1, 0, 0, 0, -100}, {1, 1, 0, 0, 0, -25}, {}, true},
    };
    for (const Case& c : cases)
    {
        esEntersect e;
        const int n = e.EllipseWithEllipse(c.k1[0], c.k1[1], c.k1[2], c.k1[3], c.k1[4], c.k1[5], c.k2[0], c.k2[1],
                                           c.k2[2], c.k2[3], c.k2[4], c.k2[5]);
        EXPECT_EQ(n, (int)c.want.size()) << c.what;
        if (c.ordered)
            ExpectPoints(Results(e), c.want, 1e-3, c.what);
        else
            ExpectPointSet(Results(e), c.want, 1e-3, c.what);
    }
}

// The sample count of the transformed-circle cut: one per 200 units of the longer circle, at
// least 500, and capped at 20,000 however large a radius is.
TEST(CurveIntersections, TransformedCircleSamplesAreBounded)
{
    const struct
    {
        double scale, r1, r2;
        int want;
    } rows[] = {
        {1, 100, 100, 500},
        {1, 10000, 100, 500},         // 314 raised to the least
        {1, 100000, 1, 3141},         // the first circle decides
        {2, 100, 50000, 3141},        // the second, scaled, decides
        {-1, 100, 1000000, 500},      // a mirrored scale is read signed
        {1, 1e7, 100, 20000},         // capped
        {1e6, 100, 1e6, 20000},       // capped
        {std::nan(""), 100, 100, 500} // no number
    };
    for (const auto& r : rows)
        EXPECT_EQ(StoreProbe::CircleSampleCount(r.scale, r.r1, r.r2), r.want) << r.scale << " " << r.r1 << " " << r.r2;
}

// Two circles seen through matrices: plain crossings found in the order of the second circle's
// walk (from its top, clockwise on the page), an ellipse crossing a circle four times, an
// ellipse touching a circle from inside (stored once at each touch), and circles that miss.
TEST(CurveIntersections, TransformedCirclesCrossOrTouch)
{
    const Gdiplus::Matrix identity, wide(3, 0, 0, 1, 0, 0), twice(2, 0, 0, 1, 0, 0), moved(1, 0, 0, 1, 150, 0);
    const double y75 = std::sqrt(10000 - 75.0 * 75), xq = std::sqrt(8437.5), yq = std::sqrt(1562.5);
    struct Case
    {
        const char* what;
        PointF c1;
        double r1;
        const Gdiplus::Matrix* m1;
        PointF c2;
        double r2;
        const Gdiplus::Matrix* m2;
        std::vector<PointF> want;
        bool ordered;
    } cases[] = {
        {"two circles", PointF(0, 0), 100, &identity, PointF(150, 0), 100, &identity,
         {PointF(75, y75), PointF(75, -y75)}, true},
        // The second circle's centre is placed by its matrix.
        {"moved by the matrix", PointF(0, 0), 100, &identity, PointF(0, 0), 100, &moved,
         {PointF(75, y75), PointF(75, -y75)}, true},
        {"first circle moved", PointF(0, 0), 100, &moved, PointF(0, 0), 100, &identity,
         {PointF(75, -y75), PointF(75, y75)}, true},
        {"ellipse across a circle", PointF(0, 0), 100, &identity, PointF(0, 0), 50, &wide,
         {PointF(xq, -yq), PointF(xq, yq), PointF(-xq, yq), PointF(-xq, -yq)}, false},
        {"ellipse touching from inside", PointF(0, 0), 100, &identity, PointF(0, 0), 50, &twice,
         {PointF(100, 0), PointF(-100, 0)}, false},
        // The walk starts on the first circle: the stretch around its start closes after the turn.
        {"crossing at the walk's start", PointF(0, 0), 100, &identity, PointF(60, 180), 100, &identity,
         {PointF(0, 100), PointF(60, 80)}, true},
        {"touching at the walk's start", PointF(0, 0), 100, &identity, PointF(0, 150), 50, &identity,
         {PointF(0, 100)}, true},
        // Within 5 of the first circle without crossing it counts as a touch.
        {"passing within 5", PointF(0, 0), 100, &identity, PointF(0, 153), 50, &identity, {PointF(0, 103)}, true},
        {"passing 6 away", PointF(0, 0), 100, &identity, PointF(0, 156), 50, &identity, {}, true},
        {"apart", PointF(0, 0), 100, &identity, PointF(300, 0), 100, &identity, {}, true},
        {"nested far inside", PointF(0, 0), 100, &identity, PointF(0, 0), 20, &identity, {}, true},
    };
    for (const Case& c : cases)
    {
        esEntersect e;
        e.EllipseWithEllipse(c.c1, c.r1, *c.m1, c.c2, c.r2, *c.m2);
        if (c.ordered)
            ExpectPoints(Results(e), c.want, 2e-3, c.what);
        else
            ExpectPointSet(Results(e), c.want, 2e-3, c.what);
    }

    // A huge first circle is sampled no more than the cap and still cut.
    esEntersect big;
    ASSERT_EQ(big.EllipseWithEllipse(PointF(0, 0), 1e7, identity, PointF(1e7, 0), 100, identity), 2);
    ExpectPointSet(Results(big), {PointF(1e7f, 100), PointF(1e7f, -100)}, 1.0, "huge");

    // A singular first matrix gives nothing, and the store starts anew.
    const Gdiplus::Matrix flat(1, 0, 0, 0, 0, 0);
    EXPECT_EQ(big.EllipseWithEllipse(PointF(0, 0), 100, flat, PointF(150, 0), 100, identity), 0);
    EXPECT_EQ(big.GetCount(), 0u);
}

// The feet of the perpendiculars from a point to a circle drawn through a matrix, in the
// circle's frame: the two ends of the diameter through the point for a circle that stays round
// (also with the point given in a scaled frame), four feet on an ellipse, none from the centre.
TEST(CurveIntersections, FeetOfPerpendicularsOnATransformedCircle)
{
    const Gdiplus::Matrix half(2, 0, 0, 2, 0, 0), stretched(2, 0, 0, 1, 0, 0), singular(1, 1, 1, 1, 0, 0);
    const double x6 = 100 * std::sqrt(35.0) / 6;
    struct Case
    {
        const char* what;
        PointF p;
        double cx, cy, r;
        const Gdiplus::Matrix *circle, *frame;
        std::vector<PointF> want;
        bool ordered;
    } cases[] = {
        {"below the centre", PointF(0, 200), 0, 0, 100, nullptr, nullptr, {PointF(0, 100), PointF(0, -100)}, true},
        {"aside", PointF(80, 90), 50, 50, 10, nullptr, nullptr, {PointF(56, 58), PointF(44, 42)}, true},
        // The point's frame is scaled by 2 onto the page: (40, 45) is (80, 90) there.
        {"point in a scaled frame", PointF(40, 45), 50, 50, 10, nullptr, &half, {PointF(56, 58), PointF(44, 42)},
         true},
        // Mostly across: the second branch of the round case.
        {"to the right", PointF(200, 10), 0, 0, 100, nullptr, nullptr, {PointF(99.8752f, 4.99376f), PointF(-99.8752f, -4.99376f)}, true},
        // The circle drawn twice as wide: the ellipse x²/200² + y²/100² = 1 seen from (0, 50).
        {"ellipse", PointF(0, 50), 0, 0, 100, &stretched, nullptr,
         {PointF(0, 100), PointF(0, -100), PointF(x6, -50.0f / 3), PointF(-x6, -50.0f / 3)}, false},
        {"at the centre", PointF(50, 50), 50, 50, 10, nullptr, nullptr, {}, true},
        {"singular", PointF(0, 200), 0, 0, 100, &singular, nullptr, {}, true},
    };
    for (const Case& c : cases)
    {
        esEntersect e;
        e.GetQPointForCC(c.p, c.cx, c.cy, c.r, c.circle, c.frame);
        if (c.ordered)
            ExpectPoints(Results(e), c.want, 2e-3, c.what);
        else
            ExpectPointSet(Results(e), c.want, 2e-3, c.what);
    }
    // The caller's pick: the foot nearest the point on the page.
    esEntersect e;
    ASSERT_EQ(e.GetQPointForCC(PointF(0, 50), 0, 0, 100, &stretched, nullptr), 4);
    const PointF nearest = e.GetNearestPoint(PointF(0, 50), &stretched);
    EXPECT_NEAR(nearest.X, 0, 1e-3);
    EXPECT_NEAR(nearest.Y, 100, 1e-3);
}

// The exported value record is made from one double.
TEST(CurveIntersections, IntersectionRecordHoldsItsValueTwice)
{
    const esIntersection r(2.5);
    EXPECT_EQ(r.dFirst, 2.5);
    EXPECT_EQ(r.dSecond, 2.5);
    EXPECT_EQ(r.nValid, 1);
    EXPECT_EQ(r.nTail, 0);
}
