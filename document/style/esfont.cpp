// Character format fields, pixel height and effect pattern.
#include "document/style/esfont.h"

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/escolorset.h"
#include "document/core/eptext.h"
#include "document/core/essettings.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"

#include <algorithm>
#include <cstring>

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

void esFont::CopyFrom(const esFont& o)
{
    m_nHeight = o.m_nHeight;
    m_wFontID = o.m_wFontID;
    m_wRefFont1 = o.m_wRefFont1;
    m_wRefFont2 = o.m_wRefFont2;
    m_wWidth = o.m_wWidth;
    m_wEdge = o.m_wEdge;
    m_wTag = o.m_wTag;
    m_crColor = o.m_crColor;
    m_crBase = o.m_crBase;
    m_crUnderline = o.m_crUnderline;
    m_crBack = o.m_crBack;
    m_nSpacing = o.m_nSpacing;
    m_nShift = o.m_nShift;
    m_dwFlags = o.m_dwFlags;
    ClearPatternInfo();
}

esFont* esFont::Clone() const
{
    esFont* copy = new esFont;
    copy->CopyFrom(*this);
    copy->m_fScale = m_fScale;
    return copy;
}

int esFont::IsEqual(const esFont* o) const
{
    return o && m_nHeight == o->m_nHeight && m_wFontID == o->m_wFontID && m_wRefFont1 == o->m_wRefFont1 &&
           m_wRefFont2 == o->m_wRefFont2 && m_wWidth == o->m_wWidth && m_crColor == o->m_crColor &&
           m_crBase == o->m_crBase && m_dwFlags == o->m_dwFlags && m_nSpacing == o->m_nSpacing &&
           m_nShift == o->m_nShift && m_wEdge == o->m_wEdge && m_crUnderline == o->m_crUnderline &&
           m_crBack == o->m_crBack && m_wTag == o->m_wTag;
}

namespace
{
// A colour stored by an older version, in today's form.
DWORD StoredColour(DWORD colour, esStyleSheet* sheet)
{
    DWORD version = esStyleSheet::version(sheet);
    if (version > 0x01070310) return colour;
    if (version >= 0x0106070B) return esColorSet::NormalEpColor(colour);
    return esColorSet::NormalEpColor(esSetting::ToEpColor(colour, version, 17));
}
} // namespace

void esFont::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    if (ar.IsStoring())
    {
        WORD mask = 0;
        if (m_dwFlags) mask |= 0x2;
        if (m_crColor != ES_FONT_AUTO_COLOR) mask |= 0x4;
        if (m_crBack) mask |= 0x8;
        if (m_crUnderline != ES_FONT_AUTO_COLOR) mask |= 0x10;
        if (m_nHeight != 1050) mask |= 0x20;
        // The width shares the two bits of underline colour and height, which are then written too.
        if (m_wWidth) mask |= 0x30;
        if (m_wEdge) mask |= 0x40;
        if (m_nSpacing) mask |= 0x100;
        if (m_nShift) mask |= 0x200;
        if (m_wRefFont1 != m_wFontID) mask |= 0x400;
        if (m_wRefFont2 != m_wFontID) mask |= 0x800;
        if (m_crBase != ES_FONT_AUTO_COLOR) mask |= 0x1000;
        if (m_wTag != 0xFFFF) mask |= 0x2000;
        ar.WriteWord(mask);
        ar.WriteWord(m_wFontID);
        if (mask & 0x2) ar.WriteDWord(m_dwFlags);
        if (mask & 0x4) ar.WriteDWord(m_crColor);
        if (mask & 0x8) ar.WriteDWord(m_crBack);
        if (mask & 0x10) ar.WriteDWord(m_crUnderline);
        if (mask & 0x20) ar.WriteInt32(m_nHeight);
        if (mask & 0x30) ar.WriteWord(m_wWidth);
        if (mask & 0x40) ar.WriteWord(m_wEdge);
        if (mask & 0x100) ar.WriteInt16(m_nSpacing);
        if (mask & 0x200) ar.WriteInt16(m_nShift);
        if (mask & 0x400) ar.WriteWord(m_wRefFont1);
        if (mask & 0x800) ar.WriteWord(m_wRefFont2);
        if (mask & 0x1000) ar.WriteDWord(m_crBase);
        if (mask & 0x2000) ar.WriteWord(m_wTag);
        return;
    }
    auto face = [sheet](WORD id) { return id == 0xFFFF || !sheet ? id : sheet->GetDDX(id); };
    WORD mask = ar.ReadWord();
    m_wFontID = face(ar.ReadWord());
    m_dwFlags = (mask & 0x2) ? ar.ReadDWord() : 0;
    m_crColor = (mask & 0x4) ? StoredColour(ar.ReadDWord(), sheet) : ES_FONT_AUTO_COLOR;
    m_crBack = (mask & 0x8) ? StoredColour(ar.ReadDWord(), sheet) : 0;
    m_crUnderline = (mask & 0x10) ? StoredColour(ar.ReadDWord(), sheet) : ES_FONT_AUTO_COLOR;
    m_nHeight = (mask & 0x20) ? ar.ReadInt32() : 1050;
    m_wWidth = (mask & 0x30) ? ar.ReadWord() : 0;
    m_wEdge = (mask & 0x40) ? ar.ReadWord() : 0;
    m_nSpacing = (mask & 0x100) ? ar.ReadInt16() : 0;
    m_nShift = (mask & 0x200) ? ar.ReadInt16() : 0;
    m_wRefFont1 = (mask & 0x400) ? face(ar.ReadWord()) : 0xFFFF;
    m_wRefFont2 = (mask & 0x800) ? face(ar.ReadWord()) : 0xFFFF;
    if (m_wRefFont1 == 0xFFFF) m_wRefFont1 = m_wFontID;
    if (m_wRefFont2 == 0xFFFF) m_wRefFont2 = m_wFontID;
    m_crBase = (mask & 0x1000) ? StoredColour(ar.ReadDWord(), sheet) : ES_FONT_AUTO_COLOR;
    m_wTag = (mask & 0x2000) ? ar.ReadWord() : 0xFFFF;
    if (mask & 0x4000) ar.ReadWord();
    ClearPatternInfo();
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

