// The paint handlers' double buffer against the same work done straight in cairo: a full-HD
// buffer filled and copied to its window surface once per paint.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include "testsupport/testsupport.h"
#include "ui/controls/xmemdc.h"

namespace
{
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void MemDCFillAndEndPaint(benchmark::State& state)
{
    testsupport::DibSurface window(kWidth, kHeight);
    CDC target;
    // The DC still belongs to window, so target has to give it back with Detach before its
    // destructor runs, or CDC would delete it.
    target.Attach(window.dc());
    RECT area{0, 0, kWidth, kHeight};
    int shade = 0;
    for (auto _ : state)
    {
        xMemDC buffer(&target, &area);
        // The red part steps through 0 to 255 and wraps, so successive paints differ in colour.
        buffer.FillBack(RGB(shade & 0xFF, 128, 64));
        buffer.EndPaint(SRCCOPY);
        shade++;
    }
    benchmark::DoNotOptimize(window.Pixel(kWidth - 1, kHeight - 1));
    target.Detach();
}
BENCHMARK(MemDCFillAndEndPaint)->Unit(benchmark::kMillisecond);

void CairoFillAndCopy(benchmark::State& state)
{
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    int shade = 0;
    for (auto _ : state)
    {
        // Created and destroyed inside the loop because the xMemDC above is also constructed anew
        // for each paint.
        cairo_surface_t* buffer = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        cairo_t* cr = cairo_create(buffer);
        // Cairo takes channels from 0 to 1, so 128 becomes about 0.502 and 64 about 0.251.
        cairo_set_source_rgb(cr, (shade & 0xFF) / 255.0, 128 / 255.0, 64 / 255.0);
        cairo_rectangle(cr, 0, 0, kWidth, kHeight);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_t* out = cairo_create(window);
        // SOURCE replaces the window's pixels without blending, as SRCCOPY does.
        cairo_set_operator(out, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(out, buffer, 0, 0);
        cairo_paint(out);
        cairo_destroy(out);
        // Both contexts are gone by now, including out, which held a reference to buffer as its
        // source, so this frees the pixels.
        cairo_surface_destroy(buffer);
        shade++;
    }
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(window);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(window));
    cairo_surface_destroy(window);
}
BENCHMARK(CairoFillAndCopy)->Unit(benchmark::kMillisecond);
} // namespace
