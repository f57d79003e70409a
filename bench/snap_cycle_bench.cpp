// One snap cycle of the snap manager as a pointer move runs it: Initialize, OnBeginSnap, 5,000
// reported end points, 500 line and 100 Bezier targets offered, OnEndSnap. BM_SnapCycleRatio
// reports its time over a plain loop through the same 5,000 squared distances in the same run
// (target: at most 25).
#include <benchmark/benchmark.h>

#include "document/geometry/essnapmanager.h"

#include <chrono>
#include <random>
#include <vector>

namespace
{
// Weighs a full snap cycle against a bare nearest-point scan over the same points. One shared,
// constant scene feeds both sides, so the ratio compares work and not data. The manager is set up
// once per benchmark and then reused, each cycle starting it again at the same pointer; the ratio
// benchmark times both sides in alternating batches.
struct Scene
{
    std::vector<POINT> points;
    std::vector<POINT> lines;   // pairs
    std::vector<POINT> beziers; // fours
    POINT pointer{5000, 5000};

    Scene()
    {
        // The fixed seed gives the same scene on each run with the same standard library, so
        // timings can be compared between runs.
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> at(0, 10000);
        for (int i = 0; i < 5000; i++)
            points.push_back(POINT{at(rng), at(rng)});
        for (int i = 0; i < 500; i++)
        {
            const POINT a{at(rng), at(rng)};
            lines.push_back(a);
            lines.push_back(POINT{a.x + 300, a.y + 200});
        }
        for (int i = 0; i < 100; i++)
        {
            const POINT a{at(rng), at(rng)};
            beziers.insert(beziers.end(), {a, POINT{a.x + 100, a.y - 200}, POINT{a.x + 300, a.y + 200},
                                           POINT{a.x + 400, a.y}});
        }
    }
};

const Scene& TheScene()
{
    static const Scene scene;
    return scene;
}

void Cycle(esSnapManager& mgr, const Scene& s)
{
    mgr.Initialize(nullptr, nullptr, zPoint(s.pointer), 0, Gdiplus::PointF(), 0);
    mgr.OnBeginSnap(10);
    mgr.SnapPoints(s.points.data(), (int)s.points.size(), 2);
    for (size_t i = 0; i < s.lines.size(); i += 2)
        mgr.SnapLines(&s.lines[i], 2, 0x1000);
    // A start point and three Bezier control points: each group of four is one curve, offered in a
    // call of its own.
    static const BYTE types[4] = {0, 3, 3, 3};
    for (size_t i = 0; i < s.beziers.size(); i += 4)
        mgr.SnapObj(&s.beziers[i], types, 4, 0x2000);
    mgr.OnEndSnap(zRect(), 0, nullptr);
}

double PlainLoop(const Scene& s)
{
    double best = 1e300;
    for (const POINT& p : s.points)
    {
        const double dx = (double)p.x - s.pointer.x, dy = (double)p.y - s.pointer.y;
        // Squared distances order points as real ones do, without a root: (5003, 5004) gives 9 +
        // 16 = 25. Widening to double first keeps the products from overflowing.
        const double d = dx * dx + dy * dy;
        if (d < best) best = d;
    }
    return best;
}

template <class F> double Seconds(int repeat, F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    // Repeating between two clock readings spreads the cost of reading the clock over many runs.
    for (int i = 0; i < repeat; i++)
        f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_SnapCycle(benchmark::State& state)
{
    esSnapManager mgr;
    mgr.InitSnap(1, 0);
    for (auto _ : state)
        Cycle(mgr, TheScene());
}
BENCHMARK(BM_SnapCycle)->Unit(benchmark::kMicrosecond);

void BM_PlainDistances(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainLoop(TheScene()));
}
BENCHMARK(BM_PlainDistances)->Unit(benchmark::kMicrosecond);

// Both in turn, many times each; the ratio of the sums.
void BM_SnapCycleRatio(benchmark::State& state)
{
    esSnapManager mgr;
    mgr.InitSnap(1, 0);
    // Fetched before the loop, so building the scene counts in neither sum.
    const Scene& s = TheScene();
    double cycle = 0, plain = 0, sink = 0;
    for (auto _ : state)
    {
        // Twenty runs of each per iteration, over 50 iterations, make 1000 of each; 0.2 s against
        // 0.01 s would report 20.
        cycle += Seconds(20, [&] { Cycle(mgr, s); });
        plain += Seconds(20, [&] { sink += PlainLoop(s); });
    }
    benchmark::DoNotOptimize(sink);
    state.counters["cycle_over_plain"] = plain > 0 ? cycle / plain : 0;
}
BENCHMARK(BM_SnapCycleRatio)->Unit(benchmark::kMillisecond)->Iterations(50);
} // namespace
