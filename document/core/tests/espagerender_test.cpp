/*
 * Checks the page and icon renderers through small direct calls. Most renders are built without a
 * device, since colours, fuzziness and scale can be asked without drawing. DIBs appear only where
 * a GDI+ transform has to be read back. The paint pass number is static and outlives every
 * painter, so its test rewinds it before counting.
 */
#include <gtest/gtest.h>
#include "document/core/escolorset.h"
#include "document/core/espagerender.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "testsupport/testsupport.h"

namespace
{
struct Hsl
{
    int h, s, l;
};

// Drops the alpha byte and splits the rest into red, green and blue. The three results are read
// here as hue, saturation and lightness on a scale that ends at 240.
Hsl ToHsl(DWORD argb)
{
    Hsl c;
    esColorSet::RGBtoHSV((int)((argb >> 16) & 0xFF), (int)((argb >> 8) & 0xFF), (int)(argb & 0xFF), &c.h, &c.s, &c.l);
    return c;
}
} // namespace

TEST(IconRender, SwapModeTurnsGraysOverAndLiftsColours)
{
    esIconRender icon(nullptr, nullptr, 1, 1);
    // The mode is set on the icon but colours are asked through the base reference, so the swap
    // must also hold for a caller that knows just esRender.
    esRender& render = icon;
    EXPECT_EQ(0xFF000000u, render.GetCoreColor(0xFF000000, 255)); // swap mode off
    icon.SetSwapMode(1);
    // Black becomes lightness 200, white 65 (the limits); channel rounding may cost one step.
    const DWORD black = render.GetCoreColor(0xFF000000, 255);
    EXPECT_NEAR(200, ToHsl(black).l, 1);
    EXPECT_EQ(0xFF000000u, black & 0xFF000000);
    EXPECT_NEAR(65, ToHsl(render.GetCoreColor(0xFFFFFFFF, 255)).l, 1);
    // Alpha stays that of the resolved colour.
    EXPECT_EQ(0x80000000u, render.GetCoreColor(0xFF000000, 128) & 0xFF000000);
    // Pure red (saturation 240, lightness 120): both scaled into 40..200.
    const DWORD red = render.GetCoreColor(0xFFFF0000, 255);
    // Mapping 0..240 onto 40..200 leaves the middle alone: 40 + 120 * 160 / 240 = 120. Saturation
    // 240 becomes 40 + 160 = 200.
    EXPECT_NEAR(120, ToHsl(red).l, 1);
    EXPECT_NEAR(200, ToHsl(red).s, 2);
    EXPECT_EQ(0u, render.GetCoreColor(0, 255));
}

TEST(PageRender, FacadeConstructorSetsUpTheFacadeAtItsScales)
{
    testsupport::DibSurface surface(50, 50);
    eg_graphics::egGraphics g(surface.dc(), 1, 1, eg_gi::egDeviceType(1));
    Gdiplus::Matrix before;
    g.GetTransform(&before);
    float b[6];
    before.GetElements(b);
    {
        // The inner scope destroys the render before the transform is read again, so the scale is
        // seen to outlive it.
        esPageRender render(&g, nullptr, 0.5f, 0.25f);
        EXPECT_EQ(eg_gi::egDeviceType(1), render.GetDeviceType());
        EXPECT_EQ(&g, render.GetGraphics(0));
        EXPECT_FLOAT_EQ(0.5f, render.GetScaleX());
        EXPECT_EQ(0, render.IsFuzziest());
    }
    // The render does not own the facade: it is still usable and keeps the scale.
    Gdiplus::Matrix after;
    g.GetTransform(&after);
    float a[6];
    after.GetElements(a);
    EXPECT_FLOAT_EQ(b[0] * 0.5f, a[0]);
    EXPECT_FLOAT_EQ(b[3] * 0.25f, a[3]);

    esPageRender tiny(nullptr, nullptr, 0.005f, 0.005f);
    EXPECT_EQ(1, tiny.IsFuzziest());
    esPageRender small(nullptr, nullptr, 0.01f, 0.01f);
    EXPECT_EQ(0, small.IsFuzziest());
    EXPECT_EQ(nullptr, small.GetImgManager());
}

TEST(PageRender, SetGraphicScalesToHundredthsWithATwoPixelBorder)
{
    testsupport::DibSurface surface(50, 50);
    Gdiplus::Graphics gpp(surface.dc());
    // The origin 300, 500 shrinks to pixels 3, 5. Placing it at pixel 2, 2 gives the offsets 2 - 3
    // = -1 and 2 - 5 = -3.
    esPageRender::SetGraphic(&gpp, 300, 500, 0, 0);
    Gdiplus::Matrix m;
    gpp.GetTransform(&m);
    float e[6];
    m.GetElements(e);
    EXPECT_FLOAT_EQ(0.01f, e[0]);
    EXPECT_FLOAT_EQ(0.01f, e[3]);
    EXPECT_FLOAT_EQ(-1.0f, e[4]);
    EXPECT_FLOAT_EQ(-3.0f, e[5]);
    EXPECT_EQ(Gdiplus::UnitPixel, gpp.GetPageUnit());
    EXPECT_EQ(Gdiplus::SmoothingModeHighQuality, gpp.GetSmoothingMode());
}

TEST(PageRender, FontColourIsFixedOrResolved)
{
    esPageRender render(nullptr, nullptr, 1, 1);
    const DWORD automatic = render.MakeSolidColor(ES_FONT_AUTO_COLOR, 255);
    EXPECT_EQ(automatic, render.GetFontColor(nullptr));
    render.SetFixedColor(0xFF102030);
    EXPECT_EQ(0xFF102030u, render.GetFontColor(nullptr));

    // With auxiliary colours on, math text takes the sheet's global math colour (flag 0x2).
    esStyleSheet sheet(nullptr);
    esPageRender aux(nullptr, &sheet, 1, 1);
    esFont math;
    math.m_dwFlags = 0x40000;
    math.m_crColor = 0xFF010203;
    EXPECT_EQ(0xFF010203u, aux.GetFontColor(&math));
    aux.EnableAuxColor(1);
    EXPECT_EQ(esFontSheet::g_crMathType, aux.GetFontColor(&math));
    // The font's bit, the render's switch and this sheet bit are all needed; without the last, the
    // font's own colour returns.
    sheet.m_dwFlags &= ~0x2u;
    EXPECT_EQ(0xFF010203u, aux.GetFontColor(&math));
}

TEST(PageRender, FramePainterCopiesItsPlayMode)
{
    esFramePainter a;
    EXPECT_EQ(0, a.IsPlayMode());
    a.SetPlayMode(1);
    esFramePainter b(a);
    EXPECT_EQ(1, b.IsPlayMode());
}

namespace
{
// The pass number starts at 1 in a fresh process; tests in one process share it.
struct PaintIds : esPainter
{
    static void Restart() { m_wPaintID = 1; }
};
} // namespace

TEST(PageRender, PaintIdsCountUpAndStopAtTheTop)
{
    PaintIds::Restart();
    EXPECT_EQ(esPainter::MakeNextPaintID(), 2);
    EXPECT_EQ(esPainter::MakeNextPaintID(), 3);
    WORD last = 3;
    // From 3 it takes 32764 calls to reach 0x7FFF, so the remaining 7236 calls show that the
    // number stays there and doesn't wrap.
    for (int i = 0; i < 40000; i++)
        last = esPainter::MakeNextPaintID();
    EXPECT_EQ(last, 0x7FFF);
    EXPECT_EQ(esPainter::MakeNextPaintID(), 0x7FFF);
}
