// Grid-line lists: lines found or added by position, compaction to the lines the cells use with
// its undo records by their bytes, and the last row a compaction leaves in a table that is not a
// data table.
#include <gtest/gtest.h>

#include <vector>

#include "document/core/esundo.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esgridlines.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

namespace
{
// A table of the given kind.
class KindTable : public esTable
{
public:
    explicit KindTable(WORD type) { m_wType = type; }
};

// The data of the open set's records of one code, newest first.
std::vector<std::vector<BYTE>> Records(esUndo& undo, WORD code)
{
    std::vector<std::vector<BYTE>> out;
    for (esUnBase* r = undo.GetCurRec()->GetFirst(); r; r = r->m_pNext)
    {
        if (r->GetType() != ES_UN_DATA) continue;
        auto* data = static_cast<esUnData*>(r);
        if (data->GetCode() != code) continue;
        const BYTE* bytes = static_cast<const BYTE*>(data->GetData());
        out.emplace_back(bytes, bytes + data->GetLength());
    }
    return out;
}

std::vector<BYTE> Le(std::initializer_list<int> words, std::initializer_list<int> ints)
{
    std::vector<BYTE> out;
    for (int w : words)
    {
        out.push_back((BYTE)(w & 0xFF));
        out.push_back((BYTE)((w >> 8) & 0xFF));
    }
    for (int v : ints)
        for (int i = 0; i < 4; i++) out.push_back((BYTE)(((DWORD)v >> (8 * i)) & 0xFF));
    return out;
}

// One row of three columns whose cells cover [0, 2) and [2, 3): line 1 is no cell's edge.
void MergedRow(esTable& table)
{
    table.SetGrid(3, 1);
    for (int i = 0; i < 3; i++) table.SetColWidth(i, 1000 * (i + 2));
    esCell* first = table.GetFirstCell();
    first->m_pNext->DeleteSlef(0, 0);
    first->m_wCol1 = 2;
}
} // namespace

// A merge that left line 1 unused: the table keeps two columns of merged widths, the second cell
// moves to [1, 2), and the records give the index map and the old widths byte for byte.
TEST(GridLines, CompactionDropsALineNoCellUses)
{
    linetest::OpenHistory open;
    esDataTable table;
    MergedRow(table);
    esGridLineList lines(&table);
    EXPECT_EQ(lines.GetColumnPositions(), (std::vector<int>{0, 2000, 5000, 9000}));
    lines.CompactColumns(&open.undo);
    EXPECT_EQ(table.GetColCount(), 2);
    EXPECT_EQ(table.GetColWidth(0), 5000);
    EXPECT_EQ(table.GetColWidth(1), 4000);
    esCell* second = table.GetFirstCell()->m_pNext;
    EXPECT_EQ(second->m_wCol0, 1);
    EXPECT_EQ(second->m_wCol1, 2);
    EXPECT_EQ(table.GetFirstCell()->m_wCol1, 1);
    EXPECT_EQ(Records(open.undo, ES_UNDO_GRID_COLMAP), (std::vector<std::vector<BYTE>>{Le({1, 1, 1, 3}, {})}));
    EXPECT_EQ(Records(open.undo, ES_UNDO_GRID_WIDTHS), (std::vector<std::vector<BYTE>>{Le({0, 1}, {2000, 3000})}));
    EXPECT_EQ(lines.GetColumnPositions(), (std::vector<int>{0, 5000, 9000}));
    EXPECT_EQ(lines.GetColumnLineCount(), 2);
}

// When every line is used and the sizes stay, nothing is recorded and nothing changes.
TEST(GridLines, AllLinesUsedRecordNothing)
{
    linetest::OpenHistory open;
    esDataTable table;
    table.SetGrid(3, 2);
    for (int i = 0; i < 3; i++) table.SetColWidth(i, 3000);
    table.SetRowHeight(0, 900);
    table.SetRowHeight(1, 900);
    esGridLineList lines(&table);
    lines.CompactColumns(&open.undo);
    lines.CompactRows(&open.undo);
    EXPECT_EQ(open.undo.GetPoint(), 0);
    EXPECT_EQ(table.GetColCount(), 3);
    EXPECT_EQ(table.GetRowCount(), 2);
    EXPECT_EQ(table.GetColWidth(2), 3000);

    // Without a history a compaction records nothing either.
    esDataTable merged;
    MergedRow(merged);
    esGridLineList other(&merged);
    other.CompactColumns(nullptr);
    EXPECT_EQ(merged.GetColCount(), 2);
    EXPECT_EQ(open.undo.GetPoint(), 0);
}

