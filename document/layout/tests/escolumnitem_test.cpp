#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "document/layout/esbaselayouter.h"
#include "document/layout/escolumn.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/esconner.h"
#include "document/layout/eslayoutinfo.h"
#include "document/layout/eslinehead.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esnotebox.h"

namespace
{
// A flow that hands out the items it was given in turn; "esMainLayouter" when main is set.
class TestLayouter : public esBaseLayouter
{
public:
    explicit TestLayouter(int main = 1, esStyleSheet* sheet = nullptr) : m_main(main), m_sheet(sheet) {}
    int isKindOf(const WCHAR* name) const override
    {
        return (m_main && zObject::IsSameName(name, u"esMainLayouter")) || esBaseLayouter::isKindOf(name);
    }
    esColumnItem* GetNextColumn(esColumnItem*, int) override { return nullptr; }
    esStyleSheet* GetStyleSheet() const override { return m_sheet; }

private:
    int m_main;
    esStyleSheet* m_sheet;
};

// The rectangle lives until the end of the full expression that names it.
const RECT* R(RECT&& r) { return &r; }

// The rows a test makes belong to the test; items and columns only list them.
struct RowPool
{
    esParaRow* Para(esPara* para, int ascent, int descent, int textAscent = 800, int textDescent = 200)
    {
        rows.emplace_back(new esParaRow(para, 0, 0, 1000, ascent, descent, textAscent, textDescent));
        return static_cast<esParaRow*>(rows.back().get());
    }
    esBlankRow* Blank(int top, int bottom)
    {
        rows.emplace_back(new esBlankRow(nullptr, nullptr));
        rows.back()->m_rcRow = zRect();
        rows.back()->m_rcRow.SetRect(0, top, 1000, bottom);
        return static_cast<esBlankRow*>(rows.back().get());
    }
    std::vector<std::unique_ptr<esBaseRow>> rows;
};

esAnt Text(int ascent, int descent)
{
    esAnt ant;
    ant.m_nTextAscent = ascent;
    ant.m_nTextDescent = descent;
    return ant;
}

// One visible item of a main flow with a paragraph whose lines have text metrics 800 / 200.
struct LineSetup
{
    TestLayouter flow;
    esPara para;
    RowPool pool;
    esAnt text = Text(800, 200);
    esColumnItem item{&flow, R({0, 0, 10000, 20000}), 1, 0, 0, 0};
};
} // namespace

// Line by line: a first line from the top, a tall formula on a touching second line (the rows
// decide: previous row descent + this ascent, and the first line's bottom follows the new top),
// a third line where the text metrics decide, and a line after a gap that starts afresh.
TEST(ColumnItemLines, TouchingLinesJoinBaselineToBaseline)
{
    LineSetup s;
    esColumnItem& item = s.item;
    esAnt& text = s.text;
    esPara& para = s.para;
    RowPool& pool = s.pool;

    esParaRow* r1 = pool.Para(&para, 800, 100);
    item.AppendParaRow(&text, r1);
    EXPECT_EQ(800, item.GetBaseline());
    EXPECT_EQ(0, r1->m_rcRow.top);
    EXPECT_EQ(1000, r1->m_rcRow.bottom);
    EXPECT_EQ(1000, item.GetNextPos());
    EXPECT_EQ(1u, r1->GetLineNumber());
    EXPECT_NE(0u, r1->m_dwFlags & esBaseParaRow::ES_ROW_LEAD);

    item.start_next_line(0);
    EXPECT_EQ(r1, item.GetPrevLeadRow());
    esParaRow* r2 = pool.Para(&para, 2000, 300);
    item.AppendParaRow(&text, r2);
    EXPECT_EQ(800 + 100 + 2000, item.GetBaseline());
    EXPECT_EQ(900, r2->m_rcRow.top);
    EXPECT_EQ(2000, r2->m_nBaseline);
    EXPECT_EQ(3200, r2->m_rcRow.bottom);
    EXPECT_EQ(900, r1->m_rcRow.bottom);
    EXPECT_EQ(2u, r2->GetLineNumber());

    // A second row on the same line shares its number and is no lead row.
    esParaRow* beside = pool.Para(&para, 500, 100);
    item.AppendParaRow(&text, beside);
    EXPECT_EQ(2u, beside->GetLineNumber());
    EXPECT_EQ(0u, beside->m_dwFlags & esBaseParaRow::ES_ROW_LEAD);
    // The smaller row does not pull the line's baseline up into the first line.
    EXPECT_EQ(2900, item.GetBaseline());
    EXPECT_EQ(900, r2->m_rcRow.top);
    EXPECT_EQ(3200, r2->m_rcRow.bottom);

    item.start_next_line(0);
    item.AppendParaRow(&text, pool.Para(&para, 600, 200));
    // Row candidate 300 + 600 loses to text candidate 200 + 800.
    EXPECT_EQ(2900 + 1000, item.GetBaseline());
    EXPECT_EQ(3200, item.GetCurrPos());

    item.Skip(500, 0);
    item.start_next_line(0);
    item.AppendParaRow(&text, pool.Para(&para, 600, 200));
    EXPECT_EQ(nullptr, item.GetPrevLeadRow());
    EXPECT_EQ(4100 + 500 + 800, item.GetBaseline());
}

