/*
 * Checks that zWipe zeroes exactly the range given and that length zero leaves the first byte.
 */
#include "base/zwipe.h"

#include <gtest/gtest.h>

#include <array>

TEST(zWipe, ClearsTheBytesGivenAndNoOthers)
{
    std::array<unsigned char, 8> bytes{1, 2, 3, 4, 5, 6, 7, 8};
    zWipe(bytes.data() + 2, 4);
    EXPECT_EQ((std::array<unsigned char, 8>{1, 2, 0, 0, 0, 0, 7, 8}), bytes);
    zWipe(bytes.data(), 0);
    EXPECT_EQ(1, bytes[0]);
}
