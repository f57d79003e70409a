// The table grid: tables made by size, cells found by place and by block in merged grids drawn
// as pictures ("AAB/AAC/DDC", a letter per cell), the row under a y, column edges from widths,
// cells added over a block, and the last column or row dragged at the table's edge.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/tables/tests/table_pictures.h"

namespace
{
// A data table whose protected grid operations the tests reach.
class GridTable : public esDataTable
{
public:
    using esTable::AddNewCell;
    using esTable::SetLastColOrRow;
    using esTable::SetPtr;
};

// The table of the picture: each letter's cell spans the letter's rectangle and holds the letter.
void Build(esTable& table, const std::string& picture)
{
    const std::vector<std::string> rows = tablepic::Rows(picture);
    table.CreateItem(((DWORD)rows[0].size() << 16) | (DWORD)rows.size(), nullptr, 0);
    tablepic::MergeLetters(table, rows);
}

// "ab/cd" with its rows 1000 high from the top and its columns placed from their widths.
void BuildSizedSquare(GridTable& table)
{
    Build(table, "ab/cd");
    table.SetRowPos(0, 0);
    table.SetRowPos(1, 1000);
    table.SetRowPos(2, 2000);
    table.ResetColPos(0);
}

char Letter(const esCell* cell)
{
    return cell && cell->GetFirst() && cell->GetFirst()->length() ? (char)cell->GetFirst()->GetAt(0) : '.';
}

// The grid as a picture again.
std::string Dump(const esTable& table)
{
    std::string out;
    for (int r = 0; r < table.GetRowCount(); ++r)
    {
        if (r) out += '/';
        for (int c = 0; c < table.GetColCount(); ++c) out += Letter(table.GetGUCell(c, r));
    }
    return out;
}
} // namespace

// A data table made one row by one column takes the narrowest column of its margins and an
// automatic row; a size without rows or columns makes no cell.
TEST(TableGrid, ATableMadeBySizeHasItsGridAndWidths)
{
    esStyleSheet sheet(nullptr);
    esDataTable table;
    table.CreateItem(0x00010001, &sheet, 0);
    ASSERT_NE(table.GetFirstCell(), nullptr);
    EXPECT_EQ(table.GetFirstCell()->m_pNext, nullptr);
    EXPECT_EQ(table.GetColWidth(0), 2400);
    EXPECT_EQ(table.GetRowHeight(0), 0);
    EXPECT_EQ(table.IsValid(), 1);
    ASSERT_NE(table.GetFirstCell()->GetFirst(), nullptr);
    EXPECT_TRUE(table.GetFirstCell()->GetFirst()->isKindOf(esPara::ID()));
    EXPECT_EQ(table.GetFirstCell()->GetParent(), &table);

    esDataTable wide;
    wide.CreateItem(0x00030002, &sheet, 9000);
    EXPECT_EQ(Dump(wide), ".../..."); // six empty cells
    EXPECT_EQ(wide.GetColWidth(2), 3000);
    EXPECT_EQ(wide.GetCellByCR(2, 1, FALSE)->GetIndex(), (1u << 12) | 2u);

    for (DWORD size : {0x00000003u, 0x00030000u})
    {
        esDataTable none;
        none.CreateItem(size, &sheet, 9000);
        EXPECT_EQ(none.GetFirstCell(), nullptr) << std::hex << size;
        EXPECT_EQ(none.IsValid(), 0);
    }
}

// Pictures read back as drawn, and places outside the grid read the nearest cell on both ends.
TEST(TableGrid, CellsAreFoundByPlaceAndClampedIntoTheGrid)
{
    esDataTable table;
    Build(table, "abc/def/ghi/jkl");
    EXPECT_EQ(Dump(table), "abc/def/ghi/jkl");
    struct Case
    {
        int col, row;
        char want;
    };
    const Case cases[] = {{5, 9, 'l'}, {-1, -1, 'a'}, {1, -4, 'b'}, {-2, 2, 'g'}, {2, 1, 'f'}};
    for (const Case& c : cases)
        EXPECT_EQ(Letter(table.GetCellByCR(c.col, c.row, FALSE)), c.want) << c.col << "," << c.row;
    EXPECT_EQ(Letter(table.GetCellByCR(1, 1, TRUE)), 'a');

    esDataTable merged;
    Build(merged, "AAB/AAC/DDC");
    EXPECT_EQ(Dump(merged), "AAB/AAC/DDC");
}

