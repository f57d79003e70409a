// The popup menu window: opening, placement, submenus, painting, the mouse and closing.
#include "ui/frame/xpopupmenu.h"
#include "base/zsystem.h"
#include "base/zui.h"
#include "ui/controls/xdrawmanager.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpopupbutton.h"
#include "ui/frame/xpopuppanel.h"

// Shows a panel in a topmost window that never takes activation, and chains such windows into
// nested menus. Create attaches the panel, lets CalcWindowRect lay it out and measure it, then
// shows the window. Mouse messages go on to the panel, and all menus share one highlight manager.
// Closing runs from the root downwards: OnDestroy destroys the submenu first, then PostNcDestroy
// lets the panel submit its choice, detaches it, tells the parent menu and ends in the base class,
// which deletes the object.
IMPLEMENT_DYNAMIC(xPopupMenu, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(xPopupMenu, CMiniFrameWnd)
ON_WM_KILLFOCUS()
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_MOUSEACTIVATE()
ON_WM_ACTIVATEAPP()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

xPopupMenu* xPopupMenu::m_pActiveMenu = nullptr;

namespace
{
// The manager is static, so one highlight serves every panel, and clearing it here clears it
// whichever menu it is in.
xHighlightManager& MenuHighlight()
{
    return xBaseControlPanel::m_hit_manager;
}

// The menu's frame in the visual manager's menu colours.
void DrawMenuFrame(CDC* dc, const zRect& area, int border)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    zRect r = area;
    for (int i = 0; i < border && r.Width() > 0 && r.Height() > 0; ++i)
    {
        // The outermost ring gets the border colour and the inner ones the background colour. With
        // a border of 2 that is one ring of each.
        COLORREF c = i == 0 ? vm->clrMenuBorder : vm->clrMenuBack;
        const RECT edges[4] = {{r.left, r.top, r.right, r.top + 1},
                               {r.left, r.bottom - 1, r.right, r.bottom},
                               {r.left, r.top, r.left + 1, r.bottom},
                               {r.right - 1, r.top, r.right, r.bottom}};
        for (const RECT& e : edges) dc->FillSolidRect(&e, c);
        r.DeflateRect(1, 1);
    }
}
} // namespace

xPopupMenu::xPopupMenu()
    : m_nShadowDepth(xVisualManager::GetInstance()->IsSupportShadows() ? 4 : 0), m_nBorder(zPixel(2))
{
}

xPopupMenu::~xPopupMenu()
{
    // A panel that outlives the menu must not keep pointing at the button that opened it.
    if (m_pPanel)
    {
        if (m_pPanel->IsAutoDelete())
            delete m_pPanel;
        else
            m_pPanel->SetParentButton(nullptr);
    }
}

BOOL xPopupMenu::Create(CWnd* parent, xBasePopupPanel* panel, const zPoint& screenPoint)
{
    ::ReleaseCapture();
    // The anchor is an empty rectangle, so CalcWindowRect puts the menu's left edge at the point
    // and its top or bottom edge there too.
    return Create(parent, panel, nullptr, zRect(screenPoint.x, screenPoint.y, screenPoint.x, screenPoint.y));
}

BOOL xPopupMenu::OpenAt(CWnd* parent, xBasePopupPanel* panel, const zPoint& screenPoint)
{
    if (!panel) return FALSE;
    auto* menu = new xPopupMenu;
    if (menu->Create(parent, panel, screenPoint)) return TRUE;
    delete menu;
    if (panel->IsAutoDelete()) delete panel;
    return FALSE;
}

