// The side panes whose content comes later: caption, empty client, and what the frame asks.
#include "app/panes/epsidepanes.h"

#include "base/zsystem.h"

ZOBJECT_IDENTITY(epSidePane, xDockingControlBar)
ZOBJECT_IDENTITY(epWndOutlineBar, epSidePane)
ZOBJECT_IDENTITY(epToolBoxPanel, epSidePane)
ZOBJECT_IDENTITY(epResourcePanel, epSidePane)

BOOL epSidePane::OnCreateControls(BOOL)
{
    SetMiniSize(zPixel(150), zPixel(150));
    return TRUE;
}

void epSidePane::OnDocumentClosed(esBaseDoc* doc)
{
    if (doc && doc == m_pDocument) m_pDocument = nullptr;
}
