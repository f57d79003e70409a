/*
 * Drives the render target wrapper against a 64 x 64 memory surface and judges it by the pixels
 * that come out and by the values its calls return. The fixture sets up one device and one white
 * surface per test, and a small subclass puts a native DC render target, bound to that surface,
 * into the wrapper. Drawing goes between BeginDraw and EndDraw, and the surface is read after
 * EndDraw. Some tests use a wrapper with no native target at all, to pin down what each call
 * answers then.
 */
#include <gtest/gtest.h>

#include <d2d1.h>
#include <d2d1_1.h>
#include <windows.h>

#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dmatrix.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dstate.h"
#include "document/player/direct2d/d2dvalues.h"
#include "testsupport/testsupport.h"

#include <string>
#include <vector>

using testsupport::DibSurface;

namespace
{
const DWORD kWhite = 0xFFFFFFFF;

// A plain target over a DC render target bound to the whole surface.
class DibTarget : public D2DRenderTarget
{
public:
    // Fills the inherited device and target members directly. If the native target can't be made,
    // the constructor returns early and m_pRenderTarget keeps its base value, so callers can check
    // IsValid. The reference that creation hands out passes to m_pRenderTarget without another
    // AddRef.
    DibTarget(D2DDevice* device, DibSurface& surface)
    {
        m_pDevice = device;
        // GDI-compatible usage is what lets Direct2D hand out a device context for this target,
        // which the GetHDC test needs.
        const D2D1_RENDER_TARGET_PROPERTIES props{D2D1_RENDER_TARGET_TYPE_SOFTWARE,
                                                  {DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE},
                                                  0,
                                                  0,
                                                  D2D1_RENDER_TARGET_USAGE_GDI_COMPATIBLE,
                                                  D2D1_FEATURE_LEVEL_DEFAULT};
        ID2D1DCRenderTarget* target = nullptr;
        if (device->GetDirect2dFactory()->CreateDCRenderTarget(&props, &target) < 0) return;
        RECT all{0, 0, surface.width(), surface.height()};
        // A DC render target can't draw before it is bound. Binding the full rectangle makes
        // target coordinates equal surface pixel positions.
        target->BindDC(surface.dc(), &all);
        m_pRenderTarget = target;
    }
};

class RenderTargetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without a working device.
        ASSERT_EQ(1, device.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED));
        surface.Fill(kWhite);
    }
    // Draws with `draw` inside one frame and reports the pixels that changed.
    template <class F> int Changed(F draw)
    {
        // Refilling first makes each count independent of the previous drawing. The result stays
        // on the surface afterwards, so callers can still read pixels from it. Both frame calls
        // are checked too: input that draws nothing must not turn the frame into a failed one.
        surface.Fill(kWhite);
        DibTarget target(&device, surface);
        EXPECT_EQ(1, target.BeginDraw());
        draw(target);
        EXPECT_EQ(1, target.EndDraw());
        return surface.CountNot(kWhite);
    }
    void SavePng(const char* name)
    {
        surface.SavePng(testsupport::OutputDir() + "/" + name + ".png");
    }

    D2DDevice device;
    DibSurface surface{64, 64};
};
} // namespace

TEST_F(RenderTargetTest, FillRectangleColoursInsideOnly)
{
    DibTarget target(&device, surface);
    ASSERT_EQ(1, D2DRenderTarget::IsValid(&target));
    // Right and bottom are exclusive, so the square covers pixels 8 to 55, 48 each way. Its edges
    // lie on whole pixels, so antialiasing blends nothing and the exact count of 48 * 48 holds.
    RECT r{8, 8, 56, 56};
    target.BeginDraw();
    target.fill_rectangle(0xFF0000FF, &r);
    EXPECT_EQ(1, target.EndDraw());
    SavePng("rendertarget-fill");
    EXPECT_EQ(0xFF0000FFu, surface.Pixel(32, 32));
    EXPECT_EQ(kWhite, surface.Pixel(2, 2));
    EXPECT_EQ(48 * 48, surface.Count(0xFF0000FF, 0, 0, 64, 64));
}

