// Angular dimensions: 10 000 dimensions of one row of three items (a row head and two chain
// items, 40 degrees each), each built, labelled with its measured angle and laid out; beside them
// python3-ezdxf builds and renders the same angular dimensions (one of its dimensions per item)
// in the same run. Target: at least as many dimensions per second as ezdxf.
//
// ezdxf is a Python library: its rate is measured once, on a smaller batch, by running
// /usr/bin/python3 with the script below, and reported as the counter "ezdxf_dims_per_s".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_ezdxf.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/segments/esvdim.h"
#include "document/segments/esvl.h"
#include "document/style/esstylesheet.h"

namespace
{
constexpr int kDims = 10000;
constexpr int kItems = 3;
constexpr int kEzdxfDims = 200;
constexpr float kStep = 0.6981317f; // 40 degrees

// One dimension about (n mod 97, 0): the base ray up, items at 40, 80 and 120 degrees, radius 2000.
std::unique_ptr<esVDim> Make(esStyleSheet* sheet, int n)
{
    auto dim = std::make_unique<esVDim>();
    const POINT centre{n % 97, 0};
    dim->AddLines(&centre, 1);
    dim->CreateBzStyle(2, sheet);
    dim->m_nFeatureDist = 1600;
    tag_VLABLEINFO seed{1600, 2000, 0, kStep, 1, 0x1003};
    auto* row = new esMainVL(&seed);
    dim->AddNew(row);
    for (int i = 1; i < kItems; i++)
    {
        seed.fEndAngle = kStep * (float)(i + 1);
        row->AddNewVL(new esVL(&seed));
    }
    // Each item shows its measured value, as the host gives it after creation.
    for (esVL* item = row; item; item = item->m_pChainNext)
    {
        item->m_box.Initialize(sheet);
        item->m_box.InitText(zwstr(u"40.0\u00B0"), zwstr(), zwstr(), sheet);
    }
    dim->RecalcLayout();
    return dim;
}

void BM_AngularDims(benchmark::State& state)
{
    TimeDimensionBatches(state, kDims, Make);
}
BENCHMARK(BM_AngularDims)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The body of the script's loop over k (bench_ezdxf.h writes the rest).
const char* kEzdxfLoop = R"(    cx = k % 97
    for i in range(3):
        a0 = 90 - 40 * i
        a1 = a0 - 40
        p1 = (cx + 1600 * math.cos(math.radians(a0)), 1600 * math.sin(math.radians(a0)))
        p2 = (cx + 1600 * math.cos(math.radians(a1)), 1600 * math.sin(math.radians(a1)))
        base = (cx + 2000 * math.cos(math.radians(a0 - 20)), 2000 * math.sin(math.radians(a0 - 20)))
        dim = msp.add_angular_dim_3p(base=base, center=(cx, 0), p1=p2, p2=p1, dimstyle="EZDXF")
        dim.render()
)";

void BM_EzdxfAngularDims(benchmark::State& state)
{
    ReportEzdxfRate(state, kEzdxfLoop, kEzdxfDims);
}
BENCHMARK(BM_EzdxfAngularDims)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
