// The Direct2D renderer drawing into memory device contexts: the drawing phase, saved states,
// the tracked clip, binding, transforms, curves, modes, text measures, pictures and the recreation
// of a lost target, checked by results and pixels.
#include <gtest/gtest.h>

#include "graphics/render/dxrender.h"
#include "graphics/render/dxresource.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/egitems.h"
#include "graphics/render/tests/dxtest_support.h"
#include "testsupport/testsupport.h"

#include <d2d_platform.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

using namespace eg_gi;
using eg_d2d::DxRender;
using testsupport::DibSurface;
using testsupport::NearColor;

namespace
{
// Exercises DxRender on small surfaces and judges it by return values, mostly 1 for success and 0
// for failure, by the state it reports and by the pixels it leaves. Pen, Solid, Path and Font each
// hold a source together with the instance a renderer made for it, and Fixture binds a renderer to
// a white surface of its own. Pixels are read only after EndDraw or UnbindDC has brought the
// drawing to the device context. The factories are shared by the whole process, so the tests that
// release them also check that a later request makes new ones.
const DWORD kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kBlack = 0xFF000000;

// Sources with their instances, as the facade keeps them.
struct Pen
{
    Pen(IEsRenderer& r, DWORD argb, float width) : source(argb, width) { source.set_instance(r.CreatePen(&source)); }
    IEsPen* get() { return source.get_instance(); }
    eg_pen source;
};

struct Solid
{
    Solid(IEsRenderer& r, DWORD argb) : source(argb) { source.set_instance(r.CreateBrush(&source)); }
    IEsBrush* get() { return source.get_instance(); }
    eg_solide_brush source;
};

// The instance is made while the path is still empty. Tests add figures to source afterwards, and
// the geometry has to pick them up when it is asked for.
struct Path
{
    explicit Path(IEsRenderer& r) { source.set_instance(r.CreateGeometry(&source)); }
    IEsGeometry* get() { return source.get_instance(); }
    eg_path source;
};

struct Font
{
    Font(IEsRenderer& r, const char16_t* face, int height) : source(dxtest::Logfont(face, height))
    {
        source.set_instance(r.CreateFont(&source));
    }
    IEsFont* get() { return source.get_instance(); }
    eg_win_font source;
};

// A renderer bound to a white surface, scale 1.
struct Fixture
{
    // Filling with white before binding lets CountNot(kWhite) count exactly the pixels a test has
    // changed, as long as it draws in other colours.
    explicit Fixture(int w = 64, int h = 64) : surface(w, h)
    {
        surface.Fill(kWhite);
        renderer = std::make_unique<DxRender>(surface.dc(), 1.0f, 1.0f);
    }
    // Declared before renderer so that it is destroyed after it: the renderer is bound to this
    // surface's device context.
    DibSurface surface;
    std::unique_ptr<DxRender> renderer;
};

// The result has to be built in the return statement itself, because Gdiplus::Matrix cannot be
// copied. The tests use it for matrices without an inverse.
Gdiplus::Matrix matrix_of(float m11, float m12, float m21, float m22, float dx, float dy)
{
    return Gdiplus::Matrix(m11, m12, m21, m22, dx, dy);
}
} // namespace

TEST(DxRenderStates, SaveNumbersStatesFromOneInsideADrawingPhaseOnly)
{
    Fixture f;
    DxRender& r = *f.renderer;
    ASSERT_EQ(0, r.IsNull());
    // Outside a drawing phase Save answers (UINT)-1, and Restore refuses that value, so a caller
    // may pair the two calls without checking.
    EXPECT_EQ((UINT)-1, r.Save());
    EXPECT_EQ(0, r.Restore((UINT)-1));
    r.BeginDraw();
    EXPECT_EQ(1u, r.Save());
    EXPECT_EQ(2u, r.Save());
    EXPECT_EQ(0, r.Restore(3)); // not on the stack
    EXPECT_EQ(0, r.Restore((UINT)-1));
    // Takes state 2 off the stack and leaves state 1, which is why the next Save answers 2 again.
    EXPECT_EQ(1, r.Restore(2));
    EXPECT_EQ(2u, r.Save());
    r.EndDraw();
    EXPECT_EQ((UINT)-1, r.Save());
}

