#include <gtest/gtest.h>
#include "document/core/esrender.h"
#include "document/brushes/espeninfo.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/edit/estextui.h"
#include "testsupport/testsupport.h"

#include <memory>

namespace
{
// A render on a 200 x 200 DIB whose DC maps 1000 logical units to 200 pixels.
struct RenderFixture
{
    testsupport::DibSurface surface{200, 200};
    eg_gui::GDC dc{surface.dc()};
    RenderFixture()
    {
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1000, 1000);
        dc.SetViewportExt(200, 200);
    }
};
} // namespace

TEST(RenderContext, GraphicsSetsExtentsAndReleaseRestoresThem)
{
    RenderFixture f;
    {
        esRender render(&f.dc, nullptr);
        EXPECT_FLOAT_EQ(0.2f, render.GetScaleX());
        EXPECT_EQ(5, render.GetLPM(1, 0.01f));
        ASSERT_NE(nullptr, render.GetGraphics(0));
        EXPECT_EQ(100, f.dc.GetWindowExt().cx);
        EXPECT_EQ(100, f.dc.GetViewportExt().cy);
        EXPECT_EQ(0, render.SetDeviceType(eg_gi::egDeviceType(2)));
        EXPECT_EQ(&f.dc, render.ReleaseGraphics());
        EXPECT_EQ(1000, f.dc.GetWindowExt().cx);
        EXPECT_EQ(200, f.dc.GetViewportExt().cy);
        EXPECT_EQ(MM_ANISOTROPIC, f.dc.GetMapMode());
        render.GetGraphics(0);
    }
    // The destructor releases too.
    EXPECT_EQ(1000, f.dc.GetWindowExt().cy);
}

TEST(RenderContext, ExistingGraphicsTakesTheAskedSmoothing)
{
    RenderFixture f;
    esRender render(&f.dc, nullptr);
    eg_graphics::egGraphics* g = render.GetGraphics(1);
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(Gdiplus::SmoothingModeHighSpeed, render.GetGraphics(1)->GetSmoothingMode());
    EXPECT_EQ(Gdiplus::SmoothingModeAntiAlias, render.GetGraphics(2)->GetSmoothingMode());
    EXPECT_EQ(g, render.GetGraphics(0));
}

TEST(RenderContext, OpacityAndPaintPasses)
{
    esRender render(nullptr, nullptr);
    EXPECT_EQ(255, render.SetOpacity(128, 1));
    EXPECT_EQ(128, render.SetOpacity(128, 0));
    EXPECT_EQ(64, render.GetOpacity());
    int x = 0, y = 0;
    EXPECT_EQ(0, render.GetDPI(x, y));
    while (esPainter::GetPaintID() < 0x7FFF) esPainter::MakeNextPaintID();
    EXPECT_EQ(0x7FFF, esPainter::MakeNextPaintID());
    EXPECT_EQ(0x7FFF, esPainter::GetPaintID());
}

TEST(RenderContext, DpiFromBothAxes)
{
    RenderFixture f;
    esRender render(&f.dc, nullptr);
    int x = 0, y = 0;
    EXPECT_EQ(1, render.GetDPI(x, y));
    EXPECT_EQ(::GetDeviceCaps(f.surface.dc(), LOGPIXELSX), x);
    EXPECT_EQ(::GetDeviceCaps(f.surface.dc(), LOGPIXELSY), y);
}

TEST(RenderColours, ReferencesFixedColourAndGrayMode)
{
    esRender render(nullptr, nullptr);
    render.SetColorScheme(nullptr);
    EXPECT_EQ(0u, render.MakeSolidColor(0x00000001, 255));
    EXPECT_EQ(0u, render.GetColor(0x00000001));
    EXPECT_EQ(0xFF112233u, render.MakeSolidColor(0xFF112233, 255));
    EXPECT_EQ(0x7F112233u, render.GetCoreColor(0xFF112233, 127));

    EXPECT_EQ(0u, render.SetFixedColor(0xFF0000FF));
    EXPECT_EQ(0u, render.MakeSolidColor(0xFF112233, 255));
    EXPECT_EQ(0u, render.MakeBrushColor(0xFF112233, 255));
    EXPECT_EQ(0xFF0000FFu, render.GetFontColor(nullptr));
    render.SetFixedColor(0);

    EXPECT_EQ(0, render.SetGrayMode(1));
    EXPECT_EQ(0, render.IsGrayMode());
    render.SetDrawMode(1);
    EXPECT_EQ(0, render.SetGrayMode(1));
    EXPECT_EQ(1, render.IsGrayMode());
    EXPECT_EQ(0x9Fu, render.GetGrayColor() >> 24);
    EXPECT_EQ(63u, render.MakeBrushColor(0xFF112233, 255) >> 24);
    DWORD solid = render.MakeSolidColor(0xFF112233, 255);
    EXPECT_EQ(127u, solid >> 24);
    EXPECT_EQ(render.GetGrayColor() & 0xFFFFFF, solid & 0xFFFFFF);
    EXPECT_EQ(0x808080u, render.GetGDIColor(0x123456));
    EXPECT_EQ(255 / 4, render.GetTotalTransparent());

    render.SetModeFlags(ES_MODE_GRAYLOCK);
    EXPECT_EQ(1, render.SetGrayMode(0));
    EXPECT_EQ(1, render.IsGrayMode());
}

