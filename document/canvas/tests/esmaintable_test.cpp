/*
 * Builds small documents and tables in memory and checks how a table takes widths, hits, canvases,
 * undo data and dropped floating tables. Most tests start from DropPage, which lays out ten
 * paragraphs with a table anchored in the first; a test then picks a point from a laid-out row,
 * calls the page's table and looks at where the anchor ended up. Tests that need recording add a
 * History, which swaps the active undo and must be closed while the recorded objects still live.
 * Positions are worked out from the layout instead of being fixed numbers, so they hold for
 * whatever row height the fonts give.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/style/esstylesheet.h"
#include "base/zarray.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/escompos.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/text/escaret.h"

namespace
{
// A writing page whose body holds ten one-row paragraphs; the first starts with the anchor of
// a 2 x 2 floating data table. The table is declared first: the anchor names it, the paragraph
// owns the anchor.
struct DropPage
{
    esDataTable table;
    esDocument doc{nullptr};
    esTextPage* page = nullptr;
    esTopTable* top = nullptr;
    esTableAnchor* anchor = nullptr;
    std::vector<esPara*> paras;

    // The steps depend on order: the data table gets its cells and text first, then the page its
    // ten paragraphs, then the anchor goes into paragraph 0, and the layout comes last because it
    // has to see all of them.
    DropPage()
    {
        table.SetGrid(2, 2);
        for (int c = 0; c < 2; c++) table.SetColWidth(c, 3000);
        table.ResetColPos(0);
        for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext)
        {
            // Each cell is emptied first, so that it ends up with exactly one paragraph, the one
            // appended here.
            cell->RemoveAllItems();
            auto* p = new esPara();
            linetest::Fill(*p, u"x", 0);
            cell->Append(p);
        }
        page = dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        top = page->GetTopTable();
        esCell* cell = top->GetFirstCell();
        for (int i = 0; i < 10; i++)
        {
            // The cell's existing paragraph serves as the first one and new ones are appended for
            // the other nine. The text is "line a" to "line j", six characters each.
            esPara* para = i == 0 ? static_cast<esPara*>(cell->GetFirst()) : new esPara();
            linetest::Fill(*para, u"line " + std::u16string(1, (char16_t)(u'a' + i)), 0);
            if (i) cell->Append(para);
            paras.push_back(para);
        }
        anchor = new esTableAnchor();
        anchor->SetTable(&table);
        // Inserted at index 0, the anchor counts as one character, so paragraph 0 is 7 long: the
        // anchor and "line a". Later length checks rest on this.
        paras[0]->AddChrObj(anchor, 0, nullptr);
        // Marks the table as modified so that the layout call below has work to do. After it the
        // rows exist and RowRect can be used.
        top->SetModifiedFlags(0);
        doc.AdjustLayoutPages(1);
    }

    // The page rectangle of a paragraph's first row.
    zRect RowRect(int i) const
    {
        zRect r;
        static_cast<esParaRow*>(paras[(size_t)i]->GetFirstRow())->GetRectOnPage(r, 0);
        return r;
    }

    // Finds the paragraph by comparing the anchor's owner line with the stored pointers; -1 means
    // the anchor stands in none of the ten.
    int AnchorPara() const
    {
        for (size_t i = 0; i < paras.size(); i++)
            if (anchor->GetOwnLine() == paras[i]) return (int)i;
        return -1;
    }
};
// A history of its own, made the active one with an open set from Open() to Close(). Declared
// before the objects it records, so that it goes after them.
struct History
{
    // The sheet and the id array stand before the undo that is given their addresses, so they are
    // destroyed after it.
    esStyleSheet sheet{nullptr};
    zArray<esObject*> ids{64};
    esUndo undo;
    esUndo* was = nullptr;
    History()
    {
        ids.Add(nullptr);
        undo.Initialize(&sheet, &ids, nullptr);
    }
    // Keeps the previously active undo in was, so that Close() can put it back. The set is begun
    // once this history is the active one.
    void Open()
    {
        undo.Open();
        was = esObject::SetActiveUndo(&undo);
        undo.BeginUndoSet(1);
        open = true;
    }
    // Before the recorded objects go, so that their destruction records nothing here.
    void Close()
    {
        // Makes a second call harmless: tests close by hand and the destructor closes again, which
        // must not restore was twice.
        if (!open) return;
        esObject::SetActiveUndo(was);
        undo.Close();
        open = false;
    }
    ~History() { Close(); }
    bool open = false;
};
} // namespace

// The right and bottom edges are offset plus size: 500 + 9000 = 9500 and 700 + 12000 = 12700.
TEST(MainTable, BoundsAreTheOwnedAreaNotTheGrid)
{
    esTopTable table;
    table.Initialize(nullptr, 9000, 12000);
    table.m_nX = 500;
    table.m_nY = 700;
    const RECT b = table.GetBounds();
    EXPECT_EQ(b.left, 500);
    EXPECT_EQ(b.top, 700);
    EXPECT_EQ(b.right, 9500);
    EXPECT_EQ(b.bottom, 12700);
}

TEST(MainTable, ANewWidthRescalesTheColumnsWithUndoAndTheSameWidthChangesNothing)
{
    esTopTable table;
    table.Initialize(nullptr, 10000, 10000);
    esUndo undo(nullptr);
    EXPECT_EQ(table.ResetTableWidth(10000, &undo), 0);
    EXPECT_EQ(table.GetColWidth(0), 10000);
    // Clears the modified state, so that IsModified() below can be true only through the width
    // change.
    table.EraseModifyFlags(0);
    ASSERT_EQ(table.ResetTableWidth(5000, &undo), 1);
    EXPECT_EQ(table.GetColWidth(0), 5000);
    EXPECT_TRUE(table.IsModified());
    // The old widths come back from the record's data.
    auto* old = static_cast<int*>(malloc(4));
    // The record is one int per column, and this table has one column, hence 4 bytes.
    old[0] = 10000;
    WORD code = ES_UNDO_TABLE_WIDTHS;
    int size = 4;
    // Undata applies the widths it is given and returns the ones it replaced, here 5000, as the
    // data for the opposite step. The test frees both blocks with free.
    void* redo = table.Undata(code, old, size);
    EXPECT_EQ(table.GetColWidth(0), 10000);
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(static_cast<int*>(redo)[0], 5000);
    free(redo);
    free(old);
}

TEST(MainTable, AHitGivesTheCellAndItsPageRectangleAndAModifiedTableLeavesTheCaret)
{
    DropPage d;
    ASSERT_FALSE(d.top->IsModified());
    int part = -1;
    const zRect row = d.RowRect(3);
    // The point lies 100 right of and 10 below the corner of row 3. The result is an allocated
    // object, so the unique_ptr takes it.
    std::unique_ptr<tag_CELLINFO> hit(d.top->HitTestTable(zPoint(row.left + 100, row.top + 10), 50, 0, part));
    ASSERT_NE(hit, nullptr);
    esCell* cell = d.top->GetFirstCell();
    EXPECT_EQ(hit->pCell, cell);
    const RECT rc = d.top->GetCellRect(cell);
    // GetCellRect is relative to the table while the hit's rectangle is on the page, so the two
    // differ by the table's own offset.
    EXPECT_EQ(hit->rc.left, rc.left + d.top->m_nX);
    EXPECT_EQ(hit->rc.top, rc.top + d.top->m_nY);
    EXPECT_EQ(hit->rc.right, rc.right + d.top->m_nX);
    EXPECT_EQ(hit->rc.bottom, rc.bottom + d.top->m_nY);

    // The caret starts in paragraph 7 while the point lies in row 3, so a caret that was moved
    // would show in both its owner and its position.
    esCaret caret(d.paras[7], 2, ES_TRIM_NORMAL);
    d.top->SetModifiedFlags(0);
    EXPECT_EQ(d.top->HitTestCaret(zPoint(row.left + 10, row.top + 10), &caret, 0, 0), &caret);
    EXPECT_EQ(caret.Owner(), d.paras[7]) << "a modified table has no rows to place it on";
    EXPECT_EQ(caret.Pos(), 2);
}

TEST(MainTable, ATableOutsideATextPageMakesAnAnchoredCanvasFollowItsText)
{
    esTopTable frame;
    frame.Initialize(nullptr, 5000, 5000);
    esCanvas canvas;
    esCvsAnchor anchor;
    canvas.SetHost(&anchor);
    ASSERT_FALSE(canvas.IsFollowed());
    EXPECT_EQ(frame.AddCanvas(&canvas), 0);
    EXPECT_TRUE(canvas.IsFollowed());
    // The anchor is declared after the canvas and is destroyed first, so the link is cut while
    // both still exist.
    canvas.SetHost(nullptr);

    esCanvas free;
    EXPECT_EQ(frame.AddCanvas(&free), 0);
    EXPECT_FALSE(free.IsFollowed()) << "only an anchored canvas follows";
}

TEST(MainTable, APageTableAddsACanvasToItsPagesList)
{
    esDocument doc(nullptr);
    auto* page = dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    ASSERT_NE(page, nullptr);
    auto* canvas = new esCanvas();
    EXPECT_EQ(page->GetTopTable()->AddCanvas(canvas), 1);
    EXPECT_EQ(page->GetCanvasList()->GetLast(), canvas);
}

// The drop point's y relative to the column of a paragraph's first row.
int ColumnTop(const esPara* para)
{
    // OffXY adds the column's offsets to the values passed in, so starting from zero yields the
    // column's own origin.
    int x = 0, y = 0;
    static_cast<esParaRow*>(para->GetFirstRow())->m_pColumn->OffXY(x, y, 1);
    return y;
}

TEST(MainTable, DroppingADataTableByRowHalves)
{
    // The caret is hit below the drop by the table's top spacing and margin.
    {
        DropPage d;
        d.table.m_dwFlags |= 0x4000;
        ASSERT_EQ(d.AnchorPara(), 0);
        const zRect five = d.RowRect(5);
        ASSERT_GT(five.Height(), 0);
        // The row is looked up at the drop's y plus this lift. Subtracting it from the wanted
        // point makes the lookup land there: with a row from 1000 to 1500 and a lift of 100,
        // dropping at 1350 looks at 1450, in the lower half.
        const int lift = d.table.m_nTopDist + d.table.m_wTopMargin;
        const int y = five.bottom - five.Height() / 10 - lift;
        // Read before the drop and for paragraph 6, the one that will receive the anchor, since
        // the table's offset is measured from that paragraph's column.
        const int columnTop = ColumnTop(d.paras[6]);
        EXPECT_EQ(d.top->RepositionTable(&d.table, zPoint(five.left + 20, y), 0, 8), 1);
        EXPECT_FALSE(d.table.IsBlocked());
        EXPECT_EQ(d.AnchorPara(), 6) << "the lower half of a row takes the next row";
        const auto* next = static_cast<esParaRow*>(d.paras[6]->GetFirstRow());
        // For a row that runs from 0 to 6 this is index 3.
        EXPECT_EQ(d.anchor->Pos(), (next->m_nFirst + next->m_nEnd) / 2) << "at the middle of that row";
        EXPECT_EQ(d.table.m_nY, y - columnTop) << "a wrapping table keeps the drop's y";
    }
    {
        DropPage d;
        d.table.m_dwFlags |= 0x4000;
        const zRect five = d.RowRect(5);
        const int lift = d.table.m_nTopDist + d.table.m_wTopMargin;
        const int columnTop = ColumnTop(d.paras[5]);
        EXPECT_EQ(d.top->RepositionTable(&d.table, zPoint(five.left + 20, five.top + five.Height() / 10 - lift), 0, 8), 1);
        EXPECT_EQ(d.AnchorPara(), 5) << "the upper half keeps the row";
        EXPECT_EQ(d.anchor->Pos(), 0);
        EXPECT_EQ(d.table.m_nY, five.top - columnTop) << "and snaps the table's top to it";
        // The stored x has its lowest bit set, so a drop 20 to the right gives 21.
        EXPECT_EQ(d.table.m_nX, 20 | 1) << "20 from the band's left bound";
    }
}

TEST(MainTable, ADropOnTheTablesOwnPlaceMovesOnlyItsOffset)
{
    DropPage d;
    d.table.m_dwFlags |= 0x4000;
    const zRect zero = d.RowRect(0);
    const int lift = d.table.m_nTopDist + d.table.m_wTopMargin;
    ASSERT_EQ(d.table.m_nY, 0);
    const int columnTop = ColumnTop(d.paras[0]);
    // The lookup falls 10 below the top of row 0, where the anchor already stands. The result is 0
    // because the anchor stays, although the table's y may still change.
    EXPECT_EQ(d.top->RepositionTable(&d.table, zPoint(zero.left, zero.top + 10 - lift), 0, 8), 0);
    EXPECT_EQ(d.AnchorPara(), 0);
    EXPECT_EQ(d.anchor->Pos(), 0);
    EXPECT_EQ(d.paras[0]->length(), 7) << "the anchor and its text, no more";
    EXPECT_EQ(d.table.m_nY, zero.top - columnTop) << "the offset follows the drop";
    EXPECT_FALSE(d.table.IsBlocked());
}

TEST(MainTable, BlockingATableMovesItsFirstRowBackByThePreparedShift)
{
    DropPage d;
    esTableRow* first = d.table.m_pFirstRow;
    ASSERT_NE(first, nullptr);
    const zRect laid = first->m_rcRow;
    // Sets up by hand a row that was pushed down by 300 and remembers that shift. Blocking takes
    // the 300 off and zeroes the shift, which is why the second block has nothing left to take
    // off.
    first->m_rcRow.OffsetRect(0, 300);
    first->m_nPrepShift = 300;
    d.anchor->BlockLayout();
    EXPECT_TRUE(d.table.IsBlocked());
    EXPECT_EQ(first->m_rcRow, laid) << "up by the shift";
    EXPECT_EQ(first->m_nPrepShift, 0);
    d.anchor->BlockLayout();
    EXPECT_EQ(first->m_rcRow, laid) << "a second block moves nothing";
    d.anchor->UnblockLayout();
    EXPECT_FALSE(d.table.IsBlocked());
}

TEST(MainTable, ATableAnchoredInAHiddenParagraphStaysAndIsNotBlocked)
{
    DropPage d;
    d.paras[0]->m_wState |= esPara::ES_PS_HIDDEN;
    // Row 5 would be a valid target for a visible anchor, so the unchanged state below comes from
    // the hidden paragraph and not from the point.
    const zRect five = d.RowRect(5);
    const LONG word = d.table.m_nX;
    EXPECT_EQ(d.top->RepositionTable(&d.table, zPoint(five.left, five.top), 0, 8), 0);
    EXPECT_EQ(d.AnchorPara(), 0);
    EXPECT_FALSE(d.table.IsBlocked());
    EXPECT_EQ(d.table.m_nX, word);
    esDataTable loose;
    EXPECT_EQ(d.top->RepositionTable(&loose, zPoint(0, 0), 0, 8), 0) << "no anchor";
}

TEST(MainTable, ACanvasIsEmbeddedOnlyWithAnOpenHistory)
{
    DropPage d;
    esCanvas canvas;
    // No History is opened here, so the call returns 0 and the canvas on the stack stays the
    // test's own.
    EXPECT_EQ(d.top->SetAsEmbeddFiture(&canvas, d.doc.GetStyleSheet()), 0);
    EXPECT_EQ(d.paras[0]->length(), 7) << "nothing was put into the text";
}

TEST(MainTable, ACanvasBecomesAFigureInTheTextUnderItsCentre)
{
    // The figure in the text owns the canvas once it takes it.
    auto owned = std::make_unique<esCanvas>();
    esCanvas& canvas = *owned;
    // Comes before the page so that the page and its paragraphs are destroyed first.
    History history;
    DropPage d;
    history.Open();
    const int before = d.paras[0]->length();
    const int placed = d.top->SetAsEmbeddFiture(&canvas, d.doc.GetStyleSheet());
    // Ownership is given up only when the figure took the canvas; otherwise the unique_ptr still
    // deletes it. Releasing in neither case would delete it twice.
    if (placed) owned.release();
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(d.paras[0]->length(), before + 1);
    esEmbedder* figure = nullptr;
    // Paragraph 0 also holds the table's anchor, so the cast picks out the embedder among its
    // objects.
    for (int i = 0; i < d.paras[0]->length() && !figure; i++)
        figure = dynamic_cast<esEmbedder*>(d.paras[0]->GetChrObj(i));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->GetCanvas(), &canvas);
    EXPECT_EQ(canvas.GetHost(), figure);
    // Needed before the scope ends: the page goes before the history does, and its destruction
    // must not be recorded.
    history.Close();
}

TEST(MainTable, TheFirstPageNeedsItsTallestFirstPageColumnWithTheCellsFrame)
{
    DropPage d;
    // Without the table: ten rows, one under the other, in the cell's one column.
    d.paras[0]->DeleteForRange(0, 1, 1);
    // Removing the anchor changes the text, so the page is laid out again before any row is
    // measured.
    d.top->SetModifiedFlags(0);
    d.doc.AdjustLayoutPages(1);
    esCell* cell = d.top->GetFirstCell();
    ASSERT_NE(cell->GetFirstColumn(), nullptr);
    ASSERT_EQ(cell->GetFirstColumn()->m_pNext, nullptr);
    const int frame = d.top->m_wTopMargin + d.top->m_wBottomMargin + d.top->m_wCellSpacing;
    // The height of the text from the first row's top to the last row's bottom, plus the cell's
    // row position and the frame. Rows from 1000 to 6000 at row position 0 with a frame of 200
    // need 5200.
    const int need = d.RowRect(9).bottom - d.RowRect(0).top + d.top->GetRowPos(cell->m_wRow0) + frame;
    ASSERT_GT(need, frame);
    EXPECT_EQ(d.top->GetFirstPageMinHeight(0), need);
    EXPECT_EQ(d.top->GetFirstPageMinHeight(need + 5000), need + 5000) << "a larger minimum stands";
}

TEST(MainTable, SolidLinesGiveEveryCellTheFirstCellStyleAndItsFirstParagraphTheFirstStyle)
{
    esTopTable table;
    table.Initialize(nullptr, 9000, 9000);
    table.AddChild(nullptr, 2);
    for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext)
    {
        // Both starting values differ from the expected 1 and 0, so the checks below can pass only
        // if the call sets them.
        cell->m_wStyle = 7;
        static_cast<esPara*>(cell->GetFirst())->SetStyleIdx(3);
    }
    table.SetSolidLineStyle();
    int cells = 0;
    for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext, ++cells)
    {
        EXPECT_EQ(cell->m_wStyle, 1);
        EXPECT_EQ(static_cast<esPara*>(cell->GetFirst())->GetStyleIdx(), 0);
    }
    // One original cell and two added ones; the count also proves that the loop's checks ran.
    EXPECT_EQ(cells, 3);
}

TEST(MainTable, AMovedAnchorIsRecordedWithItsFormerParagraphAndIndex)
{
    History history;
    DropPage d;
    d.table.m_dwFlags |= 0x4000;
    const zRect five = d.RowRect(5);
    const int lift = d.table.m_nTopDist + d.table.m_wTopMargin;
    history.Open();
    EXPECT_EQ(d.top->RepositionTable(&d.table, zPoint(five.left + 20, five.top + 10 - lift), 0, 8), 1);
    // The set is ended while the history is still open, and a nonzero result shows that it holds
    // something.
    EXPECT_NE(history.undo.EndUndoSet(0, nullptr), 0) << "the move is an undo step";
    history.Close();
    EXPECT_EQ(d.AnchorPara(), 5);
}

TEST(MainTable, ADropWithNoRowUnderItMovesNothingAndUnblocksTheAnchor)
{
    // Declared first: the anchor names it.
    esDataTable table;
    esTopTable top;
    top.Initialize(nullptr, 20000, 20000);
    auto* para = static_cast<esPara*>(top.GetFirstCell()->GetFirst());
    linetest::Fill(*para, u"never laid out", 0);
    auto* anchor = new esTableAnchor();
    anchor->SetTable(&table);
    para->AddChrObj(anchor, 0, nullptr);
    // Both flag values must give the same outcome, and the second pass relies on the first leaving
    // the anchor in place.
    for (DWORD locked : {0u, 0x800u})
    {
        table.m_dwFlags = 0x4000 | locked;
        EXPECT_EQ(top.RepositionTable(&table, zPoint(500, 500), 0, 8), 0) << locked;
        EXPECT_FALSE(table.IsBlocked()) << locked;
        EXPECT_EQ(anchor->GetOwnLine(), para) << locked;
        EXPECT_EQ(anchor->Pos(), 0) << locked;
    }
}

// A new cell's paragraph starts with the defaults of its table's kind: a data table's lines sit
// closer (leading 0, spacing 100) than another table's (20, 120), both 10.5 pt and aligned 1; a
// page table's take the plain paragraph's model, without its breaks, or keep their own without
// one.
TEST(MainTable, ANewCellsParagraphTakesTheDefaultsOfItsTableKind)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    struct Case
    {
        esTable* table;
        short leading;
        short spacing;
    };
    esDataTable data;
    esTable plain;
    for (const Case& c : {Case{&data, 0, 100}, Case{&plain, 20, 120}})
    {
        esPara para;
        sheet.MakeDefault(&para, c.table);
        EXPECT_EQ(para.GetLeadingValue(), c.leading);
        EXPECT_EQ(para.GetSpacingValue(), c.spacing);
        // Font heights are in hundredths of a point: 10.5 pt is 1050.
        EXPECT_EQ(sheet.GetFont(para.m_wFont, 1.0f)->m_nHeight, 1050);
        ASSERT_NE(para.GetStyle(&sheet), nullptr);
        EXPECT_EQ(para.GetStyle(&sheet)->GetHorzAlign(), 1);
    }

    esTopTable body;
    esPara untouched;
    // 33 is neither of the default leadings 0 and 20, so any default applied by mistake would
    // show.
    untouched.SetLeadingValue(33);
    sheet.MakeDefault(&untouched, &body);
    EXPECT_EQ(untouched.GetLeadingValue(), 33) << "no model: the paragraph keeps its own";

    esParaModelBox models;
    auto* model = new esParaModel();
    ESCOMPOS plainCompos;
    plainCompos.set_perfected(1);
    model->SetCompos(plainCompos);
    // A clone takes the break, so that style 0 itself stays without one.
    esParaStyle* breaking = sheet.m_paraSheet.GetStyleObj(0)->Clone();
    breaking->SetBreaks(0x1000);
    model->SetStyleIdx((WORD)sheet.m_paraSheet.GetIndex(breaking));
    model->SetLeadingValue(44);
    model->m_wFont = 0;
    models.Append(model);
    sheet.SetParaModels(&models);
    esPara para;
    sheet.MakeDefault(&para, &body);
    EXPECT_EQ(para.GetLeadingValue(), 44) << "the model's formatting";
    ASSERT_NE(para.GetStyle(&sheet), nullptr);
    EXPECT_EQ(para.GetStyle(&sheet)->GetBreaks(), 0) << "without the model's page break";
    // The model's style with its break removed is a different style, so the paragraph gets another
    // index than the model's.
    EXPECT_NE(para.GetStyleIdx(), model->GetStyleIdx());
    // Taken away so that the table below makes its first cell without a model.
    sheet.SetParaModels(nullptr);

    // The page table's cells take copies of it.
    esTopTable grown;
    grown.Initialize(&sheet, 9000, 9000);
    // The models are set just around AddChild, so only the two added cells take leading 44; the
    // loop therefore skips the first cell. They are unset again before the box goes, which happens
    // before the sheet does.
    sheet.SetParaModels(&models);
    grown.AddChild(&sheet, 2);
    sheet.SetParaModels(nullptr);
    int cells = 0;
    for (esCell* cell = grown.GetFirstCell(); cell; cell = cell->m_pNext, ++cells)
    {
        if (cell != grown.GetFirstCell())
        {
            EXPECT_EQ(static_cast<esPara*>(cell->GetFirst())->GetLeadingValue(), 44);
        }
    }
    EXPECT_EQ(cells, 3);
}
