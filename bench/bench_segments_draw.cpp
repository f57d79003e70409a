// 10,000 rectangles and polylines drawn to a 1920 x 1080 surface through the segments' own Draw
// (the road a canvas takes: render, pen, matrix), beside the same outlines stroked by direct
// cairo calls in the same run; then 10,000 arcs, circles, ellipses and rounded rectangles the
// same way, against their built outlines stroked by cairo.
#include <benchmark/benchmark.h>

#include "document/brushes/espeninfo.h"
#include "document/core/esrender.h"
#include "document/segments/esseg.h"
#include "document/segments/essegarc.h"
#include "document/segments/essegcircel.h"
#include "document/segments/essegellipse.h"
#include "document/segments/essegon.h"
#include "document/segments/essegrect.h"
#include "document/segments/essegroundrect.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace
{
// Compares the segments' own Draw with plain cairo strokes on two sets of shapes. Scene supplies
// rectangles and polylines, Curves the curved segments, and each set feeds one segment benchmark
// and one cairo benchmark. DrawSegments and CairoStrokeEach hold the timed loops: both whiten the
// page, draw the shapes one by one in black and report kShapes items per pass. The shapes are
// built before the loops start, so their construction is not timed.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kShapes = 10000;
constexpr float kPenWidth = 2.0f;

// Half rectangles, half four-vertex polylines, at seeded random places.
struct Outlines
{
    // Each of the two vectors gets kShapes / 2 = 5000 entries, which together make the kShapes
    // items reported per pass.
    std::vector<RECT> rects;
    std::vector<std::vector<POINT>> lines;

    Outlines()
    {
        std::mt19937 random(20261216);
        std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1), extent(4, 120);
        for (int i = 0; i < kShapes / 2; i++)
        {
            const int left = x(random), top = y(random);
            // Extents run from 4 to 120, so no rectangle is empty. One starting at x = 1919 may
            // reach 2039, past the right edge, so clipping is part of the work on both sides.
            rects.push_back(RECT{left, top, left + extent(random), top + extent(random)});
            std::vector<POINT> line;
            POINT p{x(random), y(random)};
            for (int k = 0; k < 4; k++)
            {
                line.push_back(p);
                // A step lies between 4 - 60 = -56 and 120 - 60 = 60 on each axis. The point is
                // stored before it moves, so the fourth step is computed but never used.
                p.x += extent(random) - 60;
                p.y += extent(random) - 60;
            }
            lines.push_back(std::move(line));
        }
    }
};

const Outlines& Scene()
{
    // Built on the first call and then shared, so the segment and the cairo benchmark read the
    // very same outlines.
    static const Outlines outlines;
    return outlines;
}

// The segments drawn through their own Draw with the black pen onto a white surface, each pass.
void DrawSegments(benchmark::State& state, const std::vector<std::unique_ptr<esSeg>>& segs)
{
    testsupport::DibSurface dib(kWidth, kHeight);
    eg_gui::GDC dc(dib.dc());
    esPenInfo pen;
    pen.m_crColor = 0xFF000000;
    // Both sides take their width from kPenWidth, but the cast drops a fraction: 2.5 would give 2
    // here and 2.5 in cairo. Keep the constant whole.
    pen.m_nWidth = (int)kPenWidth;
    tag_DRAWPARAM dp{0, &pen, nullptr, 0, 0, nullptr, 0};
    for (auto _ : state)
    {
        dib.Fill(0xFFFFFFFF);
        // The render lives for one pass, as the cairo context does in CairoStrokeEach, so the cost
        // of setting it up is counted on both sides.
        esRender render(&dc, nullptr);
        for (auto& seg : segs) seg->Draw(&render, &dp, nullptr);
        render.ReleaseGraphics();
    }
    state.SetItemsProcessed(state.iterations() * kShapes);
}

void BM_SegmentsDraw(benchmark::State& state)
{
    const Outlines& scene = Scene();
    std::vector<std::unique_ptr<esSeg>> segs;
    // Rectangles first, then polylines, the order in which BM_CairoStroke draws them.
    for (const RECT& r : scene.rects) segs.push_back(std::make_unique<esSegRect>(&r));
    for (const auto& line : scene.lines)
        segs.push_back(std::make_unique<esSegGon>(line.data(), (int)line.size(), nullptr));

    DrawSegments(state, segs);
}

