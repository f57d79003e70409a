// Curve sampling: sin(x)*x and 1/x over [-10, 10] through the sampler (grid, midpoints, jump and
// edge bisection, point storage) beside a plain loop evaluating the same formula at the same
// 0.01 grid in the same run (target: within 3x of the loop; the sampler evaluates about twice per
// grid step). The circle x^2 + y^2 = 4 as an equation (two branches) should take under 20 ms.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/dialogs/function/epstks.h"
#include "document/plots/esaxismetric.h"
#include "document/plots/esexpress.h"
#include "document/plots/esparams.h"
#include "document/plots/esparamsheet.h"

namespace
{
esAxisMetric Metric()
{
    esAxisMetric m;
    m.SetRange(-10, -10, 10, 10);
    return m;
}

// A formula in x giving y; Read skips the run where the text does not read.
struct Formula
{
    esParams params{9, u"x", nullptr, nullptr, u"y"};
    esExpress e;

    bool Read(benchmark::State& state, const char16_t* text)
    {
        if (e.Read(text, &params, esExpress::EndOfText)) return true;
        state.SkipWithError("the formula does not read");
        return false;
    }
};

void Sampler(benchmark::State& state, const char16_t* text)
{
    Formula f;
    if (!f.Read(state, text)) return;
    esAxisMetric m = Metric();
    for (auto _ : state)
    {
        epStksSet set;
        benchmark::DoNotOptimize(set.SampleExplicitCurve(&f.e, &f.params, &m));
    }
}

void PlainLoop(benchmark::State& state, const char16_t* text)
{
    Formula f;
    if (!f.Read(state, text)) return;
    for (auto _ : state)
    {
        double sum = 0;
        for (int k = -1000; k <= 1000; ++k)
        {
            f.params.SetVar(1, k / 100.0);
            if (f.e.CalculateProc(&f.params) && std::isfinite(f.e.result)) sum += f.e.result;
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_SamplerWave(benchmark::State& state)
{
    Sampler(state, u"sin(x)*x");
}
void BM_LoopWave(benchmark::State& state)
{
    PlainLoop(state, u"sin(x)*x");
}
void BM_SamplerInverse(benchmark::State& state)
{
    Sampler(state, u"1/x");
}
void BM_LoopInverse(benchmark::State& state)
{
    PlainLoop(state, u"1/x");
}

void BM_CircleEquation(benchmark::State& state)
{
    esParams params(3, u"x", u"y", nullptr, nullptr);
    esParamSheet sheet;
    if (!sheet.GetBox(2)->Read(u"1", &params, esExpress::EndOfText) ||
        !sheet.GetBox(0)->Read(u"x^2-4", &params, esExpress::EndOfText))
    {
        state.SkipWithError("the coefficients do not read");
        return;
    }
    sheet.SetInfo(4);
    esAxisMetric m = Metric();
    for (auto _ : state)
    {
        epStksSet set;
        benchmark::DoNotOptimize(set.SampleImplicitCurve(&sheet, &params, &m));
    }
}
} // namespace

BENCHMARK(BM_SamplerWave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoopWave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SamplerInverse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoopInverse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CircleEquation)->Unit(benchmark::kMicrosecond);
