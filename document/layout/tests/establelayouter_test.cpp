#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "document/layout/escolumn.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/establelayouter.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/core/esrender.h"
#include "document/text/escaret.h"
#include "document/edit/esselector.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/text/esdrawinfo.h"
#include "document/layout/esupdaterect.h"
#include "document/text/epos.h"
#include "document/testing/layout_canvas.h"
#include "document/testing/layout_flow.h"
#include "document/style/escellstyle.h"
#include "document/style/esstylesheet.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/layout/eslinehead.h"
#include "document/layout/esnumallocator.h"
#include "document/style/esbultstyle.h"

using layouttest::FlowFixture;

namespace
{
// A flow of paragraphs whose middle one holds nothing but a table of columns x rows, each cell
// one paragraph of text, columns 5000 wide. The table outlives nothing of the flow: it is made
// after the fixture and goes first.
struct TableFlow
{
    TableFlow(WORD columns, WORD rows, const std::u16string& cellText = u"ab")
        : f({u"abcd", u"", u"efgh"})
    {
        table = std::make_unique<esDataTable>();
        // The measures below are of the grid alone: no outer spacing to the text.
        table->m_nTopDist = table->m_nBottomDist = table->m_nLeftDist = table->m_nRightDist = 0;
        table->SetGrid(columns, rows);
        for (int c = 0; c < columns; c++) table->SetColWidth(c, 5000);
        table->ResetColPos(0);
        // Cells of a text table hold paragraphs.
        for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
        {
            cell->RemoveAllItems();
            esPara* p = new esPara();
            p->InsertString(cellText.data(), (int)cellText.size(), 0, -1);
            cell->Append(p);
        }
        esTableAnchor* anchor = new esTableAnchor();
        anchor->SetTable(table.get());
        f.paras[1]->AppendChrObj(anchor);
    }
    void Run(int width, int height, int columns = 1)
    {
        f.Layout(width, height, columns);
        f.Run();
    }
    // The flow laid out again as a box lays out its paragraphs: each is prepared (which drops
    // the table's rows) and composed anew, so the table is laid out again.
    void Relayout(int width, int height, int columns = 1)
    {
        f.Layout(width, height, columns);
        for (esPara* p : f.paras)
        {
            p->OnPreLayout(nullptr, &f.sheet.sheet);
            p->RemoveAllRows();
        }
        f.Run();
    }
    std::vector<int> RowEdges() const
    {
        std::vector<int> edges;
        for (int i = 0; i <= table->GetRowCount(); i++) edges.push_back(table->GetRowPos(i));
        return edges;
    }

    // Title rows repeat only in a page's main text: the table's paragraph then counts as one
    // of a page-table cell.
    void InMainText() { f.paras[1]->SetParent(&pageCell); }

    esCellEx pageCell;
    FlowFixture f;
    std::unique_ptr<esDataTable> table;
};

// Height of one laid-out cell line of the test font with the cells' margins (200 above and
// below): what a row of one short line takes.
int CellLine(const TableFlow& t)
{
    const esCell* cell = t.table->GetFirstCell();
    const esPara* p = dynamic_cast<const esPara*>(cell->GetFirst());
    const esBaseParaRow* row = p ? p->GetFirstRow() : nullptr;
    return row ? row->height() + 400 : -1;
}
} // namespace

// An inline table is laid out in the flow: its grid rows get edges from what their cells hold,
// its layout row stands below the paragraph before it, and the next paragraph goes below it.
TEST(TableLayout, AnInlineTableGetsRowEdgesAndPushesTheTextBelowIt)
{
    TableFlow t(2, 3);
    t.Run(20000, 50000);
    ASSERT_TRUE(t.table->HasRows());
    ASSERT_TRUE(t.table->HasRowEdges());
    const int line = CellLine(t);
    ASSERT_GT(line, 400);
    EXPECT_EQ(t.RowEdges(), (std::vector<int>{0, line, 2 * line, 3 * line}));

    esTableRow* row = t.table->m_pFirstRow;
    EXPECT_EQ(row, t.table->m_pLastRow);
    EXPECT_EQ(row->m_rcRow.Width(), 10000);
    EXPECT_EQ(row->m_rcRow.Height(), 3 * line);
    const esBaseParaRow* before = t.f.paras[0]->GetFirstRow();
    const esBaseParaRow* after = t.f.paras[2]->GetFirstRow();
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_GE(row->m_rcRow.top, before->m_rcRow.bottom);
    EXPECT_GE(after->m_rcRow.top, row->m_rcRow.bottom);
    EXPECT_EQ(t.f.flow->FindColumnItem(row->m_pColumn), t.f.flow->GetFirstItem());

    // Each cell's column lies in the table row at the cell's grid place inside its margins.
    const esCell* cell = t.table->GetCellByCR(1, 2, FALSE);
    ASSERT_NE(cell->GetFirstColumn(), nullptr);
    const esColumn* column = cell->GetFirstColumn();
    EXPECT_EQ(column->m_pParentRow, row);
    EXPECT_EQ(column->m_rcColumn.left, 5000 + 800);
    EXPECT_EQ(column->m_rcColumn.right, 10000 - 800);
    EXPECT_EQ(column->m_rcColumn.top, 2 * line + 200);
    EXPECT_EQ(column->m_pBox, cell);
    // Every cell of the table row is listed under it.
    int columns = 0;
    for (esColumn* c = row->m_pFirstColumn; c; c = c->m_pNextInRow) columns++;
    EXPECT_EQ(columns, 6);
}

