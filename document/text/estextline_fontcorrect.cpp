// The upright and italic correction of the letter before the caret, and the replay of its record
// and of the punctuation conversion's record.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/eschrobj.h"
#include "document/text/estextline.h"

namespace
{
const WORD kFontCorrAccentType = 34;

// font with the bold and italic bits of bits changed (bits 16-17 cleared, bits 0-1 set); font
// itself when they already are so, or when the sheet does not hold it.
WORD FontCorrChanged(esStyleSheet* sheet, WORD font, DWORD bits)
{
    const esFont* cur = sheet ? sheet->GetStyleObj(font) : nullptr;
    if (!cur) return font;
    const DWORD flags = (cur->m_dwFlags & ~((bits >> 16) & 3)) | (bits & 3);
    if (flags == cur->m_dwFlags) return font;
    esFont* clone = cur->Clone();
    clone->m_dwFlags = flags;
    const int index = sheet->GetIndex(clone);
    return index < 0 ? font : (WORD)index;
}
} // namespace

int esTextLine::OnFontCorrection(DWORD bits, int pos, esStyleSheet* sheet)
{
    if (!sheet) return 0;
    for (int i = std::min(pos, m_nLength) - 1; i >= 0; i--)
    {
        const WCHAR c = GetAt(i);
        if (c < 33 && c != ES_CHR_OBJECT) return 0;
        if (c == ES_CHR_OBJECT)
        {
            esChrObj* obj = GetChrObj(i);
            if (!obj || obj->type() != kFontCorrAccentType) continue;
            if (!obj->isKindOf(esTmplAcc::ID())) return 0;
            auto* accent = static_cast<esTmplAcc*>(obj);
            const WORD font = FontCorrChanged(sheet, accent->GetFont(), bits);
            if (accent->ResetFont(font, esObject::GetUndo())) return 1;
            continue;
        }
        const WORD old = GetFontAt(i);
        const WORD font = FontCorrChanged(sheet, old, bits);
        if (font == old) continue;
        if (esUndo* undo = esObject::GetUndo())
        {
            if (i <= 0xFFFF)
            {
                WORD* block = static_cast<WORD*>(malloc(2 * sizeof(WORD)));
                if (!block) zApiThrowMemoryException();
                block[0] = (WORD)i;
                block[1] = old;
                undo->Rec_Data(this, ES_UNDO_FONT_CORRECTION, block, 2 * sizeof(WORD));
            }
            else
            {
                // A WORD cannot name the place: the storage's long font run says the same.
                BYTE* block = static_cast<BYTE*>(malloc(10));
                if (!block) zApiThrowMemoryException();
                const int start = i, n = 1;
                memcpy(block, &old, 2);
                memcpy(block + 2, &start, 4);
                memcpy(block + 6, &n, 4);
                undo->Rec_Data(this, ES_UNDO_FONTS_LONG, block, 10);
            }
        }
        CloseGap();
        m_pFonts[i] = font;
        OnChrChange(i, 1);
        SetModifiedFlags(0);
        return 1;
    }
    return 0;
}

void* esTextLine::ExchangeCharForUndo(WORD code, void* data, int size)
{
    const bool punct = code == ES_UNDO_PUNCTUATION;
    if (!data || size < (punct ? 6 : 4)) return data;
    const int at = esRecordField<WORD>(data, 0);
    if (at >= m_nLength) return data;
    CloseGap();
    // Only characters travel here: a placeholder's font word is its object's index.
    if (m_pText[at] <= 32) return data;
    if (punct)
    {
        const WCHAR ch = esRecordField<WORD>(data, 2);
        if (ch <= 32) return data;
        esPutRecordField<WORD>(data, 2, m_pText[at]);
        m_pText[at] = ch;
    }
    const int fontAt = punct ? 4 : 2;
    const WORD font = esRecordField<WORD>(data, fontAt);
    esPutRecordField<WORD>(data, fontAt, m_pFonts[at]);
    m_pFonts[at] = font;
    OnChrChange(at, 1);
    SetModifiedFlags(0);
    return data;
}
