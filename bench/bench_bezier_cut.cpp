// 10,000 random pairs of cubic Béziers met through esBezierEntersect, beside lib2geom's cubic
// crossing of the same pairs in the same run, and beside the kernel's earlier halving cut (kept
// here as a second figure). BM_CutRatio reports ours / lib2geom's time (target: at most 2) and
// how many crossings of either have no partner of the other within 0.5 units.
#include <benchmark/benchmark.h>

#include "document/geometry/esbezier3.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#ifdef VARNICA_HAVE_2GEOM
#include <2geom/bezier-curve.h>
#endif

namespace
{
constexpr int kPairs = 10000;

using Cubic = std::array<Gdiplus::PointF, 4>;
struct Pair
{
    Cubic a, b;
};

// Control points anywhere on a 1000-unit page: about half the pairs meet, some several times.
const std::vector<Pair>& Pairs()
{
    static const std::vector<Pair> pairs = [] {
        // A fixed seed, so that repeated runs of one build cut the same curves and their crossing
        // counts can be compared.
        std::mt19937 random(20270101);
        std::uniform_real_distribution<float> at(0, 1000);
        std::vector<Pair> out(kPairs);
        for (Pair& p : out)
            for (int i = 0; i < 4; i++)
            {
                p.a[i] = Gdiplus::PointF(at(random), at(random));
                p.b[i] = Gdiplus::PointF(at(random), at(random));
            }
        return out;
    }();
    return pairs;
}

// Where two curves cross, in page units: the common form in which both libraries' results are
// compared.
struct Hit
{
    double x, y;
};

// Cuts every pair and returns the number of crossings. The timed runs pass null, which leaves out
// the cost of collecting points.
long OursAll(std::vector<std::vector<Hit>>* hits)
{
    long n = 0;
    for (const Pair& p : Pairs())
    {
        const esBezierEntersect cut(p.a.data(), p.b.data());
        n += cut.GetEntersectCount();
        if (!hits) continue;
        // Added even for a pair that does not meet, so that entry i belongs to pair i here and in
        // GeomAll's list.
        hits->emplace_back();
        for (unsigned i = 0; i < cut.GetEntersectCount(); i++)
        {
            const BEZIER_ENTERSECT e = cut.GetEntersect(i);
            hits->back().push_back(Hit{e.x, e.y});
        }
    }
    return n;
}

void BM_BezierEntersect(benchmark::State& state)
{
    long crossings = 0;
    for (auto _ : state) benchmark::DoNotOptimize(crossings = OursAll(nullptr));
    state.counters["crossings"] = (double)crossings;
}
BENCHMARK(BM_BezierEntersect)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------------ the earlier halving cut

// Pairs of halves whose boxes meet are halved until both are flat, then their chords crossed.
class HalvingCut
{
public:
    HalvingCut(const Cubic& a, const Cubic& b)
    {
        Part pa{}, pb{};
        for (int i = 0; i < 4; i++)
        {
            pa.x[i] = a[i].X, pa.y[i] = a[i].Y;
            pb.x[i] = b[i].X, pb.y[i] = b[i].Y;
        }
        // Part's braces have zeroed t0, so each part starts as the whole curve, from 0 to 1.
        pa.t1 = pb.t1 = 1;
        Cut(pa, pb, 0);
    }
    long Count() const { return (long)m_found.size(); }

private:
    // A piece of a curve: its control points and the span t0 to t1 it covers on the original, by
    // which a crossing found on the piece is turned back into a parameter of the whole curve.
    struct Part
    {
        double x[4], y[4], t0, t1;
    };
    struct Found
    {
        double ta, tb;
    };
    // The box of the control points, which encloses the curve because a Bezier stays within their
    // hull. It may be larger than the curve, so boxes that meet prove nothing, but boxes apart
    // rule a crossing out.
    static void Box(const Part& p, double& l, double& t, double& r, double& b)
    {
        l = r = p.x[0], t = b = p.y[0];
        for (int i = 1; i < 4; i++)
            l = std::min(l, p.x[i]), r = std::max(r, p.x[i]), t = std::min(t, p.y[i]), b = std::max(b, p.y[i]);
    }
    // Flat when both inner control points lie within 0.02 units of the chord's line. For a chord
    // from (0,0) to (100,0) and a control point (50,0.03) the cross product 3 over length 100
    // gives 0.03, so the part is halved again. When the ends coincide there is no line, and the
    // distance to the start point is used.
    static int Flat(const Part& p)
    {
        const double dx = p.x[3] - p.x[0], dy = p.y[3] - p.y[0], len = std::sqrt(dx * dx + dy * dy);
        for (int i = 1; i < 3; i++)
        {
            const double ex = p.x[i] - p.x[0], ey = p.y[i] - p.y[0];
            const double d = len > 1e-12 ? std::fabs(dx * ey - dy * ex) / len : std::sqrt(ex * ex + ey * ey);
            if (d > 0.02) return 0;
        }
        return 1;
    }
    // A crossing at a split point can be found on both halves, so one close to a known crossing in
    // both parameters is dropped. Both must agree: a curve that passes the same point twice has
    // two crossings there.
    void Add(double ta, double tb)
    {
        for (const Found& f : m_found)
            if (std::fabs(f.ta - ta) < 1e-4 && std::fabs(f.tb - tb) < 1e-4) return;
        m_found.push_back(Found{ta, tb});
    }
    void Cut(const Part& a, const Part& b, int depth)
    {
        double al, at, ar, ab, bl, bt, br, bb;
        Box(a, al, at, ar, ab);
        Box(b, bl, bt, br, bb);
        // The slack of 0.02 matches the flatness tolerance, so pieces that just touch are kept:
        // right edge 10.00 against left edge 10.01 goes on, against 10.03 it ends here.
        if (ar < bl - 0.02 || br < al - 0.02 || ab < bt - 0.02 || bb < at - 0.02) return;
        // Counted over the whole recursion of one pair. Curves that run along each other would
        // keep nearly every half alive; after 131,072 steps the remaining branches end and the
        // crossings found so far stand.
        if (++m_steps > (1 << 17)) return;
        const int fa = Flat(a), fb = Flat(b);
        if (!(fa && fb) && depth < 48)
        {
            Part l, r;
            // Halves the part with the larger box unless it is already flat: with a 40 x 10 and b
            // 30 x 25, 40 >= 30 picks a. The else branch is reached only when b is not flat, so
            // each step halves a part that needs it.
            if (!fa && (fb || std::max(ar - al, ab - at) >= std::max(br - bl, bb - bt)))
            {
                // l and r start uninitialised, so the halving must fill in their points and their
                // t0 and t1, which the chord step reads.
                esHalveBezier(a, l, r);
                Cut(l, b, depth + 1);
                Cut(r, b, depth + 1);
            }
            else
            {
                esHalveBezier(b, l, r);
                Cut(a, l, depth + 1);
                Cut(a, r, depth + 1);
            }
            return;
        }
        const double d1x = a.x[3] - a.x[0], d1y = a.y[3] - a.y[0], d2x = b.x[3] - b.x[0], d2y = b.y[3] - b.y[0];
        const double ex = b.x[0] - a.x[0], ey = b.y[0] - a.y[0], den = d1x * d2y - d1y * d2x;
        // Parallel or zero-length chords have no single crossing; leaving here also avoids a
        // division by zero below.
        if (std::fabs(den) < 1e-12) return;
        // Solves a0 + s * d1 = b0 + u * d2. Chords (0,0)-(10,0) and (5,-5)-(5,5) give den = 100, s
        // = 50 / 100 and u = 50 / 100, the middle of both.
        const double s = (ex * d2y - ey * d2x) / den, u = (ex * d1y - ey * d1x) / den;
        if (s < -1e-6 || s > 1 + 1e-6 || u < -1e-6 || u > 1 + 1e-6) return;
        // The test above lets s and u overshoot by 1e-6 so that a crossing at a joint is not lost
        // to rounding; the clamp brings them back into the span. On a span from 0.25 to 0.5, s =
        // 0.5 becomes 0.375.
        Add(a.t0 + std::clamp(s, 0.0, 1.0) * (a.t1 - a.t0), b.t0 + std::clamp(u, 0.0, 1.0) * (b.t1 - b.t0));
    }