TEST_F(RenderTargetTest, PolygonsAndCurvesUseOnlyWholePoints)
{
    // As a curve, the first point is the start and each further three make one segment: 4 points
    // give one segment, 7 give two. Counts between those leave points over.
    const D2D_POINT_2F pts[7] = {{4, 32}, {20, 4}, {44, 60}, {60, 32}, {60, 40}, {50, 50}, {4, 60}};
    EXPECT_EQ(0, Changed([&](D2DRenderTarget& t) { t.fill_polygon(0xFF000000, pts, 0); }));
    EXPECT_EQ(0, Changed([&](D2DRenderTarget& t) { t.fill_polygon(0xFF000000, pts, -3); }));
    const POINT ipts[3] = {{4, 4}, {60, 4}, {32, 60}};
    // The triangle has base 56 and height 56, about 1568 pixels, so 500 leaves ample room for edge
    // differences.
    EXPECT_GT(Changed([&](D2DRenderTarget& t) { t.fill_polygon(0xFF000000, ipts, 3); }), 500);
    // Two points enclose nothing.
    EXPECT_EQ(0, Changed([&](D2DRenderTarget& t) { t.fill_polygon(0xFF000000, pts, 2); }));

    EXPECT_EQ(0, Changed([&](D2DRenderTarget& t) { t.draw_beziers(0xFF000000, 2, pts, 3); }));
    const int one = Changed([&](D2DRenderTarget& t) { t.draw_beziers(0xFF000000, 2, pts, 4); });
    EXPECT_GT(one, 40);
    // Taken now because the next call to Changed wipes the surface.
    const DWORD sample = surface.Pixel(32, 32);
    // The fifth and sixth points make no whole segment.
    EXPECT_EQ(one, Changed([&](D2DRenderTarget& t) { t.draw_beziers(0xFF000000, 2, pts, 6); }));
    EXPECT_EQ(sample, surface.Pixel(32, 32));
    EXPECT_GT(Changed([&](D2DRenderTarget& t) { t.draw_beziers(0xFF000000, 2, pts, 7); }), one);

    EXPECT_EQ(0, Changed([&](D2DRenderTarget& t) { t.draw_lines(0xFF000000, 2, ipts, 0); }));
    // The first line alone, 56 long and 2 wide, covers 112 pixels.
    EXPECT_GT(Changed([&](D2DRenderTarget& t) { t.draw_lines(0xFF000000, 2, ipts, 3); }), 100);
}

TEST_F(RenderTargetTest, OutlinesHaveTheirWidth)
{
    RECT r{8, 8, 56, 56};
    Changed([&](D2DRenderTarget& t) {
        // Has to come inside the frame, since BeginDraw switches antialiasing back on. Without
        // blending a pixel is either drawn or not, so widths can be counted exactly.
        t.SetAntialiasMode(0);
        t.draw_ellipse(0xFF000000, 3, &r);
    });
    SavePng("rendertarget-ellipse");
    // Along the middle row the outline at the left edge spans x 6.5 .. 9.5.
    int dark = 0;
    // Stopping at 20 keeps the right side of the outline, near x 56, out of the count.
    for (int x = 0; x < 20; ++x)
        if ((surface.Pixel(x, 32) & 0xFF) < 0x80) ++dark;
    EXPECT_EQ(3, dark);
    EXPECT_EQ(kWhite, surface.Pixel(32, 32));

    Changed([&](D2DRenderTarget& t) {
        t.SetAntialiasMode(0);
        // Centred on y 32 with width 4, the line covers y 30 to 34, which is rows 30 to 33.
        t.draw_line(0xFF000000, 4, 0, 32, 64, 32);
    });
    int rows = 0;
    for (int y = 0; y < 64; ++y)
        if ((surface.Pixel(20, y) & 0xFF) < 0x80) ++rows;
    EXPECT_EQ(4, rows);
    // Fractional widths are kept: half a pixel leaves a partly covered row.
    Changed([&](D2DRenderTarget& t) { t.DrawLine(0xFF000000, 0.5f, 0, 32, 64, 32); });
    // The line spans y 31.75 to 32.25 and covers a quarter of row 31, so that pixel must be
    // neither white nor black.
    EXPECT_NE(kWhite, surface.Pixel(20, 31));
    EXPECT_NE(0xFF000000u, surface.Pixel(20, 31));
}

