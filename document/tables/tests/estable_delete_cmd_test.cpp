// The delete command on pictured tables: the shift mask, the four shifts, whole rows and
// columns, the whole table, the stored sizes of removed rows, the reduction to one cell and the
// merging deletion of a stream page; each edit's records, and undo and redo giving back the
// snapshot bytes of before and after.
#include <gtest/gtest.h>

#include "document/tables/esdatatable.h"
#include "document/tables/tests/table_pictures.h"
#include "document/text/escaret.h"

using namespace tablepic;

namespace
{
class DeleteTable : public esDataTable
{
public:
    using esTable::DeleteAllCells;
    using esTable::m_rowHeights;
};
} // namespace

// The mask of a block names the neighbours that line up with its edges: every side of the middle
// cell of a 3x3 table, none of a block that cuts a merged cell.
TEST(TableDeleteCommand, TheMaskNamesTheAlignedNeighbours)
{
    struct Case
    {
        const char* picture;
        int c1, r1, c2, r2;
        int mask;
    };
    const Case cases[] = {
        {"ABC/DEF/GHI", 1, 1, 1, 1, 0x13333},
        {"ABC/DEF/GHI", 0, 0, 0, 0, 0x13030},
        {"ABC/DEF/GHI", 0, 0, 2, 2, 0x10000},
        {"AAC/DEF/GHI", 1, 1, 1, 1, 0x13332},
    };
    for (const Case& c : cases)
    {
        esDataTable table;
        Build(table, c.picture);
        EXPECT_EQ(table.DoDeleteCells(Range(table, c.c1, c.r1, c.c2, c.r2), -1, nullptr), c.mask) << c.picture;
    }
}

// Each shift lets the band beside the block grow over it; grid lines no cell uses go.
TEST(TableDeleteCommand, ShiftsLetTheNeighboursGrowOverTheBlock)
{
    struct Case
    {
        const char* picture;
        int c1, r1, c2, r2, mode;
        const char* after;
    };
    const Case cases[] = {
        {"ABC/DEF/GHI", 1, 1, 1, 1, 1, "ABC/DBF/GHI"},
        {"ABC/DEF/GHI", 1, 1, 1, 1, 2, "ABC/DHF/GHI"},
        {"ABC/DEF/GHI", 1, 1, 1, 1, 3, "ABC/DDF/GHI"},
        {"ABC/DEF/GHI", 1, 1, 1, 1, 4, "ABC/DFF/GHI"},
        // A whole column pushed left: the line between its rows' cells goes.
        {"AB/CD", 0, 0, 0, 1, 4, "B/D"},
        {"ABC/DEF", 0, 0, 1, 0, 2, "DEC/DEF"},
    };
    for (const Case& c : cases)
    {
        linetest::OpenHistory open;
        esDataTable table;
        Build(table, c.picture);
        const std::vector<BYTE> before = Snapshot(table);
        esCaret caret;
        EXPECT_EQ(table.DoDeleteCells(Range(table, c.c1, c.r1, c.c2, c.r2), c.mode, &caret), 1) << c.picture << c.mode;
        EXPECT_EQ(Dump(table), c.after) << c.picture << " mode " << c.mode;
        EXPECT_NE(caret.Owner(), nullptr);
        ASSERT_FALSE(DataRecords(open.undo, &table).empty());
        EXPECT_EQ(DataRecords(open.undo, &table).back().code, ES_UNDO_TABLE_REGRID);
        ExpectUndoRedo(open, table, before, Snapshot(table), c.picture);
    }
}

// A shift whose neighbours do not line up is refused: the cell above is wider than the block.
TEST(TableDeleteCommand, AMisalignedShiftChangesNothing)
{
    linetest::OpenHistory open;
    esDataTable table;
    Build(table, "AAC/DEF/GHI");
    const std::vector<BYTE> before = Snapshot(table);
    EXPECT_EQ(table.DoDeleteCells(Range(table, 1, 1, 1, 1), 1, nullptr), 0);
    EXPECT_EQ(Snapshot(table), before);
    EXPECT_TRUE(RecordTypes(open.undo).empty());
    // Another table's range and the whole content of a data table are refused too.
    esDataTable other;
    Build(other, "AB");
    EXPECT_EQ(table.DoDeleteCells(Range(other, 0, 0, 0, 0), 1, nullptr), -1);
    EXPECT_EQ(table.DoDeleteCells(Range(table, 0, 0, 2, 2), 0, nullptr), -1);
}

