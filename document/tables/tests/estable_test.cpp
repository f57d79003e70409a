#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/text/escaret.h"
#include "document/tables/escellsel.h"
#include "document/tables/essite.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/tabletext_fixture.h"

namespace
{
esTextLine* LineOf(const esTable& table, int col, int row)
{
    return table.GetCellByCR(col, row, FALSE)->GetFirst();
}

esSite In(const esTable& table, int col, int row, int index)
{
    return esSite(ePos(LineOf(table, col, row), index, ES_TRIM_NORMAL));
}

// Each cell's line holds the texts row by row.
void FillRows(esTable& table, std::initializer_list<std::u16string> texts)
{
    auto it = texts.begin();
    for (esCell* cell = table.GetFirstCell(); cell && it != texts.end(); cell = cell->m_pNext, ++it)
        linetest::Fill(*cell->GetFirst(), *it);
}

// The cells in chain order as "col0-col1,row0-row1:text of the first line".
std::vector<std::string> Cells(const esTable& table)
{
    std::vector<std::string> out;
    for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext)
    {
        std::string s = std::to_string(cell->m_wCol0) + "-" + std::to_string(cell->m_wCol1) + "," +
                        std::to_string(cell->m_wRow0) + "-" + std::to_string(cell->m_wRow1) + ":";
        s += tablepic::TextOf(cell->GetFirst());
        out.push_back(s);
    }
    return out;
}

// Cell (col, row) made to cover the next column too; its neighbour goes.
void MergeRight(esTable& table, int col, int row)
{
    esCell* cell = table.GetCellByCR(col, row, FALSE);
    esCell* right = table.GetCellByCR(col + 1, row, FALSE);
    cell->m_wCol1 = right->m_wCol1;
    if (right->m_pBack) right->m_pBack->m_pNext = right->m_pNext;
    if (right->m_pNext) right->m_pNext->m_pBack = right->m_pBack;
    delete right;
}
} // namespace

// Column edges follow the nominal widths; a column below the minimum (the margins plus 800) is
// widened and the excess comes out of the next column that has room.
TEST(TableGeometry, ColumnEdgesKeepEveryColumnAboveItsMinimum)
{
    struct Case
    {
        std::vector<int> widths;
        int width;
        std::vector<int> edges;
    };
    const Case cases[] = {
        {{3000, 3000}, 0, {0, 3000, 6000}},
        {{3000, 1000, 5000}, 0, {0, 3000, 5400, 9000}},
        // The deficit outgrows the next column's room: it stays at the minimum and carries on.
        {{1000, 3000, 5000}, 0, {0, 2400, 4800, 9000}},
        // Scaled to 12000: 4000 and 8000.
        {{3000, 6000}, 12000, {0, 4000, 12000}},
    };
    for (const Case& c : cases)
    {
        esTable table;
        table.SetGrid((WORD)c.widths.size(), 1);
        EXPECT_EQ(table.GetMinColWidth(), 2400);
        for (size_t i = 0; i < c.widths.size(); ++i) table.SetColWidth((int)i, c.widths[i]);
        table.ResetColPos(c.width);
        std::vector<int> edges;
        for (int i = 0; i <= table.GetColCount(); ++i) edges.push_back(table.GetColPos(i));
        EXPECT_EQ(edges, c.edges) << c.widths.size() << " columns to " << c.width;
    }
}

// A y on a grid line belongs to the row above it; outside the table the first or the end row.
TEST(TableGeometry, StartRowOfAHeight)
{
    esTable table;
    table.SetGrid(1, 3);
    const int edges[] = {0, 100, 300, 600};
    for (int i = 0; i < 4; ++i) table.SetRowPos(i, edges[i]);
    const std::pair<int, int> cases[] = {{-5, 0}, {0, 0}, {50, 0}, {100, 0}, {101, 1}, {300, 1}, {301, 2}, {599, 2}, {600, 3}};
    for (auto [y, row] : cases) EXPECT_EQ(table.GetStartRow(y), row) << y;
    EXPECT_EQ(table.GetRowPos(9), 600) << "an edge past the end reads the last";
}

