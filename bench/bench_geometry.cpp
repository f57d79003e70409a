// The hit-test context's polygon and curve tests beside cairo's fill and stroke tests on the same
// paths in the same run (target: each within 1.5x of cairo's time):
// - IsPtInGon on one 10 000-vertex ring for 10 000 points, beside cairo_in_fill (even-odd);
// - HitTestBeziers on a chain of 1 000 curves for 10 000 points, beside cairo_in_stroke with a
//   line twice the hitting width.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cmath>
#include <vector>

#include "document/geometry/eshittest.h"

namespace
{
constexpr int kRing = 10000;
constexpr int kCurves = 1000;
constexpr int kPoints = 10000;
constexpr int kZoom = 100;

// A wavy ring about the origin, radius 100 000 ± 20 000.
std::vector<POINT> Ring()
{
    std::vector<POINT> pts(kRing);
    for (int i = 0; i < kRing; i++)
    {
        const double a = 2 * M_PI * i / kRing, r = 100000 + 20000 * std::sin(7 * a);
        pts[i] = POINT{(LONG)std::lround(r * std::cos(a)), (LONG)std::lround(r * std::sin(a))};
    }
    return pts;
}

// A grid over the ring's box.
POINT RingProbe(int i)
{
    return POINT{-130000 + (i % 100) * 2626, -130000 + (i / 100) * 2626};
}

// 1 000 S-shaped curves end to end along the x axis, 1 000 units each.
std::vector<POINT> Chain()
{
    std::vector<POINT> pts{{0, 0}};
    for (int k = 0; k < kCurves; k++)
    {
        const LONG x = k * 1000;
        pts.push_back(POINT{x + 300, 800});
        pts.push_back(POINT{x + 700, -800});
        pts.push_back(POINT{x + 1000, 0});
    }
    return pts;
}

// Spread along the chain, on and off the curves.
POINT ChainProbe(int i)
{
    return POINT{(LONG)((long long)i * 7919 % (kCurves * 1000)), -1500 + (i % 31) * 100};
}

// Runs test on the kPoints probes and counts the hits.
template <class Probe, class Test> void Probes(benchmark::State& state, const char* counter, Probe probe, Test test)
{
    int found = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kPoints; i++) found += test(probe(i));
        benchmark::DoNotOptimize(found);
    }
    state.counters[counter] = found;
    state.SetItemsProcessed(state.iterations() * kPoints);
}

// A cairo context over a one-pixel surface: only its path is used.
struct Cairo
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    ~Cairo()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

void BM_HitTestIsPtInGon(benchmark::State& state)
{
    std::vector<POINT> ring = Ring();
    esHitTest test;
    Probes(state, "inside", RingProbe, [&](POINT p) {
        test.Initialize(p, 0, kZoom, 0);
        return test.IsPtInGon(ring.data(), kRing);
    });
}

void BM_CairoInFillEvenOdd(benchmark::State& state)
{
    Cairo c;
    const std::vector<POINT> ring = Ring();
    cairo_move_to(c.cr, ring[0].x, ring[0].y);
    for (int i = 1; i < kRing; i++) cairo_line_to(c.cr, ring[i].x, ring[i].y);
    cairo_close_path(c.cr);
    cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_EVEN_ODD);
    Probes(state, "inside", RingProbe, [&](POINT p) { return (int)cairo_in_fill(c.cr, p.x, p.y); });
}

void BM_HitTestBeziers(benchmark::State& state)
{
    std::vector<POINT> chain = Chain();
    esHitTest test;
    Probes(state, "hits", ChainProbe, [&](POINT p) {
        test.Initialize(p, 0, kZoom, 0);
        return test.HitTestBeziers(chain.data(), (int)chain.size());
    });
}

void BM_CairoInStroke(benchmark::State& state)
{
    Cairo c;
    const std::vector<POINT> chain = Chain();
    cairo_move_to(c.cr, chain[0].x, chain[0].y);
    for (size_t i = 1; i + 2 < chain.size(); i += 3)
        cairo_curve_to(c.cr, chain[i].x, chain[i].y, chain[i + 1].x, chain[i + 1].y, chain[i + 2].x, chain[i + 2].y);
    cairo_set_line_width(c.cr, 2.0 * esHitTest::GetHittingWidth(kZoom, 0));
    Probes(state, "hits", ChainProbe, [&](POINT p) { return (int)cairo_in_stroke(c.cr, p.x, p.y); });
}
} // namespace

BENCHMARK(BM_HitTestIsPtInGon)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CairoInFillEvenOdd)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HitTestBeziers)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CairoInStroke)->Unit(benchmark::kMillisecond)->Iterations(1);
