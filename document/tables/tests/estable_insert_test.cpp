// Inserting rows and columns, appending them, merging rectangles and the cells of a table line,
// and splitting cells, on pictured tables: the picture, sizes and records after the edit, and
// undo and redo giving back the snapshot bytes of before and after.
#include <gtest/gtest.h>
#include <algorithm>

#include <chrono>

#include "document/doc/esbasedoc.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/tests/table_pictures.h"
#include "document/text/escaret.h"

using namespace tablepic;

// Above row 0 of a 2x2 table: a new first row as high as row 0, the caret in its first cell;
// the records are the shift, the two added cells, the inserted height and the marker.
TEST(TableInsert, ARowAboveTheFirstTakesItsHeight)
{
    linetest::OpenHistory open;
    esDataTable table;
    Build(table, "AB/CD");
    table.SetRowHeight(0, 700);
    table.SetRowHeight(1, 300);
    const std::vector<BYTE> before = Snapshot(table);
    esCaret caret;
    EXPECT_EQ(table.InsertRow(Range(table, 0, 0, 0, 0), &caret, 0), 1);
    EXPECT_EQ(Dump(table), "../AB/CD");
    EXPECT_EQ(table.GetRowHeight(0), 700);
    EXPECT_EQ(table.GetRowHeight(1), 700);
    EXPECT_EQ(table.GetRowHeight(2), 300);
    EXPECT_EQ(caret.Owner(), table.GetGUCell(0, 0)->GetFirst());
    EXPECT_EQ(caret.Pos(), 0);
    const std::vector<Record> want = {
        {ES_UNDO_TABLE_OFFROWS1, Ints({1, -1})},
        {ES_UNDO_GRID_HEIGHTS, Words({1, 1})},
        {ES_UNDO_TABLE_REGRID, {}},
    };
    EXPECT_EQ(DataRecords(open.undo, &table), want);
    EXPECT_EQ(RecordTypes(open.undo), (std::vector<int>{ES_UN_DATA, ES_UN_ADD, ES_UN_ADD, ES_UN_DATA, ES_UN_DATA}));
    ExpectUndoRedo(open, table, before, Snapshot(table), "above");
}

// Below a row whose lower edge holds a cell merged over two rows: that cell is stretched, the
// one-row cell beside it gets a new cell below.
TEST(TableInsert, ARowBelowStretchesCellsOfSeveralRows)
{
    linetest::OpenHistory open;
    esDataTable table;
    Build(table, "AB/AC");
    const std::vector<BYTE> before = Snapshot(table);
    EXPECT_EQ(table.InsertRow(Range(table, 1, 1, 1, 1), nullptr, 1), 1);
    EXPECT_EQ(Dump(table), "AB/AC/A.");
    EXPECT_EQ(table.GetCellByCR(0, 0, FALSE)->m_wRow1, 3);
    ExpectUndoRedo(open, table, before, Snapshot(table), "below");
}

// Below a line edged only by cells of several rows there is nothing to add: refused before
// anything moves or is recorded.
TEST(TableInsert, ARowBelowOnlyMultiRowCellsIsRefusedUnrecorded)
{
    linetest::OpenHistory open;
    esDataTable table;
    Build(table, "AB/AB");
    const std::vector<BYTE> before = Snapshot(table);
    EXPECT_EQ(table.InsertRow(Range(table, 0, 0, 0, 0), nullptr, 1), 0);
    EXPECT_EQ(Snapshot(table), before);
    EXPECT_TRUE(RecordTypes(open.undo).empty());
}

