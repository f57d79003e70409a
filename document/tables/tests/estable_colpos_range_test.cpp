// Column edges from stored widths at the ends of the 32-bit range (a damaged file): laid out in
// 64 bits and kept to 32 as before, never overflowing.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "document/tables/estable.h"

TEST(TableColumnEdges, WidthsAtTheEndsOfTheRangeLayOut)
{
    struct Case
    {
        int widths[3];
        int total;
    };
    const Case cases[] = {{{INT_MAX, INT_MAX, INT_MAX}, 0},
                          {{INT_MIN, INT_MIN, INT_MIN}, 0},
                          {{INT_MIN, INT_MAX, INT_MIN}, 32000},
                          {{1, 1, INT_MAX}, INT_MAX},
                          {{-5, INT_MIN, 7}, 1000}};
    for (const Case& c : cases)
    {
        esTable table;
        table.SetGrid(3, 1);
        for (int i = 0; i < 3; i++)
            table.SetColWidth(i, c.widths[i]);
        table.ResetColPos(c.total);
        const int first = table.GetColPos(3);
        table.ResetColPos(c.total);
        EXPECT_EQ(first, table.GetColPos(3)) << c.widths[0] << " " << c.widths[1] << " " << c.widths[2];
    }
}
