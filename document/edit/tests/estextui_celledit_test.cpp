// The controller's cell edits over a selection: merging only rectangles, splitting, inserting
// rows and columns (a flowing page body takes a section break instead), the background colour
// with and without a history, the common alignment and the column drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/boundtable_fixture.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/edit/tests/streambody_fixture.h"
#include "document/para/espara.h"
#include "document/style/escellstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/esparabox.h"
#include "document/tables/escellsel.h"
#include "document/tables/esselitem.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/layout_linecolumn.h"
#include "document/testing/layout_testfont.h"
#include "document/text/eslinebox.h"

namespace
{
// A body of "ab" and a paragraph holding a data table (the code's columns and rows); the caret
// in the table's first cell.
struct CellEditing : edittest::BodyWithDataTable
{
    explicit CellEditing(DWORD code = 0x80030003) : BodyWithDataTable(code) {}
    esCell* Cell(int col, int row) const { return table->GetCellByCR(col, row, FALSE); }
    int Cells() const
    {
        int n = 0;
        for (esCell* c = table->GetFirstCell(); c; c = c->m_pNext) n++;
        return n;
    }
    int Steps() { return doc.get_ppl()->GetUndoObj()->GetCount(); }
    void Select(int c1, int r1, int c2, int r2) { ASSERT_EQ(ui.GetSelector()->SelectTableColumns(Cell(c1, r1), Cell(c2, r2)), 1); }
    void CaretIn(int col, int row) { ui.CancelSel(ePos(Cell(col, row)->GetFirst(), 0, ES_TRIM_NORMAL)); }
};
} // namespace

// Cells whose block a merged cell sticks out of form no rectangle: nothing merges, the answer is
// 0 and the table's bytes stay.
TEST(ControllerCells, MergeRefusesASelectionThatIsNoRectangle)
{
    CellEditing t;
    ASSERT_NE(t.table, nullptr);
    t.Select(1, 0, 1, 1);
    int merged = 0;
    t.Command([&] { merged = t.ui.MergeCells(); });
    ASSERT_EQ(merged, 1);
    ASSERT_EQ(t.Cells(), 8);
    // The merged cell of the middle column reaches below the block of the first row.
    t.Select(0, 0, 2, 0);
    ASSERT_EQ(t.ui.GetSelFlags() & 0xF000, 0x8000u);
    const std::vector<BYTE> before = t.Stored();
    const int steps = t.Steps();
    t.Command([&] { merged = t.ui.MergeCells(); });
    EXPECT_EQ(merged, 0);
    EXPECT_EQ(t.Cells(), 8);
    EXPECT_EQ(t.Stored(), before);
    EXPECT_EQ(t.Steps(), steps);
    EXPECT_EQ(t.ui.GetSelState(), 2) << "the selection stays";
}

