// The Boolean combination of two closed outlines: union and difference of two round polygons of
// N = 1,000 and 10,000 edges through the two-operand piece lists (filled, crossed, classified and
// walked back into a path), beside GEOS's overlay (GEOSUnion, GEOSDifference) of the same
// polygons in the same run. BM_Ratio/<op>/<N> reports ours / GEOS (target: at most 3);
// BM_RatioWarm/<op>/<N> the same after one untimed run of each side.
#include <benchmark/benchmark.h>

#include <geos_c.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "base/znocopy.h"
#include "document/geometry/wqtwins.h"
#include "document/shapes/esshapepath.h"

namespace
{
constexpr double kBoolPi = 3.14159265358979323846;

// A round outline of n corners about (cx, 0), its radius wobbling so that it is no exact circle.
std::vector<POINT> WobblyGon(int n, double cx, double radius, double phase)
{
    std::vector<POINT> out;
    for (int i = 0; i < n; i++)
    {
        const double a = 2 * kBoolPi * i / n + phase;
        const double r = radius * (1 + 0.03 * std::sin(7 * a));
        out.push_back(POINT{(LONG)std::lround(cx + r * std::sin(a)), (LONG)std::lround(-r * std::cos(a))});
    }
    return out;
}

struct Operands
{
    explicit Operands(int n) : a(WobblyGon(n, 0, 10000, 0)), b(WobblyGon(n, 6000, 9000, 0.001)) {}
    std::vector<POINT> a, b;
};

void FillClosed(wqLbcList& list, const std::vector<POINT>& pts)
{
    list.ResetFigure();
    for (size_t i = 0; i + 1 < pts.size(); i++) list.AddLine(nullptr, pts[i], pts[i + 1]);
    list.AddLine(nullptr, pts.back(), pts.front());
    list.EndFigure(1);
}

// One combination through the kernel; the figures of the result (-1 when none came).
long KernelCombine(const Operands& ops, unsigned mode)
{
    wqTwinsLineList twins;
    FillClosed(twins.m_listA, ops.a);
    FillClosed(twins.m_listB, ops.b);
    std::unique_ptr<esShapePath> path(twins.Combine(mode));
    return path ? path->GetListCount() : -1;
}

GEOSGeometry* GeosPolygon(GEOSContextHandle_t h, const std::vector<POINT>& pts)
{
    const unsigned n = (unsigned)pts.size() + 1;
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, n, 2);
    for (unsigned i = 0; i < n; i++)
    {
        const POINT& p = pts[i % pts.size()];
        GEOSCoordSeq_setXY_r(h, seq, i, p.x, p.y);
    }
    return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, seq), nullptr, 0);
}

struct BoolGeos
{
    BoolGeos() : h(GEOS_init_r()) {}
    ~BoolGeos() { GEOS_finish_r(h); }
    Z_NO_COPY(BoolGeos);
    GEOSContextHandle_t h;
};

// One overlay through GEOS, from the same coordinates; the parts of the result.
long GeosCombine(GEOSContextHandle_t h, const Operands& ops, unsigned mode)
{
    GEOSGeometry* a = GeosPolygon(h, ops.a);
    GEOSGeometry* b = GeosPolygon(h, ops.b);
    GEOSGeometry* r = mode == 1 ? GEOSUnion_r(h, a, b) : GEOSDifference_r(h, a, b);
    const long parts = r ? GEOSGetNumGeometries_r(h, r) : -1;
    if (r) GEOSGeom_destroy_r(h, r);
    GEOSGeom_destroy_r(h, b);
    GEOSGeom_destroy_r(h, a);
    return parts;
}

template <class Fn> double BoolSeconds(Fn fn)
{
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(fn());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// range(0): 1 union, 2 difference; range(1): the edges of each polygon.
void BM_Kernel(benchmark::State& state)
{
    const Operands ops((int)state.range(1));
    long figures = 0;
    for (auto _ : state) figures = KernelCombine(ops, (unsigned)state.range(0));
    state.counters["figures"] = (double)figures;
}

void BM_Geos(benchmark::State& state)
{
    const Operands ops((int)state.range(1));
    BoolGeos geos;
    long parts = 0;
    for (auto _ : state) parts = GeosCombine(geos.h, ops, (unsigned)state.range(0));
    state.counters["parts"] = (double)parts;
}

// Both in turn per iteration; the ratio of the sums.
void BM_Ratio(benchmark::State& state)
{
    const Operands ops((int)state.range(1));
    const unsigned mode = (unsigned)state.range(0);
    BoolGeos geos;
    double ours = 0, theirs = 0;
    for (auto _ : state)
    {
        ours += BoolSeconds([&] { return KernelCombine(ops, mode); });
        theirs += BoolSeconds([&] { return GeosCombine(geos.h, ops, mode); });
    }
    state.counters["ours_over_geos"] = theirs > 0 ? ours / theirs : 0;
}

// The same after one untimed run of each side: BM_Ratio's first iteration of ours follows GEOS's
// long 10,000-edge benchmark and finds the caches full of GEOS's data. A second figure beside the
// target's, symmetric for both sides; the target is read from BM_Ratio.
void BM_RatioWarm(benchmark::State& state)
{
    const Operands ops((int)state.range(1));
    const unsigned mode = (unsigned)state.range(0);
    BoolGeos geos;
    benchmark::DoNotOptimize(KernelCombine(ops, mode));
    benchmark::DoNotOptimize(GeosCombine(geos.h, ops, mode));
    double ours = 0, theirs = 0;
    for (auto _ : state)
    {
        ours += BoolSeconds([&] { return KernelCombine(ops, mode); });
        theirs += BoolSeconds([&] { return GeosCombine(geos.h, ops, mode); });
    }
    state.counters["warm_ours_over_geos"] = theirs > 0 ? ours / theirs : 0;
}

void BoolSizes(benchmark::internal::Benchmark* b)
{
    for (int mode : {1, 2})
        for (int n : {1000, 10000}) b->Args({mode, n});
}
BENCHMARK(BM_Kernel)->Apply(BoolSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Geos)->Apply(BoolSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ratio)->Apply(BoolSizes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RatioWarm)->Apply(BoolSizes)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
