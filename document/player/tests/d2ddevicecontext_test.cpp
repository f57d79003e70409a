// The slideshow window's device context on a headless window: creation, size-dependent
// rebuilds, presenting into the window, device loss and its recovery with the created DPI.
#include <gtest/gtest.h>

#include <d2d_platform.h>
#include <user_backend.h>
#include <windows.h>

#include "document/testing/playwindow_fixture.h"
#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/direct2d/d2dtargets.h"

#include <cstring>

namespace
{
using playtest::PlayWindow;

using playtest::WindowPixel;

struct Window
{
    Window(int w, int h) : hwnd(PlayWindow(w, h)) {}
    ~Window() { DestroyWindow(hwnd); }
    HWND hwnd;
};

void ExpectView(const D2DDeviceContext& dc, LONG w, LONG h)
{
    RECT r{-1, -1, -1, -1};
    const_cast<D2DDeviceContext&>(dc).GetViewRect(&r);
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(0, r.top);
    EXPECT_EQ(w, r.right);
    EXPECT_EQ(h, r.bottom);
}
} // namespace

TEST(WindowDeviceContext, CreateMakesTheDevicesButNoSwapChain)
{
    Window w(120, 80);
    D2DDeviceContext dc;
    EXPECT_EQ(0, dc.IsValid());
    ASSERT_EQ(1, dc.Create(w.hwnd, 96));
    EXPECT_EQ(1, dc.IsValid());
    EXPECT_EQ(D3D_FEATURE_LEVEL_11_1, dc.GetFeatureLevel());
    EXPECT_EQ(dc.GetContext(), static_cast<ID2D1DeviceContext*>(dc));
    EXPECT_EQ(static_cast<ID2D1RenderTarget*>(dc.GetContext()), dc.GetRenderTarget());
    EXPECT_EQ(nullptr, dc.GetSwapChain());
    ExpectView(dc, 0, 0);
    // A second Create touches nothing.
    ID3D11Device1* device = dc.GetD3DDevice();
    EXPECT_EQ(1, dc.Create(w.hwnd, 120));
    EXPECT_EQ(device, dc.GetD3DDevice());
    EXPECT_EQ(96.0f, dc.GetDpiValue());
    // Without a swap chain, Present does nothing and a frame has no target.
    dc.Present();
    ASSERT_EQ(1, dc.BeginDraw());
    EXPECT_EQ(0, dc.EndDraw());

    // The default styles are made once, round-capped.
    ID2D1StrokeStyle* pen = dc.GetDefaultPenStrokeStyle();
    ASSERT_TRUE(pen);
    EXPECT_EQ(pen, dc.GetDefaultPenStrokeStyle());
    EXPECT_EQ(D2D1_CAP_STYLE_ROUND, pen->GetStartCap());
    EXPECT_TRUE(dc.GetDefaultInkStrokeStyle());
}

