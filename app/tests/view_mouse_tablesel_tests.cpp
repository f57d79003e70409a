// The mouse in a table of the text: a click on a cell's text puts the caret there; a press in
// one cell, held and dragged into another, selects the cells between them; a drag inside one
// cell selects its text only.
#include "app/tests/tableview.h"

#include <string>
#include <vector>

#include "document/edit/esselector.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"

namespace
{
class TableDragSelect : public textview::TableView
{
protected:
    // The client point just right of the start of cell (c, r)'s first line, at its middle.
    POINT InCell(esDataTable* table, int c, int r, int index = 0)
    {
        std::array<POINT, 4> pts = CaretInCell(table, c, r, index);
        agent->DocPointsToClient(pts.data(), 4, -1);
        return POINT{pts[0].x + 1, (pts[0].y + pts[3].y) / 2};
    }
    std::vector<int> Range(esDataTable* table)
    {
        int c1 = -1, c2 = -1, r1 = -1, r2 = -1;
        ui->GetSelector()->GetCellRange(table, c1, c2, r1, r2);
        return std::vector<int>{c1, c2, r1, r2};
    }
};
} // namespace

TEST_F(TableDragSelect, ADragFromCellToCellSelectsTheCellsBetween)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = PutTable(u"ab");
    ASSERT_NE(table, nullptr);
    const struct
    {
        int c0, r0, c1, r1;
        std::vector<int> range; // first column, column end, first row, row end
    } cases[] = {
        {0, 0, 2, 0, {0, 3, 0, 1}},
        {2, 1, 1, 0, {1, 3, 0, 2}},
        {0, 1, 0, 0, {0, 1, 0, 2}},
    };
    for (const auto& c : cases)
    {
        const POINT from = InCell(table, c.c0, c.r0), to = InCell(table, c.c1, c.r1);
        session.Advance(2000);
        TimedDrag(from, {{POINT{(from.x + to.x) / 2, (from.y + to.y) / 2}, 300}, {to, 100}});
        EXPECT_EQ(ui->GetSelState(), 2) << c.c0 << c.r0 << "-" << c.c1 << c.r1;
        EXPECT_EQ(Range(table), c.range) << c.c0 << c.r0 << "-" << c.c1 << c.r1;
    }
}

TEST_F(TableDragSelect, ADragInsideOneCellSelectsItsText)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = PutTable(u"abcdef");
    ASSERT_NE(table, nullptr);
    const POINT from = InCell(table, 0, 0, 0), to = InCell(table, 0, 0, 4);
    session.Advance(2000);
    TimedDrag(from, {{POINT{(from.x + to.x) / 2, from.y}, 300}, {to, 100}});
    EXPECT_EQ(ui->GetSelState(), 1);
    EXPECT_EQ(ui->GetCaretOwner(), table->GetCellByCR(0, 0, FALSE)->GetFirst()) << "the caret stands in the cell";
}

// A click on a cell's text puts the caret there, in the cell, not beside the table.
TEST_F(TableDragSelect, AClickInACellPutsTheCaretAtTheLetterUnderIt)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = PutTable(u"abcdef");
    ASSERT_NE(table, nullptr);
    const struct
    {
        int c, r, index;
    } cases[] = {{0, 0, 0}, {0, 0, 2}, {0, 0, 5}, {0, 1, 1}, {2, 1, 0}, {1, 0, 0}};
    for (const auto& c : cases)
    {
        const POINT at = InCell(table, c.c, c.r, c.index);
        session.Advance(2000);
        Clicks(at, 1);
        EXPECT_EQ(ui->GetCaretOwner(), table->GetCellByCR(c.c, c.r, FALSE)->GetFirst()) << c.c << c.r << c.index;
        EXPECT_EQ(CaretIndex(), c.index) << c.c << c.r << c.index;
    }
}
