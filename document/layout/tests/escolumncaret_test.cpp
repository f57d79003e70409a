#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "document/text/escaret.h"
#include "document/layout/escolumn.h"
#include "document/layout/espageform.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/testing/layout_linecolumn.h"
#include "document/testing/layout_testfont.h"
#include "document/para/espara.h"
#include "document/tables/esframetable.h"
#include "document/tables/esnotebox.h"
#include "document/tables/estable.h"
#include "document/tables/esnotetable.h"

using layouttest::LineColumn;
using layouttest::TestSheet;

namespace
{
// Paragraphs of the test font (rows 1500 high, Latin letters 500 wide) laid out 4000 wide and
// placed by hand into columns, so that cells, table rows and note boxes can be built around
// them. Declared before the columns, the paragraphs (and their rows) are destroyed after them.
struct Placed
{
    esPara* Add(const std::u16string& text)
    {
        paras.push_back(std::make_unique<esPara>());
        esPara* p = paras.back().get();
        p->InsertString(text.data(), (int)text.size(), 0, -1);
        LineColumn(4000).Layout(*p, &sheet.sheet);
        return p;
    }
    // Lays text out and stacks its rows into column from top down; the paragraph.
    esPara* Place(esColumn& column, const std::u16string& text, int top)
    {
        esPara* p = Add(text);
        for (esBaseParaRow* r = p->GetFirstRow(); r; r = r->m_pNextRow)
        {
            r->m_rcRow.OffsetRect(0, top);
            column.AppendRow(r, 1);
        }
        return p;
    }

    TestSheet sheet;
    std::vector<std::unique_ptr<esPara>> paras;
};

// Columns copy the rectangle they are made with.
const RECT* At(const RECT& rc)
{
    return &rc;
}

// A column over the whole rectangle (a fresh column starts with no height).
void Span(esColumn& column, const RECT& rc)
{
    column.m_rcColumn = zRect(rc.left, rc.top, rc.right, rc.bottom);
}

struct Step
{
    const char* what;
    UINT key;
    const esPara* to;
    int index;
};

// From (para, index) the keys of the steps in turn, each from where the last one left the
// caret, with the remembered x kept as the vertical moves keep it.
void Walk(esPara* para, int index, int x, std::initializer_list<Step> steps)
{
    esCaret caret;
    caret.Preset(para, index, ES_TRIM_NORMAL);
    for (const Step& s : steps)
    {
        EXPECT_EQ(caret.CaretMove(s.key, x), s.to ? 1 : 0) << s.what;
        if (s.to)
        {
            EXPECT_EQ(caret.Owner(), s.to) << s.what;
            EXPECT_EQ(caret.Pos(), s.index) << s.what;
        }
    }
}
} // namespace

// A table slice of two by two cells between two paragraphs: down and up move between the cells
// of one column range; down out of the bottom cell leaves the table for the paragraph below.
TEST(ColumnCaret, VerticalMovesCrossTableCellsAndLeaveTheTable)
{
    Placed t;
    esMainColumn main(At(RECT{0, 0, 10000, 20000}), 0, 0, 0);
    Span(main, RECT{0, 0, 10000, 20000});
    esPara* above = t.Place(main, u"abcd", 0);
    esTableRow slice(nullptr, 0, 0);
    slice.SetBorder(0, 0, 0, 0);
    slice.m_rcRow = zRect(0, 1500, 10000, 5500);
    main.AppendRow(&slice, 1);
    esPara* below = t.Place(main, u"efgh", 5500);

    esColumn c00(&slice, At(RECT{0, 0, 5000, 2000}), 0), c01(&slice, At(RECT{5000, 0, 10000, 2000}), 1);
    esColumn c10(&slice, At(RECT{0, 2000, 5000, 4000}), 2), c11(&slice, At(RECT{5000, 2000, 10000, 4000}), 3);
    esColumn* cells[] = {&c00, &c01, &c10, &c11};
    for (int i = 0; i < 4; i++)
    {
        Span(*cells[i], RECT{cells[i]->m_rcColumn.left, cells[i]->m_nLimitTop, cells[i]->m_rcColumn.right,
                             cells[i]->m_nLimitBottom});
        cells[i]->m_pNextInRow = i < 3 ? cells[i + 1] : nullptr;
    }
    slice.m_pFirstColumn = &c00;
    slice.m_pLastColumn = &c11;
    esPara* p00 = t.Place(c00, u"ijkl", 0);
    esPara* p01 = t.Place(c01, u"mnop", 0);
    esPara* p10 = t.Place(c10, u"qrst", 0);
    esPara* p11 = t.Place(c11, u"uvwx", 0);

    // x 1000 lies two letters into the left cells, x 6000 two letters into the right ones.
    Walk(above, 2, 1000,
         {{"the main column skips the table", 40, below, 2},
          {"up skips it too", 38, above, 2},
          {"nothing above the first row", 38, nullptr, 0}});
    Walk(p00, 2, 1000,
         {{"into the cell below", 40, p10, 2},
          {"out of the table", 40, below, 2},
          {"nothing below the last row", 40, nullptr, 0}});
    Walk(p11, 1, 6000,
         {{"up into the cell above in the same column range", 38, p01, 2},
          {"up out of the table, far right of the text", 38, above, 4}});
    Walk(p10, 0, 1000, {{"up from the lower left cell", 38, p00, 2}});
}

