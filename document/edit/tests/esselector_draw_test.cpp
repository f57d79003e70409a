// The selector's part in drawing a paragraph row: the selected ranges that meet the row, filled
// in the selection colour, drawn into an off-screen surface.
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include "document/core/esrender.h"
#include "document/edit/esselector.h"
#include "document/edit/estextsel.h"
#include "document/edit/tests/sel_fixture.h"
#include "document/tables/esselitem.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/testing/layout_canvas.h"
#include "document/testing/layout_testfont.h"
#include "document/testing/pararow_fixture.h"
#include "document/para/espara.h"
#include "document/tables/estextbox.h"
#include "document/text/esdrawinfo.h"
#include "testsupport/testsupport.h"

namespace
{
// Paragraphs of 1000-unit characters in a text box, one row each, stacked 1000 apart.
struct SelDrawFixture
{
    esPara* Para(const std::u16string& text)
    {
        esPara* para = pararow::AppendWithRow(box, new esPara(), {{text, 0}}, count++);
        para->m_nOrder = (UINT)count;
        return para;
    }
    static esParaRow* RowOf(esPara* para) { return static_cast<esParaRow*>(para->GetFirstRow()); }

    layouttest::TestSheet ts;
    esTextBox box;
    int count = 0;
};

bool White(const testsupport::DibSurface& s, int x, int y)
{
    return testsupport::NearColor(s.Pixel(x, y), 0xFFFFFFFF, 8);
}

// A pixel whose whiteness a drawing decides.
struct PixelWant
{
    int x, y;
    bool white;
    const char* what;
};

void ExpectWhites(const testsupport::DibSurface& s, std::initializer_list<PixelWant> wants)
{
    for (const PixelWant& w : wants)
        EXPECT_EQ(White(s, w.x, w.y), w.white) << w.what << " (" << w.x << ", " << w.y << ")";
}
} // namespace

// A range that meets the row is filled from its start to its end; a range in another paragraph
// draws nothing on this row; nothing selected draws nothing.
TEST(SelectionDrawing, TheSelectorFillsTheRangesThatMeetTheRow)
{
    SelDrawFixture f;
    esPara* first = f.Para(u"abcdefgh");
    esPara* second = f.Para(u"ijklmnop");
    esSelector sel(nullptr);
    layouttest::LogicalCanvas canvas(800, 200, 8000, 2000);
    esRender render(&canvas.dc, &f.ts.sheet);
    render.SetModeFlags(ES_MODE_TEXT);

    EXPECT_EQ(sel.DrawParaSelState(&render, 0, 0, SelDrawFixture::RowOf(first)), 0) << "nothing selected";
    sel.Select(second, 1, 3);
    EXPECT_EQ(sel.DrawParaSelState(&render, 0, 0, SelDrawFixture::RowOf(first)), 0) << "another paragraph's range";
    EXPECT_TRUE(White(canvas.surface, 350, 50));

    sel.Select(first, 2, 5);
    ASSERT_NE(sel.first(), nullptr);
    EXPECT_EQ(sel.first()->GetOwner(), (esObject*)&f.box);
    EXPECT_EQ(sel.DrawParaSelState(&render, 0, 0, SelDrawFixture::RowOf(first)), 1);
    canvas.surface.SavePng(testsupport::OutputDir() + "/row_selection.png");
    ExpectWhites(canvas.surface, {{250, 50, false, "inside [2, 5)"},
                                  {450, 50, false, ""},
                                  {150, 50, true, "before the range"},
                                  {550, 50, true, "after the range"},
                                  {250, 150, true, "the second row is not selected"}});
}

