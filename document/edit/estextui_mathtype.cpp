// A formula pasted from another program's MathType data: the records are read into a box of
// the pasted formula's own, and only a whole, single-line equation moves into the caret's line.
#include "document/edit/estextui.h"
#include "document/import/mtarchive.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"

int esTextUI::PasteMathType(const BYTE* data, DWORD size)
{
    esTextLine* line = GetCaretOwner();
    if (!data || !size || !line || !m_pSheet || line->IsInvisiable(1)) return 0;
    UpdateActiveFont(0);
    esFont* active = m_pSheet->GetActiveFont();
    const WORD font = active ? m_pSheet->GetCurFontIndex(active->GetType()) : 0;
    mtArchive ar(data, size);
    mtMtefReader reader(m_pSheet, font);
    if (!reader.ReadHeader(ar)) return 0;
    esEquBox scratch;
    scratch.AddLines(1);
    auto* first = static_cast<esEQLine*>(scratch.GetFirst());
    if (!first || !first->mtReadMTEF(ar, m_pSheet, &reader)) return 0;
    // A pile of several lines has no place in one line of text.
    if (scratch.GetLineCount() != 1 || first->length() == 0) return 0;
    if (GetSelState() != 0) DeleteSel(1, 1);
    line = GetCaretOwner();
    if (!line || line->GetObjCount() + first->GetObjCount() > ES_MAX_TEXT_OBJS) return 0;
    const int at = caret().GetInsertPos(0);
    const int end = line->InsertText(first, at, 0);
    line->SetModifiedFlags(0);
    SetModifiedFlags(0);
    CancelSel(ePos(line, end, ES_TRIM_NORMAL));
    return 1;
}
