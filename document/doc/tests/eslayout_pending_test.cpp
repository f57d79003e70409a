// A document laid out first pages first: the first pages now, the rest in steps or on demand.
// Whatever road the layout takes, the document ends with the pages, lines and stored bytes of a
// layout done whole.
#include <gtest/gtest.h>
#include <climits>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

namespace
{
// A writing document whose body runs over many pages: paragraphs of a few rows, of varied length
// so that pages break inside paragraphs and between them.
struct LongDocument
{
    esDocument doc{nullptr};
    esTextPage* page = nullptr;

    explicit LongDocument(int paragraphs = 400)
    {
        page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        esCell* cell = Cell();
        linetest::Fill(*cell->GetFirst(), u"The first paragraph.", 0);
        for (int i = 0; i < paragraphs; i++)
        {
            std::u16string text = u"Paragraph " + std::u16string(1, (char16_t)(u'A' + i % 26)) + u":";
            for (int k = 0; k <= i % 7; k++)
                text += u" some words that wrap over the width of the page, \u6392\u7248\u628A\u6BB5\u843D\u5206\u6210\u884C.";
            auto* para = new esPara();
            linetest::Fill(*para, text, 0);
            cell->Append(para);
        }
        page->GetTopTable()->SetModifiedFlags(0);
    }
    esCell* Cell() const { return page->GetTopTable()->GetFirstCell(); }
    esPageList* List() { return doc.get_ppl(); }
    // Whether the layout is still pending; steps until it is not, counting them.
    int Finish()
    {
        int steps = 0;
        while (doc.ContinueLayout())
            steps++;
        return steps;
    }
};

// Where every row of the text stands: its paragraph, its first character, its page and rectangle,
// in the order of the cell's columns. Two layouts with the same picture give the same list.
std::vector<std::vector<long>> Rows(const LongDocument& d)
{
    std::vector<std::vector<long>> rows;
    std::vector<esTextLine*> order;
    for (esTextLine* l = d.Cell()->GetFirst(); l; l = l->m_pNext)
        order.push_back(l);
    auto indexOf = [&](const esPara* p) {
        for (size_t i = 0; i < order.size(); i++)
            if (order[i] == p) return (long)i;
        return -1L;
    };
    for (esColumn* c = d.Cell()->GetFirstColumn(); c; c = c->m_pNext)
        for (esBaseRow* r = c->GetFirstRow(); r; r = r->m_pNext)
        {
            auto* row = dynamic_cast<esBaseParaRow*>(r);
            auto* text = dynamic_cast<esParaRow*>(r);
            rows.push_back({(long)c->GetPgIdx(), c->m_rcColumn.top, c->m_rcColumn.bottom, row ? indexOf(row->GetPara()) : -2,
                            text ? (long)text->m_nFirst : -1, r->m_rcRow.left, r->m_rcRow.top, r->m_rcRow.right,
                            r->m_rcRow.bottom});
        }
    return rows;
}

std::vector<unsigned char> Stored(esDocument& doc)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        EXPECT_EQ(doc.Serialize(ar), ES_DOC_OK);
    }
    const unsigned char* bytes = block.GetData();
    return std::vector<unsigned char>(bytes, bytes + block.GetLength());
}
} // namespace

// The first pages are laid out at once and no more than a step beyond them; the steps then end
// with the same pages and rows, row for row, as a layout done whole.
TEST(PendingLayout, StepsEndWithTheRowsOfAWholeLayout)
{
    LongDocument whole;
    whole.doc.AdjustLayoutPages(1);
    const int pages = whole.page->GetPageCount();
    ASSERT_GT(pages, 12);

    LongDocument lazy;
    lazy.doc.AdjustLayoutFirstPages(3);
    ASSERT_TRUE(lazy.doc.IsLayoutPending());
    const int first = lazy.List()->GetLaidOutGPageCount();
    EXPECT_GE(first, 3);
    EXPECT_LT(first, pages / 2);
    // The first pages as laid out now are the whole layout's first pages.
    const auto rowsWhole = Rows(whole);
    const auto rowsFirst = Rows(lazy);
    ASSERT_FALSE(rowsFirst.empty());
    for (size_t i = 0; i < rowsFirst.size(); i++)
        ASSERT_EQ(rowsFirst[i], rowsWhole[i]) << "row " << i;

    EXPECT_GT(lazy.Finish(), 2);
    EXPECT_FALSE(lazy.doc.IsLayoutPending());
    EXPECT_EQ(lazy.page->GetPageCount(), pages);
    EXPECT_EQ(lazy.List()->GetGPageCount(), whole.List()->GetGPageCount());
    EXPECT_EQ(lazy.List()->GetPaperCount(), whole.List()->GetPaperCount());
    EXPECT_EQ(Rows(lazy), rowsWhole);
}