TEST(ColumnItemLines, HiddenRowsAndInvisibleItemsTakeNoSpace)
{
    TestLayouter flow;
    esColumnItem hidden(&flow, R({0, 0, 10000, 20000}), 0, 0, 0, 0);
    esPara para;
    RowPool pool;
    esAnt text = Text(800, 200);
    esParaRow* row = pool.Para(&para, 800, 200);
    hidden.AppendParaRow(&text, row);
    EXPECT_EQ(0, row->m_rcRow.top);
    EXPECT_EQ(0, row->m_rcRow.bottom);
    EXPECT_EQ(0, hidden.GetNextPos());
    EXPECT_EQ(1u, row->GetLineNumber());
    EXPECT_EQ(100, hidden.CalcLineHeightEx(nullptr, 800, 200));
    // An invisible item's column is handed over without its visible flag.
    esColumn* column = hidden.TakeColumn(0);
    ASSERT_NE(nullptr, column);
    EXPECT_EQ(0, column->IsVisible());
    delete column;
}

// The drop cap is placed at once; lines run beside it from its right edge, and a paragraph with
// a head starts below it.
TEST(ColumnItemLines, ADropCapRowOpensAnAreaBesideIt)
{
    LineSetup s;
    esColumnItem& item = s.item;
    esAnt& text = s.text;
    esPara& para = s.para;
    RowPool& pool = s.pool;
    esParaRow* drop = pool.Para(&para, 2400, 600);
    drop->m_dwFlags |= esBaseParaRow::ES_ROW_DROPCAP;
    drop->m_rcRow.right = 1500;
    item.AppendParaRow(&text, drop);
    EXPECT_EQ(0, drop->m_rcRow.top);
    EXPECT_EQ(3000, drop->m_rcRow.bottom);
    EXPECT_EQ(3000, item.GetDropcapBottom());
    EXPECT_EQ(1500, item.GetDropcapLeft());
    EXPECT_EQ(1500, item.GetLeft(200));
    EXPECT_EQ(0, item.IsEntireSpace());

    // The first text row replaces the drop cap as lead row of the line.
    esParaRow* first = pool.Para(&para, 800, 200);
    item.AppendParaRow(&text, first);
    EXPECT_EQ(first, item.GetLeadRow());
    EXPECT_EQ(800, item.GetBaseline());

    esPara next;
    next.SetLineHead(new esLineHead());
    item.OnBeginParaLayout(&next);
    EXPECT_EQ(3000, item.GetCurrPos());
    EXPECT_EQ(200, item.GetLeft(200));
    EXPECT_EQ(0, item.StartNextLineEx());
}

