// Command images by their pixels: re-gridding for the screen's dpi, the normal, grey and
// highlighted renderings for each style and icon option, the drop shadow, drawing, the image
// list's ids, and the colour conversions the program uses.
#include "base/znocopy.h"
#include "ui/frame/xbitmap.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <thread>
#include <vector>
#include "base/zsystem.h"
#include "document/core/escolorset.h"
#include "testsupport/testsupport.h"
#include "ui/frame/xbtninfo.h"

namespace
{
using Gdiplus::ARGB;

constexpr DWORD kBack = 0xFF00FF00;

// A 32-bit ARGB bitmap whose pixel (x, y) is pixel(x, y).
Gdiplus::Bitmap* MakeSource(int width, int height, const std::function<ARGB(int, int)>& pixel)
{
    auto* bitmap = new Gdiplus::Bitmap(width, height, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData data{};
    EXPECT_EQ(bitmap->LockBits(&all, Gdiplus::ImageLockModeWrite, Gdiplus::PixelFormat32bppARGB, &data),
              Gdiplus::Ok);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<ARGB*>(static_cast<BYTE*>(data.Scan0) + (size_t)y * data.Stride)[x] =
                pixel(x, y);
    bitmap->UnlockBits(&data);
    return bitmap;
}

ARGB At(Gdiplus::Bitmap* bitmap, int x, int y)
{
    Gdiplus::Color c;
    EXPECT_EQ(bitmap->GetPixel(x, y, &c), Gdiplus::Ok);
    return c.GetValue();
}

DWORD Hsl(int h, int s, int l)
{
    return esColorSet::HSVtoARGB(h, s, l) | 0xFF000000;
}

// The screen's dpi for one test.
class ScopedDpi
{
public:
    explicit ScopedDpi(int dpi) { zApiSetDIP(dpi); }
    ~ScopedDpi() { zApiSetDIP(96); }
    Z_NO_COPY(ScopedDpi);
};

// The visual style, icon options and hue the renderings read, for one test.
class ScopedStyle
{
public:
    ScopedStyle(int style, DWORD flags, int hue = 137) { Set(style, flags, hue); }
    ~ScopedStyle() { xBitmap::SetStyleSource(nullptr); }
    Z_NO_COPY(ScopedStyle);
    void Set(int style, DWORD flags, int hue)
    {
        xBitmap::SetStyleSource([=] { return xImageStyle{style, flags, hue}; });
    }
};

// The renderings made on demand, reachable from the test.
class Probe : public xBitmap
{
public:
    using xBitmap::GetImage;
    using xBitmap::xBitmap;
    BOOL HasRenderings() const { return m_hNormal || m_hGray || m_hHilight; }
};

// An icon set of the program: its bitmap made on first use.
class TestSet : public xBaseImage
{
public:
    TestSet(std::function<xBitmap*()> make) : xBaseImage(0, 0), m_make(std::move(make)) {}
    xBitmap* GetBitmap() override
    {
        if (!m_pBitmap) m_pBitmap = m_make();
        return m_pBitmap;
    }

private:
    std::function<xBitmap*()> m_make;
};

// A surface to draw on, through a CDC that does not own it.
class Canvas
{
public:
    Canvas(int width, int height) : surface(width, height)
    {
        surface.Fill(kBack);
        dc.Attach(surface.dc());
    }
    ~Canvas() { dc.Detach(); }
    Z_NO_COPY(Canvas);
    testsupport::DibSurface surface;
    CDC dc;
};

// The 2 x 2 icon of the rendering cases: red, black / muted blue, white.
const ARGB kIcon[4] = {0xFFFF0000, 0xFF000000, 0xFF4080C0, 0xFFFFFFFF};

// The icon in a 5-pixel cell: re-gridded, it stands at (7, 7) of its 16-pixel image.
Probe* IconBitmap(BOOL dialogMode)
{
    Gdiplus::Bitmap* source =
        MakeSource(5, 5,
                   [](int x, int y) -> ARGB
                   { return x >= 2 && x < 4 && y >= 2 && y < 4 ? kIcon[(y - 2) * 2 + (x - 2)] : 0; });
    return new Probe(source, zSize(5, 5), FALSE, dialogMode);
}

// The icon's four pixels as drawn over the background in the state.
std::vector<DWORD> Drawn(xBitmap& bitmap, DWORD state)
{
    Canvas canvas(16, 16);
    RECT rect = {0, 0, 16, 16};
    bitmap.DrawImage(&canvas.dc, 0, &rect, state);
    return {canvas.surface.Pixel(7, 7), canvas.surface.Pixel(8, 7), canvas.surface.Pixel(7, 8),
            canvas.surface.Pixel(8, 8)};
}
} // namespace

TEST(ImageGrid, TheIconsStandAtThePitchOfTheScreensIconSize)
{
    // A 2 x 2 grid of 19-pixel cells (16-pixel icons), every source pixel distinct.
    auto pattern = [](int x, int y) -> ARGB { return 0xFF000000 | (ARGB)x << 8 | (ARGB)y; };
    // The pitch and the icon's offset in its cell; above 240 dpi the icon is scaled.
    struct Case
    {
        int dpi, pitch, offset;
    };
    for (const Case& c : {Case{96, 17, 0}, Case{144, 25, 4}, Case{240, 41, 12}})
    {
        ScopedDpi dpi(c.dpi);
        Probe bitmap(MakeSource(38, 38, pattern), zSize(19, 19), FALSE, FALSE);
        ASSERT_EQ(bitmap.GetCount(), 4) << c.dpi;
        EXPECT_EQ(bitmap.GetCellSize().cx, c.pitch - 1);
        EXPECT_EQ(bitmap.GetCellSize().cy, c.pitch - 1);
        Gdiplus::Bitmap* grid = bitmap.GetSource();
        ASSERT_EQ((int)grid->GetWidth(), 2 * c.pitch) << c.dpi;
        ASSERT_EQ((int)grid->GetHeight(), 2 * c.pitch);
        for (int m = 0; m < 2; ++m)
            for (int n = 0; n < 2; ++n)
            {
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < 16; ++x)
                        ASSERT_EQ(At(grid, c.pitch * n + c.offset + x, c.pitch * m + c.offset + y),
                                  pattern(19 * n + 2 + x, 19 * m + 2 + y))
                            << c.dpi << " cell " << n << "," << m << " at " << x << "," << y;
                // Beside the icon the cell is transparent.
                EXPECT_EQ(At(grid, c.pitch * n + c.offset + 16, c.pitch * m + c.offset), 0u);
            }
    }
    // A large set at 96 dpi: 32-pixel icons at a pitch of 33.
    ScopedDpi dpi(96);
    Probe large(MakeSource(70, 35, pattern), zSize(35, 35), TRUE, FALSE);
    EXPECT_EQ(large.GetCount(), 2);
    EXPECT_EQ(large.GetCellSize().cx, 32);
    EXPECT_EQ((int)large.GetSource()->GetWidth(), 66);
    EXPECT_EQ(At(large.GetSource(), 33 + 5, 6), pattern(35 + 2 + 5, 2 + 6));
}

