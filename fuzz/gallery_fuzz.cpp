// Random bytes as a bullet gallery file ("bullts.sav", and the numberings' file of the same
// form). A damaged file must read nothing and leave the entries alone, never crash or allocate
// beyond its bytes; a file that reads must store again in a stable form.
#include <cstddef>
#include <cstdint>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/style/esbulletsmanager.h"
#include "document/style/esbultstyle.h"

namespace
{
std::string Stored(const esBulletObj* entries, int kind)
{
    zMemory out;
    {
        zArchive w(&out, 0);
        w.WriteDWord(3);
        for (int i = 0; i < esBulletsManager::kEntries; i++) entries[i].Save(w, kind);
        w.Close();
    }
    return std::string((const char*)out.GetData(), (size_t)out.GetLength());
}

int Load(const void* data, size_t size, int kind, esBulletObj* out)
{
    zMemory in;
    if (size) in.CopyFrom(data, (unsigned)size);
    zArchive r(&in, 1);
    return esBulletsManager::LoadGallery(r, kind, out);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (int kind : {1, 0})
    {
        esBulletObj entries[esBulletsManager::kEntries];
        if (!Load(data, size, kind, entries))
        {
            // Nothing taken from a file that did not read.
            for (const esBulletObj& e : entries)
                if (e.m_wCode != 32 || !e.m_strPrefix.IsEmpty() || e.m_dwFlags) __builtin_trap();
            continue;
        }
        const std::string first = Stored(entries, kind);
        esBulletObj back[esBulletsManager::kEntries];
        if (!Load(first.data(), first.size(), kind, back)) __builtin_trap();
        if (Stored(back, kind) != first) __builtin_trap();
    }
    return 0;
}