TEST(DxRenderStates, RestoreBringsBackTransformModesAndClip)
{
    Fixture f;
    DxRender& r = *f.renderer;
    r.BeginDraw();
    UINT state = r.Save();
    r.TranslateTransform(5, 7, Gdiplus::MatrixOrderPrepend);
    r.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    r.SetClip(Gdiplus::RectF(0, 0, 10, 10));
    // The second state is saved with one clip already set, and another follows, so the restore
    // below has two clips to undo.
    UINT inner = r.Save();
    r.SetClip(Gdiplus::RectF(2, 2, 4, 4));
    EXPECT_EQ(2u, inner);
    // Restoring below the top pops the clips of every entry above too.
    ASSERT_EQ(1, r.Restore(state));
    Gdiplus::Matrix m;
    r.GetTransform(&m);
    EXPECT_FLOAT_EQ(0, m.OffsetX());
    // Anti-aliasing is the mode a new renderer starts with, and so the one the first Save
    // recorded.
    EXPECT_EQ(Gdiplus::SmoothingModeAntiAlias, r.GetSmoothingMode());
    Gdiplus::RectF bounds;
    ASSERT_EQ(1, r.GetVisibleClipBounds(&bounds));
    EXPECT_FLOAT_EQ(64, bounds.Width);
    Solid red(r, kRed);
    // Under the translation by (5, 7) the first clip covered 5 to 15 across and 7 to 17 down. A
    // clip left over would keep the red away from (40, 40).
    r.FillRectangle(red.get(), Gdiplus::RectF(0, 0, 64, 64));
    r.EndDraw();
    EXPECT_EQ(kRed, f.surface.Pixel(40, 40)); // no clip left behind
}

TEST(DxRenderClip, DisjointClipsLeaveAnEmptyClipAndPushNothingMore)
{
    Fixture f;
    DxRender& r = *f.renderer;
    r.BeginDraw();
    ASSERT_EQ(1, r.SetClip(Gdiplus::RectF(0, 0, 10, 10)));
    // The first clip ends at 10 and this one starts at 20, so nothing is left in common. The call
    // still succeeds; an empty clip is a valid state.
    ASSERT_EQ(1, r.SetClip(Gdiplus::Rect(20, 20, 10, 10)));
    EXPECT_EQ(1, r.IsVisibleClipEmpty());
    Gdiplus::RectF bounds;
    EXPECT_EQ(0, r.GetVisibleClipBounds(&bounds));
    EXPECT_EQ(0, r.IsVisible(0, 0, 64, 64));
    int clips = 0, layers = 0;
    r.GetClipCounts(&clips, &layers);
    EXPECT_EQ(2, clips);
    // Narrowing an empty clip cannot change it: the call answers 1, but the count stays at 2.
    EXPECT_EQ(1, r.SetClip(Gdiplus::RectF(0, 0, 5, 5)));
    r.GetClipCounts(&clips, &layers);
    EXPECT_EQ(2, clips);
    r.EndDraw();
}

TEST(DxRenderClip, RotatedRectangleBecomesALayerWithLargerWorldBounds)
{
    Fixture f(200, 200);
    DxRender& r = *f.renderer;
    r.BeginDraw();
    r.TranslateTransform(100, 100, Gdiplus::MatrixOrderPrepend);
    r.RotateTransform(30, Gdiplus::MatrixOrderPrepend);
    // A rectangle turned by 30 degrees is no longer parallel to the target's axes, so a plain
    // rectangular clip cannot express it. It counts as one clip that is also a layer.
    ASSERT_EQ(1, r.SetClip(Gdiplus::RectF(-20, -10, 40, 20)));
    int clips = 0, layers = 0;
    r.GetClipCounts(&clips, &layers);
    EXPECT_EQ(1, clips);
    EXPECT_EQ(1, layers);
    Gdiplus::RectF b;
    ASSERT_EQ(1, r.GetVisibleClipBounds(&b));
    // In device space the turned rectangle reaches 20 cos 30 + 10 sin 30 = 22.3 across and 18.7
    // down from its centre. An upright box around it, taken back to world space, is therefore
    // larger than the 40 by 20 that was set.
    EXPECT_LT(b.X, -20.5f);
    EXPECT_LT(b.Y, -10.5f);
    EXPECT_GT(b.X + b.Width, 20.5f);
    EXPECT_GT(b.Y + b.Height, 10.5f);
    Solid red(r, kRed);
    r.FillRectangle(red.get(), Gdiplus::RectF(-100, -100, 200, 200));
    r.EndDraw();
    EXPECT_EQ(kRed, f.surface.Pixel(100, 100));
    // This pixel lies (19, -11) from the centre, within the box of 22.3 by 18.7. Turned back by 30
    // degrees it is about (11, -19), beyond the half height of 10, so only a true rotated clip
    // leaves it white.
    EXPECT_EQ(kWhite, f.surface.Pixel(119, 89)); // inside the box, outside the rotated rectangle
    EXPECT_EQ(kWhite, f.surface.Pixel(10, 10));
}

