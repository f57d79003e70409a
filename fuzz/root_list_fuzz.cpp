// Random bytes as the resource tree's "RootList.lst": loading keeps whole roots read before any
// damage and only libraries whose file exists, never reads past the bytes or allocates for a
// count the bytes cannot hold; what loaded saves and loads back to the same roots.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/panes/epresrootlist.h"
#include "app/panes/epstorage.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/ephost.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
std::string g_list;

// The roots as text, for comparing two loads.
std::string Shape(const epResRootList& list)
{
    std::string out;
    for (epResRoot* root = list.first; root; root = root->next)
    {
        out += std::to_string(root->kind) + ":" + std::to_string(root->name.GetLength()) + ":";
        for (epLibFile* library = root->first; library; library = library->next)
            out += std::to_string(library->path.GetLength()) + ",";
        out += ";";
    }
    return out;
}

std::string Seed()
{
    zMemory m;
    zArchive ar(&m, 0);
    ar << (DWORD)2 << (BYTE)4 << zwstr(u"Mine") << (DWORD)2 << zwstr(u"\\RES1.SDS") << zwstr(u"\\GONE.SDS");
    ar << (BYTE)1 << zwstr(u"Read only") << (DWORD)0;
    ar.Close();
    return std::string(reinterpret_cast<const char*>(m.GetData()), (size_t)m.GetLength());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    MakeFuzzDataFolder("root_list_fuzz");
    epResetDataPathForTest();
    const zwstr data = epGetDataPath(u"Data", 1);
    if (data.IsEmpty()) std::abort();
    epStorage::CreateLibrary(data + u"/Res1.sds", u"Lib");
    g_list = PlatformNativePath(epResRootList::GetFilePath(1));
    return SeedOneSample(argc, argv, "seed", Seed);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteWholeFile(g_list, data, size);
    std::string first;
    {
        epResRootList list;
        list.Load();
        first = Shape(list);
        list.Save();
    }
    epResRootList again;
    again.Load();
    if (Shape(again) != first) std::abort();
    return 0;
}