TEST(RenderPens, DimensionPensAndGdiColours)
{
    esRender render(nullptr, nullptr);
    render.SetColorScheme(nullptr);
    esDimenStyle style;
    style.m_crLine = 0xFF112233;
    std::unique_ptr<eg_graphics::egPen> pen(render.CreatePen(&style, 1));
    EXPECT_FLOAT_EQ(40, pen->GetWidth());
    EXPECT_EQ(Gdiplus::LineJoinMiter, pen->GetLineJoin());
    EXPECT_FLOAT_EQ(1.4f, pen->GetMiterLimit());
    Gdiplus::Color c;
    pen->GetColor(&c);
    EXPECT_EQ(0xFF112233u, c.GetValue());
    render.SetModeFlags(ES_MODE_OBSERVE);
    // No device yet: one device pixel in logical units; on GDI+ the one-pixel pen.
    EXPECT_EQ(100, render.GetPenWidth(40));
    render.SetDeviceType(eg_gi::egDeviceType(1));
    std::unique_ptr<eg_graphics::egPen> thin(render.CreatePen(&style, 0));
    EXPECT_FLOAT_EQ(0, thin->GetWidth());

    esPenInfo info;
    info.m_crColor = 0x80102030;
    EXPECT_EQ(0x302010u, render.GetGDIColor(&info));
}

TEST(RenderColours, PageGrayModeNeedsATableAndAuxColourTheActiveObject)
{
    esRender render(nullptr, nullptr);
    esTextUI tui;
    int table = 0, owner = 0;
    render.SetDrawMode(1);
    render.SetActiveGPage(0);
    EXPECT_EQ(0, render.SetPageGrayMode(1, 0)); // no text controller
    render.SetActiveTUI(&tui);
    EXPECT_EQ(0, render.SetPageGrayMode(1, 0)); // not inside a table
    tui.SetTopTable(reinterpret_cast<esObject*>(&table));
    EXPECT_EQ(1, render.SetPageGrayMode(1, 0));
    EXPECT_EQ(0, render.SetPageGrayMode(0, 0));
    render.SetModeFlags(ES_MODE_GRAYDEFAULT);
    EXPECT_EQ(1, render.SetPageGrayMode(0, 0));

    tui.SetOwner(reinterpret_cast<esObject*>(&owner));
    EXPECT_EQ(0, render.AuxColor(reinterpret_cast<esObject*>(&owner))); // bit 0x1000 off
    render.SetModeFlags(ES_MODE_AUXCOLOR);
    EXPECT_EQ(0, render.AuxColor(reinterpret_cast<esObject*>(&owner)));
    EXPECT_EQ(1, render.AuxColor(reinterpret_cast<esObject*>(&table)));
    EXPECT_EQ(0, render.EnableAuxColor(0));
}

TEST(RenderContext, ViewRectSmoothingAndSelection)
{
    RenderFixture f;
    f.surface.Fill(0xFFFFFFFF);
    esRender render(&f.dc, nullptr);
    RECT out{};
    RECT view{0, 0, 100, 50};
    EXPECT_EQ(0, render.GetViewRect(&out));
    render.SetViewRect(&view);
    render.DrawBreak(nullptr, u"");
    EXPECT_EQ(Gdiplus::SmoothingModeHighSpeed, render.GetGraphics(1)->GetSmoothingMode());
    UINT state = render.SetGraphicsMode(2, 10, 0);
    // Device pixels back through 0.2 (the mapping) x 2, shifted by 10 logical units.
    ASSERT_EQ(1, render.GetViewRect(&out));
    EXPECT_EQ(-5, out.left);
    EXPECT_EQ(245, out.right);
    EXPECT_EQ(125, out.bottom);
    render.RestoreGraphics(state);

    EXPECT_EQ(Gdiplus::SmoothingModeAntiAlias, render.GetGraphicsEx(nullptr)->GetSmoothingMode());
    render.SetModeFlags(ES_MODE_TEXT);
    EXPECT_EQ(Gdiplus::SmoothingModeHighSpeed, render.GetGraphicsEx(nullptr)->GetSmoothingMode());
    Gdiplus::Matrix turn;
    turn.Rotate(30);
    EXPECT_EQ(Gdiplus::SmoothingModeAntiAlias, render.GetGraphicsEx(&turn)->GetSmoothingMode());
    Gdiplus::Matrix quarter(0, 1, -1, 0, 0, 0);
    EXPECT_EQ(Gdiplus::SmoothingModeHighSpeed, render.GetGraphicsEx(&quarter)->GetSmoothingMode());

    RECT sel{0, 0, 500, 500};
    render.FillSelRect(&sel, 1);
    render.ReleaseGraphics();
    DWORD p = f.surface.Pixel(50, 50);
    EXPECT_TRUE(testsupport::NearColor(0xFFFFDFC0, p, 12)) << std::hex << p; // orange at alpha 0x3F
    EXPECT_EQ(0xFFFFFFFFu, f.surface.Pixel(150, 150));
}

