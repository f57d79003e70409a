// Dragging table lines on a laid-out table: the whole line resizing the table or trading with
// its neighbour, the stretch beside one selected cell splitting off as a new column line, a
// line snapping onto another within 300, the travel limits, and each move undone and redone
// twice to the stored bytes.
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/escellsel.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/tests/laidtable.h"
#include "document/tables/tests/table_pictures.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_flow.h"
#include "document/testing/tabularpage_fixture.h"
#include "document/text/erange.h"

namespace
{
// A flow whose middle paragraph holds a table of the given column widths and rows, every cell
// holding "ab"; shape may merge cells before the layout.
struct MoveLaid : tablepic::LaidTable
{
    MoveLaid(const std::vector<int>& widths, WORD rows, const std::function<void(esTable&)>& shape = nullptr)
        : LaidTable(widths, rows, shape, [](const esCell&) { return std::u16string(u"ab"); })
    {
    }
    tag_TABLELINE Line(int kind, int index, int mode) const
    {
        return tag_TABLELINE{mode, kind, 0, 0, index, kind ? 0 : table->GetColPos(index),
                             kind ? table->GetRowPos(index) : 0, RECT{}, table->GetFirstCell()};
    }
    // The line of that kind (0 column, 1 row) and index dragged by distance in mode.
    void Move(int kind, int index, int mode, int distance, esSelCell* sel = nullptr)
    {
        tag_TABLELINE line = Line(kind, index, mode);
        table->SetColOrRowPos(&line, sel, 0, distance);
    }
    // A selection of the one cell at (col, row).
    void Select(esSelCell& sel, int col, int row)
    {
        const ePos at(table->GetCellByCR(col, row, FALSE)->GetFirst(), 0, ES_TRIM_NORMAL);
        sel.SetEnds(table.get(), at, at, 0);
        ASSERT_EQ(sel.Update(), 1);
    }
};

// Cells (2, 0) and (3, 0) of a four-column grid made one.
void MergeRightOfRow0(esTable& t)
{
    esCell* left = t.GetCellByCR(2, 0, FALSE);
    esCell* gone = t.GetCellByCR(3, 0, FALSE);
    left->m_wCol1 = 4;
    gone->m_pBack->m_pNext = gone->m_pNext;
    if (gone->m_pNext) gone->m_pNext->m_pBack = gone->m_pBack;
    delete gone;
    t.ResetGUArray(1);
}
} // namespace

// Without a selection, mode 0 widens the column and the table; mode 1 makes the neighbours trade
// so that the table keeps its width. Each move is undone and redone twice to the stored bytes.
TEST(TableLineMoves, WholeLinesResizeOrTrade)
{
    const struct
    {
        int distance, mode;
        std::vector<int> widths;
    } cases[] = {
        {500, 0, {5000, 5500, 5000}},
        {500, 1, {5000, 5500, 4500}},
        {-500, 0, {5000, 4500, 5000}},
        {-500, 1, {5000, 4500, 5500}},
    };
    for (const auto& c : cases)
    {
        MoveLaid t({5000, 5000, 5000}, 2);
        linetest::OpenHistory open;
        const std::vector<BYTE> before = tablepic::Snapshot(*t.table);
        t.Move(0, 2, c.mode, c.distance);
        EXPECT_EQ(t.Widths(), c.widths) << c.distance << " mode " << c.mode;
        const std::vector<BYTE> after = tablepic::Snapshot(*t.table);
        tablepic::ExpectUndoRedo(open, *t.table, before, after, "whole line");
    }
}

