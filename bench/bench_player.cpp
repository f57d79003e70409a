// The slideshow's frame pacing: 300 frames of an animated page (200 figures that move every
// frame, in a 1280 x 720 play window) played by the stage on the real clock through its Player
// and Renderer threads, beside the same 300 frames drawn and presented by a plain loop that
// sleeps until each frame's deadline, in the same run. For each: the mean interval between
// presents, and the 95th percentile of how late a present came after its deadline. A frame's
// deadline is one interval after the previous deadline, or after the previous present when that
// one came late: the stage's clock moves its start forward by a late frame's lateness, so that a
// stall delays the show once instead of making every later frame late. Targets: the stage's
// mean interval within 1.02x of 33,333 us, and its 95th percentile late by under 5 ms.
#include <benchmark/benchmark.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/esstage.h"
#include "document/player/esstagecanvas.h"
#include "document/testing/playwindow_fixture.h"
#include "document/testing/stage_fixture.h"

namespace
{
using Clock = std::chrono::steady_clock;
const int kWidth = 1280, kHeight = 720, kFrames = 300, kFigures = 200;
const double kIntervalUs = 33333.0;

// The page's picture at frame n: a background and figures that drift a pixel a frame.
int DrawFrame(D2DRenderTarget* t, int n)
{
    if (!t->BeginDraw()) return 0;
    t->Clear(D2DColorF((DWORD)0xFFF8F4E8));
    for (int i = 0; i < kFigures; ++i)
    {
        const int col = i % 20, row = i / 20;
        const int x = (col * 64 + n * (1 + i % 3)) % kWidth, y = row * 72 + 8;
        RECT r{x, y, x + 48, y + 48};
        t->fill_rectangle(0xFF000000 | (DWORD)(i * 2654435761u >> 8), &r);
    }
    return t->EndDraw();
}

// The animated page as the stage's canvas draws it: its page layer is asked for every frame.
class AnimatedPresenter : public stagetest::PagePresenter
{
public:
    WORD TakePageUpFlags() override { return 1; }
    int DrawPage(D2DRenderTarget* t, WORD layers) override { return layers == 1 ? DrawFrame(t, frame++) : 0; }
    int frame = 0;
};

// A stage that notes when each frame reached the window.
class TimedStage : public esStage
{
public:
    TimedStage(esPlayWindow* w, esStageScene* s) : esStage(w, nullptr, s) { times.reserve(kFrames + 8); }
    ~TimedStage() override { Exit(); }
    int OnPresent() override
    {
        const int presented = esStage::OnPresent();
        if (presented)
        {
            std::lock_guard<std::mutex> g(m);
            if ((int)times.size() <= kFrames) times.push_back(Clock::now());
            if ((int)times.size() > kFrames) done.notify_all();
        }
        return presented;
    }
    std::mutex m;
    std::condition_variable done;
    std::vector<Clock::time_point> times;
};

struct Figures
{
    double meanUs = 0, p95LateUs = 0, maxLateUs = 0, p95IntervalUs = 0;
};

// Intervals and lateness of kFrames presents after the first.
Figures Measure(const std::vector<Clock::time_point>& t)
{
    Figures f;
    if (t.size() < 2) return f;
    const size_t n = t.size() - 1;
    f.meanUs = std::chrono::duration<double, std::micro>(t[n] - t[0]).count() / (double)n;
    std::vector<double> late, intervals;
    double deadline = 0, previous = 0;
    for (size_t k = 1; k <= n; ++k)
    {
        const double at = std::chrono::duration<double, std::micro>(t[k] - t[0]).count();
        deadline = std::max(deadline, previous) + kIntervalUs;
        late.push_back(std::max(0.0, at - deadline));
        intervals.push_back(at - previous);
        previous = at;
    }
    std::sort(late.begin(), late.end());
    std::sort(intervals.begin(), intervals.end());
    const size_t p95 = (size_t)((double)(n - 1) * 0.95);
    f.p95LateUs = late[p95];
    f.maxLateUs = late.back();
    f.p95IntervalUs = intervals[p95];
    return f;
}

Figures g_stage, g_plain;

void Report(benchmark::State& state, const Figures& f)
{
    state.counters["mean_interval_us"] = f.meanUs;
    state.counters["p95_late_us"] = f.p95LateUs;
    state.counters["interval_ratio"] = f.meanUs / kIntervalUs;
    state.counters["max_late_us"] = f.maxLateUs;
    state.counters["p95_interval_us"] = f.p95IntervalUs;
}

void BM_StagePlays300Frames(benchmark::State& state)
{
    HWND hwnd = playtest::PlayWindow(kWidth, kHeight);
    stagetest::TestWindow window(hwnd);
    stagetest::TestScene scene;
    scene.view = RECT{0, 0, kWidth, kHeight};
    AnimatedPresenter lamp;
    D2DDeviceContext device;
    device.Create(hwnd, 96);
    device.Resize(1);
    for (auto _ : state)
    {
        TimedStage stage(&window, &scene);
        stage.SetCurPresenter(&lamp);
        stage.Draw(&device);
        stage.DoPlay(&device, 0);
        {
            std::unique_lock<std::mutex> g(stage.m);
            stage.done.wait_for(g, std::chrono::seconds(60),
                                [&] { return (int)stage.times.size() > kFrames; });
        }
        stage.Exit();
        g_stage = Measure(stage.times);
    }
    Report(state, g_stage);
    device.Destroy();
    DestroyWindow(hwnd);
}

// The same frames without the stage: drawn, then presented when the frame's deadline comes.
void BM_PlainLoopPresents300Frames(benchmark::State& state)
{
    HWND hwnd = playtest::PlayWindow(kWidth, kHeight);
    D2DDeviceContext device;
    device.Create(hwnd, 96);
    device.Resize(1);
    for (auto _ : state)
    {
        std::vector<Clock::time_point> times;
        times.reserve(kFrames + 1);
        const Clock::time_point start = Clock::now();
        for (int k = 0; k <= kFrames; ++k)
        {
            DrawFrame(&device, k);
            std::this_thread::sleep_until(start + std::chrono::microseconds((long long)(k * kIntervalUs)));
            device.Present();
            times.push_back(Clock::now());
        }
        g_plain = Measure(times);
    }
    Report(state, g_plain);
    device.Destroy();
    DestroyWindow(hwnd);
}
} // namespace

BENCHMARK(BM_StagePlays300Frames)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoopPresents300Frames)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(
        "stage: mean present interval %.0f us (%.4fx of 33333 us, target <= 1.02x), 95th percentile late "
        "%.0f us (target < 5000 us), latest %.0f us\n",
        g_stage.meanUs, g_stage.meanUs / kIntervalUs, g_stage.p95LateUs, g_stage.maxLateUs);
    std::printf(
        "plain loop: mean present interval %.0f us (%.4fx), 95th percentile late %.0f us, latest %.0f us\n",
        g_plain.meanUs, g_plain.meanUs / kIntervalUs, g_plain.p95LateUs, g_plain.maxLateUs);
    return 0;
}
