#pragma once
// A blank picture of w x h pixels at 96 dpi, as a style sheet's picture list holds it, for the
// tests that place or size a picture without looking at its pixels.
#include <gdiplus.h>
#include "document/core/esdtimg.h"

namespace picturetest
{
// Null when the picture cannot be made; the caller owns it.
inline esImageObj* BlankPicture(int w, int h)
{
    auto* bitmap = new Gdiplus::Bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
    esDtImg* data = esDtImg::FromImage(bitmap);
    return data ? new esImageObj(data) : nullptr;
}
} // namespace picturetest
