// The message queue's hot road: a thread posting to its own window and dispatching, 1,000,000
// messages in batches of 1,000, beside a std::deque carrying the same MSG records to the same
// procedure (the floor any queue stands on). The target: within 6x of the deque.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstdlib>
#include <deque>

namespace
{
const int kBatch = 1000;
const int kBatches = 1000;

WPARAM g_sum = 0;

LRESULT CALLBACK Sink(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_USER) return DefWindowProcW(hwnd, msg, wParam, lParam);
    g_sum += wParam;
    return 0;
}

HWND SinkWindow()
{
    static HWND w = []
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Sink;
        wc.lpszClassName = u"BenchSink";
        RegisterClassW(&wc);
        return CreateWindowExW(0, u"BenchSink", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }();
    if (!w) std::abort();
    return w;
}

void PostAndDispatch(benchmark::State& state)
{
    HWND w = SinkWindow();
    for (auto _ : state)
    {
        for (int b = 0; b < kBatches; ++b)
        {
            for (int i = 0; i < kBatch; ++i)
                PostMessageW(w, WM_USER, (WPARAM)i, 0);
            MSG m;
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&m);
        }
    }
    benchmark::DoNotOptimize(g_sum);
    state.SetItemsProcessed(state.iterations() * kBatch * kBatches);
}
BENCHMARK(PostAndDispatch)->Unit(benchmark::kMillisecond);

void DequeOfMsg(benchmark::State& state)
{
    HWND w = SinkWindow();
    std::deque<MSG> queue;
    // Called through a pointer the compiler cannot see through, as DispatchMessage does.
    WNDPROC volatile proc = &Sink;
    for (auto _ : state)
    {
        for (int b = 0; b < kBatches; ++b)
        {
            for (int i = 0; i < kBatch; ++i)
                queue.push_back(MSG{w, WM_USER, (WPARAM)i, 0, 0, POINT{0, 0}, 0});
            while (!queue.empty())
            {
                MSG m = queue.front();
                queue.pop_front();
                proc(m.hwnd, m.message, m.wParam, m.lParam);
            }
        }
    }
    benchmark::DoNotOptimize(g_sum);
    state.SetItemsProcessed(state.iterations() * kBatch * kBatches);
}
BENCHMARK(DequeOfMsg)->Unit(benchmark::kMillisecond);
} // namespace
