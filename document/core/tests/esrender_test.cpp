#include <gtest/gtest.h>
#include "document/core/esrender.h"
#include "document/brushes/espeninfo.h"
#include "document/brushes/esvisualmanager.h"
#include "document/core/escolorset.h"
#include "document/testing/esobject_fixture.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/edit/estextui.h"
#include "testsupport/testsupport.h"

#include <memory>
#include <vector>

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
    esObject* tableObj = reinterpret_cast<esObject*>(&table);
    esObject* ownerObj = reinterpret_cast<esObject*>(&owner);
    render.SetDrawMode(1);
    render.SetActiveGPage(0);
    EXPECT_EQ(0, render.SetPageGrayMode(1, 0)); // no text controller
    render.SetActiveTUI(nullptr, ownerObj, tableObj);
    EXPECT_EQ(0, render.SetPageGrayMode(1, 0)); // a table without a controller counts for nothing
    render.SetActiveTUI(&tui, nullptr, nullptr);
    EXPECT_EQ(0, render.SetPageGrayMode(1, 0)); // not inside a table
    render.SetActiveTUI(&tui, ownerObj, tableObj);
    EXPECT_EQ(&tui, render.GetTUI());
    EXPECT_EQ(1, render.SetPageGrayMode(1, 0));
    EXPECT_EQ(0, render.SetPageGrayMode(0, 0));
    render.SetModeFlags(ES_MODE_GRAYDEFAULT);
    EXPECT_EQ(1, render.SetPageGrayMode(0, 0));

    EXPECT_EQ(0, render.AuxColor(ownerObj)); // bit 0x1000 off
    render.SetModeFlags(ES_MODE_AUXCOLOR);
    EXPECT_EQ(0, render.AuxColor(ownerObj));
    EXPECT_EQ(1, render.AuxColor(tableObj));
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

    // From 7 on the scriber's numbered dashes (custom patterns of 2, 4 or 6 values), 7 being its
    // solid line and 22 past its table.
    const struct
    {
        int style;
        Gdiplus::DashStyle dash;
        int count;
    } scriber[] = {{7, Gdiplus::DashStyleSolid, 0},   {8, Gdiplus::DashStyleCustom, 2},
                   {12, Gdiplus::DashStyleCustom, 2}, {14, Gdiplus::DashStyleCustom, 4},
                   {21, Gdiplus::DashStyleCustom, 6}, {22, Gdiplus::DashStyleSolid, 0}};
    for (const auto& c : scriber)
    {
        eg_graphics::egPen p(0xFF000000, 10);
        p.SetDashStyle(Gdiplus::DashStyleDot);
        EXPECT_EQ(1, render.SetPenDashStyle(&p, c.style));
        EXPECT_EQ(c.dash, p.GetDashStyle()) << c.style;
        EXPECT_EQ(c.count, p.GetDashPatternCount()) << c.style;
    }
}

namespace
{
// Scheme colours 1 and 4 opaque black and blue, so that marks show on white.
struct MarkFixture : RenderFixture
{
    DWORD saved[12];
    MarkFixture()
    {
        esColorSet::GetColors(saved);
        DWORD colours[12] = {0xFF000000, 0xFFFFFFFF, 0xFF808080, 0xFF0000FF};
        esColorSet::SetColors(colours, 12, 0);
        surface.Fill(0xFFFFFFFF);
    }
    ~MarkFixture() { esColorSet::SetColors(saved, 12, 0); }
    // Pixels that are not white along a row or column, from a to b inclusive.
    int InkRow(int y, int a, int b)
    {
        int n = 0;
        for (int x = a; x <= b; x++) n += surface.Pixel(x, y) != 0xFFFFFFFF;
        return n;
    }
    int InkColumn(int x, int a, int b)
    {
        int n = 0;
        for (int y = a; y <= b; y++) n += surface.Pixel(x, y) != 0xFFFFFFFF;
        return n;
    }
};

// A visual manager whose colour 35 is red and colour 12 green.
class TestVisualManager : public esVisualManager
{
public:
    COLORREF GetColor(int index) override { return index == 35 ? 0x0000FF : index == 12 ? 0x00FF00 : 0; }
};

// Hands out a 10 x 10 bitmap: magenta at the top-left corner, blue elsewhere.
class TestBitmapLoader : public eg_gui::GBitmapLoader
{
public:
    HBITMAP LoadBitmap(UINT id) override
    {
        if (id != 7) return nullptr;
        HDC display = ::GetDC(nullptr);
        HBITMAP bitmap = ::CreateCompatibleBitmap(display, 10, 10);
        ::ReleaseDC(nullptr, display);
        HDC screen = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(screen, bitmap);
        for (int y = 0; y < 10; y++)
            for (int x = 0; x < 10; x++) ::SetPixel(screen, x, y, x < 2 && y < 2 ? RGB(255, 0, 255) : RGB(0, 0, 255));
        ::SelectObject(screen, old);
        ::DeleteDC(screen);
        return bitmap;
    }
};
} // namespace

