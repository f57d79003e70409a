// A bookmark put into the text at the caret.
#include "document/edit/estextui.h"

#include "document/core/esobject.h"
#include "document/layout/estmplmark.h"
#include "document/text/epos.h"
#include "document/text/estextline.h"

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
