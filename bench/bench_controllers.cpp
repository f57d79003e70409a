// One drag step of a plain controller that binds vertex 0 of 1,000 polylines, beside the same
// 1,000 vertex moves made directly through esSeg::MovePoint in the same run. The target: the
// controller's step within 2x of the direct moves.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegon.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esctrlpoint.h"
#include "document/shapes/esgraphworker.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esshapeline.h"

namespace
{
const int kBound = 1000;

struct Construction
{
    Construction()
    {
        for (int i = 0; i < kBound; ++i)
        {
            const POINT pts[] = {{i * 10, 0}, {i * 10, 500}};
            auto* line = new esShapeLine();
            line->Insert(new esSegGon(pts, 2, nullptr), nullptr, 0);
            box.AddItem(line);
            segs.push_back(line->GetSeg());
        }
        esSnapManager snap;
        snap.PlatformBeginSnap({0, -100}, 10, 0);
        auto* shape = new esShapeControl(&snap, 0x7101);
        box.AddItem(shape);
        ctrl = shape->GetCtrl();
        for (esSeg* seg : segs) ctrl->AddCtrlPoint(seg, 0, 0x1000);
        // Called once after every binding is in place, which keeps this preparation out of the
        // timed steps.
        ctrl->OnPreMovePoint(&worker, 0);
    }
    esShapeBox box;
    std::vector<esSeg*> segs;
    esCtrlPoint* ctrl = nullptr;
    esGraphWorker worker;
};

// Built on the first call, before the caller's timed loop, and then shared: the second benchmark
// starts from the positions the first one left.
Construction& The()
{
    static Construction c;
    return c;
}

void BM_ControllerDragStep(benchmark::State& state)
{
    Construction& c = The();
    int step = 0;
    for (auto _ : state)
    {
        esObjCheck check;
        // The target repeats after 35 steps and differs from the one before, so each step asks for
        // a real move; step 8 gives (1, -103).
        c.ctrl->MovePoint(zPoint(step % 7, -100 - step % 5), 0, 0, &check);
        ++step;
    }
    benchmark::DoNotOptimize(c.segs.back()->GetVertexCount());
    state.SetItemsProcessed(state.iterations() * kBound);
}

void BM_DirectVertexMoves(benchmark::State& state)
{
    Construction& c = The();
    int step = 0;
    for (auto _ : state)
    {
        esObjCheck check;
        const zPoint pt(step % 7, -100 - step % 5);
        for (esSeg* seg : c.segs)
        {
            // One check object serves all the segments of a step, so it is reset before each move.
            check.ResetLinkEnds();
            seg->MovePoint(pt, 0, 0x300, &check);
            seg->SetModifiedFlags(0);
        }
        ++step;
    }
    benchmark::DoNotOptimize(c.segs.back()->GetVertexCount());
    state.SetItemsProcessed(state.iterations() * kBound);
}
} // namespace

BENCHMARK(BM_ControllerDragStep);
BENCHMARK(BM_DirectVertexMoves);
