#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "document/core/esrender.h"
#include "document/exam/esques.h"
#include "document/layout/escolumn.h"
#include "document/layout/espageform.h"
#include "document/layout/espapedge.h"
#include "document/testing/layout_canvas.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/text/esdrawinfo.h"
#include "testsupport/testsupport.h"

namespace
{
// Paragraphs with rows placed by hand in one column, in the order a column is filled (each new
// row in front), then turned top-to-bottom as a finished column is.
struct ColumnFixture
{
    explicit ColumnFixture(int paragraphs, int limitBottom = 20000)
    {
        const RECT rc{0, 0, 8000, limitBottom};
        column = std::make_unique<esMainColumn>(&rc, 0, 0, 0);
        for (int i = 0; i < paragraphs; i++)
        {
            paras.push_back(std::make_unique<esPara>());
            paras.back()->InsertString(u"abcdefgh", 8, 0, -1);
            paras.back()->m_nOrder = (UINT)i + 1;
        }
    }

    // A text row of paragraph p over [first, first + 4) from y top, height h.
    esParaRow* Row(int p, int first, int top, int h)
    {
        esParaRow* row = new esParaRow(paras[(size_t)p].get(), first, first + 3, 4000, h * 3 / 4, h / 4, h * 3 / 4, h / 4);
        row->m_rcRow = zRect(0, top, 4000, top + h);
        paras[(size_t)p]->AppendRow(row);
        column->AppendRow(row, 1);
        return row;
    }

    esBlankRow* Blank(int p, int top, int h, int wanted, DWORD flags)
    {
        BLANKINFO info{flags, 0, 0, wanted, 0};
        esBlankRow* row = new esBlankRow(paras[(size_t)p].get(), &info);
        row->m_rcRow = zRect(0, top, 8000, top + h);
        paras[(size_t)p]->AppendRow(row);
        column->AppendRow(row, 1);
        return row;
    }

    void Finish() { column->ReverseOrder(nullptr); }

    std::vector<esBaseRow*> Rows() const
    {
        std::vector<esBaseRow*> rows;
        for (esBaseRow* r = column->GetFirstRow(); r; r = r->m_pNext) rows.push_back(r);
        return rows;
    }

    esStyleSheet sheet{nullptr};
    std::vector<std::unique_ptr<esPara>> paras;
    std::unique_ptr<esMainColumn> column;
};

::testing::AssertionResult SameRect(const RECT& r, int left, int top, int right, int bottom)
{
    if (r.left == left && r.top == top && r.right == right && r.bottom == bottom) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
} // namespace

// Rows are chained newest-first while the column fills and top-to-bottom once reversed;
// AddRowEx stacks each row under the previous one and the rectangle grows with them.
TEST(Columns, RowsStackAndReverseIntoReadingOrder)
{
    ColumnFixture f(1);
    std::vector<esBaseParaRow*> made;
    for (int i = 0; i < 3; i++)
    {
        esParaRow* row = new esParaRow(f.paras[0].get(), i * 2, i * 2 + 1, 2000, 600, 200, 600, 200);
        f.paras[0]->AppendRow(row);
        f.column->AddRowEx(row);
        made.push_back(row);
    }
    EXPECT_EQ(f.column->GetFirstRow(), made[2]);
    EXPECT_EQ(f.column->GetLastRow(), made[0]);
    EXPECT_EQ(made[1]->m_rcRow.top, 800);
    EXPECT_EQ(made[2]->m_rcRow.bottom, 2400);
    EXPECT_EQ(f.column->m_rcColumn.Height(), 2400);
    f.Finish();
    const std::vector<esBaseRow*> rows = f.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], made[0]);
    EXPECT_EQ(rows[2], made[2]);
    EXPECT_EQ(rows[1]->m_pColumn, f.column.get());
}

