// The tabbed panels' container.
#include "ui/frame/xtoolbarcontainer.h"

#include "base/zobject.h"

ZOBJECT_IDENTITY(xToolbarContainer, xPanelList)

void xToolbarContainer::SetActiveTabPanel(xBaseControlPanel* panel)
{
    if (!panel || panel->GetParent() != this || panel == m_pActiveTab) return;
    m_pActiveTab = panel;
    // Code 3: the container and its panels redraw.
    OnXMessage(3, 0, 0);
}
