// The face list's preview sheet: the painter's whole sheet for every installed family, against cairo drawing the same names, each in its family, on
// an image surface of the same size, in the same run. Target: the sheet within two times cairo.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <afxwin.h>

#include <string>
#include <vector>

#include "base/zsystem.h"
#include "document/style/esfontlist.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xfontcombobox.h"

namespace
{
// A face's name in UTF-8, as cairo takes it.
std::string Utf8Name(const zwstr& name)
{
    return testsupport::U8(std::u16string(name.GetString(), (size_t)name.GetLength()));
}

constexpr int kCellWidth = 180;
constexpr int kCellHeight = 26;

// Every installed family, ids in list order.
esFontList& InstalledFaces()
{
    static esFontList* list = []
    {
        auto* made = new esFontList;
        made->EnumInstalledFonts();
        WORD id = 0;
        for (esFontItem* item = made->GetFirstItem(); item; item = item->m_pNext)
            item->SetFontID(id++);
        return made;
    }();
    return *list;
}

void FontSheetPainter(benchmark::State& state)
{
    esFontList& list = InstalledFaces();
    for (auto _ : state)
    {
        // As the program paints it: on the thread that starts it.
        xFontNameMap map;
        map.SetFontList(&list);
        map.Start(kCellWidth, zPixel(kCellHeight));
        benchmark::DoNotOptimize(map.GetSheet());
    }
    state.counters["faces"] = list.GetFontCount();
}
BENCHMARK(FontSheetPainter)->Unit(benchmark::kMillisecond);

void CairoShowFaceNames(benchmark::State& state)
{
    esFontList& list = InstalledFaces();
    struct Face
    {
        std::string name;
        int column, row;
    };
    std::vector<Face> faces;
    int columns = 1, rows = 0;
    xFontNameMap::CalcGrid(list.GetFontCount(), kCellWidth, zPixel(kCellHeight), columns, rows);
    for (esFontItem* item = list.GetFirstItem(); item; item = item->m_pNext)
        faces.push_back({Utf8Name(item->GetDisplayName()), item->GetFontID() / rows, item->GetFontID() % rows});
    const int cy = zPixel(kCellHeight);
    for (auto _ : state)
    {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * kCellWidth, rows * cy);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_font_size(cr, zPixel(20));
        for (const Face& face : faces)
        {
            cairo_select_font_face(cr, face.name.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            cairo_move_to(cr, face.column * kCellWidth + 20, face.row * cy + cy * 3 / 4);
            cairo_show_text(cr, face.name.c_str());
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
        cairo_surface_destroy(surface);
    }
    state.counters["faces"] = (double)faces.size();
}
BENCHMARK(CairoShowFaceNames)->Unit(benchmark::kMillisecond);
} // namespace
