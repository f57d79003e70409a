#include <gtest/gtest.h>

#include <d2d1.h>
#include <d2d1_1.h>
#include <gdiplus.h>
#include <windows.h>

#include "document/brushes/eshatchpattern.h"
#include "document/player/direct2d/d2dbrush.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dgeometry.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dtargets.h"
#include "graphics/render/eggradient.h"
#include "document/player/tests/boundtarget.h"
#include "testsupport/testsupport.h"

#include <cstdlib>
#include <string>

using testsupport::DibSurface;

namespace
{
const DWORD kWhite = 0xFFFFFFFF;

// Counts the tiles it paints.
class CountingHatch : public D2DHatchBrush
{
public:
    int tiles = 0;

protected:
    int MakeTile(D2DBossRenderTarget* boss) override
    {
        ++tiles;
        return D2DHatchBrush::MakeTile(boss);
    }
};

class BrushTest : public BoundTargetTest
{
protected:
    BrushTest() : BoundTargetTest(64, 64, true) {}
    // Fills the whole surface with the brush.
    void Paint(D2DBrush& brush)
    {
        D2DGeometry all;
        all.CreateRectGeometry(&device, D2D1::RectF(0, 0, 64, 64));
        surface.Fill(kWhite);
        ASSERT_EQ(1, boss.BeginDraw());
        boss.FillGeometry(&all, &brush, nullptr);
        ASSERT_EQ(1, boss.EndDraw());
    }
    static double MeanDifference(const DibSurface& a, const DibSurface& b)
    {
        double sum = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
            {
                const DWORD p = a.Pixel(x, y), q = b.Pixel(x, y);
                for (int shift = 0; shift < 24; shift += 8)
                    sum += std::abs((int)((p >> shift) & 0xFF) - (int)((q >> shift) & 0xFF));
            }
        return sum / (a.width() * a.height() * 3.0);
    }
};
} // namespace

TEST_F(BrushTest, CheckColorScalesTheStoredOpacity)
{
    D2DSolidBrush brush;
    EXPECT_EQ(0, brush.CheckColor(0x80, 0));
    ASSERT_EQ(1, brush.Create(&boss, D2DColorF(0xFF0000FFu)));
    EXPECT_EQ(1, brush.CheckColor(0x80, 0));
    EXPECT_FLOAT_EQ(128.0f / 255.0f, brush.GetBrush()->GetOpacity());
    EXPECT_EQ(1.0f, brush.GetOpacity());
    EXPECT_EQ(0, brush.CheckColor(0, 0));
    EXPECT_FLOAT_EQ(128.0f / 255.0f, brush.GetBrush()->GetOpacity());
    brush.SetOpacity(0.5f);
    // Only the low byte counts.
    EXPECT_EQ(1, brush.CheckColor(0x1FF, 0));
    EXPECT_FLOAT_EQ(0.5f, brush.GetBrush()->GetOpacity());
}

TEST_F(BrushTest, BrushesComeBackAfterTheBossDropsThem)
{
    D2DSolidBrush solid;
    ASSERT_EQ(1, solid.Create(&boss, D2DColorF(0xFF00FF00u)));
    EXPECT_EQ(1, solid.IsValid(&boss));
    Paint(solid);
    const DWORD before = surface.Pixel(20, 20);
    EXPECT_EQ(0xFF00FF00u, before);
    boss.ReleaseAllDependents();
    EXPECT_EQ(0, solid.IsValid(&boss));
    EXPECT_EQ(nullptr, solid.GetBrush());
    ASSERT_EQ(1, solid.Create(&boss, D2DColorF(0xFF00FF00u)));
    Paint(solid);
    EXPECT_EQ(before, surface.Pixel(20, 20));

    // The target's own brush is made again on the next request.
    D2DSolidBrush* scratch = boss.GetSolideBrush();
    ASSERT_EQ(1, scratch->IsValid(&boss));
    boss.ReleaseAllDependents();
    EXPECT_EQ(scratch, boss.GetSolideBrush());
    EXPECT_EQ(1, scratch->IsValid(&boss));
}

