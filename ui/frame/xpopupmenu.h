#pragma once
// The popup menu window, as far as the panels ask it so far: whether a menu chain is open. The
// root of the open chain is kept in m_pActiveMenu (not owned; null while no menu is open).
#include <afxwin.h>

class xPopupMenu : public CMiniFrameWnd
{
    DECLARE_DYNAMIC(xPopupMenu)
public:
    static xPopupMenu* GetActiveMenu() { return m_pActiveMenu; }
    static xPopupMenu* m_pActiveMenu;
};