BOOL xPopupMenu::Create(CWnd* parent, xBasePopupPanel* panel, xToolbarButton* ownButton, const zRect& anchor)
{
    if (!panel) return FALSE;
    m_pPanel = panel;
    m_pParent = parent;
    // Has to come before CalcWindowRect, which looks at the owning button to choose between
    // placing beside it and placing above or below.
    panel->SetParentButton(ownButton);
    // Saved bits are accepted and ignored: every window here repaints from its panel.
    LPCWSTR cls = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW), (HBRUSH)(INT_PTR)(COLOR_BTNFACE + 1));
    // The window starts hidden at one pixel square, because its real size is known only once the
    // panel has been initialised and laid out.
    if (!CMiniFrameWnd::CreateEx(0, cls, m_strTitle, WS_POPUP, CRect(0, 0, 1, 1), parent))
    {
        // The panel stays the caller's.
        panel->SetParentButton(nullptr);
        m_pPanel = nullptr;
        return FALSE;
    }
    panel->SetDockSite(this);
    panel->OnInitialize();
    SetOwner(panel->GetOwner());
    // A submenu's parent is itself a menu, so it normally leaves the recorded root alone.
    if (!DYNAMIC_DOWNCAST(xPopupMenu, parent) || !m_pActiveMenu) m_pActiveMenu = this;
    zRect window;
    CalcWindowRect(window, anchor);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, window.left, window.top, window.Width(), window.Height(),
                   SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // The panel skips this update while its window is hidden, so the call has to follow
    // SWP_SHOWWINDOW.
    panel->OnIdleUpdateCmdUI(TRUE, 0);
    return TRUE;
}

void xPopupMenu::CalcWindowRect(zRect& window, zRect anchor)
{
    zRect work;
    if (xMDIFrameWnd* frame = xMDIFrameWnd::GetMainFrame(m_pParent); frame && frame->GetSafeHwnd())
        zMonitor(frame->GetSafeHwnd()).GetWorkspaceRect(&work);
    else
        zMonitor().GetWorkspaceRect(&work);
    // This call does more than measure: it also places the buttons, in client coordinates, inside
    // the border.
    zSize size = m_pPanel ? m_pPanel->AdjustLocation(m_nBorder, m_nBorder, panel_menu) : zSize(0, 0);
    // With a border of 2 and a shadow of 4, a panel of 200 by 300 needs a window of 208 by 308.
    const int w = size.cx + m_nShadowDepth + 2 * m_nBorder;
    const int h = size.cy + m_nShadowDepth + 2 * m_nBorder;
    const int above = anchor.top - work.top;
    const int below = work.bottom - anchor.bottom;
    xToolbarButton* own = GetOwnButton();
    if (own && own->GetPanelMode() == panel_menu)
    {
        // A submenu opens beside its item.
        anchor.top -= 1;
        // Opens upwards only when there is more room above and the menu does not fit below. The
        // shadow depth is added back so that the panel's edge, not the shadow's, lines up with the
        // item.
        if (above > below && h >= below)
            window.top = anchor.bottom + 1 + m_nShadowDepth - h;
        else
            window.top = anchor.top;
        const int left = anchor.left - work.left;
        const int right = work.right - anchor.right;
        // The right side is preferred. The left is taken only when it has at least as much room
        // and the right is too narrow.
        if (left >= right && w >= right)
            window.left = anchor.left - 1 + m_nShadowDepth - w;
        else
            window.left = anchor.right + 1;
    }
    else
    {
        window.left = anchor.left;
        // Takes the larger side without asking whether the menu fits. In a work area from 0 to
        // 1000, an anchor from 700 to 720 has 700 above and 280 below, so a height of 308 gives a
        // top of 392.
        window.top = above < below ? anchor.bottom : anchor.top - h;
    }
    window.right = window.left + w;
    window.bottom = window.top + h;
    // Each correction stops one pixel inside the edge: with a work area ending at 1000, a window
    // ending at 1050 moves up by 51 to end at 999.
    if (window.top < work.top)
        window.OffsetRect(0, work.top + 1 - window.top);
    else if (window.bottom > work.bottom)
        window.OffsetRect(0, work.bottom - 1 - window.bottom);
    if (window.left < work.left)
        window.OffsetRect(work.left + 1 - window.left, 0);
    else if (window.right > work.right)
        window.OffsetRect(work.right - 1 - window.right, 0);
}

