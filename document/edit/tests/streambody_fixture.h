#pragma once
// A document of one stream text page whose body is one block of the given columns, each cell
// holding the texts as paragraphs, laid out in one column, with a controller editing the body:
// what the body-text command tests start from.
#include <initializer_list>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esstore_fixture.h"
#include "document/testing/layout_linecolumn.h"

namespace edittest
{
class StreamBody : public esDocument
{
public:
    StreamBody(int columns, std::initializer_list<std::u16string> texts)
        : esDocument(nullptr), column(400000), ui(GetStyleSheet())
    {
        text = static_cast<esTextPage*>(InitFirstPage(ES_KIND_WRITING));
        table = new esTopTable();
        table->SetGrid(columns, 1);
        for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
        {
            cell->RemoveAllItems();
            linetest::AppendParas(*cell, texts, &paras);
        }
        text->SetTopTable(table);
        GetStyleSheet()->CheckMakeFont0();
        AdjustLayoutPages(0);
        for (esPara* para : paras)
        {
            column.Layout(*para, GetStyleSheet());
            para->EraseModifyFlags(1);
        }
        ui.SetTextUI(table);
    }
    ~StreamBody() override { ui.SetTextUI(nullptr); }
    Z_NO_COPY(StreamBody);

    // The page list's stored bytes.
    std::vector<BYTE> Stored() { return estest::StoreBytes(*get_ppl(), GetStyleSheet()); }

    layouttest::LineColumn column;
    esTextUI ui;
    // Borrowed: the page list owns the page, the page its table, the cells their paragraphs.
    esTextPage* text;
    esTopTable* table;
    std::vector<esPara*> paras;
};
} // namespace edittest
