// A data table standing in a paragraph is laid out again after each edit of the page: the
// positions it reaches must be those a fresh layout of the same text reaches, whatever the
// relayout keeps from the layout before.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/style/escellstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/testing/numberedtable_fixture.h"

namespace
{
const int kFlowCols = 3;

// Flag of a table that is never cut into pieces.
const DWORD kFlowKeepWhole = 0x100;

struct FlowTablePage
{
    FlowTablePage(int rows, bool whole, bool laidOut)
    {
        auto* page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        top = page->GetTopTable();
        para = static_cast<esPara*>(top->GetFirstCell()->GetFirst());
        const WCHAR text[] = u"Running text around a table. ";
        para->InsertString(text, (int)(sizeof(text) / sizeof(text[0])) - 1, 0, -1);
        table = new esDataTable();
        table->SetGrid(kFlowCols, rows);
        for (int c = 0; c < kFlowCols; c++) table->SetColWidth(c, 5000);
        table->ResetColPos(0);
        if (whole) table->m_dwFlags |= kFlowKeepWhole;
        tabletest::NumberCells(*table);
        tabletest::AnchorAtStart(*para, table);
        if (laidOut) Relayout();
    }
    void Relayout() { top->RecalcLayout(nullptr, 1); }

    esDocument doc{nullptr};
    esTopTable* top = nullptr;
    esPara* para = nullptr;
    esDataTable* table = nullptr;
};

// Every position the table's layout reaches: row edges, its rows and each cell's columns.
std::vector<int> TableFlowPositions(esDataTable* table)
{
    std::vector<int> out;
    for (int i = 0; i < table->GetRowCount(); i++) out.push_back(table->GetRowPos(i));
    out.insert(out.end(), {table->m_wFirstBackRow, table->m_wLastBackRow});
    const auto& rows = table->GetLayoutRows();
    for (esTableRow* row : rows)
    {
        out.push_back(-1);
        if (!row) continue;
        out.insert(out.end(), {row->m_rcRow.left, row->m_rcRow.top, row->m_rcRow.right, row->m_rcRow.bottom});
    }
    for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
    {
        out.push_back(-2);
        for (esColumn* c = cell->GetFirstColumn(); c; c = c->m_pNext)
        {
            int rowIndex = -1;
            for (size_t r = 0; r < rows.size(); r++)
                if (rows[r] && rows[r] == c->m_pParentRow) rowIndex = (int)r;
            out.insert(out.end(), {c->m_rcColumn.left, c->m_rcColumn.top, c->m_rcColumn.right, c->m_rcColumn.bottom,
                                   c->m_nLimitTop, c->m_nLimitBottom, rowIndex});
        }
    }
    return out;
}

void TypeAtEnd(FlowTablePage& p)
{
    const WCHAR a = u'a';
    p.para->InsertString(&a, 1, 0, p.para->length());
    p.para->SetModifiedFlags(0);
}

void DeleteAtEnd(FlowTablePage& p)
{
    const int at = p.para->length();
    p.para->DeleteForRange(at - 1, at, 1);
    p.para->SetModifiedFlags(0);
}

void NarrowMiddleColumn(FlowTablePage& p)
{
    p.table->SetColWidth(1, 1200);
    p.table->ResetColPos(0);
    p.table->SetModifiedFlags(0);
}

// The text area loses 3000 units at its foot: every local page is shorter.
void RaiseBottomMargin(FlowTablePage& p)
{
    RECT m = p.top->GetMargins();
    m.bottom += 3000;
    p.top->ResetRcmm(&m);
}

esCell* FlowCellAt(FlowTablePage& p, int index)
{
    esCell* cell = p.table->GetFirstCell();
    for (int i = 0; cell && i < index; i++) cell = cell->m_pNext;
    return cell;
}

void LengthenCell(FlowTablePage& p, int index)
{
    esCell* cell = FlowCellAt(p, index);
    ASSERT_NE(cell, nullptr);
    auto* cellPara = static_cast<esPara*>(cell->GetFirst());
    const WCHAR more[] = u" more words that make this cell taller than its neighbours in the row";
    cellPara->InsertString(more, (int)(sizeof(more) / sizeof(more[0])) - 1, 0, cellPara->length());
    cellPara->SetModifiedFlags(0);
}

void EditACell(FlowTablePage& p)
{
    LengthenCell(p, 7);
}

// The cell beside the lengthened one, in its taller row, puts its text at the row's foot.
void AlignANeighbourToTheFoot(FlowTablePage& p)
{
    esCell* cell = FlowCellAt(p, 6);
    ASSERT_NE(cell, nullptr);
    esStyleSheet* sheet = p.doc.GetStyleSheet();
    cell->SetAlignment(sheet, (WORD)((cell->GetAlignment(sheet) & 7) | 0x20));
}

void ColourACell(FlowTablePage& p)
{
    esCell* cell = FlowCellAt(p, 10);
    ASSERT_NE(cell, nullptr);
    cell->m_wStyle = p.doc.GetStyleSheet()->m_cellSheet.ModifyBackColor(cell->m_wStyle, 0xFF3366CC);
    cell->SetModifiedFlags(0);
}

// A cell changes, then a paragraph of another cell is laid out in place, which leaves the
// table and everything above that paragraph clean again. A page never laid out has no place
// to lay a paragraph out in.
void EditThenLayAnotherInPlace(FlowTablePage& p)
{
    LengthenCell(p, 0);
    esCell* other = FlowCellAt(p, 4);
    ASSERT_NE(other, nullptr);
    if (p.table->HasRows()) other->GetFirst()->EraseModifyFlags(1);
}
// The columns of a cell go without a mark on the cell: the rows that listed them lose them.
void DropACellsColumns(FlowTablePage& p)
{
    esCell* cell = FlowCellAt(p, 0);
    ASSERT_NE(cell, nullptr);
    cell->RemoveColumns();
}
} // namespace

