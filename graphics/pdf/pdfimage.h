#pragma once
// Image XObjects. A picture is embedded once per source (the document's image table shares it):
// the JPEG bytes it was loaded from when the source still holds them; palette pictures as their
// indices (or gray levels) with their palette and a mask for transparent entries; 32-bit pictures
// as JPEG colour with a 1-bit stencil and, where needed, an 8-bit soft mask; metafiles rendered
// to a 32-bit picture first; anything else re-encoded as JPEG at the document's quality.
//
// Every road but the first works on the picture saved as a BMP file, whose header is checked
// against the picture before a byte of it is read. A picture that ends without stream data (a
// failed check, a metafile of no size) must not be referenced: HasData tells.
#include <windows.h>
#include <gdiplus.h>

#include "base/znocopy.h"
#include "graphics/pdf/pdfobject.h"
#include "graphics/render/egimgsrc.h"

#include <vector>

namespace eg_pdf
{
// The bits of a 1-bit mask, rows top first, each (width + 7) / 8 bytes with the unused low bits 0.
// Callers give BMP row numbers (bottom row first).
class pdfMonochromeMask
{
public:
    // Sides outside 1..16384 give a mask without bits; AddBit then does nothing.
    pdfMonochromeMask(int width, int height);
    Z_NO_COPY(pdfMonochromeMask);

    void BeginRow(int row);
    void AddBit(int bit);
    // The buffer and its length (0 for a mask without bits).
    const BYTE* GetData(int& length) const;

private:
    int m_nWidth;
    int m_nHeight;
    std::vector<BYTE> m_bits;
    int m_nLength;
    int m_nRowPos;
    int m_nBitCount;
    BYTE m_nAccumulator;
};

class pdfImage : public pdfDictionary
{
public:
    // Builds the whole XObject; the picture is only read during the call.
    pdfImage(pdfDocument* document, Gdiplus::Image* image, const eg_gi::egImgSrc& source);

    int ObjectIs(const WCHAR* className) const override;

    bool IsSameSource(const eg_gi::egImgSrc& source) const { return m_source == source; }
    const eg_gi::egImgSrc& GetSource() const { return m_source; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    UINT GetColorSpaceFlags() const { return m_nFlags; }
    int HasData() const { return GetStream() != nullptr; }

    // Larger pictures are not embedded whole (their masks alone would exceed what a reader
    // accepts): they are drawn smaller first, as are pictures of more than MaxPixels pixels, so
    // that the export holds a few copies of a bounded picture, not of the original.
    static constexpr int MaxSide = 16384;
    static constexpr int MaxPixels = 4096 * 4096;

protected:
    void WriteJpeg(const BYTE* bytes, int length);
    void ChooseByFormat(Gdiplus::Image* image);
    // The picture drawn at the largest size within MaxSide and MaxPixels, 32-bit ARGB.
    void WriteDownsampled(Gdiplus::Image* image);
    // A CMYK picture of no JPEG data, converted to RGB.
    void WriteConverted(Gdiplus::Image* image);
    void RenderMetafile(Gdiplus::Image* image);
    // The image drawn into a transparent 32-bit bitmap of that size with the modes (the default
    // smoothing left as the graphics has it), taken as this image's size and flags and written
    // with its alpha.
    void WriteRedrawn(Gdiplus::Image* image, int width, int height, Gdiplus::SmoothingMode smoothing,
                      Gdiplus::InterpolationMode interpolation);
    void EncodeAsJpeg(const BYTE* bmp, int length);
    void WriteWithAlpha(const BYTE* bmp, int length);
    void WritePalette(const BYTE* bmp, int length, int bits);
    // A mask XObject of the data, handed to the document: 1 bit a stencil (/ImageMask), 8 bits a
    // gray soft mask. Null when the data do not compress.
    pdfDictionary* MakeMask(const BYTE* data, int length, int bits);
    pdfDictionary* MakeStencil(const pdfMonochromeMask& mask);

private:
    eg_gi::egImgSrc m_source;
    UINT m_nFlags;
    int m_nJpegQuality;
    int m_nWidth;
    int m_nHeight;
};
} // namespace eg_pdf
