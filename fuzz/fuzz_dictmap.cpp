// Random bytes as the built-in dictionary the completion pop-up maps: the whole-file check must
// refuse what the readers could not read within the bytes, and a file it accepts must answer
// every lookup, key and record from inside the bytes and draw every row as the pop-up does. The
// bytes are copied into a buffer of exactly their size, so the sanitizers see any read past the
// end.
#include <afxwin.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/find/dict/epdictitemdata.h"
#include "app/find/dict/epdictmapfile.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "fuzz_corpus.h"
#include "fuzz_dict.h"
#include "fuzz_entry.h"
#include "fuzz_memdc.h"

namespace
{
// Two enabled dictionaries, a disabled one, a formatted phrase with a font and a text block.
std::vector<BYTE> SampleFile()
{
    esDictManager set;
    set.AddNew(u"words", 0, 1);
    set.AddNew(u"later", 0, 0);
    set.AddNew(u"blocks", 3, 1);
    for (const char16_t* key : {u"alpha", u"Alpha", u"alpine", u"beta"})
        set.GetAt(0)->Add(key);
    set.GetAt(1)->Add(u"gamma");
    return BuildWithPhraseAndBlock(set, 2);
}

const char16_t* const kQueries[] = {u"al", u"alp", u"Alp", u"ALP", u"alpha",
                                    u"be", u"xy",  u"blk", u"zz",  u""};
} // namespace

FUZZ_SEEDED_WITH_SAMPLE("dict1.sav", SampleFile)

FUZZ_INPUT_OF(0, 1u << 20)
{
    std::vector<BYTE> bytes(data, data + size);
    bytes.shrink_to_fit();
    const BYTE* file = bytes.empty() ? nullptr : bytes.data();
    esFontManager fonts;
    epDictItemData model(&fonts);
    if (!epDictMapFile::FeedModels(file, size, &model, &fonts))
    {
        if (model.GetCount() != 0) std::abort();
        return 0;
    }
    const int count = model.GetCount();
    for (int i = 0; i < count; ++i)
    {
        const BYTE* record = model.GetEntry(i);
        if (!record || record < file || record + 3 > file + size) std::abort();
        const WCHAR* key = model.GetKey(i);
        if (!key) std::abort();
    }
    for (const char16_t* query : kQueries)
        for (int minLength : {0, 2})
        {
            const int row = model.FindMatch(query, minLength);
            if (row < -1 || row >= count) std::abort();
        }
    for (int i = 0; i < fonts.GetCount(); ++i)
        if (!fonts.GetFont(i)) std::abort();
    // Every row drawn as the pop-up draws it, selected and not: phrases, glyphs and text blocks
    // read from the bytes.
    FuzzMemoryDC surface(300, 19);
    const RECT row{0, 0, 300, 19};
    for (int i = 0; i < count && i < 64; ++i)
        model.DrawItem(&surface.dc, row, i, (i & 1) != 0);
    return 0;
}
