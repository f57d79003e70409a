#pragma once
// A visible popup window of a given client size that the slideshow's device context can present
// into, for the player and presenter tests.
#include <windows.h>

#include <cairo.h>
#include <user_backend.h>

#include <cstring>

namespace playtest
{
inline LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM w, LPARAM l)
{
    return DefWindowProcW(hwnd, message, w, l);
}

inline HWND PlayWindow(int width, int height)
{
    static bool registered = false;
    if (!registered)
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = u"PlayWindowTest";
        RegisterClassW(&wc);
        registered = true;
    }
    return CreateWindowExW(0, u"PlayWindowTest", u"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                           nullptr, nullptr);
}

// The pixel of the window's surface at (x, y) as the platform last presented it; 0 without one.
inline DWORD WindowPixel(HWND w, int x, int y)
{
    cairo_surface_t* s = PlatformWindowSurface(w);
    if (!s) return 0;
    cairo_surface_flush(s);
    DWORD p;
    std::memcpy(&p, cairo_image_surface_get_data(s) + (size_t)y * cairo_image_surface_get_stride(s) + x * 4, 4);
    return p;
}
} // namespace playtest
