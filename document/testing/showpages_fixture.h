#pragma once
// The two-page show documents kept under testdata/show: a second text page after the first, and
// the laid-out document's first page when it has its two papers.
#include <gtest/gtest.h>

#include "document/brushes/esbrush.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/style/esfillstyle.h"
#include "document/style/esstylesheet.h"

namespace showpages
{
// A new text page on the first page's format page, ready to be added after it.
inline esTextPage* NextTextPage(esDocument& doc, esDocPage* first)
{
    auto* page = new esTextPage();
    page->SetFmtPage(first->GetFmtPageIndex(), 0);
    page->Initialize(doc.GetStyleSheet());
    return page;
}

// The index of a new solid fill of colour in the document's brush sheet.
inline WORD SolidFill(esDocument& doc, DWORD colour)
{
    return (WORD)doc.GetStyleSheet()->m_brushSheet.GetIndex(new esFillStyle(new esSolidBrush(colour, 255)));
}

// The document laid out; its first page, or null (a failure) unless it has two papers.
inline esDocPage* FirstOfTwoPapers(esDocument& doc)
{
    esPageList* list = doc.get_ppl();
    doc.AdjustLayoutPages(0);
    EXPECT_EQ(2, list->GetPaperCount());
    return list->GetPaperCount() == 2 ? list->GetFirstPage() : nullptr;
}
} // namespace showpages
