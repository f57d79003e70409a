// A completion dictionary's entry at the caret, in place of the key typed for it.
#include "document/edit/estextui.h"

#include "document/style/esstylesheet.h"
#include "document/text/epos.h"
#include "document/text/erange.h"
#include "document/text/escaret.h"
#include "document/text/estextline.h"

void esTextUI::InsertDictEntries(esTextLine* entry, int index, UINT flags)
{
    if (!entry) return;
    OnPreInsert(index);
    esTextLine* line = caret().Owner();
    if (!line) return;
    // Lines that are no paragraph take only what belongs in them.
    if (line->type() != ES_TYPE_PARA) entry->OnPreInsert(m_pSheet);
    if (flags) entry->LocalizeFontStyle(m_pSheet, flags);
    const int p = caret().GetInsertPos(0);
    const int e = line->InsertText(entry, p, 0);
    line->CheckGraphisOwner();
    CancelSel(ePos(line, e, ES_TRIM_NORMAL));
    if (p >= e) return;
    esCaret copy(caret());
    if (line->SetCaretToEqBox(copy, eRange(line, p, e)))
        CancelSel(ePos(copy.Owner(), copy.Pos(), ES_TRIM_NORMAL));
}
