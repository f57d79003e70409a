#include "graphics/render/egimageaide.h"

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
} // namespace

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
