// The panel window: double-buffered painting, the mouse gate and the forwarding to its panel.
#include "ui/frame/xpanelwnd.h"
#include "base/ztime.h"
#include "ui/controls/xmemdc.h"
#include "ui/frame/xbarsupport.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpanel_internal.h"

// Ties a window to its panel: paints the panel through a memory buffer and offers it creation,
// hit-test, cursor and mouse messages. Mouse input passes a gate that the panel windows share
// through the static m_pActive. A move sets the highlight in a manager that is also shared, and
// later double clicks and cursor requests are decided by what it holds. The mouse handlers also
// call Default, whether or not the panel took the message.
IMPLEMENT_DYNAMIC(xPanelWnd, xWnd)

void* xPanelWnd::m_pActive = nullptr;
DWORD xPanelWnd::m_dwTime = 0;

BEGIN_MESSAGE_MAP(xPanelWnd, xWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONUP()
ON_WM_SETCURSOR()
ON_WM_NCLBUTTONDBLCLK()
ON_WM_CTLCOLOR()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace
{
xHighlightManager& Highlight()
{
    return xBaseControlPanel::m_hit_manager;
}
} // namespace

// The test changes state. With window A active, a move over B returns FALSE and makes B active;
// the next message in B returns TRUE. The click handlers call it after IsClickAllowed, so a
// refused click does not change the active window.
BOOL xPanelWnd::OnPreProcessMessage()
{
    if (m_pActive == this) return TRUE;
    m_pActive = this;
    m_dwTime = zApiGetTickCount();
    Highlight().Clear(TRUE);
    return FALSE;
}

BOOL xPanelWnd::IsClickAllowed()
{
    xMDIFrameWnd* frame = xMDIFrameWnd::GetMainFrame(this);
    return frame && frame->GetDelayCallback()->IsClickable();
}

LRESULT xPanelWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pPanel && message == WM_NCHITTEST)
    {
        // A zero answer means the panel claims nothing here, so the base class does the hit test.
        if (LONG hit = m_pPanel->OnNcHitTest(message, (UINT)wParam, (LONG)lParam)) return hit;
    }
    else if (m_pPanel && message == WM_NCLBUTTONDOWN)
    {
        if (m_pPanel->OnNcLButtonDown(message, (UINT)wParam, (LONG)lParam)) return 0;
    }
    return xWnd::WindowProc(message, wParam, lParam);
}

int xPanelWnd::OnCreate(LPCREATESTRUCT cs)
{
    // The base goes first: its -1 stops the creation before the panel is told. After that the
    // panel's own answer decides, and -1 from it cancels the window as well.
    if (CWnd::OnCreate(cs) == -1) return -1;
    return m_pPanel ? m_pPanel->OnCreate(const_cast<CREATESTRUCT*>(cs)) : 0;
}

void xPanelWnd::OnDestroy()
{
    Highlight().Clear(TRUE);
    CWnd::OnDestroy();
}

void xPanelWnd::OnPaint()
{
    // Built before the panel test because its BeginPaint validates the update region; without it
    // Windows would keep sending WM_PAINT to a window with no panel.
    CPaintDC dc(this);
    if (!m_pPanel) return;
    zRect clip;
    dc.GetClipBox(&clip);
    if (CRect(clip).IsRectEmpty()) return;
    xMemDC memory(&dc, &clip);
    if (!memory.GetSafeHdc()) return;
    // The panel draws in client coordinates; the buffer starts at the clip box's corner.
    int saved = memory.SaveDC();
    // With a clip box at (100, 40) the client point (100, 40) lands on buffer pixel (0, 0).
    // RestoreDC takes this shift back before EndPaint copies the buffer.
    memory.SetViewportOrg(-clip.left, -clip.top);
    memory.SetWindowOrg(0, 0);
    m_pPanel->DoPaint(&memory, &clip, 0);
    memory.RestoreDC(saved);
    memory.EndPaint(SRCCOPY);
}

BOOL xPanelWnd::OnEraseBkgnd(CDC*)
{
    return 1;
}

void xPanelWnd::OnMouseMove(UINT flags, CPoint point)
{
    Default();
    if (!OnPreProcessMessage()) return;
    BOOL handled = m_pPanel && m_pPanel->OnMouseMove(flags, point);
    if (!handled && !Highlight().IsLocked()) Highlight().Clear(TRUE);
}

void xPanelWnd::OnLButtonDown(UINT flags, CPoint point)
{
    if (IsClickAllowed() && OnPreProcessMessage() && m_pPanel)
    {
        // A press that came without a move over it (a touch screen's tap, a pen) still hits
        // the button under it: the hover is taken at the press point first.
        xHighlightManager& highlight = Highlight();
        if (!highlight.IsLocked() && !m_pPanel->OnMouseMove(flags, point)) highlight.Clear(TRUE);
        m_pPanel->OnLButtonDown(flags, point);
    }
    Default();
}

void xPanelWnd::OnLButtonUp(UINT flags, CPoint point)
{
    Default();
    if (IsClickAllowed() && OnPreProcessMessage() && m_pPanel) m_pPanel->OnLButtonUp(flags, point);
}

void xPanelWnd::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (OnPreProcessMessage() && m_pPanel)
    {
        xHighlightManager& highlight = Highlight();
        if (!highlight.IsLocked() && !m_pPanel->OnMouseMove(flags, point)) highlight.Clear(TRUE);
        // Code 7 reports the button's command to the window's own hook instead of the panel; 0, 4
        // and 5 reach the panel, and other codes are dropped.
        switch (highlight.GetHitCode())
        {
        case 7:
            if (xToolbarButton* button = xpanel::AsToolbarButton(highlight.GetHitObj()))
                if (xBtnInfo* info = button->GetButtonInfo()) OnToolButtonDbClicked(xpanel::InfoCommand(info));
            break;
        case 0:
        case 4:
        case 5:
            m_pPanel->OnLButtonDblClk(flags, point);
            break;
        default:
            break;
        }
    }
    Default();
}

void xPanelWnd::OnRButtonUp(UINT flags, CPoint point)
{
    if (OnPreProcessMessage() && m_pPanel) m_pPanel->OnRButtonUp(flags, point);
    Default();
}

BOOL xPanelWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    // Hit code 0 goes straight to the base class. Otherwise the panel is asked first, then the
    // active button, and the first nonzero answer ends the search.
    if (m_pPanel && Highlight().GetHitCode())
    {
        if (m_pPanel->OnSetCursor(wnd, hitTest, message)) return 1;
        xToolbarButton* button = Highlight().GetActiveButton();
        if (button && button->OnSetCursor(Highlight().GetHitCode())) return 1;
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

void xPanelWnd::OnNcLButtonDblClk(UINT hitTest, CPoint point)
{
    CWnd::OnNcLButtonDblClk(hitTest, point);
}

HBRUSH xPanelWnd::OnCtlColor(CDC* dc, CWnd* control, UINT)
{
    BOOL enabled = control ? control->IsWindowEnabled() : TRUE;
    xVisualManager* manager = xVisualManager::GetInstance();
    dc->SetBkColor(manager->GetCtrlBackColor(enabled));
    dc->SetTextColor(manager->GetCtrlTextColor(enabled));
    return manager->GetBackroundBrush(enabled);
}

void xPanelWnd::OnSetFocus(CWnd* old)
{
    CWnd::OnSetFocus(old);
}
