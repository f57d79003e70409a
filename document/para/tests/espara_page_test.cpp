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
