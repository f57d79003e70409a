// Image XObjects and the 1-bit mask builder.
#include "graphics/pdf/pdfimage.h"

#include "base/zbytes.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/render/pdfflatedecode.h"
#include "graphics/render/egimageaide.h"
#include "graphics/render/ximage.h"

#include <objidl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace eg_pdf
{
namespace
{
// The picture as a BMP file in memory, through the GDI+ encoder over movable global memory.
bool SaveAsBmp(Gdiplus::Image* image, std::vector<BYTE>& out)
{
    CLSID clsid;
    if (eg_gi::ImageAide::GetCodecClsid(u"image/bmp", &clsid) < 0) return false;
    IStream* stream = nullptr;
    // TRUE ties the memory block to the stream: the final Release frees it, so the bytes have to
    // be copied out before that.
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) || !stream) return false;
    bool ok = false;
    if (image->Save(stream, &clsid, nullptr) == Gdiplus::Ok)
    {
        LARGE_INTEGER zero = {};
        ULARGE_INTEGER end = {};
        HGLOBAL global = nullptr;
        // The length comes from the stream's end, because GlobalSize may report a block larger
        // than what was written. The upper limit lets callers hold the length in an int.
        if (SUCCEEDED(stream->Seek(zero, STREAM_SEEK_END, &end)) && SUCCEEDED(GetHGlobalFromStream(stream, &global)) &&
            end.QuadPart > 0 && end.QuadPart <= GlobalSize(global) && end.QuadPart < 0x7FFFFFFF)
        {
            if (const BYTE* p = static_cast<const BYTE*>(GlobalLock(global)))
            {
                out.assign(p, p + end.QuadPart);
                GlobalUnlock(global);
                ok = true;
            }
        }
    }
    stream->Release();
    return ok;
}

// The checks every road makes on the BMP: signature, file size, 40-byte header, the picture's
// size bottom row first, one plane, no compression. Gives the bit count and the pixel offset.
bool CheckBmp(const BYTE* bmp, int length, int width, int height, int& bits, uint32_t& offBits)
{
    // 54 bytes are the 14-byte file header plus the 40-byte info header, so the fixed fields read
    // below lie inside the buffer.
    if (length < 54 || bmp[0] != 'B' || bmp[1] != 'M') return false;
    if (zDWordAt(bmp + 2) != (uint32_t)length || zDWordAt(bmp + 14) != 40) return false;
    // A top-down BMP stores a negative height and fails here; the row flips in WriteWithAlpha and
    // WritePalette count on the bottom row coming first.
    if ((int32_t)zDWordAt(bmp + 18) != width || (int32_t)zDWordAt(bmp + 22) != height) return false;
    if (zWordAt(bmp + 26) != 1 || zDWordAt(bmp + 30) != 0) return false;
    if (width <= 0 || height <= 0 || width > pdfImage::MaxSide || height > pdfImage::MaxSide) return false;
    bits = zWordAt(bmp + 28);
    offBits = zDWordAt(bmp + 10);
    // The pixel rows must lie inside the file.
    uint64_t stride = (((uint64_t)width * bits + 31) / 32) * 4;
    // offBits is compared with length before the subtraction, which therefore cannot wrap. BMP
    // rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits and take 12 bytes.
    return offBits >= 54 && offBits <= (uint32_t)length && stride * (uint64_t)height <= (uint64_t)length - offBits;
}
} // namespace

// ---------------------------------------------------------------- pdfMonochromeMask

pdfMonochromeMask::pdfMonochromeMask(int width, int height)
    : m_nWidth(width), m_nHeight(height), m_nLength(0), m_nRowPos(0), m_nBitCount(0), m_nAccumulator(0)
{
    if (width <= 0 || height <= 0 || width > pdfImage::MaxSide || height > pdfImage::MaxSide)
    {
        m_nWidth = m_nHeight = 0;
        return;
    }
    // With both sides at the limit this is 2048 x 16384 = 33554432 bytes, which fits the int
    // length.
    uint64_t length = (uint64_t)((width + 7) / 8) * (uint64_t)height;
    m_bits.assign((size_t)length, 0);
    m_nLength = (int)length;
}

// Turns a bottom-first row number into the byte offset of the top-first buffer: 10 pixels wide and
// 3 high, row 0 starts at 2 x (3 - 0 - 1) = 4, the last row. It also clears the bit counter,
// without which AddBit would ignore the bits of a second row.
void pdfMonochromeMask::BeginRow(int row)
{
    m_nBitCount = 0;
    m_nAccumulator = 0;
    m_nRowPos = (m_nWidth + 7) / 8 * (m_nHeight - row - 1);
}

