// Random bytes as the phrase dictionaries' main file (standard and export layouts) and as the
// second file. A damaged file must be refused or loaded, never crash or allocate from a stored
// count; a set that loads must write a main file that loads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "fuzz_corpus.h"
#include "fuzz_dict.h"
#include "fuzz_entry.h"

namespace
{
// A set with a phrase that names a font, a key-only word and an inactive dictionary.
std::vector<BYTE> SampleMainFile()
{
    esDictManager set;
    set.AddNew(u"words", 0, 1);
    set.AddNew(u"later", 3, 0);
    set.GetAt(0)->Add(u"abc");
    return BuildWithPhraseAndBlock(set, 1);
}
} // namespace

FUZZ_SEEDED_WITH_SAMPLE("main.sav", SampleMainFile)

FUZZ_INPUT_OF(0, 1u << 20)
{
    for (WORD mode : {(WORD)1, (WORD)0x8000})
    {
        esDictManager set;
        if (!set.LoadProA(data, size, mode)) continue;
        // An export lists the dictionaries marked for it, as the program marks them.
        if (mode != 1)
            for (int i = 0; i < set.GetCount(); ++i)
                set.GetAt(i)->SetFlags((WORD)(set.GetAt(i)->GetFlags() | mode));
        std::vector<BYTE> second;
        const std::vector<BYTE> written = set.BuildFiles(mode, mode == 1 ? &second : nullptr);
        esDictManager again;
        if (!again.LoadProA(written.data(), written.size(), mode)) std::abort();
        if (mode != 1)
            for (int i = 0; i < again.GetCount(); ++i)
                again.GetAt(i)->SetFlags((WORD)(again.GetAt(i)->GetFlags() | mode));
        if (mode == 1 && !again.LoadProB(second.data(), second.size())) std::abort();
        std::vector<BYTE> second2;
        if (again.BuildFiles(mode, mode == 1 ? &second2 : nullptr) != written) std::abort();
        if (second2 != second) std::abort();
    }
    esDictManager set;
    set.AddNew(u"a", 0, 1);
    set.LoadProB(data, size);
    return 0;
}
