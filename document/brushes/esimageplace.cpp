// Placing a picture: its size in document units, its placement in a frame and its cropped
// parts. The canvas's picture handle and the picture brushes (a floor below it) share them.
#include "document/brushes/esimageplace.h"

#include "document/core/esdtimg.h"

#include <cmath>

// Sizes a picture in document units, places it in a frame and cuts parts out of bitmaps. Placement
// works from the pixel size and asks for the logical size only at fit 7; cutting stays in pixels.
// Nothing is kept between calls: results come back in the rectangles or as a picture pointer. 192
// pixels at 96 dpi are 2 inches, or 20320 units.
zSize esPictureLogicalSize(esDtImg* picture)
{
    Gdiplus::Image* image = picture ? picture->GetImage() : nullptr;
    if (!image) return zSize(4000, 4000);
    float dpiX = image->GetHorizontalResolution();
    float dpiY = image->GetVerticalResolution();
    // One unusable resolution replaces both, so width and height keep the same scale.
    if (!(dpiX > 0) || !(dpiY > 0)) dpiX = dpiY = 96.0f;
    const float w = (float)picture->GetWidth() / dpiX * 25.4f * 400.0f;
    const float h = (float)picture->GetHeight() / dpiY * 25.4f * 400.0f;
    return zSize((LONG)std::floor(w), (LONG)std::floor(h));
}

// The picture passed in comes back when there is nothing to cut or the copy fails, so compare
// pointers before treating the result as a new object.
esDtImg* esPictureClip(esDtImg* picture, const RECT* r)
{
    Gdiplus::Image* image = picture ? picture->GetImage() : nullptr;
    if (!r || !image || image->GetType() != Gdiplus::ImageTypeBitmap) return picture;
    const int w = (int)picture->GetWidth(), h = (int)picture->GetHeight();
    if (w <= 0 || h <= 0) return picture;
    RECT c = *r;
    if (c.left < 0) c.left = 0;
    if (c.top < 0) c.top = 0;
    if (c.right > w) c.right = w;
    if (c.bottom > h) c.bottom = h;
    if (c.right <= c.left || c.bottom <= c.top || (c.left == 0 && c.top == 0 && c.right == w && c.bottom == h))
        return picture;
    Gdiplus::Bitmap* part = static_cast<Gdiplus::Bitmap*>(image)->Clone(
        (INT)c.left, (INT)c.top, (INT)(c.right - c.left), (INT)(c.bottom - c.top), Gdiplus::PixelFormat32bppARGB);
    if (!part) return picture;
    GUID format = picture->GetRawFormat();
    return esDtImg::FromImage(part, format);
}

int esPicturePlace(esDtImg* picture, Gdiplus::RectF& dest, Gdiplus::RectF& src, int fit, int pixelSize)
{
    // Written as !(x > 0) so that a NaN size is turned away too.
    if (!picture || fit < 1 || fit > 7 || !(dest.Width > 0) || !(dest.Height > 0)) return 0;
    const float w = (float)picture->GetWidth(), h = (float)picture->GetHeight();
    if (!(w > 0) || !(h > 0)) return 0;
    const float W = dest.Width, H = dest.Height;
    const float rd = W / H, ri = w / h;
    src = Gdiplus::RectF(0, 0, w, h);
    if (fit == 7)
    {
        float sw = w, sh = h;
        if (!pixelSize)
        {
            const zSize logical = esPictureLogicalSize(picture);
            sw = (float)logical.cx;
            sh = (float)logical.cy;
        }
        // Too large in either direction, the picture falls back to fit 2 and is shrunk whole into
        // the frame.
        if (sw <= W && sh <= H)
        {
            dest = Gdiplus::RectF(dest.X + (W - sw) / 2, dest.Y + (H - sh) / 2, sw, sh);
            return 1;
        }
        fit = 2;
    }
    // A 400 x 200 picture in a 100 x 100 frame has ri 2 and rd 1, so wider is true: fit 1 shows
    // the middle 200 pixels from x = 100, fit 2 makes dest 50 high and 25 down.
    const bool wider = rd <= ri;
    switch (fit)
    {
    case 1:
        if (wider)
        {
            const float part = w * rd / ri;
            src = Gdiplus::RectF((w - part) / 2, 0, part, h);
        }
        else
        {
            const float part = h * ri / rd;
            src = Gdiplus::RectF(0, (h - part) / 2, w, part);
        }
        break;
    case 2:
        if (wider)
        {
            const float nh = H * rd / ri;
            dest = Gdiplus::RectF(dest.X, dest.Y + (H - nh) / 2, W, nh);
        }
        else
        {
            const float nw = W * ri / rd;
            dest = Gdiplus::RectF(dest.X + (W - nw) / 2, dest.Y, nw, H);
        }
        break;
    // The full frame height is used: a wide picture is cropped on the far side, a narrow one
    // leaves frame space there.
    case 3:
    case 4:
        if (wider)
        {
            const float part = h * rd;
            src = Gdiplus::RectF(fit == 3 ? 0 : w - part, 0, part, h);
        }
        else
        {
            const float nw = W * ri / rd;
            dest = Gdiplus::RectF(fit == 3 ? dest.X : dest.X + W - nw, dest.Y, nw, H);
        }
        break;
    // The same with the full frame width, cropping or leaving space at the far edge.
    case 5:
    case 6:
        if (wider)
        {
            const float nh = H * rd / ri;
            dest = Gdiplus::RectF(dest.X, fit == 5 ? dest.Y : dest.Y + H - nh, W, nh);
        }
        else
        {
            const float part = w / rd;
            src = Gdiplus::RectF(0, fit == 5 ? 0 : h - part, w, part);
        }
        break;
    }
    return 1;
}