TEST(ImageGrid, AboveTwoHundredFortyDpiTheIconsAreScaledIntoTheirCells)
{
    ScopedDpi dpi(288);
    // Two solid cells: red and blue.
    Probe bitmap(MakeSource(38, 19, [](int x, int) -> ARGB { return x < 19 ? 0xFFFF0000 : 0xFF0000FF; }),
                 zSize(19, 19), FALSE, FALSE);
    ASSERT_EQ(bitmap.GetCount(), 2);
    EXPECT_EQ(bitmap.GetCellSize().cx, 48);
    Gdiplus::Bitmap* grid = bitmap.GetSource();
    ASSERT_EQ((int)grid->GetWidth(), 98);
    // The 16-pixel icon fills the 49-pixel square.
    for (int p : {5, 24, 43})
    {
        EXPECT_TRUE(testsupport::NearColor(At(grid, p, p), 0xFFFF0000, 8)) << std::hex << At(grid, p, p);
        EXPECT_TRUE(testsupport::NearColor(At(grid, 49 + p, p), 0xFF0000FF, 8))
            << std::hex << At(grid, 49 + p, p);
    }
}

TEST(ImageGrid, GridsWithoutADrawableCellCountNothingAndDrawNothing)
{
    // A cell wider than the source, cells below 4 pixels, no source.
    struct Case
    {
        int width, height, cellX, cellY;
        bool source;
    };
    for (const Case& c : {Case{10, 40, 19, 19, true}, Case{30, 30, 3, 3, true}, Case{30, 30, 10, 2, true},
                          Case{30, 30, 0, 0, true}, Case{0, 0, 19, 19, false}})
    {
        Gdiplus::Bitmap* source =
            c.source ? MakeSource(c.width, c.height, [](int, int) -> ARGB { return 0xFFFF0000; }) : nullptr;
        Probe bitmap(source, zSize(c.cellX, c.cellY), FALSE, FALSE);
        EXPECT_EQ(bitmap.GetCount(), 0) << c.width << " " << c.cellX << " " << c.cellY;
        Canvas canvas(20, 20);
        RECT rect = {0, 0, 20, 20};
        bitmap.DrawImage(&canvas.dc, 0, &rect, 0);
        bitmap.DrawImageEx(&canvas.dc, 0, &rect, 0x10);
        EXPECT_EQ(canvas.surface.CountNot(kBack, 0), 0);
    }
}

