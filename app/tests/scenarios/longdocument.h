#pragma once
// A long writing document for the scenarios, the open benchmark and the export tests, made
// through the library's own save: body text of one paragraph repeated until it runs over about
// the given number of papers; and the empty writing document and paragraph count it starts from.
// Test support only: nothing here is linked into the program.
#include <wintext.h>

#include <algorithm>
#include <string>

#include "app/shell/epdocument.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_linecolumn.h"
#include "document/testing/pages_fixture.h"

namespace scenario
{
// A new writing document with an empty body (the caller releases it); its first page and body.
inline epDocument* NewWritingDocument(esTextPage*& page, esTopTable*& body)
{
    epDocument* doc = new epDocument(nullptr);
    doc->AddRef();
    body = doctest::WritingBody(doc, &page);
    return doc;
}

// How many paragraphs of the text a paper of the page holds at the default font, counted by the
// laid-out height of one.
inline int ParagraphsPerPaper(epDocument* doc, esTextPage* page, const std::u16string& text)
{
    const SIZE paper = page->GetMstPage()->GetPageClientSize();
    esPara sample;
    linetest::Fill(sample, text, 0);
    layouttest::LineColumn column(paper.cx);
    column.Layout(sample, doc->GetStyleSheet());
    int height = 0;
    for (esBaseParaRow* row = sample.GetFirstRow(); row; row = row->m_pNextRow)
        height += row->m_rcRow.bottom - row->m_rcRow.top;
    return height > 0 ? std::max(1, (int)paper.cy / height) : 20;
}

// Writes the document to `path` (UTF-8); its page count as laid out, 0 when it was not written.
inline int WriteLongDocument(const std::string& path, int papers, const std::u16string& text)
{
    esTextPage* page = nullptr;
    esTopTable* body = nullptr;
    epDocument* doc = NewWritingDocument(page, body);
    // As many paragraphs as the papers hold.
    const int perPage = ParagraphsPerPaper(doc, page, text);
    for (int i = 0; i < perPage * papers; i++)
    {
        esPara* para = new esPara();
        linetest::Fill(*para, text, 0);
        body->GetFirstCell()->Append(para);
    }
    doc->AdjustLayoutPages(1);
    const std::u16string wide = PlatformFromUtf8(path);
    const int result = doc->SaveDocument(wide.c_str());
    const int pages = page->GetPageCount();
    doc->Release();
    return result == 0 ? pages : 0;
}
} // namespace scenario
