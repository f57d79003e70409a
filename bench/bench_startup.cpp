// Start-up to first paint on the headless screen: the program's application object starts as
// `plumera` does (data folder, profile, fonts, settings, the background task, the main frame)
// until its main frame has painted, beside a bare top-level window that paints one page-sized
// white rectangle, in the same run. Each start is a new user's (empty profile, the shipped data
// folder); the shut-down after it is not timed.
#include <benchmark/benchmark.h>

#include <afxwin.h>

#include "app/tests/scenarios/newuser.h"
#include "app/shell/epapp.h"
#include "app/shell/ephelper.h"
#include "platform/win32/testing/uidriver.h"

#include <chrono>

namespace
{
// An A4 page at 96 dpi.
constexpr int kPageWidth = 794;
constexpr int kPageHeight = 1123;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// The program's own load-time helpers (string texts, message boxes), as the program has them.
epHelper& Helper()
{
    static epHelper helper;
    return helper;
}

void StartUpToFirstPaint(benchmark::State& state)
{
    Helper();
    static epDialogManager dialogs;
    for (auto _ : state)
    {
        scenario::NewUser user(VARNICA_DATA_DIR);
        if (!user.copied)
        {
            state.SkipWithError("the build's data folder is missing (build the plumera_data target)");
            break;
        }
        ui::Session session;
        epApp app;
        const Clock::time_point start = Clock::now();
        const BOOL started = app.InitInstance();
        session.PumpUntilIdle();
        state.SetIterationTime(Seconds(start));
        if (!started || !app.m_pMainWnd)
        {
            state.SkipWithError("the program did not start");
            break;
        }
        HWND frame = app.m_pMainWnd->GetSafeHwnd();
        RECT pending{};
        if (::GetUpdateRect(frame, &pending, FALSE))
        {
            state.SkipWithError("the main frame had not painted");
            break;
        }
        app.ExitInstance();
        if (::IsWindow(frame)) ::DestroyWindow(frame);
        session.PumpUntilIdle();
    }
}
BENCHMARK(StartUpToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

LRESULT CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_PAINT) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(hwnd, &ps);
    RECT page{0, 0, kPageWidth, kPageHeight};
    ::FillRect(dc, &page, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    ::EndPaint(hwnd, &ps);
    return 0;
}

void BareWindowPaintsAPage(benchmark::State& state)
{
    ui::Session session;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &PageProc;
    wc.lpszClassName = u"BenchBarePage";
    ::RegisterClassExW(&wc);
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        HWND hwnd = ::CreateWindowExW(0, u"BenchBarePage", u"page", WS_POPUP, 0, 0, kPageWidth, kPageHeight,
                                      nullptr, nullptr, nullptr, nullptr);
        ::ShowWindow(hwnd, SW_SHOWNORMAL);
        ::UpdateWindow(hwnd);
        session.PumpUntilIdle();
        state.SetIterationTime(Seconds(start));
        ::DestroyWindow(hwnd);
        session.PumpUntilIdle();
    }
    ::UnregisterClassW(u"BenchBarePage", nullptr);
}
BENCHMARK(BareWindowPaintsAPage)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
