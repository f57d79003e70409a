// A PDF page with a hatched and a gradient rectangle, written through the brushes' own fills on
// the PDF device: the file passes qpdf's check, and poppler shows the hatch's ink and ground and
// the gradient's two end colours at its two sides.
#include <gtest/gtest.h>

#include "document/brushes/esbrush.h"
#include "document/brushes/esliquid.h"
#include "document/core/esdtimg.h"
#include "document/core/esbrushinfo.h"
#include "document/core/espagerender.h"
#include "document/testing/picturebrush_fixture.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfpage.h"
#include "graphics/pdf/tests/pdf_test_util.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

#include <fstream>
#include <functional>
#include <string>

namespace
{
// Document units are 1/10160 inch: a page of 2 x 1 inches, 192 x 96 pixels at 96 dpi.
const int kPageW = 20320, kPageH = 10160;
const float kToPixels = 96.0f / 10160.0f;

int Px(int units)
{
    return (int)(units * kToPixels);
}
// Writes one page of w x h document units, drawn by `draw` on the PDF device, into path.
void WritePdfPage(const std::string& path, int w, int h, const std::function<void(esPageRender&)>& draw)
{
    eg_pdf::pdfDocument pdf;
    testsupport::DibSurface surface(8, 8);
    eg_graphics::egPdfGraphics graphics(surface.dc());
    eg_pdf::pdfPage* page = pdf.AddPage();
    ASSERT_NE(page, nullptr);
    page->SetPageSize(w / 400.0, h / 400.0);
    page->SetPageMeargins(0, 0, 0, 0);
    ASSERT_EQ(1, graphics.StartPdfPage(page));
    {
        esPageRender render(&graphics, nullptr, 1.0f, 1.0f);
        graphics.BeginDraw();
        draw(render);
        graphics.EndDraw();
    }
    ASSERT_EQ(1, graphics.EndPdfPage());
    ASSERT_EQ(1, pdf.Save((const WCHAR*)testsupport::U16(path).c_str()));
}

bool HavePdfTools()
{
    return pdf_test::HaveTool("qpdf") && pdf_test::HaveTool("pdftoppm");
}

// A copy of the written page under the test output folder, for a person to open.
void KeepCopy(const std::string& path, const std::string& name)
{
    std::ifstream in(path, std::ios::binary);
    std::ofstream(testsupport::OutputDir() + "/" + name, std::ios::binary) << in.rdbuf();
}

void ExpectQpdfAccepts(const std::string& path)
{
    int code = 0;
    const std::string out = pdf_test::RunTool("qpdf --check '" + path + "'", code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("No syntax or stream encoding errors"), std::string::npos) << out;
}

// poppler's picture of the page at dpi.
void ShowPage(const std::string& path, const testsupport::TempDir& dir, int dpi, pdf_test::Picture& shown)
{
    int code = 0;
    const std::string out = pdf_test::RunTool(
        "pdftoppm -r " + std::to_string(dpi) + " -singlefile '" + path + "' '" + dir.Native("shown") + "'", code);
    ASSERT_EQ(code, 0) << out;
    ASSERT_TRUE(shown.Load(dir.Native("shown.ppm")));
}

// One page with a brush filling each of two boxes, written, kept under the name and passed by
// qpdf; poppler's picture of it at 96 dpi.
void ShowTwoFills(const testsupport::TempDir& dir, const std::string& path, const std::string& keep, esBrush& left,
                  const RECT& leftBox, esBrush& right, const RECT& rightBox, pdf_test::Picture& shown)
{
    ASSERT_NO_FATAL_FAILURE(WritePdfPage(path, kPageW, kPageH,
                                         [&](esPageRender& render)
                                         {
                                             ASSERT_TRUE(render.IsPdfDevice());
                                             RECT a = leftBox, b = rightBox;
                                             left.FillRect(&render, &a);
                                             right.FillRect(&render, &b);
                                         }));
    KeepCopy(path, keep);
    ExpectQpdfAccepts(path);
    ASSERT_NO_FATAL_FAILURE(ShowPage(path, dir, 96, shown));
}

// Every test writes pages and reads them back through qpdf and poppler, and is skipped without
// them.
class BrushPdf : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!HavePdfTools()) GTEST_SKIP() << "qpdf or poppler-utils missing";
    }
};
} // namespace

