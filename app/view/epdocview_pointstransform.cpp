// Transform by points from the drawing tab: each command starts the tool in its mode.
#include "app/view/epdocview.h"

#include <afxcmdui.h>

#include "app/agents/epuiviewagent.h"
#include "document/canvas/escanvas.h"

namespace
{
int PointsModeOf(UINT id)
{
    switch (id)
    {
    case 34445: return 1;
    case 34446: return 2;
    case 34448: return 3;
    case 34447: return 4;
    case 34449: return 5;
    case 34450: return 6;
    default: return 0;
    }
}
} // namespace

void epDocView::OnPointsTransform(UINT id)
{
    if (m_agent.BeginTransformByPoints(PointsModeOf(id))) RefreshView();
}

void epDocView::OnUpdatePointsTransform(CCmdUI* cmdUI)
{
    if (!cmdUI) return;
    // Something to transform: the presentation page, or a selection of the active canvas.
    esCanvas* canvas = m_agent.GetActiveCanvas();
    cmdUI->Enable(m_agent.IsProjectMode() || (canvas && canvas->GetActive()) ? TRUE : FALSE);
}
