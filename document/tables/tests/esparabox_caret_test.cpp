// Paragraph boxes: the caret leaving a box for its neighbour and entering a box, the width of the
// first laid-out column, the paragraph models a box contributes and the removal of a head.
#include <gtest/gtest.h>

#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/layout/escolumn.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/text/escaret.h"

namespace
{
// A one-row table whose cells hold the texts, one paragraph each.
void Cells(esTable& table, std::initializer_list<std::u16string> texts)
{
    table.SetGrid((WORD)texts.size(), 1);
    esCell* cell = table.GetFirstCell();
    for (const std::u16string& text : texts)
    {
        linetest::Fill(*cell->GetFirst(), text, 0);
        cell = cell->m_pNext;
    }
}
} // namespace

// Leaving a cell goes to the neighbouring cell, at its end going left and at its start going
// right; the first and last cells have no neighbour to go to and keep the caret.
TEST(ParaBoxCaret, LeavingABoxEntersItsNeighbour)
{
    esTable table;
    Cells(table, {u"ab", u"cde"});
    esCell* first = table.GetFirstCell();
    esCell* second = first->m_pNext;

    esCaret caret(second->GetFirst(), 0, ES_TRIM_BEFORE);
    second->CaretMove(ES_VK_LEFT, 4, &caret);
    EXPECT_EQ(caret.Owner(), first->GetFirst());
    EXPECT_EQ(caret.Pos(), 2);

    first->CaretMove(39, 4, &caret);
    EXPECT_EQ(caret.Owner(), second->GetFirst());
    EXPECT_EQ(caret.Pos(), 0);

    esCaret kept(first->GetFirst(), 1, ES_TRIM_NORMAL);
    first->CaretMove(ES_VK_LEFT, 4, &kept);
    second->CaretMove(39, 4, &kept);
    EXPECT_EQ(kept.Owner(), first->GetFirst());
    EXPECT_EQ(kept.Pos(), 1);
}

// Entering a box going left lands at the end of its last line, otherwise at the start of its
// first.
TEST(ParaBoxCaret, EnteringABoxUsesItsOuterLines)
{
    esTable table;
    table.SetGrid(1, 1);
    esCell* cell = table.GetFirstCell();
    cell->RemoveAllItems();
    linetest::Build(*cell, {u"one", u"two!"}, true);
    esCaret caret;
    cell->CaretMove(ES_VK_LEFT, 2, &caret);
    EXPECT_EQ(caret.Owner(), cell->GetLast());
    EXPECT_EQ(caret.Pos(), 4);
    cell->CaretMove(40, 1, &caret);
    EXPECT_EQ(caret.Owner(), cell->GetFirst());
    EXPECT_EQ(caret.Pos(), 0);
}

// Before any layout the box claims the free width; afterwards the first column's.
TEST(ParaBoxLayout, TheBoxWidthIsTheFirstColumns)
{
    esTable table;
    table.SetGrid(1, 1);
    EXPECT_EQ(table.GetFirstCell()->GetBoxWidth(), 64000);

    esDocument doc(nullptr);
    auto* page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    esCell* cell = page->GetTopTable()->GetFirstCell();
    linetest::Fill(*cell->GetFirst(), u"text", 0);
    page->GetTopTable()->SetModifiedFlags(0);
    doc.AdjustLayoutPages(1);
    const esColumn* column = cell->GetFirstColumn();
    ASSERT_NE(column, nullptr);
    EXPECT_GT(column->m_rcColumn.Width(), 0);
    EXPECT_EQ(cell->GetBoxWidth(), column->m_rcColumn.Width());
}

// Each distinct paragraph gives one model; a model the box already holds is not added again.
TEST(ParaBoxModels, EqualParagraphsGiveOneModel)
{
    esTable table;
    table.SetGrid(1, 1);
    esCell* cell = table.GetFirstCell();
    cell->RemoveAllItems();
    linetest::Build(*cell, {u"a", u"b", u"c"}, true);
    static_cast<esPara*>(cell->GetLast())->SetStyleIdx(3);

    esParaModelBox models;
    cell->LoadParaModels(&models, nullptr);
    int count = 0;
    for (esTextLine* line = models.GetFirst(); line; line = line->m_pNext)
        count++;
    EXPECT_EQ(count, 2);
    cell->LoadParaModels(&models, nullptr);
    int again = 0;
    for (esTextLine* line = models.GetFirst(); line; line = line->m_pNext)
        again++;
    EXPECT_EQ(again, 2);
}

// Removing a head: the paragraphs of the feature whose style has that head take a copy of the
// style without it; another head or another feature is left alone.
TEST(ParaBoxHeads, RemovingAHeadRestylesTheMatchingParagraphs)
{
    esStyleSheet sheet(nullptr);
    esParaStyle* headed = new esParaStyle();
    headed->m_wAutoHead = 5;
    const WORD withHead = (WORD)sheet.m_paraSheet.GetIndex(headed);
    esTable table;
    table.SetGrid(1, 1);
    esCell* cell = table.GetFirstCell();
    cell->RemoveAllItems();
    linetest::Build(*cell, {u"a", u"b"}, true);
    auto* first = static_cast<esPara*>(cell->GetFirst());
    auto* second = static_cast<esPara*>(cell->GetLast());
    first->SetStyleIdx(withHead);
    second->SetStyleIdx(withHead);
    const WORD feature = first->GetCompos().feature();

    cell->RemoveHeader(&sheet, feature, 4);
    cell->RemoveHeader(&sheet, (WORD)(feature + 1), 5);
    EXPECT_EQ(first->GetStyleIdx(), withHead);
    EXPECT_EQ(second->GetStyleIdx(), withHead);

    cell->RemoveHeader(&sheet, feature, 5);
    EXPECT_NE(first->GetStyleIdx(), withHead);
    EXPECT_EQ(first->GetStyleIdx(), second->GetStyleIdx());
    EXPECT_EQ(first->GetStyle(&sheet)->m_wAutoHead, 0);
    EXPECT_EQ(sheet.m_paraSheet.GetObj(withHead)->m_wAutoHead, 5) << "the shared style stays";
}
