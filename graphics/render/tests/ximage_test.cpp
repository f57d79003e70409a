// The codec kit: BMP files of every uncompressed depth read with their palettes and row order,
// damaged files refused before their pixels are read, and JPEG files written at a quality.
#include <gtest/gtest.h>

#include "graphics/render/ximage.h"

#include <cstdint>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace
{
void Put32(std::vector<BYTE>& b, size_t at, uint32_t v)
{
    if (b.size() < 4 || at > b.size() - 4) return;
    for (int i = 0; i < 4; i++)
        b[at + i] = (BYTE)(v >> (8 * i));
}

// A BMP file of the size and depth; palette entries are (blue, green, red, 0) quadruples, rows
// are given bottom first as the file stores them, each padded here.
std::vector<BYTE> Bmp(int width, int height, int bits, const std::vector<BYTE>& palette,
                      const std::vector<std::vector<BYTE>>& rows)
{
    const size_t stride = (((size_t)width * bits + 31) / 32) * 4;
    const size_t off = 54 + palette.size();
    std::vector<BYTE> b(off + stride * rows.size(), 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, (uint32_t)b.size());
    Put32(b, 10, (uint32_t)off);
    Put32(b, 14, 40);
    Put32(b, 18, (uint32_t)width);
    Put32(b, 22, (uint32_t)height);
    b[26] = 1;
    b[28] = (BYTE)bits;
    Put32(b, 46, (uint32_t)(palette.size() / 4));
    for (size_t i = 0; i < palette.size(); i++)
        b[54 + i] = palette[i];
    for (size_t r = 0; r < rows.size(); r++)
        for (size_t i = 0; i < rows[r].size() && i < stride; i++)
            b[off + r * stride + i] = rows[r][i];
    return b;
}

const std::vector<BYTE> kPalette = {0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0, 255, 0, 0, 0}; // black white red blue
} // namespace

TEST(CodecKit, BmpFilesOfEveryDepthReadTopRowFirst)
{
    // What the table proves: indices of each width pick their palette entry, colour files are
    // blue-green-red, and the file's first row is the picture's last.
    struct Case
    {
        int bits;
        std::vector<BYTE> palette;
        std::vector<std::vector<BYTE>> rows; // bottom row first
    } cases[] = {
        {1, {0, 0, 0, 0, 255, 255, 255, 0}, {{0x40}, {0x80}}},
        {4, kPalette, {{0x23}, {0x12}}},
        {8, kPalette, {{2, 3}, {1, 2}}},
        {24, {}, {{0, 0, 255, 255, 0, 0}, {255, 255, 255, 0, 0, 255}}},
        {32, {}, {{0, 0, 255, 9, 255, 0, 0, 9}, {255, 255, 255, 9, 0, 0, 255, 9}}},
    };
    const DWORD top[][2] = {{0xFFFFFF, 0}, {0xFFFFFF, 0xFF0000}, {0xFFFFFF, 0xFF0000}, {0xFFFFFF, 0xFF0000},
                            {0xFFFFFF, 0xFF0000}};
    const DWORD bottom[][2] = {{0, 0xFFFFFF}, {0xFF0000, 0x0000FF}, {0xFF0000, 0x0000FF}, {0xFF0000, 0x0000FF},
                               {0xFF0000, 0x0000FF}};
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++)
    {
        const Case& k = cases[i];
        std::vector<BYTE> file = Bmp(2, 2, k.bits, k.palette, k.rows);
        CxImage picture(file.data(), (DWORD)file.size(), CXIMAGE_FORMAT_BMP);
        ASSERT_TRUE(picture.IsValid()) << k.bits;
        EXPECT_EQ(2u, picture.GetWidth());
        EXPECT_EQ(2u, picture.GetHeight());
        EXPECT_EQ(top[i][0], picture.GetPixelColor(0, 0)) << k.bits;
        EXPECT_EQ(top[i][1], picture.GetPixelColor(1, 0)) << k.bits;
        EXPECT_EQ(bottom[i][0], picture.GetPixelColor(0, 1)) << k.bits;
        EXPECT_EQ(bottom[i][1], picture.GetPixelColor(1, 1)) << k.bits;
        EXPECT_EQ(0u, picture.GetFlags());
    }
}

