// The view's rotation mode: its command toggles edit mode 2 on the active canvas's selection
// (or, on a presentation page, on the animation's); the press on its frame is the canvas drag's.
#include "app/view/epdocview.h"

#include "app/agents/epuiviewagent.h"
#include "base/zgeometry.h"
#include "document/animation/tprokpr.h"

void epDocView::OnRotateMode()
{
    if (m_agent.EnterRotateMode()) RefreshView();
}

void epDocView::OnUpdateRotateMode(CCmdUI* cmdUI)
{
    // A shape selected on the page's drawing turns even while the text keeps its caret; in
    // the mode the command leaves it.
    cmdUI->Enable(m_agent.CanEnterRotateMode());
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
