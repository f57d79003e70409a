#include <gtest/gtest.h>
#include <string>
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

namespace
{
// A tabular page whose body is a grid of one column and rows cells; cell i holds lines[i]
// one-line paragraphs. The document owns the table.
esTopTable* TabularPage(esDocument& doc, std::initializer_list<int> lines)
{
    esDocPage* page = doc.InitFirstPage(ES_KIND_WRITING);
    auto* table = new esTopTable();
    table->SetGrid(1, (WORD)lines.size());
    table->SetTableMode(1);
    esCell* cell = table->GetFirstCell();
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
    static_cast<esTextPage*>(page)->SetTopTable(table);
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

TEST(PageTableLayout, TheFlowComposesTabsWithTheCellsOwnTabStep)
{
    const int steps[] = {3000, 6000};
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
        table->RecalcLayout(nullptr, 1);
        ASSERT_NE(para->GetChrPositions(), nullptr);
        // The character after the tab stands at the first step from the line's start.
        auto* row = dynamic_cast<esParaRow*>(para->GetFirstRow());
        ASSERT_NE(row, nullptr);
        tabEnd[i] = row->GetXPos(ePos(para, 2, ES_TRIM_NORMAL), 0) - row->GetXPos(ePos(para, 0, ES_TRIM_NORMAL), 0);
    }
    EXPECT_EQ(tabEnd[0], 3000);
    EXPECT_EQ(tabEnd[1], 6000);
}
