// Random bytes as the symbol gallery's file "bullts.sav" in the data folder, read as the program
// reads it, and as the numberings' file of the same form. A damaged, truncated or newer file
// must read nothing and leave the entries alone, never crash or allocate beyond its bytes; a
// file that reads must store again in a stable form. The same bytes are also read as a style
// sheet's paragraph-template list of a version the first byte picks: a list cut short must
// leave the sheet's templates as they were, one that reads must store again stably.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/ephost.h"
#include "document/style/esbulletsmanager.h"
#include "document/style/esbultstyle.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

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

std::string StoredTmpls(esStyleSheet& sheet);

void Seed(const std::string& folder)
{
    {
        esStyleSheet sheet(nullptr);
        sheet.m_paraTmpls.Add(new esParaTmpl());
        auto* title = new esParaTmpl();
        title->m_compos = ESCOMPOS(0x10200011);
        title->CandelSelect(1);
        sheet.m_paraTmpls.Add(title);
        // The first byte picks the current version.
        const std::string bytes = std::string(1, '\x05') + StoredTmpls(sheet);
        WriteWholeFile(folder + "/templates", bytes.data(), bytes.size());
    }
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

// The versions at which the template list's stored form changes, and one on each side.
const DWORD kTmplVersions[] = {0x0109082C, 0x0200012E, 0x0200012F, 0x02000431, 0x02000432, esStyleSheet::kCurrentVersion};

std::string StoredTmpls(esStyleSheet& sheet)
{
    zMemory out;
    {
        zArchive w(&out, 0);
        sheet.m_paraTmpls.Serialize(w, &sheet);
        w.Close();
    }
    return std::string((const char*)out.GetData(), (size_t)out.GetLength());
}

// Reads the bytes as the sheet's template list inside a reading pass of the version; 1 when
// they read.
int ReadTmpls(esStyleSheet& sheet, DWORD version, const void* data, size_t size)
{
    if (!sheet.BeginSerilize(4, version)) std::abort();
    int read = 1;
    try
    {
        zMemory in;
        if (size) in.CopyFrom(data, (unsigned)size);
        zArchive r(&in, 1);
        sheet.m_paraTmpls.Serialize(r, &sheet);
    }
    catch (...)
    {
        read = 0;
    }
    sheet.EndSerilize();
    return read;
}

void FuzzTemplates(const uint8_t* data, size_t size)
{
    if (!size) return;
    const DWORD version = kTmplVersions[data[0] % (sizeof(kTmplVersions) / sizeof(kTmplVersions[0]))];
    esStyleSheet sheet(nullptr);
    auto* kept = new esParaTmpl();
    kept->m_nMargin = 7;
    sheet.m_paraTmpls.Add(kept);
    const std::string before = StoredTmpls(sheet);
    if (!ReadTmpls(sheet, version, data + 1, size - 1))
    {
        if (StoredTmpls(sheet) != before || sheet.m_paraTmpls.GetHead()->m_pTmpl != kept) std::abort();
        return;
    }
    const std::string once = StoredTmpls(sheet);
    esStyleSheet again(nullptr);
    if (!ReadTmpls(again, esStyleSheet::kCurrentVersion, once.data(), once.size()) || StoredTmpls(again) != once)
        std::abort();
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

FUZZ_INPUT_OF(0, 1u << 20)
{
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
    // The same bytes as a template list.
    FuzzTemplates(data, size);
    return 0;
}
