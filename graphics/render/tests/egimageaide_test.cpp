// Picture utilities: encoder lookup, encoding by kind and by format into global memory (read
// back through a stream), the bitmap copy and the CMYK conversion.
#include <gtest/gtest.h>

#include "graphics/render/egimageaide.h"

#include <objidl.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include <jpeglib.h>

using namespace eg_gi;

namespace
{
// Every pixel is written one by one, so an alpha below 0xFF in argb reaches the bitmap as given.
std::unique_ptr<Gdiplus::Bitmap> Solid(int w, int h, Gdiplus::ARGB argb)
{
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(w, h, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bitmap->SetPixel(x, y, Gdiplus::Color(argb));
    return bitmap;
}

// Decodes a block through a stream, as the picture cache does; the block stays the caller's.
std::unique_ptr<Gdiplus::Image> Decode(HGLOBAL block)
{
    IStream* stream = nullptr;
    // A null result means only that the stream could not be made. Bytes that cannot be decoded
    // still yield an Image object, so callers check GetLastStatus for that.
    if (CreateStreamOnHGlobal(block, FALSE, &stream) != S_OK)
        return nullptr;
    auto image = std::make_unique<Gdiplus::Image>(stream, FALSE);
    // GDI+ holds its own reference on the stream, so this drops only ours and the image can go on
    // reading.
    stream->Release();
    return image;
}

// GUID has no padding (4 + 2 + 2 + 8 = 16 bytes), so comparing raw memory is exact.
bool Same(const GUID& a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}
} // namespace

TEST(ImageAideCodecs, EncoderLookupByExactMime)
{
    GUID clsid{};
    // Zero counts as found, hence the test for at least 0; a failed lookup is -1.
    EXPECT_GE(ImageAide::GetCodecClsid(u"image/png", &clsid), 0);
    EXPECT_EQ(-1, ImageAide::GetCodecClsid(u"image/x-none", &clsid));
    EXPECT_EQ(-1, ImageAide::GetCodecClsid(u"IMAGE/PNG", &clsid)); // case-sensitive
}

TEST(ImageAideCodecs, EveryKindEncodesAndDecodesInItsFormat)
{
    auto bitmap = Solid(6, 4, 0xFF336699);
    // Pairs each accepted kind number with the format its encoded bytes must report when decoded
    // again.
    const struct
    {
        int kind;
        const GUID* format;
    } cases[] = {{4, &Gdiplus::ImageFormatBMP},
                 {5, &Gdiplus::ImageFormatJPEG},
                 {6, &Gdiplus::ImageFormatGIF},
                 {7, &Gdiplus::ImageFormatPNG},
                 {8, &Gdiplus::ImageFormatTIFF}};
    for (const auto& c : cases)
    {
        HGLOBAL block = ImageAide::GetBitmapData(bitmap.get(), c.kind, 90, 0);
        ASSERT_NE(nullptr, block) << c.kind;
        EXPECT_GT(GlobalSize(block), 0u);
        auto image = Decode(block);
        ASSERT_EQ(Gdiplus::Ok, image->GetLastStatus()) << c.kind;
        EXPECT_EQ(6u, image->GetWidth());
        GUID raw{};
        image->GetRawFormat(&raw);
        EXPECT_TRUE(Same(*c.format, raw)) << c.kind;
        // The block belongs to the caller, and Decode leaves it alone, so each round frees its
        // own.
        GlobalFree(block);
    }
    // 3 and 9 lie just outside the accepted kinds 4 to 8 and must give null rather than a default
    // encoder.
    EXPECT_EQ(nullptr, ImageAide::GetBitmapData(bitmap.get(), 3, 90, 0));
    EXPECT_EQ(nullptr, ImageAide::GetBitmapData(bitmap.get(), 9, 90, 0));
    // PNG ignores quality and cmyk.
    HGLOBAL png = ImageAide::GetBitmapData(bitmap.get(), 7, 10, 1);
    ASSERT_NE(nullptr, png);
    GlobalFree(png);
}

TEST(ImageAideCodecs, FormatPicksTheEncoderAndUnknownFormatsBecomeJpeg)
{
    auto bitmap = Solid(3, 3, 0xFF00FF00);
    GUID format = Gdiplus::ImageFormatPNG;
    HGLOBAL png = ImageAide::GetImageData(bitmap.get(), format);
    ASSERT_NE(nullptr, png);
    GUID raw{};
    Decode(png)->GetRawFormat(&raw);
    EXPECT_TRUE(Same(Gdiplus::ImageFormatPNG, raw));
    GlobalFree(png);

    // BMP is encodable by kind (4 above), yet choosing by format does not cover it and falls back
    // to JPEG.
    GUID other = Gdiplus::ImageFormatBMP;
    HGLOBAL jpeg = ImageAide::GetImageData(bitmap.get(), other);
    ASSERT_NE(nullptr, jpeg);
    Decode(jpeg)->GetRawFormat(&raw);
    EXPECT_TRUE(Same(Gdiplus::ImageFormatJPEG, raw));

    // A decoded JPEG keeps its own format whatever MIME type is asked for.
    auto decoded = Decode(jpeg);
    HGLOBAL again = ImageAide::GetImageData(decoded.get(), u"image/png");
    ASSERT_NE(nullptr, again);
    Decode(again)->GetRawFormat(&raw);
    EXPECT_TRUE(Same(Gdiplus::ImageFormatJPEG, raw));
    GlobalFree(again);
    GlobalFree(jpeg);
}

TEST(ImageAideCodecs, MakeBitmapRedrawsOnTransparentWhite)
{
    auto half = Solid(4, 2, 0x80FF0000);
    std::unique_ptr<Gdiplus::Bitmap> copy(ImageAide::MakeBitmap(half.get()));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(Gdiplus::PixelFormat32bppARGB, copy->GetPixelFormat());
    EXPECT_EQ(4u, copy->GetWidth());
    Gdiplus::Color c;
    copy->GetPixel(1, 1, &c);
    // Half-transparent red over a fully transparent ground keeps its alpha: 128 + 0 = 128. An
    // opaque ground would give 255. The margin of 2 allows for rounding while blending.
    EXPECT_NEAR(0x80, c.GetA(), 2);
    EXPECT_EQ(nullptr, ImageAide::MakeBitmap(nullptr));
}

TEST(ImageAideCmyk, RedAndGreyConvert)
{
    auto bitmap = Solid(2, 1, 0xFFFF0000);
    bitmap->SetPixel(1, 0, Gdiplus::Color(255, 128, 128, 128));
    std::unique_ptr<Gdiplus::Bitmap> cmyk(ImageAide::GetCMYKBitmapFrom(bitmap.get()));
    ASSERT_NE(nullptr, cmyk) << "the platform has no 32-bit CMYK bitmaps";
    const Gdiplus::Rect rect(0, 0, 2, 1);
    Gdiplus::BitmapData data{};
    ASSERT_EQ(Gdiplus::Ok, cmyk->LockBits(&rect, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppCMYK, &data));
    const BYTE* p = static_cast<const BYTE*>(data.Scan0);
    // Pure red has a maximum channel of 255, so black is 255 - 255 = 0, cyan is 0, and magenta and
    // yellow are full.
    EXPECT_EQ(0, p[0]);
    EXPECT_EQ(255, p[1]);
    EXPECT_EQ(255, p[2]);
    EXPECT_EQ(0, p[3]);
    // Grey 128 goes wholly into black: 255 - 128 = 127, with no coloured ink. Red's bytes read the
    // same backwards, so this pixel is what fixes black as the fourth byte.
    EXPECT_EQ(0, p[4]);
    EXPECT_EQ(0, p[5]);
    EXPECT_EQ(0, p[6]);
    EXPECT_EQ(127, p[7]);
    cmyk->UnlockBits(&data);

    HGLOBAL jpeg = ImageAide::GetBitmapData(bitmap.get(), 5, 90, 1);
    ASSERT_NE(nullptr, jpeg);
    // Read back by libjpeg itself: four components, CMYK (or YCCK) as the Adobe marker says.
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(jpeg));
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager must be set before jpeg_create_decompress, which already reports its
    // failures through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    // libjpeg reads straight from this memory without copying it, so the block stays locked until
    // the decompressor is destroyed.
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(GlobalSize(jpeg)));
    ASSERT_EQ(JPEG_HEADER_OK, jpeg_read_header(&info, TRUE));
    EXPECT_EQ(4, info.num_components);
    EXPECT_TRUE(info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK);
    // libjpeg assumes CMYK for four components even without an Adobe marker, so the colour space
    // check alone would not show that the marker was written.
    EXPECT_TRUE(info.saw_Adobe_marker);
    EXPECT_EQ(2u, info.image_width);
    jpeg_destroy_decompress(&info);
    GlobalUnlock(jpeg);
    GlobalFree(jpeg);
}
