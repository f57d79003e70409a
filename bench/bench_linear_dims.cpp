// Linear dimensions: 10 000 dimensions of 3 rows x 3 items (a row head and two chain items),
// each built, labelled with its measured texts and laid out; beside them python3-ezdxf builds
// and renders the same linear dimensions (one of its dimensions per item, chained along each
// row) in the same run. Target: at least as many dimensions per second as ezdxf.
//
// ezdxf is a Python library: its rate is measured once, on a smaller batch, by running
// /usr/bin/python3 with the script below, and reported as the counter "ezdxf_dims_per_s".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_ezdxf.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/segments/eshdim.h"
#include "document/segments/eshl.h"
#include "document/style/esstylesheet.h"

namespace
{
constexpr int kDims = 10000;
constexpr int kRows = 3;
constexpr int kItems = 3;
constexpr int kEzdxfDims = 200;

// One dimension: rows at -2000, -3600 and -5200, items 1500 apart.
std::unique_ptr<esHDim> Make(esStyleSheet* sheet, int n)
{
    auto dim = std::make_unique<esHDim>();
    const POINT base{n % 97, 0};
    dim->AddLines(&base, 1);
    dim->CreateBzStyle(1, sheet);
    for (int r = 0; r < kRows; r++)
    {
        auto* row = new esMainHL(r == 0 ? -2000 : -1600 * r, zPoint(base.x + 1500 + 700 * r, 0));
        dim->AddNew(row);
        for (int i = 1; i < kItems; i++) row->AddNewHL(new esHL(zPoint(base.x + 1500 * (i + 1) + 700 * r, 300)));
    }
    // Each item shows its measured value, as the host gives it after creation.
    for (esMainHL* row = dim->m_pFirstRow; row; row = row->m_pNextRow)
    {
        int prev = base.x;
        for (esHL* item = row; item; item = item->m_pChainNext)
        {
            item->m_box.Initialize(sheet);
            item->m_box.InitText(esDimenStyle::FormatString(item->m_ptFeature.x - prev, 2), zwstr(), zwstr(), sheet);
            prev = item->m_ptFeature.x;
        }
    }
    dim->RecalcLayout();
    return dim;
}

void BM_LinearDims(benchmark::State& state)
{
    TimeDimensionBatches(state, kDims, Make);
}
BENCHMARK(BM_LinearDims)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The body of the script's loop over k (bench_ezdxf.h writes the rest).
const char* kEzdxfLoop = R"(    bx = k % 97
    for r in range(3):
        y = -2000 - 1600 * r
        prev = bx
        for i in range(3):
            x = bx + 1500 * (i + 1) + 700 * r
            dim = msp.add_linear_dim(base=(x, y), p1=(prev, 0), p2=(x, 300 if i else 0), dimstyle="EZDXF")
            dim.render()
            prev = x
)";

void BM_EzdxfLinearDims(benchmark::State& state)
{
    ReportEzdxfRate(state, kEzdxfLoop, kEzdxfDims);
}
BENCHMARK(BM_EzdxfLinearDims)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