// A selection across two paragraphs fills each row up to its own end; the row drawing hands a
// non-zero selection mode to the draw info's selector.
TEST(SelectionDrawing, RowsDrawTheSelectorsRangesThroughTheirDrawing)
{
    SelDrawFixture f;
    esPara* first = f.Para(u"abcdefgh");
    esPara* second = f.Para(u"ijklmnop");
    esSelector sel(nullptr);
    sel.Select(first, 6, second, 2);
    layouttest::LogicalCanvas canvas(800, 200, 8000, 2000);
    esRender render(&canvas.dc, &f.ts.sheet);
    render.SetModeFlags(ES_MODE_TEXT);
    esDrawInfo info(&render);
    info.m_pSelector = &sel;
    const zRect area(0, 0, 8000, 0);
    SelDrawFixture::RowOf(first)->Draw(&render, area, 0, 0, &info, 0);
    EXPECT_TRUE(White(canvas.surface, 650, 90)) << "mode 0 draws no selection";
    SelDrawFixture::RowOf(first)->Draw(&render, area, 0, 0, &info, 1);
    SelDrawFixture::RowOf(second)->Draw(&render, area, 0, 0, &info, 1);
    canvas.surface.SavePng(testsupport::OutputDir() + "/rows_selection.png");
    ExpectWhites(canvas.surface, {{650, 90, false, "the first row from 6"},
                                  {750, 90, false, ""},
                                  {550, 90, true, "the first row before 6"},
                                  {50, 190, false, "the second row up to 2"},
                                  {250, 190, true, "the second row after 2"}});
}

// Drawing a box pushes the ranges of its selection; a row asks whether one of them meets it; the
// mark pops them again. The popping leaves a list already shorter than the mark alone.
TEST(SelectionDrawing, ABoxPushesItsRangesAndRowsAskThem)
{
    SelDrawFixture f;
    esPara* first = f.Para(u"abcdefgh");
    esPara* second = f.Para(u"ijklmnop");
    esPara* third = f.Para(u"qrstuvwx");
    esSelector sel(nullptr);
    EXPECT_EQ(sel.OnBeginDrawLines(&f.box), 0u) << "nothing selected";

    sel.Select(first, 6, second, 2);
    const UINT mark = sel.OnBeginDrawLines(&f.box);
    EXPECT_EQ(mark, 0x10000000u) << "pushed from index 0";
    EXPECT_EQ(sel.ranges().GetCount(), 1u);
    EXPECT_EQ(sel.IsHasSel(mark, SelDrawFixture::RowOf(first)), 1);
    EXPECT_EQ(sel.IsHasSel(mark, SelDrawFixture::RowOf(second)), 1);
    EXPECT_EQ(sel.IsHasSel(mark, SelDrawFixture::RowOf(third)), 0);
    EXPECT_EQ(sel.IsHasSel(mark | 5, SelDrawFixture::RowOf(first)), 0) << "an index past the list";
    EXPECT_EQ(sel.OnEndDrawLines(mark), 1);
    EXPECT_EQ(sel.ranges().GetCount(), 0u);

    for (int i = 0; i < 5; i++) sel.ranges().Add(SEL_RANGE{i, i + 1});
    EXPECT_EQ(sel.OnEndDrawLines(0x10000003), 1);
    EXPECT_EQ(sel.ranges().GetCount(), 3u);
    sel.ranges().SetCount(2);
    EXPECT_EQ(sel.OnEndDrawLines(0x10000003), 0) << "already shorter";
    EXPECT_EQ(sel.ranges().GetCount(), 2u);
    sel.OnDrawSel();
    EXPECT_EQ(sel.ranges().GetCount(), 0u);
}

// A column of the box draws its rows with the selector's ranges: the selected part of each row
// fills, the other rows stay plain, and the range list is empty again afterwards.
TEST(SelectionDrawing, AColumnDrawsTheSelectionOfItsRows)
{
    SelDrawFixture f;
    esPara* first = f.Para(u"abcdefgh");
    esPara* second = f.Para(u"ijklmnop");
    esPara* third = f.Para(u"qrstuvwx");
    const RECT rc{0, 0, 8000, 3000};
    esMainColumn column(&rc, 0, 0, 0);
    for (esPara* p : {first, second, third}) column.AppendRow(SelDrawFixture::RowOf(p), 0);
    column.ReverseOrder(&f.box);
    esSelector sel(nullptr);
    sel.Select(first, 6, second, 2);
    layouttest::LogicalCanvas canvas(800, 300, 8000, 3000);
    esRender render(&canvas.dc, &f.ts.sheet);
    render.SetModeFlags(ES_MODE_TEXT);
    esDrawInfo info(&render);
    info.m_pSelector = &sel;
    column.Draw(&render, &info, 0, 0);
    canvas.surface.SavePng(testsupport::OutputDir() + "/column_selection.png");
    ExpectWhites(canvas.surface, {{650, 90, false, "the first row from 6"},
                                  {550, 90, true, "the first row before 6"},
                                  {50, 190, false, "the second row up to 2"},
                                  {350, 190, true, ""},
                                  {50, 290, true, "the third row is not selected"}});
    EXPECT_EQ(sel.ranges().GetCount(), 0u);
    // The rows belong to their paragraphs, which outlive the column.
    for (esPara* p : {first, second, third}) SelDrawFixture::RowOf(p)->m_pColumn = nullptr;
}

