#include <gtest/gtest.h>
#include <vector>
#include "document/core/escolorset.h"
#include "document/style/escolorscheme.h"
#include "document/style/esfont.h"

namespace
{
std::vector<DWORD> Pattern(esFont& f)
{
    const FONT_PATTERN* p = f.GetPatternInfo();
    std::vector<DWORD> out;
    for (int i = 0; i < 3; i++)
    {
        out.push_back(p[i]);
        if (p[i] & 0xF) break;
    }
    return out;
}
} // namespace

TEST(FontFields, DefaultsFlagsAndPixelHeight)
{
    esFont f;
    EXPECT_EQ(f.m_nHeight, 1050);
    EXPECT_EQ(f.m_wFontID, 0xFFFF);
    EXPECT_EQ(f.m_crColor, 0xFF01u);
    EXPECT_EQ(f.GetFontHeight(), 1481);
    f.m_fScale = 0.5f;
    EXPECT_EQ(f.GetFontHeight(), 740);
    f.m_dwFlags = 0x800003;
    EXPECT_EQ(f.Is(0x2), 0x2u);
    EXPECT_EQ(f.Is(0x10), 0u);
    EXPECT_EQ(f.IsLocked(), 1);
    f.m_dwFlags = 0x3;
    EXPECT_EQ(f.IsLocked(), 0);
}

// One pass per effect, values in pixels of the 1481-pixel height, truncated; the list ends at
// the first non-zero kind.
TEST(FontFields, EffectPatternsForEachCombination)
{
    struct Case
    {
        DWORD flags;
        std::vector<DWORD> pattern;
    };
    const Case cases[] = {
        {0, {0x3}},
        {ES_FONT_SHADOW, {0x2C20, 0x3}},
        {ES_FONT_EMBOSS, {0x2C40, 0x3}},
        {ES_FONT_ENGRAVE, {0xFFFFD440, 0x3}},
        {ES_FONT_EMBOSS | ES_FONT_ENGRAVE, {0x2C30, 0x3}},
        // v = 66.6; shadow pass 22.2 - 66.6 = -44.4.
        {ES_FONT_EMBOSS | ES_FONT_SHADOW, {0x4240, 0xFFFFD450, 0x3}},
        {ES_FONT_HOLLOW, {0x1D01}},
        {ES_FONT_HOLLOW | ES_FONT_SHADOW, {0x3B20, 0x1D01}},
        {ES_FONT_HOLLOW | ES_FONT_EMBOSS, {0x4A40, 0x1D02}},
        {ES_FONT_HOLLOW | ES_FONT_ENGRAVE, {0xFFFFB640, 0x1D02}},
        // g = 118.5, then 74.05 - 118.5.
        {ES_FONT_HOLLOW | ES_FONT_EMBOSS | ES_FONT_SHADOW, {0x7620, 0xFFFFD440, 0x1D02}},
        // Engrave alone under a shadow: only the shadow pass.
        {ES_FONT_HOLLOW | ES_FONT_ENGRAVE | ES_FONT_SHADOW, {0x4A20, 0x1D02}},
    };
    for (const Case& c : cases)
    {
        esFont f;
        f.m_dwFlags = c.flags;
        EXPECT_EQ(Pattern(f), c.pattern) << std::hex << c.flags;
    }
    esFont f;
    const FONT_PATTERN* first = f.GetPatternInfo();
    EXPECT_EQ(f.GetPatternInfo(), first) << "kept until the format changes";
    f.m_dwFlags = ES_FONT_SHADOW;
    f.ClearPatternInfo();
    EXPECT_EQ(Pattern(f), (std::vector<DWORD>{0x2C20, 0x3}));
}

TEST(ColourScheme, SlotsResolutionAndTheActiveScheme)
{
    esColorScheme scheme;
    scheme.SetSchemeColor(1, 0xFF102030);
    scheme.SetSchemeColor(13, 0xFF445566);
    scheme.SetSchemeColor(0, 0xFF445566);
    EXPECT_EQ(scheme.GetSchemeColor(0), 0u);
    EXPECT_EQ(scheme.GetSchemeColor(1), 0xFF102030u);
    EXPECT_EQ(scheme.GetSchemeColor(13), 0xFF000000u);
    EXPECT_EQ(scheme.GetColor(0xFF01), 0xFF102030u);
    EXPECT_EQ(scheme.GetColor(0x80FF01), 0xFF102030u) << "bit 23 with no percentage";
    EXPECT_EQ(scheme.GetColor(0x12345678), 0x12345678u);
    EXPECT_EQ(scheme.GetColor(0xFF0E), 0u);

    DWORD saved[12];
    int swap = esColorSet::GetColors(saved);
    DWORD colors[12] = {0xFF000000, 0xFFFFFFFF, 0xFF123456};
    esColorSet::SetColors(colors, 12, 1);
    esColorScheme* active = esColorScheme::GetActiveColorScheme();
    EXPECT_EQ(active->GetSchemeColor(3), 0xFF123456u);
    EXPECT_EQ(active->IsSwap(), 1);
    EXPECT_EQ(active->GetColor(0x8003), esColorSet::GetColor(0x8003));
    esColorSet::SetColors(saved, 12, swap);
    EXPECT_EQ(esColorScheme::GetActiveColorScheme(), active);
    EXPECT_EQ(active->IsSwap(), swap);
}
