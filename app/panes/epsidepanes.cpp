// The side panes whose content comes later: caption, empty client, and what the frame asks.
#include "app/panes/epsidepanes.h"

#include "app/panes/eprestreectrl.h"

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

epResourcePanel::epResourcePanel() : m_pWnd(new epResourceWnd) {}

epResourcePanel::~epResourcePanel()
{
    if (m_pWnd->GetSafeHwnd()) m_pWnd->DestroyWindow();
    delete m_pWnd;
}

epResTreeCtrl* epResourcePanel::GetTree() const
{
    return m_pWnd->tree.GetSafeHwnd() ? &m_pWnd->tree : nullptr;
}

BOOL epResourcePanel::OnCreateControls(BOOL visible)
{
    CWnd* parent = GetParentWnd();
    if (!parent || !parent->GetSafeHwnd()) return 0;
    if (!m_pWnd->GetSafeHwnd() &&
        !m_pWnd->Create(u"", WS_CHILD | (visible ? WS_VISIBLE : 0), CRect(0, 0, 1, 1), parent, 0xFFFF))
        return 0;
    SetMiniSize(zPixel(50), zPixel(50));
    m_rect.right = m_rect.left + zPixel(100);
    m_rect.bottom = m_rect.top + zPixel(100);
    SetClientWnd(m_pWnd);
    return xDockingControlBar::OnCreateControls(visible);
}
