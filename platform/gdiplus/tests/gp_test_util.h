#pragma once
// Shared helpers of the GDI+ stand-in's tests: a drawing surface and pixel checks.
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <memory>

namespace gptest
{

using namespace Gdiplus;

const ARGB kWhite = 0xffffffff;
const ARGB kBlack = 0xff000000;
const ARGB kRed = 0xffff0000;
const ARGB kBlue = 0xff0000ff;

// A white bitmap with a graphics on it.
struct Canvas
{
    explicit Canvas(INT w = 100, INT h = 100, ARGB background = 0xffffffff)
        : bitmap(std::make_unique<Bitmap>(w, h, PixelFormat32bppARGB))
    {
        graphics = std::make_unique<Graphics>(bitmap.get());
        graphics->Clear(Color(background));
    }
    ARGB At(INT x, INT y)
    {
        Color c;
        bitmap->GetPixel(x, y, &c);
        return c.GetValue();
    }
    // Pixels of the colour within the rectangle.
    int Count(ARGB argb, INT x0 = 0, INT y0 = 0, INT x1 = -1, INT y1 = -1)
    {
        if (x1 < 0) x1 = (INT)bitmap->GetWidth();
        if (y1 < 0) y1 = (INT)bitmap->GetHeight();
        int n = 0;
        for (INT y = y0; y < y1; ++y)
            for (INT x = x0; x < x1; ++x)
                n += At(x, y) == argb;
        return n;
    }
    std::unique_ptr<Bitmap> bitmap;
    std::unique_ptr<Graphics> graphics;
};

inline int Channel(ARGB c, int shift)
{
    return (int)((c >> shift) & 0xff);
}

} // namespace gptest
