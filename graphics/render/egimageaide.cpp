#include "graphics/render/egimageaide.h"

#include <objidl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace eg_gi
{
namespace
{
bool SameText(const WCHAR* a, const WCHAR* b)
{
    if (!a || !b)
    {
        return false;
    }
    for (; *a && *a == *b; ++a, ++b)
    {
    }
    return *a == *b;
}
bool SameGuid(const GUID& a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

// The MIME type of the four formats that have one; null for any other.
const WCHAR* MimeOf(const GUID& format)
{
    if (SameGuid(format, Gdiplus::ImageFormatGIF)) return u"image/gif";
    if (SameGuid(format, Gdiplus::ImageFormatJPEG)) return u"image/jpeg";
    if (SameGuid(format, Gdiplus::ImageFormatTIFF)) return u"image/tiff";
    if (SameGuid(format, Gdiplus::ImageFormatPNG)) return u"image/png";
    return nullptr;
}

// Encodes into a new movable block through a stream that does not own it.
HGLOBAL SaveToBlock(Gdiplus::Image* picture, const CLSID* clsid, const Gdiplus::EncoderParameters* params)
{
    if (!picture || !clsid)
    {
        return nullptr;
    }
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 0);
    if (!block)
    {
        return nullptr;
    }
    IStream* stream = nullptr;
    if (CreateStreamOnHGlobal(block, FALSE, &stream) != S_OK || !stream)
    {
        GlobalFree(block);
        return nullptr;
    }
    const Gdiplus::Status status = picture->Save(stream, clsid, params);
    // The stream may have moved the block while it grew: ask it for the one it holds now.
    HGLOBAL now = nullptr;
    GetHGlobalFromStream(stream, &now);
    stream->Release();
    if (now)
    {
        block = now;
    }
    if (status != Gdiplus::Ok)
    {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}
} // namespace

HGLOBAL ImageAide::GetImageData(Gdiplus::Image* picture, GUID& format)
{
    if (!picture)
    {
        return nullptr;
    }
    if (picture->GetType() == Gdiplus::ImageTypeMetafile)
    {
        if (!SameGuid(format, Gdiplus::ImageFormatEMF) && !SameGuid(format, Gdiplus::ImageFormatWMF))
        {
            picture->GetRawFormat(&format);
        }
        // Images are not polymorphic here: a metafile picture is a Metafile by its type.
        return GetImageData(static_cast<Gdiplus::Metafile*>(picture));
    }
    const WCHAR* mime = MimeOf(format);
    GUID clsid{};
    if (GetCodecClsid(mime ? mime : u"image/jpeg", &clsid) < 0)
    {
        return nullptr;
    }
    return SaveToBlock(picture, &clsid, nullptr);
}

HGLOBAL ImageAide::GetImageData(Gdiplus::Image* picture, const WCHAR* mime)
{
    if (!picture)
    {
        return nullptr;
    }
    if (picture->GetType() == Gdiplus::ImageTypeMetafile)
    {
        return GetImageData(static_cast<Gdiplus::Metafile*>(picture));
    }
    GUID raw{};
    picture->GetRawFormat(&raw);
    const WCHAR* own = MimeOf(raw);
    const WCHAR* use = own ? own : (mime ? mime : u"image/jpeg");
    GUID clsid{};
    if (GetCodecClsid(use, &clsid) < 0 &&
        GetCodecClsid(SameGuid(raw, Gdiplus::ImageFormatPNG) ? u"image/jpeg" : u"image/png", &clsid) < 0)
    {
        return nullptr;
    }
    return SaveToBlock(picture, &clsid, nullptr);
}

HGLOBAL ImageAide::GetBitmapData(Gdiplus::Bitmap* bitmap, GUID* clsid, Gdiplus::EncoderParameters* params)
{
    return SaveToBlock(bitmap, clsid, params);
}

HGLOBAL ImageAide::GetBitmapData(Gdiplus::Bitmap* bitmap, int kind, int quality, int cmyk)
{
    static const WCHAR* const kMimes[] = {u"image/bmp", u"image/jpeg", u"image/gif", u"image/png", u"image/tiff"};
    if (!bitmap || kind < 4 || kind > 8)
    {
        return nullptr;
    }
    GUID clsid{};
    GetCodecClsid(kMimes[kind - 4], &clsid);
    LONG value = quality;
    Gdiplus::EncoderParameters params{};
    params.Count = 1;
    params.Parameter[0].Guid = Gdiplus::EncoderQuality;
    params.Parameter[0].NumberOfValues = 1;
    params.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
    params.Parameter[0].Value = &value;
    const bool withQuality = kind == 5 || kind == 6 || kind == 8;
    if ((kind == 5 || kind == 8) && cmyk)
    {
        std::unique_ptr<Gdiplus::Bitmap> converted(GetCMYKBitmapFrom(bitmap));
        if (!converted)
        {
            return nullptr;
        }
        return SaveToBlock(converted.get(), &clsid, &params);
    }
    return SaveToBlock(bitmap, &clsid, withQuality ? &params : nullptr);
}

Gdiplus::Bitmap* ImageAide::GetCMYKBitmapFrom(Gdiplus::Bitmap* bitmap)
{
    if (!bitmap)
    {
        return nullptr;
    }
    const INT width = static_cast<INT>(bitmap->GetWidth());
    const INT height = static_cast<INT>(bitmap->GetHeight());
    auto out = std::make_unique<Gdiplus::Bitmap>(width, height, Gdiplus::PixelFormat32bppCMYK);
    if (out->GetLastStatus() != Gdiplus::Ok)
    {
        return nullptr;
    }
    const Gdiplus::Rect rect(0, 0, width, height);
    Gdiplus::BitmapData src{}, dst{};
    const bool srcLocked =
        bitmap->LockBits(&rect, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppARGB, &src) == Gdiplus::Ok;
    const bool dstLocked =
        out->LockBits(&rect, Gdiplus::ImageLockModeWrite, Gdiplus::PixelFormat32bppCMYK, &dst) == Gdiplus::Ok;
    if (srcLocked && dstLocked)
    {
        for (INT y = 0; y < height; ++y)
        {
            const BYTE* in = static_cast<const BYTE*>(src.Scan0) + static_cast<ptrdiff_t>(y) * src.Stride;
            BYTE* px = static_cast<BYTE*>(dst.Scan0) + static_cast<ptrdiff_t>(y) * dst.Stride;
            for (INT x = 0; x < width; ++x, in += 4, px += 4)
            {
                // Memory order of 32-bit ARGB is B, G, R, A; of CMYK c, m, y, k. Alpha is dropped.
                int c = 255 - in[2], m = 255 - in[1], ye = 255 - in[0];
                const int k = std::min(c, std::min(m, ye));
                px[0] = static_cast<BYTE>(c - k);
                px[1] = static_cast<BYTE>(m - k);
                px[2] = static_cast<BYTE>(ye - k);
                px[3] = static_cast<BYTE>(k);
            }
        }
    }
    if (srcLocked)
    {
        bitmap->UnlockBits(&src);
    }
    if (dstLocked)
    {
        out->UnlockBits(&dst);
    }
    if (!srcLocked || !dstLocked)
    {
        return nullptr;
    }
    return out.release();
}

int ImageAide::GetCodecClsid(const WCHAR* mime, GUID* clsid)
{
    UINT count = 0, size = 0;
    if (Gdiplus::GdipGetImageEncodersSize(&count, &size) != Gdiplus::Ok || count == 0 || size == 0)
    {
        return -1;
    }
    // The list is one block: the records, then the texts they point to.
    std::unique_ptr<BYTE[]> block(new (std::nothrow) BYTE[size]);
    if (!block)
    {
        return -1;
    }
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(block.get());
    if (Gdiplus::GdipGetImageEncoders(count, size, codecs) != Gdiplus::Ok)
    {
        return -1;
    }
    for (UINT i = 0; i < count; ++i)
    {
        if (SameText(codecs[i].MimeType, mime))
        {
            if (clsid)
            {
                *clsid = codecs[i].Clsid;
            }
            return static_cast<int>(i);
        }
    }
    return -1;
}

HENHMETAFILE ImageAide::CreateEnhMetaFileFrom(Gdiplus::Metafile* metafile)
{
    if (!metafile)
    {
        return nullptr;
    }
    Gdiplus::MetafileHeader header;
    if (metafile->GetMetafileHeader(&header) != Gdiplus::Ok)
    {
        return nullptr;
    }
    if (header.GetType() > Gdiplus::MetafileTypeWmfPlaceable)
    {
        std::unique_ptr<Gdiplus::Metafile> clone(metafile->Clone());
        HENHMETAFILE emf = nullptr;
        if (clone)
        {
            Gdiplus::GdipGetHemfFromMetafile(clone.get(), &emf);
        }
        if (emf)
        {
            return emf;
        }
    }
    // A Windows metafile (or no handle): recorded again on the display, framed by its size in the
    // display's hundredths of a millimetre (the multiplications first, in integers).
    HDC ref = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    if (!ref)
    {
        return nullptr;
    }
    const INT width = static_cast<INT>(metafile->GetWidth()), height = static_cast<INT>(metafile->GetHeight());
    const RECT frame{0, 0, width * GetDeviceCaps(ref, HORZSIZE) * 100 / GetDeviceCaps(ref, HORZRES),
                     height * GetDeviceCaps(ref, VERTSIZE) * 100 / GetDeviceCaps(ref, VERTRES)};
    HDC rec = CreateEnhMetaFileW(ref, nullptr, &frame, nullptr);
    HENHMETAFILE emf = nullptr;
    if (rec)
    {
        {
            Gdiplus::Graphics graphics(rec);
            graphics.DrawImage(metafile, 0, 0, width, height);
        }
        emf = CloseEnhMetaFile(rec);
    }
    DeleteDC(ref);
    return emf;
}

HGLOBAL ImageAide::GetImageData(Gdiplus::Metafile* metafile)
{
    HENHMETAFILE emf = CreateEnhMetaFileFrom(metafile);
    if (!emf)
    {
        return nullptr;
    }
    HGLOBAL block = nullptr;
    const UINT size = GetEnhMetaFileBits(emf, 0, nullptr);
    if (size && (block = GlobalAlloc(GMEM_MOVEABLE, size)) != nullptr)
    {
        void* bytes = GlobalLock(block);
        if (!bytes || GetEnhMetaFileBits(emf, size, static_cast<BYTE*>(bytes)) != size)
        {
            if (bytes)
            {
                GlobalUnlock(block);
            }
            GlobalFree(block);
            block = nullptr;
        }
        else
        {
            GlobalUnlock(block);
        }
    }
    DeleteEnhMetaFile(emf);
    return block;
}

Gdiplus::Bitmap* ImageAide::MakeBitmap(Gdiplus::Image* picture)
{
    if (!picture)
    {
        return nullptr;
    }
    const INT width = static_cast<INT>(picture->GetWidth());
    const INT height = static_cast<INT>(picture->GetHeight());
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, Gdiplus::PixelFormat32bppARGB);
    if (bitmap->GetLastStatus() != Gdiplus::Ok)
    {
        return nullptr;
    }
    Gdiplus::Graphics graphics(bitmap.get());
    graphics.Clear(Gdiplus::Color(0x00FFFFFF));
    graphics.DrawImage(picture, 0, 0, width, height);
    return bitmap.release();
}

} // namespace eg_gi
