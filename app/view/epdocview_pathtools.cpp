// The drawing page's path operations: each button arms the path-operation tool with its
// operation (the Combine Shapes command asks for it in a dialog), and a click on a closed path
// combines the selected paths with it, or a click on a line cuts them. The clip tool's click
// trims the path under it.
#include "app/view/epdocview.h"

#include <afxwin.h>

#include "app/shell/epcommandids.h"
#include "document/canvas/escanvas.h"
#include "document/shapes/esshapebase.h"

namespace
{
// The operation of each command: 547 intersection, 548 union, 549 the clicked path taken from
// the selected ones, 550 the selected ones taken from it, 551 cutting along the clicked line;
// Combine Shapes asks (5).
int PathOperationOf(UINT id)
{
    return id == epcmd::kCombineShapes ? 5 : (int)(id - EP_ID_PATH_OPERATION_FIRST);
}

bool PathOperationServed(UINT id)
{
    return (id >= EP_ID_PATH_OPERATION_FIRST && id <= EP_ID_PATH_OPERATION_LAST) ||
           id == epcmd::kCombineShapes;
}
} // namespace

void epDocView::OnPathOperation(UINT id)
{
    if (!PathOperationServed(id)) return;
    m_agent.InsertBuer(PathOperationOf(id));
}

void epDocView::OnUpdatePathOperation(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    esShapeBase* active = canvas ? canvas->GetActive() : nullptr;
    const bool menu = cmdUI->m_nID == epcmd::kCombineShapes;
    const bool usable = PathOperationServed(cmdUI->m_nID) && m_agent.GetEditMode(1) && active &&
                        active->Is(ES_TYPE_SHAPE_PATH);
    cmdUI->Enable(usable ? TRUE : FALSE);
    const bool armed = usable && m_agent.GetActiveTool() == EP_TOOL_PATH_OPERATION;
    if (menu)
    {
        cmdUI->SetCheck(armed ? 1 : 0);
        return;
    }
    cmdUI->SetCheck(armed && (m_agent.GetToolParam() & 0x0F) == PathOperationOf(cmdUI->m_nID) ? 1 : 0);
}

void epDocView::ApplyToolClick(int tool, POINT docPt, UINT flags)
{
    if (tool == EP_TOOL_PATH_OPERATION)
        m_agent.ApplyPathOperation(docPt, 0, flags);
    else
        m_agent.ClipAtPoint(docPt, 0, flags);
}
