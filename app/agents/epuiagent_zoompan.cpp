// The view's zoom and hand drags: the zoom follows the pointer's vertical travel with the
// pages laid out again at each step, the hand scrolls the view with the pointer; both are modal
// loops of their own under the pressed button.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>

#include "app/view/epwindow.h"
#include "base/zsystem.h"
#include "base/ztime.h"
#include "ui/controls/xdrager.h"

namespace
{
// The program's cursors of the drags: the magnifier while zooming, the closed hand while
// panning, the open hand after it.
constexpr int kZoomDragCursor = 1455;
constexpr int kPanDragCursor = 492;
constexpr int kPanOpenCursor = 491;
constexpr DWORD kHandMode = 0x1000;
// A press of the hand shorter than this that never moved is a click.
constexpr DWORD kPanClickMs = 250;
} // namespace

int epUIViewAgent::ZoomDragStep(int zoom, int dy)
{
    // Far up goes below zero: the clamp's magnitude would turn that into a large zoom.
    const int next = zoom + dy * zoom / 200;
    return next < 10 ? 10 : ClampViewZoom(next);
}

int epUIViewAgent::ZoomDrag(POINT client, int button)
{
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (!hwnd || IsDetached()) return 0;
    RECT rc;
    GetClientRect(&rc);
    // The point under the client's centre stays there.
    const POINT anchor = ClientToDoc(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}, -1);
    ShowCursorId(kZoomDragCursor);
    ShowCaret(-1);
    // Busy: the cursor is left alone while the drag runs.
    SetMouseLock(1);
    int lastY = client.y;
    {
        xDrager drager(hwnd, button == 1);
        while (UINT state = drager.GetMouseMsg())
        {
            if (state == 2) continue;
            const int y = drager.GetPoint().y;
            const int zoom = ZoomDragStep(m_nZoom, y - lastY);
            if (zoom == m_nZoom) continue;
            m_nZoom = zoom;
            lastY = y;
            LayoutPages();
            ScrollToDocPoint(anchor.x, anchor.y, 1);
            OnViewChanged();
            m_pWnd->Invalidate();
            m_pWnd->UpdateWindow();
        }
    }
    SetMouseLock(0);
    ShowCaret(1);
    Invalidate();
    SyncTurnScale();
    if (!GetEditMode(EP_EDIT_TEMPORARY)) SetEditMode(kHandMode);
    m_pWnd->PostMessage(WM_SETCURSOR, 0, 0);
    return 1;
}

int epUIViewAgent::PanDrag(POINT client, int button)
{
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (!hwnd || IsDetached()) return 0;
    ShowCursorId(kPanDragCursor);
    // The press came just now: the drag starts at its time.
    DWORD t0 = zApiGetTickCount();
    ShowCaret(-1);
    POINT last = client;
    {
        xDrager drager(hwnd, button == 1);
        while (UINT state = drager.GetMouseMsg())
        {
            if (state == 2) continue;
            const POINT p{drager.GetPoint().x, drager.GetPoint().y};
            int dx = last.x - p.x, dy = last.y - p.y;
            if (!dx && !dy) continue;
            t0 = 0;
            last = p;
            ScrollBy(&dx, &dy, 1);
        }
    }
    ShowCaret(1);
    ShowCursorId(kPanOpenCursor);
    if (button == 1 && t0 && zApiGetTickCount() - t0 < kPanClickMs) SetFocusCanvas(1, 1);
    return 1;
}
