// The view's command of the frame's fill button and its rule: the agent does the work, the rule
// says whether the selection takes a fill and has the button show the selection's brush. The
// paint bucket tool fills the region closed around a pressed point with that brush.
#include "app/view/epdocview.h"

#include <afxwin.h>

#include "app/shell/epmainframe.h"
#include "app/shell/services/epbrushbuttonvalue.h"
#include "document/brushes/esbrush.h"
#include "document/canvas/escanvas.h"
#include "document/core/esbrushinfo.h"
#include "document/core/eshelper.h"
#include "document/doc/espagelist.h"
#include "document/shapes/esselstate.h"

namespace
{
// The region tool, during which the button shows its own brush.
const int kFillRegionTool = EP_TOOL_FILL_REGION;
// The paint bucket's undo step is its tool's number; the message when the button has no fill.
const int kUndoFillRegion = EP_TOOL_FILL_REGION;
const WORD kMsgNoFill = 2570;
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

// ---------------------------------------------------------------- the pen buttons and line ends

void epDocView::OnPenButton(UINT id)
{
    const int kind = id == 33107 ? 1 : id == 33094 ? 2 : 3;
    if (RefuseEdit() || m_agent.GetTUI(31)) return;
    if (m_agent.ApplyPenButton(kind)) RefreshView();
}

void epDocView::OnUpdatePenButton(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    cmdUI->Enable(m_agent.GetEditMode(1) && !m_agent.GetTUI(31) ? TRUE : FALSE);
}

void epDocView::OnDefaultLineEnds()
{
    if (RefuseEdit() || m_agent.GetTUI(31)) return;
    if (m_agent.SetLineEnds(1)) RefreshView();
}

void epDocView::OnLineEndsDialog()
{
    if (RefuseEdit() || m_agent.GetTUI(31)) return;
    if (m_agent.SetLineEnds(0)) RefreshView();
}

void epDocView::OnPictureColourOption(UINT id)
{
    if (RefuseEdit()) return;
    if (m_agent.SetImageColorOptions((int)id - 1089)) RefreshView();
}

void epDocView::OnUpdatePictureColourOption(CCmdUI* cmdUI)
{
    const int state = m_agent.GetImageColorOptionsState((int)cmdUI->m_nID - 1089);
    cmdUI->Enable(state & 1 ? TRUE : FALSE);
    if (cmdUI->m_nID != 1089) cmdUI->SetCheck(state & 2 ? 1 : state & 4 ? 2 : 0);
}

void epDocView::FillRegionAt(POINT docPt, UINT keys)
{
    esCanvas* canvas = m_agent.GetActiveCanvas();
    epMainFrame* frame = m_agent.GetMainFrame();
    if (!canvas || !frame) return;
    auto* value = dynamic_cast<epBrushButtonValue*>(frame->GetValueManager()->Find(kFillValue));
    if (!value) return;
    esBrushInfo brush = value->GetBrushInfo();
    if (brush.m_byType == 0)
    {
        esMsgBox(kMsgNoFill, MB_ICONINFORMATION);
        return;
    }
    if (!m_agent.OnBeginModify(kUndoFillRegion)) return;
    canvas->CreateFillRgn(zPoint(docPt.x, docPt.y), &brush, (keys & MK_CONTROL) ? 0 : 1, (keys & MK_SHIFT) ? 1 : 0);
    m_agent.OnEndModify(1, 0);
}

void epDocView::OnRegionTool()
{
    esPageList* list = m_agent.GetPageList();
    esCanvas* canvas = list ? list->GetActiveCanvas(1) : nullptr;
    if (!canvas) return;
    if (m_agent.GetActiveTool() == kFillRegionTool)
        m_agent.SetActiveTool(0, 0);
    else
    {
        m_agent.SelectTool(kFillRegionTool, 0);
        canvas->InitCreateRgn();
    }
    m_agent.Invalidate();
}

void epDocView::OnUpdateRegionTool(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esPageList* list = m_agent.GetPageList();
    cmdUI->Enable(list && list->GetActiveCanvas(1) && m_agent.GetEditMode(1) && !m_agent.GetTUI(31) ? TRUE : FALSE);
    cmdUI->SetCheck(m_agent.GetActiveTool() == kFillRegionTool ? 1 : 0);
}
