// The tree's scroll-bar covers: placed over the bar the platform gives the tree, painted through
// the visual manager, hot parts from the cursor.
#include "app/panes/epminiscrollbar.h"


#include "ui/controls/xvisualmanager.h"

namespace
{
// Covers a window's own scroll bar with a static control that paints the same bar in the
// application's style. Attach creates the cover as a child of the target's parent, and Place then
// lays it over the real bar. The cover keeps no scroll position: ReadBar asks the target for the
// range and geometry whenever placing, hit testing or painting needs them. The one state it holds
// between paints is the part under the cursor.
constexpr UINT kOverlayId = 0xFFFF;
constexpr int kScrollFaceColour = 13;
} // namespace

BEGIN_MESSAGE_MAP(epMiniScrollBar, CStatic)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeft)
END_MESSAGE_MAP()

BOOL epMiniScrollBar::Attach(CWnd* targetWnd, int whichBar)
{
    if (!targetWnd || (whichBar != SB_HORZ && whichBar != SB_VERT)) return FALSE;
    target = targetWnd;
    bar = whichBar;
    CWnd* parent = target->GetParent();
    if (!parent) return FALSE;
    // Keeps the parent's own painting from drawing over the cover, which is its child.
    parent->ModifyStyle(0, WS_CLIPCHILDREN);
    return Create(u"", WS_CHILD | WS_VISIBLE | SS_GRAYFRAME, CRect(0, 0, 1, 1), parent, kOverlayId);
}

BOOL epMiniScrollBar::ReadBar(SCROLLINFO& info, SCROLLBARINFO& geometry) const
{
    // A failed read of the scroll values leaves info zeroed; the result tells only whether the
    // geometry could be read.
    if (!target || !target->GetSafeHwnd()) return FALSE;
    info = SCROLLINFO{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ::GetScrollInfo(target->GetSafeHwnd(), bar, &info);
    geometry = SCROLLBARINFO{};
    geometry.cbSize = sizeof geometry;
    return ::GetScrollBarInfo(target->GetSafeHwnd(), bar == SB_VERT ? OBJID_VSCROLL : OBJID_HSCROLL, &geometry);
}

void epMiniScrollBar::Place()
{
    SCROLLINFO info;
    SCROLLBARINFO geometry;
    if (!GetSafeHwnd() || !ReadBar(info, geometry)) return;
    CWnd* parent = GetParent();
    if (!parent) return;
    RECT r = geometry.rcScrollBar;
    // A hidden bar shrinks the cover to no size, so it hides nothing of the target.
    if (geometry.rgstate[0] & STATE_SYSTEM_INVISIBLE) r.right = r.left, r.bottom = r.top;
    // The bar's rectangle is in screen coordinates, but a child window is placed in its parent's
    // client coordinates.
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ::ScreenToClient(parent->GetSafeHwnd(), &corners[0]);
    ::ScreenToClient(parent->GetSafeHwnd(), &corners[1]);
    ::SetWindowPos(GetSafeHwnd(), HWND_TOP, corners[0].x, corners[0].y, corners[1].x - corners[0].x,
                   corners[1].y - corners[0].y, SWP_NOACTIVATE);
}

void epMiniScrollBar::UpdateHotPart(BOOL leave)
{
    if (!GetSafeHwnd()) return;
    POINT at{};
    ::GetCursorPos(&at);
    ::ScreenToClient(GetSafeHwnd(), &at);
    RECT client{};
    ::GetClientRect(GetSafeHwnd(), &client);
    int newHot = -1;
    SCROLLINFO info;
    SCROLLBARINFO geometry;
    if (!leave && at.x >= client.left && at.x < client.right && at.y >= client.top && at.y < client.bottom &&
        ReadBar(info, geometry))
    {
        const bool vertical = bar == SB_VERT;
        const int p = vertical ? at.y : at.x;
        const RECT& r = geometry.rcScrollBar;
        const int length = vertical ? r.bottom - r.top : r.right - r.left;
        // Positions count from the start of the bar. With length 200, buttons of 17 and a thumb
        // from 60 to 90, p = 10 gives 0, 40 gives 2, 75 gives 5, 150 gives 3 and 190 gives 1.
        if (p < geometry.dxyLineButton)
            newHot = 0;
        else if (p < geometry.xyThumbTop)
            newHot = 2;
        else if (p < geometry.xyThumbBottom)
            newHot = 5;
        else if (p < length - geometry.dxyLineButton)
            newHot = 3;
        else if (p < length)
            newHot = 1;
    }
    // Without a change of part there is no repaint, so moving within one part costs no drawing.
    if (newHot == hotPart) return;
    hotPart = newHot;
    Invalidate();
    // The pointer lies over this cover while a part is lit: its leaving clears the part.
    if (hotPart != -1)
    {
        // Windows drops a leave request once it has sent WM_MOUSELEAVE, so it is made again when a
        // part lights up.
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
        ::TrackMouseEvent(&track);
    }
}

LRESULT epMiniScrollBar::OnMouseLeft(WPARAM, LPARAM)
{
    UpdateHotPart(TRUE);
    return 0;
}

void epMiniScrollBar::OnPaint()
{
    CPaintDC dc(this);
    SCROLLINFO info;
    SCROLLBARINFO geometry;
    if (!ReadBar(info, geometry)) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    if (!vm) return;
    vm->DrawScrollBarForCustom(&dc, vm->GetColor(kScrollFaceColour), &info, &geometry, bar == SB_VERT, -1, hotPart, 0);
}

BOOL epMiniScrollBar::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, which avoids a flash before OnPaint draws the bar.
    return TRUE;
}