void xPopupMenu::ResetWindowRect(xToolbarButton* button)
{
    if (!m_pParent || !button || !::IsWindow(m_hWnd)) return;
    zRect anchor = button->GetButtonRect();
    // Each corner is converted in place as a POINT, which relies on left and top, then right and
    // bottom, being adjacent in the rectangle.
    m_pParent->ClientToScreen(reinterpret_cast<POINT*>(&anchor.left));
    m_pParent->ClientToScreen(reinterpret_cast<POINT*>(&anchor.right));
    zRect window;
    CalcWindowRect(window, anchor);
    ::SetWindowPos(m_hWnd, nullptr, window.left, window.top, window.Width(), window.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate(FALSE);
}

void xPopupMenu::OnPopupSubMenu(xToolbarPopupButton* button)
{
    // CloseSubMenu sends WM_CLOSE and does not post it, so the old submenu has gone and
    // OnCloseSubMenu has cleared the pointer before a new one is stored. A null button therefore
    // just closes what is open.
    if (m_pSubMenu) CloseSubMenu();
    if (!button || !m_pPanel) return;
    xBasePopupPanel* panel = button->GetPopupPanel(m_pPanel);
    if (!panel) return;
    if (!panel->IsValid())
    {
        // No menu has taken this panel yet, so an auto-delete one has to be freed here.
        if (panel->IsAutoDelete()) delete panel;
        return;
    }
    // Keeps the item drawn pressed while its submenu is open; OnCloseSubMenu resets it.
    m_pPanel->SetActiveButton(button);
    zRect anchor = button->GetButtonRect();
    ClientToScreen(reinterpret_cast<POINT*>(&anchor.left));
    ClientToScreen(reinterpret_cast<POINT*>(&anchor.right));
    // Commands chosen in the submenu go to the same owner as this menu's own.
    panel->SetOwner(m_pPanel->GetOwner());
    m_pSubMenu = new xPopupMenu;
    if (!m_pSubMenu->Create(this, panel, button, anchor))
    {
        delete m_pSubMenu;
        m_pSubMenu = nullptr;
        m_pPanel->SetActiveButton(nullptr);
    }
}

void xPopupMenu::CloseSubMenu()
{
    if (m_pSubMenu && ::IsWindow(m_pSubMenu->GetSafeHwnd())) m_pSubMenu->Close();
}

void xPopupMenu::OnCloseSubMenu(xPopupMenu* menu)
{
    // A notice from a menu that is no longer the current submenu must not clear the link to its
    // successor.
    if (menu != m_pSubMenu) return;
    if (m_pPanel) m_pPanel->SetActiveButton(nullptr);
    m_pSubMenu = nullptr;
}

xPopupMenu* xPopupMenu::GetCurrentMenu()
{
    xPopupMenu* menu = this;
    while (menu->m_pSubMenu) menu = menu->m_pSubMenu;
    return menu;
}

xPopupMenu* xPopupMenu::GetMainMenu()
{
    // The climb ends at the first parent that is null or not a popup menu.
    xPopupMenu* menu = this;
    while (auto* parent = DYNAMIC_DOWNCAST(xPopupMenu, menu->m_pParent)) menu = parent;
    return menu;
}

xPopupMenu* xPopupMenu::FindMenu(xBasePopupPanel* panel)
{
    if (!panel) return nullptr;
    // Searches downwards only, so a search of the whole chain has to start at GetMainMenu.
    for (xPopupMenu* menu = this; menu; menu = menu->m_pSubMenu)
        if (menu->m_pPanel == panel) return menu;
    return nullptr;
}

xToolbarButton* xPopupMenu::GetOwnButton() const
{
    return m_pPanel ? m_pPanel->GetParentButton() : nullptr;
}

// ---------------------------------------------------------------- messages

void xPopupMenu::OnKillFocus(CWnd* next)
{
    CMiniFrameWnd::OnKillFocus(next);
}

int xPopupMenu::OnCreate(LPCREATESTRUCT cs)
{
    return CFrameWnd::OnCreate(cs) == -1 ? -1 : 0;
}

BOOL xPopupMenu::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, so the class brush does not flash up before OnPaint's
    // buffered drawing.
    return TRUE;
}

void xPopupMenu::OnPaint()
{
    CPaintDC dc(this);
    zRect client;
    GetClientRect(&client);
    zRect area = client;
    // The strip kept for the shadow is left out: a client of 208 by 308 with a shadow of 4 leaves
    // 204 by 304.
    area.right -= m_nShadowDepth;
    area.bottom -= m_nShadowDepth;
    {
        xMemDC mem(&dc, &area);
        if (m_pPanel) m_pPanel->DoPaint(&mem, &area, 0);
        // CalcWindowRect placed the panel m_nBorder pixels in from each edge, so the frame fills
        // the ring around it.
        DrawMenuFrame(&mem, area, m_nBorder);
        mem.EndPaint(SRCCOPY);
    }
    if (m_nShadowDepth > 0 && xVisualManager::GetInstance()->IsSupportShadows())
    {
        // No desktop shows through here: the shadow darkens the window's own strip beside the panel.
        COLORREF face = ::GetSysColor(COLOR_BTNFACE);
        zRect right(area.right, client.top, client.right, client.bottom);
        zRect bottom(client.left, area.bottom, client.right, client.bottom);
        dc.FillSolidRect(&right, face);
        dc.FillSolidRect(&bottom, face);
        xDrawManager(dc).DrawShadow(area, m_nShadowDepth, 100, 65, &m_bmpShadowRight, &m_bmpShadowBottom);
    }
}

