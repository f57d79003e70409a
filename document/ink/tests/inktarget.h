#pragma once
// An offscreen layer of a window's device context for the ink tests, drawn in page units =
// pixels, with its pixels and a picture of it.
#include <gtest/gtest.h>

#include <d2d_platform.h>
#include <windows.h>

#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/testing/playwindow_fixture.h"

#include <cairo.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace inktest
{
// An offscreen layer of a window's device context, drawn in page units = pixels.
struct InkTarget
{
    explicit InkTarget(int w = 240, int h = 120) : window(playtest::PlayWindow(w, h))
    {
        EXPECT_EQ(1, device.Create(window, 96));
        device.Resize(1);
        EXPECT_EQ(1, layer.Create(&device, 1));
    }
    ~InkTarget()
    {
        layer.Destroy();
        device.Destroy();
        DestroyWindow(window);
    }
    template <class F> void Draw(F f, int clear = 1)
    {
        ASSERT_EQ(1, layer.BeginDraw());
        if (clear) layer.Clear(D2DColorF((DWORD)0));
        f(&layer);
        ASSERT_EQ(1, layer.EndDraw());
    }
    // Writes the layer as a PNG: 1 when written.
    int Save(const std::string& path)
    {
        cairo_surface_t* s = PlatformD2DTargetSurface(layer.GetRenderTarget());
        if (!s) return 0;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        cairo_surface_flush(s);
        return cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS ? 1 : 0;
    }
    DWORD At(int x, int y)
    {
        cairo_surface_t* s = PlatformD2DTargetSurface(layer.GetRenderTarget());
        if (!s) return 0xDEADBEEF;
        cairo_surface_flush(s);
        DWORD p;
        std::memcpy(&p, cairo_image_surface_get_data(s) + (size_t)y * cairo_image_surface_get_stride(s) + x * 4, 4);
        return p;
    }
    HWND window;
    D2DDeviceContext device;
    D2DBitmapRenderTarget layer;
};

} // namespace inktest