TEST(DxRenderClip, DegenerateTransformGivesZeroBounds)
{
    Fixture f;
    DxRender& r = *f.renderer;
    r.BeginDraw();
    // The determinant is 1 * 0 - 0 * 0 = 0, so device bounds cannot be taken back to world space.
    Gdiplus::Matrix flat = matrix_of(1, 0, 0, 0, 0, 0);
    r.SetTransform(&flat);
    // Starts with ones, so the zeros checked below must have been written by the call.
    Gdiplus::RectF b(1, 1, 1, 1);
    // Answers 1, unlike the empty clip, which answers 0: here the bounds are known to be zero.
    EXPECT_EQ(1, r.GetVisibleClipBounds(&b));
    EXPECT_EQ(0, b.X);
    EXPECT_EQ(0, b.Y);
    EXPECT_EQ(0, b.Width);
    EXPECT_EQ(0, b.Height);
    Solid red(r, kRed);
    EXPECT_EQ(1, r.FillRectangle(red.get(), Gdiplus::RectF(0, 0, 10, 10))); // draws nothing, no failure
    r.EndDraw();
    EXPECT_EQ(0, f.surface.CountNot(kWhite));
}

TEST(DxRenderClip, OutsideADrawingPhaseClipsAndSoftwareGradientsChangeNothing)
{
    Fixture f;
    DxRender& r = *f.renderer;
    EXPECT_EQ(0, r.SetClip(Gdiplus::RectF(0, 0, 10, 10)));
    ES_GRADIENT_STOP stops[2] = {{0.0f, kRed}, {1.0f, kBlue}};
    eg_gradient_brush gradient(stops, 2, egGradientRadial, Gdiplus::RectF(0, 0, 64, 64));
    gradient.set_instance(r.CreateBrush(&gradient));
    EXPECT_EQ(0, r.FillRectangle(gradient.get_instance(), Gdiplus::RectF(0, 0, 64, 64)));
    // Without a drawing phase the clip does not count as empty, yet its bounds are not available
    // either.
    EXPECT_EQ(0, r.IsVisibleClipEmpty());
    Gdiplus::RectF b;
    EXPECT_EQ(0, r.GetVisibleClipBounds(&b));
    r.BeginDraw();
    EXPECT_EQ(1, r.FillRectangle(gradient.get_instance(), Gdiplus::RectF(0, 0, 64, 64)));
    r.EndDraw();
    // The circle inside the 64 by 64 square covers about 3217 of its 4096 pixels, so 3000 is
    // reached even if the corners stay white.
    EXPECT_GT(f.surface.CountNot(kWhite), 3000);
}

TEST(DxRenderBinding, ScaleAndClipOriginPutWorldPointsOnTargetPixels)
{
    DibSurface surface(300, 200);
    surface.Fill(kWhite);
    // The clip box runs from (100, 50) to (300, 200), so the renderer's own target needs only 200
    // by 150 pixels, as checked below.
    IntersectClipRect(surface.dc(), 100, 50, 300, 200);
    DxRender r(surface.dc(), 2.0f, 2.0f);
    r.BeginDraw();
    Solid red(r, kRed);
    // Without anti-aliasing the edges are hard, and the pixels can be compared for exact colours.
    r.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    // At scale 2 the world point (50, 25) is device pixel (100, 50), and one unit covers two
    // pixels: 100 and 101 across, 50 and 51 down.
    r.FillRectangle(red.get(), Gdiplus::RectF(50, 25, 1, 1));
    r.EndDraw();
    cairo_surface_t* own = PlatformD2DTargetSurface(static_cast<ID2D1RenderTarget*>(r.GetNativeObject()));
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(200, cairo_image_surface_get_width(own));
    EXPECT_EQ(150, cairo_image_surface_get_height(own));
    // Target pixel (0, 0) lands on the device context's pixel (100, 50).
    EXPECT_EQ(kRed, surface.Pixel(100, 50));
    EXPECT_EQ(kRed, surface.Pixel(101, 51));
    EXPECT_EQ(kWhite, surface.Pixel(102, 52));
    EXPECT_EQ(kWhite, surface.Pixel(99, 49));
}