// A tall cell makes its whole grid row tall: the row's edge follows the tallest cell, and the
// shorter cell's column still reaches down to the row's bottom for alignment.
TEST(TableLayout, TheTallestCellSetsTheRowAndShortCellsReachItsBottom)
{
    TableFlow t(2, 2);
    esPara* tall = dynamic_cast<esPara*>(t.table->GetCellByCR(0, 0, FALSE)->GetFirst());
    // Four words of 2250 each break into four lines in a 3400-wide cell.
    tall->InsertString(u" aaaa aaaa aaaa aaaa", 20, 0, -1);
    t.Run(20000, 50000);
    const int line = CellLine(t);
    const std::vector<int> edges = t.RowEdges();
    ASSERT_EQ(edges.size(), 3u);
    EXPECT_GT(edges[1] - edges[0], 2 * line);
    EXPECT_EQ(edges[2] - edges[1], line);
    const esColumn* shorter = t.table->GetCellByCR(1, 0, FALSE)->GetLastColumn();
    ASSERT_NE(shorter, nullptr);
    EXPECT_EQ(shorter->m_nLimitBottom, edges[1] - 200);
}

// A placed slice aligns its cells' columns vertically as their cells ask: the short cell beside
// a tall one sits at the bottom or in the middle of its band, a top-aligned one stays.
TEST(TableLayout, PlacedSlicesAlignTheirCellsVertically)
{
    for (WORD align : {(WORD)0x00, (WORD)0x10, (WORD)0x20})
    {
        TableFlow t(2, 1);
        esPara* tall = dynamic_cast<esPara*>(t.table->GetCellByCR(0, 0, FALSE)->GetFirst());
        tall->InsertString(u" aaaa aaaa aaaa aaaa", 20, 0, -1);
        t.table->GetCellByCR(1, 0, FALSE)->SetFlags(align);
        t.Run(20000, 50000);
        const esColumn* shorter = t.table->GetCellByCR(1, 0, FALSE)->GetFirstColumn();
        ASSERT_NE(shorter, nullptr);
        const int spare = shorter->m_nLimitBottom - shorter->m_nLimitTop - shorter->m_rcColumn.Height();
        ASSERT_GT(spare, 0);
        EXPECT_EQ(shorter->GetFlags() & 0x30, align);
        EXPECT_EQ(shorter->m_rcColumn.top - shorter->m_nLimitTop, align == 0x10 ? spare / 2 : align == 0x20 ? spare : 0)
            << align;
        EXPECT_LE(shorter->m_nLimitBottom, t.table->m_pFirstRow->m_rcRow.Height()) << "within the slice";
    }
}

// A table taller than the rest of its column continues in the next one, with its header row
// repeated: two layout rows, the second with a title band of the header's height, and the grid
// row that did not fit starts at the continuation's top.
TEST(TableLayout, ATallTableContinuesInTheNextColumnWithItsHeaderRepeated)
{
    TableFlow t(1, 6);
    t.table->m_wTopRows = 1;
    t.InMainText();
    // Four grid rows fit below the first paragraph, the other two go on.
    t.Run(20000, 9500, 2);
    const std::vector<esTableRow*>& rows = t.table->GetLayoutRows();
    ASSERT_EQ(rows.size(), 2u);
    const int line = CellLine(t);
    EXPECT_EQ(rows[0]->m_nTitleBand, 0);
    EXPECT_EQ(rows[1]->m_nTitleBand, line);
    esColumnItem* first = t.f.flow->FindColumnItem(rows[0]->m_pColumn);
    esColumnItem* second = t.f.flow->FindColumnItem(rows[1]->m_pColumn);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetIndex(), first->GetIndex() + 1);
    // The continuation stands below the repeated header band.
    EXPECT_EQ(rows[1]->m_rcRow.top, line);
    EXPECT_LE(rows[0]->m_rcRow.bottom, 9500);
    // Its slice starts where the first piece ended, at a grid line.
    const int sliceTop = rows[1]->m_nBaseline;
    EXPECT_GT(sliceTop, 0);
    const std::vector<int> edges = t.RowEdges();
    EXPECT_NE(std::find(edges.begin(), edges.end(), sliceTop), edges.end());
    // The line of the anchor goes on beside the last piece, level with its bottom, and the
    // paragraph after the table follows below it in the same column.
    const esBaseParaRow* anchorRow = t.f.paras[1]->GetFirstRow();
    EXPECT_EQ(t.f.flow->FindColumnItem(anchorRow->m_pColumn), second);
    EXPECT_EQ(anchorRow->m_rcRow.bottom, rows[1]->m_rcRow.bottom);
    EXPECT_EQ(anchorRow->m_rcRow.left, rows[1]->m_rcRow.right + 200);
    EXPECT_GE(t.f.paras[2]->GetFirstRow()->m_rcRow.top, rows[1]->m_rcRow.bottom);
    EXPECT_EQ(t.f.flow->FindColumnItem(t.f.paras[2]->GetFirstRow()->m_pColumn), second);
}

