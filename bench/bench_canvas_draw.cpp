// A page's canvas of 5 000 shapes (lines, rectangles and Bezier paths, filled and outlined, laid
// out by a fixed seed over an A4 page) drawn whole through esCanvas::Draw into an image surface,
// beside cairo drawing the same paths with the same pens and fills in the same run (target:
// within 3x of cairo's time); and 1 000 pointer positions, hits and misses, found through the
// canvas's click test beside cairo_in_fill/cairo_in_stroke over the same paths, topmost first,
// each path rejected by its box first (target: no slower than cairo).
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <memory>
#include <random>
#include <vector>

#include "document/brushes/esbrush.h"
#include "document/canvas/escanvas.h"
#include "document/core/espagerender.h"
#include "document/geometry/eshittest.h"
#include "document/shapes/esshapepath.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

namespace
{
constexpr int kShapes = 5000;
constexpr int kPointers = 1000;
// A4 in logical units, and device pixels per unit at 96 dpi, zoom 100.
constexpr LONG kPageW = 84000, kPageH = 118800;
constexpr float kScale = 96.0f / 10160.0f;
const int kPixelsW = (int)(kPageW * kScale) + 1, kPixelsH = (int)(kPageH * kScale) + 1;

// One shape as both sides draw it: points with path types (0 start, 1 line, 3 Bezier, 0x80
// close), pen colour and width, and a fill colour (0 for none).
struct ShapeDef
{
    std::vector<POINT> pts;
    std::vector<BYTE> types;
    DWORD pen;
    int width;
    DWORD fill;
    RECT box;
};

std::vector<ShapeDef> Layout()
{
    std::mt19937 rng(20260417);
    std::uniform_int_distribution<LONG> x(2000, kPageW - 8000), y(2000, kPageH - 8000), size(800, 6000);
    std::uniform_int_distribution<int> kind(0, 2), filled(0, 1), width(40, 300);
    std::uniform_int_distribution<DWORD> colour(0, 0xFFFFFF);
    std::vector<ShapeDef> defs;
    for (int i = 0; i < kShapes; i++)
    {
        ShapeDef s;
        const LONG l = x(rng), t = y(rng), w = size(rng), h = size(rng);
        switch (kind(rng))
        {
        case 0: // a line
            s.pts = {{l, t}, {l + w, t + h}};
            s.types = {0, 1};
            break;
        case 1: // a rectangle
            s.pts = {{l, t}, {l + w, t}, {l + w, t + h}, {l, t + h}, {l, t}};
            s.types = {0, 1, 1, 1, 0x81};
            break;
        default: // a closed Bezier figure
            s.pts = {{l, t + h / 2}, {l + w / 3, t - h / 3}, {l + 2 * w / 3, t + h + h / 3}, {l + w, t + h / 2},
                     {l + w / 2, t + h}, {l, t + h}, {l, t + h / 2}};
            s.types = {0, 3, 3, 3, 1, 1, 0x81};
            break;
        }
        s.pen = 0xFF000000 | colour(rng);
        s.width = width(rng);
        s.fill = (s.types.back() & 0x80) && filled(rng) ? (0xFF000000 | colour(rng)) : 0;
        LONG minX = s.pts[0].x, minY = s.pts[0].y, maxX = minX, maxY = minY;
        for (const POINT& p : s.pts)
        {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        const LONG pad = s.width / 2 + 1;
        s.box = RECT{minX - pad, minY - pad, maxX + pad, maxY + pad};
        defs.push_back(std::move(s));
    }
    return defs;
}

const std::vector<ShapeDef>& ShapeDefs()
{
    static const std::vector<ShapeDef> defs = Layout();
    return defs;
}

// Pointers: every other one on a shape's first point (a hit), the rest spread over the page.
std::vector<POINT> Pointers()
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<LONG> x(0, kPageW), y(0, kPageH);
    std::uniform_int_distribution<int> pick(0, kShapes - 1);
    std::vector<POINT> out;
    for (int i = 0; i < kPointers; i++) out.push_back((i & 1) ? POINT{x(rng), y(rng)} : ShapeDefs()[(size_t)pick(rng)].pts[0]);
    return out;
}

// A drawing page whose own layer holds the shapes.
struct Page
{
    esCanvasList list;
    esCanvas* layer;
    Page()
    {
        list.Initialize(nullptr);
        layer = list.GetFirst();
        for (const ShapeDef& s : ShapeDefs())
        {
            auto* path = new esShapePath(s.pts.data(), s.types.data(), (int)s.pts.size());
            path->GetPenInfo()->m_crColor = s.pen;
            path->GetPenInfo()->m_nWidth = s.width;
            if (s.fill) path->SetBrush(new esSolidBrush(s.fill));
            path->RecalcLayout();
            layer->AddItem(path, 1);
        }
        layer->GetSolidRect(1);
    }
};

Page& ThePage()
{
    static Page page;
    return page;
}

void CairoPath(cairo_t* cr, const ShapeDef& s)
{
    cairo_new_path(cr);
    for (size_t i = 0; i < s.pts.size(); i++)
    {
        const BYTE type = s.types[i] & 0x7F;
        if (type == 0)
            cairo_move_to(cr, s.pts[i].x, s.pts[i].y);
        else if (type == 3)
        {
            cairo_curve_to(cr, s.pts[i].x, s.pts[i].y, s.pts[i + 1].x, s.pts[i + 1].y, s.pts[i + 2].x, s.pts[i + 2].y);
            i += 2;
        }
        else
            cairo_line_to(cr, s.pts[i].x, s.pts[i].y);
        if (s.types[i] & 0x80) cairo_close_path(cr);
    }
}

void SetColour(cairo_t* cr, DWORD argb)
{
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                          ((argb >> 24) & 0xFF) / 255.0);
}

