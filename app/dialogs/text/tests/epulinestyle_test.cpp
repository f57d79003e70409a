// The underline list: the pattern bitmap's strips and the entries drawn from it.
#include <gtest/gtest.h>
#include <afxwin.h>

#include "app/dialogs/text/epulinestylecombobox.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
constexpr DWORD kGround = 0x00FFFFFF;

int InkInRows(const DWORD* px, int top, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < epUlineStyleComboBox::kBitmapWidth; ++x)
            if (px[y * epUlineStyleComboBox::kBitmapWidth + x] != kGround) ++n;
    return n;
}

// Every pattern lies inside its strip, from column 7 on; nothing is drawn between the strips,
// and the top-left pixel (the transparent key) is the ground.
TEST(UnderlinePatterns, EveryStripHoldsItsPatternAndNothingLiesOutside)
{
    const DWORD* px = epUlineStyleComboBox::GetPatternPixels();
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[0], kGround);
    std::vector<bool> covered(epUlineStyleComboBox::kBitmapHeight, false);
    for (int entry = 1; entry <= 16; ++entry)
    {
        int top = 0, height = 0;
        epUlineStyleComboBox::GetStrip(entry, top, height);
        EXPECT_EQ(top, entry == 16 ? 7 * entry - 8 : 7 * entry - 5) << entry;
        EXPECT_EQ(height, entry == 16 ? 8 : 6) << entry;
        EXPECT_GT(InkInRows(px, top, top + height), 0) << entry;
        for (int y = top; y < top + height; ++y)
        {
            covered[(size_t)y] = true;
            for (int x = 0; x < 7; ++x) EXPECT_EQ(px[y * epUlineStyleComboBox::kBitmapWidth + x], kGround) << entry;
        }
    }
    for (int y = 0; y < epUlineStyleComboBox::kBitmapHeight; ++y)
    {
        if (!covered[(size_t)y])
        {
            EXPECT_EQ(InkInRows(px, y, y + 1), 0) << "row " << y;
        }
    }
    // Patterns differ: solid, double and dotted lines are told apart by their ink.
    int t1, h1, t2, h2, t4, h4;
    epUlineStyleComboBox::GetStrip(1, t1, h1);
    epUlineStyleComboBox::GetStrip(2, t2, h2);
    epUlineStyleComboBox::GetStrip(4, t4, h4);
    EXPECT_EQ(InkInRows(px, t2, t2 + h2), 2 * InkInRows(px, t1, t1 + h1));
    EXPECT_LT(InkInRows(px, t4, t4 + h4), InkInRows(px, t1, t1 + h1));
}

// An entry's pattern is painted in the text colour from 5 pixels in and 6 below the top; the
// bitmap's ground leaves the back colour.
TEST(UnderlinePatterns, AnEntryPaintsItsStripInTheTextColour)
{
    testsupport::DibSurface s(120, 20);
    s.Fill(0xFFFFFFFF);
    CDC dc;
    dc.Attach(s.dc());
    epUlineStyleComboBox combo;
    const RECT item{0, 0, 120, 20};
    combo.DrawItem(&dc, 1, item, FALSE, TRUE, FALSE);
    const COLORREF text = xVisualControl::GetTextColor(TRUE);
    // A black text colour is painted as RGB(5, 5, 5), which the transparent copy reserves.
    const COLORREF paint = text == 0 ? RGB(5, 5, 5) : text;
    const DWORD ink = 0xFF000000 | (GetRValue(paint) << 16) | (GetGValue(paint) << 8) | GetBValue(paint);
    const int top = 6;
    EXPECT_GT(s.Count(ink, 5, top, 115, top + 6), 50) << "the single line";
    EXPECT_EQ(s.Count(ink, 0, 0, 120, top), 0) << "nothing above the strip";
    EXPECT_EQ(s.Count(ink, 116, 0, 120, 20), 0) << "nothing past width - 10";
    dc.Detach();
}
} // namespace
