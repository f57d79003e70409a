// The focus controller of a play page: a subject zooms from its place until it fills the view
// while the rest of the page darkens, stays in front, and zooms back, on the manual program
// clock; the hover layer's pixels show the darkened surround and the zoomed subject.
#include <gtest/gtest.h>

#include <d2d_platform.h>
#include <windows.h>

#include <cairo.h>

#include <cmath>
#include <cstring>

#include "base/zsystem.h"
#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/player/esstage.h"
#include "document/scene/elfgeometry.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/sgmedia.h"
#include "document/scene/tests/shown_page.h"
#include "document/style/escolorscheme.h"
#include "document/testing/playwindow_fixture.h"
#include "testsupport/testsupport.h"

namespace
{
constexpr DWORD kRed = 0xFFFF0000;
constexpr ULONGLONG kClockStart = 50000;

// The program clock runs by hand for the test's life.
// An 800 x 600 play page shown in a 1000 x 750 view, a page subject and on it a red subject
// (100, 100)-(140, 175) marked to come in front.
struct FocusPage
{
    testsupport::ManualClock clock{kClockStart};
    esStage stage;
    sgMedia media{&stage};
    elfPPage page{&stage, 0};
    esColorScheme scheme;
    elfSubject* subject = nullptr;

    FocusPage()
    {
        stage.SetMedia(&media);
        stage.SetCurLamp(media.GetLamp());
        RECT r{0, 0, 800, 600};
        page.OnLoadPage(&r);
        page.SetColorScheme(&scheme);
        scenetest::ViewInLamp(*lamp(), page);
        elfSubject* root = page.AddPage(&r, 0);
        RECT box{100, 100, 140, 175};
        subject = page.NewSubj(nullptr, root, &box, 0);
        subject->MarkProperty(elfSubject::elf_dbcode_full);
        subject->Add(&page, new elfSolidBrush(kRed), 1);
        auto* g = new elfSimpleGeometry(2);
        g->AddRectangle(&box);
        subject->Add(&page, g, 1);
        page.TakeUpFlags();
    }
    ~FocusPage() { lamp()->SetActivePage(nullptr); }
    elfLamp* lamp() { return media.GetLamp(); }
    elfHover* hover() { return page.GetHover(); }
    int Begin(elfSubject* s, int percent = 100) { return hover()->BeginFocus(s, 0xFF000000, percent, lamp()); }
    // Advances the clock and lets the page take one frame.
    void Frame(ULONGLONG ms)
    {
        clock.Advance(ms);
        page.CheckUpdateFrame();
    }
    // A page point through the subject's own transform now.
    Gdiplus::PointF Placed(float x, float y)
    {
        Gdiplus::PointF p(x, y);
        Gdiplus::Matrix a;
        subject->GetMatrixA(a);
        a.TransformPoints(&p, 1);
        return p;
    }
    // The view rectangle in page units.
    zRect ViewOnPage()
    {
        const zRect& v = lamp()->GetViewRect();
        const zPoint a = lamp()->VtoP(POINT{v.left, v.top}), b = lamp()->VtoP(POINT{v.right, v.bottom});
        return zRect(a.x, a.y, b.x, b.y);
    }
};

// The overlay's alpha at ms into a zoom of length ms of total.
DWORD Eased(double ms, double total)
{
    return (DWORD)(int)((1 - std::cos(M_PI * ms / total)) / 2 * 255) << 24;
}

DWORD LayerPixel(D2DRenderTarget& t, int x, int y)
{
    cairo_surface_t* s = PlatformD2DTargetSurface(t.GetRenderTarget());
    if (!s) return 0xDEADBEEF;
    cairo_surface_flush(s);
    DWORD p;
    std::memcpy(&p, cairo_image_surface_get_data(s) + (size_t)y * cairo_image_surface_get_stride(s) + x * 4, 4);
    return p;
}
} // namespace

