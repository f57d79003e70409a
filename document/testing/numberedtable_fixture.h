#pragma once
// A table of numbered cells in running text, for the tests and benchmarks of a table's flow.
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"

namespace tabletest
{
// Each cell of the table holds one paragraph of its number in reading order, as two digits with
// the ones first.
inline void NumberCells(esDataTable& table)
{
    int n = 0;
    for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext)
    {
        cell->RemoveAllItems();
        auto* p = new esPara();
        const WCHAR digits[] = {(WCHAR)(u'0' + n % 10), (WCHAR)(u'0' + (n / 10) % 10), 0};
        p->InsertString(digits, 2, 0, -1);
        cell->Append(p);
        n++;
    }
}

// The table, anchored at the paragraph's start; the paragraph owns it.
inline void AnchorAtStart(esPara& para, esDataTable* table)
{
    auto* anchor = new esTableAnchor();
    anchor->AdoptTable(table);
    para.AddChrObj(anchor, 0, nullptr);
}
} // namespace tabletest