// Collects bits from the high end and stores a byte after eight bits or at the row's last pixel.
// Bits beyond the width are dropped until the next BeginRow; a mask without bits has width 0 and
// drops them from the start.
void pdfMonochromeMask::AddBit(int bit)
{
    if (m_nBitCount >= m_nWidth) return;
    m_nAccumulator = (BYTE)((m_nAccumulator << 1) | (bit ? 1 : 0));
    m_nBitCount++;
    bool full = (m_nBitCount & 7) == 0;
    bool last = m_nBitCount == m_nWidth;
    if (!full && !last) return;
    // Moves a short last byte up against the high end: in a row of 10 pixels, a ninth and tenth
    // bit of 1 give 3, shifted by 6 to 0xC0.
    if (!full) m_nAccumulator = (BYTE)(m_nAccumulator << (8 - (m_nBitCount & 7)));
    // A row number outside the mask writes nothing.
    if (m_nRowPos >= 0 && m_nRowPos < m_nLength) m_bits[(size_t)m_nRowPos] = m_nAccumulator;
    m_nRowPos++;
    m_nAccumulator = 0;
}

// The pointer leads into the mask's own buffer, so it must not be used after the mask is gone.
const BYTE* pdfMonochromeMask::GetData(int& length) const
{
    length = m_nLength;
    return m_bits.empty() ? nullptr : m_bits.data();
}

// ---------------------------------------------------------------- pdfImage

pdfImage::pdfImage(pdfDocument* document, Gdiplus::Image* image, const eg_gi::egImgSrc& source)
    : pdfDictionary(document), m_source(source), m_nFlags(0), m_nJpegQuality(document ? document->GetJpegQuality() : 60),
      m_nWidth(0), m_nHeight(0)
{
    SetName(pdfImageKeys::Type, u"/XObject");
    SetName(pdfImageKeys::Subtype, u"/Image");
    // Without a picture the dictionary keeps its two names and gets no stream, so HasData gives 0.
    if (!image) return;
    m_nWidth = (int)image->GetWidth();
    m_nHeight = (int)image->GetHeight();
    // The flags are read before any road is taken, since WriteJpeg picks the colour space from
    // them.
    m_nFlags = image->GetFlags();
    Gdiplus::ImageType type = image->GetType();
    if (type == Gdiplus::ImageTypeBitmap)
    {
        std::vector<BYTE> jpeg;
        // Original JPEG bytes are tried before the size limits, so they go in unchanged whatever
        // the picture's sides. The callback copies them into the vector, which keeps them for the
        // WriteJpeg call after it returns.
        if (m_source.GetImageData(Gdiplus::ImageFormatJPEG, [&](void* data, int length) {
                if (data && length > 0) jpeg.assign((const BYTE*)data, (const BYTE*)data + length);
            }) &&
            !jpeg.empty())
            WriteJpeg(jpeg.data(), (int)jpeg.size());
        else if (m_nWidth > MaxSide || m_nHeight > MaxSide || (int64_t)m_nWidth * m_nHeight > MaxPixels)
            WriteDownsampled(image);
        else if (image->GetPixelFormat() == Gdiplus::PixelFormat32bppCMYK)
            WriteConverted(image);
        else
            ChooseByFormat(image);
    }
    else if (type == Gdiplus::ImageTypeMetafile)
        RenderMetafile(image);
}

// Answers to its own class name and, through the base class, to the names that one accepts.
int pdfImage::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfImage") || pdfDictionary::ObjectIs(className);
}

// Takes width, height and colour space from the members, not from the JPEG bytes, so m_nWidth,
// m_nHeight and m_nFlags must already describe the picture.
void pdfImage::WriteJpeg(const BYTE* bytes, int length)
{
    SetStream(bytes, length, 0);
    SetName(pdfStreamKeys::Filter, u"/DCTDecode");
    SetInteger(pdfImageKeys::Width, m_nWidth);
    SetInteger(pdfImageKeys::Height, m_nHeight);
    SetInteger(pdfImageKeys::BitsPerComponent, 8);
    // CMYK and YCCK are tested first; of the rest, a picture without the gray flag counts as RGB.
    if (!(m_nFlags & (Gdiplus::ImageFlagsColorSpaceCMYK | Gdiplus::ImageFlagsColorSpaceYCCK)))
        SetName(pdfImageKeys::ColorSpace, (m_nFlags & Gdiplus::ImageFlagsColorSpaceGRAY) ? u"/DeviceGray" : u"/DeviceRGB");
    else
    {
        SetName(pdfImageKeys::ColorSpace, u"/DeviceCMYK");
        // Adobe's YCCK files store inverted ink amounts.
        if (m_nFlags & Gdiplus::ImageFlagsColorSpaceYCCK) SetLiteral(pdfImageKeys::Decode, "[1 0 1 0 1 0 1 0]");
    }
}

