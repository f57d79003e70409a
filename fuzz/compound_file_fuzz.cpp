// Random bytes as a compound file from outside: opened through the checked reader (lock bytes
// over the bytes), every element enumerated, every storage opened and every stream read whole.
// Damage must end in a refusal, never in a crash, a hang or an allocation the bytes did not pay
// for; what opens must hold no more stream bytes than the file has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <ole2.h>

#include "fuzz_corpus.h"
#include "fuzz_storage.h"
#include "fuzz_entry.h"

namespace
{
size_t g_total = 0;

void Walk(IStorage* storage, int depth)
{
    if (depth > 100) std::abort();
    IEnumSTATSTG* e = nullptr;
    if (FAILED(storage->EnumElements(0, nullptr, 0, &e))) return;
    STATSTG stat;
    ULONG got = 0;
    while (e->Next(1, &stat, &got) == S_OK && got == 1)
    {
        const DWORD mode = STGM_READ | STGM_SHARE_EXCLUSIVE;
        if (stat.type == STGTY_STORAGE)
        {
            IStorage* sub = nullptr;
            if (SUCCEEDED(storage->OpenStorage(stat.pwcsName, nullptr, mode, nullptr, 0, &sub)))
            {
                Walk(sub, depth + 1);
                sub->Release();
            }
        }
        else
        {
            IStream* s = nullptr;
            if (SUCCEEDED(storage->OpenStream(stat.pwcsName, nullptr, mode, 0, &s)))
            {
                std::vector<char> buffer(4096);
                ULONG read = 0;
                while (SUCCEEDED(s->Read(buffer.data(), (ULONG)buffer.size(), &read)) && read) g_total += read;
                s->Release();
            }
        }
        CoTaskMemFree(stat.pwcsName);
    }
    e->Release();
}

void Seed(const std::string& folder)
{
    const std::string path = folder + "/seed.sds";
    const std::u16string wide(path.begin(), path.end());
    IStorage* root = nullptr;
    if (FAILED(StgCreateDocfile(reinterpret_cast<LPCWSTR>(wide.c_str()),
                                STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root)))
        return;
    IStorage* top = nullptr;
    root->CreateStorage(u"Library", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &top);
    if (top)
    {
        for (int i = 0; i < 3; i++)
        {
            IStream* s = nullptr;
            const char16_t name[] = {u'I', (char16_t)(u'0' + i), 0};
            top->CreateStream(reinterpret_cast<LPCWSTR>(name), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                              0, &s);
            if (!s) continue;
            const std::string bytes((size_t)(i == 2 ? 5000 : 40 * (i + 1)), (char)('a' + i));
            ULONG n = 0;
            s->Write(bytes.data(), (ULONG)bytes.size(), &n);
            s->Release();
        }
        top->Release();
    }
    root->Release();
}
} // namespace

FUZZ_SEEDED_BY(Seed)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    g_total = 0;
    ReadCompoundFile(data, size, [&](IStorage* storage) {
        Walk(storage, 0);
        if (g_total > size) std::abort();
    });
    return 0;
}
