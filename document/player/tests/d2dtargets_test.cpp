/*
 * Checks the concrete targets: one bound to a device context, which is its own boss, and offscreen
 * ones that are made from a boss and share its device. Most tests bind a boss to a memory surface,
 * make an offscreen target or layer from it, and look at sizes, return values or the pixels that
 * reach the surface. Offscreen drawing takes two frames: one fills the offscreen target, then the
 * boss paints its bitmap. The map scale and pixel format are set before Create, which uses them to
 * make the native target.
 */
#include <gtest/gtest.h>

#include <d2d1.h>
#include <d2d1_1.h>
#include <windows.h>

#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dgeometry.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dtargets.h"
#include "testsupport/testsupport.h"

using testsupport::DibSurface;

namespace
{
const DWORD kWhite = 0xFFFFFFFF;

class TargetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, device.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED));
    }
    // A boss bound to the whole surface.
    void Bind(D2DDCRenderTarget& boss, DibSurface& surface)
    {
        // Create comes first because BindDC needs the native target. Until it is bound, a boss has
        // no size to give an offscreen target.
        ASSERT_EQ(1, boss.Create(&device));
        RECT all{0, 0, surface.width(), surface.height()};
        ASSERT_EQ(1, boss.BindDC(surface.dc(), &all));
    }
    D2DDevice device;
};
} // namespace

TEST_F(TargetsTest, OffscreenPixelsFollowTheMapScale)
{
    DibSurface surface(1000, 600);
    D2DDCRenderTarget boss;
    Bind(boss, surface);
    D2DBitmapRenderTarget layer;
    EXPECT_EQ(1.0f, layer.GetMapScale());
    // The scale changes the pixels, not the coordinates: 1000 x 600 at 0.5 gives 500 x 300 pixels,
    // while GetSize still reports 1000 x 600. GetViewRect answers in pixels.
    layer.SetMapScale(0.5f);
    ASSERT_EQ(1, layer.Create(&boss, 1));
    EXPECT_EQ(&boss, layer.GetBossRT());
    EXPECT_EQ(&device, layer.GetDevice());
    EXPECT_EQ(500u, layer.GetPixelSize().width);
    EXPECT_EQ(300u, layer.GetPixelSize().height);
    EXPECT_FLOAT_EQ(1000, layer.GetSize().width);
    EXPECT_FLOAT_EQ(600, layer.GetSize().height);
    RECT view{};
    layer.GetViewRect(&view);
    EXPECT_EQ(0, view.left);
    EXPECT_EQ(0, view.top);
    EXPECT_EQ(500, view.right);
    EXPECT_EQ(300, view.bottom);
    ID2D1Bitmap* bitmap = layer.GetBitmap();
    ASSERT_NE(nullptr, bitmap);
    EXPECT_EQ(500u, bitmap->GetPixelSize().width);
    // GetBitmap hands out a reference that the caller must release.
    bitmap->Release();
}

TEST_F(TargetsTest, CreatingAgainKeepsOrReplacesByBoss)
{
    // The two sizes differ so that the pixel width shows which boss the layer was made from.
    DibSurface first(64, 64), second(32, 32);
    D2DDCRenderTarget bossA, bossB;
    Bind(bossA, first);
    Bind(bossB, second);
    D2DBitmapRenderTarget layer;
    ASSERT_EQ(1, layer.Create(&bossA, 1));
    // Kept to tell a reused native target from a new one: creating again for the same boss must
    // leave this pointer unchanged.
    ID2D1RenderTarget* made = layer.GetRenderTarget();
    // Asked through an offscreen target of the same boss: still the same boss.
    D2DBitmapRenderTarget other;
    ASSERT_EQ(1, other.Create(&bossA, 0));
    EXPECT_EQ(1, layer.Create(&other, 1));
    EXPECT_EQ(made, layer.GetRenderTarget());
    // A different boss replaces the native target, and the width goes from 64 to 32.
    ASSERT_EQ(1, layer.Create(&bossB, 1));
    EXPECT_EQ(&bossB, layer.GetBossRT());
    EXPECT_EQ(32u, layer.GetPixelSize().width);

    EXPECT_EQ(1, layer.Destroy());
    EXPECT_EQ(0, D2DRenderTarget::IsValid(&layer));
    EXPECT_EQ(nullptr, layer.GetBitmap());
    // The boss is remembered: a resize makes the target again at the boss's size.
    layer.Resize(0);
    EXPECT_EQ(1, D2DRenderTarget::IsValid(&layer));
    EXPECT_EQ(32u, layer.GetPixelSize().width);
}

