// Filling and stroking 10,000 random anti-aliased paths on a 2000 x 2000 surface: through the
// Direct2D renderer (one drawing phase per frame, sources realised once, colours updated per path,
// as the drawing facade drives it) and the same drawing made directly with cairo in the same run.
// The scene is the one of bench_render (same seed and figures).
#include <benchmark/benchmark.h>

#include "graphics/render/dxrender.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/egitems.h"
#include "bench_scene.h"
#include "testsupport/testsupport.h"

#include <gdiplus.h>
#include <windows.h>

#include <cairo.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
using namespace bench_scene;

void BM_DxRendererFillStroke(benchmark::State& state)
{
    TimeSceneFrames<eg_d2d::DxRender>(state, [](auto& renderer, RendererScene& scene) {
        renderer.BeginDraw();
        DrawSceneFigures(renderer, scene,
                         [&](size_t i) { renderer.FillAndDrawPath(scene.pen(), scene.brush(), scene.path(i)); });
        renderer.EndDraw();
    });
}

void BM_DxCairoFillStroke(benchmark::State& state)
{
    DrawWithCairo(state);
}
} // namespace

BENCHMARK(BM_DxRendererFillStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxCairoFillStroke)->Unit(benchmark::kMillisecond);
