// Random bytes as an old-format question bank: opened through the checked compound-file reader
// (lock bytes over the bytes) and walked by the reader the conversion uses. Whatever the bytes,
// the reader answers opened or not and read or not, never reads past the data, and hands over
// only items whose parents it handed over before, and questions whose blobs the file paid for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include <ole2.h>

#include "app/exam/epoldbank.h"
#include "app/exam/tests/oldbankfile.h"
#include "document/exam/bank/esqitem.h"
#include "fuzz_corpus.h"
#include "fuzz_storage.h"
#include "fuzz_entry.h"

namespace
{
// A subject with a folder, a standard folder and two questions.
void Seed(const std::string& folder)
{
    using namespace oldbank;
    const std::string path = folder + "/seed.qdb";
    Write(std::u16string(path.begin(), path.end()), [](IStorage* content) {
        IStorage* subject = PutStorage(content, u"S", kSubject, SubjectRecord(u"Physics"));
        if (!subject) return;
        IStorage* f = PutStorage(subject, u"F", kFolder, FolderRecord(3, u"Motion"));
        if (f) PutStream(f, u"Q", QuestionRecord(u"How fast?") + Blob("content") + Blob("answer"));
        if (f) f->Release();
        IStorage* t = PutStorage(subject, u"T", kStandardFolder, StandardFolderRecord(3));
        if (t) t->Release();
        PutStream(subject, u"R", QuestionRecord(u"How far?") + Blob("body") + Dword(0));
        subject->Release();
    });
}
} // namespace

FUZZ_SEEDED_BY(Seed)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadCompoundFile(data, size, [&](IStorage* root) {
        epOldBank bank{zwstr()};
        const int opened = bank.OpenStorage(root);
        if (opened != 0 && opened != 1) std::abort();
        std::set<int> seen{0};
        size_t blobs = 0;
        int next = 0;
        const int read = bank.ReadAll([&](esQItem& item, esQData* data) {
            if (!seen.count(item.m_nPID)) std::abort();
            if (data && data->isKindOf(esQExam::ID()))
            {
                auto* exam = static_cast<esQExam*>(data);
                if (exam->m_body.GetLength() <= 0) std::abort();
                blobs += (size_t)exam->m_body.GetLength() + (size_t)exam->m_answer.GetLength();
                if (blobs > size) std::abort();
                return 1;
            }
            item.m_nID = ++next;
            seen.insert(item.m_nID);
            return 1;
        });
        if (read != 0 && read != 1) std::abort();
        if (!opened && read) std::abort();
        bank.Close();
    });
    return 0;
}
