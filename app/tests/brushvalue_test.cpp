// The fill picker's brush value: what a command puts in, what the selection shows, and the
// value word of a solid colour.
#include <gtest/gtest.h>

#include "app/shell/services/epbrushbuttonvalue.h"

TEST(BrushValue, StartsMixedWithColourCodeTwoChosen)
{
    epBrushButtonValue value(4, 0);
    EXPECT_TRUE(value.isKindOf(u"xButtonValue"));
    EXPECT_TRUE(value.isOf(u"epBrushButtonValue"));
    EXPECT_EQ(value.GetBrushInfo().m_byType, ES_BRUSH_SOLID);
    EXPECT_EQ(value.GetBrushInfo().m_crSolid, 0xFF02u);
    EXPECT_EQ(value.GetShownBrush().m_crSolid, 0xFFF0F0F0u);
    EXPECT_FALSE(value.TakeChanged());
}

TEST(BrushValue, ASolidColourKeepsItsKindOfBitsInTheValueWord)
{
    // Each row: the colour given, then the value word.
    const struct
    {
        DWORD colour;
        DWORD word;
    } cases[] = {{0x01336699, 0xFF336699}, {0x80FF0000, 0xFFFF0000}, {0x0000FF03, 0x0000FF03}, {0x00000203, 0x0000FF03},
                 {0x00000000, 0}, {0x000000FF, 0}};
    for (const auto& c : cases)
    {
        epBrushButtonValue value(4, 0x12345678);
        value.SetSolidColour(c.colour);
        EXPECT_EQ(value.GetValue(), c.word) << std::hex << c.colour;
        EXPECT_EQ(value.GetBrushInfo().m_byType, ES_BRUSH_SOLID);
        EXPECT_EQ(value.GetBrushInfo().m_crSolid, c.colour);
    }
}

TEST(BrushValue, TheSelectionDecidesWhatShowsAndSaysWhenItChanged)
{
    epBrushButtonValue value(4, 0);
    const esBrushInfo red(0xFFFF0000);
    EXPECT_TRUE(value.UpdateFromSelection(FALSE, &red));
    EXPECT_EQ(value.GetShownBrush().m_crSolid, 0xFFFF0000u);
    EXPECT_FALSE(value.UpdateFromSelection(FALSE, &red));
    EXPECT_TRUE(value.UpdateFromSelection(TRUE, nullptr));
    EXPECT_EQ(value.GetShownBrush().m_crSolid, 0xFFF0F0F0u);
    EXPECT_FALSE(value.UpdateFromSelection(TRUE, &red));
    // Without a selection the chosen brush shows.
    EXPECT_TRUE(value.UpdateFromSelection(FALSE, nullptr));
    EXPECT_EQ(value.GetShownBrush().m_crSolid, 0xFF02u);

    // A brush picked up from the document is chosen and shown, once reported as changed.
    const esBrushInfo blue(0xFF0000FF);
    value.SetBrush(blue);
    EXPECT_EQ(value.GetBrushInfo().m_crSolid, 0xFF0000FFu);
    EXPECT_EQ(value.GetShownBrush().m_crSolid, 0xFF0000FFu);
    EXPECT_TRUE(value.TakeChanged());
    EXPECT_FALSE(value.TakeChanged());
}
