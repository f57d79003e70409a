// PDF export end to end: two A4 pages drawn through the drawing facade between StartPdfPage and
// EndPdfPage (Latin and Chinese text, dashed and joined shapes, a clip, a gradient, a texture, a
// JPEG, a picture with alpha, a metafile). The readers must accept the file, find both fonts
// embedded as subsets and the text as drawn, and poppler must show each page as the same drawing
// made by GDI+. The pages go to build/test-output for a person to look at.
#include <gtest/gtest.h>

#include "graphics/pdf/fonts/pdffontdescriptor.h"
#include "graphics/pdf/pdfpage.h"
#include "graphics/pdf/tests/pdf_image_fixture.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egitems.h"
#include "graphics/render/egresource.h"
#include "testsupport/jpegfiles.h"
#include "testsupport/logfont.h"
#include "testsupport/testsupport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace eg_pdf;
using namespace eg_graphics;
using namespace pdf_test;

namespace
{
using testsupport::Logfont;

// Logical units: 1/10160 inch, 400 to the millimetre. A4 at 96 dpi is 794 x 1123 pixels.
const float kToPixels = 96.0f / 10160.0f;
// 210 mm is 793.7 pixels at 96 dpi and 297 mm is 1122.5, both rounded up to whole pixels. The
// comparison loops run over this size.
const int kPixW = 794, kPixH = 1123;

// One run of text: x and baseline give the start of the first glyph and em the font size, all in
// logical units. An em of 4000 is 10 mm, or about 38 pixels.
struct Line
{
    const char16_t* face;
    std::u16string text;
    float x, baseline, em;
};

const Line kPage1Text[] = {
    {u"Liberation Serif", u"Hello, PDF export", 4000, 8000, 4000},
    {u"WenQuanYi Micro Hei", u"你好世界", 4000, 14000, 4000},
};
const Line kPage2Text[] = {
    {u"Liberation Serif", u"Second page", 4000, 8000, 3000},
};

// What both renderers draw from: the pictures and their cache entries.
struct Pictures
{
    // TRUE hands the metafile handle over to the Metafile object, which then deletes it.
    Pictures()
        : photo(testsupport::MakeJpeg(testsupport::JpegKind::Rgb, 96, 72, 90)),
          alpha(Encoded(pdf_test::AlphaPicture().get(), u"image/png")),
          texture(24, 18, Gdiplus::PixelFormat32bppARGB), metafile(testsupport::RedAndBlueMetafile(), TRUE)
    {
        // An opaque, smooth pattern. The largest values are 236 for red at x = 0, 206 for green at
        // y = 0 and 136 for blue at x = 23, so the casts to BYTE do not wrap.
        for (int y = 0; y < 18; y++)
            for (int x = 0; x < 24; x++)
                texture.SetPixel(x, y, Gdiplus::Color(255, (BYTE)(200 + 3 * std::abs(x - 12)), (BYTE)(170 + 4 * std::abs(y - 9)),
                                                      (BYTE)(90 + 2 * x)));
        // The two sources get different numbers, 41 and 42, so that their contents differ and the
        // texture and the metafile are not taken for the same picture.
        textureSource.Write(1, [](zArchive& ar) { ar.WriteInt32(41); });
        metafileSource.Write(1, [](zArchive& ar) { ar.WriteInt32(42); });
    }

    // The cache is keyed by the address of the GDI+ image. DrawPage1 must therefore wrap these
    // same pointers, and the Pictures object must stay alive while the document uses them.
    void Register(pdfDocument& doc)
    {
        doc.GetImageSourceCache().SetAt(photo.image.get(), photo.source);
        doc.GetImageSourceCache().SetAt(alpha.image.get(), alpha.source);
        doc.GetImageSourceCache().SetAt(&texture, textureSource);
        doc.GetImageSourceCache().SetAt(&metafile, metafileSource);
    }

