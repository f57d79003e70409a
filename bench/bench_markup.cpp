// The mark-up reader's formula line against pandoc: the sixty test formulas a hundred times each
// through ReadLine, and pandoc -f latex -t native reading the same text in one file, its process
// start (measured on an empty file) taken off; the better of three runs each. The ReadLine row
// carries pandoc_ratio, its time over pandoc's: target at most 0.2.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>
#include "document/import/tex/txdocreader.h"
#include "document/import/tests/txformulas.h"
#include "document/style/esstylesheet.h"
#include "document/text/esequbox.h"

namespace
{
constexpr int kRepeats = 100;

double BestOf3(const std::string& command)
{
    double best = -1;
    for (int round = 0; round < 3; round++)
    {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) return -1;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (best < 0 || seconds < best) best = seconds;
    }
    return best;
}

// pandoc's reading of the formulas, without its process start; below 0 when it cannot run.
double PandocSeconds()
{
    static const double seconds = [] {
        const auto dir = std::filesystem::temp_directory_path() / ("bench-markup-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        const auto text = dir / "formulas.tex", empty = dir / "empty.tex";
        {
            std::ofstream f(text);
            for (int r = 0; r < kRepeats; r++)
                for (const char16_t* formula : txtest::kFormulas)
                {
                    f << '$';
                    for (const char16_t* c = formula; *c; c++) f << (char)*c;
                    f << "$\n\n";
                }
            std::ofstream(empty).flush();
        }
        const auto run = [](const std::filesystem::path& p) {
            return BestOf3("pandoc -f latex -t native '" + p.string() + "' >/dev/null 2>&1");
        };
        const double whole = run(text), start = run(empty);
        std::filesystem::remove_all(dir);
        if (whole < 0 || start < 0) return -1.0;
        std::printf("pandoc -f latex -t native: %.1f ms for %d formulas, %.1f ms of it the process start\n",
                    whole * 1e3, kRepeats * txtest::kFormulaCount, start * 1e3);
        return whole - start;
    }();
    return seconds;
}

void BM_MarkupReadLine(benchmark::State& state)
{
    const double pandoc = PandocSeconds();
    esStyleSheet sheet(nullptr);
    std::vector<std::u16string> texts;
    for (const char16_t* formula : txtest::kFormulas) texts.emplace_back(formula);
    double total = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int r = 0; r < kRepeats; r++)
            for (const std::u16string& text : texts)
            {
                esEquBox box;
                txDocReader reader(emark_latex);
                benchmark::DoNotOptimize(reader.ReadLine(&sheet, text.data(), (int)text.size(), &box));
            }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (pandoc <= 0)
    {
        state.SkipWithError("pandoc does not run");
        return;
    }
    state.counters["pandoc_ratio"] = total / (double)state.iterations() / pandoc;
}
BENCHMARK(BM_MarkupReadLine)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
