// The animation timeline with 100 animated rows and 200 visible frames: a rebuild of its cached
// picture (ruler, names, every row's cells through the frame painter, the markers) beside cairo
// filling the same 100 x 200 cells with one fill each, and a repaint from the cache beside
// cairo blitting a picture of the grid's size, never written and drawn, all in the same run.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <afxwin.h>
#include <afxframe.h>

#include <algorithm>
#include <vector>

#include "bench_pageview.h"
#include "app/slideshow/epwndtimeline.h"
#include "document/animation/anaction.h"
#include "document/animation/anfilm.h"
#include "document/animation/esrole.h"
#include "document/brushes/esbrush.h"
#include "document/canvas/escanvas.h"
#include "document/core/espagerender.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esstylesheet.h"

namespace
{
constexpr int kRows = 100;
constexpr int kFrames = 200;

double Least(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

// The page view's document with kRows squares, each with a role whose film runs 0..kFrames,
// its presentation page open, and a timeline that shows every row and frame.
struct TimelineScene
{
    TimelineScene()
    {
        epWndTimeLine::InitMetrics();
        esDocument* doc = scene.doc;
        esCanvas* canvas = doc->get_ppl()->GetActiveCanvas(1);
        for (int i = 0; canvas && i < kRows; i++)
        {
            const int x = 1000 + (i % 10) * 3000, y = 1000 + (i / 10) * 3000, side = 2000;
            std::vector<POINT> pts{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
            std::vector<BYTE> types{0, 1, 1, 1, 0x81};
            auto* square = new esShapePath(pts.data(), types.data(), (int)pts.size());
            canvas->AddItem(square, 1);
            square->SetBrush(new esSolidBrush(0xFF3060A0, 255));
            square->RecalcLayout();
            if (!square->SetRole(doc->GetStyleSheet(), u"row") || !square->GetRole()) continue;
            anFilm* film = new anFilm(0, kFrames - 10 - i % 20);
            auto* motion = new anAction();
            motion->ResetPos(0);
            motion->ResetLength(1);
            motion->m_dwAction = 0xFF000000;
            film->Add(motion);
            square->GetRole()->AddFilm(film);
        }
        doc->SetViewType(ES_HDR_SINGLE_PAGE);
        doc->EnableProject(1);
        const int width = 154 + (kFrames + 2) * esFramePainter::m_cxBoxWidth + 30;
        const int height = epWndTimeLine::RulerHeight() + (kRows + 1) * esFramePainter::m_cyBoxHeight + 60;
        timeline.CreateEx(0, AfxRegisterWndClass(0), u"timeline", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height),
                          scene.frame, 0x7A01);
        timeline.SetDocument(doc);
        timeline.UpdateAfterEdit(0, 1);
        scene.session.PumpUntilIdle();
        ::GetClientRect(timeline.GetSafeHwnd(), &client);
        HDC screen = ::GetDC(nullptr);
        mem = ::CreateCompatibleDC(screen);
        bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
        ::ReleaseDC(nullptr, screen);
        old = ::SelectObject(mem, bitmap);
        dc.Attach(mem);
    }
    ~TimelineScene()
    {
        dc.Detach();
        ::SelectObject(mem, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(mem);
        timeline.DestroyWindow();
        scene.doc->EnableProject(0);
    }

    bench_pageview::PageView scene;
    epWndTimeLine timeline;
    RECT client{};
    HDC mem = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    CDC dc;
};

void BM_TimelineRebuild(benchmark::State& state)
{
    TimelineScene s;
    if (s.timeline.GetRowCount() != kRows)
    {
        state.SkipWithError("the timeline does not show the rows");
        return;
    }
    for (auto _ : state)
    {
        s.timeline.Redraw();
        s.timeline.Draw(&s.dc);
    }
    state.counters["rows"] = s.timeline.GetVisibleRows();
    state.counters["columns"] = s.timeline.GetVisibleCols();
}
BENCHMARK(BM_TimelineRebuild)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);

void BM_TimelineCachedRepaint(benchmark::State& state)
{
    TimelineScene s;
    s.timeline.Draw(&s.dc);
    const int drops = s.timeline.GetCacheDrops();
    for (auto _ : state) s.timeline.Draw(&s.dc);
    if (s.timeline.GetCacheDrops() != drops) state.SkipWithError("a repaint dropped the cache");
}
BENCHMARK(BM_TimelineCachedRepaint)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);

// The timeline's cells, one rectangle each, as cairo fills them.
void CairoFillCells(cairo_t* cr)
{
    const int w = esFramePainter::m_cxBoxWidth, h = esFramePainter::m_cyBoxHeight;
    for (int r = 0; r < kRows; r++)
        for (int f = 0; f < kFrames; f++)
        {
            cairo_rectangle(cr, 160 + f * w, 31 + r * h + 1, w, h - 1);
            cairo_set_source_rgb(cr, (f % 5) ? 0.95 : 0.85, 0.9, 0.8);
            cairo_fill(cr);
        }
}

// A picture of the grid's size (its cells drawn first when drawn is set) copied onto another once
// an iteration.
void CairoBlitGrid(benchmark::State& state, bool drawn)
{
    TimelineScene s;
    cairo_surface_t* grid = cairo_image_surface_create(CAIRO_FORMAT_RGB24, s.client.right, s.client.bottom);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, s.client.right, s.client.bottom);
    if (drawn)
    {
        cairo_t* drawing = cairo_create(grid);
        cairo_set_source_rgb(drawing, 1, 1, 1);
        cairo_paint(drawing);
        CairoFillCells(drawing);
        cairo_destroy(drawing);
        cairo_surface_flush(grid);
    }
    cairo_t* cr = cairo_create(target);
    for (auto _ : state)
    {
        cairo_set_source_surface(cr, grid, 0, 0);
        cairo_paint(cr);
        cairo_surface_flush(target);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    cairo_surface_destroy(grid);
}

// cairo filling the same cells, one rectangle each, on a surface of the timeline's size.
void BM_CairoCells(benchmark::State& state)
{
    TimelineScene s;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, s.client.right, s.client.bottom);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state)
    {
        CairoFillCells(cr);
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoCells)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);

// cairo blitting a picture of the grid's size onto another.
void BM_CairoGridBlit(benchmark::State& state)
{
    CairoBlitGrid(state, false);
}
BENCHMARK(BM_CairoGridBlit)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);

// The same blit from a grid whose cells were drawn first. The picture above is never written, so
// its memory is the system's one page of zeros and its reads cost nothing; a cached picture has
// real pixels, and this copy reads them as the timeline's repaint does.
void BM_CairoDrawnGridBlit(benchmark::State& state)
{
    CairoBlitGrid(state, true);
}
BENCHMARK(BM_CairoDrawnGridBlit)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
} // namespace
