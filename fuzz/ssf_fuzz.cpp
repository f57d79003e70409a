// Random bytes as a paragraph-style file, read through the style manager's reset from file: a
// file that cannot be read must leave the manager's styles as they were, and one that can must
// give styles that save and read again.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "document/para/esparastylemanager.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
std::string g_folder;

zwstr PathOf(const std::string& name)
{
    const std::string path = g_folder + name;
    zwstr out;
    for (unsigned char c : path)
        out += (WCHAR)c;
    return out;
}

using Shown = std::tuple<int, DWORD, int, WORD, WORD>;
std::vector<Shown> Models(const esParaStyleManager& m)
{
    std::vector<Shown> out;
    m.EnumParaModels(
        [&](esParaModel* model)
        {
            out.emplace_back(model->GetBelong(), model->GetCompos().value(), model->IsSelected(),
                             model->GetStyleIdx(), model->m_wFont);
        });
    return out;
}

void Seed(const std::string& corpus)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    sheet.LoadAsDefaultParaTemples();
    esParaStyleManager m(0);
    m.LoadFrom(&sheet, 1);
    if (!m.SaveToFile(PathOf("seed.ssf"))) std::abort();
    std::string bytes;
    if (FILE* f = fopen((g_folder + "seed.ssf").c_str(), "rb"))
    {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, n);
        fclose(f);
    }
    WriteWholeFile(corpus + "/defaults", bytes.data(), bytes.size());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    g_folder = MakeFuzzDataFolder("ssf_fuzz");
    std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (!corpus.empty()) Seed(corpus);
    return 0;
}

FUZZ_INPUT_OF(0, 1u << 20)
{
    WriteWholeFile(g_folder + "input.ssf", data, size);
    esParaStyleManager m(0);
    m.Reset(0, 1);
    const std::vector<Shown> before = Models(m);
    if (!m.ResetFromFile(PathOf("input.ssf"), 1))
    {
        if (Models(m) != before) std::abort();
        return 0;
    }
    // What was read saves, and the saved file reads again.
    if (!m.SaveToFile(PathOf("again.ssf"))) std::abort();
    esParaStyleManager back(0);
    if (!back.ResetFromFile(PathOf("again.ssf"), 1)) std::abort();
    if (Models(back).size() != Models(m).size()) std::abort();
    return 0;
}