void pdfImage::ChooseByFormat(Gdiplus::Image* image)
{
    GUID raw = {};
    image->GetRawFormat(&raw);
    Gdiplus::PixelFormat format = image->GetPixelFormat();
    std::vector<BYTE> bmp;
    // A failed save ends here and leaves the image without data.
    if (!SaveAsBmp(image, bmp)) return;
    int length = (int)bmp.size();
    // The raw format is tested before the pixel format: a gray JPEG that GDI+ holds as 8-bit
    // indexed is encoded as JPEG again and not written as a palette picture.
    if (raw == Gdiplus::ImageFormatJPEG)
        EncodeAsJpeg(bmp.data(), length);
    else if (format == Gdiplus::PixelFormat1bppIndexed)
        WritePalette(bmp.data(), length, 1);
    else if (format == Gdiplus::PixelFormat4bppIndexed)
        WritePalette(bmp.data(), length, 4);
    else if (format == Gdiplus::PixelFormat8bppIndexed)
        WritePalette(bmp.data(), length, 8);
    else if (format == Gdiplus::PixelFormat32bppARGB || format == Gdiplus::PixelFormat32bppPARGB)
        WriteWithAlpha(bmp.data(), length);
    else
        EncodeAsJpeg(bmp.data(), length);
}

void pdfImage::WriteDownsampled(Gdiplus::Image* image)
{
    if (m_nWidth <= 0 || m_nHeight <= 0) return;
    double scale = std::min(1.0, std::min((double)MaxSide / m_nWidth, (double)MaxSide / m_nHeight));
    scale = std::min(scale, std::sqrt((double)MaxPixels / ((double)m_nWidth * m_nHeight)));
    // Truncation keeps the result within the limits; the floor of 1 saves very thin pictures, as a
    // height of 1 scaled by 0.16 would become 0.
    const int width = std::max(1, (int)(m_nWidth * scale));
    const int height = std::max(1, (int)(m_nHeight * scale));
    WriteRedrawn(image, width, height, Gdiplus::SmoothingModeDefault,
                 Gdiplus::InterpolationModeHighQualityBilinear);
}

void pdfImage::WriteConverted(Gdiplus::Image* image)
{
    Gdiplus::Bitmap bitmap(m_nWidth, m_nHeight, Gdiplus::PixelFormat24bppRGB);
    if (bitmap.GetLastStatus() != Gdiplus::Ok) return;
    {
        // The inner block ends the Graphics object before the bitmap is saved, so that all drawing
        // has reached the pixels.
        Gdiplus::Graphics graphics(&bitmap);
        graphics.Clear(Gdiplus::Color(0xFFFFFFFF));
        graphics.DrawImage(image, 0, 0, m_nWidth, m_nHeight);
    }
    // The source's flags spoke of CMYK; these describe the RGB copy. EncodeAsJpeg replaces them
    // once more when it succeeds.
    m_nFlags = bitmap.GetFlags();
    std::vector<BYTE> bmp;
    if (SaveAsBmp(&bitmap, bmp)) EncodeAsJpeg(bmp.data(), (int)bmp.size());
}

void pdfImage::RenderMetafile(Gdiplus::Image* image)
{
    int m = m_nWidth > m_nHeight ? m_nWidth : m_nHeight;
    // A metafile of no size has nothing to scale by and is left without data.
    if (m <= 0) return;
    // The longer side becomes 1000 and the other follows, in 64 bits so that the product cannot
    // overflow: 3000 x 1500 gives 1000 x 500, and 200 x 100 is enlarged to the same.
    int width = (int)((int64_t)m_nWidth * 1000 / m);
    int height = (int)((int64_t)m_nHeight * 1000 / m);
    // A very thin metafile can lose its short side: 3000 x 2 gives a height of 2000 / 3000 = 0 and
    // is left without data.
    if (width <= 0 || height <= 0) return;
    WriteRedrawn(image, width, height, Gdiplus::SmoothingModeAntiAlias,
                 Gdiplus::InterpolationModeHighQualityBicubic);
}