TEST(DxRenderTransform, PointsAreMappedBetweenSpaces)
{
    DibSurface surface(64, 64);
    DxRender r(surface.dc(), 2.0f, 2.0f);
    struct Case
    {
        // The second case starts from page space and halves as well: the binding's scale of 2 lies
        // between world and page, so (6, 10) becomes (3, 5).
        Gdiplus::CoordinateSpace dest, source;
        int x, y, ex, ey;
    };
    // World to device doubles under the binding's scale; device to world halves; equal spaces keep.
    const Case cases[] = {{Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld, 3, 5, 6, 10},
                          {Gdiplus::CoordinateSpaceWorld, Gdiplus::CoordinateSpacePage, 6, 10, 3, 5},
                          {Gdiplus::CoordinateSpaceWorld, Gdiplus::CoordinateSpaceWorld, 6, 10, 6, 10}};
    for (const Case& c : cases)
    {
        Gdiplus::Point p[2] = {{c.x, c.y}, {0, 0}};
        EXPECT_EQ(1, r.TransformPoints(c.dest, c.source, p, 2));
        EXPECT_EQ(c.ex, p[0].X);
        EXPECT_EQ(c.ey, p[0].Y);
    }
    // Going from page to world needs the inverse of the world matrix. An all-zero matrix has none,
    // so the call must fail.
    Gdiplus::Matrix flat = matrix_of(0, 0, 0, 0, 0, 0);
    r.SetTransform(&flat);
    Gdiplus::Point p(1, 1);
    EXPECT_EQ(0, r.TransformPoints(Gdiplus::CoordinateSpaceWorld, Gdiplus::CoordinateSpacePage, &p, 1));
}

TEST(DxRenderTransform, OrdersFollowGdiplus)
{
    Fixture f;
    DxRender& r = *f.renderer;
    r.ResetTransform();
    r.TranslateTransform(10, 0, Gdiplus::MatrixOrderPrepend);
    r.ScaleTransform(2, 2, Gdiplus::MatrixOrderPrepend); // scale first, then translate
    Gdiplus::Point p(1, 1);
    r.TransformPoints(Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld, &p, 1);
    // 1 * 2 + 10 = 12: the prepended scale acts on the point before the translation does.
    EXPECT_EQ(12, p.X);
    r.ResetTransform();
    r.TranslateTransform(10, 0, Gdiplus::MatrixOrderPrepend);
    r.ScaleTransform(2, 2, Gdiplus::MatrixOrderAppend); // translate first, then scale
    p = Gdiplus::Point(1, 1);
    r.TransformPoints(Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld, &p, 1);
    // (1 + 10) * 2 = 22: the appended scale also enlarges the translation.
    EXPECT_EQ(22, p.X);
    EXPECT_EQ(0, r.SetTransform(nullptr));
    EXPECT_EQ(0, r.MultiplyTransform(nullptr, Gdiplus::MatrixOrderAppend));
}

TEST(DxRenderTransform, RotateAndMultiplyChangeTheWorldInOrder)
{
    Fixture f;
    DxRender& r = *f.renderer;
    r.ResetTransform();
    ASSERT_EQ(1, r.RotateTransform(90, Gdiplus::MatrixOrderAppend));
    Gdiplus::Matrix shift(1, 0, 0, 1, 5, 7);
    ASSERT_EQ(1, r.MultiplyTransform(&shift, Gdiplus::MatrixOrderAppend)); // rotate, then shift
    // The rotation takes (1, 0) to (0, 1) and the shift then gives (5, 8). In the opposite order
    // (6, 7) would be turned to (-7, 6).
    Gdiplus::Point p(1, 0);
    r.TransformPoints(Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld, &p, 1);
    EXPECT_EQ(5, p.X);
    EXPECT_EQ(8, p.Y);
}

TEST(DxRenderStroke, BeziersNeedMoreThanThreePoints)
{
    Fixture f;
    DxRender& r = *f.renderer;
    Pen pen(r, kBlack, 3);
    const Gdiplus::PointF three[3] = {{5, 5}, {20, 60}, {40, 5}};
    const Gdiplus::PointF four[4] = {{5, 5}, {20, 60}, {40, 60}, {60, 5}};
    r.BeginDraw();
    // One curve takes a start, two control points and an end. Three points make no curve, so the
    // call fails and leaves the surface white.
    EXPECT_EQ(0, r.DrawBeziers(pen.get(), three, 3));
    r.EndDraw();
    EXPECT_EQ(0, f.surface.CountNot(kWhite));
    r.BeginDraw();
    EXPECT_EQ(1, r.DrawBeziers(pen.get(), four, 4));
    EXPECT_EQ(1, r.DrawBezier(pen.get(), 5, 60, 20, 5, 40, 5, 60, 60));
    r.EndDraw();
    EXPECT_GT(f.surface.CountNot(kWhite), 200);
}