    std::vector<Found> m_found;
    int m_steps = 0;
};

long HalvingAll()
{
    long n = 0;
    for (const Pair& p : Pairs()) n += HalvingCut(p.a, p.b).Count();
    return n;
}

void BM_EarlierHalvingCut(benchmark::State& state)
{
    long crossings = 0;
    for (auto _ : state) benchmark::DoNotOptimize(crossings = HalvingAll());
    state.counters["crossings"] = (double)crossings;
}
BENCHMARK(BM_EarlierHalvingCut)->Unit(benchmark::kMillisecond);

#ifdef VARNICA_HAVE_2GEOM
// The pairs converted to lib2geom's type, in the order of Pairs(). They are kept after the first
// call, so later calls time the crossing without the conversion.
const std::vector<std::pair<Geom::CubicBezier, Geom::CubicBezier>>& GeomPairs()
{
    static const auto pairs = [] {
        auto point = [](const Gdiplus::PointF& p) { return Geom::Point(p.X, p.Y); };
        std::vector<std::pair<Geom::CubicBezier, Geom::CubicBezier>> out;
        for (const Pair& p : Pairs())
            out.emplace_back(Geom::CubicBezier(point(p.a[0]), point(p.a[1]), point(p.a[2]), point(p.a[3])),
                             Geom::CubicBezier(point(p.b[0]), point(p.b[1]), point(p.b[2]), point(p.b[3])));
        return out;
    }();
    return pairs;
}

long GeomAll(std::vector<std::vector<Hit>>* hits)
{
    long n = 0;
    for (const auto& p : GeomPairs())
    {
        const std::vector<Geom::CurveIntersection> found = p.first.intersect(p.second);
        n += (long)found.size();
        if (!hits) continue;
        hits->emplace_back();
        for (const Geom::CurveIntersection& x : found) hits->back().push_back(Hit{x.point()[0], x.point()[1]});
    }
    return n;
}

void BM_Lib2geomCubicCrossing(benchmark::State& state)
{
    long crossings = 0;
    for (auto _ : state) benchmark::DoNotOptimize(crossings = GeomAll(nullptr));
    state.counters["crossings"] = (double)crossings;
}
BENCHMARK(BM_Lib2geomCubicCrossing)->Unit(benchmark::kMillisecond);

// Crossings of one list without a partner in the other within 0.5 units.
long Unmatched(const std::vector<Hit>& from, const std::vector<Hit>& to)
{
    long n = 0;
    for (const Hit& h : from)
    {
        // Partners are not used up, so two crossings may share one. A distance of (0.3,0.3) is
        // 0.42 and matches, (0.4,0.4) is 0.57 and does not.
        const bool near = std::any_of(to.begin(), to.end(), [&](const Hit& g) { return std::hypot(g.x - h.x, g.y - h.y) < 0.5; });
        if (!near) n++;
    }
    return n;
}

// Both in turn per iteration; the ratio of the sums.
void BM_CutRatio(benchmark::State& state)
{
    double ours = 0, theirs = 0, halving = 0;
    for (auto _ : state)
    {
        // The three cuts take turns within an iteration, so a slow spell of the machine is less
        // likely to fall on one of them alone.
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(OursAll(nullptr));
        auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(GeomAll(nullptr));
        auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(HalvingAll());
        auto t3 = std::chrono::steady_clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        theirs += std::chrono::duration<double>(t2 - t1).count();
        halving += std::chrono::duration<double>(t3 - t2).count();
    }
    std::vector<std::vector<Hit>> a, b;
    // Run again outside the timed loop, this time collecting the points.
    const long na = OursAll(&a), nb = GeomAll(&b);
    long unmatched = 0;
    // Counted in both directions, since Unmatched sees only what its first list has and the second
    // lacks.
    for (size_t i = 0; i < a.size() && i < b.size(); i++) unmatched += Unmatched(a[i], b[i]) + Unmatched(b[i], a[i]);
    state.counters["ours_over_lib2geom"] = theirs > 0 ? ours / theirs : 0;
    state.counters["halving_over_lib2geom"] = theirs > 0 ? halving / theirs : 0;
    state.counters["ours_crossings"] = (double)na;
    state.counters["lib2geom_crossings"] = (double)nb;
    state.counters["unmatched_within_half_unit"] = (double)unmatched;
}
BENCHMARK(BM_CutRatio)->Unit(benchmark::kMillisecond)->Iterations(5);
#endif
} // namespace
