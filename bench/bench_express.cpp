// Formula evaluation: "2x^2-3sin(x)+a" read once and evaluated at 1,000,000 values of x, beside
// muparser on the same formula over the same points in the same run (target: within 2x). Both
// sums are printed and must agree; the program fails when they do not.
#include <benchmark/benchmark.h>

#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "bench_ratio.h"
#include "document/plots/esexpress.h"
#include "document/plots/esparams.h"

namespace
{
constexpr int kPoints = 1000000;
constexpr double kA = 0.75;

// Spreads the points evenly from -10 up to, but not including, 10: i = 0 gives -10, 500,000 gives
// 0 and 999,999 gives 9.99998. The product is a double, so the division keeps its fraction.
double PointAt(int i)
{
    return -10.0 + 20.0 * i / kPoints;
}

// Each benchmark leaves the sum of one pass here under its own key, and main compares the two.
// Repetitions overwrite the entry.
std::map<std::string, double> g_sums;

void BM_ExpressEvaluate(benchmark::State& state)
{
    esParams params(3, u"x", u"y", nullptr, nullptr);
    params.RegisterParam(zwstr(u"a"), kA);
    esExpress e;
    if (!e.Read(u"2x^2-3sin(x)+a", &params, esExpress::EndOfText))
    {
        state.SkipWithError("the formula does not read");
        return;
    }
    double sum = 0.0;
    for (auto _ : state)
    {
        // Starting again in each iteration keeps the sum that of a single pass, however many
        // iterations the library chooses.
        sum = 0.0;
        for (int i = 0; i < kPoints; ++i)
        {
            params.SetVar(1, PointAt(i));
            // A point that fails to evaluate adds nothing, which shows up as a difference between
            // the sums in main.
            if (e.Calculate(&params)) sum += e.result;
        }
        benchmark::DoNotOptimize(sum);
    }
    g_sums["express"] = sum;
}

void BM_MuParserEvaluate(benchmark::State& state)
{
    double x = 0.0;
    double a = kA;
    mu::Parser parser;
    // The parser keeps the addresses of x and a, so both must outlive it, and assigning x is
    // enough to move the next Eval to a new point.
    parser.DefineVar("x", &x);
    parser.DefineVar("a", &a);
    // muParser needs the multiplication signs written out, while the other reader takes 2x and
    // 3sin(x) as they stand.
    parser.SetExpr("2*x^2-3*sin(x)+a");
    double sum = 0.0;
    for (auto _ : state)
    {
        sum = 0.0;
        for (int i = 0; i < kPoints; ++i)
        {
            x = PointAt(i);
            sum += parser.Eval();
        }
        benchmark::DoNotOptimize(sum);
    }
    g_sums["muparser"] = sum;
}

} // namespace

BENCHMARK(BM_ExpressEvaluate)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_MuParserEvaluate)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench_ratio::BestTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ours = reporter.times["BM_ExpressEvaluate"];
    const double theirs = reporter.times["BM_MuParserEvaluate"];
    if (ours <= 0.0 || theirs <= 0.0) return 0; // a filter left one out
    const double sumOurs = g_sums["express"];
    const double sumTheirs = g_sums["muparser"];
    // The floor of 1e-300 avoids dividing by zero. The sums are near 6.74e7, so the limit of 1e-9
    // allows them to differ by about 0.07.
    const double difference = std::fabs(sumOurs - sumTheirs) / std::fmax(std::fabs(sumTheirs), 1e-300);
    std::printf("express %.3f ms, muparser %.3f ms, ratio %.2f (target <= 2.0)\n", ours, theirs,
                ours / theirs);
    std::printf("sums %.17g and %.17g, relative difference %.3g (must be <= 1e-9)\n", sumOurs, sumTheirs,
                difference);
    // Only the sums decide the exit code; a ratio above the target is just printed. A NaN
    // difference fails the comparison and returns 1.
    return difference <= 1e-9 ? 0 : 1;
}
