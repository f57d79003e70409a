// Grid upkeep on pictured tables: uncovered positions, whole rows, rectangles, the repair of
// tables readers fill, single and equal sizes, automatic heights and border lines.
#include <gtest/gtest.h>

#include "document/animation/esrole.h"
#include "document/edit/estextui.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/tests/table_pictures.h"

using namespace tablepic;

namespace
{
class UpkeepTable : public esTable
{
public:
    using esTable::GetCellColAndRow;
    using esTable::GetFirstCell;
    using esTable::m_wCols;
};
} // namespace

// A position no cell covers stays null in the grid; a row crossed by a cell from above is not
// whole; the first cell of a row skips cells that start above it.
TEST(TableUpkeep, GridPositionsAndWholeRows)
{
    UpkeepTable table;
    Build(table, "AB/AC");
    EXPECT_EQ(table.IsWholeRow(0), 1);
    EXPECT_EQ(table.IsWholeRow(1), 0);
    EXPECT_EQ(table.IsWholeRow(2), 0);
    EXPECT_EQ(TextOf(table.GetFirstCell(1)), "C");
    EXPECT_EQ(TextOf(table.GetFirstCell(0)), "A");
    EXPECT_EQ(table.GetFirstCell(2), nullptr);

    table.GetGUCell(1, 1)->DeleteSlef(0, 0);
    table.ResetGUArray(0);
    EXPECT_EQ(table.GetGUCell(1, 1), nullptr);
    EXPECT_EQ(Dump(table), "AB/A#");
}

// A single row or column is always a rectangle; a block whose edge cuts a merged cell is not.
TEST(TableUpkeep, RectanglesCutNoCell)
{
    esTable row;
    Build(row, "ABC");
    EXPECT_EQ(row.IsRectSel(0, 2, 0, 1), 1);
    esTable merged;
    Build(merged, "ABC/DBF/GHI");
    EXPECT_EQ(merged.IsRectSel(0, 2, 0, 1), 0);
    EXPECT_EQ(merged.IsRectSel(0, 2, 0, 2), 1);
}

// The grid position under a point: outside the edges the first or last column and row.
TEST(TableUpkeep, ThePositionUnderAPoint)
{
    UpkeepTable table;
    Build(table, "ABC/DEF");
    for (int i = 0; i <= 2; ++i) table.SetRowPos(i, i * 1000);
    const int x1 = table.GetColPos(1);
    struct Case
    {
        int x, y, col, row;
    };
    const Case cases[] = {{-50, -50, 0, 0}, {x1, 999, 1, 0}, {x1 - 1, 1001, 0, 1}, {100000, 100000, 2, 1}};
    for (const Case& c : cases)
    {
        int col = -1, row = -1;
        table.GetCellColAndRow(c.x, c.y, col, row);
        EXPECT_EQ(col, c.col) << c.x;
        EXPECT_EQ(row, c.row) << c.y;
    }
}

