// Font changes over a range of a text: characters take formats rebuilt from their own, objects
// change themselves. The former fonts are recorded as runs of one font, in the long form where
// a start or a count passes what 16 bits hold, so that undo reaches any place of a long text.
#include "document/text/estext.h"
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/style/esfontsheet.h"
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
    int from = range.GetStart(), to = range.GetEnd();
    if (from < 0) from = 0;
    if (to > m_nLength) to = m_nLength;
    std::vector<WORD> old;
    if (undo && from < to)
    {
        CloseGap();
        old.assign(m_pFonts + from, m_pFonts + to);
    }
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
        if (c < 8) continue;
        CloseGap();
        const WORD was = m_pFonts[i];
        const int index = sheet->RebuildFont(this, c, font, what, options, was);
        if (index < 0 || index == was) continue;
        m_pFonts[i] = (WORD)index;
        changed = 1;
    }
    if (!changed) return;
    if (undo)
        ForOldFontRuns(from, to - from, old.data(),
                       [&](WORD f, int s, int n) { SaveOldFonts(undo, f, s, n); });
    OnChrChange(from, to - from);
    SetModifiedFlags(0);
}
