// 5000 placed glyphs per frame, as a played page's texts draw them: one DWGlyphRun of Liberation
// Sans at 16 on an 800 x 600 Direct2D target, beside cairo_show_glyphs of the same glyphs at the
// same positions with the same FreeType face on a cairo image surface of the same size, in the
// same run.
#include <benchmark/benchmark.h>

#include <d2d1.h>
#include <dwrite.h>
#include <windows.h>

#include "document/player/direct2d/d2dbrush.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/player/direct2d/dwfont.h"
#include "document/player/direct2d/dwglyphrun.h"
#include "testsupport/testsupport.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Times one glyph sequence through the Direct2D classes and through cairo, and takes a like
// measure of what each drew. PlacedText gives both benchmarks their characters and positions, and
// FontFile the font. Fonts, glyph indices, the run and the surfaces are made before the timed
// loop, so a pass covers whitening the target and drawing the glyphs. After the loop each
// benchmark counts the dark pixels of its last frame into the counter "ink".
const int kWidth = 800, kHeight = 600, kGlyphs = 5000;
const float kSize = 16;

std::string FontFile()
{
    return std::string(VARNICA_TESTDATA) + "/fonts/LiberationSans-Regular.ttf";
}

// The characters and their baseline positions: 100 to a line, 50 lines, 12 units apart.
struct PlacedText
{
    // Filled in step with positions, so index i means the same glyph in both; the run takes bare
    // pointers and the one count kGlyphs.
    std::vector<unsigned short> chars;
    std::vector<D2D_POINT_2F> positions;
    PlacedText()
    {
        const char* sample = "Sphinx of black quartz, judge my vow 0123456789 ";
        for (int i = 0; i < kGlyphs; i++)
        {
            // 48 is the length of the sample and must change with it. The last glyph, i = 4999,
            // takes character 4999 % 48 = 7, an 'o', at x = 4 + 7.9 * 99 = 786.1 and y = 16 + 11.5
            // * 49 = 579.5, still inside 800 x 600.
            chars.push_back((unsigned short)sample[i % 48]);
            positions.push_back(D2D_POINT_2F{4.0f + 7.9f * (i % 100), 16.0f + 11.5f * (i / 100)});
        }
    }
};

void BM_DWGlyphRun(benchmark::State& state)
{
    const std::string file = FontFile();
    // Widening the path char by char holds for ASCII paths. The call returns the number of fonts
    // added, so 0 is the failure.
    if (AddFontResourceExW(std::u16string(file.begin(), file.end()).c_str(), FR_PRIVATE, nullptr) < 1)
        return state.SkipWithError("the test font cannot be added");
    D2DDevice device;
    if (!device.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED))
        return state.SkipWithError("no device");
    LOGFONTW lf{};
    // A negative height asks for the character height instead of the cell height, to agree with
    // the size given to cairo.
    lf.lfHeight = -(LONG)kSize;
    lf.lfWeight = 400;
    const std::u16string face = u"Liberation Sans";
    std::copy(face.begin(), face.end(), lf.lfFaceName);
    DWFont font;
    if (!font.Create(&device, &lf)) return state.SkipWithError("no font");
    const PlacedText text;
    DWGlyphRun run;
    if (!run.Create(&font, text.chars.data(), text.positions.data(), kGlyphs, nullptr))
        return state.SkipWithError("no run");
    testsupport::DibSurface surface(kWidth, kHeight);
    D2DDCRenderTarget target;
    RECT all{0, 0, kWidth, kHeight};
    if (!target.Create(&device) || !target.BindDC(surface.dc(), &all)) return state.SkipWithError("no target");
    D2DSolidBrush black;
    target.BeginDraw();
    black.Create(&target, D3DCOLORVALUE{0, 0, 0, 1});
    target.EndDraw();
    for (auto _ : state)
    {
        target.BeginDraw();
        const D2D1_COLOR_F white{1, 1, 1, 1};
        // Without the clear, black laid again over antialiased edges would darken them frame by
        // frame, and the ink would depend on the iteration count.
        target.GetRenderTarget()->Clear(&white);
        run.Draw(&target, &black);
        target.EndDraw();
    }
    state.SetItemsProcessed(state.iterations() * kGlyphs);
    // The inked pixels of the last frame, to compare with cairo's.
    state.counters["ink"] = surface.CountNot(0xFFFFFFFF, 64);
    if (state.counters["ink"] < kGlyphs) state.SkipWithError("the glyphs were not drawn");
    target.ReleaseAllDependents();
}

void BM_CairoShowGlyphs(benchmark::State& state)
{
    FT_Library library = nullptr;
    FT_Face ft = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, FontFile().c_str(), 0, &ft) != 0)
        return state.SkipWithError("no FreeType face");
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, kSize);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    // Grey antialiasing keeps the three channels of black on white equal, so the ink count below
    // can read one channel alone.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    const PlacedText text;
    std::vector<cairo_glyph_t> glyphs(kGlyphs);
    for (int i = 0; i < kGlyphs; i++)
        glyphs[i] = {FT_Get_Char_Index(ft, text.chars[i]), text.positions[i].x, text.positions[i].y};
    for (auto _ : state)
    {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_show_glyphs(cr, glyphs.data(), kGlyphs);
        cairo_surface_flush(surface);
    }
    state.SetItemsProcessed(state.iterations() * kGlyphs);
    int ink = 0;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++)
        {
            const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface) + 4 * x);
            // The low byte of an RGB24 pixel is blue. The limit is 255 - 64 = 191: a value of 190
            // counts as ink, 191 does not.
            ink += (p & 0xFF) < 0xFF - 64 ? 1 : 0;
        }
    state.counters["ink"] = ink;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_font_face_destroy(face);
    // The face goes before its library, because FT_Done_FreeType destroys the faces still open in
    // it.
    FT_Done_Face(ft);
    FT_Done_FreeType(library);
}
} // namespace

BENCHMARK(BM_DWGlyphRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoShowGlyphs)->Unit(benchmark::kMillisecond);