// A reader's cells starting at columns 0, 2 and 5 only make three columns; the widths of the
// columns that merged add up, so the table keeps its width.
TEST(TableUpkeep, RepairRenumbersAndKeepsTheTotalWidth)
{
    UpkeepTable table;
    Build(table, "ABBCCC");
    ASSERT_EQ(table.GetColCount(), 6);
    // The reader's cells: A over [0, 2), B over [2, 5), C over [5, 6).
    esCell* a = table.GetGUCell(0, 0);
    esCell* b = table.GetGUCell(1, 0);
    esCell* c = table.GetGUCell(3, 0);
    a->m_wCol1 = 2;
    b->m_wCol0 = 2;
    b->m_wCol1 = 5;
    c->m_wCol0 = 5;
    c->m_wCol1 = 6;
    EXPECT_EQ(table.CheckTableIntegrity(0, {1000, 1000, 1000, 1000, 1000, 1000}, {}), 1);
    EXPECT_EQ(table.GetColCount(), 3);
    EXPECT_EQ(Cells(table), (std::vector<std::string>{"0-1,0-1:A", "1-2,0-1:B", "2-3,0-1:C"}));
    // A column where no cell starts joins the next one that has a start: old columns 1 and 2
    // make column 1, old 3 to 5 column 2.
    EXPECT_EQ(table.GetColWidth(0), 1000);
    EXPECT_EQ(table.GetColWidth(1), 2000);
    EXPECT_EQ(table.GetColWidth(2), 3000);

    // Without renumbering: one width given, the next column 800, the rows automatic.
    esTable square;
    Build(square, "AB/CD");
    square.SetRowHeight(1, 500);
    EXPECT_EQ(square.CheckTableIntegrity(0, {1500}, {}), 1);
    EXPECT_EQ(square.GetColWidth(0), 1500);
    EXPECT_EQ(square.GetColWidth(1), 800);
    EXPECT_EQ(square.GetRowHeight(0), 0);
    EXPECT_EQ(square.GetRowHeight(1), 0);

    // Scaled to a total width; a hole gets an empty cell at the end of the list.
    esTable holed;
    Build(holed, "AB/CD");
    holed.GetGUCell(1, 1)->DeleteSlef(0, 0);
    EXPECT_EQ(holed.CheckTableIntegrity(6000, {1000, 2000}, {}), 1);
    EXPECT_EQ(holed.GetColWidth(0), 2000);
    EXPECT_EQ(holed.GetColWidth(1), 4000);
    EXPECT_EQ(Dump(holed), "AB/C.");

    esTable empty;
    EXPECT_EQ(empty.CheckTableIntegrity(0, {}, {}), 0);
}

// Equal columns share the stored widths' mean; equal rows the laid-out height. Equal sizes
// change nothing and record nothing. Four columns swap four widths each way.
TEST(TableUpkeep, EqualSizes)
{
    {
        linetest::OpenHistory open;
        esTable table;
        Build(table, "ABC");
        const int widths[] = {1000, 2000, 3001};
        for (int i = 0; i < 3; ++i) table.SetColWidth(i, widths[i]);
        const std::vector<BYTE> before = Snapshot(table);
        EXPECT_EQ(table.EqualizeCellSize(static_cast<esSelector*>(nullptr), 0), 1);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(table.GetColWidth(i), 2000);
        EXPECT_EQ(DataRecords(open.undo, &table),
                  (std::vector<Record>{{ES_UNDO_TABLE_COL_WIDTHS, Ints({0, 1000, 2000, 3001})}}));
        EXPECT_EQ(table.EqualizeCellSize(static_cast<esSelector*>(nullptr), 0), 0);
        EXPECT_EQ(DataRecords(open.undo, &table).size(), 1u);
        ExpectUndoRedo(open, table, before, Snapshot(table), "columns");
    }
    {
        linetest::OpenHistory open;
        esTable table;
        Build(table, "ABCD/EFGH");
        for (int i = 0; i < 4; ++i) table.SetColWidth(i, 1000 * (i + 1));
        EXPECT_EQ(table.EqualizeCellSize(static_cast<esSelector*>(nullptr), 0), 1);
        const std::vector<Record> records = DataRecords(open.undo, &table);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].bytes.size(), 4u + 4 * 4);
        open.UndoLast();
        EXPECT_EQ(table.GetColWidth(3), 4000);
        open.RedoLast();
        EXPECT_EQ(table.GetColWidth(3), 2500);
    }
    {
        linetest::OpenHistory open;
        esTable table;
        Build(table, "A/B/C");
        const int edges[] = {0, 100, 300, 700};
        for (int i = 0; i < 4; ++i) table.SetRowPos(i, edges[i]);
        const eCellRange lower = Range(table, 0, 1, 0, 2);
        EXPECT_EQ(table.EqualizeCellSize(&lower, 1), 1);
        EXPECT_EQ(table.GetRowHeight(0), 0);
        EXPECT_EQ(table.GetRowHeight(1), 300);
        EXPECT_EQ(table.GetRowHeight(2), 300);
        const eCellRange one = Range(table, 0, 0, 0, 0);
        EXPECT_EQ(table.EqualizeCellSize(&one, 1), 0);
        esTable other;
        Build(other, "A/B");
        EXPECT_EQ(other.EqualizeCellSize(&lower, 1), 0);
    }
}

