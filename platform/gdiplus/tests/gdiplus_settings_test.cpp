// Enumerated settings of text formats and pens: the range each accepts.
#include "platform/gdiplus/tests/gp_test_util.h"

using namespace gptest;

// The enumerated settings of text formats and pens take the values of their range, ends
// included, and refuse a step beyond the last, keeping what they had.
TEST(GdiplusSettings, AFormatOrPenSettingRefusesAValueOutsideItsRange)
{
    StringFormat format;
    EXPECT_EQ(Ok, format.SetAlignment(StringAlignmentFar));
    EXPECT_EQ(InvalidParameter, format.SetAlignment((StringAlignment)(StringAlignmentFar + 1)));
    EXPECT_EQ(StringAlignmentFar, format.GetAlignment());
    EXPECT_EQ(Ok, format.SetLineAlignment(StringAlignmentCenter));
    EXPECT_EQ(InvalidParameter, format.SetLineAlignment((StringAlignment)(StringAlignmentFar + 1)));
    EXPECT_EQ(StringAlignmentCenter, format.GetLineAlignment());
    EXPECT_EQ(Ok, format.SetHotkeyPrefix(HotkeyPrefixHide));
    EXPECT_EQ(InvalidParameter, format.SetHotkeyPrefix((HotkeyPrefix)(HotkeyPrefixHide + 1)));
    EXPECT_EQ(HotkeyPrefixHide, format.GetHotkeyPrefix());
    EXPECT_EQ(InvalidParameter, format.GetLastStatus());

    Pen pen(Color(kBlack), 1);
    EXPECT_EQ(Ok, pen.SetDashStyle(DashStyleDot));
    EXPECT_EQ(InvalidParameter, pen.SetDashStyle((DashStyle)(DashStyleCustom + 1)));
    EXPECT_EQ(DashStyleDot, pen.GetDashStyle());
    EXPECT_EQ(InvalidParameter, pen.GetLastStatus());
}