TEST(RenderMarks, HiddenParagraphDotsLeftOfThePoint)
{
    MarkFixture f;
    {
        esRender render(&f.dc, nullptr);
        // 160 units are 32 pixels here: round dots 160 units wide, 320 apart, from x - 1280.
        render.DrawParaHideMark(1400, 500);
    }
    for (int centre : {40, 104, 168}) EXPECT_NE(0xFFFFFFFFu, f.surface.Pixel(centre, 100)) << centre;
    EXPECT_EQ(0xFFFFFFFFu, f.surface.Pixel(72, 100));
    EXPECT_EQ(0xFFFFFFFFu, f.surface.Pixel(40, 70));
    f.surface.SavePng(testsupport::OutputDir() + "/para_hide_mark.png");
}

TEST(RenderMarks, MarginCornersReachHalfwayIntoTheMargins)
{
    MarkFixture f;
    RECT text{200, 200, 800, 800}, paper{0, 0, 1000, 1000};
    {
        esRender render(&f.dc, nullptr);
        render.DrawMargins(&text, &paper);
    }
    // Text corner (40, 40) px; the marks run 20 px outward (a line on a pixel edge inks the
    // pixel before it).
    EXPECT_GT(f.InkRow(40, 22, 39), 12);
    EXPECT_GT(f.InkColumn(40, 22, 39), 12);
    EXPECT_EQ(0, f.InkRow(40, 50, 150));
    EXPECT_EQ(0, f.InkRow(100, 0, 199));
    EXPECT_GT(f.InkRow(160, 161, 179), 12);
    EXPECT_GT(f.InkColumn(160, 161, 179), 12);
}

TEST(RenderMarks, FocusRectIsDashed)
{
    MarkFixture f;
    POINT corners[4] = {{200, 200}, {800, 200}, {800, 800}, {200, 800}};
    {
        esRender render(&f.dc, nullptr);
        render.DrawFocusRect(corners, 0, 0);
    }
    const int top = f.InkRow(40, 50, 150);
    EXPECT_GT(top, 25);
    EXPECT_LT(top, 80); // gaps of the 2, 2 dash
    EXPECT_GT(f.InkColumn(160, 50, 150), 25);
    EXPECT_EQ(0, f.InkRow(100, 50, 150));
}

TEST(RenderMarks, BitmapResourceSkipsItsCornerColour)
{
    MarkFixture f;
    eg_gui::GBitmapLoader* saved = eg_gui::GBitmapLoader::m_pInstace;
    TestBitmapLoader loader;
    eg_gui::GBitmapLoader::m_pInstace = &loader;
    {
        esRender render(&f.dc, nullptr);
        render.DrawBitmap(7, zPoint(500, 500), 1, 2, 0, 0, 10, 10, 0xFFFFFFFF);
        render.DrawBitmap(8, zPoint(0, 0), 0, 0, 0, 0, 10, 10, 0xFFFFFFFF); // no such resource
    }
    eg_gui::GBitmapLoader::m_pInstace = saved;
    EXPECT_EQ(0xFFFFFFFFu, f.surface.Pixel(101, 102));
    EXPECT_TRUE(testsupport::NearColor(0xFF0000FF, f.surface.Pixel(106, 107)));
    EXPECT_TRUE(testsupport::NearColor(0xFF0000FF, f.surface.Pixel(110, 111)));
    EXPECT_EQ(0xFFFFFFFFu, f.surface.Pixel(112, 113));
    EXPECT_EQ(0xFFFFFFFFu, f.surface.Pixel(1, 1));
}

