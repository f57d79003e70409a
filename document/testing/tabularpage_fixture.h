#pragma once
// For the page table tests: the document's first page made a writing page whose page table is a
// new grid in table mode, filled by the caller before the page takes it.
#include <functional>
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/tables/estable.h"

namespace tabletest
{
// The table, owned by the document.
inline esTopTable* TabularFirstPage(esDocument& doc, WORD cols, WORD rows,
                                    const std::function<void(esTopTable*)>& fill = {})
{
    esDocPage* page = doc.InitFirstPage(ES_KIND_WRITING);
    auto* table = new esTopTable();
    table->SetGrid(cols, rows);
    table->SetTableMode(1);
    if (fill) fill(table);
    static_cast<esTextPage*>(page)->SetTopTable(table);
    return table;
}
} // namespace tabletest
