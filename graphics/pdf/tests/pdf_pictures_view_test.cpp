// A page of pictures and patterns as readers show it: a JPEG photo, a picture with alpha, a
// palette picture with transparent entries, textures tiled plainly and mirrored, and a linear
// gradient, drawn by operators the test writes. The file must pass the readers' checks, and
// poppler's rendering must match the same drawing made by GDI+ on a bitmap. The pictures go to
// build/test-output for a person to look at.
#include <gtest/gtest.h>

#include "graphics/pdf/pdfimage.h"
#include "graphics/pdf/pdfpattern.h"
#include "graphics/pdf/pdfresources.h"
#include "graphics/pdf/render/pdfcontent.h"
#include "graphics/pdf/render/xmatrix.h"
#include "graphics/pdf/tests/pdf_image_fixture.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/eggradient.h"
#include "testsupport/jpegfiles.h"
#include "testsupport/testsupport.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

using namespace eg_pdf;
using namespace pdf_test;

namespace
{
// The page is 360 x 270 points, 480 x 360 pixels at 96 dpi; every picture is placed on whole
// pixels at one pixel per picture pixel, so that neither side has to resample it.
const int kPageW = 360, kPageH = 270;
const int kPixW = 480, kPixH = 360;

struct Area
{
    float x, y, w, h; // points, top-down
};
const Area kPhoto{12, 12, 72, 54};
const Area kAlpha{96, 12, 72, 54};
const Area kPalette{180, 12, 36, 27};
const Area kTile{12, 90, 120, 72};
const Area kMirror{150, 90, 120, 72};
const Area kGradient{12, 180, 150, 60};

using pdf_test::AlphaPicture;

// Sixteen colours in blocks of 12 pixels; entries 5 to 7 are transparent.
std::unique_ptr<Gdiplus::Bitmap> PalettePicture()
{
    auto picture = std::make_unique<Gdiplus::Bitmap>(48, 36, Gdiplus::PixelFormat8bppIndexed);
    std::vector<BYTE> block(sizeof(Gdiplus::ColorPalette) + 16 * sizeof(Gdiplus::ARGB));
    auto* palette = reinterpret_cast<Gdiplus::ColorPalette*>(block.data());
    palette->Flags = Gdiplus::PaletteFlagsHasAlpha;
    palette->Count = 16;
    for (UINT i = 0; i < 16; i++)
        palette->Entries[i] = ((i >= 5 && i <= 7) ? 0x00000000u : 0xFF000000u) | ((i * 15) << 16) | (200 - i * 10) << 8 | 80;
    picture->SetPalette(palette);
    Gdiplus::Rect all(0, 0, 48, 36);
    Gdiplus::BitmapData data;
    picture->LockBits(&all, Gdiplus::ImageLockModeWrite, Gdiplus::PixelFormat8bppIndexed, &data);
    for (int y = 0; y < 36; y++)
        for (int x = 0; x < 48; x++)
            ((BYTE*)data.Scan0)[y * data.Stride + x] = (BYTE)(x / 12 + (y / 12) * 4);
    picture->UnlockBits(&data);
    return picture;
}

// Its opposite edges meet, so that tiles join without a seam.
std::unique_ptr<Gdiplus::Bitmap> TexturePicture()
{
    auto picture = std::make_unique<Gdiplus::Bitmap>(24, 18, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 18; y++)
        for (int x = 0; x < 24; x++)
            picture->SetPixel(x, y, Gdiplus::Color(255, (BYTE)(200 + 3 * std::abs(x - 12)), (BYTE)(170 + 4 * std::abs(y - 9)),
                                                   (BYTE)(90 + 2 * x)));
    return picture;
}

void SavePng(Gdiplus::Image* image, const std::string& path)
{
    std::vector<BYTE> png = Encoded(image, u"image/png");
    std::ofstream(path, std::ios::binary).write((const char*)png.data(), (std::streamsize)png.size());
}

std::string Ascii(const zwstr& text)
{
    std::string out;
    for (const WCHAR* p = text; *p; p++)
        out += (char)*p;
    return out;
}

// "x y w h" of an area in the page's upward coordinates.
std::string Rect(const Area& a)
{
    char text[96];
    snprintf(text, sizeof text, "%g %g %g %g", a.x, kPageH - a.y - a.h, a.w, a.h);
    return text;
}

// The pattern matrix that puts a cell of the given pixel height at the area's top left, one
// point per 4/3 pixel.
XMatrix TileMatrix(const Area& a, int cellHeight)
{
    XMatrix m;
    m.GetMatrix()->SetElements(0.75f, 0, 0, 0.75f, a.x, kPageH - a.y - 0.75f * cellHeight);
    return m;
}
} // namespace

