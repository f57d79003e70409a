#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include "document/testing/para_breaks.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/layout/escolumn.h"
#include "document/layout/escolumninfo.h"
#include "document/layout/eslinehead.h"
#include "document/layout/esnumallocator.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/esbultstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/equalcolumns_fixture.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/tabularpage_fixture.h"

namespace
{
// A tabular page whose body is a grid of one column and rows cells; cell i holds lines[i]
// one-line paragraphs. The document owns the table.
esTopTable* TabularPage(esDocument& doc, std::initializer_list<int> lines)
{
    auto fill = [&](esTopTable* grid)
    {
        esCell* cell = grid->GetFirstCell();
        for (int count : lines)
        {
            cell->RemoveAllItems();
            for (int i = 0; i < count; i++)
            {
                auto* para = new esPara();
                linetest::Fill(*para, u"line", 0);
                cell->Append(para);
            }
            cell = cell->m_pNext;
        }
    };
    esTopTable* table = tabletest::TabularFirstPage(doc, 1, (WORD)lines.size(), fill);
    doc.GetStyleSheet()->CheckMakeFont0();
    table->SetModifiedFlags(0);
    return table;
}

int LowestColumnBottom(esCell* cell, int pageHeight)
{
    int bottom = 0;
    for (esColumn* c = cell->GetFirstColumn(); c; c = c->m_pNext)
        bottom = std::max(bottom, c->GetPgIdx() * pageHeight + (int)c->m_rcColumn.bottom);
    return bottom;
}

// The line height of a laid-out one-line page.
int LineHeight(esDocument& doc)
{
    esTopTable* table = TabularPage(doc, {1});
    table->RecalcLayout(nullptr, 1);
    esColumn* column = table->GetFirstCell()->GetFirstColumn();
    return column ? column->m_rcColumn.Height() : 0;
}
} // namespace

TEST(PageTableLayout, CellsStackRowByRowAndEachStartsBelowTheTextAbove)
{
    esDocument doc(nullptr);
    esTopTable* table = TabularPage(doc, {3, 1, 2});
    table->RecalcLayout(nullptr, 1);
    ASSERT_FALSE(table->IsModified());
    EXPECT_EQ(table->GetPageCount(), 1);
    const int pageHeight = table->GetPageHeight();
    esCell* cells[3] = {table->GetCellByCR(0, 0, FALSE), table->GetCellByCR(0, 1, FALSE), table->GetCellByCR(0, 2, FALSE)};
    int previous = 0;
    for (int r = 0; r < 3; r++)
    {
        ASSERT_NE(cells[r]->GetFirstColumn(), nullptr) << r;
        const int rowTop = table->GetRowPos(r);
        EXPECT_EQ(rowTop, previous) << "row " << r << " starts where the row above ends";
        EXPECT_EQ(cells[r]->GetFirstColumn()->m_rcColumn.top, table->m_nY + rowTop + table->m_wTopMargin) << r;
        // The row ends below the cell's text by the bottom margin and the spacing.
        const int bottom = LowestColumnBottom(cells[r], pageHeight) - table->m_nY;
        if (r < 2)
        {
            EXPECT_EQ(table->GetRowPos(r + 1), bottom + table->m_wBottomMargin + table->m_wCellSpacing) << r;
        }
        EXPECT_FALSE(cells[r]->IsModified()) << r;
        previous = table->GetRowPos(r + 1);
    }
    EXPECT_GT(table->GetRowPos(1) - table->GetRowPos(0), table->GetRowPos(2) - table->GetRowPos(1))
        << "three lines stand taller than one";
    EXPECT_EQ(table->GetRowPos(3), pageHeight) << "the grid ends with the last local page";
}

