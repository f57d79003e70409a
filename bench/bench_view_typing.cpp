// One typed character the whole road through the document view, in a paragraph in the middle of
// a 200-page document, beside a full repaint of the same view in the same run. Target: the
// keystroke within a quarter of the full repaint.
//
// The view's road: WM_CHAR to the view, the character filter, the agent's buffer, the posted
// EPM_FLUSHCHARS, the flush as an undo step with its relayout and refresh, and the view's next
// paint of what the flush invalidated (the changed row, padded).
//
// A second figure, the library's road: the edit controller's OnChar and flush of the same
// character, then the library's own drawing of the update rectangle the flush reports (the page
// list's OnDrawPage of that paper, through a page render, into an off-screen bitmap of the
// rectangle's size at the view's zoom). What the view adds to it is the message road, the
// invalidation, its buffer and the copy to the window.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_textview.h"
#include "document/core/espagerender.h"
#include "document/doc/espagedraw.h"
#include "document/layout/esupdaterect.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"

namespace
{
using bench_textview::Document;
using bench_textview::View;
using bench_textview::ViewFullRepaint;

// Characters typed into one paragraph before the caret goes on to the next one (outside the
// timing), so that every measured character goes into a paragraph of about the same length.
const int kTypedPerRound = 16;

// One character through the view: the message, the flush it posts, the paint. Answers the
// pixels the paint covered (the update region's bounding box).
double TypeInView(HWND hwnd, WCHAR ch)
{
    ::SendMessageW(hwnd, WM_CHAR, ch, 1);
    MSG m;
    while (::PeekMessageW(&m, hwnd, EPM_FLUSHCHARS, EPM_FLUSHCHARS, PM_REMOVE))
        ::DispatchMessageW(&m);
    RECT pending{};
    const double pixels =
        ::GetUpdateRect(hwnd, &pending, FALSE) ? (double)(pending.right - pending.left) * (pending.bottom - pending.top) : 0;
    ::UpdateWindow(hwnd);
    return pixels;
}

void ViewKeystroke(benchmark::State& state)
{
    ui::Session session;
    Document d;
    View v(session, d);
    int typed = 0;
    double pixels = 0;
    for (auto _ : state)
    {
        pixels += TypeInView(v.hwnd, u'x');
        if (++typed == kTypedPerRound)
        {
            typed = 0;
            v.ShowCaretLineUntimed(state, true);
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["painted_px"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
}

// The library draws the paper's part inside the flush's rectangle (page units) at zoom 100
// into a bitmap of that many pixels, as a view's paint of that rectangle would.
void DrawUpdateRect(Document& d, HDC screen, const RECT& box)
{
    const float scale = 0.01f; // zoom 100
    const int width = (int)std::ceil((box.right - box.left) * scale) + 1;
    const int height = (int)std::ceil((box.bottom - box.top) * scale) + 1;
    if (width <= 1 || height <= 1) return;
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    {
        eg_gui::GDC gdc(mem);
        esPageRender render(&gdc, d.doc->GetStyleSheet());
        eg_graphics::egGraphics* g = render.GetGraphics(1);
        g->BeginDraw();
        const UINT saved = render.SetGraphicsMode(scale, -box.left * scale, -box.top * scale);
        g->Clear(Gdiplus::Color(0xFFFFFFFF));
        esPageList* list = d.doc->get_ppl();
        esPageDrawInfo info(list->GPageToPPage(d.middlePage), nullptr);
        list->OnDrawPage(&render, &info);
        g->Restore(saved);
        g->EndDraw();
    }
    ::SelectObject(mem, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(mem);
}

// The second figure: OnChar and the flush with the library's own drawing of the changed row.
void LibraryCharFlushAndDraw(benchmark::State& state)
{
    ui::Session session;
    Document d;
    HDC screen = ::GetDC(nullptr);
    double pixels = 0;
    auto type = [&](WCHAR ch) {
        d.ui->OnChar(ch, 1, 0);
        esUpdateRect rect(d.middlePage, 0);
        benchmark::DoNotOptimize(d.ui->FlushTyping(d.doc, &rect).edit);
        if (const RECT* box = rect.GetBounding())
        {
            DrawUpdateRect(d, screen, *box);
            pixels += (box->right - box->left) * 0.01 * (box->bottom - box->top) * 0.01;
        }
    };
    int typed = 0;
    for (auto _ : state)
    {
        type(u'x');
        if (++typed == kTypedPerRound)
        {
            state.PauseTiming();
            d.NextParagraph();
            typed = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["drawn_px"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
    ::ReleaseDC(nullptr, screen);
}
} // namespace

BENCHMARK(ViewKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(ViewFullRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(LibraryCharFlushAndDraw)->Unit(benchmark::kMicrosecond);