TEST_F(BrushTest, LinearGradientRunsAcrossItsRectangle)
{
    D2DLinearGradientBrush empty;
    RECT rect{0, 0, 64, 64};
    empty.Initialize(D2D1_EXTEND_MODE_CLAMP, 0, &rect, nullptr);
    EXPECT_EQ(0, empty.Create(&boss));
    EXPECT_EQ(0, empty.IsValid(&boss));

    const eg_gi::ES_GRADIENT_STOP stops[2] = {{0.0f, 0xFFFF0000}, {1.0f, 0xFF0000FF}};
    D2DLinearGradientBrush gradient;
    gradient.Initialize(D2D1_EXTEND_MODE_CLAMP, 2, &rect, stops);
    ASSERT_EQ(1, gradient.Create(&boss));
    Paint(gradient);
    surface.SavePng(testsupport::OutputDir() + "/brush-gradient.png");
    const DWORD left = surface.Pixel(0, 32), right = surface.Pixel(63, 32);
    EXPECT_GT((left >> 16) & 0xFF, 0xF0u);
    EXPECT_LT(left & 0xFF, 0x10u);
    EXPECT_GT(right & 0xFF, 0xF0u);
    EXPECT_LT((right >> 16) & 0xFF, 0x10u);
    // Horizontal: every row the same.
    EXPECT_EQ(surface.Pixel(40, 2), surface.Pixel(40, 60));

    // Made again after the drop, from the kept stops.
    boss.ReleaseAllDependents();
    ASSERT_EQ(1, gradient.Create(&boss));
    const DWORD middle = surface.Pixel(32, 32);
    Paint(gradient);
    EXPECT_EQ(middle, surface.Pixel(32, 32));
}

TEST_F(BrushTest, LinearGradientMatchesTheGdiplusGradientInLinearLight)
{
    const eg_gi::ES_GRADIENT_STOP stops[2] = {{0.0f, 0xFFFF0000}, {1.0f, 0xFF0000FF}};
    RECT rect{0, 0, 64, 64};
    D2DLinearGradientBrush gradient;
    gradient.Initialize(D2D1_EXTEND_MODE_CLAMP, 2, &rect, stops);
    ASSERT_EQ(1, gradient.Create(&boss));
    Paint(gradient);
    DibSurface reference(64, 64);
    {
        Gdiplus::Graphics graphics(reference.dc());
        Gdiplus::LinearGradientBrush gdip(Gdiplus::RectF(0, 0, 64, 64), Gdiplus::Color(0xFFFF0000),
                                          Gdiplus::Color(0xFF0000FF), Gdiplus::LinearGradientModeHorizontal);
        gdip.SetGammaCorrection(TRUE);
        graphics.FillRectangle(&gdip, 0, 0, 64, 64);
    }
    reference.SavePng(testsupport::OutputDir() + "/brush-gradient-gdiplus.png");
    EXPECT_LE(MeanDifference(surface, reference), 2.0);
}

TEST_F(BrushTest, HatchTileIsPaintedOnlyWhenItChanges)
{
    CountingHatch hatch;
    ASSERT_EQ(1, hatch.Create(&boss, Gdiplus::HatchStyleCross, 0xFF000000, 0xFFFFFFFF));
    EXPECT_EQ(1, hatch.tiles);
    ASSERT_EQ(1, hatch.Create(&boss, Gdiplus::HatchStyleCross, 0xFF000000, 0xFFFFFFFF));
    EXPECT_EQ(1, hatch.tiles);
    ASSERT_EQ(1, hatch.Create(&boss, Gdiplus::HatchStyleCross, 0xFF000000, 0xFFFFFF00));
    EXPECT_EQ(2, hatch.tiles);
    // A dropped brush is painted again with the same values.
    boss.ReleaseAllDependents();
    ASSERT_EQ(1, hatch.Create(&boss, Gdiplus::HatchStyleCross, 0xFF000000, 0xFFFFFF00));
    EXPECT_EQ(3, hatch.tiles);
}