// The stretch of a line beside one selected cell, as rows of a vertical line or columns of a
// horizontal one; without a selection, at an edge or inside a merged cell the whole line.
TEST(TableLineMoves, TheStretchBesideTheSelection)
{
    MoveLaid t({5000, 5000, 5000}, 3);
    esSelCell sel;
    t.Select(sel, 1, 1);
    const struct
    {
        esSelCell* sel;
        int index, vertical, whole, start, end;
    } cases[] = {
        {nullptr, 2, 1, 1, 0, 3}, {&sel, 2, 1, 0, 1, 2}, {&sel, 1, 1, 0, 1, 2}, {&sel, 2, 0, 0, 1, 2},
        {&sel, 0, 1, 1, 0, 3},    {&sel, 3, 1, 1, 0, 3}, {&sel, 1, 0, 0, 1, 2},
    };
    for (const auto& c : cases)
    {
        int s = -1, e = -1;
        EXPECT_EQ(t.table->GetCRMovePart(c.sel, c.index, s, e, c.vertical), c.whole) << c.index << " " << c.vertical;
        EXPECT_EQ(s, c.start) << c.index << " " << c.vertical;
        EXPECT_EQ(e, c.end) << c.index << " " << c.vertical;
    }

    // Inside a merged cell there is no line beside the selection: the whole line.
    MoveLaid merged({5000, 5000, 5000, 5000}, 2, MergeRightOfRow0);
    esSelCell inside;
    merged.Select(inside, 2, 0);
    int s = -1, e = -1;
    EXPECT_EQ(merged.table->GetCRMovePart(&inside, 3, s, e, 1), 1);
}

// A drag of the right line of the middle cell of a 3x3 table moves only the stretch beside it:
// a new column line, the cells above and below stay, one more column after compaction.
TEST(TableLineMoves, ASelectedCellsLineSplitsOff)
{
    MoveLaid t({5000, 5000, 5000}, 3);
    linetest::OpenHistory open;
    const std::vector<BYTE> before = tablepic::Snapshot(*t.table);
    esSelCell sel;
    t.Select(sel, 1, 1);
    t.Move(0, 2, 0, 1000, &sel);
    ASSERT_EQ(t.table->GetColCount(), 4);
    EXPECT_EQ(t.Widths(), (std::vector<int>{5000, 5000, 1000, 4000}));
    esCell* middle = t.table->GetCellByCR(1, 1, FALSE);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->m_wCol1, 3);
    EXPECT_EQ(t.table->GetCellByCR(1, 0, FALSE)->m_wCol1, 2);
    EXPECT_EQ(t.table->GetCellByCR(1, 2, FALSE)->m_wCol1, 2);
    EXPECT_EQ(t.table->GetCellByCR(3, 1, FALSE)->m_wCol0, 3);
    EXPECT_EQ(sel.col2(), 3) << "the selection is placed again";
    const std::vector<BYTE> after = tablepic::Snapshot(*t.table);
    tablepic::ExpectUndoRedo(open, *t.table, before, after, "split off");
}

// A line dragged to within 300 of another line snaps onto it: the cells share that line and no
// column is added.
TEST(TableLineMoves, ALineWithin300SnapsOntoAnother)
{
    MoveLaid t({5000, 5000, 2500, 2500}, 2, MergeRightOfRow0);
    linetest::OpenHistory open;
    const std::vector<BYTE> before = tablepic::Snapshot(*t.table);
    esSelCell sel;
    t.Select(sel, 1, 0);
    t.Move(0, 2, 0, 2300, &sel);
    EXPECT_EQ(t.table->GetColCount(), 4);
    EXPECT_EQ(t.table->GetCellByCR(1, 0, FALSE)->m_wCol1, 3);
    EXPECT_EQ(t.table->GetCellByCR(3, 0, FALSE)->m_wCol0, 3);
    EXPECT_EQ(t.table->GetCellByCR(1, 1, FALSE)->m_wCol1, 2) << "the row below keeps its line";
    const std::vector<BYTE> after = tablepic::Snapshot(*t.table);
    tablepic::ExpectUndoRedo(open, *t.table, before, after, "snap");
}

// How far lines may travel: a column line keeps the cells beside it at their least width; the
// top edge may not go up; a row line keeps the content of the cells above it.
TEST(TableLineMoves, TravelLimits)
{
    MoveLaid t({5000, 5000, 5000}, 3);
    const int least = t.table->GetMinColWidth();
    int lower = -1, upper = -1;
    EXPECT_EQ(t.table->GetCRMoveRange(nullptr, 0, 1, lower, upper, 1), 0x3);
    EXPECT_EQ(lower, 5000 - least);
    EXPECT_EQ(upper, 5000 - least);
    EXPECT_EQ(t.table->GetCRMoveRange(nullptr, 0, 0, lower, upper, 1) & 0x1, 0) << "nothing left of the left edge";

    EXPECT_EQ(t.table->GetCRMoveRange(nullptr, 0, 0, lower, upper, 0) & 0x1, 0x1);
    EXPECT_EQ(lower, 0) << "up from row 0";
    const int flags = t.table->GetCRMoveRange(nullptr, 0, 1, lower, upper, 0);
    EXPECT_EQ(flags, 0x3);
    const int rowHeight = t.table->GetRowPos(1) - t.table->GetRowPos(0);
    EXPECT_GE(lower, 0);
    EXPECT_LT(lower, rowHeight) << "the text of the row above stays";
}