// A table whose rows the layout has not placed yet offers no cell to a point; once its rows have
// edges the nearest cell answers.
TEST(TableGeometry, APointFindsNoCellBeforeTheRowsAreLaidOut)
{
    esTopTable table;
    table.SetGrid(2, 2);
    EXPECT_EQ(table.FindNearCellFromPt(zPoint(100, 50)), nullptr);
    int zone = -1;
    EXPECT_EQ(table.HitTestTable(100, 50, 300, 0, zone), nullptr);
    for (int i = 0; i <= 2; ++i) table.SetRowPos(i, i * 1000);
    EXPECT_EQ(table.FindNearCellFromPt(zPoint(100, 1500)), table.GetCellByCR(0, 1, FALSE));
}

// A table in table mode keeps its cells: whole cells are emptied, the end cells lose only their
// selected part, and the caret goes to the start of the last cell or the end of the first.
TEST(TableDeletes, TableModeClearsTextAndKeepsTheGrid)
{
    linetest::OpenHistory open;
    esDataTable table;
    table.SetGrid(2, 2);
    FillRows(table, {u"aa", u"bb", u"cc", u"dd"});
    const eCellRange all(&table, In(table, 0, 0, 1), In(table, 1, 1, 1), 0);
    esCaret caret(LineOf(table, 1, 0), 1, ES_TRIM_NORMAL);
    EXPECT_EQ(table.OnDelete(nullptr, all, &caret), table.GetFirstCell());
    EXPECT_EQ(Cells(table), (std::vector<std::string>{"0-1,0-1:", "1-2,0-1:", "0-1,1-2:", "1-2,1-2:"}));
    EXPECT_EQ(caret.Owner(), LineOf(table, 0, 0));
    open.UndoLast();
    EXPECT_EQ(Cells(table), (std::vector<std::string>{"0-1,0-1:aa", "1-2,0-1:bb", "0-1,1-2:cc", "1-2,1-2:dd"}));

    esCaret inLast(LineOf(table, 1, 1), 2, ES_TRIM_NORMAL);
    table.OnDelete(nullptr, eCellRange(&table, In(table, 0, 1, 0), In(table, 1, 1, 1), 0), &inLast);
    EXPECT_EQ(inLast.Owner(), LineOf(table, 1, 1));
    EXPECT_EQ(inLast.Pos(), 0);
    EXPECT_EQ(linetest::Text(*LineOf(table, 0, 0)), u"aa");
}

// Page tables out of table mode merge what is left of the selection into the first cell: in one
// column the page-wide end cells keep their text outside the selection and the rows between go;
// one undo gives back every row, cell and text.
TEST(TableDeletes, AOneColumnPageTableJoinsTheEndsAndUndoRestoresIt)
{
    linetest::OpenHistory open;
    esTopTable table;
    table.SetTableMode(0);
    table.SetGrid(1, 4);
    FillRows(table, {u"aaaa", u"bbbb", u"cccc", u"dddd"});
    for (int i = 0; i <= 4; ++i) table.SetRowPos(i, i * 100);
    table.SetRowHeight(2, 700);
    esCaret caret(LineOf(table, 0, 1), 2, ES_TRIM_NORMAL);
    const eCellRange range(&table, In(table, 0, 0, 1), In(table, 0, 2, 2), 0);
    ASSERT_EQ(range.GetFlags() & 0x300, 0x300);
    esCell* first = table.GetFirstCell();
    EXPECT_EQ(table.OnDelete(nullptr, range, &caret), first);
    EXPECT_EQ(Cells(table), (std::vector<std::string>{"0-1,0-1:acc", "0-1,1-2:dddd"}));
    EXPECT_EQ(table.GetRowCount(), 2);
    EXPECT_EQ(table.GetRowHeight(0), 700) << "the merged row takes the last row's height";
    EXPECT_EQ(table.GetRowPos(1), 300);
    EXPECT_EQ(caret.Owner(), first->GetFirst());
    EXPECT_EQ(caret.Pos(), 1);

    open.UndoLast();
    EXPECT_EQ(Cells(table), (std::vector<std::string>{"0-1,0-1:aaaa", "0-1,1-2:bbbb", "0-1,2-3:cccc", "0-1,3-4:dddd"}));
    EXPECT_EQ(table.GetRowHeight(2), 700);
    EXPECT_EQ(table.GetRowPos(3), 300);
    EXPECT_EQ(table.GetLastCell()->m_pBack->m_pNext, table.GetLastCell());
}