// Down from the last row of a text column lands in the note box the page form holds below it,
// and up from the note's first row returns; hidden paragraphs' rows are passed over.
TEST(ColumnCaret, VerticalMovesReachTheNoteBoxThroughThePageForm)
{
    Placed t;
    esMainColumn text(At(RECT{0, 0, 10000, 8000}), 0, 0, 0);
    Span(text, RECT{0, 0, 10000, 8000});
    esPara* first = t.Place(text, u"abcd abcd abcd", 0);
    esPara* hidden = t.Place(text, u"hide", 4500);
    static_cast<esParaRow*>(hidden->GetFirstRow())->m_dwFlags |= esParaRow::ROW_WHOLE_PARA;
    esPara* last = t.Place(text, u"efgh", 6000);
    ASSERT_EQ(first->GetFirstRow()->m_pNextRow->m_pNextRow->m_rcRow.top, 3000) << "one word to a row";

    esNoteBox note;
    const RECT noteRect{0, 9000, 10000, 12000};
    note.AppendColumn(new esMainColumn(&noteRect, 0, 1, 0));
    esMainColumn* noteColumn = note.GetFirstColumn();
    Span(*noteColumn, noteRect);
    esPara* noted = t.Place(*noteColumn, u"note", 0);

    // Without a page form the text column ends the move.
    Walk(last, 1, 500, {{"no form, no note", 40, nullptr, 0}});
    esPageForm form(0, 0);
    form.AddColumn(&text);
    form.AddColumn(noteColumn);
    Walk(first, 1, 500,
         {{"second row", 40, first, 6},
          {"third row", 40, first, 11},
          {"over the hidden paragraph", 40, last, 1},
          {"into the note", 40, noted, 1},
          {"nothing below the note", 40, nullptr, 0},
          {"back from the note", 38, last, 1},
          {"up over the hidden paragraph", 38, first, 11}});
}

// Notes follow one another: down from a note's last row lands in the next note of the note
// table, up from a note's first row in the previous one; the last note ends the move.
TEST(ColumnCaret, VerticalMovesGoFromNoteToNote)
{
    Placed t;
    esNoteBox one, two;
    esNoteTable notes;
    notes.AppendBox(&one);
    notes.AppendBox(&two);
    const RECT oneRect{0, 9000, 10000, 12000}, twoRect{0, 12000, 10000, 15000};
    one.AppendColumn(new esMainColumn(&oneRect, 0, 1, 0));
    two.AppendColumn(new esMainColumn(&twoRect, 0, 2, 0));
    Span(*one.GetFirstColumn(), oneRect);
    Span(*two.GetFirstColumn(), twoRect);
    // The notes' paragraphs are their boxes' lines: a box finds its rows through them.
    esPara* first = t.Place(*one.GetFirstColumn(), u"abcd efgh", 0);
    one.Append(t.paras.back().release());
    esPara* second = t.Place(*two.GetFirstColumn(), u"ijkl", 0);
    two.Append(t.paras.back().release());
    Walk(first, 1, 500,
         {{"the note's second row", 40, first, 6},
          {"into the next note", 40, second, 1},
          {"nothing after the last note", 40, nullptr, 0},
          {"back to the previous note", 38, first, 6}});
    notes.ResetForLayout();
}

