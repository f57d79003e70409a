// Page transitions at 1920 x 1080: the dissolve (kind 19), the crossfade (20) and the clock
// sweep (48), each played through its 25 frames on a stage canvas and its window device
// context and presented into the window; beside each, the same cells, fades and sectors filled
// by direct cairo calls into surfaces of the same size (the black clear, the old page, the
// effect, the copy to the window), in the same run. Targets: within 1.5x of cairo, and under
// 16 ms a frame (the frame_s counter, seconds a frame).
#include <benchmark/benchmark.h>

#include <windows.h>

#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/elfpageswitch.h"
#include "document/player/esstage.h"
#include "document/player/esstagecanvas.h"
#include "document/testing/colour_presenter.h"

#include <cairo.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
const int kWidth = 1920, kHeight = 1080, kFrames = 25;
const DWORD kOld = 0xFFD02020, kNew = 0xFF2040D0;

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM w, LPARAM l)
{
    return DefWindowProcW(hwnd, message, w, l);
}

using stagetest::ColourPresenter;

// The player's side of the comparison. canvas takes the address of stage, so stage has to be
// declared before it, to be made first and destroyed after it.
struct Stage
{
    Stage()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = u"BenchTransitions";
        // A second Stage in the same run finds the class registered already; the result is not
        // looked at, and the window is made from the class of the first.
        RegisterClassW(&wc);
        window = CreateWindowExW(0, u"BenchTransitions", u"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                                 nullptr, nullptr, nullptr);
        lamp.band = 1;
        stage.SetCurPresenter(&lamp);
        device.Create(window, 96);
        device.Resize(1);
        canvas.SetPaintDevice(&device);
    }
    ~Stage()
    {
        // Taken down in the reverse of the setup: the canvas lets go of the device, then the
        // device goes, then the window it was created on.
        canvas.ReleaseDevice();
        device.Destroy();
        DestroyWindow(window);
    }
    // A switch prepared on the old page, the canvas then holding the new one.
    std::unique_ptr<elfPageSwitch> Start(int kind)
    {
        // The order matters: Prepare has to run while the canvas shows the old page, and the new
        // one is shown only afterwards. One Side serves for both pages, since both fill the
        // window.
        lamp.Show(kOld);
        canvas.Update(&stage);
        elfPageSwitch::Side side;
        side.view = side.pageOnView = zRect(0, 0, kWidth, kHeight);
        side.hasPage = 1;
        auto s = std::make_unique<elfPageSwitch>(side, side, (WORD)kind, 0);
        s->Prepare(&canvas);
        lamp.Show(kNew);
        canvas.Update(&stage);
        canvas.GetComposedBitmap()->Release();
        return s;
    }
    HWND window = nullptr;
    ColourPresenter lamp;
    esStage stage;
    D2DDeviceContext device;
    esStageCanvas canvas{&stage};
};

