// The four combinations of two closed outlines held against the even-odd rule on the operands
// themselves: at every sample point farther than the nearness rule from both outlines the result
// must be inside exactly when the operation says so; results never hold figures without area.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "document/geometry/tests/wqoutline_fixture.h"
#include "document/geometry/wqtwins.h"
#include "document/segments/esseg.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

namespace
{
using AreaFigures = std::vector<std::vector<POINT>>;

int AreaEvenOdd(const AreaFigures& figures, double x, double y)
{
    int inside = 0;
    for (const std::vector<POINT>& f : figures)
        for (size_t i = 0; i < f.size(); i++)
        {
            const POINT& s = f[i];
            const POINT& e = f[(i + 1) % f.size()];
            if ((s.y > y) == (e.y > y)) continue;
            if (s.x + (double)(e.x - s.x) * (y - s.y) / (e.y - s.y) < x) inside ^= 1;
        }
    return inside;
}

double AreaDistanceToEdges(const AreaFigures& figures, double x, double y)
{
    double best = 1e300;
    for (const std::vector<POINT>& f : figures)
        for (size_t i = 0; i < f.size(); i++)
        {
            const double ax = f[i].x, ay = f[i].y;
            const double dx = f[(i + 1) % f.size()].x - ax, dy = f[(i + 1) % f.size()].y - ay;
            const double len = dx * dx + dy * dy;
            double u = len > 0 ? ((x - ax) * dx + (y - ay) * dy) / len : 0;
            u = std::max(0.0, std::min(1.0, u));
            best = std::min(best, std::hypot(x - ax - u * dx, y - ay - u * dy));
        }
    return best;
}

int AreaWanted(unsigned mode, int a, int b)
{
    switch (mode)
    {
    case 0: return a && b;
    case 1: return a || b;
    case 2: return a && !b;
    default: return b && !a;
    }
}

// Every mode: a result (not null), no figure of fewer than three corners, and the even-odd
// answer of the result at grid points clear of both outlines.
void ExpectCombinations(const std::vector<POINT>& a, const std::vector<POINT>& b, const std::string& name)
{
    const AreaFigures fa{a}, fb{b};
    LONG l = a[0].x, t = a[0].y, r = l, bt = t;
    for (const AreaFigures* fs : {&fa, &fb})
        for (const POINT& p : (*fs)[0])
        {
            l = std::min(l, p.x), r = std::max(r, p.x);
            t = std::min(t, p.y), bt = std::max(bt, p.y);
        }
    for (unsigned mode = 0; mode < 4; mode++)
    {
        wqTwinsLineList twins;
        wqtest::AddFigure(twins.m_listA, a, 1);
        wqtest::AddFigure(twins.m_listB, b, 1);
        std::unique_ptr<esShapePath> path(twins.Combine(mode));
        ASSERT_NE(path, nullptr) << name << " mode " << mode;
        const AreaFigures got = wqtest::FiguresOf(path.get());
        for (const std::vector<POINT>& f : got) EXPECT_GE(f.size(), 3u) << name << " mode " << mode;
        int wrong = 0, samples = 0;
        const int steps = 48;
        for (int i = 0; i < steps; i++)
            for (int j = 0; j < steps; j++)
            {
                const double x = l - 20 + (r - l + 40) * (i + 0.37) / steps;
                const double y = t - 20 + (bt - t + 40) * (j + 0.61) / steps;
                if (AreaDistanceToEdges(fa, x, y) < 6 || AreaDistanceToEdges(fb, x, y) < 6) continue;
                samples++;
                wrong += AreaEvenOdd(got, x, y) != AreaWanted(mode, AreaEvenOdd(fa, x, y), AreaEvenOdd(fb, x, y));
            }
        EXPECT_GT(samples, steps * steps / 4) << name;
        EXPECT_EQ(wrong, 0) << name << " mode " << mode;
    }
}

std::vector<POINT> AreaBox(LONG l, LONG t, LONG r, LONG b)
{
    return {{l, t}, {r, t}, {r, b}, {l, b}};
}

// A round outline of n corners whose radius jumps at random by up to `jitter` from corner to corner.
std::vector<POINT> AreaJittered(wqtest::SeededRandom& r, int n, LONG cx, LONG cy, LONG jitter)
{
    std::vector<POINT> pts;
    for (int i = 0; i < n; i++)
    {
        const double a = 6.283185307179586 * i / n;
        const double radius = 3000 + r.Next(-jitter, jitter);
        pts.push_back(POINT{cx + (LONG)(radius * std::cos(a)), cy + (LONG)(radius * std::sin(a))});
    }
    return pts;
}

// A smooth wobbly round outline of n corners about (cx, 0).
std::vector<POINT> AreaWobbly(int n, double cx, double radius, double phase)
{
    std::vector<POINT> out;
    for (int i = 0; i < n; i++)
    {
        const double a = 6.283185307179586 * i / n + phase;
        const double rr = radius * (1 + 0.03 * std::sin(7 * a));
        out.push_back(POINT{(LONG)std::lround(cx + rr * std::sin(a)), (LONG)std::lround(-rr * std::cos(a))});
    }
    return out;
}
} // namespace