TEST_F(BrushPdf, HatchAndGradientShowInTheWrittenPage)
{
    testsupport::TempDir dir("brushpdf");
    const std::string path = dir.Native("fills.pdf");
    const RECT hatchBox{1016, 1016, 9144, 9144}, gradientBox{11176, 1016, 19304, 9144};
    esHatchBrushEx hatch(4, 0xFF000000, 0xFFFFE000);
    hatch.SetScale(7);
    esBrushInfo info;
    info.Clear();
    info.m_byType = ES_BRUSH_GRADIENT;
    info.m_byAlpha = 255;
    info.m_nStopCount = 2;
    info.m_crStops[0] = 0xFFFF0000;
    info.m_crStops[1] = 0xFF0000FF;
    info.m_fPositions[1] = 1;
    esGradientBrush gradient(&info);
    pdf_test::Picture shown;
    ASSERT_NO_FATAL_FAILURE(
        ShowTwoFills(dir, path, "brush_fills.pdf", hatch, hatchBox, gradient, gradientBox, shown));
    int ink = 0, ground = 0;
    for (int y = Px(hatchBox.top) + 2; y < Px(hatchBox.bottom) - 2; y++)
        for (int x = Px(hatchBox.left) + 2; x < Px(hatchBox.right) - 2; x++)
        {
            const unsigned char* p = shown.At(x, y);
            ink += p[0] < 0x60 && p[1] < 0x60 && p[2] < 0x60 ? 1 : 0;
            ground += p[0] > 0xE0 && p[1] > 0xC0 && p[2] < 0x40 ? 1 : 0;
        }
    EXPECT_GT(ink, 20) << "the pattern's lines";
    EXPECT_GT(ground, 20) << "the ground between the lines";
    const int midY = Px((gradientBox.top + gradientBox.bottom) / 2);
    const unsigned char* left = shown.At(Px(gradientBox.left) + 2, midY);
    const unsigned char* right = shown.At(Px(gradientBox.right) - 3, midY);
    EXPECT_GT(left[0], 0xC0) << "red at the left side";
    EXPECT_LT(left[2], 0x40);
    EXPECT_GT(right[2], 0xC0) << "blue at the right side";
    EXPECT_LT(right[0], 0x40);
    EXPECT_TRUE(shown.IsWhite(Px(10160), midY)) << "nothing between the shapes";
}

// Every vector hatch on one page: qpdf accepts every cell, and poppler shows each pattern of the
// writer's table with its ink and its ground (the writer's table has 30 patterns; the others
// keep their ground alone).
TEST_F(BrushPdf, EveryVectorHatchWritesACell)
{
    testsupport::TempDir dir("brushpdf-all");
    const std::string path = dir.Native("hatches.pdf");
    // Eight columns of five rows, 1 inch a cell on a page of 8 x 5 inches.
    const int kInch = 10160, kColumns = 8, kRows = 5;
    ASSERT_NO_FATAL_FAILURE(
        WritePdfPage(path, kColumns * kInch, kRows * kInch,
                     [&](esPageRender& render)
                     {
                         for (WORD pattern = 0; pattern < kColumns * kRows; pattern++)
                         {
                             esHatchBrushEx hatch(pattern, 0xFF000000, 0xFFFFE000);
                             hatch.SetScale(7);
                             const int x = (pattern % kColumns) * kInch, y = (pattern / kColumns) * kInch;
                             RECT box{x + 1016, y + 1016, x + kInch - 1016, y + kInch - 1016};
                             hatch.FillRect(&render, &box);
                         }
                     }));
    KeepCopy(path, "brush_hatches.pdf");
    ExpectQpdfAccepts(path);

    // At 200 dpi the thinnest lines of a cell are more than a pixel wide.
    pdf_test::Picture shown;
    ASSERT_NO_FATAL_FAILURE(ShowPage(path, dir, 200, shown));
    ASSERT_EQ(shown.width, kColumns * 200);
    for (int pattern = 0; pattern < kColumns * kRows; pattern++)
    {
        const int x0 = (pattern % kColumns) * 200 + 30, y0 = (pattern / kColumns) * 200 + 30;
        int ink = 0, ground = 0;
        for (int y = y0; y < y0 + 140; y++)
            for (int x = x0; x < x0 + 140; x++)
            {
                const unsigned char* p = shown.At(x, y);
                ink += p[0] < 0x80 && p[1] < 0x80 && p[2] < 0x80 ? 1 : 0;
                ground += p[0] > 0xE0 && p[1] > 0xC0 && p[2] < 0x40 ? 1 : 0;
            }
        EXPECT_GT(ground, 200) << "pattern " << pattern;
        if (pattern < 30)
            EXPECT_GT(ink, 40) << "pattern " << pattern;
        else
            EXPECT_EQ(ink, 0) << "pattern " << pattern;
    }
}