// Vertical alignment moves the rectangle inside the limits; an offset takes the alignment back
// before moving; re-placing a stack of one column id from a bottom keeps heights.
TEST(Columns, AlignmentOffsetAndReplacingFromTheBottom)
{
    const RECT rc{0, 1000, 4000, 11000};
    struct Case
    {
        WORD align;
        int top;
    };
    // What this table proves: top, centred and bottom alignment of a 2000-high content in a
    // 10000-high space.
    const Case cases[] = {{0, 1000}, {0x10, 5000}, {0x20, 9000}};
    for (const Case& c : cases)
    {
        esColumn column(nullptr, &rc, 0);
        column.m_rcColumn.bottom = column.m_rcColumn.top + 2000;
        column.SetVertAlign(c.align);
        EXPECT_EQ(column.m_rcColumn.top, c.top) << c.align;
        EXPECT_EQ(column.m_rcColumn.Height(), 2000);
        EXPECT_EQ(column.GetFlags() & esColumn::COL_VALIGN, c.align);
        column.Offset(100, 500, 0);
        EXPECT_EQ(column.m_rcColumn.top, 1500) << c.align;
        EXPECT_EQ(column.m_rcColumn.left, 100);
        EXPECT_EQ(column.m_nLimitTop, 1500);
        EXPECT_EQ(column.GetFlags() & esColumn::COL_VALIGN, 0);
    }

    esColumn upper(nullptr, &rc, 0), lower(nullptr, &rc, 0), other(nullptr, &rc, 0);
    upper.m_rcColumn.bottom += 3000;
    lower.m_rcColumn.bottom += 1000;
    other.SetFlags(1);
    upper.m_pNextInRow = &lower;
    lower.m_pNextInRow = &other;
    EXPECT_EQ(upper.ReplcaceByBottom(20000), &other);
    EXPECT_EQ(lower.m_rcColumn.top, 19000);
    EXPECT_EQ(upper.m_nLimitBottom, 19000);
    EXPECT_EQ(upper.m_rcColumn.top, 16000);
}

// With the blank flags and spare height, two answer blanks grow in proportion to what they want
// and the rows below them move down by the growth; preparing runs once until a rollback clears
// the flags.
TEST(Columns, SpareHeightGrowsBlanksInProportionOnce)
{
    ColumnFixture f(3, 10000);
    f.Row(0, 0, 0, 1000);
    esBlankRow* a = f.Blank(1, 1000, 500, 1000, esBlankRow::ES_BLANK_SPLIT);
    esBlankRow* b = f.Blank(1, 1500, 500, 3000, esBlankRow::ES_BLANK_SPLIT);
    esParaRow* last = f.Row(2, 0, 2000, 1000);
    f.column->SetFlags(esColumn::COL_BLANKS);
    f.Finish();
    f.column->OnPreshow(&f.sheet);
    EXPECT_TRUE(f.column->IsPrepared());
    // Spare = both blanks (1000) + free space (7000) = 8000, shared 1 : 3.
    EXPECT_EQ(a->height(), 1000);
    EXPECT_EQ(b->height(), 3000);
    EXPECT_EQ(b->m_rcRow.top, 2000);
    EXPECT_EQ(last->m_rcRow.top, 5000);
    EXPECT_EQ(f.column->m_rcColumn.bottom, 10000);
    EXPECT_EQ(f.column->m_rcContent.bottom, 6000);

    // A second preparation changes nothing.
    f.column->OnPreshow(&f.sheet);
    EXPECT_EQ(last->m_rcRow.top, 5000);
    f.column->RollbackRows(f.paras[2].get(), 0, 0);
    EXPECT_FALSE(f.column->IsPrepared());
    EXPECT_EQ(f.column->GetFlags() & 0xFF00, esColumn::COL_BLANK_SPLIT);
}

