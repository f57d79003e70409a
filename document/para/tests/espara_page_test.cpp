// The page a laid-out paragraph lies on, as its document page counts pages.
#include <gtest/gtest.h>
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

// A paragraph on the second local page of the first document page answers G page 1 and that
// page's number; one without rows, or outside a document page, answers -1 and 0.
TEST(ParagraphPages, ALaidOutParagraphKnowsItsPageAndNumber)
{
    esDocument doc(nullptr);
    auto* page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    esCell* cell = page->GetTopTable()->GetFirstCell();
    linetest::Fill(*cell->GetFirst(), u"first", 0);
    for (int i = 0; i < 300; i++)
    {
        auto* para = new esPara();
        linetest::Fill(*para, u"line", 0);
        cell->Append(para);
    }
    page->GetTopTable()->SetModifiedFlags(0);
    doc.AdjustLayoutPages(1);
    ASSERT_GT(page->GetPageCount(), 1);

    auto* first = static_cast<esPara*>(cell->GetFirst());
    EXPECT_EQ(first->GetGPage(), page->GetStartGPage());
    EXPECT_EQ(first->GetPageNumber(), page->GetPageNumber(0));
    esPara* later = nullptr;
    for (esTextLine* l = cell->GetFirst(); l && !later; l = l->m_pNext)
        if (static_cast<esPara*>(l)->GetGPage() == page->GetStartGPage() + 1) later = static_cast<esPara*>(l);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->GetPageNumber(), page->GetPageNumber(1));
    EXPECT_NE(later->GetPageNumber(), first->GetPageNumber());

    esPara alone;
    EXPECT_EQ(alone.GetGPage(), -1);
    EXPECT_EQ(alone.GetPageNumber(), 0);
}

// A paragraph of a page cell is located by its page's place, the cell's first row and column
// (row in the high word) and its own order; further text gives larger points. Outside a page
// cell of a page table on a document page there is no location.
TEST(ParagraphPages, AParagraphOfAPageCellIsLocatedInDocumentOrder)
{
    esDocument doc(nullptr);
    auto* first = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    ASSERT_NE(first, nullptr);
    esCell* cell = first->GetTopTable()->GetFirstCell();
    linetest::Fill(*cell->GetFirst(), u"one", 0);
    auto* two = new esPara();
    linetest::Fill(*two, u"two", 0);
    cell->Append(two);
    // A page put in front of the first: its serial number is the newer one.
    auto* front = static_cast<esTextPage*>(esPageList::MakeDocPage(ES_KIND_WRITING));
    first->CopyPageStyleTo(front);
    doc.get_ppl()->Insert(front, first, 0);
    front->Initialize(doc.GetStyleSheet());
    esCell* frontCell = front->GetTopTable()->GetFirstCell();
    ASSERT_NE(frontCell, nullptr);
    linetest::Fill(*frontCell->GetFirst(), u"front", 0);
    doc.AdjustLayoutPages(1);

    auto at = [](const esTextLine* line, LOCATIONG_POINT& p) {
        p = LOCATIONG_POINT{0xDEAD, 0xDEAD, 0xDEAD};
        return static_cast<const esPara*>(line)->GetLocatingPos(p);
    };
    LOCATIONG_POINT pFront, pOne, pTwo;
    ASSERT_EQ(at(frontCell->GetFirst(), pFront), 1);
    ASSERT_EQ(at(cell->GetFirst(), pOne), 1);
    ASSERT_EQ(at(two, pTwo), 1);
    EXPECT_EQ(pFront.dwPage, 0u);
    EXPECT_EQ(pOne.dwPage, 1u);
    EXPECT_EQ(pTwo.dwPage, 1u);
    EXPECT_EQ(pOne.dwCell, 0u);
    EXPECT_EQ(pOne.dwValue, cell->GetFirst()->m_nOrder);
    EXPECT_EQ(pTwo.dwValue, two->m_nOrder);
    EXPECT_TRUE(pFront <= pOne && pOne <= pTwo && pOne != pTwo && pFront != pOne);
    EXPECT_TRUE(pTwo >= pOne && pOne >= pFront);
    EXPECT_FALSE(pTwo <= pOne);
    EXPECT_TRUE(pOne == pOne);

    // The cell's place: first row in the high word, first column in the low one.
    cell->m_wRow0 = 2;
    cell->m_wCol0 = 1;
    LOCATIONG_POINT placed;
    ASSERT_EQ(at(two, placed), 1);
    EXPECT_EQ(placed.dwCell, 0x00020001u);
    cell->m_wRow0 = 0;
    cell->m_wCol0 = 0;

    esPara alone;
    LOCATIONG_POINT none{0, 0, 0};
    EXPECT_EQ(alone.GetLocatingPos(none), 0);
    esTopTable loose;
    loose.Initialize(nullptr, 5000, 5000);
    EXPECT_EQ(at(loose.GetFirstCell()->GetFirst(), none), 0) << "a page table on no page";
}
