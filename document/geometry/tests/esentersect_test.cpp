// The double-precision matrix and the intersection engine: exact results of the closed forms,
// the store's rules (merging, capacity, rejection that keeps the old results) and the cases where
// a parameter lies just beyond a segment's end.
#include <gtest/gtest.h>

#include <cmath>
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
