// Random bytes read as a table cell (the document form, the compact form of older files, with
// and without a style sheet), as the property block of selection streams, as the clipboard cell
// record and as a cell style: a damaged record must raise the memory exception or read cleanly,
// never crash or leak, and whatever was read must store again.
#include <cstddef>
#include <cstdint>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/style/escellstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "fuzz_entry.h"

namespace
{
// The versions at which the cell's and the box's stored forms change, and the current one.
const DWORD kVersions[] = {0x01060508, 0x01060509, 0x02000330, 0x02000331, 0x02000734, 0x02000735, 0x02000837};

void StoreAgain(esCell& cell, esStyleSheet* sheet)
{
    zMemory out;
    zArchive back(&out, 0);
    cell.Serialize(back, sheet, 0);
    cell.SerializeProperty(back, sheet);
}
} // namespace

FUZZ_INPUT_OF(2, SIZE_MAX)
{
    const DWORD version = kVersions[data[0] % (sizeof(kVersions) / sizeof(kVersions[0]))];
    const int what = data[1] % 6;
    const bool page = (data[1] / 6) % 2;
    zMemory bytes;
    if (size > 2) bytes.Write(data + 2, (unsigned)(size - 2));
    esStyleSheet sheet(nullptr);
    // Reading a file: the mode in which older files hold the compact form.
    sheet.BeginSerilize(4, version);
    esTable table;
    table.SetGrid(1, 1);
    try
    {
        zArchive ar(&bytes, 1);
        esCell plain;
        esCellEx pageCell;
        esCell& cell = page ? static_cast<esCell&>(pageCell) : plain;
        switch (what)
        {
        case 0:
            // An undo snapshot: the type code first, no sheet.
            ar.ReadWord();
            cell.Serialize(ar, nullptr, 0);
            StoreAgain(cell, nullptr);
            break;
        case 1:
            cell.Serialize(ar, &sheet, 0);
            StoreAgain(cell, &sheet);
            break;
        case 2:
            cell.SerializeProperty(ar, &sheet);
            StoreAgain(cell, nullptr);
            break;
        case 3:
        case 4:
        {
            esCell* owned = table.GetFirstCell();
            owned->LoadFromData(ar, &sheet, 0, what == 3, 0);
            zMemory out;
            zArchive back(&out, 0);
            owned->Store(back, &sheet, eRange(static_cast<esLineBox*>(owned)));
            break;
        }
        default:
        {
            esCellStyle style;
            style.Serialize(ar, page ? &sheet : nullptr, 0);
            zMemory out;
            zArchive back(&out, 0);
            style.Serialize(back, nullptr, 0);
            break;
        }
        }
    }
    catch (int)
    {
    }
    sheet.EndSerilize();
    return 0;
}