TEST(ImageGrid, ASquareTakenFromCellsWiderThanHighStopsAtTheSourcesEnd)
{
    ScopedDpi dpi(96);
    // 20 x 10 cells: the icon (17 wide) is at least the pitch, so the centre 17 x 17 square is
    // taken, which would reach 9 rows below the 10-row source.
    auto pattern = [](int x, int y) -> ARGB { return 0xFF000000 | (ARGB)x << 8 | (ARGB)y; };
    Probe bitmap(MakeSource(40, 10, pattern), zSize(20, 10), FALSE, FALSE);
    ASSERT_EQ(bitmap.GetCount(), 2);
    Gdiplus::Bitmap* grid = bitmap.GetSource();
    ASSERT_EQ((int)grid->GetHeight(), 17);
    EXPECT_EQ(At(grid, 17 + 3, 7), pattern(20 + 2 + 3, 2 + 7)); // the source's last row
    EXPECT_EQ(At(grid, 17 + 3, 8), 0u);                         // nothing read past it
}

TEST(ImageRenderings, EachStyleAndIconOptionRecoloursTheIcon)
{
    // The test's muted colour, as the colour conversions see it.
    int h, s, l;
    esColorSet::RGBtoHSV(0x40, 0x80, 0xC0, &h, &s, &l);
    ASSERT_EQ(h, 140);
    ASSERT_EQ(s, 120);
    ASSERT_EQ(l, 120);

    const DWORD grey190 = 0xFFBEBEBE;
    // Style, options, hue, dialog mode, draw state, and the icon's four pixels as drawn (red,
    // black, muted, white; kBack where the rendering is transparent).
    struct Case
    {
        const char* what;
        int style;
        DWORD flags;
        int hue;
        BOOL dialog;
        DWORD state;
        DWORD expected[4];
    };
    // clang-format off
    const Case cases[] = {
        {"plain", 0, 0, 137, 0, 0, {Hsl(0, 240, 120), Hsl(0, 0, 0), Hsl(140, 120, 120), Hsl(0, 0, 240)}},
        {"darken 30", 0, 1, 137, 0, 0, {Hsl(0, 240, 112), Hsl(0, 0, 0), Hsl(140, 120, 112), Hsl(0, 0, 240)}},
        {"darken 30, style 1", 1, 1, 137, 0, 0, {Hsl(0, 240, 112), Hsl(0, 0, 0), Hsl(140, 120, 112), Hsl(0, 0, 240)}},
        {"style 2", 2, 0, 142, 0, 0, {Hsl(0, 240, 120), Hsl(142, 19, 66), Hsl(140, 120, 120), Hsl(0, 0, 230)}},
        {"style 2 darken 20", 2, 1, 142, 0, 0, {Hsl(0, 240, 115), Hsl(142, 19, 66), Hsl(140, 120, 115), Hsl(0, 0, 230)}},
        {"tint 20", 1, 2, 137, 0, 0, {Hsl(140, 20, 120), Hsl(140, 20, 100), Hsl(140, 20, 120), Hsl(140, 20, 240)}},
        {"tint 10, transparent bar", 0, 0x22, 137, 0, 0, {Hsl(140, 10, 120), Hsl(140, 10, 80), Hsl(140, 10, 120), Hsl(140, 10, 240)}},
        {"style 2 tint", 2, 2, 142, 0, 0, {Hsl(142, 20, 120), Hsl(142, 20, 66), Hsl(142, 20, 120), Hsl(142, 20, 210)}},
        {"dialog", 2, 3, 142, 1, 0, {Hsl(0, 240, 120), Hsl(0, 10, 5), Hsl(140, 120, 120), Hsl(0, 10, 240)}},
        {"grey", 0, 0, 137, 0, 4, {Hsl(137, 0, 170), Hsl(137, 0, 150), Hsl(137, 0, 181), kBack}},
        {"grey, style 1 hue 100", 1, 0, 100, 0, 4, {Hsl(100, 10, 170), Hsl(100, 10, 150), Hsl(100, 10, 181), kBack}},
        {"grey, transparent bar", 0, 0x20, 137, 0, 4, {Hsl(137, 0, 150), Hsl(137, 0, 130), Hsl(137, 0, 161), kBack}},
        {"grey, style 2", 2, 0, 142, 0, 4, {Hsl(142, 15, 75), Hsl(142, 15, 65), Hsl(142, 15, 94), kBack}},
        {"grey, dialog", 2, 0, 142, 1, 4, {grey190, grey190, grey190, kBack}},
        {"disabled and highlighted", 0, 0, 137, 0, 0x14, {Hsl(137, 0, 170), Hsl(137, 0, 150), Hsl(137, 0, 181), kBack}},
        {"highlight", 0, 0, 137, 0, 0x10, {Hsl(0, 240, 120), Hsl(140, 0, 0), Hsl(140, 160, 120), Hsl(140, 0, 240)}},
        {"highlight, style 2", 2, 0, 142, 0, 0x10, {Hsl(0, 240, 120), Hsl(0, 0, 60), Hsl(140, 180, 120), Hsl(0, 0, 240)}},
        {"highlight, dialog", 0, 0, 137, 1, 0x10, {Hsl(0, 240, 120), Hsl(0, 10, 5), Hsl(140, 120, 120), Hsl(0, 10, 240)}},
    };
    // clang-format on
    ScopedDpi dpi(96);
    ScopedStyle style(0, 0);
    for (const Case& c : cases)
    {
        style.Set(c.style, c.flags, c.hue);
        std::unique_ptr<Probe> bitmap(IconBitmap(c.dialog));
        std::vector<DWORD> drawn = Drawn(*bitmap, c.state);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(testsupport::NearColor(drawn[i], c.expected[i], 2))
                << c.what << ", pixel " << i << ": " << std::hex << drawn[i] << " expected " << c.expected[i];
    }
}