// The left edge of a data table: with the mode flag the first column gives up the distance (800
// stays) and the rest keep their widths; mode 0 and a plain table leave it. Each change is undone
// and redone twice to the stored bytes.
TEST(TableLineMoves, TheFirstColumnLineOfADataTable)
{
    const struct
    {
        int distance, mode;
        std::vector<int> widths;
    } cases[] = {
        {500, 1, {4500, 5000, 5000}},
        {-500, 1, {5500, 5000, 5000}},
        {4900, 1, {800, 5000, 5000}},
        {500, 0, {5000, 5000, 5000}},
    };
    for (const auto& c : cases)
    {
        MoveLaid t({5000, 5000, 5000}, 2);
        linetest::OpenHistory open;
        const std::vector<BYTE> before = tablepic::Snapshot(*t.table);
        t.Move(0, 0, c.mode, c.distance);
        EXPECT_EQ(t.Widths(), c.widths) << c.distance << " mode " << c.mode;
        const std::vector<BYTE> after = tablepic::Snapshot(*t.table);
        EXPECT_EQ(after == before, c.mode == 0) << c.distance << " mode " << c.mode;
        if (after != before) tablepic::ExpectUndoRedo(open, *t.table, before, after, "first line");
    }
}

// The top edge of a data table: the first row gives up the distance, at least 800 stays.
TEST(TableLineMoves, TheFirstRowLineOfADataTable)
{
    MoveLaid t({5000, 5000}, 2);
    linetest::OpenHistory open;
    const int laid = t.table->GetRowPos(1) - t.table->GetRowPos(0);
    ASSERT_GT(laid, 0);
    const std::vector<BYTE> before = tablepic::Snapshot(*t.table);
    t.Move(1, 0, 1, -600);
    const std::vector<BYTE> after = tablepic::Snapshot(*t.table);
    EXPECT_NE(after, before) << "the first row took a stored height";
    tablepic::ExpectUndoRedo(open, *t.table, before, after, "first row");
}

