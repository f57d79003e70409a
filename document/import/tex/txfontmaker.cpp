#include "document/import/tex/txfontmaker.h"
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
    return m_pFontSheet->BuildFont(c, m_pFontSheet->GetActiveFontPound(), 1);
}
