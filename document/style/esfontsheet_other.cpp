#include "document/core/essettings.h"
#include "document/style/esfontlist.h"
#include "document/style/esfontsheet.h"

WORD esFontSheet::GetOtherFontID(WCHAR c, const esFont* font)
{
    if (!font) font = &m_activeFont;
    const WORD id = esSetting::m_pFontList ? esSetting::m_pFontList->CheckCharFont(c, font->m_wFontID) : 0xFFFF;
    // Callers index the font list with the answer: no face at all means font 0.
    return id == 0xFFFF ? 0 : id;
}