// The first cell of a block's top row skips cells that start above it; the last cell of the
// block is the one starting lowest in its last row.
TEST(TableGrid, BlocksFindTheirFirstAndLastCells)
{
    esDataTable table;
    Build(table, "AAB/AAC/DEF");
    struct Case
    {
        int c0, c1, r0, r1, first;
        char want;
    };
    const Case cases[] = {
        {0, 3, 1, 2, 1, 'C'}, {0, 3, 0, 1, 1, 'A'}, {2, 3, 1, 3, 1, 'C'}, {0, 3, 0, 3, 0, 'F'},
        {0, 3, 0, 2, 0, 'C'}, {0, 2, 0, 2, 0, 'A'}, {0, 3, 3, 4, 1, '.'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Letter(table.FindCell(c.c0, c.c1, (WORD)c.r0, (WORD)c.r1, c.first)), c.want)
            << c.c0 << "-" << c.c1 << "," << c.r0 << "-" << c.r1 << " " << c.first;
    EXPECT_EQ(table.GetMaxRow2(0, 3, 1, 2), 2);
    EXPECT_EQ(table.GetMaxRow2(0, 3, 0, 1), 2);
}

// A y on a grid line belongs to the row above it; beyond the ends the first or last edge.
TEST(TableGrid, TheRowUnderAYFollowsTheEdges)
{
    esDataTable table;
    Build(table, "a/b/c");
    for (int i = 0; i <= 3; ++i) table.SetRowPos(i, i * 1000);
    struct Case
    {
        int y;
        WORD want;
    };
    const Case cases[] = {{-5, 0}, {0, 0}, {500, 0}, {1000, 0}, {1001, 1}, {2000, 1}, {2500, 2}, {3000, 3}, {4000, 3}};
    for (const Case& c : cases) EXPECT_EQ(table.GetStartRow(c.y), c.want) << c.y;
}

// Narrow columns are raised to the minimum and the excess comes out of the following columns
// that have room; the scale compares the widths with the edges.
TEST(TableGrid, ColumnEdgesRaiseNarrowColumns)
{
    struct Case
    {
        std::vector<int> widths;
        std::vector<int> edges;
    };
    const Case cases[] = {
        {{1000, 5000}, {0, 2400, 6000}},
        {{1000, 3000, 3000}, {0, 2400, 4800, 7200}},
        {{3000, 3000}, {0, 3000, 6000}},
    };
    for (const Case& c : cases)
    {
        esDataTable table;
        table.CreateItem(((DWORD)c.widths.size() << 16) | 1, nullptr, 0);
        for (size_t i = 0; i < c.widths.size(); ++i) table.SetColWidth((int)i, c.widths[i]);
        table.ResetColPos(0);
        std::vector<int> edges;
        for (size_t i = 0; i <= c.widths.size(); ++i) edges.push_back(table.GetColPos((int)i));
        EXPECT_EQ(edges, c.edges);
    }
    esDataTable table;
    EXPECT_EQ(table.GetColScale(), 1.0f);
    table.CreateItem(0x00020001, nullptr, 0);
    table.SetColWidth(0, 3000);
    table.SetColWidth(1, 3000);
    table.ResetColPos(12000);
    EXPECT_EQ(table.GetColPos(2), 12000);
    EXPECT_EQ(table.GetColScale(), 0.5f);
    table.ScaleWidth(1.25f);
    EXPECT_EQ(table.GetColWidth(0), 3750);
}

// A cell added over a block follows its source in the list with the source's style and flags;
// one beyond the column or row limit is refused and changes nothing. The grid entries of a block
// take the cell given.
TEST(TableGrid, CellsAddedOverABlockFollowTheirSource)
{
    GridTable table;
    Build(table, "ab");
    esCell* a = table.GetFirstCell();
    a->m_wStyle = 4;
    a->SetFlags(0x20);
    EXPECT_EQ(table.AddNewCell(a, 0, 255, 0, 1), nullptr);
    EXPECT_EQ(table.AddNewCell(a, 0, 1, 0, 65535), nullptr);
    EXPECT_EQ(Dump(table), "ab");
    EXPECT_EQ(a->m_pNext, table.GetCellByCR(1, 0, FALSE));

    esCell* added = table.AddNewCell(a, 0, 254, 0, 65534);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(a->m_pNext, added);
    EXPECT_EQ(added->m_pNext->m_pBack, added);
    EXPECT_EQ(added->GetParent(), &table);
    EXPECT_EQ(std::vector<int>({added->m_wStyle, added->GetFlags(), added->m_wCol1, added->m_wRow1}),
              std::vector<int>({4, 0x20, 254, 65534}));
    ASSERT_NE(added->GetFirst(), nullptr);
    EXPECT_EQ(added->GetFirst(), added->GetLast());
    added->DeleteSlef(0, 0);

    table.SetPtr(0, 2, 0, 1, a);
    EXPECT_EQ(Dump(table), "aa");
    table.ResetGUArray(0);
    EXPECT_EQ(Dump(table), "ab");
}

// The bottom edge dragged up leaves a row below the least height automatic; the right edge keeps
// the last column at least 800 wide; a page table keeps its columns.
TEST(TableGrid, DraggingTheLastRowOrColumnKeepsTheirLeast)
{
    GridTable table;
    BuildSizedSquare(table);
    table.SetLastColOrRow(1, 0, -300);
    EXPECT_EQ(table.GetRowHeight(1), 0);
    table.SetLastColOrRow(1, 0, 500);
    EXPECT_EQ(table.GetRowHeight(1), 1500);
    table.SetLastColOrRow(0, 0, -5000);
    EXPECT_EQ(table.GetColWidth(1), 800);
    table.SetLastColOrRow(0, 0, 600);
    EXPECT_EQ(table.GetColWidth(1), 3000);
    EXPECT_EQ(table.GetColWidth(0), 2400);
}

// The recorded sizes: a change records the old size while a history is open, an unchanged size
// or an index outside records nothing; undo and redo swap the sizes. Dragging the table's edges
// goes through them.
TEST(TableGrid, RecordedSizesUndoAndRedo)
{
    linetest::OpenHistory open;
    GridTable table;
    BuildSizedSquare(table);
    const int width = table.GetColWidth(0);
    EXPECT_EQ(table.SetColSave(0, width), 0);
    EXPECT_EQ(table.SetColSave(5, 100), 0);
    EXPECT_EQ(table.SetRowSave(-1, 100), 0);
    EXPECT_EQ(open.undo.GetPoint(), 0);

    EXPECT_EQ(table.SetColSave(0, 4000), 1);
    EXPECT_EQ(table.SetRowSave(1, 1200), 1);
    table.EraseModifyFlags(0);
    table.SetLastColOrRow(0, 0, 600);
    EXPECT_NE(table.IsModified(), 0);
    EXPECT_EQ(open.undo.GetPoint(), 3);
    const std::vector<int> changed{4000, 3000, 0, 1200};
    auto sizes = [&] {
        return std::vector<int>{table.GetColWidth(0), table.GetColWidth(1), table.GetRowHeight(0), table.GetRowHeight(1)};
    };
    EXPECT_EQ(sizes(), changed);
    open.UndoLast();
    EXPECT_EQ(sizes(), (std::vector<int>{width, 2400, 0, 0}));
    open.RedoLast();
    EXPECT_EQ(sizes(), changed);
}
