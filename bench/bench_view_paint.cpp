// A full-HD paint of the editor view showing an A4 text page at zoom 100, beside the page
// list's own drawing of that page, set up as the view sets it up, into a bitmap of the same size
// plus one blit to the window: what the view adds to drawing a page (the memory DC, layout
// checks, background, page number, the copy) should stay small.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <afxwin.h>
#include <afxframe.h>

#include "bench_pageview.h"
#include "document/core/espagerender.h"
#include "document/doc/espagedraw.h"
#include "document/doc/espagelist.h"
#include "document/doc/esvolume.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "platform/testing/uidriver.h"

namespace
{
using bench_pageview::kHeight;
using bench_pageview::kWidth;
using Scene = bench_pageview::PageView;

// Other work on the machine only ever adds time: the least of the repetitions is the steadiest
// figure to compare.
double Least(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

void ViewPaintFullHd(benchmark::State& state)
{
    Scene scene;
    scene.RepaintEach(state);
}
BENCHMARK(ViewPaintFullHd)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);

void PageListDrawAndBlit(benchmark::State& state)
{
    Scene scene;
    HWND hwnd = scene.view->GetSafeHwnd();
    esPageList* list = scene.doc->get_ppl();
    HDC window = ::GetDC(hwnd);
    HDC mem = ::CreateCompatibleDC(window);
    HBITMAP bitmap = ::CreateCompatibleBitmap(window, kWidth, kHeight);
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    const POINT origin = scene.view->GetAgent()->GetViewOrigin();
    // The paper where the view puts it.
    esVolume* volume = scene.view->GetAgent()->GetVolume();
    const SIZE offset = volume->GetPageOffset(volume->GetActiveVPage());
    for (auto _ : state)
    {
        eg_gui::GDC gdc(mem);
        esPageRender render(&gdc, scene.doc->GetStyleSheet());
        // The page as the editor shows it: the view's render set-up makes the page list draw the
        // paper's shadow and frame and the edit marks too, so both roads draw the same picture.
        scene.view->GetAgent()->SetupRender(&render);
        eg_graphics::egGraphics* g = render.GetGraphics(1);
        g->BeginDraw();
        const UINT saved = render.SetGraphicsMode(0.01f, (float)origin.x, (float)origin.y);
        g->Clear(Gdiplus::Color(render.GetColor(scene.view->GetAgent()->GetBackColor())));
        g->TranslateTransform((float)offset.cx, (float)offset.cy);
        list->OnDrawPage(&render);
        g->Restore(saved);
        g->EndDraw();
        ::BitBlt(window, 0, 0, kWidth, kHeight, mem, 0, 0, SRCCOPY);
    }
    ::SelectObject(mem, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(mem);
    ::ReleaseDC(hwnd, window);
}
BENCHMARK(PageListDrawAndBlit)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
} // namespace
