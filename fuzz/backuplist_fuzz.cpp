// Reads random bytes as the backup list. Whatever the bytes, the reader keeps only entries of a
// number above 0 within the caps, never reads past the data, and what it kept writes and reads
// back to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/shell/services/epbackuplist.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
// Code unit by code unit: stored strings may hold a zero unit, which the string's own
// comparison against a C string stops at.
bool SameText(const zwstr& a, const zwstr& b)
{
    return a.GetLength() == b.GetLength() &&
           std::memcmp(a.GetString(), b.GetString(), (size_t)a.GetLength() * sizeof(WCHAR)) == 0;
}

bool Same(const epBackItem& a, const epBackItem& b)
{
    return a.m_nBackupNo == b.m_nBackupNo && SameText(a.m_strTitle, b.m_strTitle) &&
           SameText(a.m_strBackupFile, b.m_strBackupFile) && SameText(a.m_strPathName, b.m_strPathName) &&
           SameText(a.m_strOpenedPath, b.m_strOpenedPath);
}

std::string Bytes(const std::vector<epBackItem>& items, bool end)
{
    zMemory block;
    {
        zArchive out(&block, 0);
        out << EP_BACKUP_LIST_VERSION;
        for (epBackItem item : items)
            item.Serialize(out);
        if (end) out << 0;
        out.Close();
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), (size_t)block.GetLength());
}

std::vector<epBackItem> Read(const uint8_t* data, size_t size)
{
    zMemory block;
    block.CopyFrom(data, (unsigned)size);
    zArchive in(&block, 1);
    return epReadBackupListStream(in);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (corpus.empty()) return 0;
    std::vector<epBackItem> items;
    items.emplace_back(3, u"Lesson", u"/b/bk55_3.tmp", u"/d/Lesson.qrd", u"");
    items.emplace_back(9, u"Untitled", u"/b/bk55_9.tmp", u"", u"/t/Plan.tpl");
    const std::string whole = Bytes(items, true);
    WriteWholeFile(corpus + "/whole", whole.data(), whole.size());
    const std::string cut = whole.substr(0, whole.size() - 7);
    WriteWholeFile(corpus + "/cut", cut.data(), cut.size());
    return 0;
}

FUZZ_INPUT_OF(0, 1u << 20)
{
    const std::vector<epBackItem> items = Read(data, size);
    if (items.size() > EP_BACKUP_LIST_MAX_ENTRIES) abort();
    for (const epBackItem& item : items)
        if (item.m_nBackupNo <= 0 || item.m_strTitle.GetLength() > EP_BACKUP_LIST_MAX_STRING ||
            item.m_strBackupFile.GetLength() > EP_BACKUP_LIST_MAX_STRING ||
            item.m_strPathName.GetLength() > EP_BACKUP_LIST_MAX_STRING ||
            item.m_strOpenedPath.GetLength() > EP_BACKUP_LIST_MAX_STRING)
            abort();
    const std::string again = Bytes(items, true);
    const std::vector<epBackItem> back = Read(reinterpret_cast<const uint8_t*>(again.data()), again.size());
    if (back.size() != items.size()) abort();
    for (size_t i = 0; i < items.size(); ++i)
        if (!Same(items[i], back[i])) abort();
    return 0;
}
