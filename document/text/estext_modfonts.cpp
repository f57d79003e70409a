// Font changes over a range of a text: characters take formats rebuilt from their own, objects
// change themselves. The former fonts are recorded as runs of one font, in the long form where
// a start or a count passes what 16 bits hold, so that undo reaches any place of a long text.
#include "document/text/estext.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/text/eschrobj.h"

void* esText::MakeFontRun(WORD font, int start, int n, WORD& code, int& size)
{
    const bool fits = start >= 0 && start <= 0xFFFF && n >= 0 && n <= 0xFFFF;
    code = fits ? ES_UNDO_FONTS_SHORT : ES_UNDO_FONTS_LONG;
    size = fits ? 6 : 10;
    BYTE* block = static_cast<BYTE*>(malloc((size_t)size));
    if (!block) zApiThrowMemoryException();
    memcpy(block, &font, 2);
    if (fits)
    {
        const WORD fields[2] = {(WORD)start, (WORD)n};
        memcpy(block + 2, fields, 4);
    }
    else
    {
        const int32_t fields[2] = {start, n};
        memcpy(block + 2, fields, 8);
    }
    return block;
}

void esText::SaveOldFonts(esUndo* undo, WORD font, int start, int n)
{
    if (!undo || n <= 0) return;
    WORD code = 0;
    int size = 0;
    void* block = MakeFontRun(font, start, n, code, size);
    undo->Rec_Data(this, code, block, size);
}

int esText::ForOldFontRuns(int start, int n, const WORD* old,
                           const std::function<void(WORD, int, int)>& record) const
{
    if (!old || n <= 0) return 0;
    CloseGap();
    int runs = 0;
    int runStart = -1;
    for (int i = start; i <= start + n; i++)
    {
        const bool changed = i < start + n && m_pText[i] > 8 && m_pFonts[i] != old[i - start];
        if (runStart >= 0 &&
            (!changed || old[i - start] != old[runStart - start] || m_pFonts[i] != m_pFonts[runStart]))
        {
            record(old[runStart - start], runStart, i - runStart);
            runs++;
            runStart = -1;
        }
        if (changed && runStart < 0) runStart = i;
    }
    return runs;
}

void esText::ModifyFonts(const esFont* font, DWORD what, DWORD options, esFontSheet* sheet, const eRange& range,
                         esUndo* undo)
{
    if (!font || !sheet) return;
    // The rebuild is told (0x2000000) when the change has 0x40000 and the text's own font flag
    // 0x10000.
    if ((what & 0x40000) && (sheet->GetStyleObj(m_wFont) ? sheet->GetStyleObj(m_wFont)->Is(0x10000) : 0))
        what |= 0x2000000;
    const int from = std::max(range.GetStart(), 0);
    const int to = std::min(range.GetEnd(), m_nLength);
    if (from < to)
    {
        CloseGap();
        zBuffer old(undo ? (to - from) * 2 : 0);
        if (undo) memcpy(old.buffer(), m_pFonts + from, (size_t)(to - from) * 2);
        // Paragraph-wide changes (0x8000000) leave tabs and anchored tables alone.
        const bool whole = (what & 0x8000000) != 0;
        int changed = 0;
        for (int i = from; i < to; i++)
        {
            const WCHAR c = GetAt(i);
            if (c == 8)
            {
                esChrObj* obj = GetChrObj(i);
                if (obj && obj->isKindOf(esCharEx::ID()))
                {
                    static_cast<esCharEx*>(obj)->ModifyFonts(font, what, options, sheet, undo);
                    changed = 1;
                }
                continue;
            }
            if (c == 6)
            {
                esChrObj* obj = GetChrObj(i);
                if (!whole && !esFontSheet::get_shield(0x10000) && obj && obj->isKindOf(esTableAnchor::ID()))
                    if (esDataTable* table = static_cast<esTableAnchor*>(obj)->GetTable())
                        table->ModifyFonts(font, what, options, sheet, undo);
                continue;
            }
            if (c < 32 && (c != 9 || whole)) continue;
            CloseGap();
            const WORD was = m_pFonts[i];
            const int index = sheet->RebuildFont(this, c, font, what, options, was);
            if (index < 0 || index == was) continue;
            m_pFonts[i] = (WORD)index;
            changed = 1;
        }
        if (undo) CheckSaveOldFonts(from, to - from, old, undo);
        // The layout follows every change, recorded or not.
        if (changed)
        {
            OnChrChange(from, to - from);
            SetModifiedFlags(0);
        }
    }
    // A range up to the end carries the change on to the text's own font.
    if (to >= m_nLength)
    {
        const int index = sheet->RebuildFont(this, 0, font, what, options, m_wFont);
        if (index >= 0) ResetFont((WORD)index, undo);
    }
}
