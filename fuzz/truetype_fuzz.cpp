// Bytes as a TrueType font program through the PDF writer's table readers, the character maps,
// glyph locations, the subsetter and the descriptor metrics. A damaged program may be refused
// (an int), never read past; a refused font must leave nothing behind.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "fuzz_corpus.h"
#include "fuzz_entry.h"
#include "graphics/pdf/fonts/pdffontdata.h"
#include "graphics/pdf/fonts/pdffontdescriptor.h"
#include "graphics/pdf/fonts/pdffontsubset.h"
#include "graphics/pdf/fonts/tests/font_test_util.h"

using namespace eg_pdf;

namespace
{
void Seed(const std::string& folder)
{
    int n = 0;
    for (bool shortLoca : {true, false})
    {
        const font_test::Bytes font = font_test::Sfnt(font_test::SmallFont(shortLoca));
        WriteWholeFile(folder + "/seed" + std::to_string(n++), font.data(), font.size());
    }
    auto symbol = font_test::SmallFont();
    symbol["cmap"] = font_test::Cmap({{3, 0, font_test::Format4({{0xF041, 1}, {0xF042, 4}})}});
    const font_test::Bytes font = font_test::Sfnt(symbol);
    WriteWholeFile(folder + "/seed" + std::to_string(n++), font.data(), font.size());
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(0, 1u << 20)
{
    try
    {
        std::unique_ptr<pdfFontData> font(new pdfFontData(data, (int)size, 0));
        std::map<int, int> glyphs;
        if (font->HasTables())
        {
            for (int c : {0x20, 0x41, 0x7A, 0xE9, 0x141, 0x4E16, 0xF041, 0xFFFF})
                glyphs[font->cmap->GetGlyph((WCHAR)c)] = 0;
            const int count = font->maxp->numGlyphs;
            for (int g = 0; g <= count && g < 70000; g++)
            {
                int length = 0;
                const BYTE* bytes = font->glyf ? font->glyf->GetGlyphData(g, length) : nullptr;
                volatile BYTE sink = bytes && length > 0 ? bytes[length - 1] : 0;
                (void)sink;
                (void)font->hmtx->GetAdvance(g);
            }
            glyphs[count + 5] = 0;
            if (font->glyf && font->loca)
            {
                pdfFontSubSet subset(font.get(), glyphs, (size & 1) != 0);
                if (subset.GetSize() < 12) __builtin_trap();
            }
        }
        // The descriptor takes the program over (and deletes it when it refuses it).
        ftOpenTypeDescriptor descriptor(font.release(), u"Fuzz");
        const XFont_Metrics& metrics = descriptor.GetMetrics();
        (void)descriptor.ToThousandths(metrics.m_ascent);
        for (auto& g : glyphs)
            (void)descriptor.GetGlyphWidth(g.first);
    }
    catch (int)
    {
    }
    return 0;
}