TEST(DxRenderStroke, ShapesStrokeAndFillWhereGdiplusWould)
{
    Fixture f;
    DxRender& r = *f.renderer;
    Pen pen(r, kBlack, 2);
    Solid blue(r, kBlue);
    const Gdiplus::Point poly[3] = {{40, 40}, {60, 40}, {50, 60}};
    r.BeginDraw();
    r.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    EXPECT_EQ(1, r.DrawRectangle(pen.get(), Gdiplus::RectF(4, 4, 20, 10)));
    EXPECT_EQ(1, r.FillEllipse(blue.get(), Gdiplus::RectF(4, 30, 20, 20)));
    EXPECT_EQ(1, r.FillPolygon(blue.get(), poly, 3, Gdiplus::FillModeAlternate));
    EXPECT_EQ(1, r.DrawLine(pen.get(), 30, 2, 60, 2));
    EXPECT_EQ(1, r.DrawLines(pen.get(), poly, 3));
    r.EndDraw();
    // The pen is 2 wide and centred on x = 4, so the left edge covers 3 to 5 and includes this
    // pixel.
    EXPECT_EQ(kBlack, f.surface.Pixel(4, 9));   // left edge of the rectangle
    EXPECT_EQ(kWhite, f.surface.Pixel(14, 9));  // its inside
    EXPECT_EQ(kBlue, f.surface.Pixel(14, 40));  // the ellipse's centre
    // At y = 45 the triangle spans 42.5 to 57.5, so x = 50 is well away from the black lines drawn
    // along two of its sides.
    EXPECT_EQ(kBlue, f.surface.Pixel(50, 45));  // inside the polygon
    EXPECT_EQ(kBlack, f.surface.Pixel(45, 2));  // the line
}

TEST(DxRenderModes, SmoothingModesMapToTwoAntialiasModes)
{
    Fixture f;
    DxRender& r = *f.renderer;
    struct Case
    {
        Gdiplus::SmoothingMode set, get;
    };
    // The getter reports one of two modes, not the value that was set. Each expected answer
    // differs from the one before, so a setter without effect would be noticed.
    const Case cases[] = {{Gdiplus::SmoothingModeNone, Gdiplus::SmoothingModeHighSpeed},
                          {Gdiplus::SmoothingModeHighQuality, Gdiplus::SmoothingModeAntiAlias},
                          {Gdiplus::SmoothingModeHighSpeed, Gdiplus::SmoothingModeHighSpeed},
                          {Gdiplus::SmoothingModeAntiAlias, Gdiplus::SmoothingModeAntiAlias},
                          {Gdiplus::SmoothingModeDefault, Gdiplus::SmoothingModeHighSpeed}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(1, r.SetSmoothingMode(c.set));
        EXPECT_EQ(c.get, r.GetSmoothingMode()) << (int)c.set;
    }
    EXPECT_EQ(1, r.SetPageUnit(Gdiplus::UnitPoint));
    EXPECT_EQ(1, r.SetRenderingOrigin(3, 3));
    EXPECT_EQ(1, r.SetTextRenderingHint(Gdiplus::TextRenderingHintSingleBitPerPixel));
    // The renderer keeps greyscale text although a single-bit hint was set; the hint is accepted
    // with 1 all the same.
    EXPECT_EQ(D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE,
              static_cast<ID2D1RenderTarget*>(r.GetNativeObject())->GetTextAntialiasMode());
    EXPECT_EQ(egDeviceD2D, r.GetDeviceType());
    EXPECT_EQ(nullptr, r.GetImageCache());
}