void pdfImage::WriteRedrawn(Gdiplus::Image* image, int width, int height, Gdiplus::SmoothingMode smoothing,
                            Gdiplus::InterpolationMode interpolation)
{
    Gdiplus::Bitmap bitmap(width, height, Gdiplus::PixelFormat32bppARGB);
    if (bitmap.GetLastStatus() != Gdiplus::Ok) return;
    {
        Gdiplus::Graphics graphics(&bitmap);
        // Transparent white: where nothing is drawn, alpha stays 0 and the colour beneath it is
        // white instead of black.
        graphics.Clear(Gdiplus::Color(0x00FFFFFF));
        if (smoothing != Gdiplus::SmoothingModeDefault) graphics.SetSmoothingMode(smoothing);
        graphics.SetInterpolationMode(interpolation);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
        graphics.DrawImage(image, 0, 0, width, height);
    }
    m_nFlags = bitmap.GetFlags();
    // The new size has to be in place before WriteWithAlpha, which checks the BMP header against
    // it and sizes the masks by it.
    m_nWidth = width;
    m_nHeight = height;
    std::vector<BYTE> bmp;
    if (SaveAsBmp(&bitmap, bmp)) WriteWithAlpha(bmp.data(), (int)bmp.size());
}

void pdfImage::EncodeAsJpeg(const BYTE* bmp, int length)
{
    // A stream already set is kept, so a second call changes nothing.
    if (GetStream()) return;
    CxImage picture(bmp, (DWORD)length, CXIMAGE_FORMAT_BMP);
    if (!picture.IsValid()) return;
    // Clamps the quality to 0..100 before the cast to a byte, where 300 would otherwise wrap to
    // 44.
    picture.SetJpegQuality((BYTE)(m_nJpegQuality < 0 ? 0 : m_nJpegQuality > 100 ? 100 : m_nJpegQuality));
    BYTE* buffer = nullptr;
    int32_t size = 0;
    if (!picture.Encode(buffer, size, CXIMAGE_FORMAT_JPG)) return;
    // Has to come before WriteJpeg, which chooses between gray, RGB and CMYK by these flags.
    m_nFlags = picture.GetFlags();
    WriteJpeg(buffer, size);
    // The buffer was allocated by CxImage and goes back through its own FreeMemory, after
    // WriteJpeg has used it.
    CxImage::FreeMemory(buffer);
}

// The mask takes the image's current width and height, so data must hold exactly that many
// samples. Nothing is created before the compression has succeeded, so a null result leaves no
// object behind in the document.
pdfDictionary* pdfImage::MakeMask(const BYTE* data, int length, int bits)
{
    if (!data || length <= 0 || !m_pOwner) return nullptr;
    pdfFlateDecode filter;
    if (filter.Encode(data, length) <= 0) return nullptr;
    pdfDictionary* mask = new pdfDictionary(m_pOwner);
    m_pOwner->RegisterForCleanup(mask);
    mask->SetName(pdfImageKeys::Type, u"/XObject");
    mask->SetName(pdfImageKeys::Subtype, u"/Image");
    mask->SetStream(filter.GetMemory().GetData(), (int)filter.GetMemory().GetLength(), 0);
    mask->SetName(pdfStreamKeys::Filter, u"/FlateDecode");
    mask->SetInteger(pdfImageKeys::Width, m_nWidth);
    mask->SetInteger(pdfImageKeys::Height, m_nHeight);
    mask->SetInteger(pdfImageKeys::BitsPerComponent, bits);
    // In an explicit mask a sample of 1 hides the pixel and 0 paints it; callers set their bits
    // that way round. In the 8-bit form 255 is opaque.
    if (bits == 1)
        mask->SetBoolean(pdfImageKeys::ImageMask, 1);
    else
        mask->SetName(pdfImageKeys::ColorSpace, u"/DeviceGray");
    return mask;
}

// A mask without bits hands over a null pointer, which MakeMask answers with null.
pdfDictionary* pdfImage::MakeStencil(const pdfMonochromeMask& mask)
{
    int length = 0;
    const BYTE* bits = mask.GetData(length);
    return MakeMask(bits, length, 1);
}