TEST(PdfPicturesView, ReadersShowThePicturesAsGdiplusDrawsThem)
{
    if (!HaveTool("pdftoppm") || !HaveTool("qpdf")) GTEST_SKIP() << "poppler-utils or qpdf missing";
    const std::vector<BYTE> jpeg = testsupport::MakeJpeg(testsupport::JpegKind::Rgb, 96, 72, 90);
    StoredPicture photo(jpeg);
    auto alphaBitmap = AlphaPicture();
    StoredPicture alpha(Encoded(alphaBitmap.get(), u"image/png"));
    auto palette = PalettePicture();
    auto texture = TexturePicture();
    ASSERT_NE(nullptr, photo.image);
    ASSERT_NE(nullptr, alpha.image);

    // The PDF: resources through the page and the patterns, operators written here.
    ImageDocument doc;
    pdfPage* page = doc.AddPage();
    page->SetMediaBox(pdfRect(0, 0, kPageW, kPageH));
    eg_gi::egImgSrc paletteSource, textureSource;
    paletteSource.Write(1, [](zArchive& ar) { ar.WriteInt32(1); });
    textureSource.Write(1, [](zArchive& ar) { ar.WriteInt32(2); });
    doc.GetImageSourceCache().SetAt(texture.get(), textureSource);

    pdfImageRes* photoName = page->GetImage(photo.image.get(), photo.source);
    pdfImageRes* alphaName = page->GetImage(alpha.image.get(), alpha.source);
    pdfImageRes* paletteName = page->GetImage(palette.get(), paletteSource);
    ASSERT_TRUE(photoName && alphaName && paletteName);
    eg_gi::eg_texture_brush plain(texture.get()), mirrored(texture.get());
    mirrored.set_wrapmode(3);
    pdfTiling* tile = pdfTiling::CreateFromBrush(&plain, TileMatrix(kTile, 18), &doc);
    pdfTiling* mirror = pdfTiling::CreateFromBrush(&mirrored, TileMatrix(kMirror, 36), &doc);
    eg_gi::eg_linear_brush band(0xFFFF0000, 0xFF0000FF, 0.0f, Gdiplus::RectF(kGradient.x, 0, kGradient.w, 10));
    pdfTiling* gradient = pdfTiling::CreateFromBrush(&band, XMatrix(), &doc);
    ASSERT_TRUE(tile && mirror && gradient);

    std::string ops;
    auto picture = [&](const Area& a, pdfImageRes* name) {
        char line[128];
        snprintf(line, sizeof line, "q %g 0 0 %g %g %g cm ", a.w, a.h, a.x, kPageH - a.y - a.h);
        ops += line + Ascii(name->GetName()) + " Do Q\n";
    };
    auto fill = [&](const Area& a, pdfPattern* pattern) {
        ops += "q /Pattern cs " + Ascii(page->GetResources()->AddPattern(pattern)->GetName()) + " scn " + Rect(a) +
               " re f Q\n";
    };
    picture(kPhoto, photoName);
    picture(kAlpha, alphaName);
    picture(kPalette, paletteName);
    fill(kTile, tile);
    fill(kMirror, mirror);
    fill(kGradient, gradient);
    page->GetContents()->AppendContent()->SetContentData(ops.c_str(), (int)ops.size());

    testsupport::TempDir dir("pdfview");
    const std::string path = dir.Native("pictures.pdf");
    ASSERT_EQ(1, doc.Save((const WCHAR*)testsupport::U16(path).c_str()));
    int code = 0;
    std::string out = RunTool("qpdf --check '" + path + "'", code);
    EXPECT_EQ(0, code) << out;
    EXPECT_NE(std::string::npos, out.find("No syntax or stream encoding errors")) << out;
    if (HaveTool("mutool"))
    {
        out = RunTool("mutool draw -o '" + dir.Native("mu.png") + "' '" + path + "'", code);
        EXPECT_EQ(0, code) << out;
        EXPECT_EQ(std::string::npos, out.find("error")) << out;
    }
    out = RunTool("pdftoppm -r 96 -singlefile '" + path + "' '" + dir.Native("poppler") + "'", code);
    ASSERT_EQ(0, code) << out;
    EXPECT_EQ(std::string::npos, out.find("Error")) << out;
    Picture shown;
    ASSERT_TRUE(shown.Load(dir.Native("poppler.ppm")));
    ASSERT_EQ(kPixW, shown.width);
    ASSERT_EQ(kPixH, shown.height);

    // The same drawing through GDI+, in points on a 96 dpi bitmap.
    Gdiplus::Bitmap drawn(kPixW, kPixH, Gdiplus::PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&drawn);
        g.Clear(Gdiplus::Color(0xFFFFFFFF));
        // Pictures are placed pixel on pixel, as the reader places them.
        g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        g.ScaleTransform(4.0f / 3, 4.0f / 3);
        g.DrawImage(photo.image.get(), Gdiplus::RectF(kPhoto.x, kPhoto.y, kPhoto.w, kPhoto.h));
        g.DrawImage(alpha.image.get(), Gdiplus::RectF(kAlpha.x, kAlpha.y, kAlpha.w, kAlpha.h));
        g.DrawImage(palette.get(), Gdiplus::RectF(kPalette.x, kPalette.y, kPalette.w, kPalette.h));
        Gdiplus::TextureBrush tiled(texture.get(), Gdiplus::WrapModeTile);
        tiled.TranslateTransform(kTile.x, kTile.y);
        tiled.ScaleTransform(0.75f, 0.75f);
        g.FillRectangle(&tiled, kTile.x, kTile.y, kTile.w, kTile.h);
        // The reader's cell starts with the picture mirrored in y at its top: GDI+ starts one
        // picture higher to show the same.
        Gdiplus::TextureBrush flipped(texture.get(), Gdiplus::WrapModeTileFlipXY);
        flipped.TranslateTransform(kMirror.x, kMirror.y - 0.75f * 18);
        flipped.ScaleTransform(0.75f, 0.75f);
        g.FillRectangle(&flipped, kMirror.x, kMirror.y, kMirror.w, kMirror.h);
        Gdiplus::LinearGradientBrush ramp(Gdiplus::PointF(kGradient.x, 0), Gdiplus::PointF(kGradient.x + kGradient.w, 0),
                                          Gdiplus::Color(0xFFFF0000), Gdiplus::Color(0xFF0000FF));
        g.FillRectangle(&ramp, kGradient.x, kGradient.y, kGradient.w, kGradient.h);
    }

    // Per channel within 16 levels, within 24 where JPEG data is shown; 99 % of the pixels.
    auto inJpeg = [](int px, int py) {
        for (const Area& a : {kPhoto, kAlpha, kTile, kMirror, kGradient})
            if (px >= a.x * 4 / 3 && px < (a.x + a.w) * 4 / 3 && py >= a.y * 4 / 3 && py < (a.y + a.h) * 4 / 3)
                return true;
        return false;
    };
    Gdiplus::Bitmap difference(kPixW, kPixH, Gdiplus::PixelFormat32bppARGB);
    int off = 0;
    for (int y = 0; y < kPixH; y++)
        for (int x = 0; x < kPixW; x++)
        {
            Gdiplus::Color c;
            drawn.GetPixel(x, y, &c);
            const unsigned char* p = shown.At(x, y);
            int d = std::max({std::abs(p[0] - c.GetR()), std::abs(p[1] - c.GetG()), std::abs(p[2] - c.GetB())});
            if (d > (inJpeg(x, y) ? 24 : 16)) off++;
            BYTE v = (BYTE)(255 - std::min(255, d * 4));
            difference.SetPixel(x, y, Gdiplus::Color(255, v, v, v));
        }
    const std::string output = testsupport::OutputDir();
    SavePng(&drawn, output + "/pdf_pictures_gdiplus.png");
    SavePng(&difference, output + "/pdf_pictures_difference.png");
    RunTool("pdftoppm -r 96 -png -singlefile '" + path + "' '" + output + "/pdf_pictures_poppler'", code);
    EXPECT_LE(off, kPixW * kPixH / 100) << off << " pixels differ; see " << output;
}
