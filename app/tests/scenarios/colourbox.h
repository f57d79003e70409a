#pragma once
// Where a colour shows on a scenario's picture: the pixels that match and the box around them.
#include <windows.h>

#include <algorithm>

#include "platform/testing/uidriver.h"

namespace scenario
{
struct Box
{
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int n = 0;
    bool Empty() const { return n == 0; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    int CentreX() const { return (left + right) / 2; }
};

// The pixels where `is` holds (asked of each pixel made opaque), and the box around them.
template <class F> Box Where(const ui::Image& shot, F is)
{
    Box b;
    for (int y = 0; y < shot.height(); y++)
        for (int x = 0; x < shot.width(); x++)
            if (is(shot.Pixel(x, y) | 0xFF000000))
            {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
                b.n++;
            }
    return b;
}
} // namespace scenario