TEST_F(RenderTargetTest, BeginDrawTurnsAntialiasingOn)
{
    DibTarget target(&device, surface);
    // A mode chosen before the frame does not survive BeginDraw; code that wants aliased drawing
    // must set it after.
    EXPECT_EQ(1, target.SetAntialiasMode(0));
    EXPECT_EQ(0, target.IsAntialiasPerPrimitiveMode());
    target.BeginDraw();
    EXPECT_EQ(1, target.IsAntialiasPerPrimitiveMode());
    target.EndDraw();
}

TEST_F(RenderTargetTest, StatesRestoreOnce)
{
    DibTarget target(&device, surface);
    // A state nothing was saved into has nothing to restore, and Restore answers 0.
    D2DState never;
    EXPECT_EQ(0, target.Restore(never));

    D2DMatrix moved(2, 0, 0, 2, 5, 7);
    target.SetTransform(moved);
    D2DState state;
    target.Save(state);
    EXPECT_EQ(1, state.IsValid());
    // Both the transform and the antialias mode are changed after saving, so the checks below show
    // that the state carries both.
    target.ResetTransform();
    target.SetAntialiasMode(0);
    EXPECT_EQ(1, target.Restore(state));
    D2DMatrix back;
    target.GetTransform(&back);
    EXPECT_TRUE(back == moved);
    EXPECT_EQ(1, target.IsAntialiasPerPrimitiveMode());
    // A successful Restore empties the state, so a second one answers 0.
    EXPECT_EQ(0, state.IsValid());
    EXPECT_EQ(0, target.Restore(state));

    // Saving again lets the older block go.
    target.Save(state);
    target.Save(state);
    EXPECT_EQ(1, target.Restore(state));
}

TEST_F(RenderTargetTest, TransformsComposeWithTheGivenOneFirst)
{
    DibTarget target(&device, surface);
    target.SetTransform(D2DMatrix(1, 0, 0, 1, 10, 0));
    const D2DMatrix scale(2, 0, 0, 2, 0, 0);
    // Point (1, 1) is scaled to (2, 2), then moved to (12, 2). The opposite order would give (22,
    // 2).
    target.MultiplyTransform(&scale);
    D2DMatrix now;
    target.GetTransform(&now);
    // Scale first, then the translation.
    const D2D_POINT_2F p = now.TransformPoint(1, 1);
    EXPECT_FLOAT_EQ(12, p.x);
    EXPECT_FLOAT_EQ(2, p.y);
    EXPECT_EQ(0, target.IsRotated());
    // A quarter turn. The scale and shift above do not count as rotation.
    target.SetTransform(D2DMatrix(0, 1, -1, 0, 0, 0));
    EXPECT_EQ(1, target.IsRotated());
}

