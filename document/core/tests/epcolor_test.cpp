/*
 * Checks the colour conversions, the colours derived from them and the colour set's scheme
 * references against fixed values. The conversion tests go between channels and triples on a 0-240
 * scale, and later tests use epHSV2RGB and epHSV2ARGB to state what brightening, face colours and
 * lightness changes must give. Two packings occur: COLORREF with red in the low byte, and ARGB
 * with red in bits 16 to 23. The colour set is reached through static calls and outlives a test,
 * so the tests that set it first create a guard that restores it.
 */
#include <gtest/gtest.h>
#include "document/core/epcolor.h"
#include "document/core/escolorset.h"

namespace
{
// Holds either red, green, blue or hue, saturation, lightness, so that one EXPECT_EQ compares a
// whole colour.
struct Triple
{
    int a, b, c;
    bool operator==(const Triple& o) const { return a == o.a && b == o.b && c == o.c; }
};

// GoogleTest finds this by argument lookup, so it must stay in Triple's namespace; without it a
// failure would print raw bytes.
std::ostream& operator<<(std::ostream& os, const Triple& t)
{
    return os << "(" << t.a << ", " << t.b << ", " << t.c << ")";
}

Triple ToHSV(int r, int g, int b)
{
    Triple t;
    epRGB2HSV(r, g, b, &t.a, &t.b, &t.c);
    return t;
}

Triple ToRGB(int h, int s, int l)
{
    Triple t;
    epHSV2RGB(h, s, l, &t.a, &t.b, &t.c);
    return t;
}

// Puts the colour set's state back after a test.
struct ColorSetGuard
{
    DWORD colors[12];
    int swap;
    ColorSetGuard() { swap = esColorSet::GetColors(colors); }
    // Being a destructor, this also runs when a test returns early. The flag goes back with the
    // colours because SetColors stores both.
    ~ColorSetGuard() { esColorSet::SetColors(colors, 12, swap); }
};
} // namespace

