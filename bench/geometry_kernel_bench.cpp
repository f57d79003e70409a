// The geometry kernel's two passes that the eraser and the line cut run, each beside a peer in
// the same run:
// (a) a zigzag polyline of 10,000 lines cut by a 1,000-gon: the piece lists are filled, crossed,
//     their shared edges marked, the edges classified and the kept stretches built back into
//     segment lists (the kernel's whole share of cutting a path by an outline), beside GEOS's
//     GEOSDifference of the same linestring and polygon. BM_CutRatio reports ours / GEOS
//     (target: at most 3).
// (b) 1,000 probe points tested for lying inside a 10,000-piece outline by counting ray crossings
//     over the piece list, beside Boost.Geometry's within() on the same polygon. BM_InsideRatio
//     reports ours / Boost (target: at most 2).
#include <benchmark/benchmark.h>

#include <geos_c.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "document/geometry/wqlbc.h"
#include "document/geometry/wqlbclist.h"
#include "document/geometry/wqpoint.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

namespace
{
namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint>;

constexpr int kZigzagLines = 10000;
constexpr int kCutterSides = 1000;
constexpr int kOutlineSides = 10000;
constexpr int kProbes = 1000;
constexpr double kPi = 3.14159265358979323846;

// Document units: a drawing of some 25 cm. The zigzag's corners lie 10 units apart, wider
// than the kernel's coincidence distance, so that no two of its crossings are one point.
const std::vector<POINT>& Zigzag()
{
    static const std::vector<POINT> pts = [] {
        std::vector<POINT> out;
        for (int i = 0; i <= kZigzagLines; i++)
            out.push_back(POINT{-50000 + i * 10, (i % 2 ? 12000 : -12000) + (i % 7) * 13});
        return out;
    }();
    return pts;
}

// A round outline of n corners, its radius wobbling so that it is no exact circle.
std::vector<POINT> Gon(int n, double radius)
{
    std::vector<POINT> out;
    for (int i = 0; i < n; i++)
    {
        const double a = 2 * kPi * i / n;
        const double r = radius * (1 + 0.03 * std::sin(7 * a));
        out.push_back(POINT{(LONG)std::lround(r * std::sin(a)), (LONG)std::lround(-r * std::cos(a))});
    }
    return out;
}

const std::vector<POINT>& Cutter()
{
    static const std::vector<POINT> pts = Gon(kCutterSides, 10000);
    return pts;
}

const std::vector<POINT>& Outline()
{
    static const std::vector<POINT> pts = Gon(kOutlineSides, 10000);
    return pts;
}

const std::vector<POINT>& Probes()
{
    static const std::vector<POINT> pts = [] {
        std::mt19937 random(20261217);
        std::uniform_int_distribution<LONG> coord(-11000, 11000);
        std::vector<POINT> out;
        for (int i = 0; i < kProbes; i++) out.push_back(POINT{coord(random), coord(random)});
        return out;
    }();
    return pts;
}

void Fill(wqLbcList& list, const std::vector<POINT>& pts, int closed)
{
    list.ResetFigure();
    for (size_t i = 0; i + 1 < pts.size(); i++) list.AddLine(nullptr, pts[i], pts[i + 1]);
    if (closed) list.AddLine(nullptr, pts.back(), pts.front());
    list.EndFigure(closed);
}

// ------------------------------------------------------------------------------ (a) the cut

// One cut through the kernel, as the eraser runs it; the number of figures the new path keeps.
long KernelCut()
{
    wqPttPool pool;
    wqLbcList line(&pool), cutter(&pool);
    Fill(line, Zigzag(), 0);
    Fill(cutter, Cutter(), 1);
    std::unique_ptr<esShapePath> path(line.CutToPath(cutter));
    return path ? path->GetListCount() : 0;
}

GEOSGeometry* GeosLine(GEOSContextHandle_t h, const std::vector<POINT>& pts, int ring)
{
    const unsigned n = (unsigned)pts.size() + (ring ? 1 : 0);
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, n, 2);
    for (unsigned i = 0; i < n; i++)
    {
        const POINT& p = pts[i % pts.size()];
        GEOSCoordSeq_setXY_r(h, seq, i, p.x, p.y);
    }
    return ring ? GEOSGeom_createLinearRing_r(h, seq) : GEOSGeom_createLineString_r(h, seq);
}

