// What readers of encoded pictures rely on: the BMP encoder's plain 40-byte header (32 bits with
// alpha in the fourth byte, palettes with their entry count and alpha), written into a stream on
// movable global memory; and the colour space a decoded JPEG reports in its flags.
#include "platform/gdiplus/tests/gp_test_util.h"
#include "testsupport/jpegfiles.h"

#include <objidl.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace gptest;

namespace
{
// Reads four bytes, lowest first, as BMP headers store them. The top byte is cast before the shift
// because a BYTE is promoted to a signed int, where a value of 0x80 or more would run into the
// sign bit. The index at + 3 must lie inside the vector.
uint32_t Get32(const std::vector<BYTE>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | ((uint32_t)b[at + 3] << 24);
}

uint16_t Get16(const std::vector<BYTE>& b, size_t at)
{
    return (uint16_t)(b[at] | (b[at + 1] << 8));
}

// Finds the encoder by its MIME type, saves into a memory stream and copies the bytes out. The
// result is empty when no encoder matches, or when creating the stream or saving fails, so callers
// check the size before they read any offset.
std::vector<BYTE> SaveToGlobalStream(Image* image, const char16_t* mime)
{
    UINT num = 0, size = 0;
    GetImageEncodersSize(&num, &size);
    // The size is in bytes and can exceed num entries, because the strings the entries point to
    // are stored in the same block. The block must therefore outlive every use of info.
    std::vector<BYTE> block(size);
    ImageCodecInfo* info = reinterpret_cast<ImageCodecInfo*>(block.data());
    GetImageEncoders(num, size, info);
    std::vector<BYTE> out;
    for (UINT i = 0; i < num; ++i)
    {
        if (std::u16string(info[i].MimeType) != mime) continue;
        IStream* stream = nullptr;
        // TRUE makes the stream free its global memory on the last Release, so the bytes have to
        // be copied out before that.
        if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) return out;
        if (image->Save(stream, &info[i].Clsid, nullptr) == Ok)
        {
            LARGE_INTEGER zero = {};
            ULARGE_INTEGER end = {};
            // The end position gives the number of bytes written. The size of the memory block
            // itself may be larger.
            stream->Seek(zero, STREAM_SEEK_END, &end);
            HGLOBAL global = nullptr;
            GetHGlobalFromStream(stream, &global);
            const BYTE* p = static_cast<const BYTE*>(GlobalLock(global));
            out.assign(p, p + end.QuadPart);
            GlobalUnlock(global);
        }
        stream->Release();
    }
    return out;
}

// Decodes a picture from memory. The block is movable because CreateStreamOnHGlobal requires it,
// and TRUE hands its ownership to the stream, so it is not freed here. The caller owns the
// returned image.
Image* Decoded(const std::vector<BYTE>& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(h, TRUE, &stream);
    Image* image = Image::FromStream(stream);
    stream->Release();
    return image;
}
} // namespace

TEST(GdiplusBmpEncoder, AlphaPicturesArePlain32BitFilesWithAlphaInTheFourthByte)
{
    Bitmap picture(3, 2, PixelFormat32bppARGB);
    picture.SetPixel(0, 0, Color(0x80, 0x10, 0x20, 0x30)); // top left: stored in the last row
    picture.SetPixel(2, 1, Color(0x00, 0xFF, 0xFF, 0xFF));
    std::vector<BYTE> bmp = SaveToGlobalStream(&picture, u"image/bmp");
    // The headers take 14 + 40 = 54 bytes. A row is 3 * 4 = 12 bytes, already a multiple of four,
    // so it needs no padding and the file is 78 bytes long. Colour masks or a palette would make
    // it longer.
    ASSERT_EQ(54u + 3 * 4 * 2, bmp.size());
    EXPECT_EQ('B', bmp[0]);
    EXPECT_EQ('M', bmp[1]);
    EXPECT_EQ(bmp.size(), Get32(bmp, 2));
    EXPECT_EQ(54u, Get32(bmp, 10));  // bfOffBits
    EXPECT_EQ(40u, Get32(bmp, 14));  // biSize
    EXPECT_EQ(3u, Get32(bmp, 18));
    EXPECT_EQ(2u, Get32(bmp, 22));   // bottom row first
    EXPECT_EQ(1, Get16(bmp, 26));
    EXPECT_EQ(32, Get16(bmp, 28));
    EXPECT_EQ((uint32_t)BI_RGB, Get32(bmp, 30));
    EXPECT_EQ(0u, Get32(bmp, 46));   // biClrUsed
    // A positive height means the rows are stored bottom up, so the top row comes second, at 54 +
    // 12 = 66. Each pixel is stored as blue, green, red, alpha.
    const size_t topLeft = 54 + 3 * 4;
    EXPECT_EQ(0x30, bmp[topLeft]);
    EXPECT_EQ(0x20, bmp[topLeft + 1]);
    EXPECT_EQ(0x10, bmp[topLeft + 2]);
    EXPECT_EQ(0x80, bmp[topLeft + 3]);
    EXPECT_EQ(0x00, bmp[54 + 2 * 4 + 3]); // bottom right, clear

    // Read back, the fourth byte is alpha again.
    std::unique_ptr<Image> again(Decoded(bmp));
    ASSERT_NE(nullptr, again);
    // BI_RGB headers do not announce alpha, so both the pixel format and the value 0x80 are
    // checked after the round trip.
    EXPECT_EQ(PixelFormat32bppARGB, again->GetPixelFormat());
    Color c;
    static_cast<Bitmap*>(again.get())->GetPixel(0, 0, &c);
    EXPECT_EQ(0x80, c.GetA());
}

