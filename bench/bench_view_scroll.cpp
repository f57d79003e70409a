// Scrolling the document view over the body text of a 200-page document, beside a full repaint
// of the same view in the same run: a page down (WM_VSCROLL SB_PAGEDOWN, a client's height) and
// one notch of the mouse wheel (WM_MOUSEWHEEL, the view's wheel step), each to the end of the
// paint it causes. Targets: the page down within 1.2x of the full repaint, the notch within 0.3x
// (what stays on the screen should be moved, not drawn again).
#include <benchmark/benchmark.h>

#include "bench_textview.h"

namespace
{
using bench_textview::Document;
using bench_textview::View;
using bench_textview::ViewFullRepaint;

// One scroll step and the paint it causes; at the end of the text (the step no longer moves)
// the view goes back to the caret's line outside the timing. Counts the pixels scrolled.
template <typename Step>
void Scroll(benchmark::State& state, Step step)
{
    ui::Session session;
    Document d;
    View v(session, d);
    double scrolled = 0;
    for (auto _ : state)
    {
        const int from = ::GetScrollPos(v.hwnd, SB_VERT);
        step(v.hwnd);
        ::UpdateWindow(v.hwnd);
        const int to = ::GetScrollPos(v.hwnd, SB_VERT);
        scrolled += to - from;
        if (to == from) v.ShowCaretLineUntimed(state);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["scrolled_px"] = benchmark::Counter(scrolled, benchmark::Counter::kAvgIterations);
}

void ViewPageDown(benchmark::State& state)
{
    Scroll(state, [](HWND hwnd) { ::SendMessageW(hwnd, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0); });
}

void ViewWheelNotch(benchmark::State& state)
{
    Scroll(state, [](HWND hwnd) {
        RECT client;
        ::GetClientRect(hwnd, &client);
        POINT at{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
        ::ClientToScreen(hwnd, &at);
        ::SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(SHORT)-WHEEL_DELTA), MAKELPARAM(at.x, at.y));
    });
}

} // namespace

BENCHMARK(ViewFullRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(ViewPageDown)->Unit(benchmark::kMicrosecond);
BENCHMARK(ViewWheelNotch)->Unit(benchmark::kMicrosecond);
