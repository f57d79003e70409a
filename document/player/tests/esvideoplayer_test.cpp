// The picture rows a media library hands over: packed into rows of four bytes a pixel only when
// every row lies inside the buffer, whatever sizes, strides and offsets the library claims.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <vector>

#include "document/player/esvideoplayer.h"

// Runs esVideoPlayer::PackFrame over a table of picture layouts and compares each verdict with the
// expected one. For an accepted layout it checks the output size and every byte against its source
// position; for a refused one it checks that the output vector keeps its earlier content. A null
// buffer is tried separately after the table.
TEST(VideoFrames, RowsArePackedOnlyWhenTheyLieInsideTheBuffer)
{
    std::vector<BYTE> buffer(64);
    for (size_t i = 0; i < buffer.size(); i++) buffer[i] = (BYTE)i;
    struct Case
    {
        const char* what;
        // The last row counts only its own bytes, not a full stride: offset 8, stride 12, width 2
        // and height 5 end at 8 + 4 * 12 + 8 = 64, while offset 9 ends at 65. The last case claims
        // SIZE_MAX bytes, so the length cannot be what refuses it.
        size_t size, offset, stride;
        int width, height, ok;
    } cases[] = {
        {"tight rows", 64, 0, 8, 2, 8, 1},
        {"padded rows after an offset", 64, 4, 12, 2, 5, 1},
        {"the last row ends on the last byte", 64, 8, 12, 2, 5, 1},
        {"the last row one byte past the end", 64, 9, 12, 2, 5, 0},
        {"a stride shorter than a row", 64, 0, 4, 2, 2, 0},
        {"a negative stride read as unsigned", 64, 56, SIZE_MAX - 7, 2, 2, 0},
        {"an offset past the buffer", 64, 65, 8, 1, 1, 0},
        {"a row longer than the buffer", 64, 0, 80, 20, 1, 0},
        {"a height whose rows wrap around", 64, 0, SIZE_MAX / 2, 1, 3, 0},
        {"no width", 64, 0, 8, 0, 2, 0},
        {"no height", 64, 0, 8, 2, 0, 0},
        {"a side above the limit", SIZE_MAX, 0, 4 * 16385, 16385, 1, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<BYTE> out = {0xAB};
        EXPECT_EQ(c.ok, esVideoPlayer::PackFrame(buffer.data(), c.size, c.offset, c.stride, c.width, c.height, out))
            << c.what;
        if (!c.ok)
        {
            EXPECT_EQ(std::vector<BYTE>{0xAB}, out) << c.what << ": a refused picture leaves the last one";
            continue;
        }
        ASSERT_EQ((size_t)c.width * 4 * c.height, out.size()) << c.what;
        for (int y = 0; y < c.height; y++)
            for (int x = 0; x < c.width * 4; x++)
                ASSERT_EQ(buffer[c.offset + c.stride * y + x], out[(size_t)y * c.width * 4 + x]) << c.what << " row " << y;
    }
    std::vector<BYTE> out;
    EXPECT_EQ(0, esVideoPlayer::PackFrame(nullptr, 64, 0, 8, 2, 8, out)) << "no buffer";
}