// ---------------------------------------------------------------- edges of the range tests

namespace
{
esParaRow* FirstRow(esTextLine* line)
{
    return static_cast<esParaRow*>(static_cast<esPara*>(line)->GetFirstRow());
}
} // namespace

// A range meets a row only when it reaches strictly into it: a range that begins at the row's
// last key, or ends at its first key, leaves the row unselected.
TEST(SelectionDrawing, RangesTouchingARowsEndsDoNotSelectIt)
{
    SelDrawFixture f;
    esPara* para = f.Para(u"abcdefgh");
    const esParaRow* row = SelDrawFixture::RowOf(para);
    const INT64 first = row->GetPosValue1(), last = row->GetPosValue2();
    ASSERT_LT(first, last);
    struct Case
    {
        const char* what;
        INT64 begin, end;
        int selected;
    };
    const Case cases[] = {
        {"begins at the row's last key", last, last + 10, 0},
        {"ends at the row's first key", first - 10, first, 0},
        {"begins one before the last key", last - 1, last + 10, 1},
        {"ends one past the first key", first - 10, first + 1, 1},
        {"covers the row", first - 1, last + 1, 1},
        {"inside the row", first + 1, last - 1, 1},
    };
    esSelector sel(nullptr);
    for (const Case& c : cases)
    {
        sel.OnDrawSel();
        sel.ranges().Add(SEL_RANGE{c.begin, c.end});
        EXPECT_EQ(sel.IsHasSel(0x10000000, row), c.selected) << c.what;
    }
    // Ranges pushed below the mark's index belong to an outer box.
    sel.OnDrawSel();
    sel.ranges().Add(SEL_RANGE{first - 1, last + 1});
    sel.ranges().Add(SEL_RANGE{last, last + 10});
    EXPECT_EQ(sel.IsHasSel(0x10000001, row), 0);
}

// A cell wholly inside a selected block: in a page table that is not in table mode the box draws
// selected whole (start | 0x20000000) and nothing is pushed, the outer box's ranges staying; in a
// table in table mode the answer is 1. Its end cells, partly selected, push their part.
TEST(SelectionDrawing, CellsOfASelectedBlockDrawWhole)
{
    esTopTable top;
    top.SetGrid(1, 3);
    top.SetTableMode(0);
    seltest::FillCells(top, u"abcd");
    esSelector sel(nullptr);
    sel.Select(top.GetCellByCR(0, 0, FALSE)->GetFirst(), 1, top.GetCellByCR(0, 2, FALSE)->GetFirst(), 3);
    ASSERT_EQ(sel.GetState(), ES_SS_CELL);
    // The ranges of an outer box being drawn.
    sel.ranges().Add(SEL_RANGE{1, 2});
    sel.ranges().Add(SEL_RANGE{3, 4});
    EXPECT_EQ(sel.OnBeginDrawLines(top.GetCellByCR(0, 1, FALSE)), 2u | 0x20000000u);
    EXPECT_EQ(sel.ranges().GetCount(), 2u) << "nothing pushed";
    const UINT end = sel.OnBeginDrawLines(top.GetCellByCR(0, 2, FALSE));
    EXPECT_EQ(end, 2u | 0x10000000u) << "the partly selected end cell pushes its part";
    ASSERT_EQ(sel.ranges().GetCount(), 3u);
    EXPECT_EQ(sel.ranges().GetAt(2).begin, top.GetCellByCR(0, 2, FALSE)->begin().Value());
    EXPECT_EQ(sel.ranges().GetAt(2).end, sel.first()->GetSite2().Value());
    EXPECT_EQ(sel.OnEndDrawLines(end), 1);
    EXPECT_EQ(sel.ranges().GetCount(), 2u);

    top.SetTableMode(1);
    EXPECT_EQ(sel.OnBeginDrawLines(top.GetCellByCR(0, 1, FALSE)), 1u) << "table mode";
    EXPECT_EQ(sel.ranges().GetCount(), 2u);

    esDataTable table;
    table.SetGrid(2, 2);
    seltest::FillCells(table, u"abcd");
    sel.Select(table.GetCellByCR(0, 0, FALSE)->GetFirst(), 1, table.GetCellByCR(1, 1, FALSE)->GetFirst(), 1);
    ASSERT_EQ(sel.GetState(), ES_SS_CELL);
    sel.OnDrawSel();
    EXPECT_EQ(sel.OnBeginDrawLines(table.GetCellByCR(1, 0, FALSE)), 1u) << "a data table is in table mode";
    EXPECT_EQ(sel.ranges().GetCount(), 0u);
}