TEST_F(BrushTest, HatchTransformUndoesTheTargetScale)
{
    struct Case
    {
        float mapScale, expected;
    } cases[] = {{1.0f, 0.5f}, {0.5f, 1.0f}};
    for (const Case& c : cases)
    {
        boss.SetMapScale(c.mapScale);
        boss.SetTransform(D2DMatrix(2, 0, 0, 2, 30, 40));
        D2DHatchBrush hatch;
        ASSERT_EQ(1, hatch.Create(&boss, Gdiplus::HatchStyleHorizontal, 0xFF000000, 0xFFFFFFFF));
        D2D1_MATRIX_3X2_F m{};
        hatch.GetBrush()->GetTransform(&m);
        EXPECT_FLOAT_EQ(c.expected, m._11);
        EXPECT_FLOAT_EQ(c.expected, m._22);
        EXPECT_EQ(0.0f, m._31);
        EXPECT_EQ(0.0f, m._32);
        EXPECT_EQ(D2D1_EXTEND_MODE_WRAP, hatch.GetBitmapBrush()->GetExtendModeX());
    }
}

TEST_F(BrushTest, HatchMatchesTheGdiplusHatch)
{
    const Gdiplus::HatchStyle styles[] = {Gdiplus::HatchStyleCross, Gdiplus::HatchStyleForwardDiagonal,
                                          Gdiplus::HatchStyleHorizontal};
    for (Gdiplus::HatchStyle style : styles)
    {
        SCOPED_TRACE(style);
        D2DHatchBrush hatch;
        ASSERT_EQ(1, hatch.Create(&boss, (unsigned char)style, 0xFF203080, 0xFFF0E0C0));
        Paint(hatch);
        DibSurface reference(64, 64);
        {
            Gdiplus::Graphics graphics(reference.dc());
            Gdiplus::HatchBrush gdip(style, Gdiplus::Color(0xFF203080), Gdiplus::Color(0xFFF0E0C0));
            graphics.FillRectangle(&gdip, 0, 0, 64, 64);
        }
        surface.SavePng(testsupport::OutputDir() + "/brush-hatch-" + std::to_string((int)style) + ".png");
        EXPECT_LE(MeanDifference(surface, reference), 2.0);
    }
}

// Counts the tiles of the program's own hatches it paints.
class CountingHatchEx : public D2DHatchBrushEx
{
public:
    int tiles = 0;
    float lastWidth = 0;

protected:
    int MakeTile(D2DBossRenderTarget* boss, float penWidth) override
    {
        ++tiles;
        lastWidth = penWidth;
        return D2DHatchBrushEx::MakeTile(boss, penWidth);
    }
};

TEST_F(BrushTest, OwnHatchTileIsPaintedOnlyWhenStyleColoursOrSizeChange)
{
    CountingHatchEx hatch;
    ASSERT_EQ(1, hatch.Create(&boss, 2, 0xFF000000, 0xFFFFFFFF, 16, 1.0f));
    EXPECT_EQ(1, hatch.tiles);
    // A new pen width alone keeps the valid tile.
    ASSERT_EQ(1, hatch.Create(&boss, 2, 0xFF000000, 0xFFFFFFFF, 16, 3.0f));
    EXPECT_EQ(1, hatch.tiles);
    struct Change
    {
        unsigned char style;
        DWORD fore, back;
        int size;
    } changes[] = {{3, 0xFF000000, 0xFFFFFFFF, 16},
                   {3, 0xFF0000FF, 0xFFFFFFFF, 16},
                   {3, 0xFF0000FF, 0, 16},
                   {3, 0xFF0000FF, 0, 24}};
    int tiles = 1;
    for (const Change& c : changes)
    {
        ASSERT_EQ(1, hatch.Create(&boss, c.style, c.fore, c.back, c.size, 2.0f));
        EXPECT_EQ(++tiles, hatch.tiles);
        EXPECT_EQ(2.0f, hatch.lastWidth);
    }
    boss.ReleaseAllDependents();
    ASSERT_EQ(1, hatch.Create(&boss, 3, 0xFF0000FF, 0, 24, 2.0f));
    EXPECT_EQ(++tiles, hatch.tiles);
    // No tile of no size.
    EXPECT_EQ(0, hatch.Create(&boss, 3, 0xFF0000FF, 0, 0, 2.0f));
}

