// Random bytes as the user's defaults file, read by a global sheet as it starts: the default style
// sheet's font settings and styles, then, as far as the file's version carries them, the named
// edge styles, the predefined headings and the answer-space schemes. A damaged file must leave
// the built-in defaults, never a crash, a leak or a half-read sheet; whatever was read must write
// again, and a second sheet started from that file must write the same bytes.
//
// The reader takes its file from the data folder, so each input is written there first: the
// folder is made once, in memory where the system has a memory file system, since every save is
// flushed to disk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include "document/core/ephost.h"
#include "document/dimensions/esedgestyle.h"
#include "document/style/esblanklist.h"
#include "document/style/esglobalsheet.h"
#include "document/style/esstylesheet.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
// The defaults file the global sheet reads and writes.
std::string g_file;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a start reads, written again: empty when nothing could be written. schemes receives how
// many answer-space schemes the start read.
std::string StartAndSave(int& schemes)
{
    esGlobalSheet global;
    global.Initialize();
    schemes = global.GetBlanks()->GetCount();
    return global.SaveAsFile() ? ReadFile(g_file) : std::string();
}

// A defaults file with something of every kind: a font of its own, a named edge style that uses
// it, a predefined heading and a named answer-space scheme.
void Seed(const std::string& corpus)
{
    esGlobalSheet global;
    global.Initialize();
    esStyleSheet* sheet = global.GetStyleSheet();
    esFont* font = new esFont;
    font->m_nHeight = 2400;
    const WORD big = static_cast<WORD>(sheet->GetIndex(font));
    auto* edge = new esEdgeStyle;
    const POINT points[] = {{0, 0}, {100, 0}, {100, 40}};
    const BYTE types[] = {0, 1, 1};
    auto* shape = new etShape;
    shape->AddPoints(points, types, 3, 0);
    shape->EndGeometry(1);
    edge->Append(shape);
    edge->SetFont0(big);
    edge->RecalcRect();
    global.AddEdgeStyle(u"banner", edge);
    const WORD heads[] = {0};
    global.RestHeadList(heads, 1);
    esBlankList blanks;
    esBlankScheme named;
    named.m_strName = u"two lines";
    blanks.Add(&named, nullptr);
    global.GetBlanks()->CopyFrom(&blanks);
    if (!global.SaveAsFile()) return;
    const std::string bytes = ReadFile(g_file);
    WriteWholeFile(corpus + "/defaults", bytes.data(), bytes.size());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The per-user data folder, with the "prodata" folder the defaults live in.
    const std::string prodata = MakeFuzzDataFolder("defaults_fuzz");
    epResetDataPathForTest();
    if (epGetDataPath(u"prodata", 1).IsEmpty()) std::abort();
    g_file = prodata + "Style202.dat";

    std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (!corpus.empty()) Seed(corpus);
    return 0;
}

FUZZ_INPUT_OF(0, 1u << 20)
{
    WriteWholeFile(g_file, data, size);
    int schemes = 0, ignored = 0;
    std::string first = StartAndSave(schemes);
    if (first.empty()) std::abort();
    std::string second = StartAndSave(ignored);
    if (second != first && schemes == 0)
    {
        // A file without schemes leaves the list empty, and an empty list is written as none,
        // which reads as the one default scheme: only then may the second file differ, and once.
        first = std::move(second);
        second = StartAndSave(ignored);
    }
    if (second != first) std::abort();
    return 0;
}
