// The colour set's state and the resolution of colour values.
#include "document/core/escolorset.h"
#include <cstring>
#include "document/core/epcolor.h"

int esColorSet::m_bSwap = 0;
// Scheme colours 1 to 12, stored at positions 0 to 11.
DWORD esColorSet::m_colors[12] = {};
int esColorSet::m_bInitialize = 0;
// The number of shades ready in m_variant; 0 makes GetAutoColors build them again.
unsigned int esColorSet::m_count = 0;
DWORD esColorSet::m_variant[50] = {};
DWORD esColorSet::m_syscolors[16] = {};

namespace
{
// A non-zero top byte marks an ARGB value, so an ARGB colour with alpha 0 is read as a reference.
bool IsDirect(DWORD c)
{
    return (c & 0xFF000000) != 0;
}

int SchemeIndex(DWORD c)
{
    return (int)(c & 0xF);
}

// A reference holds its index in bits 0-3, alpha in bits 8-15, a shade percentage in bits 16-22
// and the darken flag in bit 23.
bool IsValidScheme(DWORD c)
{
    return !IsDirect(c) && SchemeIndex(c) >= 1 && SchemeIndex(c) <= 12;
}

// 30 R + 59 G + 11 B of an ARGB colour: 0 to 25500.
int Luminance(DWORD argb)
{
    return 30 * (int)((argb >> 16) & 0xFF) + 59 * (int)((argb >> 8) & 0xFF) + 11 * (int)(argb & 0xFF);
}
} // namespace

int esColorSet::SetColors(const DWORD* colors, int, int swap)
{
    // Stored even when the colours are null or unchanged; the result 1 reports changed colours
    // only.
    m_bSwap = swap;
    if (!colors || std::memcmp(colors, m_colors, sizeof(m_colors)) == 0) return 0;
    std::memcpy(m_colors, colors, sizeof(m_colors));
    m_bInitialize = 1;
    m_count = 0;
    return 1;
}

int esColorSet::GetColors(DWORD* colors)
{
    if (colors) std::memcpy(colors, m_colors, sizeof(m_colors));
    return m_bSwap;
}

DWORD esColorSet::GetColor(DWORD c)
{
    return ResolveColor(c, m_colors);
}

DWORD esColorSet::ResolveColor(DWORD c, const DWORD* colors)
{
    if (IsDirect(c)) return c;
    if (!IsValidScheme(c) || !colors) return 0;
    DWORD base = colors[SchemeIndex(c) - 1];
    int ch[3] = {(int)((base >> 16) & 0xFF), (int)((base >> 8) & 0xFF), (int)(base & 0xFF)};
    if (c & 0xFF0000)
    {
        int pct = (int)((c >> 16) & 0x7F);
        if (pct > 100) pct = 100;
        // With base 0xFF204060, reference 0x0032FF01 lightens by 50 per cent to 0xFF8F9FAF, and
        // 0x00B2FF01 darkens by 50 to 0xFF102030.
        for (int& v : ch)
            v = (c & 0x800000) ? v * (100 - pct) / 100 : v + (255 - v) * pct / 100;
    }
    // Alpha comes from the reference, not from the scheme colour.
    return (c & 0xFF00) << 16 | (DWORD)ch[0] << 16 | (DWORD)ch[1] << 8 | (DWORD)ch[2];
}

DWORD esColorSet::GetColor(DWORD c, int light)
{
    return GetColor(MakeEpColorForLight(c, light));
}

DWORD esColorSet::GetColorAt(int index)
{
    // Index 0 gives the swap flag, not a colour.
    if (index == 0) return (DWORD)m_bSwap;
    if (index < 1 || index > 12) return 0;
    return m_colors[index - 1];
}

DWORD esColorSet::GBRtoARGB(DWORD colorref, DWORD alpha)
{
    return epRgbToArgb(colorref, alpha);
}

