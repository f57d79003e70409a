#include <gtest/gtest.h>
#include <climits>
#include "document/tables/esnotebox.h"
#include "document/tables/estextbox.h"

// Indents leave a quarter of the box's width to the text: the left indent gives way first, then
// both sides in proportion; the first-line indent never changes and the limit drops to the
// smaller side.
TEST(ParaBoxIndents, AQuarterOfTheBoxStaysForTheText)
{
    struct Case
    {
        int width;
        int left, indent, right;
        int wantLeft, wantRight, wantLimit;
    };
    const Case cases[] = {
        {10000, 4000, 0, 4000, 3500, 4000, 3500},  // free 2000 < 2500: the left side gives 500
        {10000, 1000, 5000, 3000, 625, 1875, 625}, // 1500 from both in proportion 1:3
        {10000, 1000, 2000, 3000, 1000, 3000, 1000}, // free 4000: nothing changes
        {10000, 0, 9000, 0, 0, 0, 0},              // no side indent to take from
        {1000, 300, 0, 900, 187, 562, 187},        // shares 112.5 and 337.5 rounded away from 0
        {1000, 100, 900, 100, 0, 0, 0},            // shares beyond the sides: clamped at 0
        {0, 4000, 0, 4000, 4000, 4000, 4000},      // a box of unknown width changes nothing
    };
    for (const Case& c : cases)
    {
        esTextBox box;
        box.m_nWidth = c.width;
        int left = c.left;
        int indent = c.indent;
        int right = c.right;
        int limit = INT_MAX;
        box.NormalEdgeIndent(left, indent, right, limit);
        EXPECT_EQ(left, c.wantLeft) << c.width << " " << c.left << " " << c.right;
        EXPECT_EQ(right, c.wantRight) << c.width << " " << c.left << " " << c.right;
        EXPECT_EQ(indent, c.indent);
        EXPECT_EQ(limit, c.wantLimit);
    }
    esNoteBox note;
    EXPECT_EQ(note.GetSpacing(), 40000);
}
