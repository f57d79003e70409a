#include "graphics/render/egmetafile.h"

#include <memory>
#include <vector>

namespace eg_gui
{
namespace
{
// The UTF-16 name at an offset of the target-device block, or null when the offset is 0. A name
// must start and end (its terminator) inside the block's stated size.
bool NameAt(const DVTARGETDEVICE* td, WORD offset, LPCWSTR& name)
{
    name = nullptr;
    if (offset == 0)
    {
        return true;
    }
    const BYTE* base = reinterpret_cast<const BYTE*>(td);
    if (offset < offsetof(DVTARGETDEVICE, tdData) || offset % sizeof(WCHAR) != 0 || offset >= td->tdSize)
    {
        return false;
    }
    for (size_t at = offset; at + sizeof(WCHAR) <= td->tdSize; at += sizeof(WCHAR))
    {
        if (base[at] == 0 && base[at + 1] == 0)
        {
            name = reinterpret_cast<LPCWSTR>(base + offset);
            return true;
        }
    }
    return false;
}
} // namespace

HMETAFILE EmfToWmf(HENHMETAFILE emf, HDC ref, int deleteSource)
{
    if (!emf)
    {
        return nullptr;
    }
    HMETAFILE wmf = nullptr;
    const UINT size = GetWinMetaFileBits(emf, 0, nullptr, MM_ANISOTROPIC, ref);
    if (size)
    {
        std::vector<BYTE> bits(size);
        if (GetWinMetaFileBits(emf, size, bits.data(), MM_ANISOTROPIC, ref) == size)
        {
            wmf = SetMetaFileBitsEx(size, bits.data());
        }
    }
    if (deleteSource)
    {
        DeleteEnhMetaFile(emf);
    }
    return wmf;
}

HDC CreateOleContext(DVTARGETDEVICE* td)
{
    if (!td)
    {
        return CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    }
    LPCWSTR driver, device, port;
    if (td->tdSize < offsetof(DVTARGETDEVICE, tdData) || !NameAt(td, td->tdDriverNameOffset, driver) ||
        !NameAt(td, td->tdDeviceNameOffset, device) || !NameAt(td, td->tdPortNameOffset, port) ||
        td->tdExtDevmodeOffset >= td->tdSize)
    {
        return nullptr;
    }
    const void* mode =
        td->tdExtDevmodeOffset ? reinterpret_cast<const BYTE*>(td) + td->tdExtDevmodeOffset : nullptr;
    return CreateDCW(driver, device, port, mode);
}

Gdiplus::Image* CreateImageFromEMF(HENHMETAFILE emf, int take)
{
    if (!emf)
    {
        return nullptr;
    }
    Gdiplus::GpMetafile* picture = nullptr;
    if (take)
    {
        return Gdiplus::GdipCreateMetafileFromEmf(emf, TRUE, &picture) == Gdiplus::Ok ? picture : nullptr;
    }
    // A temporary picture on the handle gives an independent clone; the handle is then taken
    // back, so that the temporary's disposal leaves it to the caller.
    if (Gdiplus::GdipCreateMetafileFromEmf(emf, TRUE, &picture) != Gdiplus::Ok)
    {
        return nullptr;
    }
    std::unique_ptr<Gdiplus::Metafile> temporary(picture);
    Gdiplus::Metafile* clone = temporary->Clone();
    HENHMETAFILE back = nullptr;
    Gdiplus::GdipGetHemfFromMetafile(temporary.get(), &back);
    return clone;
}

Gdiplus::Image* CreateImageFromMFP(METAFILEPICT* mfp)
{
    if (!mfp || !mfp->hMF)
    {
        return nullptr;
    }
    const UINT size = GetMetaFileBitsEx(mfp->hMF, 0, nullptr);
    if (!size)
    {
        return nullptr;
    }
    std::vector<BYTE> bits(size);
    if (GetMetaFileBitsEx(mfp->hMF, size, bits.data()) != size)
    {
        return nullptr;
    }
    HDC ref = CreateOleContext(nullptr);
    HENHMETAFILE emf = SetWinMetaFileBits(size, bits.data(), ref, mfp);
    if (ref)
    {
        DeleteDC(ref);
    }
    if (!emf)
    {
        return nullptr;
    }
    Gdiplus::GpMetafile* picture = nullptr;
    if (Gdiplus::GdipCreateMetafileFromEmf(emf, TRUE, &picture) != Gdiplus::Ok)
    {
        return nullptr; // the picture deleted the handle it could not use
    }
    return picture;
}

} // namespace eg_gui
