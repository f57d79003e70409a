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
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/exam/bank/esqitem.h"
#include "fuzz_corpus.h"

namespace
{
constexpr DWORD kMake = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

CLSID OldClass(BYTE last)
{
    return CLSID{0x5885F665, 0x47CF, 0x4DC9, {0xAC, 0x04, 0x6A, 0x58, 0x4F, 0x61, 0x00, last}};
}

std::string Record(void (*fields)(zArchive&))
{
    zMemory m;
    {
        zArchive ar(&m, 0);
        ar.WriteInt32(0);
        ar.WriteDWord(0);
        fields(ar);
    }
    const DWORD n = (DWORD)m.GetLength();
    return std::string(reinterpret_cast<const char*>(&n), 4) +
           std::string(reinterpret_cast<const char*>(m.GetData()), (size_t)m.GetLength());
}

void Put(IStorage* storage, const char16_t* name, const std::string& bytes)
{
    IStream* s = nullptr;
    if (FAILED(storage->CreateStream(reinterpret_cast<LPCWSTR>(name), kMake, 0, 0, &s))) return;
    ULONG n = 0;
    s->Write(bytes.data(), (ULONG)bytes.size(), &n);
    s->Release();
}

IStorage* Child(IStorage* parent, const char16_t* name, BYTE kind, const std::string& record)
{
    IStorage* s = nullptr;
    if (FAILED(parent->CreateStorage(reinterpret_cast<LPCWSTR>(name), kMake, 0, 0, &s))) return nullptr;
    s->SetClass(OldClass(kind));
    Put(s, u"@", record);
    return s;
}

// A subject with a folder, a standard folder and two questions.
void Seed(const std::string& folder)
{
    const std::string path = folder + "/seed.qdb";
    const std::u16string wide(path.begin(), path.end());
    IStorage* root = nullptr;
    if (FAILED(StgCreateDocfile(reinterpret_cast<LPCWSTR>(wide.c_str()), kMake, 0, &root))) return;
    root->SetClass(OldClass(0));
    IStorage* content = Child(root, u"Bank", 0x0A, Record([](zArchive& ar) {
                                  ar.WriteInt32(0);
                                  ar.WriteInt32(0);
                                  ar << zwstr(u"Seed bank");
                              }));
    IStorage* subject = content ? Child(content, u"S", 0x0B, Record([](zArchive& ar) {
                                            ar << zwstr(u"Physics");
                                            ar.WriteInt32(0x0304);
                                            ar << zwstr(u"Issuer");
                                            ar.WriteInt32(52);
                                            ar.WriteInt32(1);
                                        }))
                                : nullptr;
    if (subject)
    {
        IStorage* f = Child(subject, u"F", 0x0C, Record([](zArchive& ar) {
                                ar.WriteInt32(3);
                                ar << zwstr(u"Motion");
                            }));
        const std::string question = Record([](zArchive& ar) {
            ar << zwstr(u"a") << zwstr(u"b") << zwstr(u"c") << zwstr(u"How fast?");
        });
        const std::string blobs = std::string("\x07\x00\x00\x00" "content" "\x06\x00\x00\x00" "answer", 21);
        if (f)
        {
            Put(f, u"Q", question + blobs);
            f->Release();
        }
        IStorage* t = Child(subject, u"T", 0x0F, Record([](zArchive& ar) { ar.WriteByte(3); }));
        if (t) t->Release();
        Put(subject, u"R", question + std::string("\x04\x00\x00\x00" "body" "\x00\x00\x00\x00", 12));
        subject->Release();
    }
    if (content) content->Release();
    root->Commit(STGC_DEFAULT);
    root->Release();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::string folder = EmptyCorpusFolder(*argc, *argv);
    if (!folder.empty()) Seed(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!size) return 0;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    ILockBytes* bytes = nullptr;
    if (FAILED(CreateILockBytesOnHGlobal(block, TRUE, &bytes))) return 0;
    IStorage* root = nullptr;
    if (SUCCEEDED(StgOpenStorageOnILockBytes(bytes, nullptr, STGM_READ, nullptr, 0, &root)))
    {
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
        root->Release();
    }
    bytes->Release();
    return 0;
}