// Breaks between the rows of a cell: selected when the row's last key lies in [start, end) of a
// range in that cell; a table in table mode never highlights them on their own.
TEST(SelectionDrawing, BreaksInsideTheSelectedTextOfACellAreSelected)
{
    esTopTable top;
    top.SetGrid(1, 2);
    top.SetTableMode(0);
    esCell* cell = top.GetFirstCell();
    esTextLine* old = cell->GetFirst();
    cell->DetachLines(old, old);
    delete old;
    esPara* first = pararow::AppendWithRow(*cell, new esPara(), {{u"abcd", 0}}, 0);
    esPara* second = pararow::AppendWithRow(*cell, new esPara(), {{u"efgh", 0}}, 1);
    // Position keys order lines by their ordinals.
    seltest::Number(*cell);
    esSelector sel(nullptr);
    EXPECT_EQ(sel.IsBreakSelected(cell, FirstRow(first)), 0) << "nothing selected";
    struct Case
    {
        const char* what;
        int a;
        esPara* to;
        int b;
        int firstBreak, secondBreak;
    };
    const Case cases[] = {
        {"across the first break", 2, second, 2, 1, 0},
        {"inside the first row", 1, first, 3, 0, 0},
    };
    for (const Case& c : cases)
    {
        sel.Select(first, c.a, c.to, c.b);
        ASSERT_EQ(sel.first()->GetOwner(), (esObject*)cell) << c.what;
        EXPECT_EQ(sel.IsBreakSelected(cell, FirstRow(first)), c.firstBreak) << c.what;
        EXPECT_EQ(sel.IsBreakSelected(cell, FirstRow(second)), c.secondBreak) << c.what;
    }
    // The range starting exactly at the row's last key holds the break.
    sel.ClearSel();
    esSelLine* item = new esSelLine();
    item->SetEnds(cell, FirstRow(first)->pos2(1), ePos(second, 2, ES_TRIM_NORMAL), 0);
    ASSERT_EQ(sel.AppendSel(item), 1);
    EXPECT_EQ(sel.IsBreakSelected(cell, FirstRow(first)), 1) << "start key = row key";

    // A block of the page table's cells: the text item is not the cell's.
    sel.Select(first, 1, top.GetCellByCR(0, 1, FALSE)->GetFirst(), 0);
    ASSERT_EQ(sel.GetState(), ES_SS_CELL);
    EXPECT_EQ(sel.IsBreakSelected(cell, FirstRow(first)), 0);
    top.SetTableMode(1);
    EXPECT_EQ(sel.IsBreakSelected(cell, FirstRow(first)), 0) << "table mode";
}