// Right of column 1 under a row merged over all columns: the merged cell widens, the other rows
// get new cells; the new column is as wide as column 1 was laid out.
TEST(TableInsert, AColumnWidensTheCellsSpanningIt)
{
    linetest::OpenHistory open;
    esDataTable table;
    Build(table, "AAA/BCD");
    table.SetColWidth(1, 3000);
    table.ResetColPos(0);
    const std::vector<BYTE> before = Snapshot(table);
    esCaret caret;
    EXPECT_EQ(table.InsertCol(Range(table, 1, 1, 1, 1), &caret, 1), 1);
    EXPECT_EQ(Dump(table), "AAAA/BC.D");
    EXPECT_EQ(table.GetColWidth(2), 3000);
    EXPECT_EQ(caret.Owner(), table.GetGUCell(2, 0)->GetFirst());
    ExpectUndoRedo(open, table, before, Snapshot(table), "column");
}

// A table laid out wider than its stored widths (a header's across its band): the new column
// takes the stored width of its model, so both share the band evenly, and undo gives it back.
TEST(TableInsert, AColumnOfAScaledTableIsAsWideAsItsModel)
{
    linetest::OpenHistory open;
    esDataTable table;
    Build(table, "AB");
    table.SetColWidth(0, 1000);
    table.SetColWidth(1, 1000);
    table.ResetColPos(30000);
    const std::vector<BYTE> before = Snapshot(table);
    EXPECT_EQ(table.InsertCol(Range(table, 1, 0, 1, 0), nullptr, 1), 1);
    EXPECT_EQ(table.GetColWidth(2), 1000) << "the model's stored width";
    table.ResetColPos(30000);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(table.GetColPos(i + 1) - table.GetColPos(i), 10000, 1) << i;
    ExpectUndoRedo(open, table, before, Snapshot(table), "column");
}

// A new column needs cells ending one further, which the grid refuses from column end 255 on:
// from 254 columns on the insertion is refused whole; outside table mode too.
TEST(TableInsert, AColumnIsRefusedFrom254Columns)
{
    linetest::OpenHistory open;
    esDataTable full;
    full.SetGrid(254, 1);
    EXPECT_EQ(full.InsertCol(Range(full, 0, 0, 0, 0), nullptr, 1), 0);
    EXPECT_EQ(full.GetColCount(), 254);
    EXPECT_TRUE(RecordTypes(open.undo).empty());
    esDataTable almost;
    almost.SetGrid(253, 1);
    EXPECT_EQ(almost.InsertCol(Range(almost, 252, 0, 252, 0), nullptr, 1), 1);
    EXPECT_EQ(almost.GetColCount(), 254);
    EXPECT_NE(almost.GetGUCell(253, 0), nullptr);

    esTopTable stream;
    stream.SetTableMode(0);
    Build(stream, "AB");
    EXPECT_EQ(stream.InsertCol(Range(stream, 0, 0, 0, 0), nullptr, 1), 0);
}

// Appending columns stops at 63, each new column as wide as the former last one.
TEST(TableInsert, AppendingColumnsStopsAt63)
{
    linetest::OpenHistory open;
    esDataTable table;
    table.SetGrid(60, 2);
    table.SetColWidth(59, 3100);
    const std::vector<BYTE> before = Snapshot(table);
    table.AppendCols(10);
    EXPECT_EQ(table.GetColCount(), 63);
    for (int c = 60; c < 63; ++c)
    {
        EXPECT_EQ(table.GetColWidth(c), 3100) << c;
        EXPECT_NE(table.GetGUCell(c, 1), nullptr) << c;
    }
    EXPECT_EQ(DataRecords(open.undo, &table).front(), (Record{ES_UNDO_TABLE_APPENDCOLS, Words({60, 6})}));
    ExpectUndoRedo(open, table, before, Snapshot(table), "append columns");
    const std::vector<BYTE> full = Snapshot(table);
    table.AppendCols(1);
    EXPECT_EQ(Snapshot(table), full);
}