TEST(ImageRenderings, TheDropShadowFallsOnePixelDownAndRightAtEightyOfOpacity)
{
    ScopedDpi dpi(96);
    ScopedStyle style(0, 4);
    std::unique_ptr<Probe> bitmap(IconBitmap(FALSE));
    Canvas canvas(16, 16);
    canvas.surface.Fill(0xFFFFFFFF);
    RECT rect = {0, 0, 16, 16};
    bitmap->DrawImage(&canvas.dc, 0, &rect, 0);
    // Grey 150 (the floor) from black and muted, 240 from white, at 80 of 255 over white.
    auto over = [](int g)
    {
        int v = (g * 80 + 255 * 175 + 127) / 255;
        return 0xFF000000 | (DWORD)v << 16 | (DWORD)v << 8 | (DWORD)v;
    };
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(9, 8), over(150), 3))
        << std::hex << canvas.surface.Pixel(9, 8);
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(8, 9), over(150), 3));
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(9, 9), over(240), 3));
    // The icon itself is drawn over its shadow; nothing further off changes.
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(8, 8), 0xFFFFFFFF, 2));
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(7, 7), Hsl(0, 240, 120), 2));
    EXPECT_EQ(canvas.surface.Pixel(10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.surface.Pixel(6, 6), 0xFFFFFFFFu);
    // Eight times as large, for a person to look at.
    Canvas large(128, 128);
    large.surface.Fill(0xFFFFFFFF);
    RECT eightfold = {0, 0, 128, 128};
    bitmap->DrawImage(&large.dc, 0, &eightfold, 0);
    large.surface.SavePng(testsupport::OutputDir() + "/ximage_shadow.png");

    // The grey and highlighted renderings cast none.
    Canvas plain(16, 16);
    plain.surface.Fill(0xFFFFFFFF);
    bitmap->DrawImage(&plain.dc, 0, &rect, 0x10);
    bitmap->DrawImage(&plain.dc, 0, &rect, 0x4);
    EXPECT_EQ(plain.surface.Pixel(9, 9), 0xFFFFFFFFu);
}

