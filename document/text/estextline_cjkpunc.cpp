// A punctuation mark typed after CJK text takes its CJK form in the CJK text's face; in a
// math font it moves to a face that has the form.
#include <cstdlib>
#include <cstring>
#include "base/zsystem.h"
#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "document/text/estextline.h"
#include "document/text/estextline_undo_internal.h"

namespace
{
bool CjkFaceHolds(WORD face, WCHAR c)
{
    esFontList* list = esSetting::m_pFontList;
    return face != 0xFFFF && list && list->IsHasChr(face, c) != 0;
}

// Formula text counts as plain text beside CJK words.
DWORD CjkKind(const esFont* font)
{
    const DWORD kind = font ? font->GetType() : 0;
    return kind == ES_FONT_KIND_MATH ? ES_FONT_KIND_PLAIN : kind;
}

// The font registered for a clone of font in kind and face; the colour shown is the one set.
WORD CjkFont(esStyleSheet* sheet, const esFont* font, DWORD kind, WORD face, WORD fallback)
{
    esFont* clone = font->Clone();
    clone->SetType(kind);
    clone->m_wFontID = face;
    if (kind == ES_FONT_KIND_PLAIN) clone->m_crColor = clone->m_crBase;
    const int index = sheet->GetIndex(clone);
    return index < 0 ? fallback : (WORD)index;
}
} // namespace

void esTextLine::ExchangeCharRecorded(int i, WCHAR c, WORD font)
{
    if (i < 0 || i >= m_nLength) return;
    CloseGap();
    const WCHAR oldChar = m_pText[i];
    const WORD oldFont = m_pFonts[i];
    if (oldChar == c && oldFont == font) return;
    esRecordCharExchange(this, i, oldChar, oldFont);
    m_pText[i] = c;
    m_pFonts[i] = font;
    OnChrChange(i, 1);
    SetModifiedFlags(0);
}

int esTextLine::ReplaceCJKPunc(esStyleSheet* sheet, int index, WCHAR cjk)
{
    if (!sheet || index < 0 || index >= m_nLength || GetAt(index) <= 32) return 0;
    const WORD old = GetFontAt(index);
    const esFont* font = sheet->GetStyleObj(old);
    if (!font) return 0;
    const DWORD kind = CjkKind(font);
    for (int j = index - 1; j >= 0; j--)
    {
        const WCHAR c = GetAt(j);
        if (c < 33) continue;
        const esFont* before = sheet->GetStyleObj(GetFontAt(j));
        if (CjkKind(before) != kind) continue;
        if (c > 255 && before && CjkFaceHolds(before->m_wFontID, cjk))
        {
            ExchangeCharRecorded(index, cjk, CjkFont(sheet, font, kind, before->m_wFontID, old));
            return 1;
        }
        break;
    }
    if (font->GetType() != ES_FONT_KIND_MATH) return 0;
    // A math mark: the Latin face, else the alternative one, that has the CJK form.
    const WORD faces[2] = {font->m_wRefFont2, font->m_wRefFont1};
    for (WORD face : faces)
        if (CjkFaceHolds(face, cjk))
        {
            ExchangeCharRecorded(index, cjk, CjkFont(sheet, font, ES_FONT_KIND_PLAIN, face, old));
            return 1;
        }
    const WCHAR mark = GetAt(index);
    for (WORD face : faces)
        if (CjkFaceHolds(face, mark))
        {
            ExchangeCharRecorded(index, mark, CjkFont(sheet, font, ES_FONT_KIND_PLAIN, face, old));
            break;
        }
    return 0;
}