TEST(DxRenderPaths, FillAndDrawPathDrawsButAnswersZeroAndExcutePathDoesNothing)
{
    Fixture f;
    DxRender& r = *f.renderer;
    Path path(r);
    path.source.get_path()->AddRectangle(Gdiplus::RectF(10, 10, 30, 30));
    Pen pen(r, kBlack, 4);
    Solid blue(r, kBlue);
    r.BeginDraw();
    r.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    // The answer is 0 even though both fill and outline appear, so a caller cannot take it for a
    // failure here.
    EXPECT_EQ(0, r.FillAndDrawPath(pen.get(), blue.get(), path.get()));
    EXPECT_EQ(0, r.ExcutePath(path.get()));
    r.EndDraw();
    EXPECT_EQ(kBlue, f.surface.Pixel(25, 25));
    // The 4-wide outline covers 8 to 12 and the fill begins at 10. Black at x = 10 shows that the
    // outline is drawn over the fill.
    EXPECT_EQ(kBlack, f.surface.Pixel(10, 25));
    r.BeginDraw();
    EXPECT_EQ(1, r.SetClip(path.get()));
    Solid red(r, kRed);
    EXPECT_EQ(1, r.FillRectangle(red.get(), Gdiplus::RectF(0, 0, 64, 64)));
    EXPECT_EQ(1, r.FillPath(blue.get(), path.get()));
    // The phase ends with the path clip still set; no Restore is needed first.
    r.EndDraw();
    EXPECT_EQ(kWhite, f.surface.Pixel(50, 50)); // outside the path clip
}

TEST(DxRenderPaths, GdiplusFiguresBecomeGeometryFigures)
{
    Fixture f(100, 60);
    DxRender& r = *f.renderer;
    Path path(r);
    Gdiplus::GraphicsPath* p = path.source.get_path();
    p->AddRectangle(Gdiplus::RectF(5, 5, 20, 20)); // closed
    p->StartFigure();
    p->AddBezier(Gdiplus::PointF(40, 5), Gdiplus::PointF(60, 5), Gdiplus::PointF(60, 25), Gdiplus::PointF(80, 25));
    // The cast relies on the instance having been made by a DxRender, whose geometry objects are
    // DxPath.
    ID2D1PathGeometry* geometry = static_cast<eg_d2d::DxPath*>(path.get())->GetGeometry();
    ASSERT_NE(nullptr, geometry);
    UINT32 figures = 0, segments = 0;
    geometry->GetFigureCount(&figures);
    geometry->GetSegmentCount(&segments);
    EXPECT_EQ(2u, figures);
    // The rectangle's fourth side comes from closing the figure, so it adds no segment of its own.
    EXPECT_EQ(4u, segments); // three lines of the rectangle, one curve
    Path empty(r);
    // A path without figures has no geometry at all, which is why DrawPath answers 0 for it below.
    EXPECT_EQ(nullptr, static_cast<eg_d2d::DxPath*>(empty.get())->GetGeometry());
    Pen pen(r, kBlack, 1);
    r.BeginDraw();
    EXPECT_EQ(0, r.DrawPath(pen.get(), empty.get()));
    EXPECT_EQ(1, r.DrawPath(pen.get(), path.get()));
    r.EndDraw();
    EXPECT_GT(f.surface.CountNot(kWhite), 100);
}

TEST(DxRenderText, MeasureStringPutsTheBoxTopAtMinusTheAscent)
{
    Fixture f;
    DxRender& r = *f.renderer;
    Font font(r, u"Arial", 20);
    // Making the font must have filled in the source's metrics. With an ascent of 0 the check of
    // box.Y would also pass on an untouched box.
    ASSERT_GT(font.source.get_ascent(), 10.0f);
    for (Gdiplus::PointF origin : {Gdiplus::PointF(0, 0), Gdiplus::PointF(30, 40)})
    {
        Gdiplus::RectF box(0, 0, 0, 0);
        ASSERT_EQ(1, r.MeasureString(u"Hello", 5, font.get(), origin, &box));
        // The same value is expected for both origins: the box is measured from the baseline and
        // does not move with the origin, so (30, 40) still gives minus the ascent.
        EXPECT_FLOAT_EQ(-font.source.get_ascent(), box.Y);
        EXPECT_GT(box.Width, 30.0f);
        EXPECT_NEAR(font.source.get_ascent() + font.source.get_descent(), box.Height, 0.01);
    }
    Gdiplus::RectF driver;
    const WORD text[2] = {'H', 'i'};
    EXPECT_EQ(1, r.MeasureDriverString(text, 2, font.get(), &driver));
    EXPECT_GT(driver.Width, 8.0f);
}