void Transition(benchmark::State& state, int kind)
{
    Stage s;
    for (auto _ : state)
    {
        state.PauseTiming();
        // Each iteration needs a fresh switch, made with the clock stopped. The switch is
        // destroyed at the end of the iteration, inside the measured time.
        std::unique_ptr<elfPageSwitch> sw = s.Start(kind);
        state.ResumeTiming();
        for (int frame = 1; frame <= kFrames; frame++)
            if (sw->NextFrame(frame))
            {
                sw->Render(&s.canvas);
                s.device.Present();
            }
    }
    // An inverted rate: 10 iterations in 2 seconds are 250 frames, 125 a second, shown as 0.008.
    state.counters["frame_s"] =
        benchmark::Counter((double)kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The cairo form of the same frames: surfaces for the old and new pages, the accumulating
// picture of the dissolve, the back buffer and the window.
struct CairoFrames
{
    CairoFrames()
    {
        for (cairo_surface_t** s : {&oldPage, &newPage, &pieces, &back, &window})
            *s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
        Fill(oldPage, kOld);
        Fill(newPage, kNew);
    }
    ~CairoFrames()
    {
        for (cairo_surface_t* s : {oldPage, newPage, pieces, back, window})
            cairo_surface_destroy(s);
    }
    // The alpha byte is not read; the colour is painted opaque. Over it comes a white band from y
    // = 360, 180 rows high.
    static void Fill(cairo_surface_t* surface, DWORD argb)
    {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, 0, kHeight / 3.0, kWidth, kHeight / 2.0 - kHeight / 3.0);
        cairo_fill(cr);
        cairo_destroy(cr);
    }
    static void Copy(cairo_surface_t* from, cairo_surface_t* to)
    {
        cairo_t* cr = cairo_create(to);
        // SOURCE overwrites the target whole, alpha included, so nothing of what it held before
        // shows through.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, from, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    cairo_surface_t *oldPage, *newPage, *pieces, *back, *window;
};

void CairoTransition(benchmark::State& state, int kind)
{
    CairoFrames c;
    // 193 columns by 109 rows of 10-pixel cells. The page divides evenly, so the last column and
    // row lie outside it and cairo cuts them off.
    const int cols = kWidth / 10 + 1, rows = kHeight / 10 + 1;
    std::vector<float> cells((size_t)cols * rows);
    for (auto _ : state)
    {
        state.PauseTiming();
        // Gives each cell a scattered but repeatable threshold from 0 to 0.998. Cell 1 gets
        // 2654435761 % 999 = 853, so 0.853, and turns at frame 22, the first where x, 0.88, has
        // passed it.
        for (size_t i = 0; i < cells.size(); i++)
            cells[i] = (float)((i * 2654435761u) % 999) / 1000.0f;
        // pieces gathers cells over the whole transition, so each iteration starts it again from
        // the old page.
        CairoFrames::Copy(c.oldPage, c.pieces);
        state.ResumeTiming();
        for (int frame = 1; frame <= kFrames; frame++)
        {
            const double x = (double)frame / kFrames, s = std::sin(x * M_PI / 2);
            cairo_t* cr = cairo_create(c.back);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_paint(cr);
            if (kind == 19)
            {
                cairo_t* into = cairo_create(c.pieces);
                for (int r = 0; r < rows; r++)
                    for (int k = 0; k < cols; k++)
                    {
                        float& cell = cells[(size_t)r * cols + k];
                        if (cell > x) continue;
                        // 2 marks the cell as done: x ends at 1, so the test above skips it in
                        // every later frame.
                        cell = 2;
                        cairo_rectangle(into, k * 10, r * 10, 10, 10);
                    }
                // The chosen cells form one path, painted once through the clip. With no cell
                // chosen the clip is empty and nothing is painted.
                cairo_clip(into);
                cairo_set_source_surface(into, c.newPage, 0, 0);
                cairo_paint(into);
                cairo_destroy(into);
                cairo_set_source_surface(cr, c.pieces, 0, 0);
                cairo_paint(cr);
            }
            else if (kind == 20)
            {
                cairo_set_source_surface(cr, c.oldPage, 0, 0);
                cairo_paint(cr);
                cairo_set_source_surface(cr, c.newPage, 0, 0);
                // Squared progress: frame 10 has x = 0.4 and lays the new page over the old at
                // 0.16.
                cairo_paint_with_alpha(cr, x * x);
            }
            else
            {
                cairo_set_source_surface(cr, c.oldPage, 0, 0);
                cairo_paint(cr);
                // The progress is eased by a sine twice. Frame 5 has x = 0.2, s = 0.309 and a
                // sweep of 168 degrees, 84 on each side of twelve o'clock, as -pi/2 points up in
                // cairo. Half the diagonal as radius, about 1101, reaches the corners.
                const double sweep = 2 * M_PI * std::sin(s * M_PI / 2), radius = std::hypot(kWidth, kHeight) / 2;
                cairo_move_to(cr, kWidth / 2.0, kHeight / 2.0);
                cairo_arc(cr, kWidth / 2.0, kHeight / 2.0, radius, -M_PI / 2 - sweep / 2, -M_PI / 2 + sweep / 2);
                cairo_close_path(cr);
                cairo_clip(cr);
                cairo_set_source_surface(cr, c.newPage, 0, 0);
                cairo_paint(cr);
            }
            cairo_destroy(cr);
            CairoFrames::Copy(c.back, c.window);
            cairo_surface_flush(c.window);
            benchmark::DoNotOptimize(cairo_image_surface_get_data(c.window));
        }
    }
    state.counters["frame_s"] =
        benchmark::Counter((double)kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One name per kind, so that each ratio compares one kind with its own baseline.
void BM_Dissolve(benchmark::State& state)
{
    Transition(state, 19);
}
void BM_CairoDissolve(benchmark::State& state)
{
    CairoTransition(state, 19);
}
void BM_Crossfade(benchmark::State& state)
{
    Transition(state, 20);
}
void BM_CairoCrossfade(benchmark::State& state)
{
    CairoTransition(state, 20);
}
void BM_Clock(benchmark::State& state)
{
    Transition(state, 48);
}
void BM_CairoClock(benchmark::State& state)
{
    CairoTransition(state, 48);
}
} // namespace

// Wall time, so that time spent waiting or in other threads counts too, on both sides alike.
BENCHMARK(BM_Dissolve)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CairoDissolve)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Crossfade)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CairoCrossfade)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Clock)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CairoClock)->Unit(benchmark::kMillisecond)->UseRealTime();
