#pragma once
// A long writing document for the scenarios and the open benchmark, made through the library's
// own save: body text of one paragraph repeated until it runs over about the given number of
// papers. Test support only: nothing here is linked into the program.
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

namespace scenario
{
// Writes the document to `path` (UTF-8); its page count as laid out, 0 when it was not written.
inline int WriteLongDocument(const std::string& path, int papers, const std::u16string& text)
{
    epDocument* doc = new epDocument(nullptr);
    doc->AddRef();
    esTextPage* page = static_cast<esTextPage*>(doc->InitFirstPage(ES_KIND_WRITING));
    const SIZE paper = page->GetMstPage()->GetPageClientSize();
    auto* body = new esTopTable();
    body->SetGrid(1, 1);
    body->GetFirstCell()->RemoveAllItems();
    page->SetTopTable(body);
    doc->GetStyleSheet()->CheckMakeFont0();
    // As many paragraphs as the papers hold at the default font, counted by the laid-out height
    // of one.
    esPara sample;
    linetest::Fill(sample, text, 0);
    layouttest::LineColumn column(paper.cx);
    column.Layout(sample, doc->GetStyleSheet());
    int height = 0;
    for (esBaseParaRow* row = sample.GetFirstRow(); row; row = row->m_pNextRow)
        height += row->m_rcRow.bottom - row->m_rcRow.top;
    const int perPage = height > 0 ? std::max(1, (int)paper.cy / height) : 20;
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
