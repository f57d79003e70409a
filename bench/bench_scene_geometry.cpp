// A played page of 500 dashed, filled and stroked path geometries rendered per frame at
// 1920 x 1080 through the scene and the Direct2D stand-in, against the same paths drawn by
// direct cairo calls on a surface of the same size in the same run.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <d2d1.h>
#include <windows.h>

#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/escolorscheme.h"
#include "testsupport/testsupport.h"

#include <vector>

namespace
{
const int kWidth = 1920, kHeight = 1080, kPaths = 500;

// Path i: a closed pentagon of curves and lines somewhere on the page, its colours by i.
struct Shape
{
    POINT start;
    POINT curve[3];
    POINT lines[4];
    DWORD fill, pen;
};

std::vector<Shape> Shapes()
{
    std::vector<Shape> shapes;
    for (int i = 0; i < kPaths; i++)
    {
        const LONG x = 20 + (i * 97) % (kWidth - 140), y = 20 + (i * 61) % (kHeight - 140);
        shapes.push_back(Shape{{x, y},
                               {{x + 40, y - 10}, {x + 80, y - 10}, {x + 110, y + 20}},
                               {{x + 120, y + 70}, {x + 70, y + 110}, {x + 10, y + 90}, {x, y}},
                               0xFF000000u | (DWORD)((i * 2654435761u) & 0xFFFFFF),
                               0xFF000000u | (DWORD)((i * 40503u) & 0xFFFFFF)});
    }
    return shapes;
}

void BM_SceneGeometryFrame(benchmark::State& state)
{
    esColorScheme scheme;
    elfPPage page(nullptr);
    page.SetColorScheme(&scheme);
    const RECT all{0, 0, kWidth, kHeight};
    elfSubject* root = page.AddPage(&all, 0);
    for (const Shape& s : Shapes())
    {
        root->Add(&page, new elfSolidBrush(s.fill), 1);
        root->Add(&page, new elfPen(s.pen, 3.0f, 0x81), 1);
        auto* g = new elfPathGeometry(3);
        const POINT start[4] = {s.start, s.curve[0], s.curve[1], s.curve[2]};
        g->AddBeziers(start, 4);
        const POINT tail[5] = {s.curve[2], s.lines[0], s.lines[1], s.lines[2], s.lines[3]};
        g->AddPolygon(tail, 5);
        root->Add(&page, g, 1);
    }
    testsupport::DibSurface surface(kWidth, kHeight);
    D2DDevice device;
    device.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED);
    D2DDCRenderTarget target;
    target.Create(&device);
    RECT bound{0, 0, kWidth, kHeight};
    target.BindDC(surface.dc(), &bound);
    for (auto _ : state)
    {
        target.BeginDraw();
        page.GetForegroundList()->Draw(&target);
        target.EndDraw();
    }
    target.ReleaseAllDependents();
    // A frame that draws nothing would measure nothing.
    if (surface.CountNot(surface.Pixel(0, 0)) < kWidth * kHeight / 20)
        state.SkipWithError("the paths were not drawn");
}

void BM_CairoGeometryFrame(benchmark::State& state)
{
    const std::vector<Shape> shapes = Shapes();
    testsupport::DibSurface pixels(kWidth, kHeight);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(pixels.bits(), CAIRO_FORMAT_ARGB32, kWidth, kHeight, kWidth * 4);
    cairo_t* cr = cairo_create(surface);
    // The dash kind 1 of the player's table (2 on, 3 off, in pen widths) at width 3.
    const double dashes[2] = {2 * 3.0, 3 * 3.0};
    for (auto _ : state)
    {
        for (const Shape& s : shapes)
        {
            cairo_new_path(cr);
            cairo_move_to(cr, s.start.x, s.start.y);
            cairo_curve_to(cr, s.curve[0].x, s.curve[0].y, s.curve[1].x, s.curve[1].y, s.curve[2].x,
                           s.curve[2].y);
            for (const POINT& p : s.lines)
                cairo_line_to(cr, p.x, p.y);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, ((s.fill >> 16) & 0xFF) / 255.0, ((s.fill >> 8) & 0xFF) / 255.0,
                                 (s.fill & 0xFF) / 255.0);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, ((s.pen >> 16) & 0xFF) / 255.0, ((s.pen >> 8) & 0xFF) / 255.0,
                                 (s.pen & 0xFF) / 255.0);
            cairo_set_line_width(cr, 3);
            cairo_set_dash(cr, dashes, 2, 0);
            cairo_stroke(cr);
        }
        cairo_surface_flush(surface);
    }
    if (pixels.CountNot(pixels.Pixel(0, 0)) < kWidth * kHeight / 20)
        state.SkipWithError("the paths were not drawn");
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
} // namespace

BENCHMARK(BM_SceneGeometryFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoGeometryFrame)->Unit(benchmark::kMillisecond);