TEST(GdiplusBmpEncoder, PalettePicturesCountTheirEntriesAndKeepTheirAlpha)
{
    Bitmap picture(5, 1, PixelFormat4bppIndexed);
    // ColorPalette already holds one entry, so this block has room to spare for six.
    std::vector<BYTE> block(sizeof(ColorPalette) + 6 * sizeof(ARGB));
    auto* palette = reinterpret_cast<ColorPalette*>(block.data());
    palette->Flags = 0;
    palette->Count = 6;
    for (UINT i = 0; i < 6; i++)
        palette->Entries[i] = (i == 4 ? 0x00000000u : 0xFF000000u) | (i * 0x202020);
    ASSERT_EQ(Ok, picture.SetPalette(palette));
    std::vector<BYTE> bmp = SaveToGlobalStream(&picture, u"image/bmp");
    ASSERT_GE(bmp.size(), 54u + 6 * 4);
    EXPECT_EQ(40u, Get32(bmp, 14));
    EXPECT_EQ(4, Get16(bmp, 28));
    // The count has to be written out, since zero would stand for the full 16 entries of a 4-bit
    // picture. The pixels then start right after six four-byte entries, at 54 + 24 = 78.
    EXPECT_EQ(6u, Get32(bmp, 46));
    EXPECT_EQ(54u + 4 * 6, Get32(bmp, 10));
    // Entry 2 starts at 54 + 8 = 62 with its blue byte, and its alpha is at 65. The alpha of entry
    // 4 is at 73.
    EXPECT_EQ(0x40, bmp[54 + 4 * 2]);
    EXPECT_EQ(0xFF, bmp[54 + 4 * 2 + 3]);
    EXPECT_EQ(0x00, bmp[54 + 4 * 4 + 3]);
}

TEST(GdiplusJpegDecoder, FlagsReportTheStoredColourSpace)
{
    // What the table proves: the flags name the file's colour space, not the decoded pixels'.
    struct Case
    {
        testsupport::JpegKind kind;
        UINT space;
    } cases[] = {{testsupport::JpegKind::Rgb, ImageFlagsColorSpaceRGB},
                 {testsupport::JpegKind::Gray, ImageFlagsColorSpaceGRAY},
                 {testsupport::JpegKind::Cmyk, ImageFlagsColorSpaceCMYK},
                 {testsupport::JpegKind::Ycck, ImageFlagsColorSpaceYCCK}};
    // The mask drops flags that are not about colour space but keeps all five space bits, so a
    // file that reports a second space beside the expected one fails too.
    const UINT all = ImageFlagsColorSpaceRGB | ImageFlagsColorSpaceCMYK | ImageFlagsColorSpaceGRAY |
                     ImageFlagsColorSpaceYCBCR | ImageFlagsColorSpaceYCCK;
    for (const Case& k : cases)
    {
        std::unique_ptr<Image> image(Decoded(testsupport::MakeJpeg(k.kind, 8, 8)));
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(k.space, image->GetFlags() & all) << (int)k.kind;
    }
}
