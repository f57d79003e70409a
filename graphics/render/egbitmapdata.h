#pragma once
// A block of 32-bit pixels (B, G, R, A in memory) placed on a device, into which the software
// gradients paint and which can be alpha-blended onto a device context.
#include <windows.h>
#include <gdiplus.h>
#include "base/znocopy.h"

namespace eg_gi
{
class eg_bitmap_data
{
public:
    // Empty block that will own the pixels it allocates.
    explicit eg_bitmap_data(int bottomUp = 0);
    // Wraps caller memory at (0, 0); the pixels are not owned.
    eg_bitmap_data(UINT width, UINT height, UINT stride, BYTE* pixels, int bottomUp);
    virtual ~eg_bitmap_data();

    // A copy would share the pixel memory with the block it came from.
    Z_NO_COPY(eg_bitmap_data);

    // New owned pixels (contents undefined) for a block at (0, 0) of the given size.
    void initialize(int width, int height);
    // The same for the rectangle: position (left, top).
    void initialize(const RECT& rect);
    // The box around the polygon, one pixel wider on each side, within the clip; 0 when
    // there are fewer than three points or nothing is left.
    int initialize(const RECT& clip, const Gdiplus::PointF* points, int count);

    int is_valid() const;

    // Alpha-blends the premultiplied block onto the device context at (x, y).
    void blend_to_hdc(HDC hdc, BYTE alpha) const;

    // Start of picture row r (top row 0), whichever way the rows lie in memory.
    BYTE* row(UINT r) const;

    int x;
    int y;
    UINT width;
    UINT height;
    UINT stride;
    BYTE* pixels;
    int owns;
    int bottom_up;

private:
    void free_pixels();
};
} // namespace eg_gi