TEST(ImageRenderings, AnOpaqueGridKeepsItsPixelsAndItsLastRowAndColumnCastNoShadow)
{
    ScopedDpi dpi(96);
    ScopedStyle style(0, 4);
    // 20-pixel cells: the whole 17 x 17 re-gridded cell is opaque, the last row and column
    // of the grid included.
    Probe bitmap(MakeSource(20, 20, [](int, int) -> ARGB { return 0xFF808080; }), zSize(20, 20), FALSE,
                 FALSE);
    ASSERT_EQ(bitmap.GetCount(), 1);
    ASSERT_EQ((int)bitmap.GetSource()->GetWidth(), 17);
    Canvas canvas(17, 17);
    RECT rect = {0, 0, 16, 16};
    bitmap.DrawImage(&canvas.dc, 0, &rect, 0);
    EXPECT_EQ(canvas.surface.Count(canvas.surface.Pixel(0, 0), 0, 0, 16, 16), 256);
    EXPECT_EQ(canvas.surface.Pixel(16, 16), kBack);
}

TEST(ImageRenderings, RenderingsAreKeptUntilResetThenFollowTheNewStyle)
{
    ScopedDpi dpi(96);
    ScopedStyle style(0, 0);
    std::unique_ptr<Probe> bitmap(IconBitmap(FALSE));
    EXPECT_FALSE(bitmap->HasRenderings());
    EXPECT_TRUE(testsupport::NearColor(Drawn(*bitmap, 0)[3], Hsl(0, 0, 240), 2));
    EXPECT_TRUE(bitmap->HasRenderings());
    style.Set(2, 0, 142);
    EXPECT_TRUE(testsupport::NearColor(Drawn(*bitmap, 0)[3], Hsl(0, 0, 240), 2)); // the kept rendering
    bitmap->Reset();
    EXPECT_FALSE(bitmap->HasRenderings());
    EXPECT_TRUE(testsupport::NearColor(Drawn(*bitmap, 0)[3], Hsl(0, 0, 230), 2));

    // A copy has its own source and makes its own renderings.
    Probe copy(*bitmap);
    EXPECT_FALSE(copy.HasRenderings());
    EXPECT_NE(copy.GetSource(), bitmap->GetSource());
    EXPECT_EQ(copy.GetCount(), 1);
    EXPECT_TRUE(testsupport::NearColor(Drawn(copy, 0)[3], Hsl(0, 0, 230), 2));
    copy = *bitmap;
    EXPECT_EQ(copy.GetCount(), 1);
}

