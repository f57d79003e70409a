// Random bytes read as a page table's record (the current form, the reading-order form of older
// files, and an undo snapshot without a style sheet), pasted into a 3 x 3 cell selection as
// table data and as stream data, and read as a copied table block into a new table in text: a
// damaged record or payload must raise the memory exception or read cleanly, never crash, hang
// or leak, and a table read must store again.
#include <cstddef>
#include <cstdint>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/tables/escellsel.h"
#include "document/tables/essite.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "fuzz_entry.h"
#include "fuzz_sheetread.h"

namespace
{
const DWORD kVersions[] = {0x01060508, 0x01060509, 0x01070210, 0x02000634, 0x02000837};

// A 3 x 3 table of one-paragraph cells.
void MakeGrid(esTable& table)
{
    table.SetGrid(3, 3);
    for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext)
    {
        cell->RemoveAllItems();
        cell->Append(new esPara());
    }
    table.ResetGUArray(0);
}
} // namespace

FUZZ_INPUT_OF(2, SIZE_MAX)
{
    const int what = data[1] % 6;
    ReadOnSheetOfVersion(data, size, kVersions, [what](zArchive& ar, esStyleSheet& sheet) {
        if (what < 2)
        {
            esTopTable table;
            table.Serialize(ar, what == 0 ? &sheet : nullptr, 0);
            zMemory out;
            zArchive back(&out, 0);
            table.Serialize(back, nullptr, 0);
        }
        else if (what == 5)
        {
            // A copied block read into a new table in text, which must store again.
            esDataTable table;
            table.CreateFormArchive(ar, &sheet);
            zMemory out;
            zArchive back(&out, 0);
            table.Serialize(back, nullptr, 0);
        }
        else
        {
            esTable table;
            MakeGrid(table);
            esSelCell sel;
            sel.SetEnds(&table, ePos(table.GetFirstCell()->GetFirst(), 0, ES_TRIM_NORMAL),
                        ePos(table.GetLastCell()->GetFirst(), 0, ES_TRIM_NORMAL), 0);
            sel.Update();
            if (what == 2)
                table.PastTableDataToCells(&sel, ar, &sheet, 0);
            else if (what == 3)
                table.PastStremDataToCells(&sel, ar, &sheet, 0);
            else
                table.PastTextDataToCells(&sel, ar, &sheet, 0);
        }
    });
    return 0;
}