    StoredPicture photo;
    StoredPicture alpha;
    Gdiplus::Bitmap texture;
    Gdiplus::Metafile metafile;
    eg_gi::egImgSrc textureSource, metafileSource;
};

// Glyph positions at the font's own advances.
std::vector<Gdiplus::PointF> Positions(const Line& line)
{
    // Glyph widths are in thousandths of the em: a width of 500 at an em of 4000 moves x by 2000.
    // Without a descriptor each character advances half an em. Each UTF-16 unit gets one point,
    // which fits these texts as they hold no surrogate pairs.
    eg_gi::eg_win_font source(Logfont(line.face, (int)line.em));
    ftOpenTypeDescriptor* d = GetFontDescriptor(&source);
    std::vector<Gdiplus::PointF> at;
    float x = line.x;
    for (char16_t c : line.text)
    {
        at.emplace_back(x, line.baseline);
        x += d ? d->GetGlyphWidth(d->GetGlyph(c)) * line.em / 1000 : line.em / 2;
    }
    return at;
}

void DrawText(egGraphics& g, const Line& line)
{
    LOGFONTW lf = Logfont(line.face, (int)line.em);
    egFont font(&lf);
    egSolidBrush ink(Gdiplus::Color(0xFF202020));
    // The positions are worked out here and handed to both renderers, so neither lays out the text
    // by itself and a difference in advances cannot shift the glyphs.
    std::vector<Gdiplus::PointF> at = Positions(line);
    EXPECT_EQ(1, g.DrawDriverString((const WORD*)line.text.c_str(), (int)line.text.size(), &font, &ink, at.data(), nullptr));
}

// Run once on the PDF graphics and once on the GDI+ bitmap, so it must draw the same thing each
// time and keep to logical units; the scale is the caller's business. The value 1 means that a
// drawing call succeeded.
void DrawPage1(egGraphics& g, Pictures& p)
{
    for (const Line& line : kPage1Text)
        DrawText(g, line);

    egPen dashed(0xFF0000C0, 200);
    dashed.SetDashStyle(Gdiplus::DashStyleDash);
    dashed.SetLineJoin(Gdiplus::LineJoinRound);
    EXPECT_EQ(1, g.DrawRectangle(&dashed, 4000.0f, 20000.0f, 30000.0f, 16000.0f));
    egSolidBrush red(Gdiplus::Color(0xFFE00000));
    EXPECT_EQ(1, g.FillEllipse(&red, 40000.0f, 20000.0f, 16000.0f, 16000.0f));

    UINT state = g.Save();
    // The square filled below reaches past the clip on all four sides: it spans 56000 to 80000
    // across, the clip only 60000 to 72000. If the clip were lost, the extra green would show up
    // in the pixel comparison.
    g.SetClip(Gdiplus::RectF(60000, 20000, 12000, 12000));
    egSolidBrush green(Gdiplus::Color(0xFF00A000));
    g.FillRectangle(&green, 56000.0f, 16000.0f, 24000.0f, 24000.0f);
    // Ends the clip; the gradient, the texture and the pictures that follow lie outside it and
    // would otherwise vanish.
    g.Restore(state);

    // The brush has the same rectangle as the fill, so the ramp from red to blue runs exactly
    // once, from left to right.
    egLinearGradientBrush ramp(Gdiplus::RectF(4000, 40000, 30000, 10000), 0xFFFF0000, 0xFF0000FF, 0);
    EXPECT_EQ(1, g.FillRectangle(&ramp, 4000.0f, 40000.0f, 30000.0f, 10000.0f));
    egTextureBrush tiles(&p.texture);
    // One texture pixel becomes 250 units, so a tile is 6000 by 4500 and five of them fit across
    // the 30000 of the fill. The translation puts a tile's corner on the corner of the filled
    // rectangle.
    tiles.TranslateTransform(40000, 40000);
    tiles.ScaleTransform(250, 250);
    EXPECT_EQ(1, g.FillRectangle(&tiles, 40000.0f, 40000.0f, 30000.0f, 10000.0f));

    // The wrapped images still belong to Pictures, which is drawn from again in the GDI+ pass.
    egImage photo(p.photo.image.get()), alpha(p.alpha.image.get()), metafile(&p.metafile);
    EXPECT_EQ(1, g.DrawImage(&photo, 4000.0f, 54000.0f, 19200.0f, 14400.0f));
    EXPECT_EQ(1, g.DrawImage(&alpha, 28000.0f, 54000.0f, 19200.0f, 14400.0f));
    EXPECT_EQ(1, g.DrawImage(&metafile, 52000.0f, 54000.0f, 20000.0f, 10000.0f));
}

void DrawPage2(egGraphics& g, Pictures&)
{
    for (const Line& line : kPage2Text)
        DrawText(g, line);
    egPen line(0xFF000000, 300);
    line.SetStartCap(Gdiplus::LineCapRound);
    line.SetEndCap(Gdiplus::LineCapRound);
    EXPECT_EQ(1, g.DrawLine(&line, 4000.0f, 12000.0f, 60000.0f, 12000.0f));
    egPen bevel(0xFF008080, 600);
    bevel.SetLineJoin(Gdiplus::LineJoinBevel);
    // Four points make three segments with two inner corners, which is where the bevel join shows.
    Gdiplus::PointF zigzag[4] = {{4000, 30000}, {14000, 20000}, {24000, 30000}, {34000, 20000}};
    EXPECT_EQ(1, g.DrawLines(&bevel, zigzag, 4));
}

// Rows a line of text may cover, in pixels.
bool InText(const Line* lines, size_t n, int py)
{
    // A line covers one em above its baseline and a third of an em below, with two pixels to
    // spare. For the first line of page 1 that is 35.8 to 90.2, so rows 36 to 90. The shapes of
    // both pages start below their text, so skipping whole rows hides none of them.
    for (size_t i = 0; i < n; i++)
        if (py >= (lines[i].baseline - lines[i].em) * kToPixels - 2 && py <= (lines[i].baseline + lines[i].em / 3) * kToPixels + 2)
            return true;
    return false;
}

// Pictures are seen through JPEG and resampled: a wider tolerance there.
bool InPicture(int px, int py)
{
    // The first three are the pictures, then the texture and the gradient; they repeat the
    // rectangles in DrawPage1 and must change with them. The same areas are used for page 2, where
    // they fall on blank paper, as its drawing ends above 40000.
    const float areas[][4] = {{4000, 54000, 19200, 14400}, {28000, 54000, 19200, 14400}, {52000, 54000, 20000, 10000},
                              {40000, 40000, 30000, 10000}, {4000, 40000, 30000, 10000}};
    for (const auto& a : areas)
        if (px >= a[0] * kToPixels - 2 && px <= (a[0] + a[2]) * kToPixels + 2 && py >= a[1] * kToPixels - 2 &&
            py <= (a[1] + a[3]) * kToPixels + 2)
            return true;
    return false;
}

// Makes each run of white space one space and drops it at both ends, so the line breaks and form
// feeds that pdftotext adds do not count as differences.
std::string Collapsed(const std::string& text)
{
    std::istringstream in(text);
    std::string word, out;
    while (in >> word)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

} // namespace

TEST(PdfExport, TwoPagesThroughTheFacadeReadAsDrawn)
{
    if (!HaveTool("qpdf") || !HaveTool("pdftoppm") || !HaveTool("pdffonts") || !HaveTool("pdftotext"))
        GTEST_SKIP() << "qpdf or poppler-utils missing";
    {
        // Probes for the fonts before anything is drawn: without them Positions would fall back to
        // half-em steps and the checks by font name would fail on the machine's setup, not on the
        // export.
        eg_gi::eg_win_font serif(Logfont(u"Liberation Serif", 1000)), hei(Logfont(u"WenQuanYi Micro Hei", 1000));
        if (!GetFontDescriptor(&serif) || !GetFontDescriptor(&hei))
            GTEST_SKIP() << "Liberation Serif or WenQuanYi Micro Hei not installed";
    }
    Pictures pictures;
    ASSERT_NE(nullptr, pictures.photo.image);
    ASSERT_NE(nullptr, pictures.alpha.image);

    testsupport::TempDir dir("pdfexport");
    const std::string path = dir.Native("export.pdf");
    {
        ImageDocument doc;
        pictures.Register(doc);
        // The small surface only supplies a device context to build the graphics on. The size of
        // the page comes from SetPageSize, in millimetres.
        testsupport::DibSurface surface(8, 8);
        egPdfGraphics g(surface.dc());
        for (int n = 0; n < 2; n++)
        {
            pdfPage* page = doc.AddPage();
            page->SetPageSize(210, 297);
            ASSERT_EQ(1, g.StartPdfPage(page));
            if (n == 0)
                DrawPage1(g, pictures);
            else
                DrawPage2(g, pictures);
            // Each page is closed before the next is started, and both before Save.
            ASSERT_EQ(1, g.EndPdfPage());
        }
        ASSERT_EQ(1, doc.Save((const WCHAR*)testsupport::U16(path).c_str()));
    }
    const std::string output = testsupport::OutputDir();
    {
        // Copied before the checks, so the file is there to look at even when an ASSERT below ends
        // the test.
        std::ifstream in(path, std::ios::binary);
        std::ofstream(output + "/pdf_export.pdf", std::ios::binary) << in.rdbuf();
    }

    int code = 0;
    std::string out = RunTool("qpdf --check '" + path + "'", code);
    EXPECT_EQ(0, code) << out;
    EXPECT_NE(std::string::npos, out.find("No syntax or stream encoding errors")) << out;
    EXPECT_EQ(std::string::npos, out.find("WARNING")) << out;
    // An extra reader: unlike the tools tested for at the start, its absence only drops this
    // check.
    if (HaveTool("mutool"))
    {
        out = RunTool("mutool draw -o '" + dir.Native("mu%d.png") + "' '" + path + "'", code);
        EXPECT_EQ(0, code) << out;
        EXPECT_EQ(std::string::npos, out.find("error")) << out;
    }

    // Both fonts embedded as subsets: "emb" and "sub" are both "yes".
    out = RunTool("pdffonts '" + path + "'", code);
    EXPECT_EQ(0, code) << out;
    for (const char* face : {"LiberationSerif", "WenQuanYiMicroHei"})
    {
        // An embedded subset is listed as six letters, "+" and the face name, so the character
        // just before the match must be the plus sign. The listing's header comes first, so at - 1
        // stays within the text.
        size_t at = out.find(face);
        ASSERT_NE(std::string::npos, at) << out;
        std::string line = out.substr(at, out.find('\n', at) - at);
        EXPECT_NE(std::string::npos, line.find("yes yes")) << line;
        EXPECT_EQ('+', out[at - 1]) << "a subset tag: " << line;
    }

    // The text as drawn, page by page.
    for (int n = 1; n <= 2; n++)
    {
        out = RunTool("pdftotext -f " + std::to_string(n) + " -l " + std::to_string(n) + " '" + path + "' -", code);
        EXPECT_EQ(0, code) << out;
        std::string expected;
        // The two arrays differ in length and so in type; copying each into a vector gives both
        // branches one type, and the range-for keeps that temporary alive. For page 1 the expected
        // text is both lines joined by a space.
        for (const Line& line : n == 1 ? std::vector<Line>(std::begin(kPage1Text), std::end(kPage1Text))
                                       : std::vector<Line>(std::begin(kPage2Text), std::end(kPage2Text)))
            expected += (expected.empty() ? "" : " ") + testsupport::U8(line.text);
        EXPECT_EQ(Collapsed(expected), Collapsed(out)) << "page " << n;
    }

    // Each page as poppler shows it, against the same drawing through GDI+.
    for (int n = 1; n <= 2; n++)
    {
        // With -singlefile, pdftoppm adds no page number, only the extension, so the file is found
        // under this name plus ".ppm".
        const std::string shownName = dir.Native("page" + std::to_string(n));
        out = RunTool("pdftoppm -r 96 -singlefile -f " + std::to_string(n) + " -l " + std::to_string(n) + " '" + path + "' '" +
                          shownName + "'",
                      code);
        ASSERT_EQ(0, code) << out;
        EXPECT_EQ(std::string::npos, out.find("Error")) << out;
        Picture shown;
        ASSERT_TRUE(shown.Load(shownName + ".ppm"));
        // Both sizes must hold before the loops below, which read the shown page at each position
        // up to kPixW and kPixH.
        ASSERT_EQ(kPixW, shown.width);
        ASSERT_EQ(kPixH, shown.height);
        RunTool("pdftoppm -r 96 -png -singlefile -f " + std::to_string(n) + " -l " + std::to_string(n) + " '" + path + "' '" +
                    output + "/pdf_export_page" + std::to_string(n) + "'",
                code);

        Gdiplus::Bitmap drawn(kPixW, kPixH, Gdiplus::PixelFormat32bppARGB);
        {
            // A new ARGB bitmap is transparent black, while the page from poppler has white paper,
            // so it is first made opaque white.
            Gdiplus::Graphics clear(&drawn);
            clear.Clear(Gdiplus::Color(0xFFFFFFFF));
        }
        {
            egGraphics g(&drawn, 1.0f, 1.0f);
            g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            // Turns logical units into pixels at 96 dpi, so 4000 lands at 37.8, the same place as
            // in the page that pdftoppm drew with -r 96.
            g.ScaleTransform(kToPixels, kToPixels);
            if (n == 1)
                DrawPage1(g, pictures);
            else
                DrawPage2(g, pictures);
        }
        const Line* lines = n == 1 ? kPage1Text : kPage2Text;
        size_t count = n == 1 ? std::size(kPage1Text) : std::size(kPage2Text);
        int off = 0, compared = 0;
        for (int y = 0; y < kPixH; y++)
        {
            if (InText(lines, count, y)) continue;
            for (int x = 0; x < kPixW; x++)
            {
                Gdiplus::Color c;
                drawn.GetPixel(x, y, &c);
                const unsigned char* p = shown.At(x, y);
                // The difference of a pixel is that of its worst channel: (224, 0, 0) against
                // (214, 5, 0) gives 10, which is within both limits.
                int d = std::max({std::abs(p[0] - c.GetR()), std::abs(p[1] - c.GetG()), std::abs(p[2] - c.GetB())});
                compared++;
                if (d > (InPicture(x, y) ? 24 : 16)) off++;
            }
        }
        std::vector<BYTE> png = Encoded(&drawn, u"image/png");
        std::ofstream(output + "/pdf_export_gdiplus_page" + std::to_string(n) + ".png", std::ios::binary)
            .write((const char*)png.data(), (std::streamsize)png.size());
        // At most one compared pixel in a hundred may differ. Page 1 skips 109 text rows, which
        // leaves 1014 * 794 = 805116 pixels, so up to 8051 may be off.
        EXPECT_LE(off, compared / 100) << off << " of " << compared << " pixels differ on page " << n << "; see " << output;
    }
}

// Text on several pages, exported with the subsets' hinting and without it: each font is
// embedded once for all pages, the readers accept both files, find the same fonts and text, and
// poppler draws the same glyphs from both; the file without hinting is the smaller.
TEST(PdfExport, SubsetsWithoutHintingAreSharedAndDrawTheSameText)
{
    if (!HaveTool("qpdf") || !HaveTool("pdftoppm") || !HaveTool("pdffonts") || !HaveTool("pdftotext"))
        GTEST_SKIP() << "qpdf or poppler-utils missing";
    {
        eg_gi::eg_win_font serif(Logfont(u"Liberation Serif", 1000)), hei(Logfont(u"WenQuanYi Micro Hei", 1000));
        if (!GetFontDescriptor(&serif) || !GetFontDescriptor(&hei))
            GTEST_SKIP() << "Liberation Serif or WenQuanYi Micro Hei not installed";
    }
    testsupport::TempDir dir("pdfhinting");
    const int kPages = 3;
    // What is kept of each export after its document is gone, so that the two can be compared once
    // both are made.
    struct Exported
    {
        std::string path, fonts, text;
        Picture shown;
        long size = 0;
    };
    Exported files[2]; // with hinting, without
    for (int hinting = 1; hinting >= 0; hinting--)
    {
        Exported& e = files[1 - hinting];
        e.path = dir.Native(hinting ? "hinted.pdf" : "plain.pdf");
        {
            ImageDocument doc;
            // Set before the first page is drawn; it is the only setting in which the two exports
            // differ.
            doc.GetOptions().m_bFontHinting = hinting;
            testsupport::DibSurface surface(8, 8);
            egPdfGraphics g(surface.dc());
            for (int n = 0; n < kPages; n++)
            {
                pdfPage* page = doc.AddPage();
                page->SetPageSize(210, 297);
                ASSERT_EQ(1, g.StartPdfPage(page));
                for (const Line& line : kPage1Text)
                    DrawText(g, line);
                ASSERT_EQ(1, g.EndPdfPage());
            }
            ASSERT_EQ(1, doc.Save((const WCHAR*)testsupport::U16(e.path).c_str()));
        }
        // Opened at the end, so the read position is the file's size in bytes.
        std::ifstream in(e.path, std::ios::binary | std::ios::ate);
        e.size = (long)in.tellg();
        int code = 0;
        std::string out = RunTool("qpdf --check '" + e.path + "'", code);
        EXPECT_EQ(0, code) << out;
        EXPECT_EQ(std::string::npos, out.find("WARNING")) << out;
        // One font file per face, whatever the number of pages that use it.
        out = RunTool("qpdf --show-npages '" + e.path + "'", code);
        EXPECT_EQ(std::to_string(kPages) + "\n", out);
        // Rewrites the file with its streams expanded and without object streams, so that the
        // dictionaries can be searched as plain text.
        out = RunTool("qpdf --qdf --object-streams=disable '" + e.path + "' -", code);
        size_t files2 = 0;
        // Counts the references to embedded TrueType files. Two faces give 2; a copy for each of
        // the three pages would give 6.
        for (size_t at = out.find("/FontFile2"); at != std::string::npos; at = out.find("/FontFile2", at + 1))
            files2++;
        EXPECT_EQ(2u, files2) << (hinting ? "with" : "without") << " hinting";

        e.fonts = RunTool("pdffonts '" + e.path + "'", code);
        EXPECT_EQ(0, code) << e.fonts;
        e.text = Collapsed(RunTool("pdftotext '" + e.path + "' -", code));
        // The second page is the one drawn, so the picture also shows that the shared fonts work
        // past the first page.
        out = RunTool("pdftoppm -r 96 -singlefile -f 2 -l 2 '" + e.path + "' '" + dir.Native(hinting ? "hinted" : "plain") + "'",
                      code);
        ASSERT_EQ(0, code) << out;
        EXPECT_EQ(std::string::npos, out.find("Error")) << out;
        ASSERT_TRUE(e.shown.Load(dir.Native(hinting ? "hinted.ppm" : "plain.ppm")));
    }
    // The same lines of pdffonts but for the subset tags, which each save draws anew.
    auto untagged = [](std::string listed) {
        // Masks the six characters before each plus sign, so "ABCDEF+LiberationSerif" becomes
        // "XXXXXX+LiberationSerif". The length does not change, so the search position stays
        // right, and the test for 6 keeps the subtraction from going below zero.
        for (size_t at = listed.find('+'); at != std::string::npos; at = listed.find('+', at + 1))
            if (at >= 6) listed.replace(at - 6, 6, "XXXXXX");
        // Object numbers may differ between the two files.
        return std::regex_replace(listed, std::regex(" +[0-9]+ +[0-9]+\n"), "\n");
    };
    EXPECT_EQ(untagged(files[0].fonts), untagged(files[1].fonts));
    // Looking at one listing is enough, as the two have just been compared; this makes sure they
    // are not equal merely by both lacking a font.
    for (const char* face : {"LiberationSerif", "WenQuanYiMicroHei"})
        EXPECT_NE(std::string::npos, files[1].fonts.find(face)) << files[1].fonts;
    std::string expected;
    for (int n = 0; n < kPages; n++)
        for (const Line& line : kPage1Text)
            expected += (expected.empty() ? "" : " ") + testsupport::U8(line.text);
    EXPECT_EQ(Collapsed(expected), files[0].text);
    EXPECT_EQ(files[0].text, files[1].text);

    // The glyphs are there, and drawn alike: ink in the text's rows, few pixels apart.
    int ink = 0, off = 0;
    for (int y = 0; y < kPixH; y++)
        for (int x = 0; x < kPixW; x++)
        {
            const unsigned char* a = files[0].shown.At(x, y);
            const unsigned char* b = files[1].shown.At(x, y);
            // The text colour is 32 in each channel, so a value under 128 marks a pixel mostly
            // covered by a glyph. Ink is counted in the file without hinting.
            if (b[0] < 128) ink++;
            if (std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])}) > 64) off++;
        }
    // Without this, two blank pages would agree in every pixel and pass the next check. The
    // allowed difference is measured against the ink, not the whole page, since most of the paper
    // is white in both.
    EXPECT_GT(ink, 400) << "the text is drawn";
    EXPECT_LE(off, ink / 10) << off << " pixels differ of " << ink << " inked";
    EXPECT_LT(files[1].size, files[0].size);
}
