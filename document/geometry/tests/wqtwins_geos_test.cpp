// The four combinations of two closed polygons held against GEOS's overlay of the same polygons:
// the even-odd area of every result within 0.5 % of GEOS's area, for outlines whose corners carry
// small random offsets, so that edges of the two operands run nearly on top of each other, meet
// at shallow angles and end a unit or two from the other's corners.
#include <gtest/gtest.h>

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "base/znocopy.h"
#include "document/geometry/tests/wqoutline_fixture.h"
#include "document/geometry/wqtwins.h"
#include "document/shapes/esshapepath.h"

namespace
{
using GeosFigures = std::vector<std::vector<POINT>>;

// A round outline of n corners about (cx, cy), each corner's radius moved by up to `jitter`.
std::vector<POINT> GeosJittered(wqtest::SeededRandom& r, int n, double radius, LONG cx, LONG cy, LONG jitter)
{
    std::vector<POINT> pts;
    for (int i = 0; i < n; i++)
    {
        const double a = 6.283185307179586 * i / n;
        const double ri = radius + r.Next(-jitter, jitter);
        const POINT p{cx + (LONG)std::lround(ri * std::cos(a)), cy + (LONG)std::lround(ri * std::sin(a))};
        if (pts.empty() || pts.back().x != p.x || pts.back().y != p.y) pts.push_back(p);
    }
    return pts;
}

// The even-odd area of the figures, row by row: each row's inside stretches measured exactly,
// rows one unit apart halfway between the integer rows, so that none meets a corner.
double GeosEvenOddArea(const GeosFigures& figures)
{
    LONG top = 0, bottom = 0;
    bool any = false;
    for (const auto& f : figures)
        for (const POINT& p : f)
        {
            top = any ? std::min(top, p.y) : p.y;
            bottom = any ? std::max(bottom, p.y) : p.y;
            any = true;
        }
    if (!any) return 0;
    double area = 0;
    std::vector<double> xs;
    for (double y = top + 0.5; y < bottom; y += 1)
    {
        xs.clear();
        for (const auto& f : figures)
            for (size_t i = 0; i < f.size(); i++)
            {
                const POINT& s = f[i];
                const POINT& e = f[(i + 1) % f.size()];
                if ((s.y > y) == (e.y > y)) continue;
                xs.push_back(s.x + (double)(e.x - s.x) * (y - s.y) / (e.y - s.y));
            }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) area += xs[i + 1] - xs[i];
    }
    return area;
}

struct GeosHandle
{
    GeosHandle() : h(GEOS_init_r()) {}
    ~GeosHandle() { GEOS_finish_r(h); }
    Z_NO_COPY(GeosHandle);
    GEOSContextHandle_t h;
};

GEOSGeometry* GeosPolygon(GEOSContextHandle_t h, const std::vector<POINT>& pts)
{
    const unsigned n = (unsigned)pts.size() + 1;
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, n, 2);
    for (unsigned i = 0; i < n; i++) GEOSCoordSeq_setXY_r(h, seq, i, pts[i % pts.size()].x, pts[i % pts.size()].y);
    return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, seq), nullptr, 0);
}

// GEOS's area of the combination (0 intersection, 1 union, 2 a - b, 3 b - a).
double GeosArea(const std::vector<POINT>& a, const std::vector<POINT>& b, unsigned mode)
{
    GeosHandle geos;
    GEOSGeometry* ga = GeosPolygon(geos.h, a);
    GEOSGeometry* gb = GeosPolygon(geos.h, b);
    GEOSGeometry* r = mode == 0   ? GEOSIntersection_r(geos.h, ga, gb)
                      : mode == 1 ? GEOSUnion_r(geos.h, ga, gb)
                      : mode == 2 ? GEOSDifference_r(geos.h, ga, gb)
                                  : GEOSDifference_r(geos.h, gb, ga);
    double area = -1;
    if (r) GEOSArea_r(geos.h, r, &area);
    if (r) GEOSGeom_destroy_r(geos.h, r);
    GEOSGeom_destroy_r(geos.h, gb);
    GEOSGeom_destroy_r(geos.h, ga);
    return area;
}

void ExpectGeosAreas(const std::vector<POINT>& a, const std::vector<POINT>& b, const std::string& name)
{
    for (unsigned mode = 0; mode < 4; mode++)
    {
        wqTwinsLineList twins;
        wqtest::AddFigure(twins.m_listA, a, 1);
        wqtest::AddFigure(twins.m_listB, b, 1);
        std::unique_ptr<esShapePath> path(twins.Combine(mode));
        if (!path)
        {
            ADD_FAILURE() << name << " mode " << mode << ": no result";
            continue;
        }
        const double want = GeosArea(a, b, mode);
        ASSERT_GT(want, 0) << name << " mode " << mode;
        const double got = GeosEvenOddArea(wqtest::FiguresOf(path.get()));
        EXPECT_NEAR(got, want, 0.005 * want) << name << " mode " << mode;
    }
}
} // namespace

TEST(WqTwinsGeos, JitteredManyGonsMatchGeosAreas)
{
    for (LONG jitter : {1, 2, 3, 8, 20})
        for (std::uint64_t seed : {1, 2})
        {
            wqtest::SeededRandom r{seed};
            const std::vector<POINT> a = GeosJittered(r, 3000, 3000, 0, 0, jitter);
            const std::vector<POINT> b = GeosJittered(r, 3000, 3000, 1500, 700, jitter);
            ExpectGeosAreas(a, b, "jitter " + std::to_string(jitter) + " seed " + std::to_string(seed));
        }
}