// A table that must stay in one piece (flag 0x100) is not cut: one layout row holds all grid
// rows even where the column is too short for them.
TEST(TableLayout, ATableKeptInOnePieceIsNotCut)
{
    TableFlow t(1, 6);
    t.table->m_dwFlags |= 0x100;
    t.Run(20000, 6000, 2);
    ASSERT_EQ(t.table->GetLayoutRows().size(), 1u);
    EXPECT_EQ(t.table->m_pFirstRow->m_rcRow.Height(), 6 * CellLine(t));
}

// A rollback over the anchor drops the table's rows; the table is placed again as a whole.
TEST(TableLayout, RollingBackOverTheAnchorForgetsTheTablesRows)
{
    TableFlow t(1, 6);
    t.Run(20000, 9000, 2);
    ASSERT_EQ(t.table->GetLayoutRows().size(), 2u);
    esColumn* firstColumn = t.table->GetLayoutRows()[0]->m_pColumn;
    esColumn* secondColumn = t.table->GetLayoutRows()[1]->m_pColumn;
    t.f.flow->RollbackToPara(t.f.paras[1], 1, 0);
    EXPECT_FALSE(t.table->HasRows());
    for (esColumn* c : {firstColumn, secondColumn})
        for (esBaseRow* r = c->GetFirstRow(); r; r = r->m_pNext) EXPECT_FALSE(r->isKindOf(esTableRow::ID()));
}

// The table's placement kind: points reach a table only in kind 0, and from kind 3 on its rows
// stay when the flow rolls back over its anchor.
TEST(TableLayout, ThePlacementKindDecidesWhatHitTestsAndRollbacksReach)
{
    TableFlow t(1, 2);
    t.Run(20000, 50000);
    ASSERT_TRUE(t.table->HasRows());
    esTableRow* row = t.table->m_pFirstRow;
    esColumn* column = row->m_pColumn;
    ASSERT_NE(column, nullptr);
    const zPoint inside(row->m_rcRow.left + 10, row->m_rcRow.top + 10);
    EXPECT_EQ(column->GetRowFromPoint(inside, esTableRow::ID()), row);
    for (WORD kind : {1, 2, 3})
    {
        t.table->m_wPlacement = kind;
        EXPECT_EQ(column->GetRowFromPoint(inside, esTableRow::ID()), nullptr) << kind;
    }
    t.f.flow->RollbackToPara(t.f.paras[1], 1, 0);
    EXPECT_TRUE(t.table->HasRows()) << "kind 3 keeps its rows";
    t.table->m_wPlacement = 2;
    t.f.flow->RollbackToPara(t.f.paras[1], 1, 0);
    EXPECT_FALSE(t.table->HasRows());
}

// The grid lines around a cell's column: with margins the column's rectangle reaches out by
// the cell margins and half the line width.
TEST(TableLayout, CellColumnsReachTheirGridLinesWithMargins)
{
    TableFlow t(2, 1);
    t.table->m_wLineWidth = 20;
    t.Run(20000, 50000);
    const esColumn* column = t.table->GetCellByCR(1, 0, FALSE)->GetFirstColumn();
    ASSERT_NE(column, nullptr);
    RECT inner{}, outer{};
    column->GetRectByPoints(&inner, 0, 0);
    column->GetRectByPoints(&outer, 1, 0);
    EXPECT_EQ(outer.left, inner.left - 810);
    EXPECT_EQ(outer.right, inner.right + 810);
    EXPECT_EQ(outer.top, inner.top - 210);
    EXPECT_EQ(outer.bottom, inner.bottom + 210);
}

// ---------------------------------------------------------------- drawing

