#include "app/find/epwndcontext.h"

#include <afxview.h>

IMPLEMENT_DYNAMIC(epWndContext, CWnd)

BOOL epWndContext::CreatePopup(CWnd* parent)
{
    if (!parent || !::IsWindow(parent->GetSafeHwnd()) || GetSafeHwnd()) return FALSE;
    return CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), u"", WS_POPUP, CRect(0, 0, 0, 0), parent,
                    0);
}

int epWndContext::Reanchor(CView* view)
{
    if (!view || !::IsWindow(GetSafeHwnd()) || !IsWindowVisible() || !m_pOwnerFrame) return 0;
    if (view->GetParentFrame() != m_pOwnerFrame) return 0;
    CRect client;
    view->GetClientRect(&client);
    view->ClientToScreen(&client);
    CRect own;
    GetWindowRect(&own);
    // The pop-up is a child of the main frame when it has a parent: place it in its coordinates.
    CPoint corner(client.right - own.Width(), client.top);
    if (CWnd* parent = GetParent(); parent && (GetStyle() & WS_CHILD)) parent->ScreenToClient(&corner);
    SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 1;
}
