#pragma once
// A writing document whose first page's body holds one paragraph per text, in font 0: the text
// the agents' search and selection tests run over.
#include <string>
#include <vector>

#include "app/shell/epdocument.h"
#include "document/doc/esdocpage.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

namespace bodytest
{
// The body table of the document's new first page, filled with the paragraphs.
inline esTopTable* WriteBody(epDocument* doc, const std::vector<std::u16string>& texts)
{
    auto* page = static_cast<esTextPage*>(doc->InitFirstPage(ES_KIND_WRITING));
    esTopTable* table = page->GetTopTable();
    esCell* cell = table->GetFirstCell();
    cell->RemoveAllItems();
    for (const std::u16string& t : texts)
    {
        esPara* para = new esPara();
        linetest::Fill(*para, t, 0);
        cell->Append(para);
    }
    doc->GetStyleSheet()->CheckMakeFont0();
    return table;
}
} // namespace bodytest
