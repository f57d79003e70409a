// Random bytes read as a stored equation line (its text with the objects in it), then put
// through the line's steps in order; the first step writes the line's mark-up text. A damaged
// record must raise the memory exception or read cleanly, never crash or leak; the mark-up of
// a line that read cleanly must come out whole (every character accounted for, the escapes
// paired) and read the same the second time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/formula/estemplates.h"
#include "document/import/ndnode.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/esformulabox.h"
#include "document/testing/eml_fixture.h"
#include "fuzz_archive.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{

// A line without objects writes a known number of units: check the count and the escapes.
void CheckPlain(const esTextLine& line, const std::u16string& eml, DWORD flags)
{
    for (int i = 0; i < line.length(); i++)
    {
        const WCHAR c = line.GetAt(i);
        if (c >= 4 && c <= 8 && line.GetChrObj(i)) return;
    }
    static const std::u16string kEscaped = u"`$*@&^_#\\/<>{}[]";
    std::u16string want;
    for (int i = 0; i < line.length(); i++)
    {
        const WCHAR c = line.GetAt(i);
        if (c == 9)
            want += u"[->]";
        else if (c == 10)
            want += u'/';
        else if (c == 32)
            want += (flags & 2) ? u'~' : u' ';
        else if (c > 32 && c < 127)
        {
            if (kEscaped.find(c) != std::u16string::npos) want += u'\\';
            want += c;
        }
        else if (c >= 127)
            want += c;
    }
    if (eml != want) std::abort();
}

// The steps a read line goes through, in order; later ones (corrections) join at the end.
const std::vector<std::function<void(esEQLine&, esStyleSheet&, DWORD)>>& Steps()
{
    static const std::vector<std::function<void(esEQLine&, esStyleSheet&, DWORD)>> steps = {
        [](esEQLine& line, esStyleSheet&, DWORD flags)
        {
            const std::u16string once = emltest::LineEml(line, flags);
            if (emltest::LineEml(line, flags) != once) std::abort();
            CheckPlain(line, once, flags);
        },
    };
    return steps;
}

std::string Stored(esTextLine& line)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        line.WriteText(ar, nullptr, eRange(&line));
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<size_t>(block.GetLength()));
}

void Seed(const std::string& folder)
{
    int n = 0;
    auto store = [&](esEQLine& line) {
        WriteSeed(folder, n, '\0', Stored(line));
    };
    {
        esEQLine line;
        line.InsertString(u"a\\b_{1} $x$ [->]", 16, 0, -1);
        store(line);
    }
    {
        esEQLine line;
        line.InsertString(u"x=", 2, 0, -1);
        auto* frac = new esTmplFrac();
        frac->CreateItem(0, nullptr);
        frac->box(0)->GetFirst()->InsertString(u"1", 1, 0, -1);
        line.AppendChrObj(frac);
        auto* brace = new esTmplBrace();
        brace->CreateItem(0x44C4, nullptr);
        brace->box(0)->GetFirst()->InsertString(u"y+z", 3, 0, -1);
        line.AppendChrObj(brace);
        store(line);
    }
}
} // namespace

FUZZ_SEEDED_BY(Seed)

// One byte: bit 1 asks for visible spaces; then the stored text.
FUZZ_INPUT_OF(2, 1u << 16)
{
    const DWORD flags = data[0] & 2;
    esStyleSheet sheet(nullptr);
    esFormulaBox box;
    esEQLine* line = new esEQLine();
    box.Append(line);
    const bool complete = ReadArchive(data + 1, size - 1, [&](zArchive& ar) {
        line->ReadText(ar, nullptr);
    });
    if (!complete) return 0;
    for (const auto& step : Steps()) step(*line, sheet, flags);
    return 0;
}