TEST(ColumnItemMeasures, LineHeightsCountTheJoinWithThePreviousLine)
{
    TestLayouter flow;
    esColumnItem item(&flow, R({0, 0, 10000, 3000}), 1, 0, 0, 0);
    esPara para, other;
    RowPool pool;
    esAnt text = Text(800, 200);
    esConner composer(&para, nullptr, nullptr, nullptr);
    composer.m_nAscent = 1500;
    composer.m_nDescent = 300;
    composer.m_nTextAscent = 800;

    EXPECT_EQ(300 + 1500, item.CalcLineHeight(&composer));
    EXPECT_EQ(1500, item.GetCurBasePos(&composer));

    item.AppendParaRow(&text, pool.Para(&para, 800, 100));
    item.start_next_line(0);
    // Previous baseline 800, row descent 100, text descent 200, current y 1000.
    EXPECT_EQ(300 + std::max(1500 + 100, 800 + 200) + 800 - 1000, item.CalcLineHeight(&composer));
    RECT line{};
    item.GetLinePosition(&composer, line);
    EXPECT_EQ(800 + 1600 - 1500, line.top);
    EXPECT_EQ(800 + 1600 + 300, line.bottom);
    EXPECT_EQ(1, item.CheckAccommodate(&composer, 1500, 300));
    EXPECT_EQ(0, item.CheckAccommodate(&composer, 1500, 2000));

    // Another paragraph's composer does not join.
    esConner foreign(&other, nullptr, nullptr, nullptr);
    foreign.m_nAscent = 1500;
    foreign.m_nDescent = 300;
    foreign.m_nTextAscent = 800;
    EXPECT_EQ(1800, item.CalcLineHeight(&foreign));
}

TEST(ColumnItemMeasures, SpaceTestsHonourNotesAndTheEntireHeight)
{
    esStyleSheet sheet{nullptr};
    sheet.GetNoteStyle()->m_wNoteSpacing = 100;
    sheet.GetNoteStyle()->m_wSeparatorHeight = 200;
    TestLayouter flow(1, &sheet);
    esColumnItem item(&flow, R({0, 0, 10000, 8000}), 1, 0, 0, 0);
    EXPECT_EQ(8000, item.GetUsableHeight());
    esNoteItem* a = new esNoteItem(static_cast<esParaRow*>(nullptr), static_cast<esNoteBox*>(nullptr));
    a->m_nHeight = 1000;
    esNoteItem* b = new esNoteItem(static_cast<esParaRow*>(nullptr), static_cast<esNoteBox*>(nullptr));
    b->m_nHeight = 500;
    a->m_pNext = b;
    b->m_pPrev = a;
    item.TransferNoteItems(a);
    EXPECT_EQ(8000 - (1000 + 100 + 500 + 200), item.GetUsableHeight());
    EXPECT_EQ(1, item.IsEnoughSpace(6200));
    EXPECT_EQ(1, item.IsEntireHeight());
    EXPECT_EQ(1, item.IsEnoughSpace(6300));

    // With an entire height only an empty item of exactly that height passes anyway.
    flow.SetEntireHeight(8000);
    EXPECT_EQ(1, item.IsEntireHeight());
    flow.SetEntireHeight(9000);
    EXPECT_EQ(0, item.IsEnoughSpace(6300));
    EXPECT_EQ(1, item.IsEnoughSpace(6200));
}

TEST(ColumnItemLines, OccupySkipAndTakeColumnFollowTheirLimits)
{
    TestLayouter flow;
    esColumnItem item(&flow, R({1000, 2000, 11000, 12000}), 1, 3, 4, 1);
    EXPECT_EQ(nullptr, item.TakeColumn(0)); // no rows yet
    item.Occupy(400);
    EXPECT_EQ(400, item.GetCurrPos());
    EXPECT_EQ(400, item.GetNextPos());
    EXPECT_EQ(2400, item.GetColumn()->m_rcColumn.bottom);
    // The exam gap counts only once the column holds rows.
    item.Skip(300, 5000);
    EXPECT_EQ(700, item.GetNextPos());
    esPara para;
    RowPool pool;
    esAnt text = Text(800, 200);
    item.start_next_line(0);
    item.AppendParaRow(&text, pool.Para(&para, 800, 200));
    item.Skip(300, 200);
    EXPECT_EQ(1700 + 500, item.GetNextPos());
    item.Skip(50000, 0);
    EXPECT_EQ(10000, item.GetNextPos());

    esColumn* column = item.TakeColumn(0);
    ASSERT_NE(nullptr, column);
    EXPECT_EQ(nullptr, item.GetColumn());
    EXPECT_EQ(2000, column->m_rcColumn.top);
    EXPECT_EQ(12000, column->m_rcColumn.bottom);
    EXPECT_EQ(1, column->GetColID());
    EXPECT_EQ(3, column->GetPgIdx());
    delete column;
}

