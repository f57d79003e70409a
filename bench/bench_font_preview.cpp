// The font dialog's live preview: one sample-font update and one preview drawing (the sample
// "中文 Abc 123" at 10.5 points laid out again, drawn and framed), against cairo showing the same
// sample at the same size on a surface of the same area, in the same run. The target is a bitmap
// of its own, which the preview draws in place; beside it, the same onto a window's surface,
// which goes through the preview's buffer and its copy. Target: the preview within four times
// the plain text drawing.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <afxwin.h>
#include <gdi_surface.h>

#include "app/dialogs/text/epdlgfontbase.h"
#include "document/core/esprop.h"
#include "document/style/esfont.h"
#include "testsupport/testsupport.h"

namespace
{
constexpr int kWidth = 394;
constexpr int kHeight = 99;
// 10.5 points at 96 dpi.
constexpr double kPixelSize = 10.5 * 96.0 / 72.0;
const char kSampleUtf8[] = "\xe4\xb8\xad\xe6\x96\x87 Abc 123";

class PreviewHarness : public epDlgFontBase
{
public:
    PreviewHarness() : epDlgFontBase(821, nullptr) {}
};

// The dialog on a property bag with the font read from it.
struct Preview
{
    esPropManager bag{nullptr};
    esFont font;
    PreviewHarness dialog;

    Preview()
    {
        font.LoadFontProp(&bag, 0);
        dialog.SetPropManager(&bag);
    }
};

// The preview drawing onto a bitmap of its own.
struct BitmapPreview : Preview
{
    testsupport::DibSurface window{kWidth, kHeight};
    CDC target;
    RECT area{0, 0, kWidth, kHeight};

    BitmapPreview() { target.Attach(window.dc()); }
    ~BitmapPreview() { target.Detach(); }
};

void FontPreviewUpdateAndDraw(benchmark::State& state)
{
    BitmapPreview p;
    for (auto _ : state)
    {
        p.dialog.UpdateSampleFont();
        p.dialog.DrawPreview(&p.target, &p.area);
    }
    benchmark::DoNotOptimize(p.window.Pixel(kWidth / 2, kHeight / 2));
}
BENCHMARK(FontPreviewUpdateAndDraw)->Unit(benchmark::kMicrosecond);

// The same onto a surface without a bitmap of its own, as a window's: through the buffer.
void FontPreviewThroughTheBuffer(benchmark::State& state)
{
    Preview p;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    HDC window = GdiCreateSurfaceDC(surface);
    if (!window)
    {
        state.SkipWithError("no surface device context");
        cairo_surface_destroy(surface);
        return;
    }
    CDC target;
    target.Attach(window);
    RECT area{0, 0, kWidth, kHeight};
    for (auto _ : state)
    {
        p.dialog.UpdateSampleFont();
        p.dialog.DrawPreview(&target, &area);
    }
    target.Detach();
    ::DeleteDC(window);
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    cairo_surface_destroy(surface);
}
BENCHMARK(FontPreviewThroughTheBuffer)->Unit(benchmark::kMicrosecond);

// Where the time goes: the same drawing without the sample's new layout (the sample unchanged).
void FontPreviewDrawOnly(benchmark::State& state)
{
    BitmapPreview p;
    p.dialog.UpdateSampleFont();
    p.dialog.DrawPreview(&p.target, &p.area);
    for (auto _ : state) p.dialog.DrawPreview(&p.target, &p.area);
    benchmark::DoNotOptimize(p.window.Pixel(kWidth / 2, kHeight / 2));
}
BENCHMARK(FontPreviewDrawOnly)->Unit(benchmark::kMicrosecond);

void CairoShowSample(benchmark::State& state)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    for (auto _ : state)
    {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, kPixelSize);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, kSampleUtf8, &extents);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, (kWidth - extents.width) / 2, (kHeight + extents.height) / 2);
        cairo_show_text(cr, kSampleUtf8);
        cairo_destroy(cr);
    }
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    cairo_surface_destroy(surface);
}
BENCHMARK(CairoShowSample)->Unit(benchmark::kMicrosecond);
} // namespace
