// The preset pen widths the width lists and previews read.
#include <gtest/gtest.h>

#include "document/brushes/espeninfo.h"

#include <iterator>
#include <vector>

TEST(PenWidths, SixteenPresetsInHundredthsOfAMillimetreThenTheEndMark)
{
    const std::vector<int> widths(std::begin(esPenInfo::pen_widths), std::end(esPenInfo::pen_widths));
    EXPECT_EQ((std::vector<int>{1, 10, 15, 20, 25, 30, 40, 50, 65, 80, 100, 125, 150, 200, 250, 300, -1}), widths);
    // A loop that stops at the end mark visits the 16 widths.
    int count = 0;
    while (esPenInfo::pen_widths[count] != -1) count++;
    EXPECT_EQ(16, count);
}
