// The slideshow's ink on a 1920 x 1080 page, two comparisons in one run:
// - a 2,000-sample pen stroke, each sample added to the pen outline and the script rebuilt
//   (what the input thread does), against filling the stroke's outline so far with cairo_fill
//   on a 1920 x 1080 surface once per sample (what the render thread then does with it);
//   target: at most 0.25x;
// - 500 eraser moves growing the eraser's area through the geometry kernel, against Clipper's
//   unions of the same footprints, one union per move; target: at most 2x.
#include <benchmark/benchmark.h>

#include <windows.h>

#include "document/ink/escalligraph.h"
#include "document/ink/esscriptbuilder.h"
#include "document/scene/elftabula.h"

#include <cairo.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
const int kSamples = 2000, kMoves = 500, kEraser = 300;

// The pen's samples in builder units (50 a pixel): a wave across the page, slower at its crests.
std::vector<POINT> PenSamples()
{
    std::vector<POINT> out;
    for (int i = 0; i < kSamples; i++)
    {
        const double t = (double)i / kSamples;
        out.push_back(POINT{(LONG)((40 + t * 1840) * 50), (LONG)((540 + 380 * std::sin(t * 12.0)) * 50)});
    }
    return out;
}

void PenStroke(esCalligraph& c, esScript& script, const std::vector<POINT>& samples, int sample)
{
    c.AddPoint(samples[(size_t)sample], (DWORD)(1000 + sample * 8), sample == 0 ? eTouchDown : eTouchMove);
    c.BuildScript(&script);
}

void BM_InkPenStroke(benchmark::State& state)
{
    const std::vector<POINT> samples = PenSamples();
    for (auto _ : state)
    {
        esCalligraph c;
        c.Initialize(5, 0xFF7030A0, 700);
        esScript script;
        for (int i = 0; i < kSamples; i++)
            PenStroke(c, script, samples, i);
        benchmark::DoNotOptimize(script.GetCount());
    }
}

// The outline after each sample, in page pixels, ready for cairo.
std::vector<std::vector<POINT>> OutlinesSoFar()
{
    const std::vector<POINT> samples = PenSamples();
    std::vector<std::vector<POINT>> out;
    esCalligraph c;
    c.Initialize(5, 0xFF7030A0, 700);
    esScript script;
    for (int i = 0; i < kSamples; i++)
    {
        PenStroke(c, script, samples, i);
        std::vector<POINT> pts(script.GetPoints(), script.GetPoints() + script.GetCount());
        for (POINT& p : pts)
            p = POINT{p.x / 50, p.y / 50};
        out.push_back(std::move(pts));
    }
    return out;
}

void BM_CairoFillStrokeSoFar(benchmark::State& state)
{
    const std::vector<std::vector<POINT>> outlines = OutlinesSoFar();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1920, 1080);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 0.44, 0.19, 0.63, 1.0);
    for (auto _ : state)
    {
        for (const std::vector<POINT>& pts : outlines)
        {
            if (pts.empty()) continue;
            // A Bezier chain: the start, then triples.
            cairo_move_to(cr, pts[0].x, pts[0].y);
            for (size_t i = 1; i + 2 < pts.size(); i += 3)
                cairo_curve_to(cr, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, pts[i + 2].x, pts[i + 2].y);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

struct NoWindowHost : esScriptWorkshop
{
    void OnUpdateCommandUI(unsigned, eg_gui::GCmdUI*) override {}
    esPlayWindow* GetWindow() const override { return nullptr; }
};

// The eraser's positions: a loop across the page, 40 units apart.
std::vector<POINT> EraserMoves()
{
    std::vector<POINT> out;
    for (int i = 0; i < kMoves; i++)
    {
        const double a = i * 0.02;
        out.push_back(POINT{(LONG)(20000 + i * 40), (LONG)(20000 + 6000 * std::sin(a))});
    }
    return out;
}

void BM_InkEraserMoves(benchmark::State& state)
{
    const std::vector<POINT> moves = EraserMoves();
    NoWindowHost host;
    host.SetBaton(7);
    host.SetErsSize(kEraser);
    elfTabula layer(1);
    const POINT ink[2] = {{0, 0}, {100000, 100000}};
    layer.Append(new elfScript(elfScript::kOrdinary, 0xFF000000, ink, 2));
    layer.UpdateInkBoxes();
    auto* builder = static_cast<esScriptBuilder*>(host.GetBuilder());
    for (auto _ : state)
    {
        // Builder units are page units here, as in Clipper's run.
        builder->BindLayer(&layer, D2DMatrix(), 1.0f);
        builder->DownEvent((float)moves[0].x, (float)moves[0].y, 0);
        for (int i = 1; i < kMoves; i++)
            builder->MoveEvent((float)moves[(size_t)i].x, (float)moves[(size_t)i].y, (DWORD)i);
        benchmark::DoNotOptimize(builder->GetEraserArea());
        builder->CancelScript(0);
    }
}

long long Cross(const ClipperLib::IntPoint& o, const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b)
{
    return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

// The convex hull of both footprints, the piece each move adds.
ClipperLib::Path Hull(ClipperLib::Path pts)
{
    std::sort(pts.begin(), pts.end(), [](const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) {
        return a.X != b.X ? a.X < b.X : a.Y < b.Y;
    });
    ClipperLib::Path hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); i++)
    {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) k--;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; i--)
    {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) k--;
        hull[k++] = pts[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

ClipperLib::Path Footprint(POINT p)
{
    POINT r[5];
    esScriptBuilder::GetEreaserRect(p, kEraser, r);
    ClipperLib::Path out;
    for (int i = 0; i < 4; i++)
        out.emplace_back(r[i].x, r[i].y);
    return out;
}

void BM_ClipperEraserUnion(benchmark::State& state)
{
    const std::vector<POINT> moves = EraserMoves();
    std::vector<ClipperLib::Path> pieces{Footprint(moves[0])};
    for (int i = 1; i < kMoves; i++)
    {
        ClipperLib::Path both = Footprint(moves[(size_t)i - 1]);
        const ClipperLib::Path now = Footprint(moves[(size_t)i]);
        both.insert(both.end(), now.begin(), now.end());
        pieces.push_back(Hull(both));
    }
    for (auto _ : state)
    {
        ClipperLib::Paths area{pieces[0]};
        for (int i = 1; i < kMoves; i++)
        {
            ClipperLib::Clipper c;
            c.AddPaths(area, ClipperLib::ptSubject, true);
            c.AddPath(pieces[(size_t)i], ClipperLib::ptClip, true);
            ClipperLib::Paths united;
            c.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
            area.swap(united);
        }
        benchmark::DoNotOptimize(area.size());
    }
}
} // namespace

BENCHMARK(BM_InkPenStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoFillStrokeSoFar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InkEraserMoves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipperEraserUnion)->Unit(benchmark::kMillisecond);