TEST_F(RenderTargetTest, VisualRectTable)
{
    DibTarget target(&device, surface);
    // The expected rectangle is the 64 x 64 surface taken back through the inverse of the matrix.
    // Scaling by 2 halves it, and a shift of (10, 20) moves it to (-10, -20, 54, 44). The all-zero
    // matrix has no inverse and yields the plain surface rectangle. The mirror swaps left and
    // right, which must come back in order.
    struct Case
    {
        D2DMatrix matrix;
        D2DRectF expected;
    } cases[] = {
        {D2DMatrix(), D2DRectF(0, 0, 64, 64)},
        {D2DMatrix(2, 0, 0, 2, 0, 0), D2DRectF(0, 0, 32, 32)},
        {D2DMatrix(1, 0, 0, 1, 10, 20), D2DRectF(-10, -20, 54, 44)},
        {D2DMatrix(0, 0, 0, 0, 0, 0), D2DRectF(0, 0, 64, 64)},
        {D2DMatrix(-1, 0, 0, 1, 64, 0), D2DRectF(0, 0, 64, 64)},
    };
    for (const Case& c : cases)
    {
        target.SetTransform(c.matrix);
        const D2DRectF r = target.GetVisualRect();
        EXPECT_FLOAT_EQ(c.expected.left, r.left);
        EXPECT_FLOAT_EQ(c.expected.top, r.top);
        EXPECT_FLOAT_EQ(c.expected.right, r.right);
        EXPECT_FLOAT_EQ(c.expected.bottom, r.bottom);
    }
}

TEST_F(RenderTargetTest, WithoutANativeTargetNothingHappens)
{
    D2DRenderTarget empty;
    EXPECT_EQ(0, D2DRenderTarget::IsValid(&empty));
    EXPECT_EQ(0, D2DRenderTarget::IsValid(nullptr));
    // The odd one out: with no target, IsRotated answers 1 where the other queries answer zero or
    // null.
    EXPECT_EQ(1, empty.IsRotated());
    EXPECT_EQ(0, empty.BeginDraw());
    EXPECT_EQ(0, empty.Destroy());
    EXPECT_EQ(nullptr, empty.GetHDC(0));
    const D2DRectF r = empty.GetVisualRect();
    EXPECT_EQ(0.0f, r.right);
    EXPECT_EQ(0.0f, empty.GetSize().width);
    EXPECT_EQ(DXGI_FORMAT_UNKNOWN, empty.GetPixelFormat().format);
    RECT rect{0, 0, 4, 4};
    // These return nothing to check; the test is that they come back without using the missing
    // native target.
    empty.fill_rectangle(0xFF000000, &rect);
    empty.draw_beziers(0xFF000000, 1, nullptr, 0);
}

TEST_F(RenderTargetTest, MapScaleIsClamped)
{
    D2DRenderTarget target;
    EXPECT_EQ(1.0f, target.GetMapScale());
    // Each pair is the value set and the value read back. The range is 0.25 to 1, so 2.0 becomes
    // 1.0, while 0.1 and -1.0 become 0.25.
    const float cases[][2] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {0.1f, 0.25f}, {0.25f, 0.25f}, {-1.0f, 0.25f}};
    for (const auto& c : cases)
    {
        target.SetMapScale(c[0]);
        EXPECT_EQ(c[1], target.GetMapScale());
    }
}

TEST_F(RenderTargetTest, DeviceContextIsHandedOutOnce)
{
    DibTarget target(&device, surface);
    target.BeginDraw();
    HDC hdc = target.GetHDC(0);
    ASSERT_NE(nullptr, hdc);
    // GDI accepts world transforms only in advanced mode.
    EXPECT_EQ(GM_ADVANCED, GetGraphicsMode(hdc));
    // While one context is out, a second request gets null; giving the first back makes the next
    // request succeed.
    EXPECT_EQ(nullptr, target.GetHDC(0));
    target.ReleaseHDC(hdc);
    HDC again = target.GetHDC(0);
    EXPECT_NE(nullptr, again);
    target.ReleaseHDC(again);
    target.EndDraw();
    // A context still out when the target goes is given back by Destroy.
    target.BeginDraw();
    EXPECT_NE(nullptr, target.GetHDC(0));
    EXPECT_EQ(1, target.Destroy());
    EXPECT_EQ(0, D2DRenderTarget::IsValid(&target));
}

