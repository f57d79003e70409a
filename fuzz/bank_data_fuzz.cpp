// Random bytes as the two things the question-bank pane reads from outside: a bank-list file
// ("$local.qdb") and an exam-data block taken from the clipboard or a drop. The first byte picks
// which. A damaged list must leave an empty list, never crash or allocate from a stored count; a
// list that loads must write a file that loads to the same entries. A damaged block gives 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "app/exam/epbanktree.h"
#include "base/zarchive.h"
#include "document/core/ephost.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"
#include "fuzz_question.h"

namespace
{
std::string g_list;

void SeedList(const std::string& corpus)
{
    zMemory m;
    zArchive ar(&m, 0);
    ar.WriteDWord(2);
    ar << zwstr(u"MYBANK.QDB");
    ar << zwstr(u"/HOME/USER/BANKS/OTHER.QDB");
    std::string bytes(1, '\0');
    bytes.append((const char*)m.GetData(), (size_t)m.GetLength());
    WriteWholeFile(corpus + "/list", bytes.data(), bytes.size());
}

void SeedBlock(const std::string& corpus)
{
    zMemory m;
    zArchive ar(&m, 0);
    ar.WriteDWord(0x4D415845);
    ar.WriteWord(2);
    ar.WriteWord(0);
    WriteOneParagraphQuestion(ar);
    std::string bytes(1, '\1');
    bytes.append((const char*)m.GetData(), (size_t)m.GetLength());
    WriteWholeFile(corpus + "/block", bytes.data(), bytes.size());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    MakeFuzzDataFolder("bank_data_fuzz");
    epResetDataPathForTest();
    const zwstr folder = epGetDataPath(u"QBank", 1);
    if (folder.IsEmpty()) std::abort();
    epSourceList probe(u"QBank", u"$local.qdb");
    const zwstr list = probe.GetListPath();
    for (int i = 0; i < list.GetLength(); ++i)
        g_list.push_back((char)list.GetAt((unsigned)i));

    std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (!corpus.empty())
    {
        SeedList(corpus);
        SeedBlock(corpus);
    }
    return 0;
}

FUZZ_INPUT_OF(1, 1u << 16)
{
    if (data[0] & 1)
    {
        esExamList list;
        ReadExamData(list, data + 1, size - 1);
        return 0;
    }
    WriteWholeFile(g_list, data + 1, size - 1);
    epSourceList list(u"QBank", u"$local.qdb");
    list.Load();
    const int count = list.GetCount();
    if (count > (int)size) std::abort();
    if (count == 0) return 0;
    // What was read writes again and reads back to the same entries.
    if (!list.Save()) std::abort();
    epSourceList again(u"QBank", u"$local.qdb");
    again.Load();
    if (again.GetCount() != count) std::abort();
    for (epSourceFile* e = list.GetHead(); e; e = e->GetNext())
        if (!again.Find(e->GetPath())) std::abort();
    return 0;
}