namespace
{
const DWORD kRed = 0xFFE02020;

// Draws the column of the flow's item index at the origin into a canvas of 400 x 300 pixels
// over 20000 x 15000 units (50 units a pixel).
void DrawItem(TableFlow& t, int index, layouttest::LogicalCanvas& canvas, int dx = 0)
{
    esColumnItem* item = t.f.flow->GetFirstItem();
    while (item && item->GetIndex() != index) item = item->m_pNext;
    ASSERT_NE(item, nullptr);
    esRender render(&canvas.dc, &t.f.sheet.sheet);
    render.SetModeFlags(ES_MODE_TEXT);
    item->GetColumn()->Draw(&render, nullptr, dx, 0);
}
} // namespace

// A laid-out table draws from its column: the coloured cell's band is filled, the grid lines
// stand on the row and column edges, and each cell's text shows inside its margins.
TEST(TableDrawing, CellBackgroundsGridLinesAndTextReachThePixels)
{
    TableFlow t(2, 2);
    esStyleSheet& sheet = t.f.sheet.sheet;
    sheet.m_cellSheet.GetIndex(new esCellStyle());
    esCellStyle* red = new esCellStyle();
    red->m_crBack = kRed;
    t.table->GetCellByCR(1, 1, FALSE)->m_wStyle = (WORD)sheet.m_cellSheet.GetIndex(red);
    t.table->m_wLineWidth = 100;
    t.Run(20000, 50000);
    EXPECT_EQ(t.table->m_wFirstBackRow, 1);
    EXPECT_EQ(t.table->m_wLastBackRow, 1);
    const esTableRow* row = t.table->m_pFirstRow;
    ASSERT_NE(row, nullptr);
    const int top = row->m_rcRow.top;
    const int line = CellLine(t);

    layouttest::LogicalCanvas canvas(400, 300, 20000, 15000);
    DrawItem(t, 0, canvas);
    canvas.surface.SavePng(testsupport::OutputDir() + "/table_cells.png");
    const auto px = [](int units) { return units / 50; };
    // Inside the red cell, right of its text.
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(px(9000), px(top + line + line / 2)), kRed, 8));
    // The cell beside it stays white there.
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(px(4000), px(top + line + line / 2)), 0xFFFFFFFF, 8));
    // The middle grid line, between the rows, and the table's outline.
    EXPECT_GT(canvas.surface.CountDark(px(5000) - 1, px(top + 300), px(5000) + 2, px(top + line - 300)), 0);
    EXPECT_GT(canvas.surface.CountDark(px(2000), px(top + line) - 1, px(3000), px(top + line) + 2), 0);
    EXPECT_EQ(canvas.surface.CountDark(px(10000) + 3, px(top), px(12000), px(top + 2 * line)), 0);
    // Text of the first cell: inside its margins, below the top margin.
    EXPECT_GT(canvas.surface.CountDark(px(800), px(top + 200), px(1800), px(top + line - 200)), 0);
}

// A continuation draws the header rows again in the band above its slice.
TEST(TableDrawing, AContinuationRepeatsTheHeaderRowsAboveItsSlice)
{
    TableFlow t(1, 6, u"abab");
    t.table->m_wTopRows = 1;
    t.InMainText();
    t.table->m_wLineWidth = 100;
    t.Run(20000, 9500, 2);
    ASSERT_EQ(t.table->GetLayoutRows().size(), 2u);
    const int band = t.table->GetLayoutRows()[1]->m_nTitleBand;
    ASSERT_GT(band, 0);
    layouttest::LogicalCanvas canvas(400, 300, 20000, 15000);
    // The second column of the page stands at x 21000: drawn moved back to the canvas.
    DrawItem(t, 1, canvas, -21000);
    canvas.surface.SavePng(testsupport::OutputDir() + "/table_header_band.png");
    const auto px = [](int units) { return units / 50; };
    // The header's text and its grid lines in the band.
    EXPECT_GT(canvas.surface.CountDark(px(800), px(200), px(2800), px(band - 200)), 0);
    EXPECT_GT(canvas.surface.CountDark(px(1000), 0, px(4000), 2), 0);
}

