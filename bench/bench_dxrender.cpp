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
    GdiplusSession session;
    testsupport::DibSurface target(kSize, kSize);
    eg_d2d::DxRender renderer(target.dc(), 1.0f, 1.0f);
    renderer.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);

    std::vector<std::unique_ptr<eg_gi::eg_path>> paths;
    for (const Figure& f : figures())
    {
        auto path = std::make_unique<eg_gi::eg_path>();
        path->get_path()->AddBeziers(f.points.data(), (int)f.points.size());
        path->get_path()->CloseFigure();
        path->set_instance(renderer.CreateGeometry(path.get()));
        paths.push_back(std::move(path));
    }
    eg_gi::eg_solide_brush brush(0xFF000000);
    brush.set_instance(renderer.CreateBrush(&brush));
    eg_gi::eg_pen pen(0xFF000000, 1.0f);
    pen.set_instance(renderer.CreatePen(&pen));

    for (auto _ : state)
    {
        renderer.BeginDraw();
        renderer.Clear(Gdiplus::Color(0xFFFFFFFF));
        for (size_t i = 0; i < paths.size(); i++)
        {
            const Figure& f = figures()[i];
            brush.set_color(f.fill);
            brush.add_flags(eg_gi::egBrushChangeColor);
            brush.get_instance()->Update(&renderer);
            brush.clear_flags();
            static_cast<eg_gi::eg_solide_brush*>(pen.get_brush())->set_color(f.stroke);
            pen.set_width(f.width);
            pen.add_flags(eg_gi::egPenChangeColor | eg_gi::egPenChangeWidth);
            pen.get_instance()->Update(&renderer);
            pen.clear_changes();
            renderer.FillAndDrawPath(pen.get_instance(), brush.get_instance(), paths[i]->get_instance());
        }
        renderer.EndDraw();
    }
    state.SetItemsProcessed(state.iterations() * kPaths);
}

void BM_DxCairoFillStroke(benchmark::State& state)
{
    DrawWithCairo(state);
}
} // namespace

BENCHMARK(BM_DxRendererFillStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxCairoFillStroke)->Unit(benchmark::kMillisecond);
