// Random bytes as the three favourites files of the data folder: the colour schemes
// ("ColorSchemes.Sav"), the favourite colours ("FavrColors.sav") and the favourite brushes
// ("FavrBrushs.sav"), each read through the loader the program uses. A list read must stay within
// its limits and save again; nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/dialogs/shape/epdlgcolorscheme.h"
#include "app/dialogs/shape/epfavoritestyles.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esbrushinfo.h"
#include "document/core/ephost.h"
#include "document/style/escolorscheme.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
std::string g_prodata;

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Le32(uint32_t v)
{
    return std::string{(char)(v & 0xFF), (char)((v >> 8) & 0xFF), (char)((v >> 16) & 0xFF), (char)(v >> 24)};
}

void Seed(const std::string& corpus)
{
    // A colour file of three colours, and a brush file of one brush, each after the selector
    // byte that says which file the rest is.
    std::string colours = std::string(1, '\1') + Le32(0x02000432) + Le32(3) + Le32(0xFF102030) + Le32(0x00008003) +
                          Le32(0xFFFFFFFF);
    WriteWholeFile(corpus + "/seed-colours", colours.data(), colours.size());
    epFavoriteBrushStyles brushes;
    brushes.AddBrush(esBrushInfo(0xFF336699));
    brushes.Save(zwstr(g_prodata.c_str()));
    std::string brushFile = ReadWholeFile(g_prodata + "FavrBrushs.sav");
    brushFile.insert(brushFile.begin(), '\2');
    WriteWholeFile(corpus + "/seed-brushes", brushFile.data(), brushFile.size());
    // The colour schemes: the standard list as the program saves it.
    esColorSheet sheet(nullptr);
    sheet.LoadStandardScheme();
    sheet.SaveToFile(u"ColorSchemes.Sav");
    std::string schemes = ReadWholeFile(g_prodata + "ColorSchemes.Sav");
    schemes.insert(schemes.begin(), '\0');
    WriteWholeFile(corpus + "/seed-schemes", schemes.data(), schemes.size());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    g_prodata = MakeFuzzDataFolder("colour_files_fuzz");
    epResetDataPathForTest();
    if (epGetDataPath(u"prodata", 1).IsEmpty()) std::abort();
    const std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (!corpus.empty()) Seed(corpus);
    return 0;
}

FUZZ_INPUT_OF(1, 1u << 20)
{
    // The first byte picks the file; the rest is its content.
    const int which = data[0] % 3;
    static const char* const kNames[3] = {"ColorSchemes.Sav", "FavrColors.sav", "FavrBrushs.sav"};
    WriteWholeFile(g_prodata + kNames[which], data + 1, size - 1);
    const zwstr folder(g_prodata.c_str());
    if (which == 0)
    {
        esColorSheet list(nullptr);
        const int read = epTabStdColorScheme::LoadFavourites(list);
        if (read < -1 || read > 1) std::abort();
        if (read == -1 && list.GetCount() != 0) std::abort();
    }
    else if (which == 1)
    {
        epFavoritePenStyles colours;
        colours.Load(folder);
        if (colours.GetCount() < 0 || colours.GetCount() > epFavoritePenStyles::kFileLimit) std::abort();
        colours.AddColor(0xFF000001);
        if (colours.GetCount() > epFavoritePenStyles::kFileLimit) std::abort();
        colours.Save(folder);
    }
    else
    {
        epFavoriteBrushStyles brushes;
        brushes.Load(folder);
        if (brushes.GetCount() < 0 || brushes.GetCount() > epFavoriteBrushStyles::kFileLimit) std::abort();
        for (int i = 0; i < brushes.GetCount(); ++i)
            if (!brushes.GetBrush(i)) std::abort();
        brushes.AddBrush(esBrushInfo(0xFF000001));
        brushes.Save(folder);
    }
    return 0;
}