// Appending rows stops at 32767; 3 rows appended, undone and redone give the same cells in the
// same order, a cell of several rows in the last row stretched over them.
TEST(TableInsert, AppendingRowsUndoesAndRedoesInOrder)
{
    {
        linetest::OpenHistory open;
        esDataTable table;
        Build(table, "AB/AC");
        const std::vector<BYTE> before = Snapshot(table);
        table.AppendRows(3);
        EXPECT_EQ(Dump(table), "AB/AC/A./A./A.");
        const std::vector<std::string> cells = Cells(table);
        ExpectUndoRedo(open, table, before, Snapshot(table), "append rows");
        EXPECT_EQ(Cells(table), cells);
    }
    esTable tall;
    tall.SetGrid(1, 32765);
    tall.AppendRows(5);
    EXPECT_EQ(tall.GetRowCount(), 32767);
    tall.AppendRows(1);
    EXPECT_EQ(tall.GetRowCount(), 32767);
}

// A rectangle of A, an empty cell, C and D merges into one cell with A's, C's and D's
// paragraphs in that order; undo gives back the cell style, the bounds, the cells and their
// paragraphs.
TEST(TableInsert, MergingKeepsTheParagraphsInReadingOrder)
{
    linetest::OpenHistory open;
    esStyleSheet sheet(nullptr);
    esDataTable table;
    Build(table, "A./CD");
    const WORD framed = sheet.m_cellSheet.ModifyStyle(0, 8, 1, 2, 0xFF0000FF);
    table.GetGUCell(1, 1)->m_wStyle = framed;
    const std::vector<BYTE> before = Snapshot(table);
    esCell* merged = table.MergeCells(Range(table, 0, 0, 1, 1), &sheet.m_cellSheet);
    ASSERT_EQ(merged, table.GetFirstCell());
    EXPECT_EQ(Cells(table), (std::vector<std::string>{"0-1,0-1:A|C|D"}));
    std::vector<WORD> codes;
    for (esUnBase* r = open.undo.GetCurRec()->GetFirst(); r; r = r->m_pNext)
        if (r->GetType() == ES_UN_DATA) codes.insert(codes.begin(), static_cast<esUnData*>(r)->GetCode());
    EXPECT_NE(std::find(codes.begin(), codes.end(), ES_UNDO_CELL_COL1), codes.end());
    EXPECT_NE(std::find(codes.begin(), codes.end(), ES_UNDO_CELL_ROW1), codes.end());
    EXPECT_EQ(RecordTypes(open.undo).front(), ES_UN_ITEM) << "the old cell style comes first";
    ExpectUndoRedo(open, table, before, Snapshot(table), "merge");
    EXPECT_EQ(table.MergeCells(Range(table, 0, 0, 0, 0), &sheet.m_cellSheet), nullptr);
}

namespace
{
// The line of kind at index on the edge of the cell at (col, row): removable or not, and the
// merged stretch it would leave (-1 when refused).
struct LineCase
{
    int col, row, kind, index;
    int ok, start, end;
};

void ExpectRemovableLines(esTable& table, const std::vector<LineCase>& cases)
{
    for (const LineCase& c : cases)
    {
        tag_TABLELINE line{0, c.kind, -1, -1, c.index, 0, 0, RECT{}, table.GetGUCell(c.col, c.row)};
        EXPECT_EQ(table.IsCanDeleteLine(&line), c.ok) << c.col << "," << c.row << " " << c.kind << " " << c.index;
        EXPECT_EQ(line.nStart, c.start);
        EXPECT_EQ(line.nEnd, c.end);
    }
}
} // namespace

// A table line is removable where the cell on its other side has the same span; the table's
// outer edges never are.
TEST(TableInsert, RemovableTableLines)
{
    esDataTable table;
    Build(table, "AB/CC");
    const std::vector<LineCase> cases = {
        {0, 0, 0, 1, 1, 0, 2}, // between A and B
        {1, 0, 0, 2, 0, -1, -1}, // the right edge of the last column
        {0, 0, 0, 0, 0, -1, -1}, // the left edge
        {0, 0, 1, 1, 0, -1, -1}, // below A is the wider C
        {0, 1, 1, 2, 0, -1, -1}, // the bottom edge
        {0, 0, 1, 0, 0, -1, -1}, // the top edge
    };
    ExpectRemovableLines(table, cases);
    linetest::OpenHistory open;
    const std::vector<BYTE> before = Snapshot(table);
    tag_TABLELINE line{0, 0, 0, 0, 1, 0, 0, RECT{}, table.GetGUCell(0, 0)};
    table.DeleteTableLine(&line, nullptr);
    EXPECT_EQ(Dump(table), "A/C");
    EXPECT_EQ(table.GetColCount(), 1) << "no cell edge uses the line any longer";
    ExpectUndoRedo(open, table, before, Snapshot(table), "line");
}

