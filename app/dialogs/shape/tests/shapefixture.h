#pragma once
// What the shape dialogs' tests share: the middle of a control's area, where a click lands, and
// a picture drawn pixel by pixel, encoded as the program stores pictures.
#include <afxwin.h>
#include <gdiplus.h>

#include <functional>
#include <string>

#include "graphics/render/egimageaide.h"
#include "testsupport/testsupport.h"

namespace shapetest
{
inline POINT Centre(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The picture's bytes in the kind (7 PNG, 5 JPEG) at quality 90; empty when it cannot be encoded.
inline std::string EncodedPicture(int kind, int w, int h, const std::function<Gdiplus::ARGB(int x, int y)>& colour)
{
    Gdiplus::Bitmap bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) bitmap.SetPixel(x, y, Gdiplus::Color(colour(x, y)));
    return testsupport::TakeBlockBytes(eg_gi::ImageAide::GetBitmapData(&bitmap, kind, 90, 0));
}
} // namespace shapetest