TEST(CodecKit, DamagedFilesAreRefused)
{
    const std::vector<BYTE> good = Bmp(2, 2, 8, kPalette, {{0, 1}, {2, 3}});
    ASSERT_TRUE(CxImage(good.data(), (DWORD)good.size(), CXIMAGE_FORMAT_BMP).IsValid());
    auto damaged = [&](size_t at, uint32_t value) {
        std::vector<BYTE> b = good;
        Put32(b, at, value);
        return b;
    };
    // What each proves: the reader trusts no count of the header beyond the bytes it has.
    const std::vector<std::vector<BYTE>> bad = {
        damaged(10, 0xFFFFFF00),                       // pixels beyond the file
        damaged(18, 100000),                           // too wide
        damaged(22, 0x80000000),                       // most negative height
        damaged(46, 300),                              // more palette than a byte indexes
        damaged(14, 0xFFFFFFF0),                       // header beyond the file
        damaged(30, 1),                                // run-length coded
        std::vector<BYTE>(good.begin(), good.end() - 3), // rows cut short
        std::vector<BYTE>(good.begin(), good.begin() + 40),
    };
    for (size_t i = 0; i < bad.size(); i++)
        EXPECT_FALSE(CxImage(bad[i].data(), (DWORD)bad[i].size(), CXIMAGE_FORMAT_BMP).IsValid()) << i;
    EXPECT_FALSE(CxImage(good.data(), (DWORD)good.size(), CXIMAGE_FORMAT_JPG).IsValid());
    EXPECT_FALSE(CxImage(nullptr, 100, CXIMAGE_FORMAT_BMP).IsValid());
    BYTE* out = nullptr;
    int32_t size = 5;
    CxImage nothing(nullptr, 0, CXIMAGE_FORMAT_BMP);
    EXPECT_FALSE(nothing.Encode(out, size, CXIMAGE_FORMAT_JPG));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(0, size);
}

TEST(CodecKit, JpegFilesCarryThePictureAtTheQuality)
{
    std::vector<std::vector<BYTE>> rows(16, std::vector<BYTE>(16 * 3));
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
        {
            rows[(size_t)y][(size_t)x * 3] = (BYTE)(x * 16);     // blue
            rows[(size_t)y][(size_t)x * 3 + 2] = (BYTE)(y * 16); // red
        }
    std::vector<BYTE> file = Bmp(16, 16, 24, {}, rows);
    CxImage picture(file.data(), (DWORD)file.size(), CXIMAGE_FORMAT_BMP);
    ASSERT_TRUE(picture.IsValid());
    picture.SetJpegQuality(200);
    EXPECT_EQ(100, picture.GetJpegQuality());

    BYTE* none = nullptr;
    int32_t noSize = 0;
    EXPECT_FALSE(picture.Encode(none, noSize, CXIMAGE_FORMAT_BMP)); // only JPEG is written
    EXPECT_EQ(nullptr, none);

    std::vector<int32_t> sizes;
    for (BYTE quality : {10, 95})
    {
        picture.SetJpegQuality(quality);
        BYTE* jpeg = nullptr;
        int32_t size = 0;
        ASSERT_TRUE(picture.Encode(jpeg, size, CXIMAGE_FORMAT_JPG));
        sizes.push_back(size);

        jpeg_decompress_struct cinfo;
        jpeg_error_mgr err;
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, jpeg, (unsigned long)size);
        ASSERT_EQ(JPEG_HEADER_OK, jpeg_read_header(&cinfo, TRUE));
        EXPECT_EQ(16u, cinfo.image_width);
        EXPECT_EQ(16u, cinfo.image_height);
        EXPECT_EQ(3, cinfo.num_components);
        jpeg_start_decompress(&cinfo);
        std::vector<BYTE> line(16 * 3);
        int row = 0;
        while (cinfo.output_scanline < cinfo.output_height)
        {
            JSAMPROW p = line.data();
            jpeg_read_scanlines(&cinfo, &p, 1);
            if (quality == 95 && row == 12) // red from the row, blue from the column
            {
                EXPECT_NEAR((15 - 12) * 16, line[0], 12);
                EXPECT_NEAR(15 * 16, line[15 * 3 + 2], 12);
            }
            row++;
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        CxImage::FreeMemory(jpeg);
    }
    EXPECT_LT(sizes[0], sizes[1]);
}