// What asks for a page beyond those laid out, or for the whole document, gets it laid out: the
// last page, the counts, the stored bytes.
TEST(PendingLayout, QueriesBeyondTheLaidOutPagesLayTheRestOut)
{
    LongDocument whole;
    whole.doc.AdjustLayoutPages(1);
    const int gPages = whole.List()->GetGPageCount();
    const auto bytes = Stored(whole.doc);

    struct Query
    {
        const char* what;
        void (*ask)(LongDocument&, int last);
    };
    // Each query alone, on a fresh document laid out first pages first.
    const Query queries[] = {
        {"the last G page's paper", [](LongDocument& d, int last) { EXPECT_GE(d.List()->GPageToPPage(last), 0); }},
        {"the last paper", [](LongDocument& d, int last) { EXPECT_NE(d.List()->GetPaper(last), nullptr); }},
        {"the page count", [](LongDocument& d, int last) { EXPECT_EQ(d.List()->GetGPageCount(), last + 1); }},
        {"going to the last page", [](LongDocument& d, int last) { EXPECT_EQ(d.List()->SetActiveGPage(last, 0), last); }},
    };
    for (const Query& q : queries)
    {
        LongDocument lazy;
        lazy.doc.AdjustLayoutFirstPages(2);
        ASSERT_TRUE(lazy.doc.IsLayoutPending()) << q.what;
        q.ask(lazy, gPages - 1);
        EXPECT_FALSE(lazy.doc.IsLayoutPending()) << q.what;
        EXPECT_EQ(lazy.List()->GetLaidOutGPageCount(), gPages) << q.what;
        EXPECT_EQ(Rows(lazy), Rows(whole)) << q.what;
    }

    LongDocument saved;
    saved.doc.AdjustLayoutFirstPages(2);
    ASSERT_TRUE(saved.doc.IsLayoutPending());
    EXPECT_EQ(Stored(saved.doc), bytes);
}

// An edit on the first page before the rest is laid out is laid out with the whole text: the
// document ends as the same edit after a whole layout leaves it.
TEST(PendingLayout, AnEditBeforeTheRestIsLaidOutEndsAsAfterAWholeLayout)
{
    auto edit = [](LongDocument& d) {
        auto* para = static_cast<esPara*>(d.Cell()->GetFirst()->m_pNext);
        linetest::Fill(*para, u"An edited paragraph, much longer than before it was edited, so that it takes more rows "
                              u"and moves every page after it down by them.", 0);
        para->SetModifiedFlags(0);
    };
    LongDocument whole;
    whole.doc.AdjustLayoutPages(1);
    edit(whole);
    whole.doc.AdjustLayoutPages(1);

    LongDocument lazy;
    lazy.doc.AdjustLayoutFirstPages(2);
    ASSERT_TRUE(lazy.doc.IsLayoutPending());
    lazy.doc.ContinueLayout();
    edit(lazy);
    lazy.Finish();
    lazy.doc.AdjustLayoutPages(1);
    EXPECT_FALSE(lazy.doc.IsLayoutPending());
    EXPECT_EQ(lazy.List()->GetGPageCount(), whole.List()->GetGPageCount());
    EXPECT_EQ(Rows(lazy), Rows(whole));
    EXPECT_EQ(Stored(lazy.doc), Stored(whole.doc));
}

// A step measures and flows a bounded amount of text: about a step's characters and one
// paragraph more, whatever is left.
TEST(PendingLayout, AStepLaysOutABoundedAmountOfText)
{
    LongDocument lazy(1200);
    lazy.doc.AdjustLayoutFirstPages(1);
    auto laidOutChars = [&] {
        long chars = 0;
        for (esTextLine* l = lazy.Cell()->GetFirst(); l; l = l->m_pNext)
            if (static_cast<esPara*>(l)->GetFirstRow()) chars += static_cast<esPara*>(l)->length();
        return chars;
    };
    long longest = 0;
    for (esTextLine* l = lazy.Cell()->GetFirst(); l; l = l->m_pNext)
        longest = std::max<long>(longest, static_cast<esPara*>(l)->length());
    int steps = 0;
    long before = laidOutChars();
    while (lazy.doc.IsLayoutPending())
    {
        lazy.doc.ContinueLayout();
        const long after = laidOutChars();
        EXPECT_LE(after - before, esPageList::kLayoutStepChars + 2 * longest) << "step " << steps;
        before = after;
        steps++;
    }
    EXPECT_GT(steps, 10);
}