TEST(PageTableLayout, ACellBelowATallerThanPageCellStartsOnTheNextPage)
{
    esDocument probe(nullptr);
    const int line = LineHeight(probe);
    ASSERT_GT(line, 0);
    esDocument doc(nullptr);
    esTopTable* table = TabularPage(doc, {1, 1});
    table->RecalcLayout(nullptr, 1);
    const int pageHeight = table->GetPageHeight();
    ASSERT_GT(pageHeight, 4 * line);
    // The first cell grows to one and a half pages.
    esCell* first = table->GetFirstCell();
    for (int i = 1; i < pageHeight * 3 / 2 / line; i++)
    {
        auto* para = new esPara();
        linetest::Fill(*para, u"more", 0);
        first->Append(para);
    }
    first->SetModifiedFlags(0);
    table->RecalcLayout(nullptr, 0);
    EXPECT_EQ(table->GetPageCount(), 2);
    esCell* second = first->m_pNext;
    ASSERT_NE(second->GetFirstColumn(), nullptr);
    EXPECT_EQ(second->GetFirstColumn()->GetPgIdx(), 1) << "the second row begins where the first ends";
    EXPECT_GT(table->GetRowPos(1), pageHeight);
    EXPECT_EQ(table->GetRowPos(2), 2 * pageHeight);
    EXPECT_NE(table->GetPageForm(1, 0), nullptr);

    // An edit that shrinks the first cell again brings the second back to the first page.
    first->RemoveParaRows();
    first->RemoveColumns();
    esTextLine* from = first->GetFirst()->m_pNext;
    esTextLine* last = from;
    while (last->m_pNext) last = last->m_pNext;
    first->DetachLines(from, last);
    while (from)
    {
        esTextLine* next = from->m_pNext;
        delete from;
        from = next;
    }
    first->SetModifiedFlags(0);
    table->RecalcLayout(nullptr, 0);
    EXPECT_EQ(table->GetPageCount(), 1);
    EXPECT_EQ(second->GetFirstColumn()->GetPgIdx(), 0);
    EXPECT_LT(table->GetRowPos(1), pageHeight);
}

TEST(PageTableLayout, TheLayoutFindsThePageHeightChangedOnlyWhenItDiffersFromTheLastWholeLayout)
{
    esDocument doc(nullptr);
    esTopTable* table = TabularPage(doc, {1500});
    auto* cell = table->GetFirstCell();
    auto shorter = [&] {
        RECT m = table->GetMargins();
        m.bottom += 2000;
        table->ResetRcmm(&m);
    };
    auto edit = [&] { cell->GetFirst()->SetModifiedFlags(0); };
    // Each step, then whether the layout ran with another page height than the layout before.
    struct Step
    {
        const char* name;
        std::function<void()> before;
        int firstPages;
        DWORD changed;
    };
    const Step steps[] = {
        {"first layout", [] {}, 0, 1},
        {"again", edit, 0, 0},
        {"in part", edit, 1, 0},
        {"whole after a part of the same height", edit, 0, 0},
        {"shorter pages", shorter, 0, 1},
        {"shorter again, in part", shorter, 1, 1},
        // The pages the part left were laid out last at the height before.
        {"whole after a part of a new height", edit, 0, 1},
        {"whole again", edit, 0, 0},
    };
    for (const Step& step : steps)
    {
        step.before();
        if (step.firstPages)
            table->RecalcLayoutFirst(nullptr, 1, step.firstPages);
        else
            table->RecalcLayout(nullptr, 1);
        EXPECT_EQ(table->GetLastHeightChanged(), step.changed) << step.name;
        EXPECT_EQ(table->IsLayoutPending(), step.firstPages != 0) << step.name;
    }
    // A part laid out to its end counts as a whole layout.
    shorter();
    table->RecalcLayoutFirst(nullptr, 1, 1);
    EXPECT_EQ(table->GetLastHeightChanged(), 1u);
    while (table->ContinueLayout(4096)) {}
    ASSERT_FALSE(table->IsLayoutPending());
    edit();
    table->RecalcLayout(nullptr, 1);
    EXPECT_EQ(table->GetLastHeightChanged(), 0u);
}

