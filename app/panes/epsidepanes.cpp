// The side panes whose content comes later: caption, empty client, and what the frame asks.
#include "app/panes/epsidepanes.h"

#include "base/zsystem.h"

ZOBJECT_IDENTITY(epSidePane, xDockingControlBar)
ZOBJECT_IDENTITY(epWndOutlineBar, epSidePane)
ZOBJECT_IDENTITY(epMstPageBar, epSidePane)
ZOBJECT_IDENTITY(epColorPageBar, epSidePane)
ZOBJECT_IDENTITY(epToolBoxPanel, epSidePane)
ZOBJECT_IDENTITY(epResourcePanel, epSidePane)
ZOBJECT_IDENTITY(epSchemeViewBar, epSidePane)

BOOL epSidePane::OnCreateControls(BOOL)
{
    SetMiniSize(zPixel(150), zPixel(150));
    return TRUE;
}

void epSidePane::OnDocumentClosed(esBaseDoc* doc)
{
    if (doc && doc == m_pDocument) m_pDocument = nullptr;
}

void epSchemeViewBar::UpdateItem(UINT id, const zwstr& text)
{
    m_items[id] = text;
    CWnd* site = GetParentWnd();
    if (site && site->GetSafeHwnd())
    {
        RECT area = GetRect();
        site->InvalidateRect(&area, TRUE);
    }
}

zwstr epSchemeViewBar::GetItemText(UINT id) const
{
    auto it = m_items.find(id);
    return it == m_items.end() ? zwstr() : it->second;
}
