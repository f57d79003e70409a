// A canvas exported as pictures: what is exported (selection or whole, with its margins), the
// metafile files of each kind read back and drawn, enhanced metafiles for the clipboard, bitmaps
// at two resolutions, and the dot map.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "base/zsystem.h"
#include "document/brushes/espeninfo.h"
#include "document/canvas/escanvas.h"
#include "document/segments/essegline.h"
#include "document/segments/essegpoint.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esshapeline.h"
#include "testsupport/testsupport.h"
#include "document/testing/drawfigures_fixture.h"

namespace
{
// The logical-to-pixel scale at dpi.
double Scale(int dpi)
{
    return dpi * 0.25 / 2540;
}

esShapeLine* Thick(esShapeLine* shape)
{
    shape->GetPenInfo()->m_crColor = 0xFF000000;
    shape->GetPenInfo()->m_nWidth = 800;
    return shape;
}

esShapeLine* RectShape(RECT r)
{
    return Thick(shapetest::RectLine(r));
}

esShapeLine* LineShape(zPoint a, zPoint b)
{
    return Thick(shapetest::StraightLine(a, b));
}

// A canvas 40000 by 30000 (frame type 1) with a rectangle on the left and a diagonal line on the
// right.
struct Picture
{
    esCanvas canvas{40000, 30000};
    esShapeLine* rect;
    esShapeLine* line;
    Picture()
    {
        rect = RectShape(RECT{4000, 4000, 20000, 16000});
        line = LineShape(zPoint(24000, 4000), zPoint(36000, 26000));
        canvas.AddItem(rect, 1);
        canvas.AddItem(line, 1);
    }
};

bool Dark(DWORD argb)
{
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return r + g + b < 3 * 100;
}

// The picture drawn at its own size on white, with its logical rectangle for the checks.
struct Drawn
{
    Drawn(Gdiplus::Image& image, int w, int h) : surface(w, h)
    {
        Gdiplus::Graphics g(surface.dc());
        g.Clear(Gdiplus::Color(0xFFFFFFFF));
        g.DrawImage(&image, 0, 0, w, h);
    }
    // The pixel of logical point (x, y) in a picture of logical rectangle rc at dpi.
    DWORD At(const RECT& rc, int x, int y, int dpi) const
    {
        const double s = Scale(dpi);
        return surface.Pixel((int)std::lround((x - rc.left) * s), (int)std::lround((y - rc.top) * s));
    }
    testsupport::DibSurface surface;
};

void ExpectShapesInPlace(const Drawn& d, const RECT& rc, int dpi, const std::string& what)
{
    // On the rectangle's left edge, its top edge, the middle of the line; inside the rectangle
    // and between the shapes nothing.
    EXPECT_TRUE(Dark(d.At(rc, 4000, 10000, dpi))) << what;
    EXPECT_TRUE(Dark(d.At(rc, 12000, 4000, dpi))) << what;
    EXPECT_TRUE(Dark(d.At(rc, 30000, 15000, dpi))) << what;
    EXPECT_FALSE(Dark(d.At(rc, 12000, 10000, dpi))) << what;
    EXPECT_FALSE(Dark(d.At(rc, 22000, 20000, dpi))) << what;
}
} // namespace

TEST(CanvasExport, ASmallWholeFrameType1CanvasExportsNothing)
{
    // Without shapes the frame rect is the border rectangle.
    esCanvas small(600, 500);
    ASSERT_EQ(small.GetFrameType(), 1);
    ASSERT_EQ(small.GetFrameRect().Width(), 600);
    RECT rc{};
    EXPECT_EQ(small.GetOutputRect(&rc), 0) << "200 by 100 once deflated";
    testsupport::DibSurface surface(4, 4);
    EXPECT_EQ(small.CreateEnhMetafile_FormCurSel(surface.dc(), nullptr, Gdiplus::EmfTypeEmfOnly), nullptr);
    EXPECT_EQ(small.CreateBitmap(nullptr, 96, nullptr, 1, 0), nullptr);
    testsupport::TempDir dir;
    EXPECT_EQ(small.SaveAsMetafile(dir.Path("small.emf").c_str(), -1, surface.dc(), nullptr), 0);
    EXPECT_TRUE(dir.Read("small.emf").empty());

    esCanvas wide(601, 501);
    EXPECT_EQ(wide.GetOutputRect(&rc), 1);
    EXPECT_EQ(rc.right - rc.left, 201);
}