TEST(WqTwinsArea, NearTouchingAndSharedSquares)
{
    struct Case
    {
        const char* name;
        std::vector<POINT> a, b;
    };
    const Case cases[] = {
        {"apart by 6", AreaBox(0, 0, 1000, 1000), AreaBox(1006, 0, 2006, 1000)},
        {"apart by 3", AreaBox(0, 0, 1000, 1000), AreaBox(1003, 0, 2003, 1000)},
        {"overlap by 3", AreaBox(0, 0, 1000, 1000), AreaBox(997, 0, 1997, 1000)},
        {"overlap by 8", AreaBox(0, 0, 1000, 1000), AreaBox(992, 13, 1992, 1013)},
        {"one shared edge", AreaBox(0, 0, 1000, 1000), AreaBox(1000, 0, 2000, 1000)},
        {"part of an edge shared", AreaBox(0, 0, 1000, 1000), AreaBox(1000, 400, 2000, 1400)},
        {"corner on corner", AreaBox(0, 0, 1000, 1000), AreaBox(1000, 1000, 2000, 2000)},
        {"inside touching two sides", AreaBox(0, 0, 1000, 1000), AreaBox(0, 0, 500, 500)},
        {"inside by 2 from a side", AreaBox(0, 0, 1000, 1000), AreaBox(2, 300, 600, 700)},
    };
    for (const Case& c : cases) ExpectCombinations(c.a, c.b, c.name);
}

TEST(WqTwinsArea, JitteredManyGons)
{
    struct Case
    {
        int n;
        LONG jitter;
        std::uint64_t seed;
    };
    // The last two: many corners a few units apart, where the two outlines cross at shallow
    // angles among rings of near points.
    const Case cases[] = {{60, 400, 1}, {200, 400, 2}, {300, 150, 3}, {500, 60, 4}, {3000, 400, 13}, {3000, 2, 21}};
    for (const Case& c : cases)
    {
        wqtest::SeededRandom r{c.seed};
        const std::vector<POINT> a = AreaJittered(r, c.n, 0, 0, c.jitter);
        const std::vector<POINT> b = AreaJittered(r, c.n, 1500, 700, c.jitter);
        ExpectCombinations(a, b, "jittered " + std::to_string(c.n));
    }
}

// A jittered round outline against a polygon of random corners that crosses itself everywhere.
TEST(WqTwinsArea, RoundOutlineAgainstSelfCrossingPolygon)
{
    for (std::uint64_t seed : {8, 31})
    {
        wqtest::SeededRandom r{seed};
        const std::vector<POINT> a = AreaJittered(r, 200, 0, 0, 400);
        std::vector<POINT> b;
        for (int i = 0; i < 200; i++) b.push_back(POINT{1500 + r.Next(-3000, 3000), 700 + r.Next(-3000, 3000)});
        ExpectCombinations(a, b, "self-crossing " + std::to_string(seed));
    }
}

// Smooth round outlines cut finely: every corner of the kept stretches stays in the result.
TEST(WqTwinsArea, FinelyCutRoundOutlinesKeepTheirCorners)
{
    for (int n : {100, 400})
        ExpectCombinations(AreaWobbly(n, 0, 3000, 0), AreaWobbly(n, 1500, 2700, 0.001), "wobbly " + std::to_string(n));
}

// Round outlines of 10,000 corners, about 6 units apart: where they cross, pieces shorter than
// the nearness rule shrink into one ring; they must not come out as figures of their own.
TEST(WqTwinsArea, FineRoundOutlinesGiveOneUnion)
{
    const std::vector<POINT> a = AreaWobbly(10000, 0, 10000, 0), b = AreaWobbly(10000, 6000, 9000, 0.001);
    wqTwinsLineList twins;
    wqtest::AddFigure(twins.m_listA, a, 1);
    wqtest::AddFigure(twins.m_listB, b, 1);
    std::unique_ptr<esShapePath> path(twins.Combine(1));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetListCount(), 1);
}