// A position within the tolerance of a line finds it; one between lines adds a line numbered
// after all the others; one beyond the last line finds none.
TEST(GridLines, LinesAreFoundOrAddedByPosition)
{
    esDataTable table;
    table.SetGrid(3, 1);
    for (int i = 0; i < 3; i++) table.SetColWidth(i, 1000);
    table.ResetColPos(0);
    esGridLineList lines(&table, 1, 0);
    const std::vector<int> edges{0, 2400, 4800, 7200};
    EXPECT_EQ(lines.GetColumnPositions(), edges);
    EXPECT_EQ(lines.GetRowPositions(), std::vector<int>{});
    EXPECT_EQ(lines.FindOrAddColumnLine(4850, 100), 2);
    EXPECT_EQ(lines.GetColumnLineCount(), 3);
    EXPECT_EQ(lines.FindOrAddColumnLine(6000, 100), 4);
    EXPECT_EQ(lines.GetColumnLineCount(), 4);
    EXPECT_EQ(lines.GetColumnPositions(), (std::vector<int>{0, 2400, 4800, 6000, 7200}));
    EXPECT_EQ(lines.FindOrAddColumnLine(9000, 100), ES_GRID_NO_LINE);
    // Line 0 is never the answer.
    EXPECT_EQ(lines.FindOrAddColumnLine(10, 100), 5);
    EXPECT_EQ(lines.FindOrAddRowLine(10, 100), ES_GRID_NO_LINE);

    // A cell split at the added line: the compaction renumbers the lines in position order.
    linetest::OpenHistory open;
    esCell* last = table.GetLastCell();
    last->m_wCol1 = 4;
    table.SetColWidth(2, 2400);
    esGridLineList split(&table, 1, 0);
    EXPECT_EQ(split.FindOrAddColumnLine(6000, 100), 4);
    esCell* right = new esCell(3, 0);
    right->m_wCol0 = 4;
    right->m_wCol1 = 3;
    table.Insert(right, last, 1);
    split.CompactColumns(&open.undo);
    EXPECT_EQ(std::vector<int>({last->m_wCol0, last->m_wCol1, right->m_wCol0, right->m_wCol1}),
              std::vector<int>({2, 3, 3, 4}));
    EXPECT_EQ(table.GetColCount(), 4);
    EXPECT_EQ(table.GetColWidth(2), 1200);
    EXPECT_EQ(table.GetColWidth(3), 1200);
    // New lines 3 and 4 were old lines 4 and 3.
    EXPECT_EQ(Records(open.undo, ES_UNDO_GRID_COLMAP), (std::vector<std::vector<BYTE>>{Le({3, 1, 0, 4, 4}, {})}));
}

// A row compaction keeps the last row of a table other than a data table no higher than it was.
TEST(GridLines, OnlyADataTableLetsItsLastRowGrow)
{
    for (WORD type : {(WORD)384, ES_TYPE_DATA_TABLE})
    {
        KindTable table(type);
        table.SetGrid(1, 3);
        table.SetRowHeight(0, 1000);
        table.SetRowHeight(1, 1800);
        table.SetRowHeight(2, 1200);
        esCell* middle = table.GetFirstCell()->m_pNext;
        middle->m_wRow1 = 3;
        table.GetLastCell()->DeleteSlef(0, 0);
        esGridLineList lines(&table);
        lines.CompactRows(nullptr);
        EXPECT_EQ(table.GetRowCount(), 2);
        EXPECT_EQ(table.GetRowHeight(1), type == ES_TYPE_DATA_TABLE ? 3000 : 1200) << type;
    }
}

// When only the last kept line changes its number, the cells still take it: a row of cells
// over [0, 1) and [1, 3) keeps lines 0, 1 and 3, and the second cell ends at line 2; undo of the
// recorded renumbering gives the old end back.
TEST(GridLines, CompactionRenumbersALastLineAlone)
{
    linetest::OpenHistory open;
    esTable table;
    table.SetGrid(3, 1);
    esCell* first = table.GetFirstCell();
    esCell* second = first->m_pNext;
    second->m_pNext->DeleteSlef(0, 0);
    second->m_wCol1 = 3;
    esGridLineList lines(&table);
    lines.CompactColumns(&open.undo);
    EXPECT_EQ(table.GetColCount(), 2);
    EXPECT_EQ(second->m_wCol0, 1);
    EXPECT_EQ(second->m_wCol1, 2);
    ASSERT_EQ(Records(open.undo, ES_UNDO_GRID_COLMAP).size(), 1u);
    // First changed index 2 (the last line, the whole shifted tail), shift 1 down, 3 lines
    // before, nothing listed.
    EXPECT_EQ(Records(open.undo, ES_UNDO_GRID_COLMAP)[0], Le({2, 1, 1, 3}, {}));
    open.UndoLast();
    EXPECT_EQ(table.GetColCount(), 3);
    EXPECT_EQ(second->m_wCol1, 3);
}
