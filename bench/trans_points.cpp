// The scratch buffer of transformed points beside the plain loop it replaces, in the same run
// (target: within 1.3x of the loop's time): one iteration is 1 000 000 calls on 100 points,
// - GetTransPoints through a rotation and scale, the copy made in the per-thread buffer;
// - the same 100 points copied into an array and mapped point by point with
//   cairo_matrix_transform_point, then rounded to integers the same way.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "document/segments/estranspoints.h"

namespace
{
constexpr int kPoints = 100;
constexpr int kCalls = 1000000;

std::vector<POINT> Outline()
{
    std::vector<POINT> pts(kPoints);
    for (int i = 0; i < kPoints; i++)
        pts[i] = POINT{(LONG)std::lround(5000 * std::cos(0.0628 * i)), (LONG)std::lround(3000 * std::sin(0.0628 * i))};
    return pts;
}

void BM_GetTransPoints(benchmark::State& state)
{
    const std::vector<POINT> src = Outline();
    Gdiplus::Matrix m(0.8f, 0.6f, -0.6f, 0.8f, 120.5f, -40.25f);
    for (auto _ : state)
    {
        long sum = 0;
        for (int i = 0; i < kCalls; i++)
        {
            const POINT* out = GetTransPoints(src.data(), kPoints, &m);
            sum += out[i % kPoints].x;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_GetTransPoints)->Unit(benchmark::kMillisecond);

void BM_CairoTransformLoop(benchmark::State& state)
{
    const std::vector<POINT> src = Outline();
    cairo_matrix_t m;
    cairo_matrix_init(&m, 0.8, 0.6, -0.6, 0.8, 120.5, -40.25);
    std::vector<POINT> out(kPoints);
    for (auto _ : state)
    {
        long sum = 0;
        for (int i = 0; i < kCalls; i++)
        {
            std::memcpy(out.data(), src.data(), sizeof(POINT) * kPoints);
            for (POINT& p : out)
            {
                double x = p.x, y = p.y;
                cairo_matrix_transform_point(&m, &x, &y);
                p = POINT{(LONG)std::lround(x), (LONG)std::lround(y)};
            }
            benchmark::DoNotOptimize(out.data());
            sum += out[i % kPoints].x;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_CairoTransformLoop)->Unit(benchmark::kMillisecond);
} // namespace
