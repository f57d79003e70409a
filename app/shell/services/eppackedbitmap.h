#pragma once
// The program's own small pictures, drawn in code when it is compiled and registered as bitmap
// resources: the header and the 32-bit pixels after it, as a packed DIB holds them.
#include <windows.h>

template <int W, int H>
struct epPackedBitmap
{
    BITMAPINFOHEADER header;
    DWORD pixels[W * H];
};

// A W x H picture whose pixel (x, y), counted from the top, is colour(x, y).
template <int W, int H, typename F>
constexpr epPackedBitmap<W, H> epPaintPacked(F colour)
{
    epPackedBitmap<W, H> p{};
    p.header.biSize = sizeof(BITMAPINFOHEADER);
    p.header.biWidth = W;
    p.header.biHeight = H;
    p.header.biPlanes = 1;
    p.header.biBitCount = 32;
    p.header.biCompression = BI_RGB;
    p.header.biSizeImage = sizeof(p.pixels);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            p.pixels[(H - 1 - y) * W + x] = colour(x, y); // rows bottom-up
    return p;
}