TEST(RenderPens, DashTable)
{
    RenderFixture f;
    esRender render(&f.dc, nullptr);
    struct Case
    {
        int style;
        int result;
        std::vector<float> dash;
    } cases[] = {
        {-2, 1, {}},         {-1, 1, {3, 3}},          {0, 0, {}},          {1, 1, {}},
        {2, 1, {2, 2}},      {3, 1, {6, 3}},           {4, 1, {8, 2, 2, 2}}, {5, 1, {8, 2, 2, 2, 2, 2}},
        {6, 1, {16, 6, 8, 2, 2, 2}}, {7, 1, {}},
    };
    for (const Case& c : cases)
    {
        eg_graphics::egPen pen(0xFF000000, 10);
        EXPECT_EQ(c.result, render.SetPenDashStyle(&pen, c.style)) << c.style;
        EXPECT_EQ((int)c.dash.size(), pen.GetDashPatternCount()) << c.style;
        if (c.style == -1) { EXPECT_FLOAT_EQ(5, pen.GetWidth()); }
    }
    // Style 0 draws on the active graphic page with a show bit, outside gray mode.
    render.SetActiveGPage(0);
    render.SetShowFlags(0x800000);
    eg_graphics::egPen pen(0xFF000000, 10);
    EXPECT_EQ(1, render.SetPenDashStyle(&pen, 0));
    EXPECT_EQ(2, pen.GetDashPatternCount());
    eg_graphics::egPen dot(0xFF000000, 1);
    render.SetAsDotPen(&dot);
    EXPECT_EQ(2, dot.GetDashPatternCount());
    EXPECT_EQ(Gdiplus::DashStyleCustom, dot.GetDashStyle());
}

// Both back ends: the edit device decides which renderer the render creates.
class RenderDevices : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        m_saved = esRender::GetDefaultEditDevice();
        esRender::SetDefaultEditDevice(eg_gi::egDeviceType(GetParam()));
    }
    void TearDown() override { esRender::SetDefaultEditDevice(m_saved); }
    eg_gi::egDeviceType m_saved{};
};

TEST_P(RenderDevices, DrawLineReachesTheSurface)
{
    RenderFixture f;
    f.surface.Fill(0xFFFFFFFF);
    {
        esRender render(&f.dc, nullptr);
        // Direct2D draws between BeginDraw and EndDraw, as the views bracket a paint.
        render.GetGraphics(1)->BeginDraw();
        render.DrawLine(1, 0xFF000000, 10, 0, 500, 1000, 500);
        render.GetGraphics(1)->EndDraw();
        EXPECT_EQ(GetParam(), (int)render.GetDeviceType());
        ASSERT_NE(nullptr, render.GetGraphics(0));
        EXPECT_EQ(GetParam(), (int)render.GetGraphics(0)->GetDeviceType());
    }
    EXPECT_GT(f.surface.CountNot(0xFFFFFFFF), 150);
    EXPECT_TRUE(testsupport::NearColor(0xFF000000, f.surface.Pixel(100, 100)));
    EXPECT_EQ(1000, f.dc.GetWindowExt().cx);
}

TEST_P(RenderDevices, PlayModesTakeThePlayDevice)
{
    RenderFixture f;
    esRender render(&f.dc, nullptr);
    render.SetDrawMode(2);
    render.GetGraphics(0);
    EXPECT_EQ(esRender::GetDefaultPlayDevice(), render.GetDeviceType());
    esRender observe(&f.dc, nullptr);
    observe.SetModeFlags(ES_MODE_OBSERVE);
    observe.GetGraphics(0);
    EXPECT_EQ(1, (int)observe.GetDeviceType());
}

INSTANTIATE_TEST_SUITE_P(GdiplusAndDirect2D, RenderDevices, ::testing::Values(1, 2));
