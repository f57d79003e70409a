// Handing a paragraph's properties to another paragraph: the parts of its style a mask names,
// then its leading, spacing, margin and base font. Table splits use it so that the paragraph a
// new cell starts with looks like the text it continues.
#include "document/para/espara.h"

#include "document/core/esundo.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"

void esPara::CopyPropTo(esPara* target, esStyleSheet* sheet, WORD what, esUndo* undo)
{
    if (!target || target == this) return;
    WORD index = target->m_wStyle;
    const esParaStyle* own = GetStyle(sheet);
    const esParaStyle* theirs = target->GetStyle(sheet);
    if (sheet && theirs && what != 15 && (what == 31 || (what & 0x0F)))
    {
        esParaStyle* clone = theirs->Clone();
        if (what == 31)
            clone->m_wDropcap = 0;
        else if (own)
        {
            if (what & 1) clone->m_wIndent = own->m_wIndent;
            if (what & 2) clone->m_wTab = own->m_wTab;
            if (what & 4) clone->m_wBullet = own->m_wBullet;
            if (what & 8)
            {
                clone->m_wBlock = own->m_wBlock;
                clone->m_wDropcap = own->m_wDropcap;
            }
        }
        // The list takes the clone over and answers an equal style's index when it has one.
        const int at = sheet->m_paraSheet.GetIndex(clone);
        if (at >= 0) index = (WORD)at;
    }
    int changed = target->ResetParaSIdx(index, undo);
    // Without a history ResetParaSIdx had no sheet to tell; the composition follows here.
    if (changed && !undo && sheet) target->OnParaStyleChanged(sheet);
    changed |= target->ResetShort(target->m_wLineExtra, m_wLineExtra, ES_PARA_LEADING, undo);
    changed |= target->ResetShort(target->m_nSpacing, m_nSpacing, ES_PARA_SPACING, undo);
    changed |= target->ResetShort(target->m_nMargin, m_nMargin, ES_PARA_MARGIN, undo);
    if (target->m_wFont != m_wFont)
    {
        if (undo) undo->Rec_UShort(target, ES_UNDO_BASE_FONT, target->m_wFont);
        target->m_wFont = m_wFont;
        changed = 1;
    }
    if (changed) target->SetModifiedFlags(0);
}
