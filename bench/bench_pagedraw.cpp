// Drawing an A4 text page with a background fill, a page fill and a header into a 96-dpi
// bitmap through the document's page drawing (the GDI+ renderer underneath), beside the same
// clear and rectangle fills made directly with cairo on a surface of the same size.
#include <benchmark/benchmark.h>

#include "bench_scene.h"
#include "document/brushes/esbrush.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/espagelist.h"
#include "document/style/esfillstyle.h"
#include "document/style/esstylesheet.h"

#include <gdiplus.h>
#include <windows.h>

#include <cairo.h>

namespace
{
struct PageDoc
{
    PageDoc() : doc(nullptr)
    {
        esDocPage* page = doc.InitFirstPage(ES_KIND_WRITING);
        esStyleSheet* sheet = doc.GetStyleSheet();
        const WORD background = (WORD)sheet->m_brushSheet.Add(new esFillStyle(new esSolidBrush(0xFFE0F0FF, 255)));
        const WORD own = (WORD)sheet->m_brushSheet.Add(new esFillStyle(new esSolidBrush(0xFF3060C0, 96)));
        page->GetMstPage()->GetBkPage(0)->SetFillStyle(background, 0);
        page->SetFillStyle(own, 0);
        page->CreateHF(1, sheet, 0);
        doc.get_ppl()->RecalcLayoutPages();
    }
    esDocument doc;
};

void BM_PageToBitmap(benchmark::State& state)
{
    bench_scene::GdiplusSession session;
    PageDoc page;
    for (auto _ : state)
    {
        Gdiplus::Bitmap* bitmap = page.doc.get_ppl()->CreateBitmap(0, 96, 0);
        benchmark::DoNotOptimize(bitmap);
        delete bitmap;
    }
}

void BM_CairoSameFills(benchmark::State& state)
{
    for (auto _ : state)
    {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 793, 1122);
        cairo_t* cr = cairo_create(s);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_rectangle(cr, 0, 0, 793.7, 1122.5);
        cairo_set_source_rgb(cr, 0xE0 / 255.0, 0xF0 / 255.0, 1);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 0, 793.7, 1122.5);
        cairo_set_source_rgba(cr, 0x30 / 255.0, 0x60 / 255.0, 0xC0 / 255.0, 96 / 255.0);
        cairo_fill(cr);
        cairo_surface_flush(s);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(s));
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    }
}
} // namespace

BENCHMARK(BM_PageToBitmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoSameFills)->Unit(benchmark::kMillisecond);
