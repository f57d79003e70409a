#pragma once
// Where the targets that type or read into body text start: a writing document whose first
// page's table holds one cell with one empty paragraph, fonts made and pages laid out.
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"

struct FuzzTextBody
{
    esTopTable* table;
    esCell* cell;
    esPara* para;
};

inline FuzzTextBody MakeTextBody(esDocument& doc)
{
    auto* page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    esTopTable* table = page->GetTopTable();
    if (!table->GetFirstCell()) table->SetGrid(1, 1);
    esCell* cell = table->GetFirstCell();
    cell->RemoveAllItems();
    auto* para = new esPara();
    cell->Append(para);
    doc.GetStyleSheet()->CheckMakeFont0();
    doc.AdjustLayoutPages(1);
    return {table, cell, para};
}
