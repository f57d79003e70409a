// Little-endian numbers come out the same from any place in a block, high bits included.
#include <gtest/gtest.h>

#include "base/zbytes.h"

TEST(BytesAt, WordsAndDWordsReadLowByteFirstFromAnyPlace)
{
    // An odd first byte, so that every number but the first stands at an unaligned place.
    const BYTE block[] = {0x00, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x80};
    const struct
    {
        int at;
        WORD word;
        DWORD dword;
    } cases[] = {
        {1, 0x5678, 0x12345678u},
        {5, 0xFFFE, 0xFFFFFFFEu},
        {6, 0xFFFF, 0x80FFFFFFu},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(zWordAt(block + c.at), c.word) << c.at;
        EXPECT_EQ(zDWordAt(block + c.at), c.dword) << c.at;
    }
}
