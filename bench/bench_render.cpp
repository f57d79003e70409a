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
    GdiplusSession session;
    testsupport::DibSurface target(kSize, kSize);
    eg_gdiplus::CGpRender renderer(target.dc(), 1.0f, 1.0f);
    renderer.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);

    RendererScene scene(renderer);

    for (auto _ : state)
    {
        renderer.Clear(Gdiplus::Color(0xFFFFFFFF));
        for (size_t i = 0; i < scene.size(); i++)
        {
            scene.Select(i, renderer);
            renderer.FillAndDrawPath(scene.pen(), scene.brush(), scene.path(i));
        }
        static_cast<Gdiplus::Graphics*>(renderer.GetNativeObject())->Flush(Gdiplus::FlushIntentionSync);
    }
    state.SetItemsProcessed(state.iterations() * kPaths);
}

void BM_CairoFillStroke(benchmark::State& state)
{
    DrawWithCairo(state);
}
} // namespace

BENCHMARK(BM_RendererFillStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoFillStroke)->Unit(benchmark::kMillisecond);