// Rolling back to (paragraph, index) drops that paragraph's rows from the index on and every
// later paragraph's rows; what stays gives the bottom, the line number and the last kept row.
TEST(Columns, RollbackDropsRowsFromThePositionOn)
{
    ColumnFixture f(3);
    f.Row(0, 0, 0, 1000)->SetLineNumber(1);
    esParaRow* kept = f.Row(1, 0, 1000, 1000);
    kept->SetLineNumber(2);
    f.Row(1, 4, 2000, 1000)->SetLineNumber(3);
    f.Row(2, 0, 3000, 1000)->SetLineNumber(4);
    const esColumn::ROLLBACK r = f.column->RollbackRows(f.paras[1].get(), 4, 0);
    ASSERT_EQ(f.Rows().size(), 2u);
    EXPECT_EQ(r.bottom, 2000);
    EXPECT_EQ(r.lineNumber, 2u);
    EXPECT_EQ(r.lastRow, kept);
    EXPECT_EQ(f.column->m_rcColumn.Height(), 0);
    // Null rolls everything back.
    f.column->RollbackRows(nullptr, 0, 0);
    EXPECT_TRUE(f.column->IsEmpty());
}

// Text and blank rows leave a column movable; one floating row (here a canvas row) anywhere in
// it holds it in place.
TEST(Columns, OneFloatingRowAnywhereHoldsTheColumn)
{
    esCanvasRow canvas(nullptr);
    ColumnFixture f(1);
    EXPECT_EQ(f.column->HoldsFloatingRows(), 0) << "no rows";
    f.Row(0, 0, 0, 1000);
    f.Blank(0, 1000, 500, 500, 0);
    EXPECT_EQ(f.column->HoldsFloatingRows(), 0);
    f.column->AppendRow(&canvas, 0);
    f.Row(0, 4, 1500, 1000);
    EXPECT_EQ(f.column->HoldsFloatingRows(), 1) << "the canvas row between text rows";
}

// A bordered run of two paragraphs makes one edge, extended by each row and closed (bottom side
// and closed mark) at the run's last row; the next bordered paragraph opens a new edge.
TEST(Columns, BorderedRunMakesOneEdgeClosedAtItsLastRow)
{
    ColumnFixture f(3);
    f.Row(0, 0, 0, 1000);
    f.Row(0, 4, 1000, 1000);
    f.Row(1, 0, 2000, 1000);
    f.Row(2, 0, 3000, 1000);
    for (auto& p : f.paras) p->GetCache().w[PARA_CACHE::FLAGS] = PARA_CACHE::HAS_EDGE;
    f.paras[0]->GetCache().w[PARA_CACHE::FLAGS] |= PARA_CACHE::EDGE_OPENS;
    f.paras[1]->GetCache().w[PARA_CACHE::FLAGS] |= PARA_CACHE::EDGE_CLOSES;
    f.paras[2]->GetCache().w[PARA_CACHE::FLAGS] |= PARA_CACHE::EDGE_OPENS;
    f.paras[0]->GetCache().SetLength(PARA_CACHE::EDGE_EXTRA, 160);
    f.Finish();
    f.column->OnPreshow(&f.sheet);

    esPapEdge* newest = f.column->GetPapEdges();
    ASSERT_NE(newest, nullptr);
    esPapEdge* run = newest->m_pNext;
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->m_pNext, nullptr);
    EXPECT_EQ(run->m_pFirst, f.paras[0].get());
    EXPECT_EQ(run->m_pLast, f.paras[1].get());
    EXPECT_TRUE(SameRect(run->m_rcBand, 0, -160, 8000, 3000));
    EXPECT_EQ(run->m_wFlags, esPapEdge::EDGE_LEFT | esPapEdge::EDGE_RIGHT | esPapEdge::EDGE_TOP |
                                 esPapEdge::EDGE_BOTTOM | esPapEdge::EDGE_CLOSED);
    EXPECT_EQ(newest->m_pFirst, f.paras[2].get());
    EXPECT_FALSE(newest->IsClosed());
}


