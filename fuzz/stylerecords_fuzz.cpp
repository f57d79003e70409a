// Random bytes read as the paragraph records of a style sheet (indent, tab-stop and bullet
// styles, and the line-breaking rules) under one of the versions whose layouts differ: a damaged
// record must raise the memory exception or read cleanly, never crash or leak, and whatever was
// read must store again.
#include <cstddef>
#include <cstdint>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/style/esstylesheet.h"
#include "fuzz_entry.h"

namespace
{
template <class T> void ReadAndStore(zArchive& ar, T& record, esStyleSheet* sheet)
{
    record.Serialize(ar, sheet, 0);
    zMemory out;
    zArchive back(&out, 0);
    record.Serialize(back, sheet, 0);
}
} // namespace

FUZZ_INPUT_OF(2, SIZE_MAX)
{
    // The versions at which the records changed, and the current one.
    static const DWORD versions[] = {0x01040000, 0x01050206, 0x0107010E, 0x01080318, 0x01080319, 0x0109072A,
                                     0x0109092D, 0x0200012E, 0x0200012F, 0x02000735, 0x02000837};
    const DWORD version = versions[data[0] % (sizeof(versions) / sizeof(versions[0]))];
    const int record = data[1] % 5;
    zMemory bytes;
    if (size > 2) bytes.Write(data + 2, (unsigned)(size - 2));
    esStyleSheet sheet(nullptr);
    sheet.BeginSerilize(4, version);
    esStyleSheet* given = (data[1] / 5) % 2 ? &sheet : nullptr;
    try
    {
        zArchive ar(&bytes, 1);
        esIndentStyle indent;
        esTabStyle tabs;
        esBultStyle bullet(u' ');
        esKinsoku rules;
        switch (record)
        {
        case 0: ReadAndStore(ar, indent, given); break;
        case 1: ReadAndStore(ar, tabs, given); break;
        case 2: ReadAndStore(ar, bullet, given); break;
        case 3:
        {
            rules.Serialize(ar, version);
            zMemory out;
            zArchive back(&out, 0);
            rules.Serialize(back, version);
            break;
        }
        default: sheet.m_bulletSheet.Serialize(ar, given, 0); break;
        }
    }
    catch (int)
    {
    }
    sheet.EndSerilize();
    return 0;
}