// Each iteration a white page on which stroke(cr) draws the shapes in black at the pen's width.
template <class Stroke>
void CairoStrokeEach(benchmark::State& state, Stroke&& stroke)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    for (auto _ : state)
    {
        // A new context per pass also resets the drawing state, so whatever stroke(cr) changes
        // cannot leak into the next pass.
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, kPenWidth);
        stroke(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    cairo_surface_destroy(surface);
    state.SetItemsProcessed(state.iterations() * kShapes);
}

void BM_CairoStroke(benchmark::State& state)
{
    const Outlines& scene = Scene();
    CairoStrokeEach(state, [&](cairo_t* cr) {
        for (const RECT& r : scene.rects)
        {
            cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
            // Stroking shape by shape matches the single Draw calls of the segments; cairo_stroke
            // also empties the path, so the next shape starts afresh.
            cairo_stroke(cr);
        }
        for (const auto& line : scene.lines)
        {
            cairo_move_to(cr, line[0].x, line[0].y);
            for (size_t k = 1; k < line.size(); k++) cairo_line_to(cr, line[k].x, line[k].y);
            cairo_stroke(cr);
        }
    });
}
// A quarter each of arcs, circles, ellipses and rounded rectangles at seeded random places.
std::vector<std::unique_ptr<esSeg>> Curves()
{
    // The fixed seed makes every call return the same shapes, which lets the two curve benchmarks
    // build their own sets and still compare. The standard leaves the distributions' algorithms
    // open, so another library may place the shapes differently.
    std::mt19937 random(20261231);
    std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1), extent(4, 120);
    std::uniform_real_distribution<float> angle(0, 6.28f);
    std::vector<std::unique_ptr<esSeg>> segs;
    for (int i = 0; i < kShapes / 4; i++)
    {
        const Gdiplus::PointF c((float)x(random), (float)y(random));
        segs.push_back(std::make_unique<esSegArc>(c, (float)extent(random), angle(random), angle(random), nullptr, 1));
        segs.push_back(std::make_unique<esSegCircel>(Gdiplus::PointF((float)x(random), (float)y(random)),
                                                     (float)extent(random), 0.0f, nullptr));
        segs.push_back(std::make_unique<esSegEllipse>(zPoint(x(random), y(random)), zSize(extent(random), extent(random))));
        // Kept in variables because each call of extent draws a new number, and the last argument
        // needs the same two values. For 30 x 50 it is 30 / 4 = 7; the smallest extent, 4, still
        // gives 1.
        const int w = extent(random), h = extent(random);
        segs.push_back(std::make_unique<esSegRoundRect>(zPoint(x(random), y(random)), zSize(w, h), std::min(w, h) / 4));
    }
    return segs;
}

void BM_CurvesDraw(benchmark::State& state)
{
    std::vector<std::unique_ptr<esSeg>> segs = Curves();
    DrawSegments(state, segs);
}

// The same outlines (the segments' built points and types) stroked by cairo.
void BM_CairoCurves(benchmark::State& state)
{
    std::vector<std::unique_ptr<esSeg>> segs = Curves();
    std::vector<std::vector<POINT>> pts;
    std::vector<std::vector<BYTE>> types;
    for (auto& seg : segs)
    {
        int n = 0;
        const POINT* p = seg->GetPoints(n);
        // GetPoints sets n, so it must run before the types are copied with that count.
        pts.emplace_back(p, p + n);
        types.emplace_back(seg->GetTypes(), seg->GetTypes() + n);
    }
    CairoStrokeEach(state, [&](cairo_t* cr) {
        for (size_t s = 0; s < pts.size(); s++)
        {
            const std::vector<POINT>& p = pts[s];
            // An empty outline has no p[0] to start from, so it is passed over.
            if (p.empty()) continue;
            cairo_move_to(cr, p[0].x, p[0].y);
            for (size_t k = 1; k < p.size(); k++)
            {
                // The mask drops the higher bits, so 0x83 counts as 3, a Bezier point. Four points
                // typed 0, 3, 3, 3 give one curve: k = 1 takes points 1 to 3, moves to 3, and the
                // loop ends at 4. The bound keeps p[k + 2] inside the vector.
                if ((types[s][k] & 3) == 3 && k + 2 < p.size())
                {
                    cairo_curve_to(cr, p[k].x, p[k].y, p[k + 1].x, p[k + 1].y, p[k + 2].x, p[k + 2].y);
                    k += 2;
                }
                else
                    cairo_line_to(cr, p[k].x, p[k].y);
            }
            cairo_stroke(cr);
        }
    });
}
} // namespace

BENCHMARK(BM_CurvesDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoCurves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SegmentsDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoStroke)->Unit(benchmark::kMillisecond);