// Between single cells a line is removable from either cell beside it, across rows as across
// columns; the merged stretch runs over both cells.
TEST(TableInsert, RemovableTableLinesFromEitherSide)
{
    esDataTable table;
    Build(table, "AB/CD");
    const std::vector<LineCase> cases = {
        {0, 0, 1, 1, 1, 0, 2}, // below A, from A
        {0, 1, 1, 1, 1, 0, 2}, // above C, from C
        {1, 0, 0, 1, 1, 0, 2}, // left of B, from B
        {1, 1, 1, 1, 1, 0, 2}, // above D, from D
        {1, 1, 0, 2, 0, -1, -1}, // the right edge
        {1, 1, 1, 0, 0, -1, -1}, // not on D's edges
    };
    ExpectRemovableLines(table, cases);
}

// Splitting a 1000-wide one-column cell into three widens the column to 2400, 800 a part.
TEST(TableInsert, SplittingWidensACellTooNarrowForItsParts)
{
    linetest::OpenHistory open;
    esDataTable table;
    table.m_wLeftMargin = table.m_wRightMargin = 0;
    Build(table, "A");
    table.SetColWidth(0, 1000);
    table.ResetColPos(0);
    const std::vector<BYTE> before = Snapshot(table);
    EXPECT_EQ(table.SplitCells(Range(table, 0, 0, 0, 0), 3, 1), 1);
    EXPECT_EQ(Dump(table), "A..");
    for (int c = 0; c < 3; ++c) EXPECT_EQ(table.GetColWidth(c), 800) << c;
    ExpectUndoRedo(open, table, before, Snapshot(table), "split");
    EXPECT_EQ(table.SplitCells(Range(table, 0, 0, 0, 0), 1, 1), 0);
}

// Shift records carry index + shift and -shift, so that applying them undoes the shift.
TEST(TableInsert, ShiftsRecordTheirWayBack)
{
    linetest::OpenHistory open;
    esDataTable table;
    Build(table, "AB/CD/EF");
    table.OffsetRows(1, 2, &open.undo);
    table.OffsetCols(0, 0, &open.undo);
    table.OffsetRows(0, 0, &open.undo);
    EXPECT_EQ(DataRecords(open.undo, &table),
              (std::vector<Record>{{ES_UNDO_TABLE_OFFROWS, Ints({3, -2})}, {ES_UNDO_TABLE_OFFCOLS, Ints({0, 0})}}));
    EXPECT_EQ(Cells(table)[2], "0-1,3-4:C");
}

// A table of 65535 rows takes no row more; at 65534 a row whose new cells would end at 65535 is
// refused whole, while a row higher up still goes in.
TEST(TableInsert, RowsStopAtTheGridsLimit)
{
    esTable full;
    full.SetGrid(1, 65535);
    EXPECT_EQ(full.InsertRow(Range(full, 0, 0, 0, 0), nullptr, 0), 0);
    EXPECT_EQ(full.GetRowCount(), 65535);

    esTable almost;
    almost.SetGrid(1, 65534);
    EXPECT_EQ(almost.InsertRow(Range(almost, 0, 65533, 0, 65533), nullptr, 1), 0);
    EXPECT_EQ(almost.GetRowCount(), 65534);
    EXPECT_EQ(almost.GetLastCell()->m_wRow1, 65534);
    EXPECT_EQ(almost.InsertRow(Range(almost, 0, 0, 0, 0), nullptr, 0), 1);
    EXPECT_EQ(almost.GetRowCount(), 65535);
    EXPECT_EQ(almost.GetLastCell()->m_wRow1, 65535);
    EXPECT_NE(almost.GetGUCell(0, 0), nullptr);
}