// A question whose head row is 4000 high gets its head dot 1600 below the row top (half the row
// would be 2000); the dot takes the belong colour and the bracket runs down from it.
TEST(Columns, SectorDotSitsAtMost1600BelowATallHeadRow)
{
    // Declared first: the paragraphs let go of it when they go.
    esQues ques;
    ColumnFixture f(2);
    ques.m_wIndex = 5;
    for (auto& p : f.paras)
    {
        ESCOMPOS compos;
        compos.set_exambit(1);
        compos.set_nature(8);
        compos.set_position(3);
        p->SetCompos(compos);
        p->BindQues(&ques);
    }
    ESCOMPOS head = f.paras[0]->GetCompos();
    head.set_examhead(1);
    f.paras[0]->SetCompos(head);
    f.Row(0, 0, 0, 4000);
    f.Row(1, 0, 4000, 2000);
    f.Finish();
    f.column->m_rcColumn.OffsetRect(2000, 1000);
    f.column->OnPreshow(&f.sheet);
    esSectorLine* sector = f.column->GetSectorLines();
    ASSERT_NE(sector, nullptr);
    EXPECT_EQ(sector->m_pNext, nullptr);
    EXPECT_EQ(sector->m_nHeadOffset, 1600);
    EXPECT_EQ(sector->m_nTailOffset, 1000);
    EXPECT_EQ(sector->m_bySectorFlags, esSectorLine::SECTOR_HEAD | esSectorLine::SECTOR_TAIL | esSectorLine::SECTOR_FILLED);
    EXPECT_EQ(sector->m_nBottom, 6000);

    // 20 units to the pixel.
    layouttest::LogicalCanvas canvas(400, 400, 8000, 8000);
    {
        esRender render(&canvas.dc, nullptr);
        render.SetModeFlags(ES_MODE_EDIT);
        f.column->DrawSectorsLines(&render, 0, 0);
    }
    canvas.surface.SavePng(testsupport::OutputDir() + "/column_sector.png");
    // The dot at (2000 - 800, 1000 + 1600) = pixel (60, 130), belong 3 orange; nothing above it.
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(60, 130), 0xFFF07000, 16));
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(60, 105), 0xFFFFFFFF, 16));
    EXPECT_GT(canvas.surface.CountNot(0xFFFFFFFF), 0);

    // Outside an edit mode no bracket is drawn.
    layouttest::LogicalCanvas plain(400, 400, 8000, 8000);
    {
        esRender render(&plain.dc, nullptr);
        f.column->DrawSectorsLines(&render, 0, 0);
    }
    EXPECT_EQ(plain.surface.CountNot(0xFFFFFFFF), 0);
}

// UnifyHeight on the third column of a three-column page makes all three as tall as the
// tallest.
TEST(Columns, UnifyHeightReachesEveryColumnOfThePageRow)
{
    std::vector<std::unique_ptr<esMainColumn>> columns;
    const int heights[3] = {3000, 7000, 2000};
    for (int i = 0; i < 3; i++)
    {
        const RECT rc{i * 3000, 0, i * 3000 + 2500, 10000};
        columns.push_back(std::make_unique<esMainColumn>(&rc, 0, (WORD)i, (WORD)i));
        columns.back()->m_rcColumn.bottom = heights[i];
        if (i) columns[(size_t)i]->m_pPrev = columns[(size_t)i - 1].get();
    }
    EXPECT_EQ(columns[2]->UnifyHeight(0), 7000);
    for (auto& c : columns) EXPECT_EQ(c->m_rcColumn.Height(), 7000);
}

