// One slideshow frame of a 1920 x 1080 play window: the stage canvas's render pass with every
// layer requested (a blank page's background and 500 pens, brushes and figures), its present
// pass onto the window device context and the swap chain's present into the window; beside it
// the same 500 fills and strokes drawn directly with cairo into a 1920 x 1080 surface plus the
// same full-frame copies (layers into the composed frame, frame to the back buffer, back buffer
// to the window), in the same run. Also frames per second of the full pass and of a
// present-only pass. Targets: within 1.5x of cairo; at least 30 and 120 frames a second.
#include <benchmark/benchmark.h>

#include <windows.h>

#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/esstage.h"
#include "document/player/esstagecanvas.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/escolorscheme.h"

#include <cairo.h>

#include <cstdio>
#include <vector>

namespace
{
// Measures a slideshow frame through the stage classes and sets it against a cairo imitation of
// the same drawing and copying. Figures gives both sides their shapes in a 48000 x 27000 page
// space, which is scaled to the window. Stage wires window, page, lamp, device and canvas
// together; its benchmarks either render and present or present alone. Reporter picks the times
// out of the finished runs into three globals, and main turns them into ratio and frame rates once
// all runs are over.
const int kWidth = 1920, kHeight = 1080;

struct Figure
{
    RECT r;
    DWORD pen, fill;
};

std::vector<Figure> Figures()
{
    std::vector<Figure> out;
    for (int i = 0; i < 500; i++)
    {
        const int col = i % 25, row = i / 25;
        // The cells are 1920 x 1350, 25 across and 20 down, which fills the 48000 x 27000 page.
        // Figure 26 has column 1 and row 1, so its rectangle is 2220, 1600, 3520, 2450.
        out.push_back({RECT{col * 1920 + 300, row * 1350 + 250, col * 1920 + 1600, row * 1350 + 1100},
                       0xFF000000 | (DWORD)(i * 2654435761u >> 8), 0xFF000000 | (DWORD)((i + 7) * 40503u * 977u)});
    }
    return out;
}

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM w, LPARAM l)
{
    return DefWindowProcW(hwnd, message, w, l);
}

// The stage playing a page of 500 figures on a full-screen window.
struct Stage
{
    Stage() : page(nullptr)
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = u"BenchStage";
        // Fails from the second Stage on, as the class is then already registered. The result can
        // be ignored because the earlier registration still serves CreateWindowExW.
        RegisterClassW(&wc);
        window = CreateWindowExW(0, u"BenchStage", u"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                                 nullptr, nullptr, nullptr);
        page.LoadEmptyPage();
        page.SetColorScheme(&scheme);
        RECT all{0, 0, 48000, 27000};
        elfSubject* root = page.AddPage(&all, 0);
        for (const Figure& f : Figures())
        {
            // A copy of its own for NewSubj, so that the rectangle given to AddRectangle below
            // stays the figure's.
            RECT cell = f.r;
            elfSubject* s = page.NewSubj(nullptr, root, &cell, 0);
            s->Add(&page, new elfPen(f.pen, 120, 0), 1);
            s->Add(&page, new elfSolidBrush(f.fill), 1);
            auto* g = new elfSimpleGeometry(3);
            g->AddRectangle(&f.r);
            s->Add(&page, g, 1);
        }
        stage.SetCurLamp(&lamp);
        lamp.SetActivePage(&page);
        const RECT client{0, 0, kWidth, kHeight};
        lamp.RecalcLayout(&client);
        device.Create(window, 96);
        device.Resize(1);
        canvas.SetPaintDevice(&device);
    }
    ~Stage()
    {
        // The links are undone before their targets go: the lamp lets go of the page and the
        // canvas of the device, then the device is destroyed, and its window last.
        lamp.SetActivePage(nullptr);
        canvas.ReleaseDevice();
        device.Destroy();
        DestroyWindow(window);
    }
    void Present()
    {
        device.BeginDraw();
        canvas.Present(&device);
        device.EndDraw();
        device.Present();
    }
    HWND window = nullptr;
    // The declaration order matters: lamp and canvas are built with the address of stage, so it
    // comes first. Destruction runs backwards, so the page goes before the scheme it was given.
    esStage stage;
    esColorScheme scheme;
    elfPPage page;
    elfLamp lamp{&stage};
    D2DDeviceContext device;
    esStageCanvas canvas{&stage};
};