// The zoom's timing: the overlay's alpha follows the eased progress, 1000 ms in and 600 ms out;
// the state moves 0, 1, 2, 3, then 4 for one update and idle.
TEST(HoverFocus, ZoomTimingOnTheProgramClock)
{
    FocusPage s;
    ASSERT_EQ(1, s.Begin(s.subject));
    EXPECT_EQ(elfHover::kZoomIn, s.page.GetFocusState());
    EXPECT_EQ(kClockStart, s.hover()->GetStartTime());
    EXPECT_EQ(512, s.page.TakeUpFlags()) << "a new subject in front redraws everything";
    EXPECT_EQ(1, s.page.IsFocusing());
    EXPECT_EQ(0, s.page.IsFocused());
    const struct
    {
        ULONGLONG step;
        int state;
        DWORD alpha;
    } zoomIn[] = {
        {0, elfHover::kZoomIn, 0},
        {100, elfHover::kZoomIn, Eased(100, 1000)},
        {400, elfHover::kZoomIn, 0x7F000000},
        {499, elfHover::kZoomIn, Eased(999, 1000)},
        {1, elfHover::kFront, 0xFF000000},
        {5000, elfHover::kFront, 0xFF000000},
    };
    for (const auto& c : zoomIn)
    {
        s.Frame(c.step);
        EXPECT_EQ(c.state, s.page.GetFocusState()) << "after " << c.step;
        EXPECT_EQ(c.alpha, s.hover()->GetOverlayAlpha()) << "after " << c.step;
    }
    EXPECT_EQ(1, s.page.IsFocused());

    s.hover()->BeginExitFocus();
    EXPECT_EQ(elfHover::kZoomOut, s.page.GetFocusState());
    s.page.TakeUpFlags();
    s.Frame(300);
    EXPECT_EQ(0x7F000000u, s.hover()->GetOverlayAlpha()) << "half way back";
    EXPECT_EQ(52, s.page.TakeUpFlags()) << "the moving subject redraws its layers";
    s.Frame(299);
    EXPECT_EQ(elfHover::kZoomOut, s.page.GetFocusState());
    s.Frame(1);
    EXPECT_EQ(elfHover::kIdle, s.page.GetFocusState());
    EXPECT_EQ(nullptr, s.page.GetFocusSubj());
    EXPECT_EQ(0u, s.hover()->GetOverlayAlpha());
    EXPECT_EQ(0u, s.hover()->GetStartTime());
    EXPECT_EQ(1, s.hover()->GetMotion().IsIdentity()) << "the motion is reset";
    EXPECT_NE(0, s.page.TakeUpFlags() & 512);
}

// In front the subject fills the view: its centre on the view's centre and the middle of its top
// edge on the view's top edge; a smaller percent leaves a margin; back home it is exactly where
// it was.
TEST(HoverFocus, TheSubjectFillsTheViewAndComesBackToItsPlace)
{
    const struct
    {
        int percent;
        float top;
    } cases[] = {{100, 0.0f}, {50, 150.0f}};
    for (const auto& c : cases)
    {
        FocusPage s;
        const zRect view = s.ViewOnPage();
        ASSERT_EQ(1, s.Begin(s.subject, c.percent));
        s.Frame(1000);
        ASSERT_EQ(elfHover::kFront, s.page.GetFocusState());
        // Rectangle A's centre and top middle, in whole units as the controller takes them.
        const Gdiplus::PointF centre = s.Placed(120, 137), top = s.Placed(120, 100);
        EXPECT_NEAR(centre.X, view.CenterPoint().x, 0.5f) << c.percent;
        EXPECT_NEAR(centre.Y, view.CenterPoint().y, 0.5f) << c.percent;
        EXPECT_NEAR(top.X, view.CenterPoint().x, 0.5f) << c.percent;
        EXPECT_NEAR(top.Y, view.top + c.top, 1.0f) << c.percent;

        s.hover()->BeginExitFocus();
        s.Frame(600);
        ASSERT_EQ(elfHover::kIdle, s.page.GetFocusState());
        EXPECT_EQ(D2DMatrix(), D2DMatrix(s.subject->GetMatrixA())) << "back exactly where it was";
    }
}

// Refusals change nothing: a subject in front already (a second gesture while zooming in), a
// subject that fills the view exactly, one whose transform cannot reach the view, and no view
// controller; leaving needs the state in front.
TEST(HoverFocus, RefusedGesturesChangeNothing)
{
    FocusPage s;
    ASSERT_EQ(1, s.Begin(s.subject));
    s.Frame(200);
    const DWORD alpha = s.hover()->GetOverlayAlpha();
    EXPECT_EQ(0, s.Begin(s.subject)) << "a second gesture while zooming in";
    s.hover()->BeginExitFocus();
    EXPECT_EQ(elfHover::kZoomIn, s.page.GetFocusState()) << "leaving needs the subject in front";
    EXPECT_EQ(kClockStart, s.hover()->GetStartTime());
    EXPECT_EQ(alpha, s.hover()->GetOverlayAlpha());

    FocusPage f;
    const zRect view = f.ViewOnPage();
    RECT whole{view.left, view.top, view.right, view.bottom};
    elfSubject* filling = f.page.NewSubj(nullptr, f.subject, &whole, 0);
    EXPECT_EQ(0, f.Begin(filling)) << "already fills the view: no motion";
    Gdiplus::Matrix flat(0, 0, 0, 0, 10, 10);
    f.subject->OnTouch(flat);
    EXPECT_EQ(0, f.Begin(f.subject)) << "cannot be inverted";
    EXPECT_EQ(0, f.hover()->BeginFocus(f.subject, 0xFF000000, 100, nullptr));
    EXPECT_EQ(0, f.hover()->BeginFocus(nullptr, 0xFF000000, 100, f.lamp()));
    EXPECT_EQ(elfHover::kIdle, f.page.GetFocusState());
    EXPECT_EQ(nullptr, f.page.GetFocusSubj());
    EXPECT_EQ(0, f.page.TakeUpFlags());
    f.hover()->BeginExitFocus();
    EXPECT_EQ(elfHover::kIdle, f.page.GetFocusState());
}

