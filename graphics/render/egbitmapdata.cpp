// A block of 32-bit pixels placed on a device, for the software painters.
#include "graphics/render/egbitmapdata.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace eg_gi
{
// Holds a rectangle of 32-bit pixels with its device position, either in memory it allocates or in
// memory lent by a caller. The initialize() overloads all end in the one taking a width and
// height, which frees old pixels and allocates new ones. The owns flag decides whether
// free_pixels() releases the memory. Painters reach rows through row(), and blend_to_hdc() copies
// the finished pixels to a device context.
eg_bitmap_data::eg_bitmap_data(int bottomUp)
    : x(0), y(0), width(0), height(0), stride(0), pixels(nullptr), owns(1), bottom_up(bottomUp)
{
}

eg_bitmap_data::eg_bitmap_data(UINT w, UINT h, UINT s, BYTE* p, int bottomUp)
    : x(0), y(0), width(w), height(h), stride(s), pixels(p), owns(0), bottom_up(bottomUp)
{
}

eg_bitmap_data::~eg_bitmap_data()
{
    free_pixels();
}

void eg_bitmap_data::free_pixels()
{
    if (owns && pixels) std::free(pixels);
    // Clearing the pointer keeps a later call, such as the destructor's, from freeing the same
    // memory twice.
    pixels = nullptr;
}

void eg_bitmap_data::initialize(int w, int h)
{
    // Must come before owns is set to 1, since the flag still describes the old pixels here; lent
    // memory would otherwise be freed.
    free_pixels();
    x = 0;
    y = 0;
    width = (UINT)std::max(w, 0);
    height = (UINT)std::max(h, 0);
    stride = width * 4;
    size_t bytes = (size_t)stride * height;
    pixels = bytes ? (BYTE*)std::malloc(bytes) : nullptr;
    owns = 1;
}

void eg_bitmap_data::initialize(const RECT& rect)
{
    // The sized overload resets x and y to 0, so the position is set after it.
    initialize((int)(rect.right - rect.left), (int)(rect.bottom - rect.top));
    x = rect.left;
    y = rect.top;
}

int eg_bitmap_data::initialize(const RECT& clip, const Gdiplus::PointF* points, int count)
{
    if (!points || count <= 2) return 0;
    double minX = points[0].X, maxX = points[0].X, minY = points[0].Y, maxY = points[0].Y;
    for (int i = 1; i < count; i++)
    {
        minX = std::min(minX, (double)points[i].X);
        maxX = std::max(maxX, (double)points[i].X);
        minY = std::min(minY, (double)points[i].Y);
        maxY = std::max(maxY, (double)points[i].Y);
    }
    auto to_long = [](double v) -> LONG
    {
        if (!(v == v)) return 0;
        return (LONG)std::clamp(v, -2147483647.0, 2147483647.0);
    };
    // The margin makes up for truncation toward zero: a largest x of 20.7 gives 21.7, then 21, so
    // pixel 20 lies inside the exclusive right edge.
    RECT box{to_long(minX - 1), to_long(minY - 1), to_long(maxX + 1), to_long(maxY + 1)};
    if (box.right <= box.left || box.bottom <= box.top) return 0;
    RECT r{std::max(box.left, clip.left), std::max(box.top, clip.top), std::min(box.right, clip.right),
           std::min(box.bottom, clip.bottom)};
    if (r.right <= r.left || r.bottom <= r.top) return 0;
    initialize(r);
    return 1;
}

int eg_bitmap_data::is_valid() const
{
    return width != 0 && stride == width * 4 && height != 0 && pixels != nullptr;
}

BYTE* eg_bitmap_data::row(UINT r) const
{
    // In a bottom-up block of height 10, picture row 0 is memory row 9.
    UINT memoryRow = bottom_up ? height - 1 - r : r;
    return pixels + (size_t)memoryRow * stride;
}

void eg_bitmap_data::blend_to_hdc(HDC hdc, BYTE alpha) const
{
    if (!hdc || !pixels || width == 0 || height == 0) return;
    BITMAPINFO info;
    std::memset(&info, 0, sizeof(info));
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = (LONG)width;
    // A positive height makes the section bottom-up; rows are copied in memory order, so the first
    // one lands at the bottom.
    info.bmiHeader.biHeight = (LONG)height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib || !bits)
    {
        if (dib) DeleteObject(dib);
        return;
    }
    HDC memdc = CreateCompatibleDC(hdc);
    if (!memdc)
    {
        DeleteObject(dib);
        return;
    }
    size_t rowBytes = (size_t)width * 4;
    if (stride == rowBytes)
        std::memcpy(bits, pixels, rowBytes * height);
    else
        for (UINT r = 0; r < height; r++)
            std::memcpy((BYTE*)bits + r * rowBytes, pixels + (size_t)r * stride,
                        std::min<size_t>(rowBytes, stride));
    HGDIOBJ old = SelectObject(memdc, dib);
    BLENDFUNCTION blend;
    blend.BlendOp = AC_SRC_OVER;
    blend.BlendFlags = 0;
    blend.SourceConstantAlpha = alpha;
    blend.AlphaFormat = AC_SRC_ALPHA;
    AlphaBlend(hdc, x, y, (int)width, (int)height, memdc, 0, 0, (int)width, (int)height, blend);
    // The section has to be deselected before it can be deleted.
    SelectObject(memdc, old);
    DeleteDC(memdc);
    DeleteObject(dib);
}
} // namespace eg_gi