void pdfImage::WriteWithAlpha(const BYTE* bmp, int length)
{
    int bits = 0;
    uint32_t offBits = 0;
    // 24-bit files are accepted as well; they carry no alpha, so they skip the masks and go
    // straight to the JPEG encoder.
    if (!CheckBmp(bmp, length, m_nWidth, m_nHeight, bits, offBits) || (bits != 32 && bits != 24)) return;
    if (bits == 32 && m_pOwner)
    {
        pdfMonochromeMask mask(m_nWidth, m_nHeight);
        std::vector<BYTE> alpha((size_t)m_nWidth * m_nHeight);
        bool some = false, partial = false;
        // Four bytes a pixel fill whole 4-byte units, so these rows have no padding.
        size_t stride = (size_t)m_nWidth * 4;
        for (int j = 0; j < m_nHeight; j++)
        {
            mask.BeginRow(j);
            const BYTE* row = bmp + offBits + stride * j;
            // The soft mask runs top row first like the stencil: BMP row 0 lands in the last row
            // of alpha.
            BYTE* out = &alpha[(size_t)(m_nHeight - j - 1) * m_nWidth];
            for (int x = 0; x < m_nWidth; x++)
            {
                BYTE a = row[4 * x + 3];
                if (a != 255) some = true;
                if (a != 0 && a != 255) partial = true;
                // The stencil cuts at half: alpha 127 is hidden, 128 is painted.
                mask.AddBit(a < 128 ? 1 : 0);
                out[x] = a;
            }
        }
        if (some)
        {
            if (pdfDictionary* stencil = MakeStencil(mask)) SetReference(pdfImageKeys::Mask, stencil);
            // Where alpha is just 0 or 255 the stencil says it all, and the soft mask is added
            // only for document versions above 13. Partial alpha adds it at any version; a reader
            // that knows /SMask uses it in place of /Mask.
            if (partial || m_pOwner->GetVersion() > 13)
                if (pdfDictionary* soft = MakeMask(alpha.data(), (int)alpha.size(), 8))
                    SetReference(pdfImageKeys::SMask, soft);
        }
    }
    EncodeAsJpeg(bmp, length);
}

