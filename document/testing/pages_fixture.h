#pragma once
// A document of text pages with the given G-page counts, all on the first page's master.
#include <initializer_list>
#include <string>
#include <vector>
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

namespace doctest
{
// The document's first page made a writing page whose body (`body`, or a new top table when null)
// is one empty cell, with the style sheet's first font made: the body, for the caller to fill
// (the page in *page when asked).
inline esTopTable* WritingBody(esBaseDoc* doc, esTextPage** page = nullptr, esTopTable* body = nullptr)
{
    auto* text = static_cast<esTextPage*>(doc->InitFirstPage(ES_KIND_WRITING));
    if (!body) body = new esTopTable();
    body->SetGrid(1, 1);
    body->GetFirstCell()->RemoveAllItems();
    text->SetTopTable(body);
    doc->GetStyleSheet()->CheckMakeFont0();
    if (page) *page = text;
    return body;
}

// The body of the document's first page when that is a text page; null otherwise.
inline esTopTable* FirstBody(esBaseDoc& doc)
{
    esDocPage* page = doc.get_ppl()->GetFirstPage();
    return page && page->isKindOf(esTextPage::ID()) ? static_cast<esTextPage*>(page)->GetTopTable() : nullptr;
}

// A text frame of one row whose cells hold these paragraphs.
inline esTopTable* Frame(std::initializer_list<std::initializer_list<std::u16string>> cells)
{
    auto* table = new esTopTable();
    table->SetGrid(1, (WORD)cells.size());
    esCell* cell = table->GetFirstCell();
    for (const auto& texts : cells)
    {
        cell->RemoveAllItems();
        for (const std::u16string& t : texts)
        {
            auto* para = new esPara();
            linetest::Fill(*para, t, 0);
            cell->Append(para);
        }
        cell = cell->m_pNext;
    }
    return table;
}

struct Pages
{
    explicit Pages(std::vector<int> counts) : doc(nullptr)
    {
        esDocPage* first = doc.InitFirstPage(ES_KIND_WRITING);
        // Text frames without cells keep the G-page counts given here through every layout.
        static_cast<esTextPage*>(first)->SetTopTable(nullptr);
        static_cast<esTextPage*>(first)->SetPageCount(counts[0]);
        for (size_t i = 1; i < counts.size(); i++)
        {
            esTextPage* page = new esTextPage();
            page->SetPageCount(counts[i]);
            page->SetFmtPage(first->GetFmtPageIndex(), 0);
            list()->Add(page);
        }
        master = first->GetMstPage();
    }
    esPageList* list() { return doc.get_ppl(); }
    esDocPage* page(int i)
    {
        esDocPage* p = list()->GetFirstPage();
        while (i-- > 0)
            p = p->GetNext();
        return p;
    }
    // Twin papers: two G pages side by side.
    void Twin()
    {
        master->GetPageStyle().m_dwFlags = (master->GetPageStyle().m_dwFlags & ~0x38u) | (3u << 3);
        list()->SetModifiedFlags(1);
    }
    esDocument doc;
    esMstPage* master = nullptr;
};

// The document's paragraphs, character by character (a selection's string gives nothing for a
// line with a tab).
inline std::vector<std::u16string> ParagraphTexts(esBaseDoc& doc)
{
    std::vector<std::u16string> texts;
    doc.EnumParagraphs(
        [&](esPara* p) {
            std::u16string text;
            for (int i = 0; i < p->length(); i++)
                text += p->GetAt(i);
            texts.push_back(text);
            return 0;
        },
        0);
    return texts;
}
} // namespace doctest