TEST_F(RenderTargetTest, ClipsAndBitmaps)
{
    DibTarget target(&device, surface);
    target.BeginDraw();
    // The fill covers the whole surface, but only the 32 columns inside the clip may change. The
    // clip must be popped before EndDraw, because Direct2D fails a frame with unbalanced clips.
    target.PushAxisAlignedClip(D2DRectF(0, 0, 32, 64), 1);
    RECT all{0, 0, 64, 64};
    target.fill_rectangle(0xFFFF0000, &all);
    target.PopAxisAlignedClip();
    EXPECT_EQ(1, target.EndDraw());
    EXPECT_EQ(32 * 64, surface.Count(0xFFFF0000, 0, 0, 64, 64));

    // A green 2 x 2 bitmap stretched over the target.
    const DWORD green[4] = {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00};
    const D2D1_BITMAP_PROPERTIES props{{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED}, 96, 96};
    ID2D1Bitmap* bitmap = nullptr;
    // The pitch of 8 is two pixels of four bytes.
    ASSERT_EQ(S_OK, target.GetRenderTarget()->CreateBitmap(D2D1::SizeU(2, 2), green, 8, &props, &bitmap));
    target.BeginDraw();
    target.DrawBitmap(bitmap, 1.0f);
    // A null bitmap is skipped and must not spoil the frame, which the EndDraw check confirms.
    target.DrawBitmap(nullptr, 1.0f);
    EXPECT_EQ(1, target.EndDraw());
    EXPECT_EQ(0xFF00FF00u, surface.Pixel(32, 32));
    bitmap->Release();
}

TEST_F(RenderTargetTest, OpacityMaskPaintsThroughCoverageAndKeepsTheMode)
{
    DibTarget target(&device, surface);
    // A 64 x 64 mask: opaque left half, clear right half.
    std::vector<DWORD> pixels(64 * 64, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x)
            pixels[(size_t)y * 64 + x] = 0xFF000000;
    const D2D1_BITMAP_PROPERTIES props{{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED}, 96, 96};
    ID2D1Bitmap* mask = nullptr;
    ASSERT_EQ(S_OK, target.GetRenderTarget()->CreateBitmap(D2D1::SizeU(64, 64), pixels.data(), 256, &props, &mask));
    ID2D1SolidColorBrush* brush = target.CreateSolidBrush(D2DColorF(0xFF0000FFu));
    ASSERT_NE(nullptr, brush);
    target.BeginDraw();
    const D2DRectF all(0, 0, 64, 64);
    // Direct2D accepts an opacity mask only in aliased mode and reports a breach at EndDraw. The
    // call therefore has to switch the mode and put it back, which the next two checks cover.
    target.FillOpacityMask(mask, brush, &all);
    EXPECT_EQ(1, target.IsAntialiasPerPrimitiveMode());
    EXPECT_EQ(1, target.EndDraw());
    EXPECT_EQ(0xFF0000FFu, surface.Pixel(10, 10));
    EXPECT_EQ(kWhite, surface.Pixel(50, 10));
    // The test owns the brush and the mask and gives both references back itself.
    brush->Release();
    mask->Release();

    EXPECT_EQ(16384u, target.GetMaximumBitmapSize());
    const D2D1_RENDER_TARGET_PROPERTIES software{D2D1_RENDER_TARGET_TYPE_SOFTWARE,
                                                 {DXGI_FORMAT_UNKNOWN, D2D1_ALPHA_MODE_UNKNOWN},
                                                 0,
                                                 0,
                                                 D2D1_RENDER_TARGET_USAGE_NONE,
                                                 D2D1_FEATURE_LEVEL_DEFAULT};
    EXPECT_EQ(1, target.IsSupported(software));
    // Without a native target there is nothing to ask, so support and maximum size are both 0.
    D2DRenderTarget empty;
    EXPECT_EQ(0, empty.IsSupported(software));
    EXPECT_EQ(0u, empty.GetMaximumBitmapSize());
}
