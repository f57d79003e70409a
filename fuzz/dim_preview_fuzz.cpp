// Random bytes as a dimension style preview document: read as the preview reads one, then the
// dialog's values applied and the samples drawn into a small surface. Whatever the bytes, no
// crash and no undefined behaviour; a document that breaks off keeps what it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <afxwin.h>

#include "app/dialogs/function/epdimprview.h"
#include "base/zmemory.h"
#include "document/core/esprop.h"
#include "document/dimensions/esdimitem.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"
#include "fuzz_memdc.h"

namespace
{
// The program's own preview documents, made at build time beside it, are the seeds.
void Seed(const std::string& corpus, const char* argv0)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path built = fs::weakly_canonical(fs::path(argv0)).parent_path().parent_path() / "app" / "preview";
    for (const auto& entry : fs::directory_iterator(built, error))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prview", 0) != 0) continue;
        fs::copy_file(entry.path(), fs::path(corpus) / name, fs::copy_options::overwrite_existing, error);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (!corpus.empty()) Seed(corpus, (*argv)[0]);
    return 0;
}

FUZZ_INPUT_OF(0, 1u << 20)
{
    auto* copy = static_cast<unsigned char*>(malloc(size ? size : 1));
    if (!copy) return 0;
    if (size) memcpy(copy, data, size);
    zMemory store(copy, (unsigned)size);
    epDimPrview preview;
    preview.LoadFrom(store);
    std::unique_ptr<esDimItem> style(esDimManager::CreateDefault());
    esPropManager bag(nullptr);
    style->LoadProp(&bag, 1);
    preview.m_nKind = 1;
    preview.ApplyProp(&bag);
    preview.SetFontMode(style.get());
    FuzzMemoryDC surface(96, 48);
    RECT r{0, 0, 96, 48};
    preview.Draw(&surface.dc, &r);
    return 0;
}