// Carets placed on a row: the nearest character boundary, the row end as a row end (trim 1) on a
// wrapped row, the text end (trim 4) well right of a paragraph's last row; blank rows and rows
// of canvases without anchors take no caret.
TEST(ColumnCaret, RowsPlaceTheCaretAtTheNearestBoundary)
{
    Placed t;
    esPara* p = t.Add(u"abcd abcd abcd");
    esParaRow* wrapped = static_cast<esParaRow*>(p->GetFirstRow());
    esParaRow* lastRow = static_cast<esParaRow*>(wrapped->m_pNextRow->m_pNextRow);
    ASSERT_NE(lastRow, nullptr);
    struct Case
    {
        const char* what;
        esParaRow* row;
        int x;
        int index;
        int trim;
    };
    const Case cases[] = {
        {"left of the row", wrapped, -300, 0, ES_TRIM_NORMAL},
        {"rounds down", wrapped, 700, 1, ES_TRIM_NORMAL},
        {"rounds up", wrapped, 800, 2, ES_TRIM_NORMAL},
        {"right of a wrapped row", wrapped, 3990, 5, ES_TRIM_ROWEND},
        {"just right of the last row", lastRow, 2100, 14, ES_TRIM_NORMAL},
        {"well right of the last row", lastRow, 9000, 14, ES_TRIM_AFTER},
    };
    for (const Case& c : cases)
    {
        esCaret caret;
        EXPECT_EQ(c.row->ResetCaretPos(zPoint(c.x, 500), &caret), 1) << c.what;
        EXPECT_EQ(caret.Owner(), p) << c.what;
        EXPECT_EQ(caret.Pos(), c.index) << c.what;
        EXPECT_EQ((int)caret.GetTrim(), c.trim) << c.what;
    }
    esCaret caret;
    esBlankRow blank(p, nullptr);
    EXPECT_EQ(blank.ResetCaretPos(zPoint(0, 0), &caret), 0);
    esCanvasRow canvas(nullptr);
    EXPECT_EQ(canvas.ResetCaretPos(zPoint(0, 0), &caret), 0);
    // A stale layout places nothing.
    p->SetModifiedFlags(0);
    EXPECT_EQ(wrapped->ResetCaretPos(zPoint(700, 0), &caret), 0);
}

// A page point places the caret on the nearest row of a column: a main column takes the point
// less its page's offset, a cell's column also less its table row's and column's origins.
TEST(ColumnCaret, APagePointPlacesTheCaretInTheColumnsNearestRow)
{
    Placed t;
    esMainColumn main(At(RECT{0, 0, 10000, 20000}), 1, 0, 0);
    Span(main, RECT{0, 0, 10000, 20000});
    esPara* text = t.Place(main, u"abcd abcd abcd", 0);
    esPageForm form(1, 30000);
    form.AddColumn(&main);
    ASSERT_EQ(main.GetPageOffY(), 30000);
    esCaret caret;
    ASSERT_EQ(main.HitTestCaretEx(zPoint(1000, 30000 + 1500 + 700), &caret), 1);
    EXPECT_EQ(caret.Owner(), text);
    EXPECT_EQ(caret.Pos(), 7) << "two letters into the second row";
    esCaret below;
    ASSERT_EQ(main.HitTestCaretEx(zPoint(500, 30000 + 19000), &below), 1) << "below every row: the last";
    EXPECT_EQ(below.Owner(), text);
    EXPECT_EQ(below.Pos(), 11);

    esTableRow slice(nullptr, 0, 0);
    slice.SetBorder(0, 0, 0, 0);
    slice.m_rcRow = zRect(0, 5000, 10000, 9000);
    main.AppendRow(&slice, 1);
    esColumn cell(&slice, At(RECT{5000, 500, 10000, 3500}), 0);
    Span(cell, RECT{5000, 500, 10000, 3500});
    slice.m_pFirstColumn = slice.m_pLastColumn = &cell;
    esPara* inCell = t.Place(cell, u"efgh", 0);
    esCaret inside;
    ASSERT_EQ(cell.HitTestCaretEx(zPoint(5000 + 1100, 30000 + 5000 + 500 + 200), &inside), 1);
    EXPECT_EQ(inside.Owner(), inCell);
    EXPECT_EQ(inside.Pos(), 2);
    main.RemoveRow(&slice);
    slice.m_pFirstColumn = slice.m_pLastColumn = nullptr;
}

// A frame table takes the vertical moves that leave its cell's column: its grid is one row, so
// a move up from the cell or down from it ends there.
TEST(ColumnCaret, AFrameTablesCellEndsMovesThatLeaveIt)
{
    TestSheet sheet;
    esFrameTable frame;
    frame.Initialize(&sheet.sheet, 10000, 4000);
    esCell* cell = frame.GetCell();
    ASSERT_NE(cell, nullptr);
    esCaret caret;
    EXPECT_EQ(frame.CaretVertMove(zPoint(100, 0), cell, &caret, 38), 0);
    EXPECT_EQ(frame.CaretVertMove(zPoint(100, 4000), cell, &caret, 40), 0);
    EXPECT_EQ(frame.CaretVertMove(zPoint(100, 0), nullptr, &caret, 40), 0);

    // The cell's column hands the move over instead of ending it on its own.
    Placed t;
    esMainColumn column(At(RECT{0, 0, 10000, 4000}), 0, 0, 0);
    Span(column, RECT{0, 0, 10000, 4000});
    esPara* p = t.Place(column, u"abcd", 0);
    column.ReverseOrder(cell);
    EXPECT_EQ(column.CaretVertMove(zPoint(500, 1500), p->GetFirstRow(), &caret, 40), 0);
    EXPECT_EQ(caret.Owner(), nullptr);
}
