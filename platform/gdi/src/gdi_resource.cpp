// Bitmap resources: packed DIBs from the module resource table made into bitmaps.
#include "platform/gdi/src/gdi_internal.h"

#include <winresource.h>

#include <cstring>
#include <vector>

// Finds a bitmap resource, checks its header and sizes against the length of the resource, and
// builds a bitmap from it through CreateDIBitmap. The bits are read straight from the resource,
// while header and colour table are copied first. A missing resource or a failed check gives null.
HBITMAP WINAPI LoadBitmapW(HINSTANCE instance, LPCWSTR name)
{
    HMODULE module = reinterpret_cast<HMODULE>(instance);
    HRSRC found = FindResourceW(module, name, RT_BITMAP);
    if (!found)
    {
        return nullptr;
    }
    const DWORD size = SizeofResource(module, found);
    const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    if (!bytes || size < sizeof(BITMAPINFOHEADER))
    {
        return nullptr;
    }
    // The header is copied out: resource bytes carry no alignment promise.
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes, sizeof(header));
    // Headers longer than BITMAPINFOHEADER pass. A negative height passes too, since it marks rows
    // stored from the top down.
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > size || header.biWidth <= 0 ||
        header.biHeight == 0 || header.biPlanes != 1)
    {
        return nullptr;
    }
    uint64_t colors = header.biClrUsed;
    // Zero stands for the full table: 4 bits give 16 colours, 64 bytes.
    if (colors == 0 && header.biBitCount <= 8)
    {
        colors = 1ull << header.biBitCount;
    }
    uint64_t tableBytes = colors * sizeof(RGBQUAD);
    if (header.biCompression == BI_BITFIELDS && header.biSize == sizeof(BITMAPINFOHEADER))
    {
        tableBytes = 3 * sizeof(DWORD);
    }
    const uint64_t width = static_cast<uint64_t>(header.biWidth);
    // Widened before the sign is changed, because the smallest 32-bit value has no positive
    // counterpart.
    const uint64_t height = static_cast<uint64_t>(header.biHeight < 0 ? -static_cast<int64_t>(header.biHeight)
                                                                       : header.biHeight);
    // Rows are padded to whole 32-bit units: 10 pixels of 24 bits are 240 bits, so 32 bytes.
    const uint64_t stride = (width * header.biBitCount + 31) / 32 * 4;
    const uint64_t bitsOffset = header.biSize + tableBytes;
    if (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS)
    {
        return nullptr;
    }
    // The first test must come first: it keeps the subtraction in the second from wrapping.
    if (bitsOffset > size || stride * height > size - bitsOffset)
    {
        return nullptr;
    }
    // A private aligned copy of header and colour table for the DIB functions.
    std::vector<BYTE> info(static_cast<size_t>(sizeof(BITMAPINFOHEADER) + tableBytes + sizeof(RGBQUAD)));
    std::memcpy(info.data(), &header, sizeof(header));
    // The copy has the short header only, so its size must say so for the table to be found right
    // behind it.
    reinterpret_cast<BITMAPINFOHEADER*>(info.data())->biSize = sizeof(BITMAPINFOHEADER);
    std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), bytes + header.biSize, static_cast<size_t>(tableBytes));
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(screen, reinterpret_cast<const BITMAPINFOHEADER*>(info.data()), CBM_INIT,
                                    bytes + bitsOffset, reinterpret_cast<const BITMAPINFO*>(info.data()),
                                    DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}
