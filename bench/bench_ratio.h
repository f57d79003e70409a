// A console reporter that keeps each benchmark's best processor time per iteration, and the line
// a benchmark prints for its ratio against the baseline measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench_ratio
{
class BestTimes : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.run_type != Run::RT_Iteration) continue;
            // The best repetition: the machine's other work only ever adds time.
            double& best = times[run.run_name.function_name];
            const double time = run.GetAdjustedCPUTime();
            if (best == 0.0 || time < best) best = time;
            unit = benchmark::GetTimeUnitString(run.time_unit);
        }
    }
    std::map<std::string, double> times;
    const char* unit = "";
};

// Runs the registered benchmarks and prints ours against the baseline; 0 when a filter left one out.
inline int RunAndCompare(int argc, char** argv, const char* ours, const char* baseline, double target,
                         const char* what)
{
    benchmark::Initialize(&argc, argv);
    BestTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double a = reporter.times[ours];
    const double b = reporter.times[baseline];
    if (a <= 0.0 || b <= 0.0) return 0;
    std::printf("%s: %.3f %s against %.3f %s, ratio %.2f (target <= %.1f)%s\n", what, a, reporter.unit, b,
                reporter.unit, a / b, target, a / b <= target ? "" : "  MISSED");
    return 0;
}
} // namespace bench_ratio