// A slice fills the table's own background under its cells; the slices of the render's current
// table leave the table's outer corners and flags in the draw info (2 instead of 1 while the
// table is locked); a slice drawn as wholly selected is filled, a selection elsewhere leaves it.
TEST(TableDrawing, ASliceFillsTheBackgroundLeavesItsCornersAndShowsTheAnchorSelected)
{
    TableFlow t(2, 2);
    t.table->m_crBack = kRed;
    t.Run(20000, 50000);
    esTableRow* row = t.table->m_pFirstRow;
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row, t.table->m_pLastRow);
    RECT inner;
    row->GetTableRect(&inner);
    const auto px = [](int units) { return units / 50; };
    // Right of the first cell's text, in its first line.
    const int sx = px(4000), sy = px(inner.top + CellLine(t) / 2);

    layouttest::LogicalCanvas canvas(400, 300, 20000, 15000);
    esRender render(&canvas.dc, &t.f.sheet.sheet);
    render.SetModeFlags(ES_MODE_TEXT);
    esDrawInfo info(&render);
    row->Draw(&render, 0, 0, &info, 0);
    canvas.surface.SavePng(testsupport::OutputDir() + "/table_background.png");
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(sx, sy), kRed, 8));
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(px(inner.right) + 5, sy), 0xFFFFFFFF, 8));
    EXPECT_EQ(info.m_dwFlags, 0u) << "not the render's current table";

    render.SetCurTable(t.table.get());
    row->Draw(&render, 100, 200, &info, 0);
    EXPECT_EQ(info.m_dwFlags, 5u);
    EXPECT_EQ(info.m_ptTableTopLeft.x, inner.left + 100);
    EXPECT_EQ(info.m_ptTableTopLeft.y, inner.top + 200);
    EXPECT_EQ(info.m_ptTableBottomRight.x, inner.right + 100);
    EXPECT_EQ(info.m_ptTableBottomRight.y, inner.bottom + 200);
    t.table->m_dwFlags |= 0x800;
    info.m_dwFlags = 0;
    row->Draw(&render, 0, 0, &info, 0);
    EXPECT_EQ(info.m_dwFlags, 6u) << "a locked table";

    t.table->m_crBack = 0;
    esSelector sel(nullptr);
    info.m_pSelector = &sel;
    sel.Select(t.f.paras[0], 0, 2);
    layouttest::LogicalCanvas other(400, 300, 20000, 15000);
    esRender otherRender(&other.dc, &t.f.sheet.sheet);
    otherRender.SetModeFlags(ES_MODE_TEXT);
    row->Draw(&otherRender, 0, 0, &info, 1);
    EXPECT_TRUE(testsupport::NearColor(other.surface.Pixel(sx, sy), 0xFFFFFFFF, 8)) << "another paragraph selected";
    row->Draw(&otherRender, 0, 0, &info, 0);
    EXPECT_TRUE(testsupport::NearColor(other.surface.Pixel(sx, sy), 0xFFFFFFFF, 8)) << "selection mode 0";
    row->Draw(&otherRender, 0, 0, &info, 0x20000000);
    EXPECT_FALSE(testsupport::NearColor(other.surface.Pixel(sx, sy), 0xFFFFFFFF, 8)) << "everything selected";
}

// A slice loads into the play scene as one subject of the table over its rectangle and one child
// subject per cell of the slice with the table's background and the cell's own column below it;
// the lines are the cell styles' (a scene page without a sheet has none), the table draws no
// outline of its own; a table without a background adds no items.
TEST(TableScene, ASliceLoadsItsTableAndCellsAsSubjects)
{
    TableFlow t(2, 2);
    t.table->m_crBack = kRed;
    t.table->m_wLineWidth = 100;
    t.Run(20000, 50000);
    esTableRow* row = t.table->m_pFirstRow;
    ASSERT_NE(row, nullptr);
    RECT inner;
    row->GetTableRect(&inner);

    elfPage page(nullptr);
    RECT all{0, 0, 40000, 40000};
    elfSubject* root = page.NewSubj(nullptr, nullptr, &all, 0);
    row->Load(&page, root, 100, 200);
    ASSERT_EQ(root->GetChildCount(), 1);
    elfSubject* table = root->GetChild(0);
    EXPECT_EQ(table->GetObject(), (esObject*)t.table.get());
    EXPECT_EQ(table->GetRect().left, inner.left + 100);
    EXPECT_EQ(table->GetRect().top, inner.top + 200);
    EXPECT_EQ(table->GetCount(), 0) << "no outline of the table's own";

    ASSERT_EQ(table->GetChildCount(), 4);
    for (int i = 0; i < 4; i++)
    {
        elfSubject* cell = table->GetChild(i);
        EXPECT_EQ(cell->GetObject(), (esObject*)t.table.get());
        ASSERT_EQ(cell->GetCount(), 2) << "background brush and shape";
        EXPECT_NE(dynamic_cast<const elfSolidBrush*>(cell->GetAt(0)), nullptr);
        ASSERT_EQ(cell->GetChildCount(), 1) << "the cell's column";
        EXPECT_TRUE(cell->GetChild(0)->GetObject()->isKindOf(esCell::ID()));
    }
    const esCell* second = t.table->GetCellByCR(1, 0, FALSE);
    EXPECT_EQ(table->GetChild(1)->GetRect().left, inner.left + 100 + t.table->GetColPos(second->m_wCol0));

    t.table->m_wLineWidth = 0;
    t.table->m_crBack = 0;
    elfSubject* plain = page.NewSubj(nullptr, nullptr, &all, 0);
    row->Load(&page, plain, 0, 0);
    ASSERT_EQ(plain->GetChildCount(), 1);
    EXPECT_EQ(plain->GetChild(0)->GetCount(), 0);
    EXPECT_EQ(plain->GetChild(0)->GetChild(0)->GetCount(), 0);
}

