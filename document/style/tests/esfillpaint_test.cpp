// Page fills and scheme backgrounds drawn into an off-screen surface.
#include <gtest/gtest.h>
#include "document/brushes/esbrush.h"
#include "document/core/esrender.h"
#include "document/style/escolorscheme.h"
#include "document/style/esfillstyle.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
// A 100 x 100 white surface in text units, with a scheme whose background is 0x336699 in force
// while it lives.
struct FillFixture
{
    // Member order matters: dc is built from the surface's handle, so the surface must be
    // constructed first and destroyed after it.
    testsupport::DibSurface surface{100, 100};
    eg_gui::GDC dc{surface.dc()};
    esColorScheme scheme{0xFF000000, 0xFF336699, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    RECT rect{10, 10, 60, 60};
    FillFixture()
    {
        surface.Fill(0xFFFFFFFF);
        // FillPage is given no scheme, so activating this one is what makes 0x336699 the page
        // background.
        scheme.OnActive();
    }
    // A default scheme takes over on exit, so the fixture's colours do not reach later tests.
    ~FillFixture() { esColorScheme().OnActive(); }
    void Fill(const esFillStyle& fill, int backgroundAlpha)
    {
        esRender render(&dc, nullptr);
        fill.FillPage(&render, &rect, backgroundAlpha);
        // The graphics are released here because callers read the surface's pixels as soon as Fill
        // returns.
        render.ReleaseGraphics();
    }
};
} // namespace

// Each block builds its own fixture, so no earlier paint can satisfy a later check.
TEST(FillStylePaint, BackgroundThenBrush)
{
    {
        FillFixture f;
        f.Fill(esFillStyle(new esSolidBrush(0xFFFF0000, 0)), 0);
        EXPECT_EQ(f.surface.CountNot(0xFFFFFFFF), 0) << "no background and an invisible brush paint nothing";
    }
    {
        FillFixture f;
        f.Fill(esFillStyle(), 255);
        EXPECT_TRUE(testsupport::NearColor(0xFF336699, f.surface.Pixel(30, 30), 2)) << std::hex << f.surface.Pixel(30, 30);
        EXPECT_EQ(f.surface.Pixel(80, 80), 0xFFFFFFFFu);
    }
    {
        FillFixture f;
        f.Fill(esFillStyle(new esHatchBrush(HS_CROSS, 0xFFFF0000, 0, 128)), 255);
        f.surface.SavePng(testsupport::OutputDir() + "/fill_page_hatch.png");
        EXPECT_GT(f.surface.Count(0xFF336699, 10, 10, 60, 60), 0) << "the background shows through the hatch";
        EXPECT_EQ(f.surface.Pixel(80, 80), 0xFFFFFFFFu);
    }
    {
        FillFixture f;
        f.Fill(esFillStyle(new esSolidBrush(0xFFFF0000, 255)), 255);
        // The opaque brush is painted over the opaque background, so red must win; the reverse
        // order would leave 0x336699.
        EXPECT_TRUE(testsupport::NearColor(0xFFFF0000, f.surface.Pixel(30, 30), 2)) << std::hex << f.surface.Pixel(30, 30);
    }
}

TEST(ColorSchemePaint, FillBackroundFollowsTheSchemeAndLevel)
{
    FillFixture f;
    f.dc.SetMapMode(MM_ANISOTROPIC);
    f.dc.SetWindowExt(10, 10);
    f.dc.SetViewportExt(100, 100);
    // One logical unit is now 10 pixels and logical 50 is pixel 0. Read as logical units, the
    // rectangle 10..60 would span pixels -400..100 and cover (80, 80), which the white check below
    // would catch.
    f.dc.SetWindowOrg(50, 50);
    f.scheme.FillBackround(&f.dc, &f.rect, 1, 128);
    EXPECT_EQ(f.dc.GetMapMode(), MM_ANISOTROPIC) << "the context is restored";
    // Level 128 halves each channel towards black: 0x33 to 0x19, 0x66 to 0x33, 0x99 to 0x4C.
    EXPECT_TRUE(testsupport::NearColor(0xFF19334C, f.surface.Pixel(30, 30), 1)) << std::hex << f.surface.Pixel(30, 30);
    EXPECT_EQ(f.surface.Pixel(80, 80), 0xFFFFFFFFu) << "the rectangle in device units";

    const esColorScheme standard;
    const RECT all{0, 0, 100, 100};
    standard.FillBackround(&f.dc, &all, 1, 255);
    // The mask drops the alpha byte, which GetSysColor leaves zero.
    EXPECT_EQ(f.surface.Pixel(30, 30) & 0xFFFFFF, GetSysColor(COLOR_WINDOW) & 0xFFFFFF)
        << "black on white follows the window colour";
}
