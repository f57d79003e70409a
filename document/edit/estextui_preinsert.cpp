// What a completion removes before its entry goes in: the key typed since it started, or the
// selection.
#include "document/edit/estextui.h"

#include "document/text/epos.h"
#include "document/text/erange.h"
#include "document/text/estextline.h"

void esTextUI::OnPreInsert(int index)
{
    if (m_selector.first())
    {
        DeleteSel(1, 0);
        return;
    }
    esTextLine* line = caret().Owner();
    const int p = caret().Pos();
    if (!line || index < 0 || index >= p) return;
    // A key typed right after one backslash takes it along; after an escaped one (two) it does not.
    if (index > 0 && line->GetAt(index - 1) == u'\\' && line->GetAt(index) != u'\\' &&
        !(index > 1 && line->GetAt(index - 2) == u'\\'))
        index--;
    eRange typed(line, index, p);
    typed.RidAnchors();
    const int at = line->DeleteContent(typed, 1);
    CancelSel(ePos(line, at, ES_TRIM_NORMAL));
}
