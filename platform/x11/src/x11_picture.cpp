// Picture conversion for the clipboard bridge: decoded and encoded by the platform's codecs,
// within a size cap, since the bytes come from another program.
#include "platform/x11/src/x11_picture.h"

#include <gdiplus.h>
#include <objidl.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace x11
{

namespace
{

// The largest side of a picture taken from another owner, in pixels.
constexpr UINT kMaxPictureSide = 16384;

// The encoder of a MIME type, or false.
bool EncoderOf(const char16_t* mime, CLSID& clsid)
{
    UINT num = 0, size = 0;
    if (Gdiplus::GetImageEncodersSize(&num, &size) != Gdiplus::Ok || !size) return false;
    std::vector<BYTE> block(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(block.data());
    if (Gdiplus::GetImageEncoders(num, size, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < num; ++i)
        if (codecs[i].MimeType && std::u16string(codecs[i].MimeType) == mime)
        {
            clsid = codecs[i].Clsid;
            return true;
        }
    return false;
}

} // namespace

std::vector<BYTE> ReencodePicture(const std::vector<BYTE>& bytes, const char16_t* mime)
{
    CLSID clsid;
    if (bytes.empty() || !EncoderOf(mime, clsid)) return {};
    HGLOBAL in = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!in) return {};
    std::memcpy(GlobalLock(in), bytes.data(), bytes.size());
    GlobalUnlock(in);
    IStream* source = nullptr;
    if (CreateStreamOnHGlobal(in, TRUE, &source) != S_OK)
    {
        GlobalFree(in);
        return {};
    }
    std::vector<BYTE> out;
    {
        Gdiplus::Bitmap picture(source);
        const UINT w = picture.GetWidth(), h = picture.GetHeight();
        IStream* target = nullptr;
        if (picture.GetLastStatus() == Gdiplus::Ok && w && h && w <= kMaxPictureSide &&
            h <= kMaxPictureSide && CreateStreamOnHGlobal(nullptr, TRUE, &target) == S_OK)
        {
            HGLOBAL written = nullptr;
            if (picture.Save(target, &clsid) == Gdiplus::Ok && GetHGlobalFromStream(target, &written) == S_OK)
            {
                ULARGE_INTEGER end{};
                LARGE_INTEGER zero{};
                target->Seek(zero, STREAM_SEEK_CUR, &end);
                const BYTE* p = static_cast<const BYTE*>(GlobalLock(written));
                if (p) out.assign(p, p + std::min<size_t>((size_t)end.QuadPart, GlobalSize(written)));
                GlobalUnlock(written);
            }
            target->Release();
        }
    }
    source->Release();
    return out;
}

} // namespace x11