void pdfImage::WritePalette(const BYTE* bmp, int length, int requested)
{
    int bits = 0;
    uint32_t offBits = 0;
    if (!CheckBmp(bmp, length, m_nWidth, m_nHeight, bits, offBits)) return;
    // The file's own depth wins over the requested one, since GDI+ may save at another: with 4
    // requested and 8 found, the code goes on with 8.
    if (bits != requested && bits != 1 && bits != 4 && bits != 8) return;
    uint32_t entries = zDWordAt(bmp + 46);
    // The colour count must fill the gap between headers and pixels: pixels at 1078 mean (1078 -
    // 54) / 4 = 256 entries. As the offset lies inside the file, the palette loop cannot read past
    // its end.
    if (entries != (offBits - 54) / 4 || entries > (1u << bits)) return;
    // Indices without palette entries have no colour to stand for (a 1-bit picture without
    // them is black and white).
    if (bits != 1 && entries == 0) return;
    const int n = bits;

    std::vector<BYTE> rgb(entries * 3);
    // Bounds of the run of entries whose fourth byte is below 128: entries 3, 4 and 5 give 3 to 5.
    // Without such an entry first stays -1 and no mask is made.
    int first = -1, last = -1;
    bool scattered = false, gray = n == 8 && entries == 256;
    for (uint32_t i = 0; i < entries; i++)
    {
        const BYTE* e = bmp + 54 + 4 * i;
        // BMP entries are stored blue, green, red; the PDF palette wants red first.
        rgb[3 * i] = e[2];
        rgb[3 * i + 1] = e[1];
        rgb[3 * i + 2] = e[0];
        if (e[0] != e[1] || e[1] != e[2]) gray = false;
        if (e[3] < 128)
        {
            if (first < 0)
                first = last = (int)i;
            else if (last == (int)i - 1 && !scattered)
                last = (int)i;
            else
                scattered = true;
        }
    }
    // A 1-bit picture with black at 0 and white at 1 already means the same in /DeviceGray, so its
    // bits need no palette. White first does not qualify and is written as /Indexed.
    bool blackWhite = n == 1 && (entries == 0 || (entries == 2 && rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0 &&
                                                  rgb[3] == 255 && rgb[4] == 255 && rgb[5] == 255));
    pdfDictionary* palette = nullptr;
    if (!gray && !blackWhite && m_pOwner)
    {
        palette = new pdfDictionary(m_pOwner);
        m_pOwner->RegisterForCleanup(palette);
        pdfFlateDecode filter;
        // Palettes of up to 15 colours (45 bytes) are not worth packing; 16 colours are 48 bytes,
        // and their packed form is used only when it is below 28.
        int packed = rgb.size() > 47 ? filter.Encode(rgb.data(), (int)rgb.size()) : 0;
        if (packed > 0 && packed + 20 < (int)rgb.size())
        {
            palette->SetStream(filter.GetMemory().GetData(), packed, 0);
            palette->SetName(pdfStreamKeys::Filter, u"/FlateDecode");
        }
        else
            palette->SetStream(rgb.data(), (int)rgb.size(), 0);
        // Done before the palette's reference is taken for the /Indexed array at the end.
        m_pOwner->GetReferenceTable().AddObject(palette);
    }

    std::unique_ptr<pdfMonochromeMask> mask;
    if (first >= 0) mask = std::make_unique<pdfMonochromeMask>(m_nWidth, m_nHeight);
    // PDF rows end at a byte, BMP rows at 4 bytes: 5 pixels of 4 bits need 3 bytes here and occupy
    // 4 in the file. The copy below leaves the padding out.
    size_t outStride = ((size_t)n * m_nWidth + 7) / 8;
    size_t inStride = (((size_t)m_nWidth * n + 31) / 32) * 4;
    std::vector<BYTE> pixels(outStride * m_nHeight);
    for (int j = 0; j < m_nHeight; j++)
    {
        const BYTE* in = bmp + offBits + inStride * j;
        BYTE* out = &pixels[outStride * (m_nHeight - j - 1)];
        if (mask) mask->BeginRow(j);
        // Replaces each index by its gray level, which makes the palette unnecessary even when its
        // order is unusual: with a reversed palette index 0 becomes 255.
        if (gray)
            for (int x = 0; x < m_nWidth; x++)
                out[x] = rgb[3 * in[x]];
        else
            std::memcpy(out, in, outStride);
        if (!mask) continue;
        for (int x = 0; x < m_nWidth; x++)
        {
            // The leftmost pixel sits in the high bits: at 4 bits, x = 5 is the low half of byte
            // 2; at 1 bit, x = 10 is byte 1 shifted right by 5.
            int index = n == 8 ? in[x] : n == 4 ? ((x & 1) ? (in[x >> 1] & 0x0F) : (in[x >> 1] >> 4))
                                                : ((in[x >> 3] >> (7 - (x & 7))) & 1);
            mask->AddBit(index >= first && index <= last);
        }
    }
    if (mask)
    {
        // A colour key names sample values: gray pictures hold levels, not indices, so they take
        // the stencil too.
        if (scattered || gray || !m_pOwner || m_pOwner->GetVersion() < 13)
        {
            if (pdfDictionary* stencil = MakeStencil(*mask)) SetReference(pdfImageKeys::Mask, stencil);
        }
        else
        {
            // A colour key costs two numbers instead of a whole mask: samples from first to last
            // are not painted, so entries 3 to 5 become [3 5].
            pdfArray* range = new pdfArray();
            range->Add(new pdfInteger(first));
            range->Add(new pdfInteger(last));
            SetItem(pdfImageKeys::Mask, range);
        }
    }
    pdfFlateDecode filter;
    // If packing fails no stream is set; the entries below are still written, and HasData tells
    // the caller not to use the image.
    if (filter.Encode(pixels.data(), (int)pixels.size()) > 0)
    {
        SetStream(filter.GetMemory().GetData(), (int)filter.GetMemory().GetLength(), 0);
        SetName(pdfStreamKeys::Filter, u"/FlateDecode");
    }
    SetInteger(pdfImageKeys::Width, m_nWidth);
    SetInteger(pdfImageKeys::Height, m_nHeight);
    SetInteger(pdfImageKeys::BitsPerComponent, n);
    if (gray || blackWhite)
        SetName(pdfImageKeys::ColorSpace, u"/DeviceGray");
    else if (palette)
    {
        pdfArray* space = new pdfArray();
        space->Add(new pdfName(u"/Indexed"));
        space->Add(new pdfName(u"/DeviceRGB"));
        // /Indexed takes the highest index, not the count: 16 colours give 15.
        space->Add(new pdfInteger((int)entries - 1));
        space->Add(new pdfRefPtr(palette->GetReference()));
        SetItem(pdfImageKeys::ColorSpace, space);
    }
}
} // namespace eg_pdf
