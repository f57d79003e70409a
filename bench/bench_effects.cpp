// Building the frames of 200 animated objects half way through their effects, half of them
// dissolving in random cells and half wiping in random strips, beside filling the same clip
// rectangles with direct cairo calls in the same run (target: within 1.5x of cairo's time).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "document/animation/eaframebuilder.h"
#include "document/scene/elfframe.h"
#include "document/scene/elfgeometry.h"

namespace
{
constexpr int kObjects = 200;
constexpr float kRatio = 0.5f;

// A frame that only records: showing it does nothing, so the benchmark times the building of the
// clip and no drawing.
class BenchFrame : public elfFrame
{
public:
    BenchFrame() : elfFrame(nullptr, nullptr, nullptr) { ResetRecoder(); }
    void ApplyShow() override {}
};

// The objects stand in 20 columns and 10 rows, with steps smaller than their sizes, so neighbours
// overlap. Object 23, for example, gets x = 2700, y = 700, a width of 2200 and a height of 1800.
struct Scene
{
    Scene()
    {
        for (int i = 0; i < kObjects; i++)
        {
            // Dissolve (kind 16) and random strips (kind 14), clip option on.
            const DWORD word = 0x00020000 | (i % 2 ? 0x1000u : 0x0E00u);
            // The second byte of the word holds the kind: 0x1000 >> 8 is 16 for odd objects and
            // 0x0E00 >> 8 is 14 for even ones.
            auto b = std::make_unique<eaEffectBuilder>(nullptr);
            b->GetEffectInfo() = word;
            const LONG x = (i % 20) * 900, y = (i / 20) * 700;
            rects.push_back(RECT{x, y, x + 2000 + (i % 7) * 100, y + 1500 + (i % 5) * 100});
            b->Initialize(nullptr, &rects.back(), &rects.back(), 20);
            builders.push_back(std::move(b));
        }
    }
    std::vector<std::unique_ptr<eaEffectBuilder>> builders;
    std::vector<RECT> rects;
};

void BM_EffectFrames(benchmark::State& state)
{
    Scene scene;
    size_t figures = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kObjects; i++)
        {
            // Each object records into a new frame, so no figures pile up from earlier objects or
            // iterations.
            BenchFrame frame;
            scene.builders[(size_t)i]->BuildFrame(&frame, scene.rects[(size_t)i], kRatio);
            benchmark::DoNotOptimize(frame.GetFlags());
        }
    }
    // Built once more outside the timing, to report how many figures one clip holds. Object 1 is
    // odd, so the count is that of a dissolve.
    BenchFrame probe;
    scene.builders[1]->BuildFrame(&probe, scene.rects[1], kRatio);
    figures = probe.GetClipPath().GetFigures().size();
    state.counters["cells_of_one"] = (double)figures;
}
BENCHMARK(BM_EffectFrames)->Unit(benchmark::kMicrosecond);

void BM_CairoEffectRects(benchmark::State& state)
{
    // Building the effects and collecting their rectangles happens before the timed loop, which
    // leaves only cairo's path and fill calls in the measurement.
    Scene scene;
    // The same rectangles the frames record.
    std::vector<std::vector<RECT>> boxes((size_t)kObjects);
    for (int i = 0; i < kObjects; i++)
    {
        BenchFrame frame;
        scene.builders[(size_t)i]->BuildFrame(&frame, scene.rects[(size_t)i], kRatio);
        for (const elfPathGeometry::Figure& f : frame.GetClipPath().GetFigures())
        {
            // The box below starts from the first point, so a figure without points has to be
            // passed over.
            if (f.points.empty()) continue;
            // Growing the box from one of the figure's own points gives its bounds whatever corner
            // the figure starts at and whichever way it runs.
            RECT r{f.points[0].x, f.points[0].y, f.points[0].x, f.points[0].y};
            for (const POINT& p : f.points)
                r.left = std::min(r.left, p.x), r.top = std::min(r.top, p.y), r.right = std::max(r.right, p.x),
                r.bottom = std::max(r.bottom, p.y);
            boxes[(size_t)i].push_back(r);
        }
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1920, 1080);
    cairo_t* cr = cairo_create(surface);
    // Coordinates reach 19,700 by 8,200, so a tenth of them roughly fits the surface: an object
    // 2000 wide covers 200 pixels.
    cairo_scale(cr, 0.1, 0.1);
    cairo_set_source_rgba(cr, 0.2, 0.4, 0.8, 1);
    for (auto _ : state)
    {
        for (const std::vector<RECT>& object : boxes)
        {
            for (const RECT& r : object)
                cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
            // One fill takes all the rectangles of an object. It also clears the path, so the next
            // object starts with an empty one.
            cairo_fill(cr);
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoEffectRects)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
