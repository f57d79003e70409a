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
#include "fuzz_sheetread.h"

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
    const int what = data[1] % 6;
    ReadOnSheetOfVersion(data, size, kVersions, [what](zArchive& ar, esStyleSheet& sheet) {
        esStyleSheet* used = (what & 1) ? nullptr : &sheet;
        if (what < 2)
            ReadAndStore<esTableAnchor>(ar, used);
        else if (what < 4)
            ReadAndStore<esTextBox>(ar, used);
        else
            ReadAndStore<esFrameTable>(ar, used);
    });
    return 0;
}