TEST(ImageDrawing, DrawImageStretchesAndDrawImageExCentresTheCell)
{
    ScopedDpi dpi(96);
    ScopedStyle style(0, 0);
    std::unique_ptr<Probe> bitmap(IconBitmap(FALSE));
    Canvas canvas(40, 40);
    RECT rect = {0, 0, 40, 40};
    bitmap->DrawImageEx(&canvas.dc, 0, &rect, 0);
    // The 16-pixel cell at (12, 12): the icon's red pixel at (19, 19).
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(19, 19), Hsl(0, 240, 120), 2));
    EXPECT_EQ(canvas.surface.CountNot(kBack, 8), 4);

    Canvas stretched(40, 40);
    RECT twice = {0, 0, 32, 32};
    bitmap->DrawImage(&stretched.dc, 0, &twice, 0);
    EXPECT_TRUE(testsupport::NearColor(stretched.surface.Pixel(15, 15), Hsl(0, 240, 120), 8));
    EXPECT_GE(stretched.surface.CountNot(kBack, 8), 12);
    // Indexes outside the grid draw nothing.
    Canvas none(16, 16);
    RECT small = {0, 0, 16, 16};
    bitmap->DrawImage(&none.dc, 1, &small, 0);
    bitmap->DrawImage(&none.dc, -1, &small, 0);
    EXPECT_EQ(none.surface.CountNot(kBack, 0), 0);
}

TEST(ImageList, ImageIdsNameTheSetByTheirHigh16BitsAndTheImageByTheirLow12Bits)
{
    ScopedDpi dpi(96);
    ScopedStyle style(0, 0);
    xBtnInfoList::CleanUp();
    // Three sets of 3 x 2 solid cells; set k image i has red 0x40 * k and green 0x20 * i.
    auto colour = [](int set, int image) -> ARGB
    { return 0xFF000000 | (ARGB)(0x40 * set) << 16 | (ARGB)(0x20 * image) << 8; };
    for (int k = 0; k < 3; ++k)
    {
        auto* set = new TestSet(
            [k, colour]
            {
                return new xBitmap(
                    MakeSource(57, 38, [k, colour](int x, int y) { return colour(k, y / 19 * 3 + x / 19); }),
                    zSize(19, 19), FALSE, FALSE);
            });
        EXPECT_EQ(xBtnInfoList::AddImage(set), k);
    }
    xImageList& list = xBtnInfoList::m_images;
    EXPECT_EQ(xBtnInfoList::GetImage(0x00020005), list.GetImage(2));
    EXPECT_EQ(list.GetImageFormID(0x00030000), nullptr);
    EXPECT_EQ(list.GetImageFormID(-1), nullptr);
    EXPECT_EQ(list.GetImage(3), nullptr);
    EXPECT_EQ(list.GetImage(-1), nullptr);

    Canvas canvas(16, 16);
    list.DrawImage(&canvas.dc, 0x00020005, zRect(0, 0, 16, 16), 0);
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(8, 8), colour(2, 5), 3))
        << std::hex << canvas.surface.Pixel(8, 8);
    // Bits 12 to 15 of the position are not part of it.
    list.DrawImage(&canvas.dc, 0x00021001, zRect(0, 0, 16, 16), 0);
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(8, 8), colour(2, 1), 3));
    Canvas none(16, 16);
    list.DrawImage(&none.dc, 0x00050001, zRect(0, 0, 16, 16), 0);
    list.DrawImage(&none.dc, -1, zRect(0, 0, 16, 16), 0);
    EXPECT_EQ(none.surface.CountNot(kBack, 0), 0);

    // A style change reaches every set through ResetImages.
    style.Set(0, 2, 137);
    list.DrawImage(&canvas.dc, 0x00020005, zRect(0, 0, 16, 16), 0);
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(8, 8), colour(2, 5), 3));
    xBtnInfoList::ResetImages();
    list.DrawImage(&canvas.dc, 0x00020005, zRect(0, 0, 16, 16), 0);
    // Monochrome: hue 140, saturation 10, the lightness raised to 100.
    int h, s, l;
    esColorSet::RGBtoHSV(0x80, 0xA0, 0, &h, &s, &l);
    ASSERT_LT(l, 100);
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(8, 8), Hsl(140, 10, 100), 2))
        << std::hex << canvas.surface.Pixel(8, 8);

    xBtnInfoList::CleanUp();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(xBtnInfoList::GetImage(0), nullptr);
}

