// The break lines of a page table's blocks: each selected block but one in the last row gets a
// bottom line with the attribute asked for, the others keep theirs, and the history gives the old
// styles back.
#include <gtest/gtest.h>
#include <string>
#include "document/core/esundo.h"
#include "document/style/escellstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/escellrange.h"
#include "document/tables/estable.h"
#include "document/tables/estoptable_breaklines.h"
#include "document/testing/esline_fixture.h"

namespace
{
const int kBottom = 3;

struct Blocks
{
    explicit Blocks(int rows)
    {
        table.SetGrid(1, (WORD)rows);
        table.SetTableMode(0);
        for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext) cells.push_back(cell);
        table.ResetGUArray(1);
    }
    const esCellStyle* StyleOf(int i) { return sheet.m_cellSheet.GetObj(cells[(size_t)i]->m_wStyle); }

    linetest::OpenHistory open;
    esStyleSheet sheet{nullptr};
    esTopTable table;
    std::vector<esCell*> cells;
};
} // namespace

// Over the whole table each attribute reaches every block but the last; a block without a line
// gets the solid line first, a changed width keeps the kind, the colour goes alone.
TEST(BreakLines, EveryBlockButTheLastTakesTheAttribute)
{
    struct Case
    {
        const char* what;
        int type;
        DWORD value;
        BYTE kind, width;
        DWORD colour;
    };
    const Case cases[] = {
        {"the kind", 0, 4, 4, 2, 0xFF01},
        {"the width", 1, 6, 1, 6, 0xFF01},
        {"the colour", 2, 0xFF00FF00, 1, 2, 0xFF00FF00},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Blocks b(3);
        const WORD before[] = {b.cells[0]->m_wStyle, b.cells[1]->m_wStyle};
        const WORD last = b.cells[2]->m_wStyle;
        EXPECT_EQ(esSetBreakLineStyle(&b.table, eCellRange(&b.table), &b.sheet.m_cellSheet, c.type, c.value), 2);
        for (int i : {0, 1})
        {
            const esCellStyle* style = b.StyleOf(i);
            ASSERT_NE(style, nullptr);
            EXPECT_EQ(style->m_byKind[kBottom], c.kind) << i;
            EXPECT_EQ(style->m_byWidth[kBottom], c.width) << i;
            EXPECT_EQ(style->m_crLine[kBottom], c.colour) << i;
        }
        EXPECT_EQ(b.cells[2]->m_wStyle, last) << "no break line under the last block";
        EXPECT_EQ(esSetBreakLineStyle(&b.table, eCellRange(&b.table), &b.sheet.m_cellSheet, c.type, c.value), 0)
            << "the same again changes nothing";
        b.open.UndoLast();
        for (int i : {0, 1}) EXPECT_EQ(b.cells[(size_t)i]->m_wStyle, before[i]) << i;
    }
}

// A range of other table, or a type out of range, changes nothing.
TEST(BreakLines, AnotherTablesRangeOrAnUnknownTypeChangesNothing)
{
    Blocks b(2);
    Blocks other(2);
    const WORD before = b.cells[0]->m_wStyle;
    EXPECT_EQ(esSetBreakLineStyle(&b.table, eCellRange(&other.table), &b.sheet.m_cellSheet, 1, 6), 0);
    EXPECT_EQ(esSetBreakLineStyle(&b.table, eCellRange(&b.table), &b.sheet.m_cellSheet, 3, 6), 0);
    EXPECT_EQ(b.cells[0]->m_wStyle, before);
    EXPECT_EQ(b.open.Count(), 0);
}
