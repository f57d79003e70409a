/*
 * Turns a pair of font list indices and a size into the names, measures and faces needed to lay
 * out text. SetFont stores the values and looks up the names once, while the measuring methods ask
 * the application's shared font list on each call. Heights and the LOGFONTW all derive from
 * GetFontHeight, so a change through SetSize reaches them at once. A missing list or face gives
 * empty names and zero measures.
 */
#include "document/scene/elflogfont.h"

#include "document/core/essettings.h"
#include "document/style/esfontlist.h"

namespace
{
esFontItem* ElfFontItem(WORD font)
{
    return esSetting::m_pFontList ? esSetting::m_pFontList->GetFont(font) : nullptr;
}

zwstr ElfFontName(WORD font)
{
    if (font == elfLogFont::kNoFont) return zwstr();
    esFontItem* item = ElfFontItem(font);
    return item ? item->GetFontName() : zwstr();
}
} // namespace

void elfLogFont::SetFont(WORD mainFont, WORD latinFont, int size, DWORD colour, DWORD style)
{
    m_wMainFont = mainFont;
    m_wLatinFont = latinFont;
    m_nSize = size;
    m_crColor = colour;
    m_dwStyle = style;
    m_strMainFont = ElfFontName(mainFont);
    m_strLatinFont = ElfFontName(latinFont);
}

int elfLogFont::GetFontHeight() const
{
    // The default size 1200 gives 1693.
    return (int)(m_nSize * 1.41111111);
}

int elfLogFont::GetCharHeight(WORD font) const
{
    esFontItem* item = ElfFontItem(font);
    if (!item) return 0;
    const tag_EPTEXTMETRIC& m = item->GetTextMetric();
    if (m.fHeight == 0) return 0;
    // With an ascent of 800 in a height of 1000 and a font height of 1693, the result is 1354.
    return (int)(m.fAscent * (float)GetFontHeight() / m.fHeight);
}

int elfLogFont::GetKerning(HDC dc, WCHAR first, WCHAR second, WORD font) const
{
    esFontItem* item = ElfFontItem(font);
    if (!item) return 0;
    const int amount = item->GetKerning(dc, first, second, m_dwStyle & 3);
    if (amount == 0) return 0;
    // In 64 bits: a size set from outside may be any number.
    return (int)((long long)amount * m_nSize / 1000);
}

void elfLogFont::GetLogFont(LOGFONTW* lf, WORD font) const
{
    if (!lf) return;
    if (esFontItem* item = ElfFontItem(font))
        item->GetFontFamily(lf, m_dwStyle);
    else
        *lf = LOGFONTW{};
    // Set after the family is filled in, so these values win. A negative height asks GDI for
    // character height, not cell height.
    lf->lfHeight = -GetFontHeight();
    lf->lfUnderline = 0;
    lf->lfPitchAndFamily = 4;
}

DWORD elfLogFont::GetCharFont(WCHAR ch) const
{
    esFontList* list = esSetting::m_pFontList;
    if (!list) return m_wMainFont;
    auto holds = [&](WORD font, DWORD& answer)
    {
        if (font == kNoFont) return false;
        const DWORD has = (DWORD)list->IsHasChr(font, ch);
        if (!has) return false;
        // The answer is written only when the face holds the character, so a failed first try
        // leaves nothing behind for the second.
        answer = (has & 0xFFFF0000) | font;
        return true;
    };
    DWORD answer = 0;
    const bool latinFirst = ch <= 255 || (ch >= 914 && ch <= 982);
    if (latinFirst)
    {
        if (holds(m_wLatinFont, answer) || holds(m_wMainFont, answer)) return answer;
    }
    else if (holds(m_wMainFont, answer) || holds(m_wLatinFont, answer))
        return answer;
    return list->CheckCharFont(ch, m_wMainFont);
}