// A rectangle of several columns becomes one cell over the rectangle; grid lines that no cell
// uses any longer go, their widths joined.
TEST(TableDeletes, ARectangleBecomesOneCellAndUnusedGridLinesGo)
{
    esTopTable table;
    table.SetTableMode(0);
    table.SetGrid(3, 3);
    FillRows(table, {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i"});
    table.OnDelete(nullptr, eCellRange(&table, In(table, 0, 0, 0), In(table, 1, 1, 1), 0), nullptr);
    EXPECT_EQ(Cells(table), (std::vector<std::string>{"0-2,0-2:", "2-3,0-1:c", "2-3,1-2:f", "0-1,2-3:g", "1-2,2-3:h",
                                                      "2-3,2-3:i"}));

    esTopTable whole;
    whole.SetTableMode(0);
    whole.SetGrid(2, 2);
    FillRows(whole, {u"a", u"b", u"c", u"d"});
    whole.OnDelete(nullptr, eCellRange(&whole, In(whole, 0, 0, 0), In(whole, 1, 1, 1), 0), nullptr);
    EXPECT_EQ(Cells(whole), (std::vector<std::string>{"0-1,0-1:"}));
    EXPECT_EQ(whole.GetColCount(), 1);
    EXPECT_EQ(whole.GetRowCount(), 1);
    EXPECT_EQ(whole.GetColWidth(0), 2 * whole.GetMinColWidth());
    EXPECT_EQ(whole.GetColPos(1), 2 * whole.GetMinColWidth());
}

// A block whose edge cuts a merged cell is no rectangle: the selected cells leave the grid, the
// first of them grows over the free area, a later one over what is left beside it, the others go,
// and the column line no cell uses any longer is dropped. The unselected cell keeps its text.
TEST(TableDeletes, AReadingOrderSelectionRegrowsTheCellsOverTheHole)
{
    esTopTable table;
    table.SetTableMode(0);
    table.SetGrid(3, 2);
    MergeRight(table, 0, 0);
    FillRows(table, {u"ab", u"c", u"d", u"e", u"f"});
    const eCellRange range(&table, In(table, 2, 0, 0), In(table, 1, 1, 1), 0);
    ASSERT_EQ(range.IsRectSel(), 0);
    esCaret caret(LineOf(table, 2, 1), 1, ES_TRIM_NORMAL);
    esCell* kept = table.OnDelete(nullptr, range, &caret);
    EXPECT_EQ(Cells(table), (std::vector<std::string>{"0-2,0-1:", "0-1,1-2:d", "1-2,1-2:"}));
    EXPECT_EQ(table.GetColCount(), 2);
    ASSERT_EQ(kept, table.GetFirstCell());
    EXPECT_EQ(caret.Owner(), kept->GetLast()) << "the caret's cell went: the caret ends in the kept cell";
}

// Deleting inside one cell only removes the text between the ends, whatever the table's mode.
TEST(TableDeletes, OneCellLosesOnlyTheSelectedText)
{
    esTopTable table;
    table.SetTableMode(0);
    table.SetGrid(1, 2);
    FillRows(table, {u"abcdef", u"x"});
    esCaret caret(LineOf(table, 0, 0), 3, ES_TRIM_NORMAL);
    const eCellRange range(&table, In(table, 0, 0, 1), In(table, 0, 0, 4), 0);
    EXPECT_EQ(table.OnDelete(nullptr, range, &caret), table.GetFirstCell());
    EXPECT_EQ(Cells(table), (std::vector<std::string>{"0-1,0-1:aef", "0-1,1-2:x"}));
    EXPECT_EQ(caret.Pos(), 1);
    const eCellRange empty(&table, In(table, 0, 0, 1), In(table, 0, 0, 1), 0);
    EXPECT_EQ(table.OnDelete(nullptr, empty, nullptr), nullptr);
}

// A page table's band of rows spans its full width; before its rows are laid out the band is the
// whole of its sections, so that a repaint never misses them.
TEST(TableGeometry, APageTablesRowBandFallsBackToItsSections)
{
    esTopTable table;
    table.SetGrid(2, 3);
    table.SetPageCount(2);
    table.SetPageHeight(1000);
    const int right = table.GetColPos(2);
    EXPECT_EQ(right, 2 * table.GetMinColWidth());
    EXPECT_EQ(table.GetRowsRect(1, 2), zRect(0, 0, right, 2000));
    for (int r = 0; r <= 3; ++r) table.SetRowPos(r, r * 300);
    EXPECT_EQ(table.GetRowsRect(1, 2), zRect(0, 300, right, 600));
}
