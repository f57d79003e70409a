// The visual manager's toolbar buttons against the same rounded rectangles drawn straight in
// cairo: 200 rounded, hot and checked buttons (fill and frame) per round on a 32-bit memory DC.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <cmath>
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
// Three benchmarks repaint one grid of buttons, and one iteration is the whole grid, so their
// times compare directly. The first calls the visual manager through a CDC wrapped around a memory
// surface. The other two share one cairo loop, whose flag adds the frame, so their difference is
// the cost of framing. Surfaces are created and whitened before the timed loops.
constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 24;
// The surface exactly holds the grid: 20 * 40 = 800 pixels by 10 * 24 = 240.
constexpr int kSurfaceWidth = kColumns * kButtonWidth;
constexpr int kSurfaceHeight = kRows * kButtonHeight;

void ToolbarButtonsThroughTheVisualManager(benchmark::State& state)
{
    esVisualManager::m_nVisualStyle = 1;
    xVisualManager* vm = xVisualManager::GetInstance();
    testsupport::DibSurface surface(kSurfaceWidth, kSurfaceHeight);
    surface.Fill(0xFFFFFFFF);
    CDC dc;
    dc.Attach(surface.dc());
    for (auto _ : state)
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
            {
                const zRect rect(column * kButtonWidth, row * kButtonHeight, (column + 1) * kButtonWidth,
                                 (row + 1) * kButtonHeight);
                vm->OnDrawToolbarButton(&dc, nullptr, rect, 0x10 | 0x8);
            }
    benchmark::DoNotOptimize(surface.Pixel(kSurfaceWidth / 2, kSurfaceHeight / 2));
    // CDC's destructor deletes a handle it still holds, so the surface's DC is detached first.
    dc.Detach();
}
BENCHMARK(ToolbarButtonsThroughTheVisualManager)->Unit(benchmark::kMicrosecond);

// The same shapes: a rectangle a pixel in from both sides with corners of radius 2, filled and
// framed one pixel wide, anti-aliased.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Drops any current point, which cairo_arc would otherwise join to the first corner by a line.
    cairo_new_sub_path(cr);
    // Angles grow clockwise with y downwards, so this is the top left corner. Each later arc is
    // joined to the one before by a straight side.
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_arc(cr, x + w - r, y + r, r, 1.5 * M_PI, 2 * M_PI);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, 0.5 * M_PI);
    cairo_arc(cr, x + r, y + h - r, r, 0.5 * M_PI, M_PI);
    cairo_close_path(cr);
}

void RoundedRectsInCairo(benchmark::State& state, bool framed)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSurfaceWidth, kSurfaceHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_line_width(cr, 1);
    for (auto _ : state)
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
            {
                // Half-pixel offsets let a one pixel stroke cover whole pixels: in column 0 the
                // left side, centred on 1.5, covers 1 to 2.
                const double x = column * kButtonWidth + 1.5, y = row * kButtonHeight + 0.5;
                RoundedRect(cr, x, y, kButtonWidth - 2, kButtonHeight - 1, 2);
                cairo_set_source_rgb(cr, 250 / 255.0, 240 / 255.0, 213 / 255.0);
                if (!framed)
                {
                    cairo_fill(cr);
                    continue;
                }
                // A plain fill would clear the path and leave the stroke nothing to draw.
                cairo_fill_preserve(cr);
                cairo_set_source_rgb(cr, 255 / 255.0, 206 / 255.0, 108 / 255.0);
                cairo_stroke(cr);
            }
    // Cairo requires a flush before the pixels are accessed directly.
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void CairoRoundedRectsFilled(benchmark::State& state)
{
    RoundedRectsInCairo(state, false);
}
BENCHMARK(CairoRoundedRectsFilled)->Unit(benchmark::kMicrosecond);

void CairoRoundedRectsFilledAndFramed(benchmark::State& state)
{
    RoundedRectsInCairo(state, true);
}
BENCHMARK(CairoRoundedRectsFilledAndFramed)->Unit(benchmark::kMicrosecond);
} // namespace