// Modes beyond the six mean nothing: the answer is 0 and nothing is recorded.
TEST(TableDeleteCommand, AnUnknownModeIsRefusedUnrecorded)
{
    linetest::OpenHistory open;
    esDataTable table;
    Build(table, "AB/CD");
    for (int mode : {7, 100, -2})
    {
        EXPECT_EQ(table.DoDeleteCells(Range(table, 0, 0, 0, 0), mode, nullptr), 0) << mode;
        EXPECT_TRUE(RecordTypes(open.undo).empty()) << mode;
    }
}

// The middle row beside a merged column: the merged cell stays two rows high without its text;
// the records are the deleted cells, the shift and the removed height.
TEST(TableDeleteCommand, DeletingARowClearsTheCellsCrossingIt)
{
    linetest::OpenHistory open;
    esDataTable table;
    Build(table, "ABC/ADE/AFG");
    table.SetRowHeight(1, 600);
    const std::vector<BYTE> before = Snapshot(table);
    esCaret caret;
    EXPECT_EQ(table.DoDeleteCells(Range(table, 1, 1, 1, 1), 5, &caret), 1);
    EXPECT_EQ(Dump(table), ".BC/.FG");
    EXPECT_EQ(table.GetCellByCR(0, 0, FALSE)->m_wRow1, 2);
    EXPECT_EQ(caret.Owner(), table.GetGUCell(0, 1)->GetFirst());
    const std::vector<Record> want = {
        {ES_UNDO_TABLE_OFFROWS, Ints({1, 1})},
        {ES_UNDO_GRID_HEIGHTS, Cat(Words({1, 1}), Ints({600}))},
        {ES_UNDO_TABLE_REGRID, {}},
    };
    std::vector<Record> got;
    for (const Record& r : DataRecords(open.undo, &table))
        if (r.code >= 0xEF00) got.push_back(r);
    EXPECT_EQ(got, want);
    ExpectUndoRedo(open, table, before, Snapshot(table), "row");
}

// Whole columns go the same way; rows and columns covering the whole table clear it instead.
TEST(TableDeleteCommand, WholeColumnsAndTheWholeTable)
{
    {
        linetest::OpenHistory open;
        esDataTable table;
        Build(table, "ABC/DEF");
        table.SetColWidth(1, 5000);
        const std::vector<BYTE> before = Snapshot(table);
        EXPECT_EQ(table.DoDeleteCells(Range(table, 1, 0, 1, 0), 6, nullptr), 1);
        EXPECT_EQ(Dump(table), "AC/DF");
        EXPECT_EQ(table.GetColCount(), 2);
        ExpectUndoRedo(open, table, before, Snapshot(table), "column");
    }
    {
        linetest::OpenHistory open;
        esTopTable table;
        table.SetTableMode(1);
        Build(table, "ABC/DEF");
        const std::vector<BYTE> before = Snapshot(table);
        esCaret caret;
        EXPECT_EQ(table.DoDeleteCells(Range(table, 0, 0, 2, 1), 5, &caret), 1);
        EXPECT_EQ(Dump(table), ".");
        EXPECT_EQ(caret.Owner(), table.GetFirstCell()->GetFirst());
        ExpectUndoRedo(open, table, before, Snapshot(table), "whole");
    }
}

// All rows of a one-cell table: the cell is cleared, the caret goes to its start, and the only
// record is the cell's reset.
TEST(TableDeleteCommand, AOneCellTableIsOnlyCleared)
{
    linetest::OpenHistory open;
    esTable table;
    Build(table, "A");
    esCaret caret;
    EXPECT_EQ(table.DoDeleteCells(Range(table, 0, 0, 0, 0), 5, &caret), 1);
    EXPECT_EQ(Dump(table), ".");
    EXPECT_EQ(caret.Owner(), table.GetFirstCell()->GetFirst());
    EXPECT_EQ(caret.Pos(), 0);
    EXPECT_EQ(RecordTypes(open.undo), (std::vector<int>{ES_UN_RESET}));
}

