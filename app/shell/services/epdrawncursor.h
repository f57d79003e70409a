#pragma once
// A 32 x 32 cursor drawn in code, in the stored form a module's RT_CURSOR resource takes: the
// hot spot, the picture's header for twice its height, its colour rows bottom-up and the AND
// mask, set where a pixel is clear.
#include <windows.h>

constexpr int kDrawnCursorSide = 32;

struct epDrawnCursor
{
    WORD hotX, hotY;
    BITMAPINFOHEADER header;
    DWORD pixels[kDrawnCursorSide * kDrawnCursorSide];
    BYTE mask[kDrawnCursorSide * kDrawnCursorSide / 8];
};

// The cursor whose pixel at (x, y), counted from the top left, is argbAt(x, y).
template <class ArgbAt> epDrawnCursor epDrawCursor(WORD hotX, WORD hotY, ArgbAt argbAt)
{
    constexpr int side = kDrawnCursorSide;
    epDrawnCursor c{};
    c.hotX = hotX;
    c.hotY = hotY;
    c.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), side, 2 * side, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++)
        {
            const DWORD argb = argbAt(x, y);
            const int row = side - 1 - y;
            c.pixels[row * side + x] = argb;
            if (!argb) c.mask[row * (side / 8) + x / 8] |= (BYTE)(0x80 >> (x % 8));
        }
    return c;
}
