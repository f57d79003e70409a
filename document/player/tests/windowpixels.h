#pragma once
// The pixels a top-level window shows, read back from its surface for the stage's drawing tests.
#include <user_backend.h>
#include <windows.h>

#include <cstring>

namespace toolbartest
{
// The window's pixel at (x, y) as stored: 0xAARRGGBB.
inline DWORD Pixel(HWND w, int x, int y)
{
    cairo_surface_t* s = PlatformWindowSurface(w);
    cairo_surface_flush(s);
    DWORD p;
    std::memcpy(&p, cairo_image_surface_get_data(s) + (size_t)y * cairo_image_surface_get_stride(s) + x * 4, 4);
    return p;
}
} // namespace toolbartest
