// Random bytes as a dictionary exchange file from another user: read through the file reader of
// an import, then every dictionary imported entry by entry (new and again with overwrite) into a
// fresh set through the entry checks. Nothing may be read outside the bytes, and every entry the
// import takes must stand in the destination afterwards.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/find/dict/epdlgdictexchange.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
// Words, a formatted phrase with its font, a code and a text block, marked for export.
std::vector<BYTE> SampleFile()
{
    esDictManager set;
    set.AddNew(u"words", 0, 0x8001);
    set.AddNew(u"phrases", 1, 0x8000);
    set.AddNew(u"blocks", 3, 0x8000);
    for (const char16_t* key : {u"alpha", u"Alpha", u"beta"})
        set.GetAt(0)->Add(key);
    const WORD font = set.GetFonts()->GetFontIndex(u"Serif");
    const BYTE record[] = {0x18, 1, 'x', 0, 0, 0, 0x01, (BYTE)font, 0};
    set.GetAt(1)->Add(1, u"xy", record, (int)sizeof record);
    set.GetAt(2)->Add(3, u"blk", "\x04\x41\x00\x00\x00\x00\x00\x05\x01\x02", 10);
    return set.BuildFiles(0x8000, nullptr);
}

std::string ScratchPath()
{
    return "/tmp/fuzz_ygk_" + std::to_string((long)::getpid()) + ".ygk";
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (!corpus.empty())
    {
        const std::vector<BYTE> sample = SampleFile();
        WriteWholeFile(corpus + "/sample.ygk", sample.data(), sample.size());
    }
    return 0;
}

FUZZ_INPUT_OF(0, 1u << 20)
{
    const std::string path = ScratchPath();
    WriteWholeFile(path, data, size);
    const std::u16string wide(path.begin(), path.end());
    esDictManager source;
    const int read = source.Read(0x8000, wide.c_str());
    ::unlink(path.c_str());
    if (!read || source.IsDamaged()) return 0;
    esDictManager dest;
    for (int d = 0; d < source.GetCount(); ++d)
    {
        const esDict* from = source.GetAt(d);
        esDict* into = dest.GetAt(dest.AddNew(u"into", from->GetType(), 0));
        for (int overwrite : {0, 1})
            for (int i = 0; i < from->GetCount(); ++i)
            {
                const int taken = epImportExchangeEntry(from, i, source.GetFonts(), into, dest.GetFonts(), overwrite);
                if (taken < -1 || taken > 1) std::abort();
                if (taken >= 0 && into->Find(from->GetKey(i).GetString()) < 0) std::abort();
            }
        for (int i = 0; i < into->GetCount(); ++i)
            if (!into->GetData(i)) std::abort();
        dest.Delete(0);
    }
    return 0;
}