TEST(PageTableLayout, TheFlowComposesTabsWithTheCellsOwnTabStep)
{
    const int steps[] = {3000, 6000};
    // The whole layout, and the one that stops after the first pages, open the cell's flow alike.
    for (int firstPages : {0, 1})
    {
        int tabEnd[2] = {0, 0};
        for (int i = 0; i < 2; i++)
        {
            esDocument doc(nullptr);
            esTopTable* table = TabularPage(doc, {0});
            auto* cell = static_cast<esCellEx*>(table->GetFirstCell());
            cell->SetTabStep((WORD)steps[i]);
            auto* para = new esPara();
            linetest::Fill(*para, u"a\tb", 0);
            cell->Append(para);
            table->SetModifiedFlags(0);
            if (firstPages)
                table->RecalcLayoutFirst(nullptr, 1, firstPages);
            else
                table->RecalcLayout(nullptr, 1);
            ASSERT_NE(para->GetChrPositions(), nullptr);
            // The character after the tab stands at the first step from the line's start.
            auto* row = dynamic_cast<esParaRow*>(para->GetFirstRow());
            ASSERT_NE(row, nullptr);
            tabEnd[i] = row->GetXPos(ePos(para, 2, ES_TRIM_NORMAL), 0) - row->GetXPos(ePos(para, 0, ES_TRIM_NORMAL), 0);
            while (table->ContinueLayout(4096)) {}
            EXPECT_FALSE(table->IsLayoutPending());
        }
        EXPECT_EQ(tabEnd[0], 3000) << firstPages;
        EXPECT_EQ(tabEnd[1], 6000) << firstPages;
    }
}

namespace
{
using columnstest::EqualColumns;

// A tabular page of one cell holding lines one-line paragraphs in the given column settings
// (owned by the cell from then on; null for none), laid out.
esTopTable* ColumnPage(esDocument& doc, int lines, esColumnInfo* columns)
{
    esTopTable* table = TabularPage(doc, {lines});
    static_cast<esCellEx*>(table->GetFirstCell())->ResetColumnInfo(columns);
    table->SetModifiedFlags(0);
    table->RecalcLayout(nullptr, 1);
    return table;
}

// The paragraph rows of each laid-out column of the cell, in order.
std::vector<std::vector<esParaRow*>> ColumnRows(esCell* cell)
{
    std::vector<std::vector<esParaRow*>> columns;
    for (esColumn* c = cell->GetFirstColumn(); c; c = c->m_pNext)
    {
        columns.emplace_back();
        for (esBaseRow* r = c->GetFirstRow(); r; r = r->m_pNext)
            if (auto* row = dynamic_cast<esParaRow*>(r)) columns.back().push_back(row);
    }
    return columns;
}

std::vector<int> RowCounts(esCell* cell)
{
    std::vector<int> counts;
    for (const auto& rows : ColumnRows(cell)) counts.push_back((int)rows.size());
    return counts;
}

using layouttest::SetBreaks;
} // namespace

// A short text in a cell of two or three balanced columns is spread over the columns of its page
// (the first column never shorter than a later one); without the balancing flag it stays in the
// first column. The columns stand side by side at the settings' widths and gaps, equally tall.
TEST(PageCellColumns, BalancedColumnsShareTheLastPagesLines)
{
    struct Case
    {
        int columns;
        int lines;
        std::vector<int> rows;
    };
    // A cut at a row's middle that leaves no column deeper than the first, tried from the
    // smallest: nine lines in two columns end 5 and 4, ten in three 4, 4 and 2.
    const Case cases[] = {
        {2, 2, {1, 1}}, {2, 9, {5, 4}}, {3, 9, {3, 3, 3}}, {3, 10, {4, 4, 2}}, {3, 7, {3, 3, 1}},
    };
    for (const Case& c : cases)
    {
        esDocument doc(nullptr);
        esTopTable* table = ColumnPage(doc, c.lines, EqualColumns(c.columns, true));
        auto* cell = static_cast<esCellEx*>(table->GetFirstCell());
        EXPECT_EQ(table->GetPageCount(), 1) << c.columns << "x" << c.lines;
        EXPECT_EQ(RowCounts(cell), c.rows) << c.columns << " columns, " << c.lines << " lines";
        const esColumnInfo* info = cell->GetColumnInfo();
        int i = 0;
        for (esColumn* col = cell->GetFirstColumn(); col; col = col->m_pNext, i++)
        {
            EXPECT_EQ(col->GetPgIdx(), 0);
            EXPECT_EQ(col->GetColID(), i);
            EXPECT_EQ(col->m_rcColumn.Width(), info->GetColumnWidth(i) * 40) << i;
            EXPECT_EQ(col->m_rcColumn.top, cell->GetFirstColumn()->m_rcColumn.top) << i;
            EXPECT_EQ(col->m_rcColumn.Height(), cell->GetFirstColumn()->m_rcColumn.Height()) << "unified " << i;
            if (i > 0)
            {
                const int step = (info->GetColumnWidth(0) + info->GetColumnOffset(0)) * 40;
                EXPECT_EQ(col->m_rcColumn.left, cell->GetFirstColumn()->m_rcColumn.left + i * step) << i;
            }
        }
        // The same text without balancing fills the first column only.
        esDocument plain(nullptr);
        esTopTable* unbalanced = ColumnPage(plain, c.lines, EqualColumns(c.columns, false));
        EXPECT_EQ(RowCounts(unbalanced->GetFirstCell()), std::vector<int>({c.lines}));
    }
}

