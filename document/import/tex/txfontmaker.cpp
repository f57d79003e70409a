#include "document/import/tex/txfontmaker.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"

WCHAR txFontMaker::BlackboardOf(WCHAR c)
{
    switch (c)
    {
    case u'C':
        return 0x2102;
    case u'N':
        return 0x2115;
    case u'Q':
        return 0x211A;
    case u'R':
        return 0x211D;
    case u'Z':
        return 0x2124;
    default:
        return 0;
    }
}

WORD txFontMaker::MakeFont(WCHAR& c, DWORD flags) const
{
    if ((flags & TXF_MATH) && (flags & TXF_BLACKBOARD))
        if (const WCHAR b = BlackboardOf(c)) c = b;
    if (!m_pFontSheet) return 0;
    const WORD base = m_pFontSheet->BuildFont(c, m_pFontSheet->GetActiveFontPound(), 1);
    esFont* built = m_pFontSheet->GetFont(base, 1.0f);
    if (!built) return base;
    // The bold and italic bits the constructs ask for; in mathematics the typed style stays
    // unless a font command says otherwise.
    DWORD bits = built->m_dwFlags & (ES_FONT_BOLD | ES_FONT_ITALIC);
    if (flags & TXF_MATH)
    {
        if (flags & TXF_MATH_ITALIC) bits |= ES_FONT_ITALIC;
        if (flags & TXF_MATH_UPRIGHT) bits &= ~(DWORD)ES_FONT_ITALIC;
        if (flags & TXF_MATH_BOLD) bits |= ES_FONT_BOLD;
    }
    else
    {
        if (flags & TXF_BOLD) bits |= ES_FONT_BOLD;
        if (flags & TXF_ITALIC) bits |= ES_FONT_ITALIC;
    }
    if (bits == (built->m_dwFlags & (ES_FONT_BOLD | ES_FONT_ITALIC))) return base;
    esFont* styled = built->Clone();
    styled->m_dwFlags = (styled->m_dwFlags & ~(DWORD)(ES_FONT_BOLD | ES_FONT_ITALIC)) | bits;
    const int index = m_pFontSheet->GetIndex(styled);
    return index >= 0 ? (WORD)index : base;
}
