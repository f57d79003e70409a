/*
 * These tests pin how an encoded colour value turns into an ARGB colour or a COLORREF, and how the
 * automatic palette follows the scheme. The scheme, swap flag, shade cache and system colours are
 * static in esColorSet, so each test installs its scheme through a guard object that clears it at
 * the end. The second test depends on its order: compare, build the palette, change a colour, then
 * build again.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include "document/core/escolorset.h"

namespace
{
// Installs a scheme for one test and restores the empty one.
struct Scheme
{
    explicit Scheme(const DWORD (&colors)[12]) { esColorSet::SetColors(colors, 12, 0); }
    // Runs on a fatal ASSERT as well, since that returns from the test body, so no scheme leaks
    // into the next test.
    ~Scheme()
    {
        const DWORD none[12] = {};
        esColorSet::SetColors(none, 12, 0);
    }
};

const DWORD kScheme[12] = {0xFF000000, 0xFFFFFFFF, 0xFF336699, 0xFF808080, 0xFFFF0000, 0xFF00FF00,
                           0xFF0000FF, 0xFF101010, 0xFFEEEEEE, 0xFF7F7F7F, 0xFF123456, 0xFF654321};
} // namespace

// Resolution of the value kinds: none, no index, direct, shaded and transparent scheme colours.
TEST(ColourSet, ValuesResolveByTheirKind)
{
    Scheme scheme(kScheme);
    struct Case
    {
        // A non-zero top byte marks a direct ARGB colour. Otherwise the low byte is a one-based
        // scheme index, the next byte is alpha, and the third holds a shade percentage whose top
        // bit selects darkening. 0xB2FF02 is index 2, opaque, darkened by 0x32 = 50 %.
        DWORD value, resolved;
    };
    for (Case c : {
             Case{0, 0},                     // no colour
             Case{13 | 0xFF00, 0},           // no scheme index
             Case{0x80123456, 0x80123456},   // direct, unchanged
             Case{0x7F0000 | 0xFF01, 0xFFFFFFFF}, // 127 % (taken as 100) lightening of black
             Case{0x800000 | 0x320000 | 0xFF02, 0xFF7F7F7F}, // 50 % darkening of white
             Case{0x0003, 0x00336699},       // alpha byte 0: fully transparent
         })
        EXPECT_EQ(esColorSet::GetColor(c.value), c.resolved) << std::hex << c.value;

    EXPECT_EQ(esColorSet::GetGdiColor(0), 0xFFFFFFu) << "no colour draws white";
    EXPECT_EQ(esColorSet::GetGdiColor(0xFF000000), 0u);
    EXPECT_EQ(esColorSet::GetGdiColor(0xFF03), 0x996633u) << "red low in a COLORREF";
    EXPECT_EQ(esColorSet::GetColorEx(0xFF336699, 128), 0x80336699u);
    EXPECT_EQ(esColorSet::GetColorEx(0x80336699, 255), 0x80336699u);
    // Half-transparent red over blue: red 255 * 128 / 255 = 128, and blue keeps the remaining 127,
    // in the high colour byte of a COLORREF.
    EXPECT_EQ(esColorSet::GetGdiColorEx(0x80FF0000, 0xFF0000FF), (DWORD)(128 | 127 << 16));
    EXPECT_EQ(esColorSet::GetGrayColor(0x80FF0000), 0x804C4C4Cu);

    EXPECT_EQ(esColorSet::NormalEpColor(0xFF05), 0xFF05u);
    EXPECT_EQ(esColorSet::NormalEpColor(0xFF0E), 0u);
    EXPECT_EQ(esColorSet::GetAlpha(0x40FFFFFF), 0x40u);
    EXPECT_EQ(esColorSet::GetAlpha(0x8003), 0x80u);
    EXPECT_EQ(esColorSet::GetAlpha(0x800E), 0u);

    // Alpha 0 is raised to 1, because a zero top byte would make 0x112233 read as a scheme value.
    EXPECT_EQ(esColorSet::MakeEpColorForAlpha(0xFF112233, 0), 0x01112233u) << "never a scheme reference";
    EXPECT_EQ(esColorSet::MakeEpColorForAlpha(0, 200), 0xC8000000u);
    EXPECT_EQ(esColorSet::MakeEpColorForAlpha(0x85FF03, 16), 0x851003u) << "index and shade kept";
    EXPECT_EQ(esColorSet::MakeEpColorForAlpha(0xFF00, 16), 0u);
}

// A scheme change is reported once, keeps the swap flag either way and empties the shade cache.
TEST(ColourSet, SchemeChangesAndTheAutomaticPalette)
{
    Scheme scheme(kScheme);
    EXPECT_EQ(esColorSet::SetColors(kScheme, 12, 1), 0);
    EXPECT_EQ(esColorSet::IsSwap(), 1) << "stored although nothing changed";
    zArray<DWORD> out;
    esColorSet::GetAutoColors(out);
    // Ten plain scheme colours, then five rows of ten shades; row q starts at 10 + q * 10.
    ASSERT_EQ(out.GetCount(), 60u);
    EXPECT_EQ(out[0], 0xFF01u);
    EXPECT_EQ(out[9], 0xFF0Au);
    // Colour 1 is black (the lightening row 90 ... 10 %), colour 2 white (-5 ... -50 %).
    const int black[5] = {90, 70, 50, 30, 10};
    const int white[5] = {5, 15, 25, 35, 50};
    for (int q = 0; q < 5; q++)
    {
        EXPECT_EQ(out[10 + q * 10], (DWORD)(0xFF01 | black[q] << 16)) << q;
        EXPECT_EQ(out[11 + q * 10], (DWORD)(0xFF02 | white[q] << 16 | 0x800000)) << q;
    }
    EXPECT_EQ(esColorSet::m_count, 50u);
    DWORD other[12];
    std::copy(kScheme, kScheme + 12, other);
    other[0] = 0xFFFFFFFF;
    EXPECT_EQ(esColorSet::SetColors(other, 12, 1), 1);
    EXPECT_EQ(esColorSet::m_count, 0u) << "the cache is rebuilt on the next palette";
    esColorSet::GetAutoColors(out);
    // Slot 1 is now white, so its first shade turns from 90 % lightening to 5 % darkening.
    EXPECT_EQ(out[10], (DWORD)(0xFF01 | 5 << 16 | 0x800000));

    int h, s, l;
    esColorSet::RGBtoHSV(255, 0, 0, &h, &s, &l);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 240);
    // The third result is lightness on a scale of 240: pure red lies halfway, at 120.
    EXPECT_EQ(l, 120);

    esColorSet::UpdateSysColors();
    const DWORD* sys = esColorSet::GetSysColors();
    EXPECT_EQ(sys[0] >> 24, 0xFFu) << "opaque";
    EXPECT_EQ(sys[12], 0u);
    EXPECT_EQ(sys[13], 0xFF000000u);
    EXPECT_EQ(sys[14], 0xFFFFFFFFu);
    EXPECT_EQ(sys[15], 0u);
}
