// What the editor view asks of its agent: the last mouse event and the zoom rule (the zoom
// operations are in epuiviewagent_zoom.cpp). The drags come with their own parts of the agent;
// until then those calls change nothing and answer that nothing happened. Layout, scrolling and
// the pages are in epuiviewagent_scroll.cpp.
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

// ---------------------------------------------------------------- pages and canvases

int epUIViewAgent::ActivatePageAtPoint(POINT client)
{
    if (IsDetached() || m_volume.IsInvalid()) return 0;
    const POINT doc = ClientToDoc(client, -1);
    // The overlays move to the new active page: the whole view is painted again.
    const int changed = ActivatePageAt(doc.x, doc.y, 1);
    if (changed) Invalidate();
    return changed;
}
