#pragma once
// A drawing target like a window's: an ARGB32 image surface reached through a device context
// without a bitmap of its own, so that code which buffers such targets takes its buffered path.
// With it, the comparison of a drawing made in place and one made through the buffer.
#include <windows.h>
#include <cairo.h>
#include <gdi_surface.h>

#include <cstdint>

namespace testsupport
{
class WindowSurface
{
public:
    WindowSurface(int width, int height)
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
          m_dc(GdiCreateSurfaceDC(m_surface))
    {
    }
    ~WindowSurface()
    {
        if (m_dc) ::DeleteDC(m_dc);
        cairo_surface_destroy(m_surface);
    }
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    // Null when the platform refused the surface.
    HDC dc() const { return m_dc; }
    void Fill(DWORD argb)
    {
        Flush();
        const int width = cairo_image_surface_get_width(m_surface);
        const int height = cairo_image_surface_get_height(m_surface);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Row(y)[x] = argb;
        cairo_surface_mark_dirty(m_surface);
    }
    // Makes what was drawn readable by Pixel.
    void Flush() { cairo_surface_flush(m_surface); }
    DWORD Pixel(int x, int y) const { return Row(y)[x]; }

private:
    uint32_t* Row(int y) const
    {
        auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(m_surface));
        return data + (size_t)y * (cairo_image_surface_get_stride(m_surface) / 4);
    }

    cairo_surface_t* m_surface;
    HDC m_dc;
};

struct PixelDifferences
{
    // Pixels whose colour (alpha aside) differs between the two drawings.
    int differing = 0;
    // Pixels of the first drawing outside the area that are no longer the marker.
    int touchedOutside = 0;
};

// Compares two drawings of width x height made onto targets filled with marker.
template <class First, class Second>
PixelDifferences ComparePixels(const First& first, const Second& second, int width, int height,
                               const RECT& area, DWORD marker)
{
    PixelDifferences out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const DWORD p = first.Pixel(x, y) & 0xFFFFFFu, q = second.Pixel(x, y) & 0xFFFFFFu;
            const bool in = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
            out.differing += p != q ? 1 : 0;
            if (!in) out.touchedOutside += p != (marker & 0xFFFFFFu) ? 1 : 0;
        }
    return out;
}
} // namespace testsupport