// Automatic heights: the fixed heights from the first to the last fixed row of the range are
// recorded and become 0.
TEST(TableUpkeep, TighteningRecordsTheFixedStretch)
{
    linetest::OpenHistory open;
    esTable table;
    Build(table, "A/B/C/D/E");
    const int heights[] = {0, 500, 0, 700, 0};
    for (int i = 0; i < 5; ++i) table.SetRowHeight(i, heights[i]);
    table.EraseModifyFlags(0);
    table.TightenTableHeight(Range(table, 0, 0, 0, 4));
    EXPECT_EQ(DataRecords(open.undo, &table), (std::vector<Record>{{ES_UNDO_TABLE_ROW_HEIGHTS, Ints({1, 500, 0, 700})}}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(table.GetRowHeight(i), 0) << i;
    EXPECT_NE(table.IsModified(), 0);
    open.UndoLast();
    EXPECT_EQ(table.GetRowHeight(3), 700);
    // Nothing fixed: nothing recorded.
    linetest::OpenHistory again;
    esTable flat;
    Build(flat, "A/B");
    flat.TightenTableHeight(Range(flat, 0, 0, 0, 1));
    EXPECT_TRUE(RecordTypes(again.undo).empty());
}

// Single sizes record the old value; the same value records nothing. Without a history the size
// changes unrecorded.
TEST(TableUpkeep, SingleSizesRecordTheOldValue)
{
    esTable loose;
    Build(loose, "AB");
    EXPECT_EQ(loose.SetColSave(1, 1234), 1);
    EXPECT_EQ(loose.GetColWidth(1), 1234);

    linetest::OpenHistory open;
    esTable table;
    Build(table, "A/B");
    EXPECT_EQ(table.SetRowSave(1, 0), 0);
    EXPECT_EQ(table.SetRowSave(1, 900), 1);
    EXPECT_EQ(DataRecords(open.undo, &table), (std::vector<Record>{{ES_UNDO_TABLE_ROW_HEIGHTS, Ints({1, 0})}}));
}

// The left edge of the middle cell: without spacing the neighbour on the left takes a right line
// too; with spacing 400 only the cell inside the range changes.
TEST(TableUpkeep, BorderLinesTouchNeighboursOnlyWithoutSpacing)
{
    for (WORD spacing : {0, 400})
    {
        linetest::OpenHistory open;
        esStyleSheet sheet(nullptr);
        esTable table;
        Build(table, "ABC/DEF/GHI");
        const WORD plain = table.GetFirstCell()->m_wStyle;
        table.m_wCellSpacing = spacing;
        const eCellRange middle = Range(table, 1, 1, 1, 1);
        table.SetTableLine(&middle, &sheet.m_cellSheet, 0x8, 1, 2, 0xFF000000);
        std::string changed;
        for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext)
            if (cell->m_wStyle != plain) changed += TextOf(cell);
        EXPECT_EQ(changed, spacing ? "E" : "DE") << spacing;
        EXPECT_EQ(RecordTypes(open.undo).size(), changed.size());
        open.UndoLast();
        for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext) EXPECT_EQ(cell->m_wStyle, plain);
    }
}

