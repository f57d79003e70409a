// Character format fields, pixel height and effect pattern.
#include "document/style/esfont.h"

namespace
{
// Points per 1/100 point to pixels, as written.
const double kPixelsPerHeight = 1.41111111;

DWORD Entry(int kind, int shape, double value)
{
    return (DWORD)kind | (DWORD)shape | ((DWORD)(int)value << 8);
}
} // namespace

esFont::esFont()
    : m_nHeight(1050), m_wIndex(0xFFFF), m_wFontID(0xFFFF), m_wRefFont1(0xFFFF), m_wRefFont2(0xFFFF), m_wWidth(0),
      m_wEdge(0), m_wTag(0xFFFF), m_crColor(ES_FONT_AUTO_COLOR), m_crBase(ES_FONT_AUTO_COLOR),
      m_crUnderline(ES_FONT_AUTO_COLOR), m_crBack(0), m_nSpacing(0), m_nShift(0), m_dwFlags(0), m_fScale(1.0f),
      m_pPattern(nullptr)
{
}

esFont::~esFont()
{
    delete[] m_pPattern;
}

int esFont::GetFontHeight() const
{
    return (int)(m_nHeight * kPixelsPerHeight * m_fScale);
}

void esFont::ClearPatternInfo()
{
    delete[] m_pPattern;
    m_pPattern = nullptr;
}

const FONT_PATTERN* esFont::GetPatternInfo()
{
    if (m_pPattern) return m_pPattern;
    const double F = (double)(float)GetFontHeight();
    DWORD E = m_dwFlags & (ES_FONT_EMBOSS | ES_FONT_ENGRAVE);
    const bool shadow = (m_dwFlags & ES_FONT_SHADOW) != 0;
    const bool hollow = (m_dwFlags & ES_FONT_HOLLOW) != 0;
    if (!(m_dwFlags & (ES_FONT_EMBOSS | ES_FONT_ENGRAVE | ES_FONT_HOLLOW | ES_FONT_SHADOW)))
    {
        m_pPattern = new FONT_PATTERN[1]{Entry(3, 0, 0)};
        return m_pPattern;
    }
    FONT_PATTERN* p = new FONT_PATTERN[3]();
    int n = 0;
    if (hollow && E)
    {
        double f = F * 0.05, g = 0;
        if (shadow)
        {
            if (E & ES_FONT_EMBOSS)
                g = f * 1.6;
            else
            {
                g = f;
                // Engrave alone under a shadow draws as the shadow only.
                if (E == ES_FONT_ENGRAVE) E = 0;
            }
            p[n++] = Entry(0, 0x20, g);
        }
        if (E)
        {
            if (E == ES_FONT_ENGRAVE) f = -f;
            p[n++] = Entry(0, E == (ES_FONT_EMBOSS | ES_FONT_ENGRAVE) ? 0x30 : 0x40, f - g);
        }
        p[n++] = Entry(2, 0, F * 0.02);
    }
    else if (hollow)
    {
        if (shadow) p[n++] = Entry(0, 0x20, F * 0.04);
        p[n++] = Entry(1, 0, F * 0.02);
    }
    else if (E)
    {
        double Fp = E == ES_FONT_ENGRAVE ? -F : F;
        double v = shadow ? Fp * 0.045 : Fp * 0.03;
        p[n++] = Entry(0, E == (ES_FONT_EMBOSS | ES_FONT_ENGRAVE) ? 0x30 : 0x40, v);
        if (shadow) p[n++] = Entry(0, 0x50, Fp * 0.015 - v);
        p[n++] = Entry(3, 0, 0);
    }
    else
    {
        p[n++] = Entry(0, 0x20, F * 0.03);
        p[n++] = Entry(3, 0, 0);
    }
    m_pPattern = p;
    return m_pPattern;
}
