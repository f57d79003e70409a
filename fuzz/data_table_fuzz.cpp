// Random bytes read as a table anchor (with its data table), a text box and a frame table, with a
// style sheet of one of several file versions or without one (an undo snapshot): a damaged record
// must raise the memory exception or read cleanly, never crash, hang or leak, and what was read
// must store again.
#include <cstddef>
#include <cstdint>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esframetable.h"
#include "document/tables/esintext.h"
#include "document/tables/estextbox.h"
#include "fuzz_entry.h"

namespace
{
// Around the versions that change these records: roles, relative offsets, paragraph models.
const DWORD kVersions[] = {0x0106070A, 0x0106070B, 0x0107020F, 0x01070210, 0x0109082A, 0x0109082B, 0x02000837};

template <class T> void ReadAndStore(zArchive& ar, esStyleSheet* sheet)
{
    T object;
    object.Serialize(ar, sheet, 0);
    zMemory out;
    zArchive back(&out, 0);
    object.Serialize(back, nullptr, 0);
}
} // namespace

FUZZ_INPUT_OF(2, SIZE_MAX)
{
    const DWORD version = kVersions[data[0] % (sizeof(kVersions) / sizeof(kVersions[0]))];
    const int what = data[1] % 6;
    zMemory bytes;
    if (size > 2) bytes.Write(data + 2, (unsigned)(size - 2));
    esStyleSheet sheet(nullptr);
    sheet.BeginSerilize(4, version);
    esStyleSheet* used = (what & 1) ? nullptr : &sheet;
    try
    {
        zArchive ar(&bytes, 1);
        if (what < 2)
            ReadAndStore<esTableAnchor>(ar, used);
        else if (what < 4)
            ReadAndStore<esTextBox>(ar, used);
        else
            ReadAndStore<esFrameTable>(ar, used);
    }
    catch (int)
    {
    }
    sheet.EndSerilize();
    return 0;
}