// A photo at half transparency and a tiled texture written to a PDF page: the file passes qpdf's
// check, holds the pictures as images, and poppler shows the photo lightened and the tiles
// alternating.
TEST_F(BrushPdf, PictureAndTextureFillsShowInTheWrittenPage)
{
    testsupport::TempDir dir("picturepdf");
    const std::string path = dir.Native("pictures.pdf");
    const RECT photoBox{1016, 1016, 9144, 9144}, tileBox{11176, 1016, 19304, 9144};
    esPicBrush photo(picturebrush::HalvesPicture());
    photo.SetTransparency(128);
    // 100 units a picture pixel: tiles 800 units (about 7.5 pixels at 96 dpi) across.
    esTextureBrush texture(picturebrush::HalvesPicture(), 1.0f);
    texture.SetOffset((float)tileBox.left, (float)tileBox.top);
    pdf_test::Picture shown;
    ASSERT_NO_FATAL_FAILURE(ShowTwoFills(dir, path, "picture_fills.pdf", photo, photoBox, texture, tileBox, shown));
    const int midY = Px((photoBox.top + photoBox.bottom) / 2);
    const unsigned char* pink = shown.At(Px(photoBox.left) + 8, midY);
    EXPECT_GT(pink[0], 0xE0) << "the red half, lightened";
    EXPECT_GT(pink[1], 0x50);
    EXPECT_LT(pink[1], 0xB0);
    const unsigned char* lilac = shown.At(Px(photoBox.right) - 8, midY);
    EXPECT_GT(lilac[2], 0xE0) << "the blue half, lightened";
    EXPECT_GT(lilac[0], 0x50);
    // The tiles: red and blue columns alternate across the texture's rectangle.
    int changes = 0;
    bool wasRed = shown.At(Px(tileBox.left) + 1, midY)[0] > 0x80;
    for (int x = Px(tileBox.left) + 2; x < Px(tileBox.right) - 1; x++)
    {
        const bool red = shown.At(x, midY)[0] > 0x80;
        changes += red != wasRed;
        wasRed = red;
    }
    EXPECT_GE(changes, 10) << "about 10 tiles, two halves each";
    EXPECT_TRUE(shown.IsWhite(Px(10160), midY)) << "nothing between the shapes";
}

// A vessel's stroke tiles written to a PDF page show as strokes over the liquid's body, never as
// a block of the line colour.
TEST_F(BrushPdf, LiquidStrokeTilesShowAsStrokes)
{
    testsupport::TempDir dir("liquidpdf");
    const std::string path = dir.Native("liquid.pdf");
    // Density 20: tiles 1600 units (about 15 pixels at 96 dpi) a side.
    esLiquid liquid(0xFF000000, 0xFF40C060, (20u << 24) | (1u << 8), 1000);
    const RECT vessel{1016, 1016, 19304, 9144};
    ASSERT_NO_FATAL_FAILURE(WritePdfPage(path, kPageW, kPageH,
                                         [&](esPageRender& render)
                                         {
                                             ASSERT_TRUE(render.IsPdfDevice());
                                             eg_graphics::egPath outline;
                                             outline.AddRectangle(Gdiplus::Rect(vessel.left, vessel.top,
                                                                                vessel.right - vessel.left,
                                                                                vessel.bottom - vessel.top));
                                             liquid.OnDraw(&render, outline, nullptr);
                                         }));
    int code = 0;
    const std::string out = pdf_test::RunTool("qpdf --check '" + path + "'", code);
    EXPECT_EQ(code, 0) << out;
    pdf_test::Picture shown;
    ASSERT_NO_FATAL_FAILURE(ShowPage(path, dir, 96, shown));
    int ink = 0, body = 0, all = 0;
    for (int y = Px(vessel.top) + 4; y < Px(vessel.bottom) - 4; y++)
        for (int x = Px(vessel.left) + 4; x < Px(vessel.right) - 4; x++)
        {
            const unsigned char* p = shown.At(x, y);
            ++all;
            ink += p[1] < 0x90 ? 1 : 0;
            body += p[0] < 0x80 && p[1] > 0xA0 && p[2] < 0x80 ? 1 : 0;
        }
    KeepCopy(path, "liquid_strokes.pdf");
    EXPECT_GT(ink, all / 50) << "the strokes";
    EXPECT_GT(body, all / 2) << "the liquid's body between them";
}