// A row line of a page table running over two pages: only the cells' columns on the page the
// drag happens on limit it. The second row's cell fills the first page (a part of a line
// stays free at its foot) and half the second one, whose foot the grid reaches.
TEST(TableLineMoves, ARowLineIsLimitedByTheCellsColumnsOnTheGivenPage)
{
    esDocument doc(nullptr);
    esTopTable* owned = tabletest::TabularFirstPage(doc, 1, 2);
    doc.GetStyleSheet()->CheckMakeFont0();
    esTopTable* table = owned;
    const auto fill = [](esCell* cell, int lines) {
        cell->RemoveAllItems();
        for (int k = 0; k < lines; k++)
        {
            auto* para = new esPara();
            linetest::Fill(*para, u"line", 0);
            cell->Append(para);
        }
    };
    fill(table->GetCellByCR(0, 0, FALSE), 1);
    fill(table->GetCellByCR(0, 1, FALSE), 1);
    table->SetModifiedFlags(0);
    table->RecalcLayout(nullptr, 1);
    esCell* tall = table->GetCellByCR(0, 1, FALSE);
    ASSERT_NE(tall->GetFirstColumn(), nullptr);
    ASSERT_NE(tall->GetFirstColumn()->GetFirstRow(), nullptr);
    const int line = tall->GetFirstColumn()->GetFirstRow()->m_rcRow.Height();
    const int pageHeight = table->GetPageHeight();
    ASSERT_GT(line, 0);
    ASSERT_GT(pageHeight, 8 * line);
    fill(tall, pageHeight * 3 / 2 / line);
    tall->SetModifiedFlags(0);
    table->SetModifiedFlags(0);
    table->RecalcLayout(nullptr, 1);
    ASSERT_EQ(table->GetPageCount(), 2);
    ASSERT_NE(tall->GetLastColumn(), tall->GetFirstColumn());
    ASSERT_EQ(tall->GetFirstColumn()->GetPgIdx(), 0);
    ASSERT_EQ(tall->GetLastColumn()->GetPgIdx(), 1);
    // What each page's column leaves below its lines.
    int free[2] = {0, 0};
    for (esColumn* col = tall->GetFirstColumn(); col; col = col->m_pNext)
    {
        int top = INT_MAX, bottom = INT_MIN;
        for (esBaseRow* row = col->GetFirstRow(); row; row = row->m_pNext)
        {
            top = std::min<int>(top, row->m_rcRow.top);
            bottom = std::max<int>(bottom, row->m_rcRow.bottom);
        }
        free[col->GetPgIdx()] = col->height() - (bottom - top);
        if (col == tall->GetLastColumn()) break;
    }
    ASSERT_LT(free[0], line) << "the first page is full";
    ASSERT_GT(free[1], pageHeight / 4) << "the second is half empty";

    // Up from the grid's foot (the second row's end) and down from the line between the rows:
    // each limited by the second row's cell on the given page only.
    const struct
    {
        int index;
        int page;
        int flag;
        int expected;
    } cases[] = {{2, 0, 0x1, free[0]}, {2, 1, 0x1, free[1]}, {1, 0, 0x2, free[0]}, {1, 1, 0x2, free[1]}};
    for (const auto& c : cases)
    {
        int lower = -1, upper = -1;
        const int flags = table->GetCRMoveRange(nullptr, c.page, c.index, lower, upper, 0);
        EXPECT_TRUE(flags & c.flag) << "line " << c.index << " on page " << c.page;
        EXPECT_EQ(c.flag == 0x1 ? lower : upper, c.expected) << "line " << c.index << " on page " << c.page;
    }
}
// Row lines of a data table, each drag undone and redone twice to the stored bytes. Mode 0 gives
// the row above the distance; mode 1 makes the two rows trade, counting a row that fits its text
// (stored 0) at its laid-out 1900, so neither is left negative or short and the pair keeps its
// size. A data table does not drag a row that fits its text up.
TEST(TableLineMoves, RowLinesResizeOrTrade)
{
    const struct
    {
        std::vector<int> stored;
        int distance, mode;
        std::vector<int> heights;
    } cases[] = {
        {{0, 0, 0}, 500, 0, {2400, 0, 0}},
        {{0, 0, 0}, 500, 1, {2400, 1400, 0}},
        {{3000, 3000, 3000}, 500, 0, {3500, 3000, 3000}},
        {{3000, 3000, 3000}, 500, 1, {3500, 2500, 3000}},
        {{3000, 3000, 3000}, -500, 0, {2500, 3000, 3000}},
        {{3000, 3000, 3000}, -500, 1, {2500, 3500, 3000}},
        {{3000, 0, 0}, -500, 1, {2500, 2400, 0}},
        {{0, 0, 0}, -500, 0, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        MoveLaid t({5000, 5000}, 3, [&](esTable& table) {
            for (int r = 0; r < 3; r++) table.SetRowHeight(r, c.stored[(size_t)r]);
        });
        for (int r = 0; r < 3; r++)
        {
            ASSERT_EQ(t.table->GetRowPos(r + 1) - t.table->GetRowPos(r), std::max(c.stored[(size_t)r], 1900)) << r;
        }
        linetest::OpenHistory open;
        const std::vector<BYTE> before = tablepic::Snapshot(*t.table);
        t.Move(1, 1, c.mode, c.distance);
        std::vector<int> heights;
        for (int r = 0; r < 3; r++) heights.push_back(t.table->GetRowHeight(r));
        const std::string label = std::to_string(c.stored[0]) + "/" + std::to_string(c.stored[1]) + " by " +
                                  std::to_string(c.distance) + " mode " + std::to_string(c.mode);
        EXPECT_EQ(heights, c.heights) << label;
        const std::vector<BYTE> after = tablepic::Snapshot(*t.table);
        if (heights == c.stored)
            EXPECT_EQ(after, before) << label;
        else
            tablepic::ExpectUndoRedo(open, *t.table, before, after, label.c_str());
    }
}