// A table on one page and one cut over several pages; each cut where the flow needs, or kept
// whole.
class TableFlowRelayout : public ::testing::TestWithParam<std::tuple<int, bool>>
{
};

TEST_P(TableFlowRelayout, EachEditLaysTheTableOutAsAFreshLayoutDoes)
{
    using Step = std::function<void(FlowTablePage&)>;
    // Whether the step moves something in the table, whether the page table then finds its
    // page height changed since the layout before, and whether the table hands the flow the
    // very rows of the layout before (nothing in it was laid out again).
    struct Case
    {
        const char* name;
        Step step;
        bool movesTable;
        DWORD heightChanged;
        bool keepsRows;
    };
    const std::vector<Case> steps = {
        {"type", TypeAtEnd, false, 0, true},
        {"type again", TypeAtEnd, false, 0, true},
        {"delete", DeleteAtEnd, false, 0, true},
        {"resize", NarrowMiddleColumn, true, 0, false},
        {"type after resize", TypeAtEnd, false, 0, true},
        {"edit a cell", EditACell, true, 0, false},
        {"delete after edit", DeleteAtEnd, false, 0, true},
        {"shorter pages", RaiseBottomMargin, false, 1, false},
        {"type on shorter pages", TypeAtEnd, false, 0, true},
        {"align a neighbour to the foot", AlignANeighbourToTheFoot, true, 0, false},
        {"type after aligning", TypeAtEnd, false, 0, true},
        {"colour a cell", ColourACell, true, 0, false},
        {"type after colouring", TypeAtEnd, false, 0, true},
        {"edit, then lay another cell in place", EditThenLayAnotherInPlace, true, 0, false},
        {"type after the edit", TypeAtEnd, false, 0, true},
        {"a cell's columns dropped unmarked", DropACellsColumns, false, 0, false},
        {"type after the drop", TypeAtEnd, false, 0, true},
    };
    const auto [rows, whole] = GetParam();
    FlowTablePage kept(rows, whole, true);
    EXPECT_EQ(kept.top->GetLastHeightChanged(), 1u) << "a first layout has no page height before it";
    std::vector<int> before = TableFlowPositions(kept.table);
    for (size_t k = 0; k < steps.size(); k++)
    {
        const std::vector<esTableRow*> rowsBefore = kept.table->GetLayoutRows();
        steps[k].step(kept);
        kept.Relayout();
        EXPECT_EQ(kept.top->GetLastHeightChanged(), steps[k].heightChanged) << "after " << steps[k].name;
        const std::vector<int> now = TableFlowPositions(kept.table);
        if (steps[k].keepsRows)
        {
            EXPECT_EQ(kept.table->GetLayoutRows(), rowsBefore) << "after " << steps[k].name;
        }
        if (steps[k].movesTable)
        {
            EXPECT_NE(now, before) << "after " << steps[k].name;
        }
        before = now;
        // The same edits on a page that was never laid out in between.
        FlowTablePage fresh(rows, whole, false);
        for (size_t j = 0; j <= k; j++) steps[j].step(fresh);
        fresh.Relayout();
        EXPECT_EQ(now, TableFlowPositions(fresh.table)) << "after " << steps[k].name;
        EXPECT_FALSE(kept.table->GetLayoutRows().empty()) << "after " << steps[k].name;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TableFlowRelayout, ::testing::Combine(::testing::Values(6, 40), ::testing::Bool()));
