// Reads random bytes as the label scheme file. Whatever the bytes, the reader stops at the end of
// the data, keeps no more schemes than the bytes can hold, keeps every string within its cap, and
// what it kept writes and reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/dialogs/function/eplabelscheme.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
std::string Stored(const epLabelSchemeList& list)
{
    zMemory block;
    {
        zArchive out(&block, 0);
        list.WriteTo(out);
        out.Close();
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), (size_t)block.GetLength());
}

BOOL Read(epLabelSchemeList& list, const uint8_t* data, size_t size)
{
    zMemory block;
    block.CopyFrom(data, (unsigned)size);
    zArchive in(&block, 1);
    return list.ReadFrom(in);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (corpus.empty()) return 0;
    epLabelSchemeList list;
    list.SetActiveName(zwstr(u"Points"));
    for (const char16_t* name : {u"Points", u"Angles"})
    {
        auto scheme = std::make_unique<epLabelScheme>();
        scheme->m_strName = zwstr(name);
        scheme->m_symbols[0] = u'∠';
        list.Append(std::move(scheme));
    }
    const std::string whole = Stored(list);
    WriteWholeFile(corpus + "/whole", whole.data(), whole.size());
    const std::string cut = whole.substr(0, whole.size() - 9);
    WriteWholeFile(corpus + "/cut", cut.data(), cut.size());
    return 0;
}

FUZZ_INPUT_OF(0, 1u << 20)
{
    epLabelSchemeList list;
    Read(list, data, size);
    if ((size_t)list.GetCount() * epLabelSchemeList::kMinRecord > size) abort();
    if (list.GetActiveName().GetLength() > epLabelSchemeList::kMaxString) abort();
    for (int i = 0; i < list.GetCount(); i++)
        if (list.GetAt(i)->m_strName.GetLength() > epLabelSchemeList::kMaxString ||
            list.GetAt(i)->m_strFontName.GetLength() > epLabelSchemeList::kMaxString)
            abort();
    const std::string again = Stored(list);
    epLabelSchemeList back;
    if (!Read(back, reinterpret_cast<const uint8_t*>(again.data()), again.size())) abort();
    if (Stored(back) != again) abort();
    return 0;
}
