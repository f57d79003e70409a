// Two outlines of 1,000 cubic Bézier pieces each, crossed through the geometry kernel's pieces
// (every piece against every piece of the other outline whose box it touches, as the piece
// lists do), beside lib2geom's crossings of the same two paths in the same run (when lib2geom
// was found at configure time). BM_CurvesRatio reports ours / lib2geom's time (target: at most 2).
#include <benchmark/benchmark.h>

#include "document/geometry/wqbezier.h"
#include "document/geometry/wqlbclist.h"
#include "document/geometry/wqpoint.h"

#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#ifdef VARNICA_HAVE_2GEOM
#include <2geom/bezier-curve.h>
#include <2geom/path-intersection.h>
#include <2geom/path.h>
#endif

namespace
{
constexpr int kPieces = 1000;

using Cubic = std::array<Gdiplus::PointF, 4>;

// A wavy band across the page in document units, each piece one jittered half wave: two such
// bands cross some hundred times, and most piece pairs lie far apart, as on a real drawing.
std::vector<Cubic> Outline(unsigned seed, float phase)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> jitter(-60, 60);
    const float step = 400;
    std::vector<Cubic> out;
    Gdiplus::PointF at(0, 2000 * std::sin(phase));
    for (int i = 0; i < kPieces; i++)
    {
        const float x = (i + 1) * step;
        const Gdiplus::PointF end(x, 2000 * std::sin(phase + (i + 1) * 0.37f) + jitter(random));
        const float lift = (i % 2 ? 1.0f : -1.0f) * 900;
        out.push_back(Cubic{at, Gdiplus::PointF(at.X + step / 3, at.Y + lift + jitter(random)),
                            Gdiplus::PointF(at.X + 2 * step / 3, end.Y + lift + jitter(random)), end});
        at = end;
    }
    return out;
}

const std::vector<Cubic>& First()
{
    static const std::vector<Cubic> outline = Outline(20261217, 0);
    return outline;
}

const std::vector<Cubic>& Second()
{
    static const std::vector<Cubic> outline = Outline(4242, 1.3f);
    return outline;
}

// One operation: the pool and list of the two operands, the pieces, their crossings.
struct KernelRun
{
    wqPttPool pool;
    wqLbcList list{&pool};
    std::vector<std::unique_ptr<wqBezier>> a, b;

    KernelRun()
    {
        for (const Cubic& c : First()) a.push_back(Make(c));
        for (const Cubic& c : Second()) b.push_back(Make(c));
    }

    std::unique_ptr<wqBezier> Make(const Cubic& c)
    {
        auto z = std::make_unique<wqBezier>(nullptr, c.data());
        z->SetList(&list);
        z->Recalc();
        return z;
    }

    void IntersectWith()
    {
        for (auto& p : a)
            for (auto& q : b)
                if (p->BoxesTouch(q.get())) p->Intersect(q.get());
    }

    long Crossings() const
    {
        long n = 0;
        for (const auto& p : a)
            for (const wqPtt* q = p->m_pFirstPtt; q; q = q->m_pNext) n++;
        return n;
    }
};

double KernelSeconds(long* crossings)
{
    KernelRun run;
    const auto t0 = std::chrono::steady_clock::now();
    run.IntersectWith();
    const auto t1 = std::chrono::steady_clock::now();
    if (crossings) *crossings = run.Crossings();
    return std::chrono::duration<double>(t1 - t0).count();
}

void BM_KernelIntersectWith(benchmark::State& state)
{
    long crossings = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        KernelRun run;
        state.ResumeTiming();
        run.IntersectWith();
        state.PauseTiming();
        crossings = run.Crossings();
        state.ResumeTiming();
    }
    state.counters["crossings"] = (double)crossings;
}
BENCHMARK(BM_KernelIntersectWith)->Unit(benchmark::kMillisecond);

#ifdef VARNICA_HAVE_2GEOM
Geom::Path GeomPath(const std::vector<Cubic>& cubics)
{
    Geom::Path path(Geom::Point(cubics[0][0].X, cubics[0][0].Y));
    for (const Cubic& c : cubics)
        path.appendNew<Geom::CubicBezier>(Geom::Point(c[1].X, c[1].Y), Geom::Point(c[2].X, c[2].Y),
                                          Geom::Point(c[3].X, c[3].Y));
    return path;
}

const Geom::Path& GeomFirst()
{
    static const Geom::Path path = GeomPath(First());
    return path;
}

const Geom::Path& GeomSecond()
{
    static const Geom::Path path = GeomPath(Second());
    return path;
}

double GeomSeconds(long* crossings)
{
    const auto t0 = std::chrono::steady_clock::now();
    const Geom::Crossings found = Geom::crossings(GeomFirst(), GeomSecond());
    const auto t1 = std::chrono::steady_clock::now();
    if (crossings) *crossings = (long)found.size();
    return std::chrono::duration<double>(t1 - t0).count();
}

void BM_Lib2geomCrossings(benchmark::State& state)
{
    long crossings = 0;
    for (auto _ : state)
    {
        const Geom::Crossings found = Geom::crossings(GeomFirst(), GeomSecond());
        crossings = (long)found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["crossings"] = (double)crossings;
}
BENCHMARK(BM_Lib2geomCrossings)->Unit(benchmark::kMillisecond);

// Both in turn per iteration; the ratio of the sums.
void BM_CurvesRatio(benchmark::State& state)
{
    double ours = 0, theirs = 0;
    for (auto _ : state)
    {
        ours += KernelSeconds(nullptr);
        theirs += GeomSeconds(nullptr);
    }
    state.counters["ours_over_lib2geom"] = theirs > 0 ? ours / theirs : 0;
}
BENCHMARK(BM_CurvesRatio)->Unit(benchmark::kMillisecond)->Iterations(20);
#endif
} // namespace
