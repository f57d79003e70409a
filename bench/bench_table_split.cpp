// Splitting a 4 x 20,000 cell selection into 4 columns and 3 rows each, beside building the
// same 16 x 60,000 grid fresh, in the same run (target: within 5x).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_ratio.h"
#include "document/tables/escellsel.h"
#include "document/tables/esdatatable.h"
#include "document/tables/essite.h"

namespace
{
constexpr int kCols = 4;
constexpr int kRows = 20000;
constexpr int kAcross = 4;
constexpr int kDown = 3;

// The cell and its first item are dereferenced unchecked, so col and row count from 0 within the
// grid and the cell must hold an item.
esSite At(const esTable& table, int col, int row)
{
    return esSite(ePos(table.GetGUCell(col, row)->GetFirst(), 0, ES_TRIM_NORMAL));
}

void BM_SplitTallSelection(benchmark::State& state)
{
    for (auto _ : state)
    {
        // A split changes the grid, so each iteration starts from a new 4 x 20,000 table, built
        // off the clock.
        state.PauseTiming();
        auto table = std::make_unique<esDataTable>();
        table->SetGrid(kCols, kRows);
        table->ResetGUArray(1);
        const eCellRange range(table.get(), At(*table, 0, 0), At(*table, kCols - 1, kRows - 1), 0);
        state.ResumeTiming();
        // The counts are read only after a successful split: 20,000 * 3 = 60,000 rows and 4 * 4 =
        // 16 columns.
        if (!table->SplitCells(range, kAcross, kDown) || table->GetRowCount() != kRows * kDown ||
            table->GetColCount() != kCols * kAcross)
        {
            state.SkipWithError("the split gives another grid");
            return;
        }
        // Freed here by hand, since the pointer's own release at the end of the loop body would be
        // timed.
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}

void BM_BuildSameGridFresh(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Here construction is the measured work, so the clock stops only for the release.
        auto table = std::make_unique<esDataTable>();
        table->SetGrid(kCols * kAcross, kRows * kDown);
        table->ResetGUArray(1);
        benchmark::DoNotOptimize(table->GetFirstCell());
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(BM_SplitTallSelection)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(3);
BENCHMARK(BM_BuildSameGridFresh)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(3);

int main(int argc, char** argv)
{
    // Both strings must match the function names that BENCHMARK registers.
    return bench_ratio::RunAndCompare(argc, argv, "BM_SplitTallSelection", "BM_BuildSameGridFresh", 5.0,
                                      "a 4 x 20,000 split into 4 x 3 against the same grid built fresh");
}
