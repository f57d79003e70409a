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

TEST(FontMetrics, LogicalFontMatrixAndUnderlineOffsets)
{
    esFont f;
    f.m_nHeight = 1050;
    f.m_fScale = 2.0f;
    f.m_dwFlags = ES_FONT_BOLD | ES_FONT_UNDERLINE;
    LOGFONTW lf;
    f.GetLogFontEx(&lf, 0xFFFF);
    EXPECT_EQ(-(LONG)(2100 * 1.41111111), lf.lfHeight);
    EXPECT_EQ(FW_BOLD, lf.lfWeight);
    EXPECT_EQ(0, lf.lfItalic);
    EXPECT_EQ(0, lf.lfUnderline);
    EXPECT_EQ(4, lf.lfPitchAndFamily);

    EXPECT_EQ(nullptr, f.GetMatrix());
    f.m_wWidth = 100;
    EXPECT_EQ(nullptr, f.GetMatrix());
    f.m_wWidth = 80;
    const Gdiplus::Matrix* m = f.GetMatrix();
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(m, f.GetMatrix()) << "kept by the format";
    float e[6];
    m->GetElements(e);
    EXPECT_FLOAT_EQ(0.8f, e[0]);
    EXPECT_FLOAT_EQ(1.0f, e[3]);
    f.m_wWidth = 120;
    f.GetMatrix()->GetElements(e);
    EXPECT_FLOAT_EQ(1.2f, e[0]);

    // The underline's drop; its thickness by underline type (P = 1481 at 10.5 pt).
    EXPECT_EQ(f.GetFontHeight() / 20, f.GetUnderOffY(0));
    const struct
    {
        DWORD type;
        int height;
    } types[] = {{0, 74 * 2}, {1, 222 * 2}, {12, 74 * 2}, {13, 118 * 2}, {14, 118 * 2}, {15, 177 * 2}};
    for (const auto& t : types)
    {
        f.m_dwFlags = ES_FONT_UNDERLINE | (t.type << 8);
        EXPECT_EQ(t.height, f.GetUnderLineHeight()) << t.type;
    }
    f.m_dwFlags = 0;
    EXPECT_EQ(0, f.GetUnderLineHeight());
    // Emphasis dots sit half a height down, less half a dot unless embossed or shadowed.
    f.m_dwFlags = ES_FONT_SHADOW;
    EXPECT_EQ(f.GetFontHeight() >> 1, f.GetUnderOffY(1));
    f.m_dwFlags = 0;
    EXPECT_EQ((f.GetFontHeight() >> 1) - f.GetZZH_Width() / 2, f.GetUnderOffY(1));
}
