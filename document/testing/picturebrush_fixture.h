#pragma once
// What the picture and texture brush tests draw with: a picture red on its left half and blue on
// its right, and an off-screen surface to paint it on through a page renderer.
#include <gdiplus.h>

#include "document/core/esdtimg.h"
#include "document/core/espagerender.h"
#include "document/core/esrender.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

namespace picturebrush
{
// A w x h bitmap, red on the left half and blue on the right.
inline Gdiplus::Bitmap* HalvesBitmap(int w, int h)
{
    auto* bitmap = new Gdiplus::Bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            bitmap->SetPixel(x, y, x < w / 2 ? Gdiplus::Color(255, 255, 0, 0) : Gdiplus::Color(255, 0, 0, 255));
    return bitmap;
}

inline esDtImg* HalvesPicture(int w = 8, int h = 8)
{
    return esDtImg::FromImage(HalvesBitmap(w, h));
}

// A white surface; each Draw paints on it through a fresh renderer (a tool picture's when asked).
struct PictureCanvas
{
    explicit PictureCanvas(int w = 80, int h = 40) : dib(w, h) { dib.Fill(0xFFFFFFFF); }
    template <class Paint> void Draw(Paint paint, bool tool = false)
    {
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, 1, 1);
        if (tool) render.SetModeFlags(render.GetModeFlags() | ES_MODE_TOOL);
        paint(&render);
    }
    bool Is(int x, int y, DWORD colour, int tolerance = 10) const
    {
        return testsupport::NearColor(dib.Pixel(x, y), colour, tolerance);
    }
    testsupport::DibSurface dib;
};
} // namespace picturebrush