TEST(ImageConversions, AdjustBitmapRecoloursByItsOptions)
{
    // The lightness after the options, for white, half-transparent black and grey 0x80 (l 120).
    struct Case
    {
        DWORD options;
        int l[3];
    };
    const Case cases[] = {
        {0, {240, 80, 120}}, // the floor of grey: 80
        {1, {240, 64, 66}},  // mid lightness deepened by 54; the floor falls to 64
        {2, {80, 240, 120}}, // inverted
        {3, {80, 240, 174}},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<Gdiplus::Bitmap> bitmap(MakeSource(
            3, 1,
            [](int x, int) -> ARGB { return x == 0 ? 0xFFFFFFFF : (x == 1 ? 0x80000000 : 0xFF808080); }));
        xBitmap::AdjustBitmap(bitmap.get(), c.options);
        for (int x = 0; x < 3; ++x)
        {
            ARGB p = At(bitmap.get(), x, 0);
            int h, s, l;
            esColorSet::RGBtoHSV((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, &h, &s, &l);
            // Reading the result back converts once more: a step of rounding.
            EXPECT_NEAR(l, c.l[x], 2) << c.options << " pixel " << x;
            EXPECT_EQ(s, 0);
            EXPECT_EQ(p >> 24, x == 1 ? 0x80u : 0xFFu); // alpha kept
        }
    }
}

TEST(ImageConversions, BmpToImageMakesTheTopLeftColourTransparent)
{
    testsupport::DibSurface dib(3, 2);
    const DWORD words[6] = {0xFFFF00FF, 0xFF102030, 0xFFFF00FF, 0xFF405060, 0xFFFF00FF, 0xFF00FF00};
    for (int i = 0; i < 6; ++i)
        dib.Words()[i] = words[i];
    std::unique_ptr<Gdiplus::Bitmap> image(xBitmap::BmpToImage(dib.bitmap()));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetPixelFormat(), Gdiplus::PixelFormat32bppARGB);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(At(image.get(), i % 3, i / 3), words[i] == 0xFFFF00FF ? 0u : words[i]) << i;
    EXPECT_EQ(xBitmap::BmpToImage(nullptr), nullptr);
}

TEST(ConcurrencyImageList, SetsRegisteredFromWorkersAreAllKept)
{
    xImageList list;
    std::vector<std::thread> workers;
    std::vector<std::vector<xBaseImage*>> added(4);
    for (int w = 0; w < 4; ++w)
        workers.emplace_back(
            [&list, &added, w]
            {
                for (int i = 0; i < 50; ++i)
                {
                    auto* set = new TestSet([] { return nullptr; });
                    added[w].push_back(set);
                    list.Add(set);
                }
            });
    for (auto& worker : workers)
        worker.join();
    ASSERT_EQ(list.GetCount(), 200);
    std::vector<xBaseImage*> seen;
    for (int i = 0; i < 200; ++i)
        seen.push_back(list.GetImage(i));
    for (const auto& ofWorker : added)
        for (xBaseImage* set : ofWorker)
            EXPECT_EQ(std::count(seen.begin(), seen.end(), set), 1);
}

namespace
{
// A 3 x 2 grid of 20-pixel cells whose icons fill their whole re-gridded cells (so that shadows
// fall across cells), with opaque, half-transparent and transparent pixels, every cell distinct.
ARGB LazyPattern(int x, int y)
{
    const int cell = (y / 20) * 3 + x / 20, u = x % 20, v = y % 20;
    if ((u + v + cell) % 7 == 0) return 0;
    const ARGB alpha = (u * v + cell) % 3 == 0 ? 0x80u : 0xFFu;
    return alpha << 24 | (ARGB)(40 * cell + u) << 16 | (ARGB)(12 * v) << 8 | (ARGB)(200 - 9 * u);
}

// Every cell drawn at its own size in the order given, the pixels of each cell's square.
std::vector<std::vector<DWORD>> DrawnCells(xBitmap& bitmap, const std::vector<int>& order, DWORD state)
{
    std::vector<std::vector<DWORD>> cells(6);
    for (int index : order)
    {
        Canvas canvas(18, 18);
        canvas.surface.Fill(0xFFFFFFFF);
        RECT rect = {0, 0, 17, 17};
        bitmap.DrawImage(&canvas.dc, index, &rect, state);
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 18; ++x)
                cells[(size_t)index].push_back(canvas.surface.Pixel(x, y));
    }
    return cells;
}
} // namespace