// Diagonals go to every cell of the range, and only there.
TEST(TableUpkeep, DiagonalsMarkOnlyTheRange)
{
    esStyleSheet sheet(nullptr);
    esTable table;
    Build(table, "AB/CD");
    const WORD plain = table.GetFirstCell()->m_wStyle;
    const eCellRange top = Range(table, 0, 0, 1, 0);
    table.SetTableLine(&top, &sheet.m_cellSheet, 0x100 | 0xF, 1, 2, 0xFF000000);
    EXPECT_NE(table.GetGUCell(0, 0)->m_wStyle, plain);
    EXPECT_EQ(table.GetGUCell(0, 0)->m_wStyle, table.GetGUCell(1, 0)->m_wStyle);
    EXPECT_EQ(table.GetGUCell(0, 1)->m_wStyle, plain);
    EXPECT_EQ(table.GetGUCell(1, 1)->m_wStyle, plain);
}

namespace
{
std::string RoleOf(const esCell* cell)
{
    std::string out;
    if (const esRole* role = cell->GetRole())
        for (const WCHAR* c = role->GetName(); c && *c; ++c) out += (char)*c;
    return out;
}
} // namespace

// Three selected cells take the name with 1, 2 and 3; one selected cell the name alone; the
// caret's cell the name; a selection of another table none.
TEST(TableUpkeep, RolesNameTheSelectedCells)
{
    esStyleSheet sheet(nullptr);
    esTable table;
    Build(table, "ABC/DEF");
    esSelCell three;
    three.SetEnds(&table, At(table, 0, 0), At(table, 2, 0), 0);
    ASSERT_EQ(three.Update(), 1);
    EXPECT_EQ(table.SetRoles(&three, nullptr, &sheet, nullptr), 6);
    EXPECT_EQ(RoleOf(table.GetGUCell(0, 0)), "");
    EXPECT_EQ(table.SetRoles(&three, nullptr, &sheet, u"x"), 6);
    EXPECT_EQ(RoleOf(table.GetGUCell(0, 0)) + RoleOf(table.GetGUCell(1, 0)) + RoleOf(table.GetGUCell(2, 0)), "x1x2x3");
    EXPECT_EQ(RoleOf(table.GetGUCell(0, 1)), "");

    esSelCell one;
    one.SetEnds(&table, At(table, 1, 1), At(table, 1, 1, 0), 0);
    ASSERT_EQ(one.Update(), 1);
    EXPECT_EQ(table.SetRoles(&one, nullptr, &sheet, u"x"), 6);
    EXPECT_EQ(RoleOf(table.GetGUCell(1, 1)), "x");

    EXPECT_EQ(table.SetRoles(nullptr, table.GetGUCell(2, 1)->GetFirst(), &sheet, u"y"), 6);
    EXPECT_EQ(RoleOf(table.GetGUCell(2, 1)), "y");
    esTable other;
    Build(other, "A");
    EXPECT_EQ(other.SetRoles(&three, nullptr, &sheet, u"z"), 0);
    EXPECT_EQ(other.SetRoles(nullptr, table.GetGUCell(0, 1)->GetFirst(), &sheet, u"z"), 0);
    EXPECT_EQ(table.SetRoles(nullptr, nullptr, &sheet, u"z"), 0);
}

