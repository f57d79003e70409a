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

void set_source(cairo_t* cr, DWORD argb)
{
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                          (argb >> 24) / 255.0);
}

void BM_DxCairoFillStroke(benchmark::State& state)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (auto _ : state)
    {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (const Figure& f : figures())
        {
            const std::vector<Gdiplus::PointF>& p = f.points;
            cairo_new_path(cr);
            cairo_move_to(cr, p[0].X, p[0].Y);
            for (size_t i = 1; i + 2 < p.size(); i += 3)
                cairo_curve_to(cr, p[i].X, p[i].Y, p[i + 1].X, p[i + 1].Y, p[i + 2].X, p[i + 2].Y);
            cairo_close_path(cr);
            set_source(cr, f.fill);
            cairo_fill_preserve(cr);
            set_source(cr, f.stroke);
            cairo_set_line_width(cr, f.width);
            cairo_stroke(cr);
        }
        cairo_surface_flush(surface);
    }
    state.SetItemsProcessed(state.iterations() * kPaths);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
} // namespace

BENCHMARK(BM_DxRendererFillStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxCairoFillStroke)->Unit(benchmark::kMillisecond);