TEST(DxRenderImages, AlphaZeroDrawsNothingAndSucceeds)
{
    Fixture f;
    DxRender& r = *f.renderer;
    // The braces that follow end the Graphics object's life before the picture is handed to the
    // renderer.
    Gdiplus::Bitmap picture(4, 4, Gdiplus::PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&picture);
        g.Clear(Gdiplus::Color(kRed));
    }
    eg_image image(&picture);
    image.set_instance(r.CreateImage(&image));
    r.BeginDraw();
    // The last argument is the opacity. At 0 nothing is visible, and that counts as success, not
    // as a failed call.
    EXPECT_EQ(1, r.DrawImage(image.get_instance(), Gdiplus::RectF(0, 0, 32, 32), 0, 0, 4, 4, 0));
    r.EndDraw();
    EXPECT_EQ(0, f.surface.CountNot(kWhite));
    r.BeginDraw();
    EXPECT_EQ(1, r.DrawImage(image.get_instance(), Gdiplus::RectF(0, 0, 32, 32), 0, 0, 4, 4, 255));
    EXPECT_EQ(1, r.DrawImage(image.get_instance(), 40, 40, 8, 8));
    r.EndDraw();
    // Both pixels lie in the middle of their picture, away from edges where blending could change
    // the red.
    EXPECT_EQ(kRed, f.surface.Pixel(16, 16));
    EXPECT_EQ(kRed, f.surface.Pixel(44, 44));
}

TEST(DxRenderImages, NearestNeighbourOnlyForInterpolationModeFive)
{
    Gdiplus::Bitmap picture(2, 1, Gdiplus::PixelFormat32bppARGB);
    picture.SetPixel(0, 0, Gdiplus::Color(kRed));
    picture.SetPixel(1, 0, Gdiplus::Color(kBlue));
    struct Case
    {
        Gdiplus::InterpolationMode mode;
        bool sharp;
    };
    const Case cases[] = {{Gdiplus::InterpolationModeNearestNeighbor, true},
                          {Gdiplus::InterpolationModeHighQualityBicubic, false},
                          {Gdiplus::InterpolationModeBilinear, false}};
    for (const Case& c : cases)
    {
        // Each case gets a new surface and renderer, so no mode or pixel carries over from the
        // case before.
        Fixture f(40, 10);
        DxRender& r = *f.renderer;
        eg_image image(&picture);
        image.set_instance(r.CreateImage(&image));
        // Set before BeginDraw on purpose: the mode has to hold in the drawing phase that follows.
        EXPECT_EQ(1, r.SetInterpolationMode(c.mode));
        r.BeginDraw();
        r.DrawImage(image.get_instance(), 0, 0, 40, 10);
        r.EndDraw();
        // Just left of the middle: pure red when sampled nearest, a mixture when blended.
        DWORD p = f.surface.Pixel(18, 5);
        // The picture is stretched 20 times, so the centre of pixel 18 samples 18.5 / 20 = 0.925.
        // The nearest source pixel is the red one, while linear blending already mixes in about 42
        // percent of the blue.
        EXPECT_EQ(c.sharp, NearColor(p, kRed, 4)) << (int)c.mode;
    }
}

TEST(DxRenderTarget, RecreatedTargetShowsNothingUntilBoundAgain)
{
    Fixture f;
    DxRender& r = *f.renderer;
    Solid red(r, kRed);
    void* old = r.GetNativeObject();
    r.BeginDraw();
    // The target is lost in the middle of a drawing phase. EndDraw then has to replace it, so the
    // renderer is not null but its native object is a different one.
    ASSERT_TRUE(PlatformD2DLoseTarget(static_cast<ID2D1RenderTarget*>(old)));
    r.FillRectangle(red.get(), Gdiplus::RectF(0, 0, 64, 64));
    r.EndDraw();
    EXPECT_EQ(0, r.IsNull());
    EXPECT_NE(old, r.GetNativeObject());
    EXPECT_EQ(0, f.surface.CountNot(kWhite));
    r.BeginDraw();
    // The brush was first used on the lost target; success here means it works on the new one
    // without the caller doing anything.
    EXPECT_EQ(1, r.FillRectangle(red.get(), Gdiplus::RectF(0, 0, 64, 64))); // rebuilt for the new target
    r.EndDraw();
    // The new target is not bound to a device context yet, so even a successful fill stays
    // invisible until BindToDC.
    EXPECT_EQ(0, f.surface.CountNot(kWhite));
    ASSERT_EQ(1, r.BindToDC(f.surface.dc(), 1, 1));
    r.BeginDraw();
    r.FillRectangle(red.get(), Gdiplus::RectF(0, 0, 64, 64));
    r.EndDraw();
    EXPECT_EQ(kRed, f.surface.Pixel(30, 30));
}

