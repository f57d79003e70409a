// Random bytes read as a font sheet's settings block followed by its table of character formats
// and, as a defaults file carries them later on, a list of answer-space schemes, under one of the
// versions whose layouts differ: a damaged form must raise the memory exception or read cleanly,
// never crash, leak or write outside the sheet's tables.
#include <cstddef>
#include <cstdint>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/style/esblanklist.h"
#include "document/style/esstylesheet.h"
#include "fuzz_archive.h"
#include "fuzz_entry.h"

FUZZ_INPUT_OF(1, SIZE_MAX)
{
    // The versions at which the settings block changed, and the current one.
    static const DWORD versions[] = {0x01060207, 0x01060208, 0x0106070B, 0x01090528,
                                     0x0109082B, 0x0200002E, 0x02000734, 0x02000837};
    const DWORD version = versions[data[0] % (sizeof(versions) / sizeof(versions[0]))];
    esStyleSheet sheet(nullptr);
    // The style sheet's own Serialize hides the table's.
    esFontSheet& fonts = sheet;
    ReadArchive(data + 1, size - 1, [&](zArchive& ar) {
        sheet.SerializeStyles(ar, version);
        fonts.Serialize(ar, &sheet, 0);
        esBlankList blanks;
        blanks.Serialize(ar);
        // Whatever was read must store again.
        sheet.CreateBuffer(0);
        for (int i = 0; i < sheet.GetCount(); i++)
            sheet.CollectStyles((WORD)i, 1);
        zMemory out;
        zArchive back(&out, 0);
        sheet.SerializeStyles(back, version);
        fonts.Serialize(back, &sheet, 0);
        blanks.Serialize(back);
    });
    return 0;
}
