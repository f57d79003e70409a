// Clicks on filled paths: esShapePath::HitTestObjClick over 10 000 filled five-sided paths,
// 1 000 000 clicks, beside cairo_in_fill on the same outlines in the same run (target: within
// 2x of cairo's time).
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <memory>
#include <vector>

#include "document/brushes/esbrush.h"
#include "document/geometry/eshittest.h"
#include "document/shapes/esshapepath.h"

namespace
{
// Puts the same clicks through two hit testers so that their times can be compared directly.
// Outlines and click positions are computed from an index alone, so both benchmarks see the same
// geometry in the same order. Each prepares its paths before its timed loop and sums the results,
// which keeps the tests from being optimised away.
constexpr int kPaths = 10000;
constexpr int kClicks = 1000000;
constexpr int kSide = 4000;
constexpr int kColumns = 100;

std::vector<POINT> Outline(int i)
{
    // Cells are 5000 apart and outlines 4000 wide, so neighbours never overlap: path 101 starts at
    // (5000, 5000).
    const LONG x = (i % kColumns) * (kSide + 1000), y = (i / kColumns) * (kSide + 1000);
    return {{x, y}, {x + kSide, y}, {x + kSide, y + kSide / 2}, {x + kSide / 2, y + kSide}, {x, y + kSide / 2}, {x, y}};
}

// The path a click goes to: spread over all of them, never out of range.
size_t PathOf(int click)
{
    // 7919 shares no factor with 10 000, so 10 000 clicks in a row visit each path once. The
    // product reaches about 7.9 billion, hence the 64-bit step.
    return (size_t)(((long long)click * 7919) % kPaths);
}

// Inside for even clicks, just outside the bottom-left cut for odd ones.
POINT ClickOn(int click)
{
    const int i = (int)PathOf(click);
    const LONG x = (i % kColumns) * (kSide + 1000), y = (i / kColumns) * (kSide + 1000);
    // For path 0 the odd click is (500, 3500): inside the bounding box, but the cut edge is at y =
    // 2500 there, so a box test alone cannot reject it.
    return (click & 1) ? POINT{x + kSide / 8, y + kSide - kSide / 8} : POINT{x + kSide / 2, y + kSide / 2};
}

struct Paths
{
    std::vector<std::unique_ptr<esShapePath>> shapes;
    Paths()
    {
        for (int i = 0; i < kPaths; i++)
        {
            std::vector<POINT> pts = Outline(i);
            // One type per outline point: a start, four lines, then a line carrying the close flag
            // 0x80.
            std::vector<BYTE> types{0, 1, 1, 1, 1, 0x81};
            auto path = std::make_unique<esShapePath>(pts.data(), types.data(), (int)pts.size());
            path->SetBrush(new esSolidBrush(0xFFFF0000));
            path->RecalcLayout();
            shapes.push_back(std::move(path));
        }
    }
};

void BM_PathHitTestObjClick(benchmark::State& state)
{
    static Paths paths;
    esHitTest test;
    int hits = 0;
    for (auto _ : state)
    {
        for (int c = 0; c < kClicks; c++)
        {
            test.Initialize(ClickOn(c), 0, 100, 0);
            hits += paths.shapes[PathOf(c)]->HitTestObjClick(&test, 0);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kClicks);
}

void BM_CairoInFill(benchmark::State& state)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    std::vector<cairo_path_t*> outlines;
    for (int i = 0; i < kPaths; i++)
    {
        cairo_new_path(cr);
        std::vector<POINT> pts = Outline(i);
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (size_t k = 1; k < pts.size(); k++) cairo_line_to(cr, pts[k].x, pts[k].y);
        cairo_close_path(cr);
        outlines.push_back(cairo_copy_path(cr));
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    int hits = 0;
    for (auto _ : state)
    {
        for (int c = 0; c < kClicks; c++)
        {
            const POINT p = ClickOn(c);
            cairo_new_path(cr);
            // The stored outline is replayed into the context for each click, so that cost is part
            // of cairo's time.
            cairo_append_path(cr, outlines[PathOf(c)]);
            hits += cairo_in_fill(cr, p.x, p.y);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kClicks);
    for (cairo_path_t* p : outlines) cairo_path_destroy(p);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
} // namespace

BENCHMARK(BM_PathHitTestObjClick)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CairoInFill)->Unit(benchmark::kMillisecond)->Iterations(1);
