// The scene of the renderer benchmark (10,000 random anti-aliased paths on a 2000 x 2000
// surface, each filled and stroked with its own colours and width) drawn through the drawing
// facade with facade resources, beside the same fill and stroke calls made on the GDI+ renderer
// directly, with the sources realised once and updated per path as the facade does.
#include <benchmark/benchmark.h>

#include "graphics/render/egbrush.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egitems.h"
#include "graphics/render/gprender.h"
#include "bench_scene.h"
#include "testsupport/testsupport.h"

#include <gdiplus.h>
#include <windows.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
using namespace bench_scene;

void BM_FacadeFillStroke(benchmark::State& state)
{
    GdiplusSession session;
    testsupport::DibSurface target(kSize, kSize);
    eg_graphics::egGraphics graphics(target.dc(), 1.0f, 1.0f, eg_gi::egDeviceGdiplus);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);

    std::vector<std::unique_ptr<eg_graphics::egPath>> paths;
    for (const Figure& f : figures())
    {
        auto path = std::make_unique<eg_graphics::egPath>();
        path->AddBeziers(f.points.data(), (int)f.points.size());
        path->CloseFigure();
        paths.push_back(std::move(path));
    }
    eg_graphics::egSolidBrush brush{Gdiplus::Color(0xFF000000)};
    eg_graphics::egPen pen(0xFF000000, 1.0f);

    for (auto _ : state)
    {
        graphics.Clear(Gdiplus::Color(0xFFFFFFFF));
        for (size_t i = 0; i < paths.size(); i++)
        {
            const Figure& f = figures()[i];
            brush.SetColor(f.fill);
            pen.SetColor(Gdiplus::Color(f.stroke));
            pen.SetWidth(f.width);
            graphics.FillPath(&brush, paths[i].get());
            graphics.DrawPath(&pen, paths[i].get());
        }
        FlushGdiplus(graphics);
    }
    state.SetItemsProcessed(state.iterations() * kPaths);
}

void BM_RendererFillStrokeDirect(benchmark::State& state)
{
    TimeSceneFrames<eg_gdiplus::CGpRender>(state, [](auto& renderer, RendererScene& scene) {
        DrawSceneFigures(renderer, scene, [&](size_t i) {
            renderer.FillPath(scene.brush(), scene.path(i));
            renderer.DrawPath(scene.pen(), scene.path(i));
        });
        FlushGdiplus(renderer);
    });
}
} // namespace

BENCHMARK(BM_FacadeFillStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RendererFillStrokeDirect)->Unit(benchmark::kMillisecond);
