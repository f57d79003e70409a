// The row bottoms a page flow keeps while the cells of a page table finish: each cell raises the
// rows from the one it ends at, whatever the order cells finish and rows are asked for.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "document/layout/eslayoutinfo.h"
#include "document/layout/esmainlayouter.h"

namespace
{
struct Finish
{
    int row1;
    int bottom;
};
} // namespace

TEST(MainLayouterRows, EachCellRaisesTheRowsFromItsEndOnWhateverTheOrder)
{
    struct Case
    {
        const char* name;
        std::vector<Finish> finishes;
        // A row asked for after each finish (-1: none).
        std::vector<int> asked;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"in grid order", {{1, 100}, {2, 250}, {3, 300}}, {1, 2, 3}, {0, 100, 250, 300, 300}},
        {"a lower cell first", {{3, 500}, {1, 100}}, {-1, -1}, {0, 100, 100, 500, 500}},
        {"a raise under rows already asked for", {{2, 200}, {1, 400}}, {4, 3}, {0, 400, 400, 400, 400}},
        {"a smaller bottom changes nothing", {{1, 300}, {2, 100}}, {2, 4}, {0, 300, 300, 300, 300}},
        {"past the rows", {{9, 900}, {4, 50}}, {-1, -1}, {0, 0, 0, 0, 50}},
    };
    for (const Case& c : cases)
    {
        esLayoutInfo info;
        esMainLayouter flow(&info, nullptr);
        flow.BeginRows(4);
        // Every row from a cell's end on raised at once, as the answers must read.
        std::vector<int> plain(5, 0);
        for (size_t i = 0; i < c.finishes.size(); i++)
        {
            flow.RaiseRows(c.finishes[i].row1, c.finishes[i].bottom, 0);
            for (int r = std::max(c.finishes[i].row1, 0); r < 5; r++)
                plain[(size_t)r] = std::max(plain[(size_t)r], c.finishes[i].bottom);
            if (c.asked[i] >= 0)
            {
                EXPECT_EQ(flow.GetRowBottom(c.asked[i]), plain[(size_t)c.asked[i]]) << c.name;
            }
        }
        for (int r = 0; r <= 4; r++) EXPECT_EQ(flow.GetRowBottom(r), c.rows[(size_t)r]) << c.name << " row " << r;
        EXPECT_EQ(flow.GetRowBottom(5), 0) << c.name;
        EXPECT_EQ(flow.TakeRowPos(), c.rows) << c.name;
    }
}
