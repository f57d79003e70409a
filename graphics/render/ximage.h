#pragma once
// The picture codec kit of the graphics library: a picture read from a BMP file held in memory
// and written out as a JPEG file at a chosen quality. The PDF writer re-encodes the pictures it
// cannot embed as they are through it. Pixels are kept as 8-bit RGB triplets, top row first;
// alpha is not kept (the writer sends alpha as a mask of its own).
#include <windows.h>

#include <vector>
#include "base/znocopy.h"

// Formats the kit reads and writes.
enum
{
    CXIMAGE_FORMAT_UNKNOWN = 0,
    CXIMAGE_FORMAT_BMP = 1,
    CXIMAGE_FORMAT_JPG = 3,
};

class CxImage
{
public:
    // Decodes the bytes (which stay the caller's) when the format is BMP; an unreadable or other
    // file leaves the picture invalid. Uncompressed 1-, 4-, 8-, 24- and 32-bit files are read.
    CxImage(const BYTE* buffer, DWORD size, DWORD imageType);
    ~CxImage() = default;
    Z_NO_COPY(CxImage);

    bool IsValid() const { return m_nWidth > 0 && m_nHeight > 0; }
    DWORD GetWidth() const { return (DWORD)m_nWidth; }
    DWORD GetHeight() const { return (DWORD)m_nHeight; }
    // 0 to 100; larger values are held at 100.
    void SetJpegQuality(BYTE quality) { m_nQuality = quality > 100 ? 100 : quality; }
    BYTE GetJpegQuality() const { return m_nQuality; }

    // A new file in the format; the buffer belongs to the kit's allocator: free it with
    // FreeMemory. Only JPEG is written. False leaves buffer null and size 0.
    bool Encode(BYTE*& buffer, int32_t& size, DWORD imageType);
    static void FreeMemory(void* buffer);

    // The colour-space flags of the picture as the image layer numbers them (0x20 CMYK, 0x40
    // gray, 0x100 YCCK); 0 for the three-component pictures the kit writes.
    UINT GetFlags() const { return 0; }

    // The pixel at (x, y) as 0x00RRGGBB, for checks; 0 outside the picture.
    DWORD GetPixelColor(int x, int y) const;

private:
    bool DecodeBmp(const BYTE* data, size_t size);

    int m_nWidth = 0;
    int m_nHeight = 0;
    BYTE m_nQuality = 75;
    std::vector<BYTE> m_rgb;
};
