#pragma once
// Shared helpers of the graphics tests: an off-screen 32-bit surface behind a memory device
// context, pixel access and colour comparison.
#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace gravlin_test
{
inline DWORD read_pixel(const BYTE* pixels, UINT stride, int x, int y)
{
    DWORD v;
    std::memcpy(&v, pixels + (size_t)y * stride + (size_t)x * 4, 4);
    return v;
}

inline int channel(DWORD argb, int shift)
{
    return (int)((argb >> shift) & 0xFF);
}
inline int alpha(DWORD argb)
{
    return channel(argb, 24);
}
inline int red(DWORD argb)
{
    return channel(argb, 16);
}
inline int green(DWORD argb)
{
    return channel(argb, 8);
}
inline int blue(DWORD argb)
{
    return channel(argb, 0);
}

// Every channel within tolerance (anti-aliasing and rounding differ by a step or two).
inline bool near_color(DWORD a, DWORD b, int tolerance = 2)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        if (std::abs(channel(a, shift) - channel(b, shift)) > tolerance) return false;
    }
    return true;
}

// A top-down 32-bit DIB section selected into a memory device context.
class Surface
{
public:
    Surface(int width, int height) : m_width(width), m_height(height)
    {
        m_dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info;
        std::memset(&info, 0, sizeof(info));
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = (BYTE*)bits;
        m_old = SelectObject(m_dc, m_bitmap);
    }
    ~Surface()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC dc() const { return m_dc; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    BYTE* bits() const { return m_bits; }
    // B, G, R, A as one ARGB word (premultiplied as the surface keeps it).
    DWORD pixel(int x, int y) const { return read_pixel(m_bits, (UINT)m_width * 4, x, y); }
    void fill(DWORD argb)
    {
        for (int i = 0; i < m_width * m_height; i++)
            std::memcpy(m_bits + (size_t)i * 4, &argb, 4);
    }
    // Pixels whose colour differs from the background.
    int count_not(DWORD background, int tolerance = 8) const
    {
        int n = 0;
        for (int y = 0; y < m_height; y++)
            for (int x = 0; x < m_width; x++)
                if (!near_color(pixel(x, y), background, tolerance)) n++;
        return n;
    }

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    BYTE* m_bits = nullptr;
};
} // namespace gravlin_test
