// The colour set's state and the resolution of colour values.
#include "document/core/escolorset.h"
#include <cstring>
#include "document/core/epcolor.h"

int esColorSet::m_bSwap = 0;
DWORD esColorSet::m_colors[12] = {};
int esColorSet::m_bInitialize = 0;

namespace
{
bool IsDirect(DWORD c)
{
    return (c & 0xFF000000) != 0;
}

int SchemeIndex(DWORD c)
{
    return (int)(c & 0xF);
}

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
    m_bSwap = swap;
    if (!colors || std::memcmp(colors, m_colors, sizeof(m_colors)) == 0) return 0;
    std::memcpy(m_colors, colors, sizeof(m_colors));
    m_bInitialize = 1;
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
        for (int& v : ch)
            v = (c & 0x800000) ? v * (100 - pct) / 100 : v + (255 - v) * pct / 100;
    }
    return (c & 0xFF00) << 16 | (DWORD)ch[0] << 16 | (DWORD)ch[1] << 8 | (DWORD)ch[2];
}

DWORD esColorSet::GetColor(DWORD c, int light)
{
    return GetColor(MakeEpColorForLight(c, light));
}

DWORD esColorSet::GetColorAt(int index)
{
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
        return (c & 0xFF000000) | (HSVtoARGB(h, s, light) & 0xFFFFFF);
    }
    if (!IsValidScheme(c)) return c;
    int L = Luminance(m_colors[SchemeIndex(c) - 1]);
    // Past the scale's ends the percentages would divide by zero for black and white.
    if (light < 0) light = 0;
    if (light > 240) light = 240;
    int T = light * 2550 / 24;
    // Index, the uninterpreted bits and alpha; an earlier shade is dropped.
    DWORD keep = c & 0xFFFF;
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
