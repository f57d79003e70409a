// The page background command of the view: the background dialog on a copy of the fill of the
// pages being edited; OK sets it (and whether the background page's pattern is hidden) in one
// undo step.
#include "app/view/epdocview.h"

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/shape/epdlgbackformat.h"
#include "app/shell/epmainframe.h"
#include "document/core/esbrushinfo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/style/escolorscheme.h"

namespace
{
// The undo step of a background change.
constexpr int kUndoPageBackground = 978;
// The kind the document reports for a page without a fill of its own.
constexpr BYTE kFillNotSet = 255;
} // namespace

void epDocView::OnPageBackground()
{
    esDocument* doc = m_agent.GetDocument();
    esPageList* pages = m_agent.GetPageList();
    if (!doc || !pages || doc->IsProjectMode() || !pages->GetActivePage()) return;
    esBrushInfo fill, fallback;
    esColorScheme scheme;
    int hide = 0;
    doc->GetPageBackround(&fill, &fallback, &scheme, hide);
    // A page without a fill of its own shows as no fill, over what it falls back to.
    for (esBrushInfo* info : {&fill, &fallback})
        if (info->m_byType == kFillNotSet) info->Clear();
    const esBrushInfo before(fill);
    const int hideBefore = hide;
    epDlgBackFormat dialog(&fill, &fallback, &scheme, pages->GetPageMode(), hide, (CWnd*)m_agent.GetMainFrame());
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    // Nothing chosen: no step that changes nothing.
    if (fill.IsEqual(&before) && dialog.GetHidePattern() == (pages->GetPageMode() == 8 ? -1 : hideBefore)) return;
    if (!m_agent.OnBeginModify(kUndoPageBackground)) return;
    doc->SetPageBackround(&fill, dialog.GetHidePattern());
    m_agent.OnEndModify(1, 0);
    RefreshView();
}
