// The document frames' base: layout of the client window, key translation and the tab hooks.
#include "ui/frame/xchildwnd.h"

#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpopupmenu.h"

#include "document/core/epinput.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xdoctabpanel.h"

IMPLEMENT_DYNCREATE(xChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(xChildWnd, CMDIChildWnd)
ON_WM_WINDOWPOSCHANGING()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

xChildWnd::~xChildWnd()
{
    if (m_pDocTab) m_pDocTab->OnOwnerGone();
}

BOOL xChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    const BOOL result = CMDIChildWnd::PreCreateWindow(cs);
    cs.style = (cs.style & ~WS_SYSMENU) | WS_CLIPCHILDREN | WS_MAXIMIZE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return result;
}

BOOL xChildWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    // A frame made without a view to show (no template context) stays without a client,
    // as the platform's frame would.
    if (!context || !context->m_pNewViewClass) return TRUE;
    return m_wndSplitter.Create(this, 1, 1, CSize(50, 50), context,
                                WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT,
                                AFX_IDW_PANE_FIRST);
}

BOOL xChildWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (!::IsWindow(m_hWnd)) return FALSE;
    if (message == WM_IDLEUPDATECMDUI || message == WM_SETCURSOR) return FALSE;
    return CWnd::OnWndMsg(message, wParam, lParam, result);
}

void xChildWnd::OnViewScrollSizeChange(CView*)
{
    if (m_wndSplitter.GetSafeHwnd() && m_wndSplitter.GetRowCount() > 0 && m_wndSplitter.GetColumnCount() > 0)
        m_wndSplitter.RecalcLayout();
}

void xChildWnd::OnWindowPosChanging(WINDOWPOS* pos)
{
    CMDIChildWnd::OnWindowPosChanging(pos);
}

void xChildWnd::OnGetMinMaxInfo(MINMAXINFO* info)
{
    const int dx = 2 * ::GetSystemMetrics(SM_CXFRAME);
    const int dy = ::GetSystemMetrics(SM_CYCAPTION) + 2 * ::GetSystemMetrics(SM_CYFRAME);
    info->ptMaxSize.x += dx;
    info->ptMaxSize.y += dy;
    info->ptMaxTrackSize.x += dx;
    info->ptMaxTrackSize.y += dy;
    Default();
}

void xChildWnd::RecalcLayout(BOOL)
{
    if (m_bInRecalcLayout) return;
    m_bInRecalcLayout = TRUE;
    AdjustClientArea();
    m_bInRecalcLayout = FALSE;
}

BOOL xChildWnd::PreTranslateMessage(MSG* msg)
{
    const bool key = msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST;
    // A Space chord belongs to the view: no accelerator may take its keys.
    if (key && IsKeyDown(VK_SPACE)) return FALSE;
    // A key pressed while a popup menu is open closes the menu before any accelerator of the
    // document takes it: the main frame comes after the child in the walk.
    if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && xPopupMenu::GetActiveMenu())
        if (auto* main = dynamic_cast<xMDIFrameWnd*>(GetMDIFrame()); main && main->PreTranslateMessage(msg)) return TRUE;
    if (CMDIChildWnd::PreTranslateMessage(msg)) return TRUE;
    if (!key) return FALSE;
    CFrameWnd* parent = GetParentFrame();
    if (!parent || !parent->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) return FALSE;
    HACCEL table = parent->GetDefaultAccelerator();
    return table && ::TranslateAcceleratorW(parent->GetSafeHwnd(), table, msg) ? TRUE : FALSE;
}

void xChildWnd::OnUserInterfaceChange()
{
    RecalcLayout(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

COLORREF xChildWnd::GetDocTabColor()
{
    return xVisualManager::GetInstance()->GetColor(1);
}

COLORREF xChildWnd::GetDocTabTextColor(BOOL active)
{
    return xVisualManager::GetInstance()->GetColor(active ? 11 : 28);
}

void xChildWnd::AdjustClientArea()
{
    CWnd* client = GetClientWindow();
    if (!client) return;
    const BOOL locked = ::LockWindowUpdate(m_hWnd);
    CRect rect;
    GetClientRect(&rect);
    ::SetWindowPos(client->GetSafeHwnd(), HWND_BOTTOM, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_NOACTIVATE);
    const DWORD clip = client->IsKindOf(RUNTIME_CLASS(CSplitterWnd)) ? WS_CLIPSIBLINGS : WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    client->ModifyStyle(0, clip);
    if (locked) ::LockWindowUpdate(nullptr);
}
