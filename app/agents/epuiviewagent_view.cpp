// What the editor view asks of its agent: the last mouse event, the zoom rule and the zoom
// commands, and scrolling by pixels or to a point. The drags, the fits, the page navigation and
// the ruler's drawing come with their own parts of the agent; until then those calls change
// nothing and answer that nothing happened.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>

#include <algorithm>

#include "app/shell/epdocument.h"
#include "app/view/epwindow.h"
#include "base/zsystem.h"
#include "document/core/epgeometry.h"

// ---------------------------------------------------------------- the last mouse event

epUIViewAgent::MouseEvent& epUIViewAgent::LastMouseEvent()
{
    // One for all views, used on the user-interface thread only.
    static MouseEvent last{};
    return last;
}

void epUIViewAgent::RecordMouseEvent(UINT message, int x, int y, UINT flags, int extra)
{
    MouseEvent& last = LastMouseEvent();
    last.hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    last.message = message;
    last.flags = flags;
    last.extra = extra;
    // Only a press (and the explicit "spent" record 0) starts a time; a click is told from a
    // hold by it.
    const bool timed = message == 0 || message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
    last.tick = timed ? ::GetTickCount() : 0;
    last.x = x;
    last.y = y;
}

int epUIViewAgent::CheckTripleClick(int)
{
    return 0;
}

// ---------------------------------------------------------------- zoom

int epUIViewAgent::GetMaxZoom()
{
    return epGetMaxViewScale();
}

int epUIViewAgent::ClampViewZoom(int zoom)
{
    zoom = zoom < 0 ? -zoom : zoom;
    if (zoom < 10) return 10;
    if (zoom <= 50) return zoom;
    return std::min(zoom - zoom % 5, GetMaxZoom());
}

int epUIViewAgent::SetZoomCommand(int zoom)
{
    const int z = ClampViewZoom(zoom);
    if (z != m_nZoom)
    {
        // The document point at the client centre stays there.
        RECT client;
        GetClientRect(&client);
        const bool keep = !m_volume.IsInvalid() && m_pWnd;
        const POINT centre = keep ? ClientToDoc(POINT{(client.left + client.right) / 2, (client.top + client.bottom) / 2}, -1)
                                  : POINT{0, 0};
        m_nZoom = z;
        LayoutPages(0);
        if (keep) ScrollToDocPoint(centre);
        Invalidate();
    }
    SyncTurnScale();
    return zoom;
}

void epUIViewAgent::SyncTurnScale() {}

int epUIViewAgent::ComputeFitZoom(int, int)
{
    return m_nZoom;
}

void epUIViewAgent::ZoomToFit() {}

int epUIViewAgent::ZoomToRectangle(int, int, int)
{
    return 0;
}

int epUIViewAgent::PanDrag(POINT, int)
{
    return 0;
}

int epUIViewAgent::ZoomDrag(POINT, int)
{
    return 0;
}

// ---------------------------------------------------------------- pages and canvases

int epUIViewAgent::ActivatePageAtPoint(POINT)
{
    return 0;
}

int epUIViewAgent::SetFocusCanvas(int, int)
{
    return 0;
}

int epUIViewAgent::BeginFloatTextBox(const POINT*)
{
    return 0;
}

void epUIViewAgent::ScrollPageIntoView(int)
{
    // The papers are laid out for the client. Fitting the zoom, centring the active page, and
    // the repaint and scroll bars after them, are the view's page navigation, still to come;
    // called from the first erase, the paint that follows draws the new layout.
    esPageList* list = GetPageList();
    if (IsDetached() || !IsFirstErased() || !list || !list->IsValid() || !list->GetActivePage()) return;
    LayoutPages(0);
}

void epUIViewAgent::OnViewChanged() {}

void epUIViewAgent::UpdateRuler(int, int, int) {}

// ---------------------------------------------------------------- scrolling

int epUIViewAgent::ScrollBy(int* dx, int* dy, int updateNow)
{
    int* deltas[2] = {dx, dy};
    if (!m_pWnd)
    {
        for (int* d : deltas)
            if (d) *d = 0;
        return 0;
    }
    RECT client;
    GetClientRect(&client);
    const int bars[2] = {SB_HORZ, SB_VERT};
    const int pages[2] = {client.right - client.left, client.bottom - client.top};
    bool moved = false;
    for (int i = 0; i < 2; i++)
    {
        if (!deltas[i]) continue;
        int low = 0, high = 0;
        m_pWnd->GetScrollRange(bars[i], &low, &high);
        const int limit = std::max(high - pages[i] + 1, low);
        const int from = m_pWnd->GetScrollPos(bars[i]);
        const int to = std::clamp(from + *deltas[i], low, limit);
        *deltas[i] = to - from;
        if (to != from)
        {
            m_pWnd->SetScrollPos(bars[i], to, TRUE);
            moved = true;
        }
    }
    if (!moved) return 0;
    // What stays on the screen is moved; only the uncovered strip is drawn again.
    m_pWnd->ScrollWindow(dx ? -*dx : 0, dy ? -*dy : 0, &client, &client);
    if (updateNow) m_pWnd->UpdateWindow();
    return 1;
}

void epUIViewAgent::ScrollToDocPoint(int x, int y, int pointIsDoc)
{
    if (pointIsDoc)
    {
        ScrollToDocPoint(POINT{x, y});
        return;
    }
    RECT client;
    GetClientRect(&client);
    int dx = x - (client.left + client.right) / 2;
    int dy = y - (client.top + client.bottom) / 2;
    ScrollBy(&dx, &dy, 0);
}

void epUIViewAgent::ScrollDocPointTo(int x, int y, int clientX, int clientY, int pointIsDoc)
{
    if (m_volume.IsInvalid()) return;
    const POINT doc = pointIsDoc ? POINT{x, y} : ClientToDoc(POINT{x, y}, -1);
    const POINT now = DocToClient(doc, -1);
    int dx = now.x - clientX;
    int dy = now.y - clientY;
    ScrollBy(&dx, &dy, 0);
}