// A freehand stroke snaps to the columns its ends reach, the end taken 400 back toward the
// start: ending 300 inside the last cell does not reach it, 500 inside does.
TEST(TableUpkeep, AFreehandStrokeSnapsToTheColumnsItReaches)
{
    esTable table;
    table.m_wLeftMargin = table.m_wRightMargin = 0;
    Build(table, "ABC/DEF");
    for (int c = 0; c < 3; ++c) table.SetColWidth(c, 1000);
    table.ResetColPos(0);
    for (int r = 0; r <= 2; ++r) table.SetRowPos(r, r * 1000);
    struct Case
    {
        int mode, sx, sy, ex, ey;
        int answer, first, last;
    };
    const Case cases[] = {
        {1, 5100, 5050, 7300, 5050, 1, 0, 2},
        {1, 5100, 5050, 7500, 5050, 1, 0, 3},
        {2, 5100, 5050, 5100, 6500, 2, 0, 2},
        {2, 5100, 5050, 5100, 6300, 2, 0, 1},
        {3, 5100, 5050, 7500, 5050, 0, -1, -1},
    };
    for (const Case& c : cases)
    {
        // The stroke's coordinates put the table's origin at (5000, 5000).
        tag_SELCELL rec{};
        rec.cell = table.GetGUCell(0, 0);
        rec.cellX = 5000;
        rec.cellY = 5000;
        rec.start = POINT{c.sx, c.sy};
        rec.endX = c.ex;
        rec.endY = c.ey;
        rec.first = rec.last = -1;
        EXPECT_EQ(table.GetFreehandInfo(c.mode, &rec), c.answer) << c.mode << " " << c.ex << "," << c.ey;
        EXPECT_EQ(rec.first, c.first) << c.ex << "," << c.ey;
        EXPECT_EQ(rec.last, c.last) << c.ex << "," << c.ey;
        if (c.mode == 1 && c.answer)
        {
            EXPECT_EQ(rec.lineX1, 5000);
            EXPECT_EQ(rec.lineX2, 5000 + 1000 * c.last);
            EXPECT_EQ(rec.lineY1, c.sy);
        }
    }
    esTable other;
    Build(other, "A");
    tag_SELCELL foreign{};
    foreign.cell = table.GetFirstCell();
    EXPECT_EQ(other.GetFreehandInfo(1, &foreign), 0);
}

// Through the editor's selector: the caret's cell alone, a selection of cells, or nothing in
// this table.
TEST(TableUpkeep, SelectorFormsActOnWhatTheSelectorHolds)
{
    esStyleSheet sheet(nullptr);
    esTextUI ui(&sheet);
    esSelector* selector = ui.GetSelector();
    esDataTable table;
    Build(table, "ABC/DEF");
    for (int c = 0; c < 3; ++c) table.SetColWidth(c, 1000 * (c + 1));
    selector->CancelSel(table.GetGUCell(1, 0)->GetFirst(), 0, ES_TRIM_NORMAL);
    int c1 = -1, c2 = -1, r1 = -1, r2 = -1;
    EXPECT_EQ(selector->GetCellRange(&table, c1, c2, r1, r2), 1);
    EXPECT_EQ((std::vector<int>{c1, c2, r1, r2}), (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(table.EqualizeCellSize(selector, 0), 0) << "one column";
    EXPECT_EQ(table.SetRoles(selector, &sheet, u"c"), 6);
    EXPECT_EQ(RoleOf(table.GetGUCell(1, 0)), "c");

    ASSERT_EQ(selector->SelectTableColumns(table.GetGUCell(0, 1), table.GetGUCell(2, 1)), 1);
    EXPECT_EQ(table.EqualizeCellSize(selector, 0), 1);
    EXPECT_EQ(table.GetColWidth(0), 2000);
    EXPECT_EQ(table.GetColWidth(2), 2000);
    EXPECT_EQ(table.SetRoles(selector, &sheet, u"r"), 6);
    EXPECT_EQ(RoleOf(table.GetGUCell(0, 1)) + RoleOf(table.GetGUCell(2, 1)), "r1r3");
    const WORD plain = table.GetGUCell(0, 0)->m_wStyle;
    table.SetTableLine(selector, &sheet.m_cellSheet, 0x1, 1, 2, 0xFF000000);
    EXPECT_NE(table.GetGUCell(1, 1)->m_wStyle, plain);
    EXPECT_EQ(table.GetGUCell(1, 0)->m_wStyle, plain);

    esTable other;
    Build(other, "AB");
    EXPECT_EQ(other.EqualizeCellSize(selector, 0), 0);
    EXPECT_EQ(other.SetRoles(selector, &sheet, u"z"), 0);
    other.SetColWidth(0, 3000);
    EXPECT_EQ(other.EqualizeCellSize(static_cast<esSelector*>(nullptr), 0), 1) << "no selector: the whole table";
    selector->CancelSel(nullptr, 0, ES_TRIM_NORMAL);
}