TEST_F(TargetsTest, CreationFailuresLeaveNoTarget)
{
    DibSurface surface(16, 16);
    D2DBitmapRenderTarget layer;
    // This target has neither a boss nor a native target, so nothing can be made from it.
    D2DRenderTarget plain;
    EXPECT_EQ(0, layer.Create(nullptr, 1));
    EXPECT_EQ(0, layer.Create(&plain, 1));
    D2DDCRenderTarget unbound;
    EXPECT_EQ(0, layer.Create(&unbound, 1));
    ASSERT_EQ(1, unbound.Create(&device));
    // Not bound yet: nothing to take a size from.
    EXPECT_EQ(0, layer.Create(&unbound, 1));

    D2DDCRenderTarget boss;
    Bind(boss, surface);
    // A zero side, a side above the size limit and the largest unsigned values are all refused,
    // and the layer stays without a target.
    EXPECT_EQ(0, layer.Create(&boss, D2DSizeU(0, 10)));
    EXPECT_EQ(0, layer.Create(&boss, D2DSizeU(20000, 10)));
    EXPECT_EQ(0, layer.Create(&boss, D2DSizeU(0xFFFFFFFFu, 0xFFFFFFFFu)));
    EXPECT_EQ(0, D2DRenderTarget::IsValid(&layer));
    layer.SetMapScale(0.5f);
    ASSERT_EQ(1, layer.Create(&boss, D2DSizeU(40, 30)));
    // An explicit size is taken as pixels and puts the map scale back to 1, so the earlier 0.5
    // does not shrink 40 x 30.
    EXPECT_EQ(1.0f, layer.GetMapScale());
    EXPECT_EQ(40u, layer.GetPixelSize().width);
    EXPECT_FLOAT_EQ(30, layer.GetSize().height);
}

TEST_F(TargetsTest, DCTargetIsMadeOnceAndReleasedOnce)
{
    D2DDCRenderTarget target;
    EXPECT_EQ(0, target.Create(nullptr));
    // A device on which InitD2D was never called can't make a target.
    D2DDevice bare;
    EXPECT_EQ(0, target.Create(&bare));
    ASSERT_EQ(1, target.Create(&device));
    // The one-argument Create refuses a target that already exists, while the two-argument form
    // accepts it and answers 1.
    EXPECT_EQ(0, target.Create(&device));
    EXPECT_EQ(1, target.Create(&device, nullptr));
    EXPECT_EQ(1, target.Destroy());
    // Destroy answers 1 only when there was a target to release.
    EXPECT_EQ(0, target.Destroy());
    ASSERT_EQ(1, target.Create(&device));
    EXPECT_EQ(&target, target.GetBossRT());
}

TEST_F(TargetsTest, LayersBelongToTheBoss)
{
    DibSurface surface(64, 64);
    D2DDCRenderTarget boss;
    Bind(boss, surface);
    D2DLayer layer;
    EXPECT_EQ(0.0f, layer.GetSize().width);
    EXPECT_EQ(0.0f, layer.GetSize().height);
    EXPECT_EQ(0, layer.IsValid(&boss));

    D2DBitmapRenderTarget offscreen;
    ASSERT_EQ(1, offscreen.Create(&boss, 1));
    // Made through the offscreen target but registered with its boss, so the layer is valid for
    // both and goes when the boss releases its dependents.
    ASSERT_EQ(1, layer.Create(&offscreen));
    EXPECT_EQ(1, layer.IsValid(&boss));
    EXPECT_EQ(1, layer.IsValid(&offscreen));
    boss.ReleaseAllDependents();
    EXPECT_EQ(0, layer.IsValid(&boss));
    EXPECT_EQ(nullptr, layer.Get());
    // A released layer can simply be created again.
    ASSERT_EQ(1, layer.Create(&boss));

    // The layer masks drawing with its geometry.
    surface.Fill(kWhite);
    D2DGeometry mask;
    // The geometry covers the left half. The fill below covers everything, so white at x 50 shows
    // that the layer did the masking.
    mask.CreateRectGeometry(&device, D2D1::RectF(0, 0, 32, 64));
    boss.BeginDraw();
    boss.PushLayer(mask, layer);
    RECT all{0, 0, 64, 64};
    boss.fill_rectangle(0xFF00FF00, &all);
    boss.PopLayer();
    EXPECT_EQ(1, boss.EndDraw());
    EXPECT_EQ(0xFF00FF00u, surface.Pixel(10, 10));
    EXPECT_EQ(kWhite, surface.Pixel(50, 10));
}

