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
    // GDI+ asks for a block of size bytes, not num entries: the strings the entries point to lie
    // in the same block. The class id is therefore copied out before the block goes.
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
    // TRUE hands the memory to the stream, whose last release frees it. Only when no stream was
    // made must it be freed by hand.
    if (CreateStreamOnHGlobal(in, TRUE, &source) != S_OK)
    {
        GlobalFree(in);
        return {};
    }
    std::vector<BYTE> out;
    {
        // The inner scope destroys the bitmap before source is released, because GDI+ needs the
        // stream for as long as the bitmap lives.
        Gdiplus::Bitmap picture(source);
        const UINT w = picture.GetWidth(), h = picture.GetHeight();
        IStream* target = nullptr;
        // The target stream is created last in this chain, so a picture refused for its status or
        // size leaves nothing to release.
        if (picture.GetLastStatus() == Gdiplus::Ok && w && h && w <= kMaxPictureSide &&
            h <= kMaxPictureSide && CreateStreamOnHGlobal(nullptr, TRUE, &target) == S_OK)
        {
            HGLOBAL written = nullptr;
            if (picture.Save(target, &clsid) == Gdiplus::Ok && GetHGlobalFromStream(target, &written) == S_OK)
            {
                ULARGE_INTEGER end{};
                LARGE_INTEGER zero{};
                // Moving by zero from the current place reports where the encoder stopped, which
                // is taken as the file's length. The memory block can be larger than that, so its
                // own size serves only as an upper bound for the copy.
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

std::vector<BYTE> PngOfMetafile(const std::vector<BYTE>& emf)
{
    CLSID clsid;
    if (emf.size() < 88 || !EncoderOf(u"image/png", clsid)) return {};
    HENHMETAFILE handle = SetEnhMetaFileBits((UINT)emf.size(), emf.data());
    if (!handle) return {};
    ENHMETAHEADER head{};
    GetEnhMetaFileHeader(handle, sizeof head, &head);
    // The frame is in hundredths of a millimetre: 2540 of them to an inch of 96 pixels.
    const long long w = ((long long)head.rclFrame.right - head.rclFrame.left) * 96 / 2540;
    // Multiplying first keeps the precision, and 64 bits keep the product from overflowing. A
    // frame of 21000 units gives 21000 * 96 / 2540 = 793 pixels; one of 26 units gives 0 and is
    // refused below.
    const long long h = ((long long)head.rclFrame.bottom - head.rclFrame.top) * 96 / 2540;
    std::vector<BYTE> out;
    if (w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide)
    {
        // TRUE makes the Metafile the owner of the handle. Clearing the variable keeps the
        // DeleteEnhMetaFile at the end for the case where the size was refused.
        Gdiplus::Metafile picture(handle, TRUE);
        handle = nullptr;
        Gdiplus::Bitmap canvas((INT)w, (INT)h, Gdiplus::PixelFormat32bppARGB);
        IStream* target = nullptr;
        if (canvas.GetLastStatus() == Gdiplus::Ok && CreateStreamOnHGlobal(nullptr, TRUE, &target) == S_OK)
        {
            {
                // The Graphics object ends with this scope, so drawing is finished before the
                // canvas is saved.
                Gdiplus::Graphics g(&canvas);
                // A new ARGB bitmap starts out transparent; without this, places the metafile
                // leaves unpainted would stay so in the PNG.
                g.Clear(Gdiplus::Color(255, 255, 255, 255));
                g.DrawImage(&picture, 0, 0, (INT)w, (INT)h);
            }
            HGLOBAL written = nullptr;
            if (canvas.Save(target, &clsid) == Gdiplus::Ok && GetHGlobalFromStream(target, &written) == S_OK)
            {
                ULARGE_INTEGER end{};
                LARGE_INTEGER zero{};
                // As in ReencodePicture, the position after saving gives the length, and out stays
                // empty if saving or locking fails.
                target->Seek(zero, STREAM_SEEK_CUR, &end);
                const BYTE* p = static_cast<const BYTE*>(GlobalLock(written));
                if (p) out.assign(p, p + std::min<size_t>((size_t)end.QuadPart, GlobalSize(written)));
                GlobalUnlock(written);
            }
            target->Release();
        }
    }
    if (handle) DeleteEnhMetaFile(handle);
    return out;
}

} // namespace x11