TEST(CanvasExport, TheSelectionGetsMarginsOf200AndAWholeFrameType1CanvasLoses400)
{
    Picture p;
    const zRect frame = p.canvas.GetFrameRect();
    RECT rc{};
    ASSERT_EQ(p.canvas.GetOutputRect(&rc), 1);
    EXPECT_EQ(rc.left, frame.left + 200);
    EXPECT_EQ(rc.right, frame.right - 200);

    testsupport::DibSurface surface(4, 4);
    const int dpi = GetDeviceCaps(surface.dc(), LOGPIXELSX);
    const double s = Scale(dpi);
    // Whole, to a file: the output rectangle (200 inside the frame) loses 400 and gains 200.
    testsupport::TempDir dir;
    ASSERT_EQ(p.canvas.SaveAsMetafile(dir.Path("whole.emf").c_str(), -1, surface.dc(), nullptr), 1);
    Gdiplus::Metafile whole(dir.Path("whole.emf").c_str());
    ASSERT_EQ(whole.GetLastStatus(), Gdiplus::Ok);
    EXPECT_EQ((LONG)whole.GetWidth(), zFtoL((frame.Width() - 800) * s));
    EXPECT_EQ((LONG)whole.GetHeight(), zFtoL((frame.Height() - 800) * s));

    // The selection, for the clipboard: its solid rectangle and 200 around it.
    p.canvas.SetSelObj(p.rect, 3);
    const zRect solid = p.rect->GetSolidRect(1);
    ASSERT_EQ(p.canvas.GetOutputRect(&rc), 1);
    EXPECT_EQ(zRect(rc), solid);
    HENHMETAFILE emf = p.canvas.CreateEnhMetafile_FormCurSel(surface.dc(), nullptr, Gdiplus::EmfTypeEmfPlusDual);
    ASSERT_NE(emf, nullptr);
    Gdiplus::Metafile sel(emf, TRUE);
    EXPECT_EQ((LONG)sel.GetWidth(), zFtoL((solid.Width() + 400) * s));
    EXPECT_EQ((LONG)sel.GetHeight(), zFtoL((solid.Height() + 400) * s));
}