TEST(DxRenderTarget, WithoutFactoryTheRendererIsNullAndEveryCallFails)
{
    // Existing factories would simply be reused, so they must be released before making new ones
    // can fail.
    DxRender::ReleaseFactories();
    PlatformD2DFailFactories(TRUE, FALSE);
    DibSurface surface(16, 16);
    DxRender r(surface.dc(), 1, 1);
    // Switched off once r is constructed, so the failures below come from r itself: it stays null
    // even though factories could be made again.
    PlatformD2DFailFactories(FALSE, FALSE);
    EXPECT_EQ(1, r.IsNull());
    Pen pen(r, kBlack, 1);
    r.BeginDraw();
    EXPECT_EQ(0, r.DrawLine(pen.get(), 0, 0, 10, 10));
    EXPECT_EQ(0, r.Clear(Gdiplus::Color(kRed)));
    EXPECT_EQ(0, r.BindToDC(surface.dc(), 1, 1));
    EXPECT_EQ((UINT)-1, r.Save());
    r.EndDraw();
    DxRender later(surface.dc(), 1, 1);
    EXPECT_EQ(0, later.IsNull()); // the next request made a new factory
}

TEST(DxRenderTarget, InteropDeviceContextSeesAndKeepsTheDrawing)
{
    Fixture f;
    DxRender& r = *f.renderer;
    EXPECT_EQ(nullptr, r.GetHDC()); // no drawing phase
    r.BeginDraw();
    Solid red(r, kRed);
    r.FillRectangle(red.get(), Gdiplus::RectF(0, 0, 32, 64));
    HDC dc = r.GetHDC();
    ASSERT_NE(nullptr, dc);
    // Plain GDI draws into this separate device context, and its result reaches the surface
    // together with the renderer's own drawing.
    EXPECT_NE(f.surface.dc(), dc);
    EXPECT_EQ(f.surface.dc(), r.GetHDC()); // already out: the bound device context
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT box{32, 0, 64, 64};
    FillRect(dc, &box, blue);
    DeleteObject(blue);
    // Must come before EndDraw: Direct2D does not allow a drawing to end while its device context
    // is still out.
    EXPECT_EQ(1, r.ReleaseHDC(dc));
    r.EndDraw();
    EXPECT_EQ(kRed, f.surface.Pixel(10, 10));
    EXPECT_EQ(kBlue, f.surface.Pixel(50, 10));
}

TEST(DxRenderTarget, UnbindEndsDrawingAndForgetsTheDeviceContext)
{
    Fixture f;
    DxRender& r = *f.renderer;
    Solid red(r, kRed);
    r.BeginDraw();
    r.FillRectangle(red.get(), Gdiplus::RectF(0, 0, 8, 8));
    // There is no EndDraw before this call, so unbinding has to finish the phase itself. The red
    // pixel shows that the drawing arrived, and the failing Save that the phase is over.
    r.UnbindDC(f.surface.dc());
    EXPECT_EQ(kRed, f.surface.Pixel(4, 4));
    EXPECT_EQ((UINT)-1, r.Save());
    // A null device context is refused.
    EXPECT_EQ(0, r.BindToDC(nullptr, 1, 1));
}

TEST(ConcurrencyDxFactories, ThreadsAskingAtOnceShareOneFactoryPair)
{
    // Starting without factories makes the threads compete over creating them, not just over
    // reading them.
    DxRender::ReleaseFactories();
    const int n = 8;
    // Each thread writes only its own element and the vectors never grow, so the results need no
    // lock; they are read after the joins.
    std::vector<void*> d2d(n), dwrite(n);
    std::vector<std::thread> threads;
    for (int i = 0; i < n; i++)
        threads.emplace_back([&, i] {
            dwrite[i] = DxRender::GetDWriteFactory();
            d2d[i] = DxRender::GetD2DFactory();
        });
    for (std::thread& t : threads)
        t.join();
    for (int i = 0; i < n; i++)
    {
        EXPECT_NE(nullptr, d2d[i]);
        // Had two threads each made a factory of their own, the pointers would differ from the
        // first one.
        EXPECT_EQ(d2d[0], d2d[i]);
        EXPECT_NE(nullptr, dwrite[i]);
        EXPECT_EQ(dwrite[0], dwrite[i]);
    }
    DxRender::ReleaseFactories();
    EXPECT_NE(nullptr, DxRender::GetD2DFactory()); // the next request makes new ones
}
