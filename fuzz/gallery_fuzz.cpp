// Random bytes as the symbol gallery's file "bullts.sav" in the data folder, read as the program
// reads it, and as the numberings' file of the same form. A damaged, truncated or newer file
// must read nothing and leave the entries alone, never crash or allocate beyond its bytes; a
// file that reads must store again in a stable form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/ephost.h"
#include "document/style/esbulletsmanager.h"
#include "document/style/esbultstyle.h"
#include "fuzz_corpus.h"

namespace
{
std::string Stored(int kind)
{
    zMemory out;
    {
        zArchive w(&out, 0);
        esBulletsManager::StoreGallery(w, kind);
        w.Close();
    }
    return std::string((const char*)out.GetData(), (size_t)out.GetLength());
}

int Load(const void* data, size_t size, int kind)
{
    zMemory in;
    if (size) in.CopyFrom(data, (unsigned)size);
    zArchive r(&in, 1);
    return esBulletsManager::LoadGallery(r, kind, kind ? esBulletsManager::m_bullets : esBulletsManager::m_numbers);
}

void Seed(const std::string& folder)
{
    for (int kind : {1, 0})
    {
        esBulletsManager::ResetSymbols(kind);
        const std::string bytes = Stored(kind);
        WriteWholeFile(folder + "/gallery" + std::to_string(kind), bytes.data(), bytes.size());
        std::string old = bytes;
        old[0] = 1; // entries without their flags
        WriteWholeFile(folder + "/old" + std::to_string(kind), old.data(), old.size());
    }
}

std::string& DataFile()
{
    static std::string file = MakeFuzzDataFolder("gallery_fuzz") + "bullts.sav";
    return file;
}

// What reads must store again as it was read back.
void CheckStable(int kind)
{
    const std::string once = Stored(kind);
    esBulletsManager::ResetSymbols(kind);
    if (!Load(once.data(), once.size(), kind) || Stored(kind) != once) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::string folder = EmptyCorpusFolder(*argc, *argv);
    if (!folder.empty()) Seed(folder);
    DataFile();
    epResetDataPathForTest();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20)) return 0;
    // The file through the data folder.
    WriteWholeFile(DataFile(), data, size);
    // A reset keeps the faces an earlier read gave where no font list names them: what a failed
    // read must leave is the state just before it.
    esBulletsManager::ResetSymbols(1);
    const std::string before1 = Stored(1);
    if (esBulletsManager::ReadSymbolFromFile(1))
        CheckStable(1);
    else if (Stored(1) != before1)
        std::abort();
    // The same bytes as the numberings.
    esBulletsManager::ResetSymbols(0);
    const std::string before0 = Stored(0);
    if (Load(data, size, 0))
        CheckStable(0);
    else if (Stored(0) != before0)
        std::abort();
    return 0;
}