// A clock that goes back during a zoom stops it; clearing the page lets the subject go at once.
TEST(HoverFocus, AClockGoingBackStopsTheZoom)
{
    FocusPage s;
    ASSERT_EQ(1, s.Begin(s.subject));
    s.Frame(100);
    PlatformClockSetManual(kClockStart - 10);
    s.page.CheckUpdateFrame();
    EXPECT_EQ(elfHover::kIdle, s.page.GetFocusState());
    EXPECT_EQ(nullptr, s.page.GetFocusSubj());

    PlatformClockSetManual(kClockStart);
    ASSERT_EQ(1, s.Begin(s.subject));
    s.hover()->Clear();
    EXPECT_EQ(nullptr, s.page.GetFocusSubj());
    s.Frame(1000);
    EXPECT_EQ(elfHover::kIdle, s.page.GetFocusState()) << "nothing left to advance";
}

// The hover layer: the surround darkens to the overlay's alpha over the page, the subject is drawn
// where the zoom has it, and an idle controller draws nothing.
TEST(HoverFocus, TheHoverLayerShowsTheDarkenedSurroundAndTheZoomedSubject)
{
    FocusPage s;
    HWND window = playtest::PlayWindow(1000 + zPixel(2), 750 + zPixel(2));
    D2DDeviceContext device;
    ASSERT_EQ(1, device.Create(window, 96));
    device.Resize(1);
    D2DBitmapRenderTarget layer;
    ASSERT_EQ(1, layer.Create(&device, 1));
    D2DBitmapRenderTarget pageLayer;
    ASSERT_EQ(1, pageLayer.Create(&device, 1));
    auto at = [&](int x, int y) {
        const POINT v = s.lamp()->PtoV(POINT{x, y});
        return LayerPixel(layer, v.x, v.y);
    };

    ASSERT_EQ(1, s.Begin(s.subject));
    // The page draws first: it records how it drew the subject and leaves it to the hover.
    ASSERT_EQ(1, s.lamp()->DrawPage(&pageLayer, 3));
    const POINT home = s.lamp()->PtoV(POINT{120, 137});
    EXPECT_NE(kRed, LayerPixel(pageLayer, home.x, home.y)) << "the page does not draw the subject in front";
    const struct
    {
        ULONGLONG step;
        DWORD surround;
        POINT inside;
    } frames[] = {
        // Half way in: alpha 0x7F; the subject's centre is half way to the view's centre.
        {500, 0x7F000000, {260, 218}},
        // In front: opaque black beside the subject, which fills the view's height.
        {500, 0xFF000000, {400, 300}},
    };
    for (const auto& f : frames)
    {
        s.Frame(f.step);
        ASSERT_EQ(1, s.lamp()->DrawHover(&layer));
        EXPECT_EQ(f.surround, at(20, 300)) << "after " << f.step;
        EXPECT_EQ(f.surround, at(780, 20)) << "after " << f.step;
        EXPECT_EQ(kRed, at(f.inside.x, f.inside.y)) << "after " << f.step;
    }
    EXPECT_EQ(kRed, at(400, 5)) << "top to bottom";
    EXPECT_EQ(kRed, at(400, 595));

    s.hover()->BeginExitFocus();
    s.Frame(600);
    EXPECT_EQ(0, s.lamp()->DrawHover(&layer)) << "idle: nothing in front";
    EXPECT_EQ(0u, at(20, 300));
    ASSERT_EQ(1, s.lamp()->DrawPage(&pageLayer, 3));
    EXPECT_EQ(kRed, LayerPixel(pageLayer, home.x, home.y)) << "the page draws it at home again";
    layer.Destroy();
    pageLayer.Destroy();
    device.Destroy();
    DestroyWindow(window);
}