// 1 x 1 and pieces below 1 are refused untouched; 1 x 2 splits the caret's cell and undoes to
// the stored bytes.
TEST(ControllerCells, SplitRefusesOneByOneAndSplitsTheCaretsCell)
{
    CellEditing t;
    ASSERT_NE(t.table, nullptr);
    t.CaretIn(1, 1);
    const std::vector<BYTE> before = t.Stored();
    const int steps = t.Steps();
    const struct
    {
        int columns, rows;
    } refused[] = {{1, 1}, {0, 2}, {2, 0}, {-1, 3}};
    for (const auto& c : refused)
    {
        int result = -1;
        t.Command([&] { result = t.ui.SplitCells(c.columns, c.rows); });
        EXPECT_EQ(result, 0) << c.columns << " x " << c.rows;
        EXPECT_EQ(t.Stored(), before) << c.columns << " x " << c.rows;
    }
    EXPECT_EQ(t.Steps(), steps);

    int result = 0;
    t.Command([&] { result = t.ui.SplitCells(1, 2); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(t.Cells(), 10);
    EXPECT_EQ(t.table->GetRowCount(), 4) << "the caret's cell's row is cut in two";
    EXPECT_EQ(t.ui.GetSelState(), 0);
    ASSERT_EQ(t.doc.OnUnset(1), 1);
    EXPECT_EQ(t.Stored(), before);
}

// Rows and columns go before or after the caret's cell, the caret into the first new cell; each
// is one undo step back to the bytes.
TEST(ControllerCells, InsertingRowsAndColumnsInADataTable)
{
    const struct
    {
        int columns, after, cols, rows, caretCol, caretRow;
    } cases[] = {
        {1, 1, 4, 3, 2, 0},
        {1, 0, 4, 3, 1, 0},
        {0, 1, 3, 4, 0, 2},
        {0, 0, 3, 4, 0, 1},
    };
    for (const auto& c : cases)
    {
        CellEditing t;
        ASSERT_NE(t.table, nullptr);
        t.CaretIn(1, 1);
        const std::vector<BYTE> before = t.Stored();
        int result = 0;
        t.Command([&] { result = t.ui.InsertTableRC(c.columns, c.after, 0); });
        EXPECT_EQ(result, 1) << c.columns << c.after;
        EXPECT_EQ(t.table->GetColCount(), c.cols) << c.columns << c.after;
        EXPECT_EQ(t.table->GetRowCount(), c.rows) << c.columns << c.after;
        esTextLine* at = t.ui.caret().Owner();
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(at->GetParent(), t.Cell(c.caretCol, c.caretRow)) << c.columns << c.after << ": the caret in the new cell";
        ASSERT_EQ(t.doc.OnUnset(1), 1);
        EXPECT_EQ(t.Stored(), before) << c.columns << c.after;
    }
}

// Without a table nothing is inserted; a full table refuses one more column and the controller
// answers 0 with the table as it was.
TEST(ControllerCells, InsertionNeedsATableAndAFullTableRefusesAColumn)
{
    {
        // A box that is no table's.
        CellEditing t;
        esLineBox box;
        esPara* para = new esPara();
        box.Append(para);
        esTextUI loose(t.doc.GetStyleSheet());
        loose.CancelSel(ePos(para, 0, ES_TRIM_NORMAL));
        EXPECT_EQ(loose.InsertTableRC(1, 1, 0), 0) << "the caret outside any table";
        EXPECT_EQ(loose.InsertTableRC(0, 0, 0), 0);
    }
    CellEditing t(0x80FF0001);
    ASSERT_NE(t.table, nullptr);
    ASSERT_EQ(t.table->GetColCount(), 255);
    t.CaretIn(3, 0);
    const std::vector<BYTE> before = t.Stored();
    int result = -1;
    t.Command([&] { result = t.ui.InsertTableRC(1, 1, 0); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(t.table->GetColCount(), 255);
    EXPECT_EQ(t.Stored(), before);
    // Rows are still taken.
    t.Command([&] { result = t.ui.InsertTableRC(0, 1, 0); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(t.table->GetRowCount(), 2);
}

namespace
{
// A stream page body of the given columns (1: one full-width section), each cell holding one
// paragraph.
class FlowingBody : public edittest::StreamBody
{
public:
    explicit FlowingBody(int columns) : StreamBody(columns, {u"first"}) {}
    int Insert(int columns)
    {
        OnBeginModify(4);
        const int result = ui.InsertTableRC(columns, 1, 0);
        OnEndModify(0, 0);
        return result;
    }
};

int CellCount(const esTable* table)
{
    int n = 0;
    for (esCell* c = table->GetFirstCell(); c; c = c->m_pNext) n++;
    return n;
}
} // namespace

// In a full-width section a row becomes a section break of kind 3 (the block splits at the
// caret); in a narrower section the answer is also 1 and nothing changes.
TEST(ControllerCells, AFlowingBodyTakesASectionBreakInsteadOfARow)
{
    {
        FlowingBody b(1);
        ASSERT_EQ(b.table->IsTableMode(), 0);
        b.ui.CancelSel(ePos(b.paras[0], 2, ES_TRIM_NORMAL));
        const std::vector<BYTE> before = b.Stored();
        EXPECT_EQ(b.Insert(0), 1);
        EXPECT_EQ(CellCount(b.table), 2) << "the block broke at the caret";
        EXPECT_EQ(b.table->GetColCount(), 1);
        EXPECT_EQ(b.get_ppl()->GetCount(), 1) << "kind 3 stays on the page";
        ASSERT_EQ(b.OnUnset(1), 1);
        EXPECT_EQ(b.Stored(), before);
    }
    {
        FlowingBody b(2);
        ASSERT_EQ(b.table->IsTableMode(), 0);
        b.ui.CancelSel(ePos(b.paras[0], 2, ES_TRIM_NORMAL));
        const std::vector<BYTE> before = b.Stored();
        EXPECT_EQ(b.Insert(0), 1);
        EXPECT_EQ(b.Insert(1), 1);
        EXPECT_EQ(CellCount(b.table), 2);
        EXPECT_EQ(b.Stored(), before) << "a narrower section changes nothing";
    }
}

// A whole selected table given its own background records nothing; a new one is recorded under
// 0x5713 and undone to the old colour. Cells record their old style index under 0xE106.
TEST(ControllerCells, BackgroundColourRecordsOnlyChangesWithTheOldValues)
{
    CellEditing t;
    ASSERT_NE(t.table, nullptr);
    t.table->m_crBack = 0x00112233;
    // The table's paragraph as a whole: table-select mode.
    t.ui.GetSelector()->CancelSel(ePos(t.body.Para(1), 0, ES_TRIM_NORMAL));
    t.ui.GetSelector()->AppendSel(ePos(t.body.Para(1), 0, ES_TRIM_NORMAL), ePos(t.body.Para(1), 1, ES_TRIM_NORMAL));
    ASSERT_EQ(t.ui.IsTableSelectMode(), t.table);
    const int steps = t.Steps();
    t.Command([&] { t.ui.SetCellBkColor(0x00112233); });
    EXPECT_EQ(t.Steps(), steps) << "the same colour records no step";

    t.Command([&] { t.ui.SetCellBkColor(0x00445566); });
    EXPECT_EQ(t.table->m_crBack, 0x00445566u);
    EXPECT_EQ(t.Steps(), steps + 1);
    ASSERT_EQ(t.doc.OnUnset(1), 1);
    EXPECT_EQ(t.table->m_crBack, 0x00112233u) << "0x5713 held the old colour";

    // Two cells: each gets a style with the colour, the old index comes back on undo.
    t.Select(0, 0, 1, 0);
    const WORD a = t.Cell(0, 0)->m_wStyle, b = t.Cell(1, 0)->m_wStyle, c = t.Cell(2, 0)->m_wStyle;
    const std::vector<BYTE> before = t.Stored();
    t.Command([&] { t.ui.SetCellBkColor(0x000000FF); });
    EXPECT_NE(t.Cell(0, 0)->m_wStyle, a);
    EXPECT_NE(t.Cell(1, 0)->m_wStyle, b);
    EXPECT_EQ(t.Cell(2, 0)->m_wStyle, c) << "not selected";
    EXPECT_EQ(t.doc.GetStyleSheet()->m_cellSheet.GetBkColor(t.Cell(0, 0)->m_wStyle), 0x000000FFu);
    EXPECT_EQ(t.table->m_wFirstBackRow, 0) << "the background rows were recomputed";
    ASSERT_EQ(t.doc.OnUnset(1), 1);
    EXPECT_EQ(t.Cell(0, 0)->m_wStyle, a) << "0xE106 held the old index";
    EXPECT_EQ(t.Cell(1, 0)->m_wStyle, b);
    EXPECT_EQ(t.Stored(), before);
}

// With no history open the colour still changes, unrecorded, and nothing breaks.
TEST(ControllerCells, BackgroundColourWithoutAHistory)
{
    CellEditing t;
    ASSERT_NE(t.table, nullptr);
    ASSERT_EQ(esObject::GetUndo(), nullptr);
    t.ui.GetSelector()->AppendSel(ePos(t.body.Para(1), 0, ES_TRIM_NORMAL), ePos(t.body.Para(1), 1, ES_TRIM_NORMAL));
    ASSERT_EQ(t.ui.IsTableSelectMode(), t.table);
    const int steps = t.Steps();
    t.ui.SetCellBkColor(0x00ABCDEF);
    EXPECT_EQ(t.table->m_crBack, 0x00ABCDEFu);
    t.Select(0, 1, 1, 1);
    const WORD old = t.Cell(0, 1)->m_wStyle;
    t.ui.SetCellBkColor(0x0000FF00);
    EXPECT_NE(t.Cell(0, 1)->m_wStyle, old);
    EXPECT_EQ(t.doc.GetStyleSheet()->m_cellSheet.GetBkColor(t.Cell(0, 1)->m_wStyle), 0x0000FF00u);
    EXPECT_EQ(t.Steps(), steps);
}

// Boxes that agree answer their alignment, differing boxes 256; the caret's cell answers alone;
// -1 only where no paragraph box holds the caret.
TEST(ControllerCells, TheCommonAlignmentOfTheSelectedBoxes)
{
    CellEditing t;
    ASSERT_NE(t.table, nullptr);
    esStyleSheet* sheet = t.doc.GetStyleSheet();
    t.Select(0, 0, 2, 0);
    t.Command([&] { t.ui.SetCellAlignment(2); });
    EXPECT_EQ(t.Cell(0, 0)->GetAlignment(sheet), t.Cell(2, 0)->GetAlignment(sheet));
    const int shared = t.Cell(0, 0)->GetAlignment(sheet);
    EXPECT_EQ(t.ui.GetCellAlignment(), shared);
    EXPECT_NE(t.Cell(0, 1)->GetAlignment(sheet), shared) << "outside the selection";

    t.Select(0, 0, 0, 1);
    EXPECT_EQ(t.ui.GetCellAlignment(), 256) << "mixed";

    t.CaretIn(1, 1);
    EXPECT_EQ(t.ui.GetCellAlignment(), t.Cell(1, 1)->GetAlignment(sheet)) << "the caret's box";

    // The owner of the caret's line here is no paragraph box.
    esLineBox box;
    esPara* para = new esPara();
    box.Append(para);
    esTextUI loose(sheet);
    loose.CancelSel(ePos(para, 0, ES_TRIM_NORMAL));
    EXPECT_EQ(loose.GetCellAlignment(), -1);
}

namespace
{
// A writing page whose body is a visible 3 x 3 table, laid out by the document itself, with a
// controller on it.
struct Grid
{
    Grid()
    {
        page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        table = page->GetTopTable();
        table->SetGrid(3, 3);
        table->SetTableMode(1);
        for (esCell* c = table->GetFirstCell(); c; c = c->m_pNext)
        {
            c->RemoveAllItems();
            esPara* para = new esPara();
            linetest::Fill(*para, u"cell", 0);
            c->Append(para);
        }
        doc.GetStyleSheet()->CheckMakeFont0();
        table->SetModifiedFlags(0);
        doc.AdjustLayoutPages(1);
        ui.emplace(doc.GetStyleSheet());
        ui->SetTextUI(table);
    }
    ~Grid() { ui->SetTextUI(nullptr); }
    esCell* cell(int col, int row) const { return table->GetCellByCR(col, row, FALSE); }
    // The middle of a column and the top of a row in the view.
    int X(int col) const { return table->m_nX + (table->GetColPos(col) + table->GetColPos(col + 1)) / 2; }
    int Top(int row) const { return table->m_nY + table->GetRowPos(row); }
    // The selected block's corner cells.
    std::pair<esCell*, esCell*> Block()
    {
        esSelItem* item = ui->GetSelector()->first();
        if (!item || !item->isKindOf(esSelCell::ID())) return {nullptr, nullptr};
        return {static_cast<esSelCell*>(item)->GetFirstCell(), static_cast<esSelCell*>(item)->GetLastCell()};
    }

    esDocument doc{nullptr};
    esTextPage* page = nullptr;
    esTopTable* table = nullptr;
    std::optional<esTextUI> ui;
};
} // namespace

// The press takes the pressed column to its last row; the moves follow the pointer's column
// only, probing 400 units under the press, so a pointer far below or above the table still
// selects whole columns. A move without a press does nothing.
TEST(ControllerCells, TheColumnDragSelectsWholeColumnsAtThePressHeight)
{
    Grid g;
    ASSERT_GT(g.Top(1) - g.Top(0), 400) << "the probe lands in the first row";
    // Just above the top border.
    const int pressY = g.Top(0) - 200;
    ASSERT_EQ(g.ui->OnSelTableColumns(g.cell(1, 0), zPoint(g.X(1), pressY), 0, 0), 1);
    EXPECT_EQ(g.Block(), std::make_pair(g.cell(1, 0), g.cell(1, 2)));
    const struct
    {
        int col, y;
    } moves[] = {
        // A probe at the pointer's own height would be clamped to the body's end or start here.
        {0, g.Top(0) + 90000},
        {2, g.Top(0) - 40000},
        {2, g.Top(0) + 90000},
        {2, pressY},
        {1, g.Top(2) + 100},
    };
    for (const auto& m : moves)
    {
        EXPECT_EQ(g.ui->OnSelTableColumns(nullptr, zPoint(g.X(m.col), m.y), 0, 0), 1) << m.col << "," << m.y;
        // The block runs from its top-left to its bottom-right cell.
        EXPECT_EQ(g.Block(), std::make_pair(g.cell(std::min(m.col, 1), 0), g.cell(std::max(m.col, 1), 2))) << m.col << "," << m.y;
    }
    // A press lower down probes 400 under itself, in the second row: still whole columns.
    ASSERT_EQ(g.ui->OnSelTableColumns(g.cell(0, 1), zPoint(g.X(0), g.Top(1) - 200), 0, 0), 1);
    EXPECT_EQ(g.Block(), std::make_pair(g.cell(0, 0), g.cell(0, 2)));
    EXPECT_EQ(g.ui->OnSelTableColumns(nullptr, zPoint(g.X(2), g.Top(0) + 90000), 0, 0), 1);
    EXPECT_EQ(g.Block(), std::make_pair(g.cell(0, 0), g.cell(2, 2)));

    // Columns 0 and 1 of the last row merged: far below the pointer finds that cell, whose first
    // column is 0, while the probe at the press's height finds column 1.
    ASSERT_EQ(g.ui->GetSelector()->SelectTableColumns(g.cell(0, 2), g.cell(1, 2)), 1);
    ASSERT_EQ(g.ui->MergeCells(), 1);
    g.table->SetModifiedFlags(0);
    g.doc.AdjustLayoutPages(1);
    ASSERT_EQ(g.ui->OnSelTableColumns(g.cell(2, 0), zPoint(g.X(2), pressY), 0, 0), 1);
    EXPECT_EQ(g.ui->OnSelTableColumns(nullptr, zPoint(g.X(1), g.Top(2) + 100), 0, 0), 1);
    EXPECT_EQ(g.Block().first, g.cell(1, 0));

    // A cell outside any table forgets the gesture: moves do nothing.
    const auto kept = g.Block();
    esCell orphan;
    EXPECT_EQ(g.ui->OnSelTableColumns(&orphan, zPoint(0, 0), 0, 0), 0);
    EXPECT_EQ(g.ui->OnSelTableColumns(nullptr, zPoint(g.X(0), pressY), 0, 0), 0);
    EXPECT_EQ(g.Block(), kept);
}

// A stroke's point inside a cell of the main table fills the record with that cell, its
// rectangle and the local page; beside the grid or on another page nothing is found. The line
// drawn down through the cell splits it, and the caret goes to the cell's start.
TEST(ControllerCells, AFreehandStrokeFindsItsCellAndSplitsIt)
{
    Grid g;
    tag_SELCELL stroke{};
    const int midY = (g.Top(1) + g.Top(2)) / 2;
    stroke.start = POINT{g.X(1), midY};
    ASSERT_EQ(g.ui->GetFreehandTableInfo(&stroke, 0), 1);
    EXPECT_EQ(stroke.cell, g.cell(1, 1));
    EXPECT_LE(stroke.cellX, stroke.start.x);
    EXPECT_GT(stroke.reserved1, stroke.start.x);
    EXPECT_EQ(stroke.cellY, g.Top(1));
    EXPECT_EQ(stroke.reserved2, g.Top(2));
    EXPECT_EQ(stroke.page, 0);

    tag_SELCELL beside{};
    beside.start = POINT{g.X(2) + 200000, midY};
    EXPECT_EQ(g.ui->GetFreehandTableInfo(&beside, 0), 0) << "beside the grid";
    EXPECT_EQ(beside.cell, nullptr);
    tag_SELCELL elsewhere = stroke;
    EXPECT_EQ(g.ui->GetFreehandTableInfo(&elsewhere, 7), 0) << "a page the table is not on";

    // Down through the cell from its top to its bottom.
    stroke.endX = stroke.start.x;
    stroke.endY = g.Top(2) - 10;
    stroke.start.y = g.Top(1) + 10;
    ASSERT_EQ(g.table->GetFreehandInfo(2, &stroke), 2);
    g.ui->CancelSel(ePos(g.cell(0, 0)->GetFirst(), 0, ES_TRIM_NORMAL));
    ASSERT_NE(g.doc.OnBeginModify(4), nullptr);
    g.ui->FreeHandTableLine(2, &stroke, 1, 10, 0);
    g.doc.OnEndModify(0, 0);
    EXPECT_EQ(g.table->GetColCount(), 4) << "the cell was cut down its middle";
    EXPECT_EQ(g.ui->caret().Owner(), stroke.cell->GetFirst());
    EXPECT_EQ(g.ui->caret().Pos(), 0);

    // Without a cell nothing happens.
    tag_SELCELL empty{};
    g.ui->FreeHandTableLine(2, &empty, 1, 10, 0);
    EXPECT_EQ(g.table->GetColCount(), 4);
}