TEST(RenderMarks, PageEdgeFrameCropMarksAndShadow)
{
    TestVisualManager* manager = new TestVisualManager;
    esVisualManager::m_visual_obj.Set(manager); // held, and deleted by the Set below
    ASSERT_EQ(manager, esVisualManager::GetCurrentManager());
    RECT page{250, 250, 750, 750};
    struct Case
    {
        int style, shadow, visual;
        DWORD edge;      // the pixel on the page's top edge, mid-way
        int outside;     // ink just outside the top edge (shadow)
        int cropMarks;   // only the corners are marked
    } cases[] = {
        {2, 0, 0, 0xFFFF0000, 0, 0},  {-3, 1, 0, 0xFFFF0000, 0, 0}, {4, 0, 0, 0xFF00FF00, 0, 0},
        {1, 1, 1, 0xFFFF0000, 1, 0},  {0, 0, 0, 0xFFFFFFFF, 0, 1},
    };
    for (const Case& c : cases)
    {
        MarkFixture f;
        esVisualManager::SetVisualStyle(c.visual);
        {
            esRender render(&f.dc, nullptr);
            render.DrawPageEdge(&page, c.style, c.shadow);
        }
        const DWORD edge = f.surface.Pixel(100, 49);
        EXPECT_TRUE(testsupport::NearColor(c.edge, edge, 40)) << c.style << " " << std::hex << edge;
        EXPECT_EQ(c.outside, f.InkRow(47, 60, 140) > 40 ? 1 : 0) << c.style;
        const int corner = f.InkColumn(49, 47, 60) > 8, side = f.InkColumn(49, 70, 140) > 40;
        EXPECT_EQ(c.cropMarks, corner && !side ? 1 : 0) << c.style;
        if (c.visual) f.surface.SavePng(testsupport::OutputDir() + "/page_edge_shadow.png");
    }
    esVisualManager::SetVisualStyle(0);
    esVisualManager::m_visual_obj.Set(nullptr);
}

TEST(RenderMarks, PageEdgeUnderAClipDrawsWhatTheWholeEdgeDrawsThere)
{
    // A paint clipped to the paper's inside skips the edge; one that reaches the frame, the
    // shadow or the crop marks draws them as the unclipped edge does, pixel for pixel.
    TestVisualManager* manager = new TestVisualManager;
    esVisualManager::m_visual_obj.Set(manager); // held, and deleted by the Set below
    RECT page{250, 250, 750, 750}; // device 50..150
    const struct
    {
        int style, shadow, visual;
    } styles[] = {{2, 0, 0}, {-3, 1, 0}, {4, 0, 0}, {8, 0, 0}, {1, 1, 1}, {0, 0, 0}};
    const RECT clips[] = {
        {60, 60, 140, 140}, // the paper's inside, clear of every frame
        {52, 70, 120, 90},  // into the wide frames' inner half
        {51, 51, 149, 149}, // one pixel inside the edge all round
        {40, 40, 70, 70},   // the corner: shadow, frame and crop marks
        {20, 90, 180, 110}, // across the paper and both side bands
    };
    for (const auto& st : styles)
    {
        esVisualManager::SetVisualStyle(st.visual);
        MarkFixture whole;
        {
            esRender render(&whole.dc, nullptr);
            render.DrawPageEdge(&page, st.style, st.shadow);
        }
        for (const RECT& clip : clips)
        {
            MarkFixture f;
            HRGN region = ::CreateRectRgn(clip.left, clip.top, clip.right, clip.bottom);
            ::SelectClipRgn(f.surface.dc(), region);
            ::DeleteObject(region);
            {
                esRender render(&f.dc, nullptr);
                render.DrawPageEdge(&page, st.style, st.shadow);
            }
            for (int y = 0; y < 200; y++)
                for (int x = 0; x < 200; x++)
                {
                    const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                    ASSERT_EQ(inside ? whole.surface.Pixel(x, y) : 0xFFFFFFFFu, f.surface.Pixel(x, y))
                        << "style " << st.style << " clip " << clip.left << ", " << clip.top << " at " << x << ", "
                        << y;
                }
        }
    }
    esVisualManager::SetVisualStyle(0);
    esVisualManager::m_visual_obj.Set(nullptr);
}

