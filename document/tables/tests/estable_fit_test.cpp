// A data table's column space (how far a column may shrink to its content) on a laid-out table,
// and the finished drag of a column line: the table's width following or the neighbour giving
// way, the travel limited by the narrowest cell, a move too short to leave its line.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/testing/layout_flow.h"
#include "laidtable.h"

namespace
{
// A flow whose middle paragraph holds a table of columns 5000 wide; the cells of column 0 hold
// the given texts (one per row), the others "ab".
struct Laid : tablepic::LaidTable
{
    Laid(WORD columns, const std::vector<std::u16string>& first)
        : LaidTable(std::vector<int>(columns, 5000), (WORD)first.size(), nullptr,
                    [&first](const esCell& cell) { return cell.m_wCol0 == 0 ? first[cell.m_wRow0] : u"ab"; })
    {
    }
    // The smallest free width at the end of the first rows of column 0's cells.
    int LeastFree() const
    {
        int least = 1 << 30;
        for (int r = 0; r < table->GetRowCount(); r++)
        {
            const auto* p = dynamic_cast<const esPara*>(table->GetCellByCR(0, r, FALSE)->GetFirst());
            const auto* row = p ? dynamic_cast<const esParaRow*>(p->GetFirstRow()) : nullptr;
            if (row) least = std::min(least, row->m_nFreeSpace);
        }
        return least;
    }
};

const std::u16string kLong = u"abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij";
} // namespace

TEST(ColumnSpace, TheSpareWidthOfTheLeastFreeCellLess100OrWrapOrTooLittleLeft)
{
    {
        Laid t(2, {u"abc", u"abcd"});
        ASSERT_TRUE(t.table->HasRowEdges());
        const int least = t.LeastFree();
        ASSERT_GT(least, 100);
        ASSERT_LT(least, 3400 - 800) << "the fixture's longer text must be wide enough to be fitted";
        int partial = 1;
        EXPECT_EQ(t.table->GetColSpace(1, partial), least - 100) << "the longer text decides";
        EXPECT_EQ(partial, 1);
        partial = 1;
        EXPECT_EQ(t.table->GetColSpace(0, partial), 0) << "the first edge";
        EXPECT_EQ(t.table->GetColSpace(3, partial), 0) << "beyond the last edge";
    }
    {
        Laid t(2, {u"ab", kLong});
        int partial = 1;
        EXPECT_EQ(t.table->GetColSpace(1, partial), -1) << "a wrapped paragraph";
    }
    {
        // A short text leaves less than 800 of content width after the fit: nothing to take.
        Laid t(2, {u"a"});
        int partial = 1;
        EXPECT_EQ(t.table->GetColSpace(1, partial), 0);
    }
}

// Column lines of a laid-out 3-column table moved as a finished drag would: the row of cases
// gives line, distance, mode flag and the stored widths after; then row lines.
TEST(ColumnLineMove, TheWidthFollowsOrTheNeighbourGivesWayWithinTheLimits)
{
    const struct
    {
        int index, distance, mode;
        std::vector<int> widths;
        const char* what;
    } cases[] = {
        {1, -1000, 0, {4000, 5000, 5000}, "left, the table narrows"},
        {1, 1000, 0, {6000, 5000, 5000}, "right, the table widens"},
        {1, -1000, 1, {4000, 6000, 5000}, "left, the neighbour takes it"},
        {1, 1000, 1, {6000, 4000, 5000}, "right, the neighbour gives it"},
        {2, -9000, 0, {5000, 2400, 5000}, "no further than margins plus 800"},
        {2, 9000, 1, {5000, 7600, 2400}, "the neighbour keeps margins plus 800"},
        {1, -200, 0, {5000, 5000, 5000}, "within 300 of its own line: no move"},
        {3, 500, 0, {5000, 5000, 5500}, "the right edge"},
        {0, 500, 0, {5000, 5000, 5000}, "the first edge is not moved here"},
    };
    for (const auto& c : cases)
    {
        Laid t(3, {u"ab", u"ab"});
        tag_TABLELINE line{c.mode, 0, 0, 0, c.index, t.table->GetColPos(c.index), 0, RECT{},
                           t.table->GetCellByCR(0, 0, FALSE)};
        t.table->SetColOrRowPos(&line, nullptr, 0, c.distance);
        EXPECT_EQ(t.Widths(), c.widths) << c.what;
    }
    // Row lines: down, the row above takes its laid-out height plus the distance; up, a row of
    // automatic height (stored 0, below what its text needs) keeps it; the bottom edge.
    const struct
    {
        int index, distance;
        bool changes;
        const char* what;
    } rows[] = {
        {1, 1000, true, "down"},
        {1, -100, false, "up on an automatic row"},
        {2, 700, true, "the bottom edge"},
    };
    for (const auto& c : rows)
    {
        Laid t(3, {u"ab", u"ab"});
        const int laid = t.table->GetRowPos(c.index) - t.table->GetRowPos(c.index - 1);
        tag_TABLELINE row{0, 1, 0, 0, c.index, 0, t.table->GetRowPos(c.index), RECT{}, t.table->GetFirstCell()};
        t.table->SetColOrRowPos(&row, nullptr, 0, c.distance);
        EXPECT_EQ(t.table->GetRowHeight(c.index - 1), c.changes ? laid + c.distance : 0) << c.what;
        EXPECT_EQ(t.Widths(), (std::vector<int>{5000, 5000, 5000})) << c.what;
    }
}