// Hit tests: the nearest visible row (vertical distance first), the paragraph nearest above a
// point, the row of a kind at a point; a page form finds the visible column nearest a point.
TEST(Columns, HitTestsFindTheNearestRowsAndColumns)
{
    ColumnFixture f(3);
    f.Row(0, 0, 0, 1000);
    esParaRow* middle = f.Row(1, 0, 1000, 1000);
    f.Row(2, 0, 2000, 1000);
    EXPECT_EQ(f.column->FindNearPap(zPoint(0, 1000)), f.paras[1].get());
    f.Finish();
    EXPECT_EQ(f.column->HitTestRow(zPoint(5000, 1500)), middle);
    EXPECT_EQ(f.column->HitTestRow(zPoint(100, 99999))->m_rcRow.top, 2000);
    EXPECT_EQ(f.column->FindNearPap(zPoint(0, 1999)), f.paras[1].get());
    EXPECT_EQ(f.column->GetRowFromPoint(zPoint(10, 2500), esParaRow::ID())->m_rcRow.top, 2000);
    EXPECT_EQ(f.column->GetRowFromPoint(zPoint(10, 2500), esBlankRow::ID()), nullptr);

    esPageForm form(0, 0);
    const RECT left{0, 0, 4000, 10000}, right{5000, 0, 9000, 10000};
    esMainColumn a(&left, 0, 0, 0), b(&right, 0, 1, 1);
    form.AddColumn(&a);
    form.AddColumn(&b);
    EXPECT_EQ(a.m_pForm, &form);
    EXPECT_EQ(form.GetColumnFromPoint(zPoint(8000, 500)), &b);
    EXPECT_EQ(form.GetColumnFromPoint(zPoint(4400, 500)), &a);
    b.RemoveFlags(esColumn::COL_VISIBLE);
    EXPECT_EQ(form.GetColumnFromPoint(zPoint(8000, 500)), &a);
}

namespace
{
// A block of a line frame over a fill, and a paragraph style showing it, added to the sheet.
WORD BlockStyleIndex(esStyleSheet& sheet, DWORD fill, BYTE frame)
{
    // Index 0 is no block: a first entry holds it.
    if (sheet.m_blockSheet.GetCount() == 0) sheet.m_blockSheet.GetIndex(new esBlockStyle());
    auto* block = new esBlockStyle();
    block->m_crFill = fill;
    block->m_byFrame = frame;
    block->m_crBorder = 0xFF000000;
    block->m_wWidth = 40;
    block->m_wInsideTB = 200;
    block->m_wOutsideAbove = 100;
    block->m_wOutsideBelow = 300;
    const WORD blockIndex = (WORD)sheet.m_blockSheet.GetIndex(block);
    if (sheet.m_paraSheet.GetCount() == 0) sheet.m_paraSheet.GetIndex(new esParaStyle());
    auto* style = new esParaStyle();
    style->m_wBlock = blockIndex;
    return (WORD)sheet.m_paraSheet.GetIndex(style);
}
} // namespace

