#pragma once
// Picture utilities: encoding GDI+ pictures by MIME type into movable global memory, copying
// bitmaps and converting them to CMYK, and turning metafiles into enhanced metafiles.
// Every global block returned is GMEM_MOVEABLE and belongs to the caller; every picture or
// handle returned is new and belongs to the caller.
#include <windows.h>
#include <gdiplus.h>

namespace eg_gi
{
class ImageAide
{
public:
    ImageAide() = delete;

    // Index of the installed encoder whose MIME type equals mime exactly (its class id in
    // clsid); -1 when there is none.
    static int GetCodecClsid(const WCHAR* mime, GUID* clsid);
    // The picture encoded in its format; null on failure. A metafile gives its enhanced-metafile
    // bytes, and format becomes its raw format unless it names EMF or WMF.
    static HGLOBAL GetImageData(Gdiplus::Image* picture, GUID& format);
    // The picture encoded by its own format, else by mime (JPEG without one); a metafile gives its
    // enhanced-metafile bytes.
    static HGLOBAL GetImageData(Gdiplus::Image* picture, const WCHAR* mime);
    // The bytes of an enhanced metafile of the metafile, or null.
    static HGLOBAL GetImageData(Gdiplus::Metafile* metafile);
    // An enhanced metafile of the metafile (a Windows one is recorded again on the display at its
    // size), or null.
    static HENHMETAFILE CreateEnhMetaFileFrom(Gdiplus::Metafile* metafile);
    static HGLOBAL GetBitmapData(Gdiplus::Bitmap* bitmap, GUID* clsid, Gdiplus::EncoderParameters* params);
    // Kind 4 BMP, 5 JPEG, 6 GIF, 7 PNG, 8 TIFF; quality for 5, 6 and 8; cmyk for 5 and 8.
    static HGLOBAL GetBitmapData(Gdiplus::Bitmap* bitmap, int kind, int quality, int cmyk);
    // A new 32-bit CMYK bitmap (bytes c, m, y, k; alpha dropped), or null.
    static Gdiplus::Bitmap* GetCMYKBitmapFrom(Gdiplus::Bitmap* bitmap);
    // A new 32-bit ARGB bitmap, transparent white, with the picture drawn on it; null on failure.
    static Gdiplus::Bitmap* MakeBitmap(Gdiplus::Image* picture);
};

} // namespace eg_gi
