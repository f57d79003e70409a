#pragma once
// A symbol bullet names its mark by its code in a symbol face (the bullet galleries' face). Where
// that face is missing, the substitute face would draw the code as a plain letter ('l' becomes a
// thin bar): the well-known marks are drawn as their Unicode forms instead.
#include <windows.h>
#include "document/core/essettings.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"

// The code to draw and measure for c in font.
inline WCHAR esShownSymbolCode(const esFont* font, WCHAR c)
{
    if (!font || !esSetting::m_pFontList) return c;
    const esFontItem* face = esSetting::m_pFontList->GetFont(font->m_wFontID);
    if (!face || !face->IsSubstitute() || face->GetDisplayName().CompareNoCase(u"Wingdings") != 0) return c;
    // Symbol faces answer their codes also in the private area at 0xF000.
    const WCHAR code = c >= 0xF000 && c <= 0xF0FF ? (WCHAR)(c - 0xF000) : c;
    static const struct
    {
        WCHAR code, shown;
    } kMarks[] = {{0x6C, 0x25CF}, {0x6E, 0x25A0}, {0x6F, 0x25A1}, {0x71, 0x2751}, {0x75, 0x25C6},
                  {0x76, 0x2756}, {0xA7, 0x25AA}, {0xD8, 0x27A2}, {0xFC, 0x2714}};
    for (const auto& m : kMarks)
        if (m.code == code) return m.shown;
    return c;
}