// A column break sends the text on to the next column of the page, and a page whose columns
// were set by a break is not balanced.
TEST(PageCellColumns, AColumnBreakStartsTheNextColumnAndKeepsThePageUnbalanced)
{
    esDocument doc(nullptr);
    esTopTable* table = TabularPage(doc, {6});
    auto* cell = static_cast<esCellEx*>(table->GetFirstCell());
    cell->ResetColumnInfo(EqualColumns(3, true));
    SetBreaks(doc.GetStyleSheet(), static_cast<esPara*>(cell->GetFirst()->m_pNext->m_pNext), 0x2000);
    table->SetModifiedFlags(0);
    table->RecalcLayout(nullptr, 1);
    EXPECT_EQ(RowCounts(cell), std::vector<int>({2, 4}));
    const auto rows = ColumnRows(cell);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].front()->GetPara(), cell->GetFirst()->m_pNext->m_pNext) << "the broken paragraph heads column 2";
    EXPECT_EQ(rows[1].front()->m_rcRow.top, rows[0].front()->m_rcRow.top);
    EXPECT_EQ(table->GetPageCount(), 1);
}

// Numbered paragraphs count on from column to column in reading order.
TEST(PageCellColumns, NumbersRunOnAcrossTheColumns)
{
    esNumAllocator::ResetQuestionState();
    esDocument doc(nullptr);
    esTopTable* table = TabularPage(doc, {8});
    auto* cell = static_cast<esCellEx*>(table->GetFirstCell());
    cell->ResetColumnInfo(EqualColumns(3, true));
    esStyleSheet* sheet = doc.GetStyleSheet();
    esParaStyle* style = static_cast<esPara*>(cell->GetFirst())->GetStyle(sheet)->Clone();
    style->m_wBullet = (WORD)sheet->m_bulletSheet.GetIndex(new esBultStyle(0));
    const WORD numbered = (WORD)sheet->m_paraSheet.GetIndex(style);
    for (esTextLine* l = cell->GetFirst(); l; l = l->m_pNext) static_cast<esPara*>(l)->ResetParaSIdx(numbered, nullptr);
    table->SetModifiedFlags(0);
    table->RecalcLayout(nullptr, 1);
    std::vector<UINT> shown;
    const auto columns = ColumnRows(cell);
    EXPECT_EQ(columns.size(), 3u);
    for (const auto& rows : columns)
        for (esParaRow* row : rows)
        {
            esPara* para = row->GetPara();
            ASSERT_TRUE(para->GetBullet() && !para->GetBullet()->GetNumStr().empty());
            shown.push_back(para->GetBullet()->GetNumStr().back());
        }
    EXPECT_EQ(shown, std::vector<UINT>({1, 2, 3, 4, 5, 6, 7, 8}));
    esNumAllocator::ResetQuestionState();
}

// Settings of one column change nothing: the same lines take the same places and pages as in a
// cell without settings. Two columns hold twice the lines of a page: full pages stay full and
// only the last page is balanced.
TEST(PageCellColumns, OneColumnLaysOutAsNoneAndFullPagesStayFull)
{
    esDocument probe(nullptr);
    const int line = LineHeight(probe);
    ASSERT_GT(line, 0);
    esDocument sizing(nullptr);
    const int pageHeight = ColumnPage(sizing, 1, nullptr)->GetPageHeight();
    const int perPage = (pageHeight - 1000) / line;
    ASSERT_GT(perPage, 4);
    const int lines = perPage * 3 / 2;

    esDocument none(nullptr), one(nullptr);
    esTopTable* a = ColumnPage(none, lines, nullptr);
    esTopTable* b = ColumnPage(one, lines, EqualColumns(1, true));
    EXPECT_EQ(a->GetPageCount(), 2);
    EXPECT_EQ(b->GetPageCount(), a->GetPageCount());
    for (int r = 0; r <= 1; r++) EXPECT_EQ(b->GetRowPos(r), a->GetRowPos(r)) << r;
    esColumn* ca = a->GetFirstCell()->GetFirstColumn();
    esColumn* cb = b->GetFirstCell()->GetFirstColumn();
    for (; ca && cb; ca = ca->m_pNext, cb = cb->m_pNext)
    {
        EXPECT_EQ(ca->m_rcColumn.left, cb->m_rcColumn.left);
        EXPECT_EQ(ca->m_rcColumn.top, cb->m_rcColumn.top);
        EXPECT_EQ(ca->m_rcColumn.right, cb->m_rcColumn.right);
        EXPECT_EQ(ca->m_rcColumn.bottom, cb->m_rcColumn.bottom);
        EXPECT_EQ(ca->GetPgIdx(), cb->GetPgIdx());
    }
    EXPECT_EQ(ca, nullptr);
    EXPECT_EQ(cb, nullptr);

    // Two and a half columns' worth in two columns: page 0 full, page 1 split about evenly.
    esDocument two(nullptr);
    esTopTable* t = ColumnPage(two, perPage * 5 / 2, EqualColumns(2, true));
    EXPECT_EQ(t->GetPageCount(), 2);
    std::vector<int> pages;
    for (esColumn* c = t->GetFirstCell()->GetFirstColumn(); c; c = c->m_pNext) pages.push_back(c->GetPgIdx());
    EXPECT_EQ(pages, std::vector<int>({0, 0, 1, 1}));
    const std::vector<int> counts = RowCounts(t->GetFirstCell());
    ASSERT_EQ(counts.size(), 4u);
    EXPECT_EQ(counts[0], counts[1]) << "a full page keeps its columns full";
    EXPECT_GE(counts[2], counts[3]);
    EXPECT_LE(counts[2] - counts[3], 1);
    EXPECT_EQ(counts[0] + counts[1] + counts[2] + counts[3], perPage * 5 / 2);
}

namespace
{
const short kKeptMark = 0x5A5A;

// Marks every laid-out column of the table, so that a later layout shows which cells it kept.
void MarkAllColumns(esTopTable* table)
{
    for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
        for (esColumn* c = cell->GetFirstColumn(); c; c = c->m_pNext) c->m_nNumber = kKeptMark;
}

bool Kept(esCell* cell)
{
    return cell->GetFirstColumn() && cell->GetFirstColumn()->m_nNumber == kKeptMark;
}

// A grid of one-line cells (3 x 3 unless told), laid out.
esTopTable* Grid(esDocument& doc, WORD cols = 3, WORD rows = 3)
{
    auto fill = [](esTopTable* grid)
    {
        for (esCell* cell = grid->GetFirstCell(); cell; cell = cell->m_pNext)
        {
            cell->RemoveAllItems();
            auto* para = new esPara();
            linetest::Fill(*para, u"cell", 0);
            cell->Append(para);
        }
    };
    esTopTable* table = tabletest::TabularFirstPage(doc, cols, rows, fill);
    doc.GetStyleSheet()->CheckMakeFont0();
    table->SetModifiedFlags(0);
    table->RecalcLayout(nullptr, 1);
    return table;
}
} // namespace

// A layout that a change of text asks for lays out again the cell that changed and the cells it
// moves; the others keep their columns, and the result is the one a whole layout gives.
TEST(PageTableLayout, ALayoutAfterTypingRedoesOnlyTheCellsThatChangedOrMoved)
{
    esDocument doc(nullptr);
    esTopTable* table = Grid(doc);
    esCell* middle = table->GetCellByCR(1, 1, FALSE);
    const std::vector<int> rows = {table->GetRowPos(0), table->GetRowPos(1), table->GetRowPos(2), table->GetRowPos(3)};

    // A letter that leaves the cell one line high.
    MarkAllColumns(table);
    auto* para = static_cast<esPara*>(middle->GetFirst());
    para->InsertString(u"x", 1, 0, 0);
    para->SetModifiedFlags(0);
    ASSERT_TRUE(table->IsModified());
    table->RecalcLayout(nullptr, 0);
    EXPECT_FALSE(table->IsModified());
    for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
        EXPECT_EQ(Kept(cell), cell != middle) << cell->m_wCol0 << "," << cell->m_wRow0;
    EXPECT_EQ(std::vector<int>({table->GetRowPos(0), table->GetRowPos(1), table->GetRowPos(2), table->GetRowPos(3)}),
              rows);
    EXPECT_EQ(table->GetPageCount(), 1);

    // A second line in the middle row moves the row below it: those cells are laid out again,
    // the rows above and the middle row's other cells stay.
    MarkAllColumns(table);
    auto* second = new esPara();
    linetest::Fill(*second, u"more", 0);
    middle->Append(second);
    middle->SetModifiedFlags(0);
    table->RecalcLayout(nullptr, 0);
    for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
        EXPECT_EQ(Kept(cell), cell != middle && cell->m_wRow0 < 2) << cell->m_wCol0 << "," << cell->m_wRow0;
    EXPECT_GT(table->GetRowPos(2), rows[2]);
    esCell* below = table->GetCellByCR(0, 2, FALSE);
    EXPECT_EQ(below->GetFirstColumn()->m_rcColumn.top, table->m_nY + table->GetRowPos(2) + table->m_wTopMargin);

    // The same positions as a whole layout of the same text; a forced layout keeps nothing.
    const std::vector<int> quick = {table->GetRowPos(1), table->GetRowPos(2), table->GetRowPos(3)};
    MarkAllColumns(table);
    table->RecalcLayout(nullptr, 1);
    for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext) EXPECT_FALSE(Kept(cell));
    EXPECT_EQ(std::vector<int>({table->GetRowPos(1), table->GetRowPos(2), table->GetRowPos(3)}), quick);

    // New column settings in a clean cell: it is laid out again though its text did not change.
    MarkAllColumns(table);
    esCell* corner = table->GetCellByCR(2, 2, FALSE);
    static_cast<esCellEx*>(corner)->ResetColumnInfo(EqualColumns(2, true));
    para->SetModifiedFlags(0);
    table->RecalcLayout(nullptr, 0);
    EXPECT_FALSE(Kept(corner));
    EXPECT_TRUE(Kept(table->GetCellByCR(0, 0, FALSE)));
}

// Typing in the last cell of a table with margins whose middle cell runs onto the next page:
// the cells before it keep their columns, and the rows end where a whole layout ends them (a
// kept cell's end is the one its own layout measured, not one measured by a flow not yet opened).
TEST(PageTableLayout, CellsKeptBeforeTheTypedOneEndTheirRowsAsAWholeLayoutDoes)
{
    esDocument doc(nullptr);
    esTopTable* table = tabletest::TabularFirstPage(doc, 1, 3);
    const RECT margins{10000, 10000, 10000, 10000};
    table->ResetRcmm(&margins);
    doc.GetStyleSheet()->CheckMakeFont0();
    int row = 0;
    esPara* last = nullptr;
    for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext, ++row)
    {
        cell->RemoveAllItems();
        for (int i = 0; i < (row == 1 ? 120 : 1); i++)
        {
            last = new esPara();
            linetest::Fill(*last, u"line", 0);
            cell->Append(last);
        }
    }
    table->SetModifiedFlags(0);
    table->RecalcLayout(nullptr, 1);
    ASSERT_GT(table->m_nY, 0);
    ASSERT_GE(table->GetPageCount(), 2);
    ASSERT_GE(table->GetCellByCR(0, 1, FALSE)->GetLastColumn()->GetPgIdx(), 1) << "the middle cell runs on";

    MarkAllColumns(table);
    last->InsertString(u"x", 1, 0, 0);
    last->SetModifiedFlags(0);
    table->RecalcLayout(nullptr, 0);
    EXPECT_TRUE(Kept(table->GetFirstCell()));
    EXPECT_TRUE(Kept(table->GetCellByCR(0, 1, FALSE)));
    const std::vector<int> quick = {table->GetRowPos(1), table->GetRowPos(2), table->GetRowPos(3)};
    const int pages = table->GetPageCount();
    const int lastTop = table->GetCellByCR(0, 2, FALSE)->GetFirstColumn()->m_rcColumn.top;
    const int lastPage = table->GetCellByCR(0, 2, FALSE)->GetFirstColumn()->GetPgIdx();

    table->RecalcLayout(nullptr, 1);
    EXPECT_EQ(std::vector<int>({table->GetRowPos(1), table->GetRowPos(2), table->GetRowPos(3)}), quick);
    EXPECT_EQ(table->GetPageCount(), pages);
    EXPECT_EQ(table->GetCellByCR(0, 2, FALSE)->GetFirstColumn()->m_rcColumn.top, lastTop);
    EXPECT_EQ(table->GetCellByCR(0, 2, FALSE)->GetFirstColumn()->GetPgIdx(), lastPage);
}

// A modified cell keeps the character relations its restyling has just rebuilt instead of
// making them twice: every paragraph's relations and positions, edited or not, equal what a
// full recalculation of that paragraph gives afterwards.
TEST(PageTableLayout, ARelaidCellsParagraphsHaveTheRelationsAFullRecalculationGives)
{
    esDocument doc(nullptr);
    esTopTable* table = TabularPage(doc, {3});
    table->RecalcLayout(nullptr, 1);
    esCell* cell = table->GetFirstCell();
    std::vector<esPara*> paras;
    for (esTextLine* l = cell->GetFirst(); l; l = l->m_pNext) paras.push_back(static_cast<esPara*>(l));
    ASSERT_EQ(paras.size(), 3u);
    // Breaks open up after the space and around the ideographs; the last paragraph is left alone.
    paras[0]->InsertString(u" \u6392\u7248-", 4, 0, 2);
    paras[1]->InsertString(u"\u3002x", 2, 0, 4);
    ASSERT_TRUE(cell->IsModified());
    table->RecalcLayout(nullptr, 1);
    for (size_t k = 0; k < paras.size(); k++)
    {
        esPara* para = paras[k];
        std::vector<DWORD> laid;
        for (int i = 0; i < para->length(); i++) laid.push_back(para->GetChrFlags(i));
        const int width = para->GetChrPositions()[para->length()].x;
        para->RecalcLayout(nullptr, doc.GetStyleSheet(), 1, nullptr);
        for (int i = 0; i < para->length(); i++) EXPECT_EQ(laid[(size_t)i], para->GetChrFlags(i)) << k << " at " << i;
        EXPECT_EQ(width, para->GetChrPositions()[para->length()].x) << k;
    }
    EXPECT_NE(paras[0]->GetChrFlags(2), paras[0]->GetChrFlags(0)) << "the inserted space may break";
}

// A keystroke in a cell of a 30 x 30 table lays out that cell, then only the rows whose place it
// changed: a letter that keeps the row's height lays out the one cell; letters that wrap it to
// more lines, or their removal, lay out the cell and every cell of the rows it moved, and the
// rows stand where a whole layout puts them.
TEST(PageTableLayout, AKeystrokeInABigTableLaysOutItsCellAndOnlyTheRowsItMoves)
{
    esDocument doc(nullptr);
    const int n = 30;
    esTopTable* table = Grid(doc, n, n);
    ASSERT_EQ(table->GetCellLayouts(), n * n) << "the first layout lays out every cell";
    esCell* cell = table->GetCellByCR(12, 14, FALSE);
    auto* para = static_cast<esPara*>(cell->GetFirst());
    auto rowTops = [&] {
        std::vector<int> tops;
        for (int r = 0; r <= n; r++) tops.push_back(table->GetRowPos(r));
        return tops;
    };
    const std::u16string wrap(40, u'w');
    const struct
    {
        const char* what;
        std::function<void()> edit;
        bool moves;
    } cases[] = {
        {"a letter", [&] { para->InsertString(u"x", 1, 0, 0); }, false},
        {"a letter out", [&] { para->DeleteForRange(0, 1, 1); }, false},
        {"letters that wrap", [&] { para->InsertString(wrap.data(), (int)wrap.size(), 0, 0); }, true},
        {"the letters out", [&] { para->DeleteForRange(0, (int)wrap.size(), 1); }, true},
    };
    for (const auto& c : cases)
    {
        const std::vector<int> before = rowTops();
        c.edit();
        para->SetModifiedFlags(0);
        const int laid = table->GetCellLayouts();
        table->RecalcLayout(nullptr, 0);
        const std::vector<int> after = rowTops();
        int moved = 0;
        for (int r = 0; r < n; r++) moved += after[(size_t)r] != before[(size_t)r];
        EXPECT_EQ(moved > 0, c.moves) << c.what;
        if (c.moves)
        {
            EXPECT_EQ(moved, n - 15) << c.what << ": the rows below the cell's";
        }
        EXPECT_EQ(table->GetCellLayouts() - laid, 1 + n * moved) << c.what;
        EXPECT_FALSE(table->IsModified()) << c.what;

        // A whole layout puts the rows where the quick one did.
        const int pages = table->GetPageCount();
        table->RecalcLayout(nullptr, 1);
        EXPECT_EQ(rowTops(), after) << c.what;
        EXPECT_EQ(table->GetPageCount(), pages) << c.what;
    }
}

// The numbering a quick layout hands on is the one a whole layout hands on: a paragraph numbered
// now in a table that numbered nothing so far, with plain paragraphs after it that close its
// list, then another one while the first stands.
TEST(PageTableLayout, AQuickLayoutHandsOnTheNumberingAWholeLayoutHandsOn)
{
    esNumAllocator::ResetQuestionState();
    esDocument doc(nullptr);
    esTopTable* table = Grid(doc, 1, 4);
    table->RecalcLayout(nullptr, 0);
    esStyleSheet* sheet = doc.GetStyleSheet();
    auto paraOf = [&](int row) { return static_cast<esPara*>(table->GetCellByCR(0, row, FALSE)->GetFirst()); };
    esParaStyle* style = paraOf(0)->GetStyle(sheet)->Clone();
    style->m_wBullet = (WORD)sheet->m_bulletSheet.GetIndex(new esBultStyle(0));
    // Deeper than the plain paragraphs, which close its list after it.
    style->SetLevel(2);
    const WORD numbered = (WORD)sheet->m_paraSheet.GetIndex(style);
    auto levels = [](const esNumAllocator* a) {
        return a ? std::vector<UINT>(a->GetLevels().begin(), a->GetLevels().end()) : std::vector<UINT>();
    };
    auto numbers = [](const esNumAllocator* a) {
        std::vector<std::pair<UINT, UINT>> v;
        if (a)
            for (auto [level, number] : a->GetLevelNumbers()) v.emplace_back(level, number);
        return v;
    };
    for (int row : {1, 3})
    {
        paraOf(row)->ResetParaSIdx(numbered, nullptr);
        paraOf(row)->SetModifiedFlags(0);
        const esNumAllocatorEx* quick = table->RecalcLayout(nullptr, 0);
        const auto quickLevels = levels(quick);
        const auto quickNumbers = numbers(quick);
        ASSERT_TRUE(paraOf(row)->GetBullet()) << row;
        const std::vector<UINT> shown = paraOf(row)->GetBullet()->GetNumStr();
        table->SetModifiedFlags(0);
        const esNumAllocatorEx* whole = table->RecalcLayout(nullptr, 1);
        EXPECT_EQ(quickLevels, levels(whole)) << "numbered row " << row;
        EXPECT_EQ(quickNumbers, numbers(whole)) << "numbered row " << row;
        EXPECT_EQ(shown, paraOf(row)->GetBullet()->GetNumStr()) << "numbered row " << row;
    }
    esNumAllocator::ResetQuestionState();
}

// A clean cell emptied without being marked, then a keystroke in another cell: the layout gives
// the empty cell its paragraph and lays it out, as a whole layout does, rather than keeping the
// columns of the text it no longer holds.
TEST(PageTableLayout, ACellEmptiedWithoutAMarkGetsItsParagraphAtTheNextKeystroke)
{
    esDocument doc(nullptr);
    esTopTable* table = Grid(doc, 3, 3);
    table->RecalcLayout(nullptr, 0);
    esCell* emptied = table->GetCellByCR(2, 2, FALSE);
    emptied->RemoveAllItems();
    auto* para = static_cast<esPara*>(table->GetCellByCR(0, 0, FALSE)->GetFirst());
    para->InsertString(u"x", 1, 0, 0);
    para->SetModifiedFlags(0);
    table->RecalcLayout(nullptr, 0);
    ASSERT_NE(emptied->GetFirst(), nullptr);
    ASSERT_NE(emptied->GetFirstColumn(), nullptr);
    int rows = 0;
    for (esBaseRow* r = emptied->GetFirstColumn()->GetFirstRow(); r; r = r->m_pNext)
        if (auto* row = dynamic_cast<esParaRow*>(r))
        {
            EXPECT_EQ(row->GetPara(), emptied->GetFirst());
            ++rows;
        }
    EXPECT_EQ(rows, 1);
}
