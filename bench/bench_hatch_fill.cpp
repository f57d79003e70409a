// 1 000 rectangles filled with an extended hatch (the grid pattern) through the brush's own fill
// on an A4 page at zoom 100 % and 400 %, beside cairo filling the same rectangles with a
// repeating pattern of the same tile made once (target: within 1.5x of cairo's time). The
// brush's tile is cached, so a page of hatched shapes draws its tile once, not once a fill.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cmath>
#include <random>
#include <vector>

#include "document/brushes/esbrush.h"
#include "document/core/espagerender.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

namespace
{
constexpr int kRects = 1000;
constexpr LONG kPageW = 84000, kPageH = 118800;
// Device pixels per logical unit at 96 dpi and zoom 100.
constexpr float kScale100 = 96.0f / 10160.0f;
// Pattern 4 (a grid), scale 2: a tile unit of 8, one tile 800 logical units.
constexpr int kPattern = 4;
constexpr BYTE kHatchScale = 2;
constexpr DWORD kInk = 0xFF203080, kGround = 0xFFF0F0E0;

std::vector<RECT> Layout()
{
    std::mt19937 rng(20270101);
    std::uniform_int_distribution<LONG> x(0, kPageW - 9000), y(0, kPageH - 9000), size(2000, 9000);
    std::vector<RECT> out;
    for (int i = 0; i < kRects; i++)
    {
        const LONG l = x(rng), t = y(rng);
        out.push_back(RECT{l, t, l + size(rng), t + size(rng)});
    }
    return out;
}

const std::vector<RECT>& Rects()
{
    static const std::vector<RECT> rects = Layout();
    return rects;
}

int Pixels(LONG units, float scale)
{
    return (int)std::ceil(units * scale) + 1;
}

// The page viewed at zoom times 100 %: the part of it a 1200 x 1600 view shows.
void HatchFill(benchmark::State& state, float zoom)
{
    const float scale = kScale100 * zoom;
    const int w = std::min(Pixels(kPageW, scale), 1200), h = std::min(Pixels(kPageH, scale), 1600);
    testsupport::DibSurface dib(w, h);
    esHatchBrushEx brush(kPattern, kInk, kGround);
    brush.SetScale(kHatchScale);
    for (auto _ : state)
    {
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, scale, scale);
        for (const RECT& r : Rects())
        {
            eg_graphics::egPath path;
            path.AddRectangle(Gdiplus::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top));
            brush.FillPath(&render, nullptr, path, 100);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRects);
}

// The same tile drawn once by cairo: the grid's two edges in the ink over the ground.
cairo_surface_t* CairoTile(int edge, double pen)
{
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, edge, edge);
    cairo_t* cr = cairo_create(tile);
    cairo_set_source_rgb(cr, 0xF0 / 255.0, 0xF0 / 255.0, 0xE0 / 255.0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0x20 / 255.0, 0x30 / 255.0, 0x80 / 255.0);
    cairo_set_line_width(cr, pen);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    for (double at : {0.0, (double)edge})
    {
        cairo_move_to(cr, 0, at);
        cairo_line_to(cr, edge, at);
        cairo_move_to(cr, at, 0);
        cairo_line_to(cr, at, edge);
    }
    cairo_stroke(cr);
    cairo_destroy(cr);
    return tile;
}

void CairoHatch(benchmark::State& state, float zoom)
{
    const float scale = kScale100 * zoom;
    const int w = std::min(Pixels(kPageW, scale), 1200), h = std::min(Pixels(kPageH, scale), 1600);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // The tile the brush makes: 800 logical units at the device scale, pen 0.6 of a unit.
    const double s = 100.0 * scale;
    const int edge = std::max(8, (int)std::lround(8 * s));
    cairo_surface_t* tile = CairoTile(edge, std::max(1.0, s * 0.6));
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, edge / (800.0 * scale), edge / (800.0 * scale));
    cairo_pattern_set_matrix(pattern, &m);
    for (auto _ : state)
    {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source(cr, pattern);
        for (const RECT& r : Rects())
        {
            cairo_rectangle(cr, r.left * scale, r.top * scale, (r.right - r.left) * scale, (r.bottom - r.top) * scale);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
    }
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(tile);
    cairo_surface_destroy(surface);
    state.SetItemsProcessed(state.iterations() * kRects);
}

void BM_HatchFill100(benchmark::State& state)
{
    HatchFill(state, 1.0f);
}
void BM_CairoHatch100(benchmark::State& state)
{
    CairoHatch(state, 1.0f);
}
void BM_HatchFill400(benchmark::State& state)
{
    HatchFill(state, 4.0f);
}
void BM_CairoHatch400(benchmark::State& state)
{
    CairoHatch(state, 4.0f);
}
} // namespace

BENCHMARK(BM_HatchFill100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoHatch100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HatchFill400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoHatch400)->Unit(benchmark::kMillisecond);
