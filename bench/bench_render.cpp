// Filling and stroking 10,000 random anti-aliased paths on a 2000 x 2000 surface: through the
// GDI+ renderer (as the drawing facade drives it: sources realised once, colours updated per
// path) and the same drawing made directly with cairo.
#include <benchmark/benchmark.h>

#include "graphics/render/egbrush.h"
#include "graphics/render/egitems.h"
#include "graphics/render/gprender.h"
#include "bench_scene.h"
#include "testsupport/testsupport.h"

#include <gdiplus.h>
#include <windows.h>

#include <cairo.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
using namespace bench_scene;

void BM_RendererFillStroke(benchmark::State& state)
{
    TimeSceneFrames<eg_gdiplus::CGpRender>(state, [](auto& renderer, RendererScene& scene) {
        DrawSceneFigures(renderer, scene,
                         [&](size_t i) { renderer.FillAndDrawPath(scene.pen(), scene.brush(), scene.path(i)); });
        FlushGdiplus(renderer);
    });
}

void BM_CairoFillStroke(benchmark::State& state)
{
    DrawWithCairo(state);
}
} // namespace

BENCHMARK(BM_RendererFillStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoFillStroke)->Unit(benchmark::kMillisecond);
