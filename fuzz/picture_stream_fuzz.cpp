// Picture bytes decoded through a stream, as the picture cache decodes stored pictures: no
// input may crash the decoders, and a decoded picture is drawn once.
#include <windows.h>
#include <gdiplus.h>
#include <objidl.h>

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (4u << 20))
    {
        return 0;
    }
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block)
    {
        return 0;
    }
    if (size)
    {
        std::memcpy(GlobalLock(block), data, size);
        GlobalUnlock(block);
    }
    IStream* stream = nullptr;
    if (CreateStreamOnHGlobal(block, TRUE, &stream) == S_OK && stream)
    {
        Gdiplus::Image image(stream, FALSE);
        if (image.GetLastStatus() == Gdiplus::Ok && image.GetWidth() <= 4096 && image.GetHeight() <= 4096)
        {
            Gdiplus::Bitmap target(32, 32, Gdiplus::PixelFormat32bppARGB);
            Gdiplus::Graphics graphics(&target);
            graphics.DrawImage(&image, 0, 0, 32, 32);
        }
        stream->Release();
    }
    else
    {
        GlobalFree(block);
    }
    return 0;
}
