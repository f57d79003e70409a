// Font changes over a range of a text: characters take formats rebuilt from their own, objects
// change themselves.
#include "document/text/estext.h"
#include "document/core/esundo.h"
#include "document/style/esfontsheet.h"
#include "document/text/erange.h"
#include "document/text/eschrobj.h"

void esText::ModifyFonts(const esFont* font, DWORD what, DWORD options, esFontSheet* sheet, const eRange& range,
                         esUndo* undo)
{
    if (!font || !sheet) return;
    int from = range.GetStart(), to = range.GetEnd();
    if (from < 0) from = 0;
    if (to > m_nLength) to = m_nLength;
    esUnDataRecoder recorder(undo);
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
        const WORD old = m_pFonts[i];
        const int index = sheet->RebuildFont(this, c, font, what, options, old);
        if (index < 0 || index == old) continue;
        if (undo)
        {
            recorder.SetOnwer(this, ES_UNDO_REPLACE_FONT);
            const WORD pair[2] = {(WORD)i, old};
            recorder.Write(pair, sizeof(pair));
        }
        m_pFonts[i] = (WORD)index;
        changed = 1;
    }
    if (!changed) return;
    OnChrChange(from, to - from);
    SetModifiedFlags(0);
}
