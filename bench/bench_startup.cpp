// Start-up to first paint on the headless screen, measured two ways, each beside a bare window
// that paints one page-sized white rectangle in the same run.
//
// Fresh processes (the figure that counts): `plumera` is started as a new process, as a user
// starts it, from the exec to its first idle moment after the start (its main frame and
// everything in it painted), which its test hook reports through a pipe
// (PLUMERA_FIRST_PAINT_FD); beside it, a tiny program linked against the same platform
// libraries (bench/bare) starts, shows a window, paints the page and reports the same way. A
// start of a program includes loading it and its libraries and reading fonts and settings
// once, which only a new process pays; the exit after the report is not timed.
//
// In turn (the ratio that counts): the two fresh processes above started alternately, a pair each
// iteration, so that the machine's changes of speed fall on both alike.
//
// In process (kept for comparison): the program's application object starts as `plumera` does
// (data folder, profile, fonts, settings, the background task, the main frame) until the main
// frame has painted, beside a bare window created in this process. Process-wide caches
// (fontconfig, the fonts' matches) are warm after the first round, so it measures less than a
// user's start.
//
// Each start is a new user's (empty profile, a copy of the shipped data folder).
#include <benchmark/benchmark.h>

#include <afxwin.h>

#include "app/tests/scenarios/newuser.h"
#include "app/shell/epapp.h"
#include "app/shell/ephelper.h"
#include "platform/testing/uidriver.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
// An A4 page at 96 dpi.
constexpr int kPageWidth = 794;
constexpr int kPageHeight = 1123;

using Clock = std::chrono::steady_clock;

// Whether the new user has the build's data folder; the benchmark is skipped, saying so, otherwise.
bool HasDataFolder(const scenario::NewUser& user, benchmark::State& state)
{
    if (!user.copied)
        state.SkipWithError("the build's data folder is missing (build the plumera_data target)");
    return user.copied;
}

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
        if (!HasDataFolder(user, state)) break;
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

// Starts `program` as a new process on the headless screen with the user's folders in its
// environment, and answers the seconds from the start until it reports its first paint, with
// the processor time it reported having used by then (all its threads, from the exec); a
// negative answer when it ended without reporting. The child is waited for outside the timing.
double StartUntilPainted(const char* program, double& cpuSeconds)
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    // The write end is the child's: a descriptor without close-on-exec, above the standard three.
    const int childEnd = ::fcntl(pipeFds[1], F_DUPFD, 10);
    ::close(pipeFds[1]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "PLUMERA_FIRST_PAINT_FD=", 23) != 0)
            env.emplace_back(*e);
    env.push_back("PLUMERA_FIRST_PAINT_FD=" + std::to_string(childEnd));
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};

    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::execve(program, argv, envp.data());
        ::_exit(127);
    }
    ::close(childEnd);
    int64_t used = 0;
    size_t got = 0;
    while (got < sizeof used)
    {
        const ssize_t n = ::read(pipeFds[0], reinterpret_cast<char*>(&used) + got, sizeof used - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += (size_t)n;
    }
    const double seconds = Seconds(start);
    cpuSeconds = used / 1e9;
    ::close(pipeFds[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    return child > 0 && got == sizeof used ? seconds : -1;
}

void ProgramProcessToFirstPaint(benchmark::State& state)
{
    double cpuTotal = 0;
    for (auto _ : state)
    {
        scenario::NewUser user(VARNICA_DATA_DIR);
        if (!HasDataFolder(user, state)) break;
        double cpu = 0;
        const double seconds = StartUntilPainted(VARNICA_PROGRAM, cpu);
        if (seconds < 0)
        {
            state.SkipWithError("plumera ended without painting");
            break;
        }
        state.SetIterationTime(seconds);
        cpuTotal += cpu;
    }
    state.counters["process_cpu_ms"] =
        benchmark::Counter(cpuTotal * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(ProgramProcessToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BareProcessPaintsAPage(benchmark::State& state)
{
    double cpuTotal = 0;
    for (auto _ : state)
    {
        double cpu = 0;
        const double seconds = StartUntilPainted(VARNICA_BARE_PAGE, cpu);
        if (seconds < 0)
        {
            state.SkipWithError("the bare window program ended without painting");
            break;
        }
        state.SetIterationTime(seconds);
        cpuTotal += cpu;
    }
    state.counters["process_cpu_ms"] =
        benchmark::Counter(cpuTotal * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BareProcessPaintsAPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The two started in turn, a pair each iteration, so that a change in the machine's speed (a
// virtual machine's wanders by a third within minutes) falls on both alike: the counters are the
// medians of the program's and the bare window's times and of the ratio of each pair. The
// iteration time is the program's.
void ProgramAgainstBareInTurn(benchmark::State& state)
{
    std::vector<double> program, bare, ratio;
    for (auto _ : state)
    {
        scenario::NewUser user(VARNICA_DATA_DIR);
        if (!HasDataFolder(user, state)) break;
        double cpu = 0;
        const double page = StartUntilPainted(VARNICA_BARE_PAGE, cpu);
        const double started = StartUntilPainted(VARNICA_PROGRAM, cpu);
        if (page <= 0 || started < 0)
        {
            state.SkipWithError("a program ended without painting");
            break;
        }
        state.SetIterationTime(started);
        program.push_back(started * 1000);
        bare.push_back(page * 1000);
        ratio.push_back(started / page);
    }
    state.counters["program_ms"] = Median(program);
    state.counters["bare_ms"] = Median(bare);
    state.counters["ratio"] = Median(ratio);
}
BENCHMARK(ProgramAgainstBareInTurn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
} // namespace
