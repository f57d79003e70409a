// The slideshow stage's two image documents as the build writes them, rendered through the
// library's renderer: their sizes, the shaded button backgrounds, the glow the atlas gives
// pure-red pens, and the cursor pictures with their hot spot; the pictures are kept under
// test-output/player.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/zencoder.h"
#include "document/player/estoolimageatlas.h"
#include "testsupport/testsupport.h"

namespace
{
zwstr ImageFile(const char* name)
{
    const std::string path = std::string(VARNICA_BUILD_DIR) + "/app/Images/" + name;
    return zwstr(zEncoder::Utf8ToUnicode(path.c_str()).c_str());
}

DWORD At(const esImageDocPicture& p, int x, int y)
{
    return p.pixels[(size_t)y * p.width + x];
}

void Save(const esImageDocPicture& p, const char* name)
{
    const std::filesystem::path dir = std::filesystem::path(testsupport::OutputDir()) / "player";
    std::filesystem::create_directories(dir);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
    cairo_surface_flush(s);
    for (int y = 0; y < p.height; ++y)
        std::memcpy(cairo_image_surface_get_data(s) + (size_t)y * cairo_image_surface_get_stride(s),
                    p.pixels.data() + (size_t)y * p.width, (size_t)p.width * 4);
    cairo_surface_mark_dirty(s);
    cairo_surface_write_to_png(s, (dir / name).string().c_str());
    cairo_surface_destroy(s);
}
} // namespace

TEST(StageImages, TheButtonAtlas)
{
    const esImageDocRenderer render = esGetImageDocRenderer();
    ASSERT_NE(nullptr, render) << "the library installs its renderer";
    esImageDocRequest request;
    request.atlas = 1;
    const DWORD buttons[6] = {0xAAA5A0, 0x48B7E6, 0xF03C8C, 0x73C841, 0xFF963C, 0x646464};
    for (int i = 0; i < 6; ++i) request.buttons[i] = buttons[i];
    esImageDocPicture atlas;
    ASSERT_EQ(1, render(ImageFile("toolmap.qrd").Str(), request, atlas));
    Save(atlas, "toolmap.png");
    ASSERT_EQ(640, atlas.width);
    ASSERT_EQ(400, atlas.height);
    // Row 0: each background's centre is its own colour, opaque; the cell's corner is empty.
    for (int k = 0; k < 6; ++k)
    {
        const DWORD c = At(atlas, k * 80 + 40, 40);
        EXPECT_EQ(0xFFu, c >> 24) << k;
        for (int shift = 0; shift < 24; shift += 8)
            EXPECT_NEAR((int)(buttons[k] >> shift & 0xFF), (int)(c >> shift & 0xFF), 6) << k;
        const DWORD rim = At(atlas, k * 80 + 40, 6);
        EXPECT_EQ(0xFFu, rim >> 24) << k;
        EXPECT_LT(rim & 0xFF, c & 0xFF) << "darker towards the rim, " << k << " " << std::hex << rim << " " << c;
        EXPECT_EQ(0u, At(atlas, k * 80 + 1, 1)) << k;
    }
    // Button 5 (end the show): a square outline from 32 to 68 of its cell, red in the document,
    // drawn in the opaque face colour with a faint glow outside and nothing in the middle.
    const int x0 = 4 * 80, y0 = 80;
    EXPECT_EQ(0xFFFFFFFFu, At(atlas, x0 + 26, y0 + 40));
    const DWORD glow = At(atlas, x0 + 20, y0 + 40);
    EXPECT_GT(glow >> 24, 0u);
    EXPECT_LT(glow >> 24, 0x40u);
    EXPECT_EQ(0u, At(atlas, x0 + 40, y0 + 40) >> 24) << "the square's inside is empty";
    // The face colour asked for is the one drawn.
    request.face = 0x00FF00;
    esImageDocPicture green;
    ASSERT_EQ(1, render(ImageFile("toolmap.qrd").Str(), request, green));
    EXPECT_EQ(0xFF00FF00u, At(green, x0 + 26, y0 + 40));
}

TEST(StageImages, TheCursorPictures)
{
    const esImageDocRenderer render = esGetImageDocRenderer();
    ASSERT_NE(nullptr, render);
    esImageDocPicture cursors;
    ASSERT_EQ(1, render(ImageFile("cursors.qrd").Str(), esImageDocRequest{}, cursors));
    Save(cursors, "cursors.png");
    ASSERT_EQ(960, cursors.width) << "six cells of 160";
    ASSERT_EQ(160, cursors.height);
    // The arrow of id 1 starts at the hot spot (60, 60): black inside its white outline.
    EXPECT_EQ(0xFF000000u, At(cursors, 62, 72));
    EXPECT_EQ(0u, At(cursors, 20, 20) >> 24) << "transparent around it";
    EXPECT_EQ(0u, At(cursors, 100, 140) >> 24);
}

TEST(StageImages, AMissingDocumentRendersNothing)
{
    const esImageDocRenderer render = esGetImageDocRenderer();
    ASSERT_NE(nullptr, render);
    esImageDocPicture none;
    EXPECT_EQ(0, render(ImageFile("no-such-images.qrd").Str(), esImageDocRequest{}, none));
    EXPECT_EQ(0, none.width);
}

// The shutter sound the build writes: a short 16-bit mono PCM wave that is not silent.
TEST(StageImages, TheShutterSound)
{
    const std::string path = std::string(VARNICA_BUILD_DIR) + "/app/Language/camera.wav";
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, f) << path;
    unsigned char head[44] = {};
    ASSERT_EQ(44u, std::fread(head, 1, 44, f));
    auto u16 = [&](int at) { return head[at] | head[at + 1] << 8; };
    auto u32 = [&](int at) { return (unsigned)(u16(at) | u16(at + 2) << 16); };
    EXPECT_EQ(0, std::memcmp(head, "RIFF", 4));
    EXPECT_EQ(0, std::memcmp(head + 8, "WAVEfmt ", 8));
    EXPECT_EQ(1, u16(20)) << "PCM";
    EXPECT_EQ(1, u16(22)) << "mono";
    EXPECT_EQ(16, u16(34));
    const unsigned rate = u32(24), bytes = u32(40);
    EXPECT_EQ(36 + bytes, u32(4));
    EXPECT_GT(bytes / 2, rate / 10) << "longer than a tenth of a second";
    EXPECT_LT(bytes / 2, rate) << "shorter than a second";
    int loud = 0;
    for (unsigned i = 0; i < bytes / 2; ++i)
    {
        unsigned char s[2];
        if (std::fread(s, 1, 2, f) != 2) break;
        const int v = (short)(s[0] | s[1] << 8);
        loud = std::max(loud, std::abs(v));
    }
    std::fclose(f);
    EXPECT_GT(loud, 8000);
}
