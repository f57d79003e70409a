// Redrawing a picture-filled shape whose attributes do not change: 1,000 fills of a 600 x 400
// rectangle through the picture brush (transparency 128, so a prepared copy is drawn) beside
// cairo_set_source_surface + cairo_fill of the same prepared pixels, stretched the same way,
// in the same run. The brush must reuse its prepared copy rather than rebuild it (target: within
// 1.5x of cairo's time). BM_PictureFill counts the rebuilds it saw.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstring>

#include "base/znocopy.h"
#include "document/brushes/esbrush.h"
#include "document/brushes/esbufmap.h"
#include "document/core/esdtimg.h"
#include "document/core/espagerender.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

namespace
{
constexpr int kPicW = 320, kPicH = 240;
constexpr int kFillW = 600, kFillH = 400;
constexpr int kRedraws = 1000;

esDtImg* Photo()
{
    auto* bitmap = new Gdiplus::Bitmap(kPicW, kPicH, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < kPicH; y++)
        for (int x = 0; x < kPicW; x++)
            bitmap->SetPixel(x, y, Gdiplus::Color(255, (BYTE)(x * 255 / kPicW), (BYTE)(y * 255 / kPicH), (BYTE)(x ^ y)));
    return esDtImg::FromImage(bitmap);
}

// The photo as a half-transparent brush over the fill area, the surface it fills and the box it
// fills there.
struct PhotoFill
{
    PhotoFill() : brush(Photo())
    {
        brush.SetTransparency(128);
        brush.SetDestRect(0, 0, kFillW, kFillH);
        box.AddRectangle(Gdiplus::Rect(0, 0, kFillW, kFillH));
    }
    Z_NO_COPY(PhotoFill);

    esPicBrush brush;
    testsupport::DibSurface dib{kFillW, kFillH};
    eg_graphics::egPath box;
};

void BM_PictureFill(benchmark::State& state)
{
    PhotoFill fill;
    esPicBrush& brush = fill.brush;
    eg_graphics::egPath& box = fill.box;
    eg_graphics::egGraphics graphics(fill.dib.dc(), 1, 1, eg_gi::egDeviceType(1));
    esPageRender render(&graphics, nullptr, 1, 1);
    brush.FillPath(&render, nullptr, box, 100);
    const esBufMap* first = brush.GetPrepared();
    int rebuilt = 0;
    for (auto _ : state)
        for (int i = 0; i < kRedraws; i++)
        {
            brush.FillPath(&render, nullptr, box, 100);
            if (brush.GetPrepared() != first) rebuilt++;
        }
    state.counters["rebuilds"] = rebuilt;
}
BENCHMARK(BM_PictureFill)->Unit(benchmark::kMillisecond);

void BM_CairoPictureFill(benchmark::State& state)
{
    // The prepared copy the brush draws, taken once as a cairo surface.
    PhotoFill fill;
    esPicBrush& brush = fill.brush;
    {
        eg_graphics::egGraphics graphics(fill.dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, 1, 1);
        brush.FillPath(&render, nullptr, fill.box, 100);
    }
    Gdiplus::Bitmap* prepared = brush.GetPrepared() ? brush.GetPrepared()->GetBitmap() : nullptr;
    if (!prepared)
    {
        state.SkipWithError("no prepared picture");
        return;
    }
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPicW, kPicH);
    Gdiplus::Rect all(0, 0, kPicW, kPicH);
    Gdiplus::BitmapData bits{};
    prepared->LockBits(&all, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppPARGB, &bits);
    cairo_surface_flush(picture);
    for (int y = 0; y < kPicH; y++)
        std::memcpy(cairo_image_surface_get_data(picture) + (ptrdiff_t)y * cairo_image_surface_get_stride(picture),
                    static_cast<BYTE*>(bits.Scan0) + (ptrdiff_t)y * bits.Stride, (size_t)kPicW * 4);
    prepared->UnlockBits(&bits);
    cairo_surface_mark_dirty(picture);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFillW, kFillH);
    cairo_t* cr = cairo_create(target);
    for (auto _ : state)
        for (int i = 0; i < kRedraws; i++)
        {
            cairo_save(cr);
            cairo_rectangle(cr, 0, 0, kFillW, kFillH);
            cairo_clip(cr);
            cairo_scale(cr, (double)kFillW / kPicW, (double)kFillH / kPicH);
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
            cairo_rectangle(cr, 0, 0, kPicW, kPicH);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    cairo_surface_destroy(picture);
}
BENCHMARK(BM_CairoPictureFill)->Unit(benchmark::kMillisecond);
} // namespace
