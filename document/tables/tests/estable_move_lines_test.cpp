// Dragging table lines on a laid-out table: the whole line resizing the table or trading with
// its neighbour, the stretch beside one selected cell splitting off as a new column line, a
// line snapping onto another within 300, the travel limits, and each move undone and redone
// twice to the stored bytes.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/escellsel.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/tests/table_pictures.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_flow.h"
#include "document/text/erange.h"

namespace
{
// A flow whose middle paragraph holds a table of the given column widths and rows, every cell
// holding "ab"; shape may merge cells before the layout.
struct MoveLaid
{
    MoveLaid(const std::vector<int>& widths, WORD rows, const std::function<void(esTable&)>& shape = nullptr)
        : f({u"abcd", u"", u"efgh"})
    {
        table = std::make_unique<esDataTable>();
        table->SetGrid((WORD)widths.size(), rows);
        for (size_t c = 0; c < widths.size(); c++) table->SetColWidth((int)c, widths[c]);
        if (shape) shape(*table);
        table->ResetColPos(0);
        for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
        {
            cell->RemoveAllItems();
            auto* p = new esPara();
            p->InsertString(u"ab", 2, 0, -1);
            cell->Append(p);
        }
        auto* anchor = new esTableAnchor();
        anchor->SetTable(table.get());
        f.paras[1]->AppendChrObj(anchor);
        f.Layout(40000, 100000);
        f.Run();
    }
    std::vector<int> Widths() const
    {
        std::vector<int> out;
        for (int c = 0; c < table->GetColCount(); c++) out.push_back(table->GetColWidth(c));
        return out;
    }
    tag_TABLELINE Line(int kind, int index, int mode) const
    {
        return tag_TABLELINE{mode, kind, 0, 0, index, kind ? 0 : table->GetColPos(index),
                             kind ? table->GetRowPos(index) : 0, RECT{}, table->GetFirstCell()};
    }
    // A selection of the one cell at (col, row).
    void Select(esSelCell& sel, int col, int row)
    {
        const ePos at(table->GetCellByCR(col, row, FALSE)->GetFirst(), 0, ES_TRIM_NORMAL);
        sel.SetEnds(table.get(), at, at, 0);
        ASSERT_EQ(sel.Update(), 1);
    }

    layouttest::FlowFixture f;
    std::unique_ptr<esDataTable> table;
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
        tag_TABLELINE line = t.Line(0, 2, c.mode);
        t.table->SetColOrRowPos(&line, nullptr, 0, c.distance);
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
    tag_TABLELINE line = t.Line(0, 2, 0);
    t.table->SetColOrRowPos(&line, &sel, 0, 1000);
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
    tag_TABLELINE line = t.Line(0, 2, 0);
    t.table->SetColOrRowPos(&line, &sel, 0, 2300);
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
        tag_TABLELINE line = t.Line(0, 0, c.mode);
        t.table->SetColOrRowPos(&line, nullptr, 0, c.distance);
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
    tag_TABLELINE line = t.Line(1, 0, 1);
    t.table->SetColOrRowPos(&line, nullptr, 0, -600);
    const std::vector<BYTE> after = tablepic::Snapshot(*t.table);
    EXPECT_NE(after, before) << "the first row took a stored height";
    tablepic::ExpectUndoRedo(open, *t.table, before, after, "first row");
}