TEST(RenderMarks, ActiveEquationAnchorsBelowTheFirstTypeFourParent)
{
    struct Typed : estest::Box
    {
        explicit Typed(WORD type) { m_wType = type; }
    };
    Typed top(4), block(9), line(9), equation(9);
    block.SetParent(&top);
    line.SetParent(&block);
    equation.SetParent(&line);
    esRender render(nullptr, nullptr);
    render.SetActiveEqu(&equation);
    EXPECT_EQ(&equation, render.GetActiveEqu());
    EXPECT_EQ(&block, render.GetEquAnchor());
    render.SetActiveEqu(&block); // its parent has no type-4 parent above
    EXPECT_EQ(nullptr, render.GetEquAnchor());
    render.SetActiveEqu(nullptr);
    EXPECT_EQ(nullptr, render.GetActiveEqu());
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

TEST_P(RenderDevices, FloatPenWidthsReachOneDevicePixelOnDirect2D)
{
    RenderFixture f;
    esRender render(&f.dc, nullptr);
    EXPECT_FLOAT_EQ(0.5f, render.GetPenWidth(0.5f)) << "no graphics yet";
    render.GetGraphics(0);
    // 1000 logical units to 200 pixels: a device pixel is 5 units.
    EXPECT_FLOAT_EQ(GetParam() == 2 ? 5.0f : 0.5f, render.GetPenWidth(0.5f));
    EXPECT_FLOAT_EQ(40.0f, render.GetPenWidth(40.0f));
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

// Callers pass over rectangles outside the bounds without asking IsVisible, so it must never
// answer yes outside them: whatever the DC's clip (one rectangle, two apart, none, one off the
// surface, which nothing meets) and the world transform (moved, scaled, turned). Every 60-unit
// square of a grid over the surface and beyond is asked both ways.
TEST_P(RenderDevices, VisibleTestBoundsHoldEverythingIsVisibleFinds)
{
    const struct
    {
        std::vector<RECT> clip; // device pixels; none for no clip
        float dx, scale, angle;
    } cases[] = {
        {{{60, 60, 140, 140}}, 0, 1, 0},
        {{{0, 90, 200, 91}}, 0, 1, 0},              // one pixel row
        {{{10, 10, 40, 40}, {150, 150, 190, 190}}, 0, 1, 0}, // two corners apart
        {{}, 0, 1, 0},
        {{{60, 60, 140, 140}}, 37, 1.7f, 0},
        {{{60, 60, 140, 140}}, 0, 1, 30},
        {{{20, 100, 180, 130}}, -11, 0.6f, -75},
        {{{300, 300, 400, 400}}, 0, 1, 0}, // off the surface
    };
    for (const auto& c : cases)
    {
        RenderFixture f;
        if (!c.clip.empty())
        {
            HRGN region = ::CreateRectRgn(0, 0, 0, 0);
            for (const RECT& r : c.clip)
            {
                HRGN part = ::CreateRectRgnIndirect(&r);
                ::CombineRgn(region, region, part, RGN_OR);
                ::DeleteObject(part);
            }
            ::SelectClipRgn(f.surface.dc(), region);
            ::DeleteObject(region);
        }
        esRender render(&f.dc, nullptr);
        eg_graphics::egGraphics* g = render.GetGraphics(1);
        ASSERT_NE(nullptr, g);
        g->BeginDraw();
        g->TranslateTransform(c.dx, c.dx);
        g->ScaleTransform(c.scale, c.scale);
        g->RotateTransform(c.angle);
        RECT bounds;
        const int has = render.GetVisibleTestBounds(&bounds);
        int visible = 0;
        for (int y = -1500; y < 2500; y += 60)
            for (int x = -1500; x < 2500; x += 60)
            {
                const RECT r{x, y, x + 60, y + 60};
                if (!render.IsVisible(&r)) continue;
                visible++;
                ASSERT_EQ(1, has) << "IsVisible found " << x << ", " << y;
                ASSERT_TRUE(r.right > bounds.left && r.left < bounds.right && r.bottom > bounds.top &&
                            r.top < bounds.bottom)
                    << "at " << x << ", " << y << " outside " << bounds.left << ", " << bounds.top << ", "
                    << bounds.right << ", " << bounds.bottom << " (angle " << c.angle << ")";
            }
        // Direct2D clips to its target, not to the DC's region: something is visible there.
        const bool offSurface = GetParam() == 1 && !c.clip.empty() && c.clip[0].left >= 200;
        EXPECT_EQ(offSurface, visible == 0) << "angle " << c.angle;
        if (has && c.angle == 0 && c.clip.size() == 1)
        {
            // Not wider than the clip with IsVisible's own margin and a little rounding.
            const RECT& clip = c.clip[0];
            EXPECT_GE(bounds.left, (int)((clip.left * 5 - c.dx) / c.scale) - 110);
            EXPECT_LE(bounds.right, (int)((clip.right * 5 - c.dx) / c.scale) + 110);
        }
        g->EndDraw();
    }
}

INSTANTIATE_TEST_SUITE_P(GdiplusAndDirect2D, RenderDevices, ::testing::Values(1, 2));