// A floating table that lets text wrap around it stands at its anchor's line, and the lines of
// that paragraph and the next one go beside it instead of below.
TEST(TableLayout, AFloatingTableLetsTheTextFlowBesideIt)
{
    TableFlow t(1, 2);
    t.table->m_dwFlags |= 0x4000;
    t.table->m_nRightDist = 400;
    t.Run(20000, 50000);
    ASSERT_TRUE(t.table->HasRows());
    const esTableRow* row = t.table->m_pFirstRow;
    const esBaseParaRow* first = t.f.paras[0]->GetFirstRow();
    EXPECT_EQ(row->m_rcRow.top, first->m_rcRow.bottom);
    EXPECT_EQ(row->m_rcRow.right, 5400);
    for (int i : {1, 2})
    {
        const esBaseParaRow* r = t.f.paras[(size_t)i]->GetFirstRow();
        ASSERT_NE(r, nullptr);
        EXPECT_GE(r->m_rcRow.left, row->m_rcRow.right) << "paragraph " << i;
        EXPECT_LT(r->m_rcRow.top, row->m_rcRow.bottom) << "paragraph " << i;
    }
}

// A range over a table's anchor repaints the table as well as the text rows: every slice on
// its own page.
TEST(TableLayout, ARangeOverTheAnchorRepaintsTheTable)
{
    TableFlow t(1, 6);
    t.Run(20000, 9500, 2);
    ASSERT_EQ(t.table->GetLayoutRows().size(), 2u);
    esUpdateRect update(0, 0);
    esPara* para = t.f.paras[1];
    t.f.paras[0]->UnionFollowRect(ePos(t.f.paras[0], 0, ES_TRIM_NORMAL), ePos(t.f.paras[0], 4, ES_TRIM_NORMAL),
                                  &update);
    EXPECT_EQ(update.GetBounding(), nullptr) << "no table in the first paragraph";
    para->UnionFollowRect(ePos(para, 0, ES_TRIM_NORMAL), ePos(para, para->length(), ES_TRIM_NORMAL), &update);
    ASSERT_NE(update.GetBounding(), nullptr);
    // Both slices lie on page 0 of the test flow (two columns a page): the bounding reaches
    // from the first slice's top to the lower of the two bottoms.
    const RECT* rc = update.GetBounding();
    EXPECT_LE(rc->top, t.table->GetLayoutRows()[0]->m_rcRow.top + 100);
    EXPECT_GE(rc->right, 21000 + 5000 - 100);
}

// The caret moves down out of a laid-out cell into the cell below through the table row, and
// up out of the table's first cell into the paragraph above the table.
TEST(TableLayout, TheCaretMovesVerticallyAcrossLaidOutCells)
{
    TableFlow t(1, 2);
    t.Run(20000, 50000);
    esCell* top = t.table->GetCellByCR(0, 0, FALSE);
    esCell* below = t.table->GetCellByCR(0, 1, FALSE);
    esColumn* column = top->GetFirstColumn();
    ASSERT_NE(column, nullptr);
    esBaseRow* row = column->GetFirstRow();
    ASSERT_NE(row, nullptr);
    esCaret caret;
    ASSERT_EQ(column->CaretVertMove(zPoint(500, row->m_rcRow.bottom), row, &caret, 40), 1);
    EXPECT_EQ(caret.Owner(), below->GetFirst());

    esCaret up;
    ASSERT_EQ(column->CaretVertMove(zPoint(500, row->m_rcRow.top), row, &up, 38), 1);
    EXPECT_EQ(up.Owner(), t.f.paras[0]);
}

// A cell's column on a page slice takes its limits from the cell's grid rows on that slice,
// inside the cell margins and half the grid line, and then the cell's vertical alignment.
TEST(TableLayout, ACellColumnTakesItsLimitsFromTheGridOnItsSlice)
{
    esTable table;
    table.SetGrid(1, 2);
    table.SetRowPos(0, 0);
    table.SetRowPos(1, 3000);
    table.SetRowPos(2, 8000);
    table.m_wLineWidth = 20;
    esCell* cell = table.GetCellByCR(0, 1, FALSE);
    cell->SetFlags(0x20);
    const RECT rc{800, 0, 4000, 0};
    esColumn column(nullptr, &rc, 0);
    column.ReverseOrder(cell);
    column.OnEndRecalcLayout(6000);
    EXPECT_EQ(column.m_nLimitTop, 3000 + 200 + 10);
    EXPECT_EQ(column.m_nLimitBottom, 6000 - 200 - 10) << "cut at the slice's end";
    EXPECT_EQ(column.m_rcColumn.top, column.m_nLimitBottom) << "an empty column aligned to the bottom";

    // A column of another box is left alone.
    esColumn plain(nullptr, &rc, 0);
    plain.OnEndRecalcLayout(6000);
    EXPECT_EQ(plain.m_nLimitTop, 0);
}

