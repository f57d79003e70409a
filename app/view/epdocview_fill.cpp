// The view's command of the frame's fill button and its rule: the agent does the work, the rule
// says whether the selection takes a fill and has the button show the selection's brush.
#include "app/view/epdocview.h"

#include <afxwin.h>

#include "app/shell/epmainframe.h"
#include "app/shell/services/epbrushbuttonvalue.h"
#include "document/brushes/esbrush.h"
#include "document/canvas/escanvas.h"
#include "document/core/esbrushinfo.h"
#include "document/shapes/esselstate.h"

namespace
{
// The region tool, during which the button shows its own brush.
const int kFillRegionTool = 0x7FFFFFF;
// What a selected shape's flags say when it takes a fill.
const DWORD kTakesFill = 0x8;
// The frame's fill button value.
const eValID kFillValue = 4;
} // namespace

void epDocView::OnApplyBrushButton()
{
    m_agent.ApplyBrushButton();
}

void epDocView::OnUpdateApplyBrushButton(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    if (!m_agent.GetEditMode(1))
    {
        cmdUI->Enable(FALSE);
        return;
    }
    epMainFrame* frame = m_agent.GetMainFrame();
    if (!frame) return;
    esCanvas* canvas = m_agent.GetTUI(31) ? nullptr : m_agent.GetActiveCanvas();
    esSelState* state = canvas ? canvas->State() : nullptr;
    if (state && state->GetCount() < 1) state = nullptr;
    const bool region = m_agent.GetActiveTool() == kFillRegionTool;
    esBrush* brush = state ? state->GetBrush() : nullptr;
    cmdUI->Enable(!state || (state->GetCombinedFlags() & kTakesFill) ? TRUE : FALSE);
    cmdUI->SetCheck(!region && brush ? 1 : 0);
    auto* value = dynamic_cast<epBrushButtonValue*>(frame->GetValueManager()->Find(kFillValue));
    if (!value) return;
    BOOL changed = FALSE;
    if (!state || region)
        changed = value->UpdateFromSelection(FALSE, nullptr);
    else if (brush)
    {
        esBrushInfo info;
        brush->GetBrushInfo(&info);
        changed = value->UpdateFromSelection(FALSE, &info);
    }
    else
        changed = value->UpdateFromSelection(TRUE, nullptr);
    // The button repaints on a radio change.
    if (changed) cmdUI->SetRadio(TRUE);
}
