#pragma once
// Where a drawing test finds ink on a surface: the box of the inked pixels and their count.
#include <algorithm>

#include "testsupport/testsupport.h"

namespace testsupport
{
// Right and bottom inclusive; no ink leaves count 0 and right and bottom -1.
struct InkBox
{
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int count = 0;
};

// The pixels of [left, right) x [top, bottom), cut to the surface, that inked(pixel) calls ink.
template <class Inked>
InkBox InkWhere(const DibSurface& s, int left, int top, int right, int bottom, Inked&& inked)
{
    InkBox ink;
    for (int y = std::max(0, top); y < std::min(s.height(), bottom); y++)
        for (int x = std::max(0, left); x < std::min(s.width(), right); x++)
            if (inked(s.Pixel(x, y)))
            {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ink.count++;
            }
    return ink;
}
} // namespace testsupport