// Seconds per frame. Zero means the benchmark did not run, for example when a filter left it out,
// and main then omits the lines that need it.
double g_stage = 0, g_present = 0, g_cairo = 0;

void BM_StageFrame(benchmark::State& state)
{
    Stage s;
    for (auto _ : state)
    {
        // Set anew for each frame, so that no Update after the first is asked for less than the
        // whole page.
        s.page.SetUpFlags(0xFF);
        s.canvas.Update(&s.stage);
        s.Present();
    }
}

void BM_StagePresentOnly(benchmark::State& state)
{
    Stage s;
    // One render before the timing gives the present passes a drawn page to show.
    s.canvas.Update(&s.stage);
    for (auto _ : state)
        s.Present();
}

void BM_CairoSameFrame(benchmark::State& state)
{
    const std::vector<Figure> figures = Figures();
    cairo_surface_t* background = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_surface_t* foreground = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_surface_t* composed = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_surface_t* back = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    // 1920 / 48000 = 0.04, so the pen width of 120 becomes 4.8 pixels and the page height of 27000
    // becomes 1080.
    const double scale = (double)kWidth / 48000.0;
    auto colour = [](cairo_t* cr, DWORD argb) {
        // For 0xFF804020 this gives red 128 / 255, green 64 / 255, blue 32 / 255 and alpha 1.
        cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                              (argb >> 24) / 255.0);
    };
    auto copy = [](cairo_surface_t* from, cairo_surface_t* to, cairo_operator_t op) {
        cairo_t* cr = cairo_create(to);
        cairo_set_operator(cr, op);
        cairo_set_source_surface(cr, from, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    };
    for (auto _ : state)
    {
        cairo_t* cr = cairo_create(background);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cr = cairo_create(foreground);
        // The surface is reused, so the last frame's figures must be wiped to transparent;
        // otherwise they would stay, and the background could not show between the new ones.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_scale(cr, scale, scale);
        cairo_set_line_width(cr, 120);
        for (const Figure& f : figures)
        {
            cairo_rectangle(cr, f.r.left, f.r.top, f.r.right - f.r.left, f.r.bottom - f.r.top);
            colour(cr, f.fill);
            // Keeps the path for the stroke, which then covers the fill along the inner half of
            // its width.
            cairo_fill_preserve(cr);
            colour(cr, f.pen);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        copy(background, composed, CAIRO_OPERATOR_SOURCE);
        // OVER lets the white background through where the foreground is transparent; SOURCE here
        // would replace it.
        copy(foreground, composed, CAIRO_OPERATOR_OVER);
        copy(composed, back, CAIRO_OPERATOR_SOURCE);
        copy(back, window, CAIRO_OPERATOR_SOURCE);
        cairo_surface_flush(window);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(window));
    }
    for (cairo_surface_t* s : {background, foreground, composed, back, window})
        cairo_surface_destroy(s);
}

class Reporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
        {
            // Holds because all three benchmarks are registered in milliseconds: 12.5 becomes
            // 0.0125 s. Another unit there needs another divisor here.
            const double seconds = r.GetAdjustedRealTime() / 1e3; // reported in milliseconds
            const std::string name = r.benchmark_name();
            // Tests for a prefix, so a name with a suffix after the function's still matches.
            if (name.rfind("BM_StageFrame", 0) == 0) g_stage = seconds;
            if (name.rfind("BM_StagePresentOnly", 0) == 0) g_present = seconds;
            if (name.rfind("BM_CairoSameFrame", 0) == 0) g_cairo = seconds;
        }
        // The base class still prints the usual table.
        ConsoleReporter::ReportRuns(runs);
    }
};
} // namespace

BENCHMARK(BM_StageFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StagePresentOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoSameFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    // Must finish before the globals are read, since the reporter fills them during the run.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Times of 0.020 s and 0.016 s print as 20.00 ms, 16.00 ms and ratio 1.25. Targets are only
    // printed; missing one does not change the exit code.
    if (g_stage > 0 && g_cairo > 0)
        std::printf("stage frame %.2f ms, cairo %.2f ms, ratio %.2f (target <= 1.5)\n", g_stage * 1e3, g_cairo * 1e3,
                    g_stage / g_cairo);
    if (g_stage > 0) std::printf("full pass %.1f frames/s (target >= 30)\n", 1.0 / g_stage);
    if (g_present > 0) std::printf("present-only pass %.1f frames/s (target >= 120)\n", 1.0 / g_present);
    return 0;
}
