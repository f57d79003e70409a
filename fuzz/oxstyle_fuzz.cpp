// Random bytes read as the texts a .docx part hands its readers: a VML "style" attribute split
// into items, each item's length, angle and integer, and the same text as a length attribute,
// as colour components and as element, attribute, value and style property names. Nothing may
// crash, and every conversion stays inside the +-2^30 units it clamps to; each item must be a
// piece of the text between semicolons, kept as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "base/zxml.h"
#include "document/import/docx/oxattribut.h"
#include "document/import/docx/oxbase.h"
#include "document/import/docx/oxscript.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
constexpr long long kLimit = 1LL << 30;

void InRange(long long v)
{
    if (v > kLimit || v < -kLimit) std::abort();
}

const char* const kSeeds[] = {
    "position:absolute;margin-left:-5.25pt;margin-top:3in;width:120pt;height:36.5pt;z-index:-251658240",
    "rotation:5898240fd;flip:x;mso-position-horizontal:center;left:.5in;;",
    "width:123456789012345678901234567890in;height:0.0000000000000000001mm",
};

void Seed(const std::string& folder)
{
    int n = 0;
    for (const char* seed : kSeeds)
    {
        std::u16string text(seed, seed + std::char_traits<char>::length(seed));
        WriteWholeFile(folder + "/seed" + std::to_string(n++), text.data(), text.size() * sizeof(WCHAR));
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string folder = EmptyCorpusFolder(*argc, *argv);
    if (!folder.empty()) Seed(folder);
    oxInitNameTables();
    return 0;
}

FUZZ_INPUT_OF(0, 1u << 18)
{
    std::u16string text(size / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
    {
        WCHAR ch = (WCHAR)(data[2 * i] | data[2 * i + 1] << 8);
        text[i] = ch ? ch : u' ';
    }

    oxAttributs items(text.c_str());
    if (text.size() > (size_t)oxAttributs::MaxText && !items.IsEmpty()) std::abort();
    size_t at = 0;
    for (const oxAttribut* item = items.GetHead(); item; item = item->Next())
    {
        // The next non-empty piece between semicolons, unchanged.
        while (at < text.size() && text[at] == u';')
            ++at;
        size_t end = text.find(u';', at);
        if (end == std::u16string::npos) end = text.size();
        if (std::u16string(item->text.GetString(), (size_t)item->text.GetLength()) !=
            text.substr(at, end - at))
            std::abort();
        at = end;
        if (item->kind < oxAttribut::KindNone || item->kind > oxAttribut::KindText) std::abort();
        InRange(item->ToLength());
        InRange(item->ToAngle());
        if (item->kind == oxAttribut::KindInteger) InRange(item->ToInt(0));
        oxGetStylePropertyID(item->name);
    }

    zXmlAttribute length(u"w:w", text.c_str());
    InRange(oxGetMeasure(&length, 1));
    InRange(oxGetMeasure(&length, -7));
    oxGetElementID(text.c_str());
    oxGetAttributeID(text.c_str());
    oxGetValueID(&length);
    oxGetThemeColorIndex(text.c_str());
    oxGetLanguageScript(text.c_str());

    zXmlElement colour(u"w:color");
    colour.AddAttribute(u"r", text.c_str());
    colour.AddAttribute(u"g", text.c_str());
    colour.AddAttribute(u"b", u"50%");
    if ((oxReadRGBColor(&colour) & 0xFF000000u) != 0xFF000000u) std::abort();
    return 0;
}