// Removing a table line of a table the editor shows drops the selection and puts the caret at
// the merged cell's start.
TEST(TableInsert, RemovingALineMovesTheEditorsCaret)
{
    esBaseDoc doc(nullptr);
    esPageList list(&doc);
    esTextUI ui(doc.GetStyleSheet());
    list.SetUI(&ui);
    esDataTable table;
    Build(table, "AB");
    table.SetParent(&list);
    tag_TABLELINE line{0, 0, 0, 0, 1, 0, 0, RECT{}, table.GetGUCell(1, 0)};
    table.DeleteTableLine(&line, nullptr);
    EXPECT_EQ(Dump(table), "A");
    EXPECT_EQ(ui.GetSelector()->caret().Owner(), table.GetFirstCell()->GetFirst());
    EXPECT_EQ(ui.GetSelector()->caret().Pos(), 0);
    table.SetParent(nullptr);
}

// A tall selection splits in time proportional to its cells: each new line was looked up along
// the whole list and every short cell moved all later lines, quadratic in the rows.
TEST(TableInsert, ATallSelectionSplitsInLinearTime)
{
    linetest::OpenHistory open;
    esDataTable table;
    const int kCols = 4, kRows = 2000;
    table.SetGrid(kCols, kRows);
    table.ResetGUArray(1);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(table.SplitCells(Range(table, 0, 0, kCols - 1, kRows - 1), 3, 4), 1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(table.GetColCount(), kCols * 3);
    EXPECT_EQ(table.GetRowCount(), kRows * 4);
    int cells = 0;
    for (const esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext)
    {
        ++cells;
        EXPECT_EQ(cell->m_wCol1 - cell->m_wCol0, 1);
        EXPECT_EQ(cell->m_wRow1 - cell->m_wRow0, 1);
    }
    EXPECT_EQ(cells, kCols * 3 * kRows * 4);
    // Each row became four rows of at least 800 each.
    for (int r = 0; r < table.GetRowCount(); ++r)
        ASSERT_GE(table.GetRowHeight(r), 800) << r;
    EXPECT_LT(seconds, 5.0);
}

// Line numbers are 16 bits wide: a split that would need more grid lines than a table holds
// (254 columns, rows ending before 65535) is refused and leaves the table as it was; one just
// inside the limits splits.
TEST(TableInsert, ASplitPastTheGridsLineLimitsIsRefusedAndChangesNothing)
{
    struct Case
    {
        int cols, rows, across, down;
        bool splits;
    } cases[] = {
        {1, 16384, 1, 4, false}, // 65,536 rows
        {1, 16383, 1, 4, true},  // 65,532 rows
        {100, 1, 3, 1, false},   // 300 columns
        {84, 1, 3, 1, true},     // 252 columns
    };
    for (const Case& c : cases)
    {
        linetest::OpenHistory open;
        esDataTable table;
        table.SetGrid(c.cols, c.rows);
        table.ResetGUArray(1);
        const int result = table.SplitCells(Range(table, 0, 0, c.cols - 1, c.rows - 1), c.across, c.down);
        EXPECT_EQ(result, c.splits ? 1 : 0) << c.cols << "x" << c.rows;
        EXPECT_EQ(table.GetColCount(), c.splits ? c.cols * c.across : c.cols);
        EXPECT_EQ(table.GetRowCount(), c.splits ? c.rows * c.down : c.rows);
        int cells = 0, last = 0;
        for (const esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext)
        {
            ++cells;
            last = std::max<int>(last, cell->m_wRow1);
        }
        EXPECT_EQ(cells, c.splits ? c.cols * c.across * c.rows * c.down : c.cols * c.rows);
        EXPECT_EQ(last, table.GetRowCount()) << "no row number wrapped";
    }
}
