// The library's lengths are computed once per process, at the dpi of their first use: this
// executable starts at 144 dpi before anything asks.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/zsystem.h"
#include "ui/frame/xlibrary.h"

TEST(LibraryLengthsAtHighDpi, LengthsScaleOnceAndTruncate)
{
    zApiSetDIP(144);
    const xLengths& l = xGetLengths();
    EXPECT_EQ(l.m_nButtonSize, 33);
    EXPECT_EQ(l.tabMargin, 7); // 7.5 truncated
    EXPECT_EQ(l.buttonLineHeight, 19);
    EXPECT_EQ(l.smallImage, 24);
    EXPECT_EQ(l.largeImage, 48);
    zApiSetDIP(96); // fixed for the process: the lengths stay
    EXPECT_EQ(xGetLengths().m_nButtonSize, 33);
    zApiSetDIP(0);
}