DWORD esColorSet::MakeEpColorForLight(DWORD c, int light)
{
    if (IsDirect(c))
    {
        int h, s, l;
        RGBtoHSV((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, &h, &s, &l);
        // Hue, saturation and alpha stay; only the lightness is replaced.
        return (c & 0xFF000000) | (HSVtoARGB(h, s, light) & 0xFFFFFF);
    }
    if (!IsValidScheme(c)) return c;
    int L = Luminance(m_colors[SchemeIndex(c) - 1]);
    // Past the scale's ends the percentages would divide by zero for black and white.
    if (light < 0) light = 0;
    if (light > 240) light = 240;
    // Brings 0 to 240 onto the luminance scale: 120 becomes 12750 and 240 becomes 25500.
    int T = light * 2550 / 24;
    // Index, the uninterpreted bits and alpha; an earlier shade is dropped.
    DWORD keep = c & 0xFFFF;
    // T below L means L is at least 1, and T above L means L is below 25500, so neither division
    // meets zero. White as 0xFF02 at light 120 gives 0x00B2FF02, 50 per cent darker.
    if (T < L) return keep | 0x800000 | (DWORD)(100 - T * 100 / L) << 16;
    if (T > L) return keep | (DWORD)((T - L) * 100 / (25500 - L)) << 16;
    return keep;
}

void esColorSet::RGBtoHSV(int r, int g, int b, int* h, int* s, int* l)
{
    epRGB2HSV(r, g, b, h, s, l);
}

void esColorSet::HSVtoRGB(int h, int s, int l, int* r, int* g, int* b)
{
    epHSV2RGB(h, s, l, r, g, b);
}

DWORD esColorSet::HSVtoRGB(int h, int s, int l)
{
    return epHSV2RGB(h, s, l);
}

DWORD esColorSet::HSVtoARGB(int h, int s, int l)
{
    return epHSV2ARGB(h, s, l, 255);
}

double esColorSet::HUEtoRGB(double p, double q, double t)
{
    return epHuetoRGB(p, q, t);
}

DWORD esColorSet::GetColorEx(DWORD c, DWORD alpha)
{
    DWORD col = GetColor(c);
    if (alpha == 255) return col;
    // The two alphas multiply: 128 on a colour of alpha 128 gives 64.
    DWORD a = alpha * (col >> 24) / 255;
    return (a & 0xFF) << 24 | (col & 0xFFFFFF);
}

// Takes an ARGB value as it is, without resolving references: 0xFFFF0000 gives 7650 / 100 = 76, so
// 0xFF4C4C4C.
DWORD esColorSet::GetGrayColor(DWORD c)
{
    DWORD gray = (DWORD)Luminance(c) / 100;
    return (c & 0xFF000000) | gray << 16 | gray << 8 | gray;
}

DWORD esColorSet::NormalEpColor(DWORD c)
{
    return IsDirect(c) || IsValidScheme(c) ? c : 0;
}

DWORD esColorSet::GetAlpha(DWORD c)
{
    if (IsDirect(c)) return c >> 24;
    return IsValidScheme(c) ? (c >> 8) & 0xFF : 0;
}

DWORD esColorSet::MakeEpColorForAlpha(DWORD c, UINT alpha)
{
    // An alpha of 0 would turn a direct colour into a reference, so 1 is the least.
    if (alpha == 0) alpha = 1;
    if (alpha > 255) alpha = 255;
    if (IsDirect(c) || c == 0) return (DWORD)alpha << 24 | (c & 0xFFFFFF);
    if (SchemeIndex(c) == 0) return 0;
    return (c & 0xFF00FF) | (DWORD)alpha << 8;
}

DWORD esColorSet::GetGdiColor(DWORD c)
{
    DWORD col = GetColor(c);
    // Colour 0, including an invalid reference, becomes white. Otherwise alpha is dropped and red
    // and blue trade places: 0xFF102030 gives 0x302010.
    if (col == 0) return 0xFFFFFF;
    return (col >> 16 & 0xFF) | (col & 0xFF00) | (col & 0xFF) << 16;
}

DWORD esColorSet::GetGdiColor(DWORD c, int light)
{
    return GetGdiColor(MakeEpColorForLight(c, light));
}

DWORD esColorSet::GetGdiColorEx(DWORD c, DWORD back)
{
    DWORD col = GetColor(c);
    DWORD a = col >> 24;
    if (a == 255) return (col >> 16 & 0xFF) | (col & 0xFF00) | (col & 0xFF) << 16;
    DWORD bg = GetColor(back);
    DWORD out = 0;
    for (int shift : {16, 8, 0})
    {
        // Blends over the background, whose own alpha is ignored: 0x80FF0000 over white gives red
        // 255, green and blue 127, so 0x7F7FFF.
        DWORD ch = ((col >> shift & 0xFF) * a + (bg >> shift & 0xFF) * (255 - a)) / 255;
        // ARGB keeps red high, a COLORREF keeps it low.
        out |= ch << (16 - shift);
    }
    return out;
}

void esColorSet::UpdateSysColors()
{
    static const int kinds[12] = {COLOR_WINDOWTEXT, COLOR_WINDOW,     COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHT,
                                  COLOR_BTNSHADOW,  COLOR_BTNFACE,    COLOR_DESKTOP,       COLOR_WINDOWFRAME,
                                  COLOR_ACTIVECAPTION, COLOR_CAPTIONTEXT, COLOR_BTNTEXT,   COLOR_GRAYTEXT};
    for (int i = 0; i < 12; i++)
        m_syscolors[i] = GBRtoARGB(GetSysColor(kinds[i]), 255);
    m_syscolors[12] = 0;
    m_syscolors[13] = 0xFF000000;
    m_syscolors[14] = 0xFFFFFFFF;
    m_syscolors[15] = 0;
}

void esColorSet::GetAutoColors(zArray<DWORD>& out)
{
    // Shade steps per luminance class, in per cent; negative darkens.
    static const int steps[6][5] = {
        {-5, -15, -25, -35, -50}, {-10, -30, -50, -70, -90}, {80, 60, 40, -25, -50},
        {80, 60, 40, -25, -50},   {80, 60, 40, -25, -50},    {90, 70, 50, 30, 10},
    };
    // The shades are references, but the choice of steps depends on the luminance, so SetColors
    // makes them stale.
    if (m_count == 0)
    {
        for (int i = 0; i < 10; i++)
        {
            int L = Luminance(m_colors[i]);
            // White is class 0 and black class 5, the table's last row; L = 12750 gives 12750 /
            // 5500 + 1 = 3.
            int cls = L >= 25500 ? 0 : (25500 - L) / 5500 + 1;
            for (int q = 0; q < 5; q++)
            {
                int step = steps[cls][q];
                // Step -25 becomes 0x990000: 25 in the percentage bits plus the darken flag.
                DWORD shade = (DWORD)(step < 0 ? -step : step) << 16 | (step < 0 ? 0x800000u : 0);
                m_variant[q * 10 + i] = (DWORD)(i + 1) | 0xFF00 | shade;
            }
        }
        m_count = 50;
    }
    // The list starts with the ten plain colours, followed by five rows of ten shades, 60 entries
    // in all.
    out.InitZeroBuffer(m_count + 10);
    for (unsigned i = 0; i < 10; i++)
        out.SetAt(i, (DWORD)(i + 1) | 0xFF00);
    for (unsigned i = 0; i < m_count; i++)
        out.SetAt(10 + i, m_variant[i]);
}