// One difference through GEOS; the number of parts of the result.
long GeosCut(GEOSContextHandle_t h)
{
    GEOSGeometry* line = GeosLine(h, Zigzag(), 0);
    GEOSGeometry* polygon = GEOSGeom_createPolygon_r(h, GeosLine(h, Cutter(), 1), nullptr, 0);
    GEOSGeometry* rest = GEOSDifference_r(h, line, polygon);
    const long parts = rest ? GEOSGetNumGeometries_r(h, rest) : -1;
    if (rest) GEOSGeom_destroy_r(h, rest);
    GEOSGeom_destroy_r(h, polygon);
    GEOSGeom_destroy_r(h, line);
    return parts;
}

struct Geos
{
    Geos() : h(GEOS_init_r()) {}
    ~Geos() { GEOS_finish_r(h); }
    GEOSContextHandle_t h;
};

void BM_KernelCut(benchmark::State& state)
{
    long lists = 0;
    for (auto _ : state) lists = KernelCut();
    state.counters["pieces_kept"] = (double)lists;
}
BENCHMARK(BM_KernelCut)->Unit(benchmark::kMillisecond);

void BM_GeosDifference(benchmark::State& state)
{
    Geos geos;
    long parts = 0;
    for (auto _ : state) parts = GeosCut(geos.h);
    state.counters["pieces_kept"] = (double)parts;
}
BENCHMARK(BM_GeosDifference)->Unit(benchmark::kMillisecond);

template <class Fn> double Seconds(Fn fn)
{
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(fn());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Both in turn per iteration; the ratio of the sums.
void BM_CutRatio(benchmark::State& state)
{
    Geos geos;
    double ours = 0, theirs = 0;
    for (auto _ : state)
    {
        ours += Seconds(KernelCut);
        theirs += Seconds([&geos] { return GeosCut(geos.h); });
    }
    state.counters["ours_over_geos"] = theirs > 0 ? ours / theirs : 0;
}
BENCHMARK(BM_CutRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

// --------------------------------------------------------------------------- (b) inside test

struct KernelOutline
{
    wqPttPool pool;
    wqLbcList list{&pool};
    KernelOutline() { Fill(list, Outline(), 1); }

    long Inside() const
    {
        long n = 0;
        for (const POINT& p : Probes()) n += CountCrossingsAt(list.GetFirst(), nullptr, p, 1) % 2;
        return n;
    }
};

struct BoostOutline
{
    BoostPolygon polygon;
    std::vector<BoostPoint> probes;
    BoostOutline()
    {
        // Boost's default polygon runs clockwise in y-up terms, which the outline's order is.
        for (const POINT& p : Outline()) bg::append(polygon.outer(), BoostPoint(p.x, p.y));
        bg::append(polygon.outer(), BoostPoint(Outline()[0].x, Outline()[0].y));
        bg::correct(polygon);
        for (const POINT& p : Probes()) probes.emplace_back(p.x, p.y);
    }

    long Inside() const
    {
        long n = 0;
        for (const BoostPoint& p : probes) n += bg::within(p, polygon) ? 1 : 0;
        return n;
    }
};

template <class Outline> void InsideTests(benchmark::State& state)
{
    Outline outline;
    long inside = 0;
    for (auto _ : state) benchmark::DoNotOptimize(inside = outline.Inside());
    state.counters["inside"] = (double)inside;
}
BENCHMARK(InsideTests<KernelOutline>)->Name("BM_KernelInside")->Unit(benchmark::kMillisecond);
BENCHMARK(InsideTests<BoostOutline>)->Name("BM_BoostWithin")->Unit(benchmark::kMillisecond);

void BM_InsideRatio(benchmark::State& state)
{
    KernelOutline ours;
    BoostOutline theirs;
    double a = 0, b = 0;
    for (auto _ : state)
    {
        a += Seconds([&ours] { return ours.Inside(); });
        b += Seconds([&theirs] { return theirs.Inside(); });
    }
    state.counters["ours_over_boost"] = b > 0 ? a / b : 0;
    state.counters["agree"] = ours.Inside() == theirs.Inside() ? 1 : 0;
}
BENCHMARK(BM_InsideRatio)->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace
