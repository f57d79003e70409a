#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/tables/escellsel.h"
#include "document/edit/escrosspagesel.h"
#include "document/edit/esselector.h"
#include "document/edit/estextsel.h"
#include "document/layout/esupdaterect.h"
#include "document/edit/tests/sel_fixture.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"

using seltest::Pages;

namespace
{
ePos In(esTable& table, int col, int row, int index)
{
    return ePos(table.GetCellByCR(col, row, FALSE)->GetFirst(), index, ES_TRIM_NORMAL);
}

// A cell selection placed in the table from the two positions.
void Place(esSelCell& item, esTable& table, const ePos& a, const ePos& b, WORD flags = 0)
{
    item.SetEnds(&table, a, b, flags);
    ASSERT_EQ(item.Update(), 1);
}

std::vector<LONG> Corners(const RECT& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

std::vector<int> Block(const esSelCell& item)
{
    return {item.row1(), item.row2(), item.col1(), item.col2()};
}

// Cell (0, 0) of a 3 x 4 grid made to span rows 0 and 1 (cell (0, 1) removed).
void MergeDown(esTable& table)
{
    esCell* top = table.GetCellByCR(0, 0, FALSE);
    esCell* below = table.GetCellByCR(0, 1, FALSE);
    top->m_wRow1 = 2;
    below->m_pBack->m_pNext = below->m_pNext;
    below->m_pNext->m_pBack = below->m_pBack;
    delete below;
}
} // namespace

// The block two cells span: rows and columns of both, or every column in row mode.
TEST(CellSelections, TheBlockCoversBothCells)
{
    esDataTable table;
    table.SetGrid(4, 4);
    esSelCell item;
    Place(item, table, In(table, 2, 0, 0), In(table, 0, 3, 0));
    EXPECT_EQ(Block(item), (std::vector<int>{0, 4, 0, 3}));
    EXPECT_EQ(item.GetFirstCell(), table.GetCellByCR(0, 0, FALSE));
    EXPECT_EQ(item.GetLastCell(), table.GetCellByCR(2, 3, FALSE));
    EXPECT_EQ(item.GetLastRow(), 4);
    EXPECT_EQ(item.GetFlags() & ES_SELF_UPDATED, ES_SELF_UPDATED);

    esSelCell rows;
    Place(rows, table, In(table, 2, 0, 0), In(table, 0, 3, 0), ES_SELF_ROWMODE);
    EXPECT_EQ(Block(rows), (std::vector<int>{0, 4, 0, 4}));

    // Containment: inside the block whole, outside nothing.
    EXPECT_EQ(item.IsContainBox(table.GetCellByCR(1, 2, FALSE)), (UINT)ES_CONTAIN_WHOLE);
    EXPECT_EQ(item.IsContainBox(table.GetCellByCR(3, 2, FALSE)), 0u);
    DWORD state = 0;
    item.GetSelState(nullptr, state);
    EXPECT_EQ(state, 0x2u | 0x260 | 0x4000 | 0x10000);
}

// A merged cell that starts above the block but reaches into it is not part of it.
TEST(CellSelections, AMergedCellReachingInFromAboveIsNotContained)
{
    esDataTable table;
    table.SetGrid(3, 4);
    MergeDown(table);
    esSelCell item;
    Place(item, table, In(table, 1, 1, 0), In(table, 2, 3, 0), ES_SELF_ROWMODE);
    esCell* merged = table.GetCellByCR(0, 0, FALSE);
    ASSERT_EQ(merged, table.GetCellByCR(0, 1, FALSE));
    EXPECT_EQ(item.IsContainBox(merged), 0u);
    EXPECT_EQ(item.IsContainBox(table.GetCellByCR(0, 2, FALSE)), (UINT)ES_CONTAIN_WHOLE);
    // The merged cell cuts the row-mode block's upper edge.
    EXPECT_EQ(table.IsRectSel(0, 3, 1, 4), 0);
    EXPECT_EQ(table.IsRectSel(0, 3, 0, 4), 1);
}

// Ends in one cell delete only the text between them; an empty range there deletes nothing.
// Across cells the block's cells lose their text.
TEST(CellSelections, DeletingKeepsWhatLiesOutsideTheSelection)
{
    esDataTable table;
    table.SetGrid(2, 2);
    seltest::FillCells(table, u"abcdef");
    esCell* cell = table.GetCellByCR(1, 0, FALSE);
    esSelCell one;
    one.SetEnds(&table, In(table, 1, 0, 1), In(table, 1, 0, 4), 0);
    ASSERT_EQ(one.Update(), 1);
    esCaret caret;
    one.DeleteSel(nullptr, &caret);
    EXPECT_EQ(linetest::Text(*cell->GetFirst()), u"aef");
    EXPECT_EQ(caret.Pos(), 1);
    esSelCell none;
    none.SetEnds(&table, In(table, 1, 0, 2), In(table, 1, 0, 2), 0);
    none.Update();
    none.DeleteSel(nullptr, &caret);
    EXPECT_EQ(linetest::Text(*cell->GetFirst()), u"aef");
    EXPECT_EQ(eCellRange(&table, none.GetSite1(), none.GetSite2(), 0).IsNoTextSel(), 1);

    esSelCell block;
    Place(block, table, In(table, 0, 1, 0), In(table, 1, 1, 6));
    block.DeleteSel(nullptr, &caret);
    EXPECT_EQ(linetest::Text(*table.GetCellByCR(0, 1, FALSE)->GetFirst()), u"");
    EXPECT_EQ(linetest::Text(*table.GetCellByCR(1, 1, FALSE)->GetFirst()), u"");
    EXPECT_EQ(linetest::Text(*table.GetCellByCR(0, 0, FALSE)->GetFirst()), u"abcdef");
    EXPECT_EQ(caret.Owner(), table.GetCellByCR(0, 1, FALSE)->GetFirst());
}

// The whole-table range is a row-mode block without site bits, hence rectangular.
TEST(CellSelections, AWholeTableRangeIsRectangular)
{
    esDataTable table;
    table.SetGrid(3, 3);
    MergeDown(table);
    const eCellRange all(&table);
    EXPECT_EQ(all.IsRectSel(), 1);
    EXPECT_EQ(all.IsBothSite(), 0);
    EXPECT_EQ(all.GetFirstCell(), table.GetFirstCell());
    EXPECT_EQ(all.GetLastCell(), table.GetLastCell());
    EXPECT_EQ(all.GetLastRow(), 3);
    EXPECT_EQ(all.IsSelected(table.GetCellByCR(2, 2, FALSE)), 1);
    esDataTable other;
    other.SetGrid(1, 1);
    EXPECT_EQ(all.IsSelected(other.GetFirstCell()), 0);
}

// The end part of a page table reached by a crossing selection: the page-wide end cell is
// selected from its beginning to the end site.
TEST(CellSelections, ThePageWideEndCellOfACrossingPartEndsAtTheSite)
{
    esTopTable top;
    top.SetGrid(1, 3);
    seltest::FillCells(top, u"abcdef");
    const esSite site(In(top, 0, 1, 4));
    const eCellRange part(&top, site, 0);
    EXPECT_EQ(part.GetFlags() & (ES_CR_END | ES_CR_FULLCELL2), ES_CR_END | ES_CR_FULLCELL2);
    eRange range;
    EXPECT_EQ(part.GetSelRange(top.GetCellByCR(0, 1, FALSE), range), (UINT)ES_CONTAIN_END);
    EXPECT_TRUE(range.pos1() == top.GetCellByCR(0, 1, FALSE)->begin());
    EXPECT_TRUE(range.pos2() == site);
    EXPECT_EQ(part.GetSelRange(top.GetCellByCR(0, 0, FALSE), range), (UINT)ES_CONTAIN_WHOLE);
    EXPECT_EQ(part.GetSelRange(top.GetCellByCR(0, 2, FALSE), range), 0u);
}

// Ends that came to lie in one box make a text item; in different cells the item stays.
TEST(CellSelections, CheckOwnerMakesATextItemForOneBox)
{
    esDataTable table;
    table.SetGrid(2, 1);
    seltest::FillCells(table, u"abcdef");
    esSelCell item;
    Place(item, table, In(table, 0, 0, 1), In(table, 0, 0, 3));
    esSelLine* line = item.CheckOwner();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetOwner(), table.GetFirstCell());
    delete line;
    esSelCell two;
    Place(two, table, In(table, 0, 0, 1), In(table, 1, 0, 3));
    EXPECT_EQ(two.CheckOwner(), nullptr);
}

// A selection from the third page to the sixth: pages 4 and 5 go, the two tables keep their
// parts outside the selection and join, and a caret on a removed page ends at the end of the
// first table.
TEST(CrossPageSelections, DeletingRemovesThePagesBetweenAndJoinsTheTables)
{
    Pages p(6);
    esSelector sel(nullptr);
    sel.Select(ePos(p.line(2, 1), 1, ES_TRIM_NORMAL), ePos(p.line(5, 0), 2, ES_TRIM_NORMAL), 0);
    ASSERT_EQ(sel.GetState(), ES_SS_CROSS);
    esSelCross* cross = static_cast<esSelCross*>(sel.first());
    EXPECT_EQ(cross->GetFirstPage(), p.pages[2]);
    EXPECT_EQ(cross->GetLastPage(), p.pages[5]);
    EXPECT_EQ(cross->GetFlags() & 0x1300, 0x1300);
    DWORD state = 0;
    cross->GetSelState(nullptr, state);
    EXPECT_EQ(state & 0x4006e, 0x4006eu);
    EXPECT_EQ(cross->IsContainBox(p.table(3)->GetFirstCell()), (UINT)ES_CONTAIN_WHOLE);
    EXPECT_EQ(cross->IsContainBox(p.table(2)->GetFirstCell()), 0u);
    int c1, c2, r1, r2;
    EXPECT_EQ(cross->GetCellRange(p.table(2), c1, c2, r1, r2), 0);

    // Flowing pages: the last page's section joins the first one's (table-mode sections never
    // merge).
    for (esTextPage* page : p.pages) page->GetTopTable()->SetTableMode(0);
    esCaret caret(p.line(4, 0), 1, ES_TRIM_NORMAL);
    esTextLine* kept = p.line(2, 1);
    esTextLine* lastBlock = p.line(5, 1);
    cross->DeleteSel(nullptr, &caret);
    ASSERT_EQ(p.Count(), 3) << "the pages between and the merged section's page go";
    EXPECT_EQ(p.list.GetFirstPage()->GetNext()->GetNext(), p.pages[2]);
    EXPECT_EQ(p.pages[2]->GetNext(), nullptr);
    esCell* into = p.table(2)->GetCellByCR(0, 1, FALSE);
    EXPECT_EQ(into->GetFirst(), kept);
    EXPECT_EQ(linetest::Text(*kept), u"pr0") << "the first block's rest joined the kept line";
    EXPECT_EQ(kept->m_pNext, nullptr);
    ASSERT_EQ(p.table(2)->GetRowCount(), 3) << "the other block follows as a block";
    EXPECT_EQ(p.table(2)->GetLastCell()->GetFirst(), lastBlock);
    EXPECT_EQ(linetest::Text(*lastBlock), u"p5r1");
    EXPECT_EQ(linetest::Text(*p.line(2, 0)), u"p2r0");
    EXPECT_EQ(caret.Owner(), kept);
    EXPECT_EQ(caret.Pos(), 1);
}

// Ends in one page table make no crossing item.
TEST(CrossPageSelections, EndsOnOnePageDoNotPlaceACrossing)
{
    Pages p(2);
    esSelCross item;
    item.SetEnds(&p.list, ePos(p.line(0, 0), 1, ES_TRIM_NORMAL), ePos(p.line(0, 1), 1, ES_TRIM_NORMAL), 0);
    EXPECT_EQ(item.Update(), 1);
    EXPECT_EQ(item.GetFirstPage(), nullptr);
    esUpdateRect rect(0, 0);
    EXPECT_EQ(item.GetBounding(&rect), 0);
}

// The stream of a selection from the third page to the fifth: the third page's cells, the fourth
// page whole, the value 896, then the fifth page's cells.
TEST(CrossPageSelections, TheStreamMarksTheLastPagesPart)
{
    Pages p(5);
    esStyleSheet sheet(nullptr);
    esSelCross item;
    const esSite start(ePos(p.line(2, 1), 1, ES_TRIM_NORMAL)), end(ePos(p.line(4, 0), 2, ES_TRIM_NORMAL));
    item.SetEnds(&p.list, start, end, 0);
    ASSERT_EQ(item.Update(), 1);
    zMemory got(256);
    {
        zArchive out(&got, 0);
        EXPECT_EQ(item.StreamData(out, &sheet), 1);
    }
    zMemory expected(256);
    {
        zArchive out(&expected, 0);
        esCell* cell = p.table(2)->GetCellByCR(0, 1, FALSE);
        cell->SerializeProperty(out, &sheet);
        eRange(start, cell->end()).StremLines(out, &sheet);
        p.pages[3]->Serialize(out, &sheet, 0);
    }
    const LONG prefix = expected.GetLength();
    ASSERT_GT(got.GetLength(), prefix + 2);
    EXPECT_EQ(memcmp(got.GetData(), expected.GetData(), (size_t)prefix), 0);
    const BYTE* bytes = static_cast<const BYTE*>(got.GetData());
    EXPECT_EQ(bytes[prefix] | (bytes[prefix + 1] << 8), 896);
}

// Everything the deletion changed is recorded in the open step: one undo brings the removed pages
// back in their places and the two tables' text as it was.
TEST(CrossPageSelections, OneUndoRestoresThePagesAndTheText)
{
    linetest::OpenHistory open;
    Pages p(4);
    p.list.GetID(0);
    for (esTextPage* page : p.pages)
    {
        page->GetID(0);
        for (esCell* cell = page->GetTopTable()->GetFirstCell(); cell; cell = cell->m_pNext)
        {
            cell->GetID(0);
            cell->GetFirst()->GetID(0);
        }
    }
    esSelCross item;
    item.SetEnds(&p.list, ePos(p.line(0, 1), 1, ES_TRIM_NORMAL), ePos(p.line(3, 0), 2, ES_TRIM_NORMAL), 0);
    ASSERT_EQ(item.Update(), 1);
    esCaret caret(p.line(0, 1), 1, ES_TRIM_NORMAL);
    item.DeleteSel(nullptr, &caret);
    ASSERT_EQ(p.Count(), 2);
    open.UndoLast();
    ASSERT_EQ(p.Count(), 4);
    esDocPage* second = p.list.GetFirstPage()->GetNext();
    ASSERT_TRUE(second->isKindOf(esTextPage::ID()));
    EXPECT_EQ(second->GetNext()->GetNext(), p.pages[3]);
    esTopTable* back = static_cast<esTextPage*>(second)->GetTopTable();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetRowCount(), 2);
    EXPECT_EQ(linetest::Text(*back->GetCellByCR(0, 1, FALSE)->GetFirst()), u"p1r1");
    EXPECT_EQ(back->GetLastCell()->m_pBack, back->GetFirstCell());
    EXPECT_EQ(linetest::Text(*p.line(0, 1)), u"p0r1");
    EXPECT_EQ(p.line(0, 1)->m_pNext, nullptr);
    EXPECT_EQ(linetest::Text(*p.line(3, 0)), u"p3r0");
    EXPECT_EQ(linetest::Text(*p.line(3, 1)), u"p3r1");
}

// A text stretch merged with a cell block that reaches into another cell becomes a cell block
// of the table; the caller owns the new item.
TEST(CellSelections, AMergeThatLeavesTheCellMakesACellBlock)
{
    esDataTable table;
    table.SetGrid(2, 1);
    seltest::FillCells(table, u"abcdef");
    esCell* left = table.GetCellByCR(0, 0, FALSE);
    esSelLine text(eRange(In(table, 0, 0, 1), In(table, 0, 0, 3)));
    esSelCell block;
    Place(block, table, In(table, 0, 0, 2), In(table, 1, 0, 6));
    esSelItem* merged = text.Union(&block);
    ASSERT_NE(merged, nullptr);
    ASSERT_NE(merged, &text);
    EXPECT_EQ(merged->GetType(), ES_SEL_CELL);
    EXPECT_EQ(merged->GetOwner(), &table);
    EXPECT_EQ(text.GetOwner(), left);
    EXPECT_EQ(text.GetSite1().Pos(), 1);
    delete merged;
}

// A cell block of a page table repaints the table's full width over the block's rows; a
// crossing selection repaints its first page from the first cell's row down, the pages between
// whole and its last page down to the rows the end reaches, each on its own page.
TEST(CellSelections, TheDirtyAreaFollowsTheRowAndColumnEdges)
{
    Pages p(4, 3);
    for (int i = 0; i < p.Count(); ++i)
    {
        p.pages[i]->RecalcLayout(10 + i, nullptr);
        for (int r = 0; r <= 3; ++r) p.table(i)->SetRowPos(r, r * 100);
    }
    esTopTable& table = *p.table(1);
    const int right = table.GetColPos(1);
    ASSERT_GT(right, 0);
    esSelCell block;
    Place(block, table, In(table, 0, 1, 0), In(table, 0, 2, 1));
    esUpdateRect rect(11, 0);
    EXPECT_EQ(block.GetBounding(&rect), 1);
    ASSERT_NE(rect.GetBounding(), nullptr);
    EXPECT_EQ(Corners(*rect.GetBounding()), (std::vector<LONG>{0, 100, right, 300}));

    // Seen from the first page of the crossing, the other pages join the repainted range.
    esSelCross cross;
    cross.SetEnds(&p.list, ePos(p.line(1, 1), 1, ES_TRIM_NORMAL), ePos(p.line(3, 0), 1, ES_TRIM_NORMAL), 0);
    ASSERT_EQ(cross.Update(), 1);
    esUpdateRect crossing(11, 0);
    EXPECT_EQ(cross.GetBounding(&crossing), 1);
    ASSERT_NE(crossing.GetBounding(), nullptr);
    EXPECT_EQ(Corners(*crossing.GetBounding()), (std::vector<LONG>{0, 100, right, 300}));
    EXPECT_EQ(crossing.GetStartGPage(), 11);
    EXPECT_EQ(crossing.GetEndGPage(), 13);
    // Seen from the last page: rows 0 up to the end cell's row.
    esUpdateRect fromLast(13, 0);
    cross.GetBounding(&fromLast);
    ASSERT_NE(fromLast.GetBounding(), nullptr);
    EXPECT_EQ(fromLast.GetBounding()->bottom, 100);
    EXPECT_EQ(fromLast.GetStartGPage(), 11);
}

// A data table's block repaints what its layout rows show of the block's grid rows, each slice
// placed by its row in its column.
TEST(CellSelections, ADataTableRepaintsTheSlicesOfItsLayoutRows)
{
    esDataTable table;
    table.SetGrid(1, 4);
    for (int r = 0; r <= 4; ++r) table.SetRowPos(r, r * 100);
    const RECT area{0, 0, 5000, 5000};
    esColumn column(nullptr, &area, 0);
    esTableRow row(&table, 0, 0);
    row.m_rcRow = zRect(200, 1000, 4200, 1400);
    row.m_pColumn = &column;
    table.m_pFirstRow = table.m_pLastRow = &row;
    esSelCell block;
    Place(block, table, In(table, 0, 1, 0), In(table, 0, 2, 0));
    esUpdateRect rect(0, 0);
    EXPECT_EQ(block.GetBounding(&rect), 1);
    ASSERT_NE(rect.GetBounding(), nullptr);
    EXPECT_EQ(Corners(*rect.GetBounding()), (std::vector<LONG>{200, 1100, 4200, 1300}));
    table.m_pFirstRow = table.m_pLastRow = nullptr;
}