// Removing the last rows' sizes keeps the array's storage and lowers the count; undo restores
// the removed heights.
TEST(TableDeleteCommand, RemovingTheLastRowsSizesKeepsTheArray)
{
    linetest::OpenHistory open;
    DeleteTable table;
    Build(table, "A/B/C/D");
    const int heights[] = {100, 200, 300, 400};
    for (int i = 0; i < 4; ++i) table.SetRowHeight(i, heights[i]);
    const int* storage = table.m_rowHeights.data();
    table.DeleteRowSaves(2, 4, &open.undo);
    EXPECT_EQ(table.m_rowHeights.data(), storage);
    EXPECT_EQ(table.GetRowCount(), 2);
    EXPECT_EQ(table.GetRowHeight(1), 200);
    EXPECT_EQ(DataRecords(open.undo, &table), (std::vector<Record>{{ES_UNDO_GRID_HEIGHTS, Cat(Words({2, 0}), Ints({300, 400}))}}));
    open.UndoLast();
    EXPECT_EQ(table.GetRowCount(), 4);
    EXPECT_EQ(table.GetRowHeight(3), 400);
}

// SetEmpty: a 1x1 table is only cleared and marked; a larger one keeps its first cell, emptied.
TEST(TableDeleteCommand, SetEmptyKeepsTheFirstCell)
{
    {
        linetest::OpenHistory open;
        esDataTable table;
        Build(table, "A");
        table.GetFirstCell()->EraseModifyFlags(0);
        table.SetEmpty();
        EXPECT_EQ(Dump(table), ".");
        EXPECT_NE(table.GetFirstCell()->IsModified(), 0);
        EXPECT_EQ(RecordTypes(open.undo), (std::vector<int>{ES_UN_RESET}));
    }
    {
        linetest::OpenHistory open;
        esDataTable table;
        Build(table, "AB/CC");
        const std::vector<BYTE> before = Snapshot(table);
        table.SetEmpty();
        EXPECT_EQ(Dump(table), ".");
        EXPECT_EQ(table.GetColCount(), 1);
        EXPECT_EQ(DataRecords(open.undo, &table).back().code, ES_UNDO_TABLE_FREEGRID);
        ExpectUndoRedo(open, table, before, Snapshot(table), "empty");
    }
}

// The whole table's content: one cell over the table, the other cells gone, one grid line left.
TEST(TableDeleteCommand, AllCellsBecomeOne)
{
    linetest::OpenHistory open;
    DeleteTable table;
    Build(table, "AB/CD");
    const std::vector<BYTE> before = Snapshot(table);
    table.DeleteAllCells();
    EXPECT_EQ(Dump(table), ".");
    EXPECT_EQ(table.GetColCount(), 1);
    EXPECT_EQ(table.GetRowCount(), 1);
    ExpectUndoRedo(open, table, before, Snapshot(table), "all");
}

// The merging deletion of a stream page: one cell holding the first cell's text before the
// selection and the last cell's text after it (the page-wide end cells are selected in part).
TEST(TableDeleteCommand, AMergingDeletionKeepsTheTextOutsideTheSelection)
{
    linetest::OpenHistory open;
    esTopTable table;
    table.SetTableMode(0);
    Build(table, "AA/BC/DD");
    for (auto [row, text] : {std::pair<int, std::u16string>{0, u"abcd"}, {2, u"wxyz"}})
    {
        table.GetGUCell(0, row)->GetFirst()->ClearAllContent(1);
        linetest::Fill(*table.GetGUCell(0, row)->GetFirst(), text, 0);
    }
    const std::vector<BYTE> before = Snapshot(table);
    const eCellRange range(&table, At(table, 0, 0, 2), At(table, 0, 2, 2), 0);
    ASSERT_EQ(range.IsRectSel(), 1);
    esCaret caret(table.GetGUCell(1, 1)->GetFirst(), 0, ES_TRIM_NORMAL);
    esCell* kept = table.OnDelete(nullptr, range, &caret);
    ASSERT_EQ(kept, table.GetFirstCell());
    EXPECT_EQ(Cells(table), (std::vector<std::string>{"0-1,0-1:abyz"}));
    EXPECT_EQ(caret.Owner(), kept->GetFirst());
    EXPECT_EQ(caret.Pos(), 2);
    EXPECT_EQ(DataRecords(open.undo, &table).back().code, ES_UNDO_TABLE_FREEGRID);
    ExpectUndoRedo(open, table, before, Snapshot(table), "merging");
}