TEST(ColumnItemLines, RollbackRestoresTheSavedStateAndJoinsTheLastKeptRow)
{
    // The paragraphs own their rows and outlive nothing here but the item's column listing them.
    TestLayouter flow;
    esPara first, second;
    esColumnItem item(&flow, R({0, 0, 10000, 20000}), 1, 0, 0, 0);
    esAnt text = Text(800, 200);
    esParaRow* kept = new esParaRow(&first, 0, 0, 1000, 800, 200, 800, 200);
    first.AppendRow(kept);
    item.AppendParaRow(&text, kept);
    item.OnEndParaLayout(nullptr);
    tag_PARASTATE state{};
    item.OnLayoutPara(&state);
    EXPECT_EQ(1000, state.y);
    EXPECT_EQ(&item, state.pItem);
    EXPECT_EQ(kept, state.pLastRow);
    esParaRow* late = new esParaRow(&second, 0, 0, 1000, 800, 200, 800, 200);
    second.AppendRow(late);
    item.AppendParaRow(&text, late);
    EXPECT_EQ(2000, item.GetNextPos());
    EXPECT_EQ(late, item.GetLastRow());

    item.RollbackTo(&second, &state, 0);
    EXPECT_EQ(1000, item.GetCurrPos());
    EXPECT_EQ(1000, item.GetNextPos());
    EXPECT_EQ(kept, item.GetLastRow());
    EXPECT_EQ(1u, item.GetLineNumber());
    // Without a state the item starts over after what the column keeps.
    item.RollbackTo(&first, nullptr, 0);
    EXPECT_EQ(nullptr, item.GetLastRow());
    EXPECT_EQ(0, item.GetCurrPos());
    EXPECT_EQ(1, item.IsEmpty());
}

