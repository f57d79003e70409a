// Random bytes read as a master file: a damaged file must be refused or read cleanly, never
// crash, and must leave the shared sheet out of its reading pass. A master that was read must
// save again and read back from its own file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zstring.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/style/escolorscheme.h"
#include "document/style/espagesheet.h"
#include "document/style/esstylesheet.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
std::string g_folder;

std::u16string Wide(const std::string& path)
{
    return std::u16string(path.begin(), path.end());
}

void Seed(const std::string& corpus)
{
    esDocument donor(nullptr);
    esDocPage* page = donor.InitFirstPage(ES_KIND_WRITING);
    esMstPage* master = page->GetMstPage();
    const RECT margins{2000, 2400, 2000, 2400};
    master->InitAsPaperMaster(SIZE{30000, 20000}, &margins);
    esStyleSheet* sheet = donor.GetStyleSheet();
    master->AppendFmtPage(new esFmtPage(), sheet, nullptr);
    DWORD colours[12];
    for (DWORD i = 0; i < 12; i++)
        colours[i] = 0xFF204060u + i;
    master->AddColorScheme((WORD)sheet->m_colorSheet.GetIndex(new esColorScheme(colours)));
    master->Save(sheet, Wide(corpus + "/wide.mst").c_str());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    g_folder = MakeFuzzDataFolder("master_file_fuzz");
    std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (!corpus.empty()) Seed(corpus);
    return 0;
}

FUZZ_INPUT_OF(0, 1u << 20)
{
    const std::string path = g_folder + "in.mst";
    WriteWholeFile(path, data, size);
    esStyleSheet sheet(nullptr);
    const WORD index = esMstPage::LoadMasterFile(&sheet, Wide(path).c_str());
    if (sheet.IsLocked()) std::abort();
    if (index == 0xFFFF) return 0;
    esMstPage* master = index < sheet.m_mstPageSheet.GetCount() ? sheet.m_mstPageSheet[index] : nullptr;
    if (!master) std::abort();
    const std::string again = g_folder + "again.mst";
    if (master->Save(&sheet, Wide(again).c_str()) != 1) return 0;
    esStyleSheet back(nullptr);
    if (esMstPage::LoadMasterFile(&back, Wide(again).c_str()) == 0xFFFF) std::abort();
    return 0;
}