TEST_F(TargetsTest, OffscreenDrawingReachesTheBossThroughItsBitmap)
{
    DibSurface surface(64, 64);
    surface.Fill(kWhite);
    D2DDCRenderTarget boss;
    Bind(boss, surface);
    D2DBitmapRenderTarget layer;
    layer.SetMapScale(0.5f);
    ASSERT_EQ(1, layer.Create(&boss, 1));
    ASSERT_EQ(32u, layer.GetPixelSize().width);
    ASSERT_EQ(1, layer.BeginDraw());
    // Cleared to transparent so that the half not drawn leaves the boss's white untouched.
    layer.Clear(D2DColorF(0x00000000));
    // In DIPs: the left half of the 64-DIP target.
    layer.FillRect(0xFFFF0000, D2DRectF(0, 0, 32, 64));
    // The offscreen frame ends before its bitmap is painted, so that the drawing has reached the
    // bitmap.
    ASSERT_EQ(1, layer.EndDraw());
    ID2D1Bitmap* bitmap = layer.GetBitmap();
    ASSERT_NE(nullptr, bitmap);
    // The bitmap has 32 pixels but reports 64 DIPs, so drawing it at its own size fills the whole
    // boss.
    EXPECT_FLOAT_EQ(64, bitmap->GetSize().width);
    boss.BeginDraw();
    boss.DrawBitmap(bitmap, 1.0f);
    EXPECT_EQ(1, boss.EndDraw());
    bitmap->Release();
    surface.SavePng(testsupport::OutputDir() + "/offscreen-layer.png");
    EXPECT_EQ(0xFFFF0000u, surface.Pixel(10, 32));
    EXPECT_EQ(kWhite, surface.Pixel(54, 32));
}

TEST_F(TargetsTest, OffscreenDeviceContextFollowsTheTransformAtTheMapScale)
{
    DibSurface surface(64, 64);
    D2DDCRenderTarget boss;
    Bind(boss, surface);
    D2DBitmapRenderTarget layer;
    layer.SetMapScale(0.5f);
    ASSERT_EQ(1, layer.Create(&boss, 1));
    layer.BeginDraw();
    layer.Clear(D2DColorF(0xFFFFFFFF));
    layer.SetTransform(D2DMatrix(1, 0, 0, 1, 20, 0));
    HDC hdc = layer.GetHDC(1);
    ASSERT_NE(nullptr, hdc);
    XFORM xform{};
    ASSERT_TRUE(GetWorldTransform(hdc, &xform));
    EXPECT_FLOAT_EQ(0.5f, xform.eM11);
    EXPECT_FLOAT_EQ(0.5f, xform.eM22);
    // The context works in pixels, so the shift of 20 DIPs becomes 10 at scale 0.5, and both axes
    // shrink by the same factor.
    EXPECT_FLOAT_EQ(10, xform.eDx);
    // The context goes back before EndDraw, as Direct2D requires.
    layer.ReleaseHDC(hdc);
    EXPECT_EQ(1, layer.EndDraw());
}

// An alpha-only offscreen target keeps coverage alone: painted through as a mask it lets the
// brush through where it was drawn; it hands out no GDI device context.
TEST_F(TargetsTest, AnAlphaOnlyTargetHoldsCoverageForAMask)
{
    DibSurface surface(64, 64);
    surface.Fill(kWhite);
    D2DDCRenderTarget boss;
    Bind(boss, surface);
    D2DBitmapRenderTarget coverage;
    // Must precede Create, which picks the native format; here it yields A8, with no colour
    // channels.
    coverage.SetPixelFormat(1, 1);
    ASSERT_EQ(1, coverage.Create(&boss, 0));
    EXPECT_EQ(DXGI_FORMAT_A8_UNORM, coverage.GetPixelFormat().format);
    ASSERT_EQ(1, coverage.BeginDraw());
    EXPECT_EQ(nullptr, coverage.GetHDC(0));
    coverage.Clear(D2DColorF(0x00000000));
    // Only the alpha of this colour is kept. The red seen at the end comes from the brush, not
    // from here.
    coverage.FillRect(0xFF123456, D2DRectF(0, 0, 32, 64));
    ASSERT_EQ(1, coverage.EndDraw());
    ID2D1Bitmap* mask = coverage.GetBitmap();
    ASSERT_NE(nullptr, mask);
    D2DSolidBrush red;
    ASSERT_EQ(1, boss.BeginDraw());
    ASSERT_EQ(1, red.Create(&boss, D2DColorF(0xFFFF0000)));
    const D2D_RECT_F all{0, 0, 64, 64};
    boss.FillOpacityMask(mask, red.GetBrush(), &all);
    EXPECT_EQ(1, boss.EndDraw());
    mask->Release();
    // The left half was covered and lets the brush through; the right half stayed clear and keeps
    // the surface white.
    EXPECT_EQ(0xFFFF0000u, surface.Pixel(10, 32));
    EXPECT_EQ(kWhite, surface.Pixel(54, 32));
}
