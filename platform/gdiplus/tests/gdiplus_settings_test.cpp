// Enumerated and bounded settings of graphics, text formats and pens: the range each accepts.
#include "platform/gdiplus/tests/gp_test_util.h"

using namespace gptest;

// The enumerated settings of text formats and pens take the values of their range, ends
// included, and refuse a step beyond the last, keeping what they had.
TEST(GdiplusSettings, AFormatOrPenSettingRefusesAValueOutsideItsRange)
{
    StringFormat format;
    // A new format aligns near, so Far is a change: if a refused call reset the setting instead of
    // keeping it, the getter would show it.
    EXPECT_EQ(Ok, format.SetAlignment(StringAlignmentFar));
    EXPECT_EQ(InvalidParameter, format.SetAlignment((StringAlignment)(StringAlignmentFar + 1)));
    EXPECT_EQ(StringAlignmentFar, format.GetAlignment());
    EXPECT_EQ(Ok, format.SetLineAlignment(StringAlignmentCenter));
    // Both alignments share one enum, where Far is 2, so 3 is refused here too. Center differs
    // from the Far set above, so mixing up the two settings would fail the read.
    EXPECT_EQ(InvalidParameter, format.SetLineAlignment((StringAlignment)(StringAlignmentFar + 1)));
    EXPECT_EQ(StringAlignmentCenter, format.GetLineAlignment());
    EXPECT_EQ(Ok, format.SetHotkeyPrefix(HotkeyPrefixHide));
    EXPECT_EQ(InvalidParameter, format.SetHotkeyPrefix((HotkeyPrefix)(HotkeyPrefixHide + 1)));
    EXPECT_EQ(HotkeyPrefixHide, format.GetHotkeyPrefix());
    // The refusal must still be readable after the getter that follows it.
    EXPECT_EQ(InvalidParameter, format.GetLastStatus());

    Pen pen(Color(kBlack), 1);
    EXPECT_EQ(Ok, pen.SetDashStyle(DashStyleDot));
    // Custom is 5, the last dash style, so 6 is the first value past the range.
    EXPECT_EQ(InvalidParameter, pen.SetDashStyle((DashStyle)(DashStyleCustom + 1)));
    EXPECT_EQ(DashStyleDot, pen.GetDashStyle());
    EXPECT_EQ(InvalidParameter, pen.GetLastStatus());
}

// All six settings get good values, then all six get bad ones, and only then are they read back,
// so a refusal that disturbed a neighbouring setting would show as well.
TEST(GdiplusSettings, RenderingSettingsRefuseValuesOutsideTheirRangeAndKeepTheirOwn)
{
    Canvas c;
    Graphics& g = *c.graphics;
    ASSERT_EQ(Ok, g.SetSmoothingMode(SmoothingModeAntiAlias));
    ASSERT_EQ(Ok, g.SetPixelOffsetMode(PixelOffsetModeHalf));
    ASSERT_EQ(Ok, g.SetTextRenderingHint(TextRenderingHintAntiAlias));
    ASSERT_EQ(Ok, g.SetCompositingQuality(CompositingQualityHighQuality));
    ASSERT_EQ(Ok, g.SetCompositingMode(CompositingModeSourceCopy));
    ASSERT_EQ(Ok, g.SetTextContrast(12));
    EXPECT_EQ(InvalidParameter, g.SetSmoothingMode(SmoothingMode(SmoothingModeAntiAlias8x8 + 1)));
    EXPECT_EQ(InvalidParameter, g.SetPixelOffsetMode(PixelOffsetMode(PixelOffsetModeHalf + 1)));
    EXPECT_EQ(InvalidParameter,
              g.SetTextRenderingHint(TextRenderingHint(TextRenderingHintClearTypeGridFit + 1)));
    // This probe goes below the range, to -1, while the other five go above theirs; checking only
    // an upper bound would let it through.
    EXPECT_EQ(InvalidParameter, g.SetCompositingQuality(CompositingQuality(CompositingQualityDefault - 1)));
    EXPECT_EQ(InvalidParameter, g.SetCompositingMode(CompositingMode(CompositingModeSourceCopy + 1)));
    EXPECT_EQ(InvalidParameter, g.SetTextContrast(13));
    EXPECT_EQ(SmoothingModeAntiAlias, g.GetSmoothingMode());
    EXPECT_EQ(PixelOffsetModeHalf, g.GetPixelOffsetMode());
    EXPECT_EQ(TextRenderingHintAntiAlias, g.GetTextRenderingHint());
    EXPECT_EQ(CompositingQualityHighQuality, g.GetCompositingQuality());
    EXPECT_EQ(CompositingModeSourceCopy, g.GetCompositingMode());
    EXPECT_EQ(12u, g.GetTextContrast());
    // The ends of each range are taken.
    EXPECT_EQ(Ok, g.SetSmoothingMode(SmoothingModeAntiAlias8x8));
    EXPECT_EQ(Ok, g.SetTextRenderingHint(TextRenderingHintSystemDefault));
    EXPECT_EQ(Ok, g.SetCompositingQuality(CompositingQualityAssumeLinear));
    // Default is the low end, 0; the high end, Half, was already accepted in the setup.
    EXPECT_EQ(Ok, g.SetPixelOffsetMode(PixelOffsetModeDefault));
    EXPECT_EQ(Ok, g.SetCompositingMode(CompositingModeSourceOver));
    EXPECT_EQ(Ok, g.SetTextContrast(0));
    // Reading back proves that the value was stored: a setter that only returned Ok would leave
    // HighQuality here.
    EXPECT_EQ(CompositingQualityAssumeLinear, g.GetCompositingQuality());
}