// The border line below a cell is selected when the block's rows run on past it; never in table
// mode or without a selection.
TEST(SelectionDrawing, CellBordersInsideASelectedBlockAreSelected)
{
    esTopTable top;
    top.SetGrid(1, 4);
    top.SetTableMode(0);
    seltest::FillCells(top, u"abcd");
    esSelector sel(nullptr);
    EXPECT_EQ(sel.IsCoteLineSelected(top.GetCellByCR(0, 0, FALSE)), 0) << "nothing selected";
    sel.Select(top.GetCellByCR(0, 0, FALSE)->GetFirst(), 1, top.GetCellByCR(0, 2, FALSE)->GetFirst(), 3);
    ASSERT_EQ(sel.GetState(), ES_SS_CELL);
    const int want[] = {1, 1, 0, 0};
    for (WORD r = 0; r < 4; r++) EXPECT_EQ(sel.IsCoteLineSelected(top.GetCellByCR(0, r, FALSE)), want[r]) << r;
    esTopTable other;
    other.SetGrid(1, 4);
    other.SetTableMode(0);
    EXPECT_EQ(sel.IsCoteLineSelected(other.GetCellByCR(0, 0, FALSE)), 0) << "another table";
    top.SetTableMode(1);
    EXPECT_EQ(sel.IsCoteLineSelected(top.GetCellByCR(0, 0, FALSE)), 0) << "table mode";
    EXPECT_EQ(sel.IsCoteLineSelected(nullptr), 0);
}

// A cell wholly inside a selected block draws its rows selected from their first character to
// the paragraph's end (its break included); in table mode the cell's whole column box fills.
TEST(SelectionDrawing, CellsOfASelectedBlockFillThroughTheirBreaks)
{
    esTopTable top;
    top.SetGrid(1, 3);
    top.SetTableMode(0);
    seltest::FillCells(top, u"abcd");
    esCell* cell = top.GetCellByCR(0, 1, FALSE);
    esTextLine* old = cell->GetFirst();
    cell->DetachLines(old, old);
    delete old;
    esPara* para = pararow::AppendWithRow(*cell, new esPara(), {{u"abcd", 0}}, 0);
    seltest::Number(*cell);
    const RECT rc{0, 0, 8000, 1000};
    esMainColumn column(&rc, 0, 0, 0);
    column.AppendRow(FirstRow(para), 0);
    column.ReverseOrder(cell);
    // As the layout leaves it: the column as high as its rows.
    column.m_rcColumn.bottom = 1000;
    layouttest::TestSheet ts;
    esSelector sel(nullptr);
    auto draw = [&](const char* name) {
        auto canvas = std::make_unique<layouttest::LogicalCanvas>(800, 100, 8000, 1000);
        esRender render(&canvas->dc, &ts.sheet);
        render.SetModeFlags(ES_MODE_TEXT);
        esDrawInfo info(&render);
        info.m_pSelector = &sel;
        column.Draw(&render, &info, 0, 0);
        canvas->surface.SavePng(testsupport::OutputDir() + "/" + name + ".png");
        EXPECT_EQ(sel.ranges().GetCount(), 0u) << name;
        return canvas;
    };
    // Probes between the letters, halfway down the row, and beside the text.
    auto plain = draw("cell_unselected");
    EXPECT_TRUE(White(plain->surface, 80, 50)) << "nothing selected";
    EXPECT_TRUE(White(plain->surface, 280, 50));

    sel.Select(top.GetCellByCR(0, 0, FALSE)->GetFirst(), 1, top.GetCellByCR(0, 2, FALSE)->GetFirst(), 3);
    ASSERT_EQ(sel.GetState(), ES_SS_CELL);
    auto whole = draw("cell_in_selected_block");
    EXPECT_FALSE(White(whole->surface, 80, 50)) << "from the first characters";
    EXPECT_FALSE(White(whole->surface, 280, 50)) << "to the last";
    EXPECT_FALSE(White(whole->surface, 395, 50)) << "up to the break behind the text";
    EXPECT_TRUE(White(whole->surface, 700, 50)) << "not the rest of the column";

    top.SetTableMode(1);
    auto tableMode = draw("cell_in_table_mode");
    EXPECT_FALSE(White(tableMode->surface, 80, 50));
    EXPECT_FALSE(White(tableMode->surface, 700, 50)) << "the whole box fills";
    EXPECT_FALSE(White(tableMode->surface, 700, 95));
    FirstRow(para)->m_pColumn = nullptr;
}