// Resize(1) with the size unchanged keeps what was made for the target; Resize(0) rebuilds and
// drops it; a hidden window is left alone.
TEST(WindowDeviceContext, ResizeRebuildsOnlyWhenAsked)
{
    Window w(120, 80);
    D2DDeviceContext dc;
    ASSERT_EQ(1, dc.Create(w.hwnd, 96));
    dc.Resize(1);
    ExpectView(dc, 120, 80);
    ASSERT_TRUE(dc.GetBitmap());
    EXPECT_EQ(120u, dc.GetBitmap()->GetPixelSize().width);
    D2DLayer layer;
    ASSERT_EQ(1, layer.Create(&dc));
    dc.Resize(1);
    EXPECT_EQ(1, layer.IsValid(&dc)) << "unchanged size: nothing rebuilt";
    dc.Resize(0);
    EXPECT_EQ(0, layer.IsValid(&dc)) << "a rebuild drops the dependents";
    ExpectView(dc, 120, 80);

    SetWindowPos(w.hwnd, nullptr, 0, 0, 150, 90, SWP_NOMOVE | SWP_NOZORDER);
    dc.Resize(1);
    ExpectView(dc, 150, 90);
    EXPECT_EQ(150u, dc.GetBitmap()->GetPixelSize().width);

    ShowWindow(w.hwnd, SW_HIDE);
    SetWindowPos(w.hwnd, nullptr, 0, 0, 60, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    dc.Resize(0);
    ExpectView(dc, 150, 90);
}

// A red clear, presented, is what the window shows.
TEST(WindowDeviceContext, APresentedFrameShowsInTheWindow)
{
    Window w(100, 60);
    D2DDeviceContext dc;
    ASSERT_EQ(1, dc.Create(w.hwnd, 96));
    dc.Resize(1);
    ASSERT_EQ(1, dc.BeginDraw());
    dc.Clear(D2DColorF((DWORD)0xFFFF0000));
    ASSERT_EQ(1, dc.EndDraw());
    dc.Present();
    EXPECT_EQ(0xFFFF0000u, WindowPixel(w.hwnd, 0, 0));
    EXPECT_EQ(0xFFFF0000u, WindowPixel(w.hwnd, 99, 59));

    // The next frame replaces it.
    ASSERT_EQ(1, dc.BeginDraw());
    dc.Clear(D2DColorF((DWORD)0xFF0000FF));
    ASSERT_EQ(1, dc.EndDraw());
    dc.Present();
    EXPECT_EQ(0xFF0000FFu, WindowPixel(w.hwnd, 50, 30));
}

// After the device is removed, the next Present loses it: no swap chain, empty view, DPI -1.
// Resize(1) then rebuilds on new devices with the DPI given to Create.
TEST(WindowDeviceContext, DeviceLossIsRecoveredWithTheCreatedDpi)
{
    Window w(100, 60);
    D2DDeviceContext dc;
    ASSERT_EQ(1, dc.Create(w.hwnd, 96));
    dc.Resize(1);
    ASSERT_TRUE(PlatformD2DRemoveDevice(dc.GetD3DDevice()));
    dc.Present();
    EXPECT_EQ(nullptr, dc.GetSwapChain());
    EXPECT_EQ(-1.0f, dc.GetDpiValue());
    ExpectView(dc, 0, 0);
    EXPECT_EQ(1, dc.IsValid()) << "the host keeps the context";
    dc.Present(); // nothing to present

    dc.Resize(1);
    ExpectView(dc, 100, 60);
    EXPECT_EQ(96.0f, dc.GetDpiValue());
    ASSERT_TRUE(dc.GetBitmap());
    FLOAT dx = 0, dy = 0;
    dc.GetBitmap()->GetDpi(&dx, &dy);
    EXPECT_EQ(96.0f, dx);
    EXPECT_EQ(96.0f, dy);
    EXPECT_EQ(S_OK, dc.GetD3DDevice()->GetDeviceRemovedReason()) << "new devices";
    ASSERT_EQ(1, dc.BeginDraw());
    dc.Clear(D2DColorF((DWORD)0xFF00FF00));
    ASSERT_EQ(1, dc.EndDraw());
    dc.Present();
    EXPECT_EQ(0xFF00FF00u, WindowPixel(w.hwnd, 10, 10));

    // ValidateDevice finds a removed device too.
    ASSERT_TRUE(PlatformD2DRemoveDevice(dc.GetD3DDevice()));
    dc.ValidateDevice();
    EXPECT_EQ(nullptr, dc.GetSwapChain());
    ExpectView(dc, 0, 0);
}

// CreateBitmap1 without a size takes the context's size in DIPs, truncated.
TEST(WindowDeviceContext, ReadableBitmapsTakeTheTruncatedSize)
{
    Window w(64, 48);
    D2DDeviceContext dc;
    EXPECT_EQ(nullptr, dc.CreateBitmap1(nullptr, DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED));
    ASSERT_EQ(1, dc.Create(w.hwnd, 120));
    dc.Resize(1);
    ID2D1Bitmap1* b = dc.CreateBitmap1(nullptr, DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED);
    ASSERT_TRUE(b);
    EXPECT_EQ(51u, b->GetPixelSize().width) << "64 px at 120 dpi are 51.2 DIPs";
    EXPECT_EQ(38u, b->GetPixelSize().height);
    EXPECT_EQ(D2D1_BITMAP_OPTIONS_CPU_READ | D2D1_BITMAP_OPTIONS_CANNOT_DRAW, b->GetOptions());
    b->Release();
    D2D_SIZE_U size{7, 5};
    b = dc.CreateBitmap1(&size, DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED);
    ASSERT_TRUE(b);
    EXPECT_EQ(7u, b->GetPixelSize().width);
    b->Release();
}

// Destroy goes through the full release: the context interface is let go once, and the
// context can be made again.
TEST(WindowDeviceContext, DestroyReleasesEverythingOnce)
{
    Window w(40, 30);
    D2DDeviceContext dc;
    ASSERT_EQ(1, dc.Create(w.hwnd, 96));
    dc.Resize(1);
    D2DLayer layer;
    ASSERT_EQ(1, layer.Create(&dc));
    EXPECT_EQ(1, dc.Destroy());
    EXPECT_EQ(0, dc.IsValid());
    EXPECT_EQ(nullptr, dc.GetContext());
    EXPECT_EQ(0, layer.IsValid(&dc));
    EXPECT_EQ(0, dc.Destroy());
    ASSERT_EQ(1, dc.Create(w.hwnd, 96));
    dc.Resize(1);
    ExpectView(dc, 40, 30);
}