TEST_F(BrushTest, OwnHatchTransformUndoesTheTargetTransformButNotTheMapScale)
{
    boss.SetMapScale(0.5f);
    boss.SetTransform(D2DMatrix(2, 0, 0, 4, 30, 40));
    D2DHatchBrushEx hatch;
    ASSERT_EQ(1, hatch.Create(&boss, 2, 0xFF000000, 0xFFFFFFFF, 16, 1.0f));
    D2D1_MATRIX_3X2_F m{};
    hatch.GetBrush()->GetTransform(&m);
    EXPECT_FLOAT_EQ(0.5f, m._11);
    EXPECT_FLOAT_EQ(0.25f, m._22);
    EXPECT_EQ(0.0f, m._31);
    EXPECT_EQ(0.0f, m._32);
    EXPECT_EQ(D2D1_EXTEND_MODE_WRAP, hatch.GetBitmapBrush()->GetExtendModeX());
    EXPECT_EQ(D2D1_EXTEND_MODE_WRAP, hatch.GetBitmapBrush()->GetExtendModeY());
}

// The tile repeats across the fill as the same tile tiled by GDI+ does.
TEST_F(BrushTest, OwnHatchTilesTheFillLikeATextureOfItsTile)
{
    for (int pattern : {2, 5, 37})
    {
        SCOPED_TRACE(pattern);
        D2DHatchBrushEx hatch;
        ASSERT_EQ(1, hatch.Create(&boss, (unsigned char)pattern, 0xFF203080, 0xFFF0E0C0, 16, 1.0f));
        Paint(hatch);
        DibSurface reference(64, 64);
        {
            Gdiplus::Bitmap tile(16, 16, Gdiplus::PixelFormat32bppARGB);
            epDrawHatchTile(&tile, 16.0f, pattern, 1.0f, 0xFF203080, 0xFFF0E0C0);
            Gdiplus::Graphics graphics(reference.dc());
            Gdiplus::TextureBrush texture(&tile, Gdiplus::WrapModeTile);
            graphics.FillRectangle(&texture, 0, 0, 64, 64);
        }
        surface.SavePng(testsupport::OutputDir() + "/brush-hatchex-" + std::to_string(pattern) + ".png");
        EXPECT_LE(MeanDifference(surface, reference), 2.0);
        // One tile's pixels come back every 16 pixels.
        for (int y = 0; y < 16; y += 5)
            for (int x = 0; x < 16; x += 3)
                EXPECT_EQ(surface.Pixel(x, y), surface.Pixel(x + 32, y + 16)) << x << "," << y;
    }
    // Horizontal lines: ink on the tile's top row, ground between the lines.
    D2DHatchBrushEx lines;
    ASSERT_EQ(1, lines.Create(&boss, 2, 0xFF000000, 0xFFFFFFFF, 16, 2.0f));
    Paint(lines);
    EXPECT_LT(surface.Pixel(5, 16) & 0xFF, 0x80u);
    EXPECT_EQ(0xFFu, surface.Pixel(5, 24) & 0xFF);
}

