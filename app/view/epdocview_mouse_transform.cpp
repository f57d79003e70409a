// The view's rotation mode: its command toggles edit mode 2 on the active canvas's selection
// (or, on a presentation page, on the animation's); the press on its frame is the canvas drag's.
#include "app/view/epdocview.h"

#include "app/agents/epuiviewagent.h"
#include "base/zgeometry.h"
#include "document/animation/tprokpr.h"
#include "document/canvas/escanvas.h"
#include "document/shapes/esacmelist.h"

void epDocView::OnRotateMode()
{
    if (m_agent.EnterRotateMode()) RefreshView();
}

void epDocView::OnUpdateRotateMode(CCmdUI* cmdUI)
{
    // A shape selected on the page's drawing turns even while the text keeps its caret.
    int enable = 0;
    if (TProKpr* keeper = m_agent.PresentationKeeper())
        enable = keeper->IsCapableTransform();
    else if (m_agent.IsProjectMode())
        return;
    else if (esCanvas* canvas = m_agent.GetActiveCanvas(); canvas && m_agent.GetEditMode(1 | 2 | 4))
    {
        esAcmeList* handles = canvas->GetAcmeList();
        enable = !handles || handles->IsEmpty() ? (canvas->GetActive() ? 1 : 0) : !handles->CheckState(16);
    }
    cmdUI->Enable(enable);
    // Rotation that no longer applies to the selection ends by itself.
    if (!enable && m_agent.GetEditMode(2))
    {
        m_agent.SetEditMode(1);
        RefreshView();
    }
    cmdUI->SetCheck(m_agent.GetEditMode(2) ? 1 : 0);
}

int epDocView::ProjectHandleTolerance(int zoom)
{
    return zoom > 0 ? 80000 / zoom : 800;
}

void epDocView::TransformDragOf(int handle, int& kind, int& dragHandle)
{
    dragHandle = 0;
    if (handle >= 0 && handle <= 7)
        kind = 3, dragHandle = handle;
    else if (handle == 8)
        kind = 4;
    else if (handle >= 9 && handle <= 12)
        kind = 5, dragHandle = handle - 9;
    else if (handle == 13)
        kind = 2;
    else
        kind = -1, dragHandle = handle;
}

void epDocView::PressOnTransformHandle(TProKpr* keeper, POINT docPt)
{
    const zPoint at = m_agent.GetVolume()->ToLeftPage(zPoint(docPt));
    const int handle = keeper->HittestTransfrom(at, ProjectHandleTolerance(m_agent.GetZoom()), 1);
    // Beside the frame the press leaves the mode, as its command does.
    if (handle < 0)
    {
        OnRotateMode();
        return;
    }
    int kind = 0, dragHandle = 0;
    TransformDragOf(handle, kind, dragHandle);
    m_agent.DragTransform(kind, dragHandle, at);
}
