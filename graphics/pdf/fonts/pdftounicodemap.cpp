// The ToUnicode CMap: glyphs grouped into ranges where code minus glyph stays the same within one
// high byte, the rest as single mappings.
#include "graphics/pdf/fonts/pdftounicodemap.h"

#include "graphics/pdf/fonts/pdfmapinfo.h"
#include "graphics/pdf/pdfdocument.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace eg_pdf
{
namespace
{
// Turns the recorded pairs of code unit and glyph into the text of a CMap and stores it as the
// dictionary's stream. PrepareForSave drives it: BuildText inverts the map, sorts by glyph, merges
// neighbours into ranges and returns the text, which becomes the stream unless it is empty. The
// character map is only read, so all drawing must be recorded before the first save.
void AppendCMapText(std::string& out, const char* format, int a, int b = 0, int c = 0)
{
    char line[64];
    int n = snprintf(line, sizeof line, format, a, b, c);
    // snprintf returns the untruncated length, so each format must yield fewer than 64 characters;
    // the longest line here has 20.
    if (n > 0) out.append(line, (size_t)n);
}
} // namespace

pdfToUnicodeMap::pdfToUnicodeMap(pdfDocument* document, pdfMapInfo* characters)
    : pdfDictionary(document), m_pCharacters(characters)
{
}

int pdfToUnicodeMap::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfToUnicodeMap") || pdfDictionary::ObjectIs(className);
}

std::string pdfToUnicodeMap::BuildText(const pdfMapInfo& characters)
{
    std::vector<std::pair<int, int>> pairs; // glyph, code
    int lowest = 0x10000, highest = -1;
    for (const auto& entry : characters.m_charMap)
    {
        pairs.emplace_back(entry.second, entry.first);
        lowest = std::min(lowest, entry.second);
        highest = std::max(highest, entry.second);
    }
    // Without characters the code space would be undefined: no map at all.
    if (pairs.empty()) return std::string();
    // Merging looks only at neighbours, so glyph order is required. Stability keeps the codes of a
    // shared glyph in rising order.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });

    // The entries are gathered apart from the text because each section must open with its count.
    std::string ranges, singles;
    int rangeCount = 0, singleCount = 0;
    size_t i = 0;
    while (i < pairs.size())
    {
        const int first = pairs[i].first, code = pairs[i].second;
        const int difference = code - first;
        int last = first;
        size_t j = i + 1;
        // With 'A' on glyph 36 and 'B' on 37 the difference is 29 for both, giving
        // <0024><0025><0041>. Glyphs 0x00FF and 0x0100 never share a range, as only the last byte
        // may vary within one.
        while (j < pairs.size() && pairs[j].second - pairs[j].first == difference &&
               (pairs[j].first >> 8) == (first >> 8))
        {
            last = pairs[j].first;
            j++;
        }
        if (first == last)
        {
            // Every pair of the group is a mapping of its own (several characters on glyph 0).
            for (size_t k = i; k < j; k++)
            {
                AppendCMapText(singles, "<%04X><%04X>\r\n", pairs[k].first, pairs[k].second);
                singleCount++;
            }
        }
        else
        {
            AppendCMapText(ranges, "<%04X><%04X><%04X>\r\n", first, last, code);
            rangeCount++;
        }
        i = j;
    }

    std::string text = "/CIDInit/ProcSet findresource begin\n"
                       "12 dict begin begincmap\n"
                       "/CIDSystemInfo<</Registry (Adobe)/Ordering (UCS)/Supplement 0>>def\n"
                       "/CMapName/Adobe-Identity-UCS def/CMapType 2 def\n"
                       "1 begincodespacerange\r\n";
    // The code space covers glyph indices, the codes written in the page text, not characters.
    AppendCMapText(text, "<%04X><%04X>\r\n", lowest, highest);
    text += "endcodespacerange\r\n";
    if (rangeCount > 0)
    {
        AppendCMapText(text, "%d beginbfrange\r\n", rangeCount);
        text += ranges;
        text += "endbfrange\r\n";
    }
    if (singleCount > 0)
    {
        AppendCMapText(text, "%d beginbfchar\r\n", singleCount);
        text += singles;
        text += "endbfchar\r\n";
    }
    text += "endcmap\n"
            "CMapName currentdict /CMap defineresource pop end end\n";
    return text;
}

void pdfToUnicodeMap::PrepareForSave()
{
    // A stream that already has content is kept, which makes repeated calls harmless.
    if (m_pStream && m_pStream->GetLength() > 0) return;
    if (!m_pCharacters) return;
    const std::string text = BuildText(*m_pCharacters);
    if (!text.empty()) SetStream(text.data(), (int)text.size(), 1);
}
} // namespace eg_pdf