// Two paragraphs of one framed, filled block and a plain one after them: the cache opens the
// block at the first and closes it at the second with the room its frame needs, the plain one
// has no edge, and the column draws the fill behind both bordered rows and nothing behind the
// plain one.
TEST(Columns, ABlockStyleSetsTheEdgeCacheAndItsBandIsDrawn)
{
    ColumnFixture f(3);
    const WORD framed = BlockStyleIndex(f.sheet, 0xFFFF0000, 1);
    ASSERT_NE(framed, 0);
    f.paras[0]->SetStyleIdx(framed);
    f.paras[1]->SetStyleIdx(framed);
    for (auto& p : f.paras) p->m_pPrev = p->m_pNext = nullptr;
    f.paras[0]->m_pNext = f.paras[1].get();
    f.paras[1]->m_pPrev = f.paras[0].get();
    f.paras[1]->m_pNext = f.paras[2].get();
    f.paras[2]->m_pPrev = f.paras[1].get();
    for (auto& p : f.paras) p->reset_cache(&f.sheet);

    const WORD first = f.paras[0]->GetCache().GetFlags(), second = f.paras[1]->GetCache().GetFlags();
    EXPECT_EQ(first & (PARA_CACHE::HAS_EDGE | PARA_CACHE::EDGE_OPENS | PARA_CACHE::EDGE_CLOSES),
              PARA_CACHE::HAS_EDGE | PARA_CACHE::EDGE_OPENS);
    EXPECT_EQ(second & (PARA_CACHE::HAS_EDGE | PARA_CACHE::EDGE_OPENS | PARA_CACHE::EDGE_CLOSES),
              PARA_CACHE::HAS_EDGE | PARA_CACHE::EDGE_CLOSES);
    EXPECT_EQ(f.paras[2]->GetCache().GetFlags() & PARA_CACHE::HAS_EDGE, 0);
    const esBlockStyle* block = f.sheet.m_blockSheet[f.paras[0]->GetStyle(&f.sheet)->m_wBlock];
    const int h = (int)block->GetEdgeSize(&f.sheet).cy;
    EXPECT_GT(h, 0);
    // Lengths are kept in 16-unit steps.
    EXPECT_EQ(f.paras[0]->GetCache().GetLength(PARA_CACHE::EDGE_EXTRA), (200 + h) / 16 * 16);
    EXPECT_EQ(f.paras[0]->GetCache().GetLength(PARA_CACHE::EXTRA_TOP), (200 + 100 + h) / 16 * 16);
    EXPECT_EQ(f.paras[0]->GetCache().GetLength(PARA_CACHE::EXTRA_BOTTOM), 0);
    EXPECT_EQ(f.paras[1]->GetCache().GetLength(PARA_CACHE::EXTRA_BOTTOM), (200 + 300 + h) / 16 * 16);

    // Edges through the first and last lines: no room above or below, the frame runs there.
    const WORD through = BlockStyleIndex(f.sheet, 0xFF00FF00, 1 | 0x04 | 0x08);
    esPara lone;
    lone.InsertString(u"abc", 3, 0, -1);
    lone.SetStyleIdx(through);
    lone.reset_cache(&f.sheet);
    EXPECT_EQ(lone.GetCache().GetFlags() & (PARA_CACHE::NO_TOP_EDGE | PARA_CACHE::NO_BOTTOM_EDGE),
              PARA_CACHE::NO_TOP_EDGE | PARA_CACHE::NO_BOTTOM_EDGE);

    f.Row(0, 0, 1000, 1000);
    f.Row(1, 0, 2000, 1000);
    f.Row(2, 0, 4000, 1000);
    f.Finish();
    f.column->OnPreshow(&f.sheet);
    ASSERT_NE(f.column->GetPapEdges(), nullptr) << "no band was collected";

    // 20 units to the pixel.
    layouttest::LogicalCanvas canvas(400, 400, 8000, 8000);
    {
        esRender render(&canvas.dc, &f.sheet);
        for (esPapEdge* edge = f.column->GetPapEdges(); edge; edge = edge->m_pNext) edge->Draw(&render, 1000, 0);
    }
    canvas.surface.SavePng(testsupport::OutputDir() + "/column_block.png");
    // Inside both rows (y 1000 to 3000 is pixels 50 to 150), well inside the frame: the fill.
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(200, 75), 0xFFFF0000, 16)) << std::hex << canvas.surface.Pixel(200, 75);
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(200, 125), 0xFFFF0000, 16));
    // The plain paragraph's row (y 4000 to 5000): nothing.
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(200, 225), 0xFFFFFFFF, 16)) << std::hex << canvas.surface.Pixel(200, 225);
    // The frame: dark pixels on the band's left side at the rows' middle (the band reaches 400
    // units left of the column, drawn 1000 units right: pixel 30).
    int dark = 0;
    for (int x = 24; x < 38; x++)
        if ((canvas.surface.Pixel(x, 100) & 0xFFFFFF) < 0x404040) ++dark;
    EXPECT_GT(dark, 0) << "no frame at the band's left side";
}