void esFont::GetLogFontEx(LOGFONTW* lf, WORD id) const
{
    const WORD face = id == 0xFFFF ? m_wFontID : id;
    GetDefLogFont(lf, 0);
    if (esFontItem* item = esSetting::m_pFontList ? esSetting::m_pFontList->GetFont(face) : nullptr)
    {
        const zwstr& name = item->GetFontName();
        const int n = std::min<int>((int)name.GetLength(), LF_FACESIZE - 1);
        std::memcpy(lf->lfFaceName, name.GetString(), (size_t)n * sizeof(WCHAR));
        lf->lfFaceName[n] = 0;
        lf->lfCharSet = item->GetCharSet();
    }
    lf->lfHeight = -(LONG)((double)(int)(m_nHeight * m_fScale) * kPixelsPerHeight);
    lf->lfWidth = 0;
    lf->lfWeight = (m_dwFlags & ES_FONT_BOLD) ? FW_BOLD : FW_NORMAL;
    lf->lfItalic = (m_dwFlags & ES_FONT_ITALIC) ? 1 : 0;
    lf->lfUnderline = 0;
    lf->lfPitchAndFamily = 4;
}

const Gdiplus::Matrix* esFont::GetMatrix()
{
    if (m_wWidth == 0 || m_wWidth == 100) return nullptr;
    if (!m_pMatrix || m_wMatrixWidth != m_wWidth)
    {
        m_pMatrix.reset(new Gdiplus::Matrix(m_wWidth / 100.0f, 0, 0, 1, 0, 0));
        m_wMatrixWidth = m_wWidth;
    }
    return m_pMatrix.get();
}

int esFont::GetUnderLineHeight() const
{
    if (!(m_dwFlags & ES_FONT_UNDERLINE)) return 0;
    const int type = (int)((m_dwFlags & ES_FONT_UNDERTYPE) >> 8);
    const double r = type == 15 ? 0.12 : type == 1 ? 0.15 : type < 13 ? 0.05 : 0.08;
    const int P = (int)(m_nHeight * kPixelsPerHeight);
    return (int)((int)(P * r) * m_fScale);
}

int esFont::GetZZH_Width() const
{
    // Measured once per process on the screen.
    static const int advance = [] {
        HDC screen = ::CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
        if (!screen) return 0;
        LOGFONTW lf{};
        lf.lfHeight = 100;
        lf.lfCharSet = DEFAULT_CHARSET;
        std::memcpy(lf.lfFaceName, u"RI Zadez", sizeof(u"RI Zadez"));
        HFONT font = ::CreateFontIndirectW(&lf);
        HGDIOBJ old = ::SelectObject(screen, font);
        ABC abc{};
        const int w = ::GetCharABCWidthsW(screen, 0xF0A7, 0xF0A7, &abc) ? abc.abcA + (int)abc.abcB + abc.abcC : 0;
        ::SelectObject(screen, old);
        ::DeleteObject(font);
        ::DeleteDC(screen);
        return w;
    }();
    return advance * (int)zFtoL(m_nHeight * m_fScale) / 100;
}

int esFont::GetUnderOffY(int emphasis) const
{
    if (!emphasis) return GetFontHeight() / 20;
    int y = GetUnderLineHeight() + (GetFontHeight() >> 1);
    if (!(m_dwFlags & (ES_FONT_EMBOSS | ES_FONT_SHADOW))) y -= GetZZH_Width() / 2;
    return y;
}
