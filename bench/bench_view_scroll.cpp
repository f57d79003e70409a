// Scrolling the document view over the body text of a 200-page document, beside a full repaint
// of the same view in the same run: a page down (WM_VSCROLL SB_PAGEDOWN, a client's height) and
// one notch of the mouse wheel (WM_MOUSEWHEEL, the view's wheel step), each to the end of the
// paint it causes. Targets: the page down within 1.2x of the full repaint, the notch within 0.3x
// (what stays on the screen should be moved, not drawn again). The same at 1920 x 1080 against the
// full repaint at that size: a page down, three lines by the wheel (one notch, the standard
// three-line notch) and, beside them, three notches in a row, each painted.
#include <benchmark/benchmark.h>

#include "bench_textview.h"

namespace
{
using bench_textview::Document;
using bench_textview::View;
using bench_textview::ViewFullRepaint;

// The view's client made 1920 x 1080, laid out again and showing the caret's line, painted.
void Enlarge(ui::Session& session, View& v)
{
    CFrameWnd* frame = v.view->GetParentFrame();
    RECT outer, client;
    ::GetWindowRect(frame->GetSafeHwnd(), &outer);
    ::GetClientRect(v.hwnd, &client);
    const int w = 1920 + (outer.right - outer.left) - (client.right - client.left);
    const int h = 1080 + (outer.bottom - outer.top) - (client.bottom - client.top);
    frame->SetWindowPos(nullptr, 0, 0, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    session.PumpUntilIdle();
    v.agent->LayoutPages();
    v.ShowCaretLine();
    session.PumpUntilIdle();
}

// One scroll step and the paint it causes; at the end of the text (the step no longer moves)
// the view goes back to the caret's line outside the timing. Counts the pixels scrolled.
template <typename Step>
void Scroll(benchmark::State& state, Step step, bool large = false)
{
    ui::Session session;
    Document d;
    View v(session, d);
    if (large) Enlarge(session, v);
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

// The wheel turned away from the user by one notch at the client's centre.
void WheelNotch(HWND hwnd)
{
    RECT client;
    ::GetClientRect(hwnd, &client);
    POINT at{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    ::ClientToScreen(hwnd, &at);
    ::SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(SHORT)-WHEEL_DELTA), MAKELPARAM(at.x, at.y));
}

void ViewFullRepaint1080(benchmark::State& state)
{
    ui::Session session;
    Document d;
    View v(session, d);
    Enlarge(session, v);
    for (auto _ : state)
        v.FullRepaint();
    state.SetItemsProcessed(state.iterations());
    state.counters["painted_px"] = v.ClientPixels();
}

void ViewPageDown1080(benchmark::State& state)
{
    Scroll(state, [](HWND hwnd) { ::SendMessageW(hwnd, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0); }, true);
}

// One notch (the wheel's three lines), and three notches, each one's strip painted before the
// next.
void ViewWheelNotch1080(benchmark::State& state)
{
    Scroll(state, WheelNotch, true);
}

void ViewWheelThreeNotches1080(benchmark::State& state)
{
    Scroll(
        state,
        [](HWND hwnd) {
            for (int i = 0; i < 3; i++)
            {
                WheelNotch(hwnd);
                if (i < 2) ::UpdateWindow(hwnd);
            }
        },
        true);
}
} // namespace

BENCHMARK(ViewFullRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(ViewPageDown)->Unit(benchmark::kMicrosecond);
BENCHMARK(ViewWheelNotch)->Unit(benchmark::kMicrosecond);
BENCHMARK(ViewFullRepaint1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(ViewPageDown1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(ViewWheelNotch1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(ViewWheelThreeNotches1080)->Unit(benchmark::kMicrosecond);