void xPopupMenu::OnMouseMove(UINT flags, CPoint point)
{
    // Windows drops a leave request once it has delivered WM_MOUSELEAVE, so it is renewed on each
    // move.
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&track);
    if (m_pPanel && !MenuHighlight().IsLocked())
    {
        m_bInMouse = TRUE;
        // A panel that returns FALSE has no item under the pointer, as the table grid does, and
        // any old highlight goes.
        if (!m_pPanel->OnMouseMove(flags, point)) MenuHighlight().Clear(TRUE);
        m_bInMouse = FALSE;
    }
    Default();
}

void xPopupMenu::OnMouseLeave()
{
    // The item of an open submenu stays pressed, since the panel's active button is kept apart
    // from the highlight.
    MenuHighlight().Clear(TRUE);
    Default();
}

void xPopupMenu::OnLButtonDown(UINT flags, CPoint point)
{
    Default();
    CRect client;
    GetClientRect(&client);
    // A point outside the client area can arrive while the mouse is captured, as the table picker
    // does. The close is posted so that this handler finishes before the window is destroyed.
    if (!client.PtInRect(point))
    {
        GetMainMenu()->PostMessage(WM_CLOSE);
        return;
    }
    if (m_pPanel && !MenuHighlight().IsLocked())
    {
        m_bInMouse = TRUE;
        m_pPanel->OnLButtonDown(flags, point);
        m_bInMouse = FALSE;
    }
}

void xPopupMenu::OnLButtonUp(UINT flags, CPoint point)
{
    Default();
    if (m_pPanel && !MenuHighlight().IsLocked())
    {
        m_bInMouse = TRUE;
        // The panel's Close only posts WM_CLOSE, so the menu still exists when the flag is reset
        // below.
        m_pPanel->OnLButtonUp(flags, point);
        m_bInMouse = FALSE;
    }
}

int xPopupMenu::OnMouseActivate(CWnd*, UINT, UINT)
{
    // The click is still delivered, but the window that was active stays so.
    return MA_NOACTIVATE;
}

void xPopupMenu::OnActivateApp(BOOL active, UINT thread)
{
    CMiniFrameWnd::OnActivateApp(active, thread);
    // Windows tells every top-level window of the application, so only the root answers and the
    // chain gets one close request.
    if (!active && !DYNAMIC_DOWNCAST(xPopupMenu, m_pParent)) GetMainMenu()->PostMessage(WM_CLOSE);
}

void xPopupMenu::OnDestroy()
{
    // The highlight may refer to a button of this panel, which can be deleted along with the menu.
    MenuHighlight().Clear(TRUE);
    // The submenu goes first, while this menu can still be told.
    if (m_pSubMenu && ::IsWindow(m_pSubMenu->GetSafeHwnd())) m_pSubMenu->DestroyWindow();
    CMiniFrameWnd::OnDestroy();
}

void xPopupMenu::PostNcDestroy()
{
    m_bInMouse = TRUE;
    // Cleared before OnSubmit, so that a command handler run from there does not find this dying
    // menu as the active one.
    if (m_pActiveMenu == this) m_pActiveMenu = nullptr;
    if (m_pPanel)
    {
        // The panel may still update its parent button here, so that link is cut only afterwards.
        m_pPanel->OnSubmit();
        m_pPanel->SetDockSite(nullptr);
        if (xToolbarButton* own = m_pPanel->GetParentButton())
        {
            if (auto* parent = DYNAMIC_DOWNCAST(xPopupMenu, m_pParent)) parent->OnCloseSubMenu(this);
            m_pPanel->SetParentButton(nullptr);
            // The button comes from the local copy, as the panel has already let go of it.
            own->OnCancelMode(m_pParent);
        }
    }
    // The frame class deletes this object here, so nothing may touch a member afterwards.
    CMiniFrameWnd::PostNcDestroy();
}
