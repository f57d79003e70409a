// The symbol dialog's block list of a face: the face's Unicode ranges read through the platform
// (GetFontUnicodeRanges on a device context with the face selected), trimmed as the grid shows
// them (nothing below the space, no private use) and turned into the blocks they touch, against
// a direct walk of the same face's fontconfig charset, character by character into blocks, in
// the same run. The face is the largest installed CJK face (the most characters). Targets:
// within twice the walk, and under 50 ms a list.
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/dialogs/text/epsymbollistctrl.h"
#include "base/zencoder.h"
#include "document/core/eptext.h"
#include "platform/gdi/include/wingdi_fontenum.h"

namespace
{
struct Face
{
    std::u16string family;
    FcCharSet* charset = nullptr; // owned
};

// The installed face for Chinese with the most characters.
const Face& LargestCjkFace()
{
    static const Face face = []
    {
        Face best;
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh"));
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_CHARSET, nullptr);
        FcFontSet* set = FcFontList(nullptr, pattern, objects);
        FcChar32 most = 0;
        for (int i = 0; set && i < set->nfont; ++i)
        {
            FcChar8* family = nullptr;
            FcCharSet* charset = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch) continue;
            const FcChar32 count = FcCharSetCount(charset);
            if (count <= most) continue;
            most = count;
            if (best.charset) FcCharSetDestroy(best.charset);
            best.charset = FcCharSetCopy(charset);
            best.family = zEncoder::Utf8ToUnicode(reinterpret_cast<const char*>(family));
        }
        if (set) FcFontSetDestroy(set);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        return best;
    }();
    return face;
}

bool Shown(FcChar32 c)
{
    return c >= 32 && c <= 0xFFFF && !(c >= 0xE000 && c <= 0xF8FF);
}

// The platform's ranges of the face selected into dc, trimmed as the grid trims them.
std::vector<int> BlocksThroughThePlatform(HDC dc, std::vector<BYTE>& buffer)
{
    const DWORD size = GetFontUnicodeRanges(dc, nullptr);
    buffer.resize(size);
    auto* set = reinterpret_cast<GLYPHSET*>(buffer.data());
    if (!size || !GetFontUnicodeRanges(dc, set)) return {};
    std::vector<WCRANGE> ranges;
    ranges.reserve(set->cRanges);
    for (DWORD i = 0; i < set->cRanges; ++i)
    {
        WCRANGE r = set->ranges[i];
        if (r.wcLow >= 0xE000 && r.wcLow <= 0xF8FF) continue;
        if (r.wcLow < 32)
        {
            const int end = (int)r.wcLow + r.cGlyphs;
            if (end <= 32) continue;
            r.cGlyphs = (USHORT)(end - 32);
            r.wcLow = 32;
        }
        ranges.push_back(r);
    }
    return epSymbolListCtrl::BlocksOf(ranges);
}

// Every character of the charset into its block.
std::vector<int> BlocksByWalkingTheCharset(FcCharSet* charset)
{
    std::vector<char> seen(epSymbolListCtrl::kBlockCount, 0);
    FcChar32 map[FC_CHARSET_MAP_SIZE];
    FcChar32 next = 0;
    for (FcChar32 base = FcCharSetFirstPage(charset, map, &next); base != FC_CHARSET_DONE && base <= 0xFFFF;
         base = FcCharSetNextPage(charset, map, &next))
        for (int w = 0; w < FC_CHARSET_MAP_SIZE; ++w)
            for (FcChar32 bits = map[w]; bits; bits &= bits - 1)
            {
                const FcChar32 c = base + (FcChar32)w * 32 + (FcChar32)__builtin_ctz(bits);
                if (!Shown(c)) continue;
                const int block = GetUnicodeSubsetIndex((WCHAR)c);
                if (block < epSymbolListCtrl::kBlockCount) seen[block] = 1;
            }
    std::vector<int> blocks;
    for (int b = 0; b < epSymbolListCtrl::kBlockCount; ++b)
        if (seen[b]) blocks.push_back(b);
    return blocks;
}

struct SelectedFace
{
    SelectedFace()
    {
        const Face& face = LargestCjkFace();
        LOGFONTW lf{};
        lf.lfHeight = -20;
        lf.lfCharSet = DEFAULT_CHARSET;
        for (size_t i = 0; i < face.family.size() && i + 1 < LF_FACESIZE; ++i) lf.lfFaceName[i] = face.family[i];
        dc = CreateCompatibleDC(nullptr);
        font = CreateFontIndirectW(&lf);
        old = SelectObject(dc, font);
    }
    ~SelectedFace()
    {
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
    }
    HDC dc;
    HFONT font;
    HGDIOBJ old;
};

void BM_SymbolBlocks(benchmark::State& state)
{
    const Face& face = LargestCjkFace();
    if (!face.charset)
    {
        state.SkipWithError("no CJK face is installed");
        return;
    }
    SelectedFace selected;
    std::vector<BYTE> buffer;
    if (BlocksThroughThePlatform(selected.dc, buffer) != BlocksByWalkingTheCharset(face.charset))
    {
        state.SkipWithError("the two block lists differ");
        return;
    }
    double seconds = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        std::vector<int> blocks = BlocksThroughThePlatform(selected.dc, buffer);
        benchmark::DoNotOptimize(blocks.data());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms"] = state.iterations() ? seconds * 1000.0 / (double)state.iterations() : 0.0;
    state.counters["blocks"] = (double)BlocksByWalkingTheCharset(face.charset).size();
}
BENCHMARK(BM_SymbolBlocks)->Unit(benchmark::kMicrosecond);

void BM_FontconfigWalk(benchmark::State& state)
{
    const Face& face = LargestCjkFace();
    if (!face.charset)
    {
        state.SkipWithError("no CJK face is installed");
        return;
    }
    for (auto _ : state)
    {
        std::vector<int> blocks = BlocksByWalkingTheCharset(face.charset);
        benchmark::DoNotOptimize(blocks.data());
    }
}
BENCHMARK(BM_FontconfigWalk)->Unit(benchmark::kMicrosecond);
} // namespace