namespace
{
// Marks a cell's columns so that a test can tell them from columns a new layout makes.
const WORD kReuseMark = 0x5A5A;
void MarkColumns(esCell* cell)
{
    for (esColumn* c = cell->GetFirstColumn(); c; c = c->m_pNext) c->m_wPageIndex = kReuseMark;
}
int IsListedInRow(const esColumn* column)
{
    if (!column->m_pParentRow) return 0;
    for (const esColumn* c = column->m_pParentRow->m_pFirstColumn; c; c = c->m_pNextInRow)
        if (c == column) return 1;
    return 0;
}
} // namespace

// Laying a table out again moves the columns of a cell whose text did not change instead of
// laying its paragraphs out again; the cell whose text changed is laid out anew. The moved
// column stands where a full layout puts it, in the new table row.
TEST(TableLayout, AnUnchangedCellIsMovedAndAChangedOneLaidOutAgain)
{
    TableFlow t(2, 2);
    t.Run(20000, 50000);
    esCell* kept = t.table->GetCellByCR(0, 1, FALSE);
    esCell* changed = t.table->GetCellByCR(1, 1, FALSE);
    ASSERT_FALSE(kept->IsModified());
    MarkColumns(kept);
    MarkColumns(changed);
    const esBaseParaRow* keptRow = static_cast<esPara*>(kept->GetFirst())->GetFirstRow();

    // The text above the table takes a second line, and one cell gets more text.
    t.f.paras[0]->InsertString(layouttest::Words(5).data(), 25, 0, -1);
    t.f.paras[0]->SetModifiedFlags(0);
    esPara* edited = static_cast<esPara*>(changed->GetFirst());
    edited->InsertString(u"cd", 2, 0, -1);
    edited->SetModifiedFlags(0);
    ASSERT_TRUE(changed->IsModified());
    t.Relayout(20000, 50000);

    esColumn* moved = kept->GetFirstColumn();
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->m_wPageIndex, kReuseMark) << "the unchanged cell was laid out again";
    EXPECT_EQ(static_cast<esPara*>(kept->GetFirst())->GetFirstRow(), keptRow);
    EXPECT_EQ(moved->m_pParentRow, t.table->m_pFirstRow);
    EXPECT_TRUE(IsListedInRow(moved));
    ASSERT_NE(changed->GetFirstColumn(), nullptr);
    EXPECT_NE(changed->GetFirstColumn()->m_wPageIndex, kReuseMark) << "the changed cell was not laid out again";
    EXPECT_TRUE(IsListedInRow(changed->GetFirstColumn()));
    EXPECT_FALSE(changed->IsModified());

    // The same places as a layout of every cell from scratch.
    const zRect movedRect = moved->m_rcColumn;
    const int movedLimitTop = moved->m_nLimitTop, movedLimitBottom = moved->m_nLimitBottom;
    const std::vector<int> edges = t.RowEdges();
    for (esCell* cell = t.table->GetFirstCell(); cell; cell = cell->m_pNext) cell->SetModifiedFlags(0);
    t.Relayout(20000, 50000);
    const esColumn* fresh = kept->GetFirstColumn();
    EXPECT_NE(fresh->m_wPageIndex, kReuseMark);
    EXPECT_EQ(fresh->m_rcColumn, movedRect);
    EXPECT_EQ(fresh->m_nLimitTop, movedLimitTop);
    EXPECT_EQ(fresh->m_nLimitBottom, movedLimitBottom);
    EXPECT_EQ(t.RowEdges(), edges);
}

// A cell that now stands in a narrower column of the grid, or whose single column no longer
// fits where its rows would start, is laid out again.
TEST(TableLayout, ACellThatNoLongerFitsIsLaidOutAgain)
{
    TableFlow t(2, 1);
    t.Run(20000, 50000);
    esCell* cell = t.table->GetFirstCell();
    MarkColumns(cell);
    t.table->SetColWidth(0, 4000);
    t.table->ResetColPos(0);
    t.Relayout(20000, 50000);
    ASSERT_NE(cell->GetFirstColumn(), nullptr);
    EXPECT_NE(cell->GetFirstColumn()->m_wPageIndex, kReuseMark);
    EXPECT_EQ(cell->GetFirstColumn()->m_rcColumn.Width(), 4000 - 1600);
}