// Channels to the 0-240 triple; ties go to red, then green.
TEST(ColourConversion, RgbToHslTable)
{
    struct Case
    {
        int r, g, b;
        Triple hsl;
    };
    // The hue circle is 240 units, so the primaries lie 80 apart and yellow falls at 40. Greys
    // give 0 for hue and saturation. In the last row the mean of 192 and 64 is 128, and 128 * 240
    // / 255 = 120.47 gives lightness 120.
    const Case cases[] = {
        {255, 0, 0, {0, 240, 120}},     {128, 128, 128, {0, 0, 120}},   {0, 0, 255, {160, 240, 120}},
        {0, 255, 0, {80, 240, 120}},    {255, 255, 255, {0, 0, 240}},   {0, 0, 0, {0, 0, 0}},
        {255, 255, 0, {40, 240, 120}},  {255, 0, 255, {200, 240, 120}}, {0, 255, 255, {120, 240, 120}},
        {192, 64, 64, {0, 120, 120}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToHSV(c.r, c.g, c.b), c.hsl) << c.r << "," << c.g << "," << c.b;
}

TEST(ColourConversion, HslToRgbTableWithTheHueLimitOnlyInTheThreeArgumentForm)
{
    struct Case
    {
        int h, s, l;
        Triple rgb;
    };
    // At saturation 0 the hue has no effect, so 137 still gives white. Lightness 120 is half the
    // scale, and half of 255 is 127.5, cut to 127.
    const Case cases[] = {
        {0, 240, 120, {255, 0, 0}},   {80, 240, 120, {0, 255, 0}},   {160, 240, 120, {0, 0, 255}},
        {0, 0, 240, {255, 255, 255}}, {137, 0, 240, {255, 255, 255}}, {60, 0, 120, {127, 127, 127}},
        // Six arguments: hue 300 enters the conversion unchanged.
        {300, 240, 120, {127, 255, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToRGB(c.h, c.s, c.l), c.rgb) << c.h << "," << c.s << "," << c.l;
    EXPECT_EQ(epHSV2RGB(300, 240, 120), epHSV2RGB(240, 240, 120));
    EXPECT_EQ(epHSV2RGB(240, 240, 120), 0x000000FFu) << "hue 240 is red again";
    EXPECT_EQ(epHSV2RGB(160, 240, 120), 0x00FF0000u) << "COLORREF blue";
    EXPECT_EQ(epHSV2RGB(-5, 240, 120), 0x000000FFu);
    EXPECT_EQ(epHSV2ARGB(300, 240, 120, 0x80), 0x80FF0000u);
    EXPECT_EQ(esColorSet::HSVtoRGB(0, 240, 120), 0x000000FFu);
    EXPECT_EQ(esColorSet::HSVtoARGB(80, 240, 120), 0xFF00FF00u);
    // A hue below 0 wraps by adding 1: -0.9 becomes 0.1, in the first sixth, where the result is
    // 0.1 * 6 = 0.6.
    EXPECT_DOUBLE_EQ(epHuetoRGB(0, 1, -0.9), 0.6000000000000001 * 1);
    EXPECT_DOUBLE_EQ(esColorSet::HUEtoRGB(0.2, 0.8, 0.5), 0.2 + 0.6 * (2.0 / 3 - 0.5) * 6);
}

TEST(ColourConversion, PackingsAlphaAndDerivedColours)
{
    EXPECT_EQ(epRgbToArgb(0x000000FF, 255), 0xFFFF0000u);
    EXPECT_EQ(epRgbToArgb(0x00336699, 0x10), 0x10996633u);
    EXPECT_EQ(esColorSet::GBRtoARGB(0x00336699, 0xFF), 0xFF996633u);
    int h, s, l;
    EXPECT_EQ(epGetHSV(0x00FF0000, h, s, l), 0) << "a transparent colour answers alpha 0";
    EXPECT_EQ(Triple({h, s, l}), Triple({0, 240, 120}));
    EXPECT_EQ(epGetHSV(0x80FF0000, h, s, l), 0x80);

    // Brighten: dark colours gain a third of the way to white, light ones lose a third.
    EXPECT_EQ(epAdjustBright(0xFF000000), epHSV2ARGB(0, 0, 80, 255));
    // Lightness 120 counts as light here and drops by a third to 80. The alpha of 0x20 is not
    // kept: the result is opaque.
    EXPECT_EQ(epAdjustBright(0x20FF0000), epHSV2ARGB(0, 240, 80, 255));
    DWORD bright = epAdjustBright(0xFF0000FF);
    int g = (((bright >> 16) & 0xFF) * 30 + ((bright >> 8) & 0xFF) * 59 + (bright & 0xFF) * 11) / 100;
    EXPECT_EQ(epAdjustGray(0x100000FF), 0xFF000000u | (DWORD)g << 16 | (DWORD)g << 8 | (DWORD)g);

    // Grey levels: 100 and 0 leave the level, white stays white, the alpha stays.
    const DWORD c = 0x80336699;
    EXPECT_EQ(epGetGrayColor(c, 100), epGetGrayColor(c, 0));
    // The weighted sum is 1530 + 6018 + 1683 = 9231, so the level is 92; at 50 percent it becomes
    // 92 + 46 = 138.
    int level = (0x33 * 30 + 0x66 * 59 + 0x99 * 11) / 100;
    EXPECT_EQ(epGetGrayColor(c, 0), 0x80000000u | (DWORD)level * 0x010101u);
    EXPECT_EQ(epGetGrayColor(c, 50), 0x80000000u | (DWORD)(level + level / 2) * 0x010101u);
    EXPECT_EQ(epGetGrayColor(0xFFFFFFFF, 50), 0xFFFFFFFFu);
    EXPECT_EQ(epGetGrayColor(0xFFFFFFFF, -200), 0xFF000000u);
}

// Light colours darken to percent of their lightness, dark ones lighten by 100 / percent; a
// lightness past 240 is held at white instead of overflowing the channels.
TEST(ColourConversion, FaceColoursForBothPackings)
{
    // The percent is held to 1..99 in size with its sign kept, so 0 acts as 1, 150 as 99 and -150
    // as -99.
    EXPECT_EQ(epGetFaceColor(0x00C0C0C0, 0), epGetFaceColor(0x00C0C0C0, 1));
    EXPECT_EQ(epGetFaceColor(0x00C0C0C0, 150), epGetFaceColor(0x00C0C0C0, 99));
    EXPECT_EQ(epGetFaceColor(0x00C0C0C0, -150), epGetFaceColor(0x00C0C0C0, -99));
    // Light grey (lightness 180) at 90 %: 162.
    EXPECT_EQ(epGetFaceColor(0x00C0C0C0, 90), epHSV2RGB(0, 0, 162));
    // A darkening percent.
    EXPECT_EQ(epGetFaceColor(0x00C0C0C0, -50), epHSV2RGB(0, 0, 90));
    // Dark grey (lightness 60) at 95 %: 63.
    EXPECT_EQ(epGetFaceColor(0x00404040, 95), epHSV2RGB(0, 0, 63));
    EXPECT_EQ(epGetFaceColorForARGB(0x7F404040, 95), epHSV2ARGB(0, 0, 63, 0x7F));
    // Pure blue has lightness 120, which counts as dark here, unlike in epAdjustBright: 120 * 100
    // / 90 gives 133.
    EXPECT_EQ(epGetFaceColorForARGB(0x7F0000FF, 90), epHSV2ARGB(160, 240, 133, 0x7F));
    // Lightness 60 at 1 % would be 6000.
    EXPECT_EQ(epGetFaceColor(0x00404040, 1), 0x00FFFFFFu);
    EXPECT_EQ(epGetFaceColorForARGB(0x7F404040, 1), 0x7FFFFFFFu);
}

// Scheme references resolve through the active colours with shade and alpha; direct colours
// pass; invalid indexes give 0.
TEST(ColourSet, ResolvesSchemeReferences)
{
    ColorSetGuard guard;
    DWORD colors[12] = {0xFF000000, 0xFFFFFFFF, 0xFF808080, 0xFF102030};
    EXPECT_EQ(esColorSet::SetColors(colors, 12, 1), 1);
    EXPECT_EQ(esColorSet::SetColors(colors, 12, 0), 0);
    EXPECT_EQ(esColorSet::IsSwap(), 0) << "the swap flag is stored even when the colours are the same";
    EXPECT_EQ(esColorSet::GetColorAt(0), 0u);
    EXPECT_EQ(esColorSet::GetColorAt(3), 0xFF808080u);
    EXPECT_EQ(esColorSet::GetColorAt(13), 0u);
    struct Case
    {
        DWORD ref;
        DWORD argb;
    };
    // In a reference the low byte is a colour index from 1 to 12, the next byte the alpha and the
    // third the shade. Shade 0x32 goes 50 percent of the way to white: 0x80 + 0x7F / 2 = 0xBF.
    // With bit 0x80 added, 0xB2 goes 50 percent towards black: 0x40. 0x12345678 has its top byte
    // set and passes unchanged.
    const Case cases[] = {
        {0, 0},
        {13, 0},
        {0xFF00, 0},
        {0x12345678, 0x12345678},
        {0xFF03, 0xFF808080},
        {0x8003, 0x80808080},
        {0x0003, 0x00808080},
        {0x7FFF01, 0xFFFFFFFF},
        {0x32FF03, 0xFF808080 + 0x3F3F3F},
        {0xB2FF03, 0xFF404040},
        {0x32FF04, 0xFF000000 | (0x10 + 0xEF / 2) << 16 | (0x20 + 0xDF / 2) << 8 | (0x30 + 0xCF / 2)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(esColorSet::GetColor(c.ref), c.argb) << std::hex << c.ref;
}

TEST(ColourSet, LightnessOfDirectAndSchemeColours)
{
    ColorSetGuard guard;
    DWORD colors[12] = {0xFF000000, 0xFFFFFFFF, 0xFF808080};
    esColorSet::SetColors(colors, 12, 0);
    EXPECT_EQ(esColorSet::MakeEpColorForLight(0x80FF0000, 60), 0x80000000u | (epHSV2ARGB(0, 240, 60, 0) & 0xFFFFFF));
    // Grey 0x80 has luminance 12800; T of 120 is 12750: darker by 1 %.
    EXPECT_EQ(esColorSet::MakeEpColorForLight(0x7FFF03, 120), 0x81FF03u);
    EXPECT_EQ(esColorSet::MakeEpColorForLight(0xFF01, 120), 0x32FF01u);
    // White down to lightness 0 is 100 percent darker: 0x64 with the darker bit 0x80 makes 0xE4.
    EXPECT_EQ(esColorSet::MakeEpColorForLight(0xFF02, 0), 0xE4FF02u);
    EXPECT_EQ(esColorSet::MakeEpColorForLight(0xFF02, 240), 0xFF02u) << "already that light: no shade";
    EXPECT_EQ(esColorSet::MakeEpColorForLight(0xFF01, 999), 0x64FF01u) << "held at white";
    // Index 14 is past the twelve colours, so the reference comes back unchanged.
    EXPECT_EQ(esColorSet::MakeEpColorForLight(0x0E, 50), 0x0Eu);
    EXPECT_EQ(esColorSet::GetColor(0xFF01, 240), 0xFFFFFFFFu);
}