// Figures go where the larger part of them lies; a figure that does not follow the text moves
// whole to the item its top falls into.
TEST(ColumnItemFigures, FiguresAreHandedOverAtHalfTheirHeight)
{
    TestLayouter flow;
    esColumnItem a(&flow, R({0, 0, 10000, 10000}), 1, 0, 0, 0);
    esColumnItem b(&flow, R({0, 10000, 10000, 20000}), 1, 0, 1, 0);
    a.m_pNext = &b;
    b.m_pPrev = &a;
    const esRgn figure(0, 0, 2000, 4000, 4);
    struct Case
    {
        esColumnItem* item;
        int y;
        int stateIn;
        WORD flags;
        int top;
        int stateOut;
    } cases[] = {
        // Following the text: more than half above goes back, half or less stays at the top.
        {&b, -2500, 0, 1, -2500, -1},
        {&b, -2000, 0, 1, 0, 0},
        {&a, -2500, -1, 1, 6000, 0},
        // More than half below goes on; less is pulled up to end at the bottom.
        {&a, 8500, 0, 1, -1500, 1},
        {&a, 7500, 0, 1, 6000, 0},
        {&b, -1500, 1, 1, 0, 0},
        // An offer from the previous item never goes back to it.
        {&b, -3500, 1, 1, 0, 0},
        // Not following: any part above goes back, a top past the bottom goes on.
        {&b, -100, 0, 0, -100, -1},
        {&a, 10500, 0, 0, 500, 1},
        {&a, 3000, 0, 0, 3000, 0},
        {&a, -100, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        int state = c.stateIn;
        EXPECT_EQ(c.top, c.item->LayoutFigure(&figure, 0, c.y, 2000, 4000, c.flags, state))
            << "y " << c.y << " flags " << c.flags;
        EXPECT_EQ(c.stateOut, state) << "y " << c.y << " flags " << c.flags;
    }
    a.m_pNext = nullptr;
    b.m_pPrev = nullptr;
}

TEST(ColumnItemFigures, AFigureMovesBelowTheRegionsItWouldCover)
{
    TestLayouter flow;
    esColumnItem item(&flow, R({0, 0, 10000, 10000}), 1, 0, 0, 0);
    ASSERT_EQ(1, item.AddRgn(new esRgn(0, 1000, 4000, 3000, 4)));
    ASSERT_EQ(1, item.AddRgn(new esRgn(500, 2500, 4000, 5000, 4)));
    const esRgn figure(0, 0, 2000, 2000, 4);
    int state = 0;
    EXPECT_EQ(5000, item.LayoutFigure(&figure, 0, 1500, 2000, 2000, 1, state));
    EXPECT_EQ(0, state);
    // Beside the regions it is placed as asked; so is a figure that ignores them.
    EXPECT_EQ(1500, item.LayoutFigure(&figure, 5000, 1500, 2000, 2000, 1, state = 0));
    EXPECT_EQ(1500, item.LayoutFigure(&figure, 0, 1500, 2000, 2000, 3, state = 0));
    // Pushed below the regions it no longer fits: it goes on.
    EXPECT_EQ(0, item.LayoutFigure(&figure, 0, 1500, 2000, 6000, 1, state = 0));
    EXPECT_EQ(1, state);
    // A figure as high as the item only takes an empty item.
    EXPECT_EQ(0, item.LayoutFigure(&figure, 0, 0, 2000, 10000, 1, state = 0));
    EXPECT_EQ(1, state);
    esColumnItem empty(&flow, R({0, 0, 10000, 10000}), 1, 0, 0, 0);
    EXPECT_EQ(0, empty.LayoutFigure(&figure, 0, 0, 2000, 12000, 1, state = 0));
    EXPECT_EQ(0, state);
    esColumnItem invisible(&flow, R({0, 0, 10000, 10000}), 0, 0, 0, 0);
    EXPECT_EQ(0, invisible.LayoutFigure(&figure, 0, 500, 2000, 100, 1, state = 1));
    EXPECT_EQ(0, state);
}

TEST(ColumnItemRegions, ABlockingTableReachesBeyondBothEdgesAndPushesTheNextLine)
{
    TestLayouter flow;
    esColumnItem item(&flow, R({0, 0, 10000, 20000}), 1, 0, 0, 0);
    esTableRow table(nullptr, 0, 0);
    table.m_rcRow.SetRect(1000, 2000, 6000, 5000);
    ASSERT_EQ(1, item.AddTableRowRgn(&table, 1));
    EXPECT_NE(0u, table.m_dwFloatFlags & esColumnItem::ROW_CUTS_REGION);
    EXPECT_EQ(5000, item.GetNextPos());
    const RECT box = item.GetRegion()->GetRegBox();
    EXPECT_EQ(-800, box.left);
    EXPECT_EQ(10800, box.right);
    EXPECT_EQ(2000, box.top);
    EXPECT_EQ(1, item.GetRegion()->GetFirst()->IsBlocking());
    const RECT line{0, 2500, 10000, 3500};
    EXPECT_EQ(0, item.GetRegion()->TackeSpace(&line));
    EXPECT_EQ(5000, item.GetRegion()->GetNextY());

    // Text on both sides keeps the table's own extent.
    esColumnItem beside(&flow, R({0, 0, 10000, 20000}), 1, 0, 0, 0);
    ASSERT_EQ(1, beside.AddTableRowRgn(&table, 4));
    EXPECT_EQ(0, beside.GetNextPos());
    ASSERT_EQ(1, beside.GetRegion()->TackeSpace(&line));
    int x = 0;
    LONG w = 0;
    EXPECT_EQ(1, beside.GetNextSpace(x, w));
    EXPECT_EQ(6000, x);
    EXPECT_EQ(4000, w);

    // A table already above the current line cuts nothing.
    beside.SetYPos(6000, 6000);
    EXPECT_EQ(0, beside.AddTableRowRgn(&table, 4));
}

TEST(ColumnItemRegions, RegionsFollowTheItemFromLineToLineAndIntoTheNextColumn)
{
    TestLayouter flow;
    esColumnItem item(&flow, R({0, 0, 10000, 20000}), 1, 0, 0, 0);
    item.SetYPos(3000, 3000);
    EXPECT_EQ(0, item.AddRgn(new esRgn(0, 0, 1000, 3000, 4))); // ends at the current line
    ASSERT_EQ(1, item.AddRgn(new esRgn(0, 2000, 1000, 4000, 4)));
    ASSERT_EQ(1, item.AddRgn(new esRgn(5000, 2000, 6000, 9000, 4)));
    item.start_next_line(4000);
    EXPECT_EQ(5000, item.GetRegion()->GetRegBox().left);

    // The next column starts with what reaches into it.
    esColumnItem next(&flow, R({0, 0, 10000, 20000}), 1, 0, 1, 0);
    const RECT into{0, 0, 10000, 20000};
    next.InitRegion(item.GetRegion(), &into, 0, -8000);
    ASSERT_EQ(0, next.GetRegion()->IsEmpty());
    EXPECT_EQ(-6000, next.GetRegion()->GetRegBox().top);
    EXPECT_EQ(1000, next.GetRegion()->GetRegBox().bottom);
    next.InitRegion(item.GetRegion(), &into, 0, -9000);
    EXPECT_EQ(nullptr, next.GetRegion()->GetFirst()->m_pNext);

    // A clear moves below every region.
    EXPECT_EQ(&item, item.StartWholeLine(1));
    EXPECT_EQ(9000, item.GetCurrPos());
    EXPECT_EQ(9000, item.GetNextPos());
}

namespace
{
// Three notes of 500-high rows (two, two and four of them), each box with one column.
struct NoteFixture
{
    NoteFixture()
    {
        sheet.GetNoteStyle()->m_wNoteSpacing = 100;
        sheet.GetNoteStyle()->m_wSeparatorHeight = 200;
        const int counts[] = {2, 2, 4};
        esNoteItem* prev = nullptr;
        for (int n = 0; n < 3; n++)
        {
            const RECT r{0, 0, 10000, 0};
            esMainColumn* column = new esMainColumn(&r, 0, 0, 0);
            for (int i = counts[n] - 1; i >= 0; i--) column->AppendRow(pool.Blank(i * 500, i * 500 + 500), 1);
            boxes[n].AppendColumn(column);
            boxes[n].SetNoteNumber((WORD)(n + 1));
            esNoteItem* item = new esNoteItem(nullptr, &boxes[n]);
            if (prev)
            {
                prev->m_pNext = item;
                item->m_pPrev = prev;
            }
            else
                first = item;
            prev = item;
        }
    }
    std::vector<int> Heights(const esColumnItem& item) const
    {
        std::vector<int> out;
        for (esNoteItem* n = item.GetFirstNote(); n; n = n->m_pNext) out.push_back(n->m_nHeight);
        return out;
    }

    esStyleSheet sheet{nullptr};
    RowPool pool;
    esNoteBox boxes[3];
    esNoteItem* first = nullptr;
};
} // namespace

TEST(ColumnItemNotes, TheLastNoteIsSplitAtItsFirstRowThatDoesNotFit)
{
    NoteFixture f;
    TestLayouter flow(1, &f.sheet);
    esColumnItem item(&flow, R({0, 0, 10000, 10000}), 1, 0, 0, 0);
    esColumnItem nextPage(&flow, R({0, 0, 10000, 10000}), 1, 1, 1, 0);
    item.TransferNoteItems(f.first);
    ASSERT_EQ(4000 + 2 * 100 + 200, item.GetNotes()->GetTotalHeight(&f.sheet));
    item.SetNextLineYPos(7000);

    EXPECT_EQ(1, item.TransferOverflowNotes(nullptr));
    EXPECT_EQ(0, item.GetFlags() & esColumnItem::ITEM_NOTES_CHECKED);
    // Room 3000; without the last note 2300 remain, so 700 are left for its rows: one of them.
    EXPECT_EQ(1, item.TransferOverflowNotes(&nextPage));
    EXPECT_EQ((std::vector<int>{1000, 1000, 500}), f.Heights(item));
    EXPECT_EQ((std::vector<int>{1500}), f.Heights(nextPage));
    esNoteItem* moved = nextPage.GetNotes();
    EXPECT_EQ(&f.boxes[2], moved->m_pBox);
    EXPECT_EQ(500, moved->m_pFirstRow->m_rcRow.top);
    EXPECT_EQ(item.GetNotes()->m_pLastRow->m_pNext, moved->m_pFirstRow);
    EXPECT_EQ(nullptr, moved->m_pPrev);
    EXPECT_EQ(nullptr, item.GetNotes()->m_pNext);
    // Checked once: the next call leaves the notes alone.
    EXPECT_EQ(0, item.TransferOverflowNotes(&nextPage));

    // The notes that now fit are marked checked; a rollback to the second note deletes the rest
    // and makes the third box's note placeable again.
    EXPECT_EQ(0, nextPage.TransferOverflowNotes(&item));
    item.ResetNoteItems(item.GetFirstNote()->m_pNext);
    EXPECT_EQ((std::vector<int>{1000, 1000}), f.Heights(item));
    EXPECT_EQ(0, f.boxes[2].GetNoteNumber());
    EXPECT_EQ(2, f.boxes[1].GetNoteNumber());
}

TEST(ColumnItemNotes, NotesThatMustMoveWholeLeaveTheirRowsTogether)
{
    NoteFixture f;
    TestLayouter flow(1, &f.sheet);
    esColumnItem item(&flow, R({0, 0, 10000, 10000}), 1, 0, 0, 0);
    esColumnItem nextPage(&flow, R({0, 0, 10000, 10000}), 1, 1, 1, 0);
    item.TransferNoteItems(f.first);
    // Room 2400: without the last note 2300 remain, 100 left: no row of it fits.
    item.SetNextLineYPos(7600);
    EXPECT_EQ(1, item.TransferOverflowNotes(&nextPage));
    EXPECT_EQ((std::vector<int>{1000, 1000}), f.Heights(item));
    EXPECT_EQ((std::vector<int>{2000}), f.Heights(nextPage));

    // Only flows of text boxes and page cells place notes.
    NoteFixture g;
    TestLayouter note(0, &g.sheet);
    esColumnItem other(&note, R({0, 0, 10000, 1000}), 1, 0, 0, 0);
    other.TransferNoteItems(g.first);
    EXPECT_EQ(0, other.TransferOverflowNotes(&nextPage));
}

TEST(ColumnItemNotes, CarriedNotesGoInFrontOfTheItemsOwnNotes)
{
    NoteFixture f;
    TestLayouter flow(1, &f.sheet);
    esColumnItem item(&flow, R({0, 0, 10000, 10000}), 1, 0, 0, 0);
    esNoteItem* third = f.first->m_pNext->m_pNext;
    third->m_pPrev->m_pNext = nullptr;
    item.TransferNoteItems(third);
    item.TransferNoteItems(f.first);
    EXPECT_EQ((std::vector<int>{1000, 1000, 2000}), f.Heights(item));
    EXPECT_EQ(third, item.GetNotes());
}

namespace
{
class InfoLayouter : public TestLayouter
{
public:
    explicit InfoLayouter(esLayoutInfo* info) : TestLayouter(1, info->m_pStyleSheet), m_info(info) {}
    esLayoutInfo* GetLayoutInfo() const override { return m_info; }

private:
    esLayoutInfo* m_info;
};
} // namespace

// The note block sits at the page bottom, last note lowest; the rest of a split note gets a
// column of its own for the next page.
TEST(ColumnItemNotes, TakingTheColumnStacksTheNotesUpFromThePageBottom)
{
    NoteFixture f;
    esLayoutInfo info;
    info.m_pStyleSheet = &f.sheet;
    info.m_nPageHeight = 9950;
    InfoLayouter flow(&info);
    esPara para;
    esAnt text = Text(800, 200);
    esParaRow* row = new esParaRow(&para, 0, 0, 1000, 800, 200, 800, 200);
    para.AppendRow(row);
    esColumnItem item(&flow, R({0, 0, 10000, 10000}), 1, 2, 0, 0);
    esColumnItem nextPage(&flow, R({0, 0, 10000, 10000}), 1, 3, 1, 0);
    item.AppendParaRow(&text, row);
    // Placing a note gives its column the page of the item.
    for (esNoteBox& box : f.boxes) box.GetFirstColumn()->m_wPageIndex = 2;
    item.TransferNoteItems(f.first);
    item.SetNextLineYPos(7000);
    ASSERT_EQ(1, item.TransferOverflowNotes(&nextPage));

    std::unique_ptr<esColumn> column(item.TakeColumn(0));
    ASSERT_NE(nullptr, column);
    // The block ends at the page height (below y + total = 9900): the kept piece of the third
    // note (500) lowest, then the gap of 100 and the second note (1000), and so on up.
    struct Placed
    {
        int box;
        int top;
        int bottom;
    } placed[] = {{2, 9450, 9950}, {1, 8350, 9350}, {0, 7250, 8250}};
    for (const Placed& p : placed)
    {
        esMainColumn* c = f.boxes[p.box].GetFirstColumn();
        EXPECT_EQ(p.top, c->m_rcColumn.top) << "note " << p.box;
        EXPECT_EQ(p.bottom, c->m_rcColumn.bottom) << "note " << p.box;
        EXPECT_EQ(p.bottom, c->m_nLimitBottom) << "note " << p.box;
        EXPECT_EQ(2, c->GetPgIdx()) << "note " << p.box;
    }
    esMainColumn* rest = f.boxes[2].GetLastColumn();
    ASSERT_NE(f.boxes[2].GetFirstColumn(), rest);
    EXPECT_EQ(3, rest->GetPgIdx());
    EXPECT_EQ(rest, nextPage.GetNotes()->m_pFirstRow->m_pColumn);
    EXPECT_EQ(0, nextPage.GetNotes()->m_pFirstRow->m_rcRow.top);
    EXPECT_EQ(nullptr, f.boxes[2].GetFirstColumn()->GetFirstRow()->m_pNext);
}

// A table slice's column joins its table row when taken; a slice the flow never entered is
// marked hidden. Without a host item the slice is laid out invisibly.
TEST(ColumnItemTables, TakenSliceColumnsJoinTheirTableRowInOrder)
{
    TestLayouter unit(0);
    TestLayouter flow;
    esColumnItem host(&flow, R({0, 0, 10000, 20000}), 1, 4, 7, 2);
    esTableRow table(nullptr, 0, 0);
    esPara para;
    esAnt text = Text(800, 200);
    esParaRow* row = new esParaRow(&para, 0, 0, 1000, 800, 200, 800, 200);
    para.AppendRow(row);

    esColumnItem cell(&unit, &table, R({100, 3000, 2000, 9000}), 1000, &host);
    EXPECT_EQ(2000, cell.top());
    EXPECT_EQ(6000, cell.height());
    EXPECT_EQ(4, cell.GetPgIdx());
    EXPECT_EQ(7, cell.GetIndex());
    EXPECT_EQ(0, cell.GetColumnID());
    cell.AppendParaRow(&text, row);
    cell.OnEndParaLayout(nullptr);
    esColumnItem untouched(&unit, &table, R({2000, 3000, 4000, 9000}), 1000, &host);
    untouched.AppendFloatingRow(&table);

    std::unique_ptr<esColumn> first(cell.TakeColumn(0));
    std::unique_ptr<esColumn> second(untouched.TakeColumn(0));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(first.get(), table.m_pFirstColumn);
    EXPECT_EQ(second.get(), table.m_pLastColumn);
    EXPECT_EQ(second.get(), first->m_pNextInRow);
    EXPECT_EQ(0, first->GetFlags() & esColumn::COL_HIDDEN);
    EXPECT_NE(0, second->GetFlags() & esColumn::COL_HIDDEN);
    EXPECT_EQ(2000 + 1000, first->m_rcColumn.bottom);

    esColumnItem orphan(&unit, &table, R({0, 0, 1000, 1000}), 0, nullptr);
    EXPECT_EQ(0, orphan.IsVisible());
    table.m_pFirstColumn = table.m_pLastColumn = nullptr;
}

// A note flow's item has no height: nothing it skips or reserves is cut to 0.
TEST(ColumnItemLines, AnItemWithoutHeightHasNoLimit)
{
    TestLayouter flow;
    TestLayouter notes(0);
    esColumnItem host(&flow, R({1000, 0, 11000, 20000}), 1, 5, 6, 1);
    esColumnItem note(&notes, &host, 1600);
    EXPECT_EQ(2600, note.left());
    EXPECT_EQ(8400, note.width());
    EXPECT_EQ(0, note.height());
    EXPECT_EQ(5, note.GetPgIdx());
    EXPECT_EQ(1, note.GetColumnID());
    note.Skip(3000, 0);
    EXPECT_EQ(3000, note.GetNextPos());
    esBlankRow blank(nullptr, nullptr);
    note.AppendBlankRow(&blank, 1200, 0);
    EXPECT_EQ(4200, note.GetCurrPos());
    std::unique_ptr<esColumn> column(note.TakeColumn(0));
    ASSERT_NE(nullptr, column);
    EXPECT_EQ(4200, column->m_rcColumn.Height());
}
