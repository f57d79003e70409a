// Ctrl and Shift held over a shape of the focused canvas edit its outline's points where the
// press lands: a vertex the shape can lose is deleted, else a point is added on the outline.
// The press goes to the ordinary selection and drag only when neither applies.
#include "app/view/epdocview.h"

#include "app/agents/epuiviewagent.h"
#include "document/canvas/escanvas.h"
#include "document/geometry/eshittest.h"

BOOL epDocView::PressEditsShapePoint(UINT flags, POINT docPt)
{
    const UINT both = MK_CONTROL | MK_SHIFT;
    if ((flags & both) != both || m_agent.GetActiveTool() || m_agent.IsProjectMode() ||
        m_agent.GetEditMode(EP_EDIT_TEMPORARY) || m_agent.GetMouseLock())
        return FALSE;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas || !canvas->IsFocused()) return FALSE;
    esHitTest test;
    if (!m_agent.HitCanvasAt(test, docPt)) return FALSE;

    if (m_agent.EditAcme(docPt, 0) || m_agent.AddControlPoint(docPt, 0))
    {
        RefreshView();
        return TRUE;
    }
    return FALSE;
}