void BM_CanvasDraw(benchmark::State& state)
{
    Page& page = ThePage();
    testsupport::DibSurface dib(kPixelsW, kPixelsH);
    for (auto _ : state)
    {
        dib.Fill(0xFFFFFFFF);
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, kScale, kScale);
        graphics.BeginDraw();
        page.layer->Draw(&render, 0);
        graphics.EndDraw();
        benchmark::DoNotOptimize(dib.Pixel(kPixelsW / 2, kPixelsH / 2));
    }
    state.SetItemsProcessed(state.iterations() * kShapes);
}

void BM_CairoDraw(benchmark::State& state)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPixelsW, kPixelsH);
    for (auto _ : state)
    {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_scale(cr, kScale, kScale);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        for (const ShapeDef& s : ShapeDefs())
        {
            CairoPath(cr, s);
            if (s.fill)
            {
                SetColour(cr, s.fill);
                cairo_fill_preserve(cr);
            }
            SetColour(cr, s.pen);
            cairo_set_line_width(cr, s.width);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    state.SetItemsProcessed(state.iterations() * kShapes);
    cairo_surface_destroy(surface);
}

void BM_CanvasHitTest(benchmark::State& state)
{
    Page& page = ThePage();
    const std::vector<POINT> pointers = Pointers();
    esHitTest test;
    int hits = 0;
    for (auto _ : state)
    {
        for (const POINT& p : pointers)
        {
            test.Initialize(p, 0, 100, 0);
            hits += page.layer->HitTestObjClick(&test);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = (double)hits / (double)state.iterations();
    state.SetItemsProcessed(state.iterations() * kPointers);
}

void BM_CairoHitTest(benchmark::State& state)
{
    const std::vector<POINT> pointers = Pointers();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    std::vector<cairo_path_t*> paths;
    for (const ShapeDef& s : ShapeDefs())
    {
        CairoPath(cr, s);
        paths.push_back(cairo_copy_path(cr));
    }
    // The same reach as the canvas's test: the line tolerance at zoom 100 around each outline.
    const int reach = esHitTest::GetHittingWidth(100, 0);
    int hits = 0;
    for (auto _ : state)
    {
        for (const POINT& p : pointers)
        {
            for (size_t i = ShapeDefs().size(); i-- > 0;)
            {
                const ShapeDef& s = ShapeDefs()[i];
                if (p.x < s.box.left - reach || p.x > s.box.right + reach || p.y < s.box.top - reach ||
                    p.y > s.box.bottom + reach)
                    continue;
                cairo_new_path(cr);
                cairo_append_path(cr, paths[i]);
                cairo_set_line_width(cr, s.width + 2.0 * reach);
                if ((s.fill && cairo_in_fill(cr, p.x, p.y)) || cairo_in_stroke(cr, p.x, p.y))
                {
                    hits++;
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = (double)hits / (double)state.iterations();
    state.SetItemsProcessed(state.iterations() * kPointers);
    for (cairo_path_t* p : paths) cairo_path_destroy(p);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
} // namespace

BENCHMARK(BM_CanvasDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasHitTest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoHitTest)->Unit(benchmark::kMillisecond);
