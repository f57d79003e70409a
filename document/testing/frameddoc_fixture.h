#pragma once
// A document whose first page is a writing page framing one row of cells of these paragraphs,
// with the style sheet's first font made; para(i) is the first cell's i-th paragraph.
#include <initializer_list>
#include <string>
#include "base/znocopy.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/testing/pages_fixture.h"

namespace doctest
{
struct FramedDoc
{
    explicit FramedDoc(std::initializer_list<std::initializer_list<std::u16string>> cells) : doc(nullptr)
    {
        auto* page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        page->SetTopTable(Frame(cells));
        table = page->GetTopTable();
        sheet = doc.GetStyleSheet();
        sheet->CheckMakeFont0();
    }
    Z_NO_COPY(FramedDoc);
    esPara* para(int i) const
    {
        esTextLine* l = table->GetFirstCell()->GetFirst();
        while (i-- > 0) l = l->m_pNext;
        return static_cast<esPara*>(l);
    }

    esDocument doc;
    esTopTable* table = nullptr;
    esStyleSheet* sheet = nullptr;
};
} // namespace doctest