// A cell split over two columns of the flow keeps its pieces when the split stays where it
// was; a changed page height lays it out again.
TEST(TableLayout, ASplitCellIsMovedWhenItBreaksWhereItBrokeBefore)
{
    TableFlow t(1, 1, layouttest::Words(12));
    t.f.info.m_dwHeightChanged = 0;
    t.Run(20000, 9000, 2);
    esCell* cell = t.table->GetFirstCell();
    ASSERT_NE(cell->GetFirstColumn(), nullptr);
    ASSERT_NE(cell->GetFirstColumn()->m_pNext, nullptr) << "the cell is not split";
    MarkColumns(cell);
    std::vector<zRect> rects;
    for (esColumn* c = cell->GetFirstColumn(); c; c = c->m_pNext) rects.push_back(c->m_rcColumn);

    t.Relayout(20000, 9000, 2);
    const std::vector<esTableRow*>& rows = t.table->GetLayoutRows();
    ASSERT_EQ(rows.size(), rects.size());
    size_t i = 0;
    for (esColumn* c = cell->GetFirstColumn(); c; c = c->m_pNext, i++)
    {
        ASSERT_LT(i, rects.size());
        EXPECT_EQ(c->m_wPageIndex, kReuseMark) << "piece " << i << " laid out again";
        EXPECT_EQ(c->m_rcColumn, rects[i]) << "piece " << i;
        EXPECT_EQ(c->m_pParentRow, rows[i]) << "piece " << i;
        EXPECT_TRUE(IsListedInRow(c)) << "piece " << i;
    }
    EXPECT_EQ(i, rects.size());

    // After a change of the page height every piece is laid out again.
    t.f.info.m_dwHeightChanged = 1;
    t.Relayout(20000, 9000, 2);
    for (esColumn* c = cell->GetFirstColumn(); c; c = c->m_pNext) EXPECT_NE(c->m_wPageIndex, kReuseMark);
}

// Numbered paragraphs count on from cell to cell in table order; a new numbered paragraph in
// the first cell renumbers the cells after it, which are laid out again, while a cell whose
// number stays is moved as it was.
TEST(TableLayout, NumberedParagraphsCountOnAcrossCells)
{
    esNumAllocator::ResetQuestionState();
    TableFlow t(1, 3);
    // A paragraph style with a numbered bullet: the heads follow the style.
    esStyleSheet& sheet = t.f.sheet.sheet;
    if (sheet.m_paraSheet.GetCount() == 0) sheet.m_paraSheet.GetIndex(new esParaStyle());
    const WORD bullet = (WORD)sheet.m_bulletSheet.GetIndex(new esBultStyle(0));
    esParaStyle* style = new esParaStyle();
    style->m_wBullet = bullet;
    const WORD styleIndex = (WORD)sheet.m_paraSheet.GetIndex(style);
    auto numbered = [&](esPara* para) { para->ResetParaSIdx(styleIndex, nullptr); };
    for (esCell* cell = t.table->GetFirstCell(); cell; cell = cell->m_pNext)
        numbered(static_cast<esPara*>(cell->GetFirst()));
    t.Run(20000, 50000);
    auto shown = [](esCell* cell, int i = 0) {
        esTextLine* line = cell->GetFirst();
        while (line && i-- > 0) line = line->m_pNext;
        esPara* para = static_cast<esPara*>(line);
        return para && para->GetBullet() && !para->GetBullet()->GetNumStr().empty()
                   ? para->GetBullet()->GetNumStr().back()
                   : 0u;
    };
    esCell* first = t.table->GetCellByCR(0, 0, FALSE);
    esCell* second = t.table->GetCellByCR(0, 1, FALSE);
    esCell* third = t.table->GetCellByCR(0, 2, FALSE);
    EXPECT_EQ(shown(first), 1u);
    EXPECT_EQ(shown(second), 2u);
    EXPECT_EQ(shown(third), 3u);

    MarkColumns(second);
    t.Relayout(20000, 50000);
    EXPECT_EQ(second->GetFirstColumn()->m_wPageIndex, kReuseMark) << "same number, same text: moved";
    EXPECT_EQ(shown(second), 2u);

    esPara* added = new esPara();
    added->InsertString(u"cd", 2, 0, -1);
    first->Append(added);
    numbered(added);
    first->SetModifiedFlags(0);
    t.Relayout(20000, 50000);
    EXPECT_EQ(shown(first, 1), 2u);
    EXPECT_EQ(shown(second), 3u);
    EXPECT_EQ(shown(third), 4u);
    EXPECT_NE(second->GetFirstColumn()->m_wPageIndex, kReuseMark) << "a renumbered cell is laid out again";
    esNumAllocator::ResetQuestionState();
}