TEST_F(BrushTest, BitmapBrushKeepsItsSource)
{
    const DWORD pixels[4] = {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000};
    const D2D1_BITMAP_PROPERTIES props{{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED}, 96, 96};
    ID2D1Bitmap* bitmap = nullptr;
    ASSERT_EQ(S_OK, boss.GetRenderTarget()->CreateBitmap(D2D1::SizeU(2, 2), pixels, 8, &props, &bitmap));
    D2DBitmapBrush brush;
    EXPECT_EQ(0, brush.Create(&boss, nullptr));
    ASSERT_EQ(1, brush.Create(&boss, bitmap));
    EXPECT_EQ(bitmap, brush.GetSourceBitmap());
    bitmap->Release();
    brush.SetExtendModeX(D2D1_EXTEND_MODE_WRAP);
    brush.SetExtendModeY(D2D1_EXTEND_MODE_WRAP);
    Paint(brush);
    EXPECT_EQ(0xFFFF0000u, surface.Pixel(40, 40));

    DibSurface other(16, 16);
    D2DDCRenderTarget second;
    ASSERT_EQ(1, second.Create(&device));
    RECT all{0, 0, 16, 16};
    ASSERT_EQ(1, second.BindDC(other.dc(), &all));
    EXPECT_EQ(1, brush.Create(&second, brush.GetSourceBitmap()));
    EXPECT_EQ(0, brush.IsValid(&second));
    brush.Destroy();
    EXPECT_EQ(nullptr, brush.GetSourceBitmap());
}

namespace
{
class CountingGradient : public D2DShapeGradientBrush
{
public:
    int renders = 0;

protected:
    int Render(D2DBossRenderTarget* boss) override
    {
        ++renders;
        return D2DShapeGradientBrush::Render(boss);
    }
};
} // namespace

TEST_F(BrushTest, ShapeGradientBitmapSizeTable)
{
    const struct
    {
        float w, h;
        UINT32 bw, bh;
    } cases[] = {{1000, 40000, 64, 512}, {0, 0, 64, 64},       {6400, 25650, 128, 512},
                 {-50, 3e38f, 64, 512},  {3199, 3200, 64, 64}, {1e30f, 1e30f, 512, 512}};
    for (const auto& c : cases)
    {
        const D2DSizeU size = D2DShapeGradientBrush::BitmapSizeFor(c.w, c.h);
        EXPECT_EQ(c.bw, size.width) << c.w;
        EXPECT_EQ(c.bh, size.height) << c.h;
    }
}

TEST_F(BrushTest, ShapeGradientIsRenderedOncePerGradient)
{
    const eg_gi::ES_GRADIENT_STOP stops[2] = {{0.0f, 0xFFFF0000}, {1.0f, 0xFF0000FF}};
    eg_gi::eg_gradient_brush gradient(stops, 2, eg_gi::egGradientRadial, Gdiplus::RectF(0, 0, 1000, 40000));
    CountingGradient brush;
    ASSERT_EQ(1, brush.Create(&boss, &gradient));
    EXPECT_EQ(1, brush.renders);
    EXPECT_EQ(64u, brush.GetSourceBitmap()->GetPixelSize().width);
    EXPECT_EQ(512u, brush.GetSourceBitmap()->GetPixelSize().height);
    ASSERT_EQ(1, brush.Create(&boss, &gradient));
    EXPECT_EQ(1, brush.renders);
    // The bitmap covers the rectangle exactly.
    D2D1_MATRIX_3X2_F m{};
    brush.GetBrush()->GetTransform(&m);
    EXPECT_FLOAT_EQ(1000.0f / 64.0f, m._11);
    EXPECT_FLOAT_EQ(40000.0f / 512.0f, m._22);

    eg_gi::eg_gradient_brush small(stops, 2, eg_gi::egGradientRadial, Gdiplus::RectF(0, 0, 64, 64));
    ASSERT_EQ(1, brush.Create(&boss, &small));
    EXPECT_EQ(2, brush.renders);
    Paint(brush);
    surface.SavePng(testsupport::OutputDir() + "/brush-shape-gradient.png");
    EXPECT_EQ(0, surface.Count(kWhite, 0, 0, 64, 64));
    EXPECT_NE(surface.Pixel(32, 32), surface.Pixel(1, 1));
}