TEST(CanvasExport, EachKindOfFileIsWrittenAndDrawsTheShapesInPlace)
{
    Picture p;
    testsupport::DibSurface ref(4, 4);
    const int dpi = GetDeviceCaps(ref.dc(), LOGPIXELSX);
    const zRect frame = p.canvas.GetFrameRect();
    // The file's logical rectangle: the frame less 400 on every side.
    const RECT rc{frame.left + 400, frame.top + 400, frame.right - 400, frame.bottom - 400};
    const int w = (int)zFtoL((rc.right - rc.left) * Scale(dpi)), h = (int)zFtoL((rc.bottom - rc.top) * Scale(dpi));
    testsupport::TempDir dir;
    struct Case
    {
        int kind;
        const char* file;
        DWORD plusComment; // the EMF+ comment's signature, or 0 for none
    };
    const Case cases[] = {
        {-1, "plain.emf", 0},
        {0, "dual.emf", 0x2B464D45},
        {1, "only.emf", 0x2B464D45},
        {2, "emf.emf", 0},
        {3, "file.wmf", 0},
    };
    for (const Case& c : cases)
    {
        ASSERT_EQ(p.canvas.SaveAsMetafile(dir.Path(c.file).c_str(), c.kind, ref.dc(), nullptr), 1) << c.file;
        const std::string bytes = dir.Read(c.file);
        ASSERT_GE(bytes.size(), 100u) << c.file;
        EXPECT_TRUE(dir.Read(std::string(c.file) + ".part").empty()) << "no temporary file stays";
        const auto u32 = [&](size_t at) {
            return (DWORD)(BYTE)bytes[at] | (DWORD)(BYTE)bytes[at + 1] << 8 | (DWORD)(BYTE)bytes[at + 2] << 16 |
                   (DWORD)(BYTE)bytes[at + 3] << 24;
        };
        std::unique_ptr<Gdiplus::Image> image;
        if (c.kind >= 3)
        {
            // A Windows metafile: type 1 (memory), header of 9 words, version 0x300.
            EXPECT_EQ(u32(0), 0x00090001u) << c.file;
            HMETAFILE wmf = GetMetaFileW(dir.Path(c.file).c_str());
            ASSERT_NE(wmf, nullptr);
            Gdiplus::WmfPlaceableFileHeader placeable{};
            placeable.Key = 0x9AC6CDD7;
            placeable.BoundingBox.Right = (int16_t)w;
            placeable.BoundingBox.Bottom = (int16_t)h;
            placeable.Inch = (Gdiplus::UINT16)dpi;
            image = std::make_unique<Gdiplus::Metafile>(wmf, &placeable, TRUE);
        }
        else
        {
            // An enhanced metafile: the header record and its signature.
            EXPECT_EQ(u32(0), 1u) << c.file;
            EXPECT_EQ(u32(40), 0x464D4520u) << c.file;
            const size_t second = u32(4);
            const bool plus = bytes.size() > second + 16 && u32(second) == 70 && u32(second + 12) == 0x2B464D45;
            EXPECT_EQ(plus, c.plusComment != 0) << c.file;
            image = std::make_unique<Gdiplus::Metafile>(dir.Path(c.file).c_str());
        }
        ASSERT_EQ(image->GetLastStatus(), Gdiplus::Ok) << c.file;
        Drawn d(*image, w, h);
        ExpectShapesInPlace(d, rc, dpi, c.file);
        d.surface.SavePng(testsupport::OutputDir() + "/canvas-export-" + c.file + ".png");
        // The file itself too, for other readers.
        if (FILE* out = std::fopen((testsupport::OutputDir() + "/canvas-export-" + c.file).c_str(), "wb"))
        {
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
    }
    // A path that cannot be written leaves nothing and answers 0.
    EXPECT_EQ(p.canvas.SaveAsMetafile(dir.Path("no/such/folder.emf").c_str(), -1, ref.dc(), nullptr), 0);
    EXPECT_EQ(p.canvas.SaveAsMetafile(dir.Path("no/such/folder.wmf").c_str(), 3, ref.dc(), nullptr), 0);
}

TEST(CanvasExport, BitmapsScaleWithTheResolutionAndStayTransparentOutsideTheShapes)
{
    Picture p;
    const zRect frame = p.canvas.GetFrameRect();
    for (int dpi : {96, 300})
    {
        SCOPED_TRACE(dpi);
        RECT margins{100, 200, 300, 400};
        std::unique_ptr<Gdiplus::Bitmap> bmp(p.canvas.CreateBitmap(nullptr, dpi, &margins, 1, 0));
        ASSERT_NE(bmp, nullptr);
        const RECT rc{frame.left + 200 - 100, frame.top + 200 - 200, frame.right - 200 + 300, frame.bottom - 200 + 400};
        const float s = dpi * 0.25f / 2540.0f;
        EXPECT_EQ((LONG)bmp->GetWidth(), zFtoL((rc.right - rc.left) * (double)s));
        EXPECT_EQ((LONG)bmp->GetHeight(), zFtoL((rc.bottom - rc.top) * (double)s));
        EXPECT_FLOAT_EQ(bmp->GetHorizontalResolution(), (float)dpi);
        const auto at = [&](int x, int y) {
            Gdiplus::Color c;
            bmp->GetPixel((int)std::lround((x - rc.left) * s), (int)std::lround((y - rc.top) * s), &c);
            return c;
        };
        EXPECT_EQ(at(12000, 10000).GetA(), 0) << "inside the rectangle";
        EXPECT_EQ(at(1000, 28000).GetA(), 0) << "a corner of the picture";
        EXPECT_EQ(at(4000, 10000).GetA(), 255) << "on the rectangle's edge";
        EXPECT_TRUE(Dark(at(30000, 15000).GetValue())) << "on the line";
    }
    // Without alpha the background is the colour set's paper colour, opaque.
    std::unique_ptr<Gdiplus::Bitmap> opaque(p.canvas.CreateBitmap(nullptr, 96, nullptr, 0, 1));
    ASSERT_NE(opaque, nullptr);
    Gdiplus::Color c;
    opaque->GetPixel(1, 1, &c);
    EXPECT_EQ(c.GetA(), 255);
}

TEST(CanvasExport, TheDotMapAddsNothingWithoutASelectionBigEnough)
{
    Picture p;
    p.canvas.CreateDotmap(nullptr);
    EXPECT_EQ(p.canvas.GetShapeCount(), 2) << "nothing selected";
    esCanvas tiny;
    auto* small = RectShape(RECT{0, 0, 700, 700});
    tiny.AddItem(small, 1);
    tiny.SetSelObj(small, 3);
    tiny.CreateDotmap(nullptr);
    EXPECT_EQ(tiny.GetShapeCount(), 1) << "below 800 units";
}

// A dot map over a thick-edged rectangle: grey point shapes (pen 0xFFCCCCCC, width 150),
// unselected, on the grid of every fourth 100-unit pixel (columns from the inflated rectangle's
// left, rows 200 + 400k below its top), on the dark edges only.
TEST(CanvasExport, TheDotMapPlacesGreyPointsOnTheDarkPixelsOfTheGrid)
{
    esCanvas canvas{40000, 30000};
    auto* rect = RectShape(RECT{4000, 4000, 20000, 16000});
    canvas.AddItem(rect, 1);
    canvas.SetSelObj(rect, 3);
    RECT out;
    ASSERT_EQ(canvas.GetOutputRect(&out), 1);
    const LONG left = out.left - 800, top = out.top - 800;
    canvas.CreateDotmap(nullptr);
    ASSERT_GT(canvas.GetShapeCount(), 1);
    int dots = 0, onLeftEdge = 0;
    for (esShapeBase* s = canvas.GetFirstChild(); s; s = s->GetNext())
    {
        if (s == rect) continue;
        dots++;
        ASSERT_TRUE(s->isOf(esShapeLine::ID()));
        auto* dot = static_cast<esShapeLine*>(s);
        ASSERT_NE(dot->GetSeg(), nullptr);
        EXPECT_TRUE(dot->GetSeg()->isOf(esSegPoint::ID()));
        EXPECT_EQ(dot->GetSeg()->type(), ES_SEG_POINT);
        EXPECT_EQ(dot->GetPenInfo()->m_crColor, 0xFFCCCCCCu);
        EXPECT_EQ(dot->GetPenInfo()->m_nWidth, 150);
        EXPECT_EQ(dot->GetPenInfo()->m_dwStyle, 0u);
        EXPECT_EQ(dot->m_nObjKey, 0);
        POINT p{0, 0};
        dot->GetSeg()->GetVertex(0, p);
        EXPECT_EQ((p.x - left) % 400, 0) << p.x;
        EXPECT_EQ((p.y - top - 200) % 400, 0) << p.y;
        // Only on the edges (pen 800 wide): nothing well inside or well outside the rectangle.
        const bool inside = p.x > 4600 && p.x < 19400 && p.y > 4600 && p.y < 15400;
        const bool outside = p.x < 3400 || p.x > 20600 || p.y < 3400 || p.y > 16600;
        EXPECT_FALSE(inside || outside) << p.x << "," << p.y;
        if (p.x == 4000 && p.y == top + 200 + 400 * ((10000 - top) / 400)) onLeftEdge++;
    }
    EXPECT_EQ(canvas.GetShapeCount(), dots + 1);
    EXPECT_EQ(onLeftEdge, 1) << "the grid point on the middle of the left edge";
    EXPECT_GT(dots, 40);
}
