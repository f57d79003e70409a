// A bookmark put into the text at the caret; editing taken into a note's text.
#include "document/edit/estextui.h"

#include "document/core/esobject.h"
#include "document/layout/estmplmark.h"
#include "document/text/epos.h"
#include "document/tables/esnotebox.h"
#include "document/tables/esnotetable.h"
#include "document/text/estextline.h"

namespace
{
// The placeholder code of a note reference in its text.
constexpr WCHAR kNoteCode = 7;
} // namespace

int esTextUI::InsertBookMark(WORD identifier)
{
    const int state = m_selector.GetState();
    if (state != ES_SS_CARET && state != ES_SS_TEXT) return 0;
    esTextLine* line = caret().Owner();
    if (!line || line->type() != ES_TYPE_PARA) return 0;
    const int at = caret().Pos();
    auto* mark = new esTmplBookMark(identifier);
    if (!line->AddChrObj(mark, at, esObject::GetUndo()))
    {
        delete mark;
        return 0;
    }
    line->OnChrChange(at, 1);
    line->SetModifiedFlags(0);
    mark->Register();
    // A selection is not replaced by the mark: it is dropped, the caret before the mark.
    CancelSel(ePos(line, at, ES_TRIM_NORMAL));
    SetModifiedFlags(0);
    return 1;
}

int esTextUI::SetNoteUI()
{
    if (m_selector.GetState() != ES_SS_CARET) return 0;
    esTextLine* line = caret().Owner();
    if (!line || line->type() != ES_TYPE_PARA) return 0;
    const int at = caret().Pos();
    if (at < 1 || line->GetAt(at - 1) != kNoteCode) return 0;
    return SetNoteUI(line->GetChrObj(at - 1));
}

int esTextUI::SetNoteUI(esObject* note)
{
    if (!note || !note->isKindOf(esTmplNote::ID())) return 0;
    esNoteBox* box = static_cast<esTmplNote*>(note)->GetNoteBox();
    esNoteTable* table = box ? box->GetNoteTable() : nullptr;
    esTextLine* first = table ? box->GetFirst() : nullptr;
    if (!first) return 0;
    // Already in the notes the binding changes nothing, and the caret still moves.
    SetTextUI(table);
    if (m_wOwnerType != ES_UI_NOTES) return 0;
    CancelSel(ePos(first, 0, ES_TRIM_NORMAL));
    SetModifiedFlags(0);
    return 1;
}