// A set whose cells are filled on their first draw gives each cell, in whichever order they are
// drawn, the pixels the same cell has in a set filled whole, in every rendering and style; a
// cell is filled only when it (or, for the shadow, a cell below or right of it) is drawn.
TEST(ImageRenderings, ACellFilledOnItsFirstDrawEqualsTheSameCellOfASetFilledWhole)
{
    ScopedDpi dpi(96);
    struct Case
    {
        const char* what;
        int style;
        DWORD flags;
        BOOL dialog;
        DWORD state;
    };
    const Case cases[] = {
        {"normal", 0, 0, FALSE, 0},
        {"normal, drop shadow", 0, 4, FALSE, 0},
        {"normal, darkened and tinted, style 2", 2, 3, FALSE, 0},
        {"grey", 1, 0, FALSE, XIMAGE_STATE_DISABLED},
        {"highlighted", 0, 0, FALSE, XIMAGE_STATE_HILIGHT},
        {"dialog, drop shadow", 0, 4, TRUE, 0},
    };
    const std::vector<int> order = {4, 1, 5, 0, 3, 2};
    for (const Case& c : cases)
    {
        ScopedStyle style(c.style, c.flags);
        xBitmap whole(MakeSource(60, 40, LazyPattern), zSize(20, 20), FALSE, c.dialog);
        std::vector<int> filled;
        xBitmap lazy(new Gdiplus::Bitmap(60, 40, Gdiplus::PixelFormat32bppARGB), zSize(20, 20), FALSE, c.dialog,
                     [&](int index, Gdiplus::Bitmap* source)
                     {
                         filled.push_back(index);
                         const int x0 = (index % 3) * 20, y0 = (index / 3) * 20;
                         for (int y = y0; y < y0 + 20; ++y)
                             for (int x = x0; x < x0 + 20; ++x)
                                 source->SetPixel(x, y, Gdiplus::Color(LazyPattern(x, y)));
                     });
        ASSERT_EQ(lazy.GetCount(), 6) << c.what;
        EXPECT_TRUE(filled.empty()) << c.what << ": nothing is drawn before the first draw";

        // The first draw fills its own cell, and for the shadow the cells above and left of it.
        DrawnCells(lazy, {4}, c.state);
        const bool shadow = (c.flags & 4) && c.state == 0;
        const std::vector<int> first = shadow ? std::vector<int>{0, 1, 3, 4} : std::vector<int>{4};
        std::vector<int> sorted = filled;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, first) << c.what;
        EXPECT_FALSE(lazy.IsCellFilled(5)) << c.what;
        EXPECT_FALSE(lazy.IsCellFilled(2)) << c.what;

        const auto expected = DrawnCells(whole, order, c.state);
        const auto got = DrawnCells(lazy, order, c.state);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(got[(size_t)i], expected[(size_t)i]) << c.what << ": cell " << i;
        // Each cell was drawn once; the whole grid asked for is the whole set's grid.
        std::sort(filled.begin(), filled.end());
        EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4, 5})) << c.what;
        Gdiplus::Bitmap* a = whole.GetSource();
        Gdiplus::Bitmap* b = lazy.GetSource();
        ASSERT_EQ(a->GetWidth(), b->GetWidth());
        int differ = 0;
        for (int y = 0; y < (int)a->GetHeight(); ++y)
            for (int x = 0; x < (int)a->GetWidth(); ++x)
                differ += At(a, x, y) != At(b, x, y) ? 1 : 0;
        EXPECT_EQ(differ, 0) << c.what;
    }
}
