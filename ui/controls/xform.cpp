/*
 * Lays out columns of windowless panels and hosts one such column in a child window that scrolls.
 * Layout goes in two steps: CalcSize adds up the children's heights and stores the result in
 * m_szMin, then RecalcLayout lets xPanelList place the panel and passes a shrinking rectangle from
 * child to child. The scrolling variant lays its children out in content coordinates, which OnDraw
 * and ToLocalPoint relate to the window through the scroll position. Panel and window hold
 * pointers to each other, and the window's destruction cuts both links.
 */
#include "ui/controls/xform.h"
#include <algorithm>
#include "base/zsystem.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualmanager.h"

// --- xxListPanel ---

xxListPanel::xxListPanel()
{
    const int m = zPixel(10);
    SetMargin(m, m, m, m);
}

xxListPanel::~xxListPanel() = default;

ZOBJECT_IDENTITY(xxListPanel, xPanelList)

void xxListPanel::SetMaxSize(int cx, int cy)
{
    // Zero and negative limits are all stored as -1, so SetMaxSize(300, 0) caps the width at 300
    // and leaves the height free.
    m_nMaxWidth = cx > 0 ? cx : -1;
    m_nMaxHeight = cy > 0 ? cy : -1;
}

zObject* xxListPanel::FindInstance(const WCHAR* id) const
{
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        if (p->isOf(id)) return p;
    return nullptr;
}

zSize xxListPanel::MeasureColumn(int cx, int cy, DWORD flags, int maxWidth, int maxHeight)
{
    const int width = (maxWidth > 0 && maxWidth < cx) ? maxWidth : cx;
    int height = (maxHeight > 0 && maxHeight < cy) ? maxHeight : cy;
    // Each child is measured against the full height, not against what its predecessors left, so
    // the sum can exceed it. With margins 10 + 10 and children of 40 and 60 the sum is 120: an
    // offer of 500 shrinks to 120, an offer of 100 stays 100.
    int sum = m_nTop + m_nBottom;
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        sum += p->CalcSize(width, height, flags).cy;
    // The panel shrinks to its content and never grows beyond the limit.
    if (sum < height) height = sum;
    return zSize(width, height);
}

zSize xxListPanel::CalcSize(int cx, int cy, DWORD flags)
{
    // The measure has to outlive this call, because PlaceMeasured reads m_szMin once the base has
    // placed the panel.
    m_szMin = MeasureColumn(cx, cy, flags, m_nMaxWidth, m_nMaxHeight);
    return m_szMin;
}

void xxListPanel::PlaceMeasured(const zRect& bounds)
{
    // The base spans the width of a top or bottom band: the column keeps to its measure.
    m_rect.right = std::min<LONG>(m_rect.right, m_rect.left + m_szMin.cx);
    m_rect.bottom = std::min<LONG>(m_rect.bottom, m_rect.top + m_szMin.cy);
    m_rect.IntersectRect(&m_rect, &bounds);
}

void xxListPanel::LayoutChildren()
{
    // Each child takes its share of the rectangle and returns the remainder, which becomes the
    // next child's bounds.
    zRect running = GetInsiteRect();
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext()) running = p->RecalcLayout(running, 0);
}

zRect xxListPanel::RecalcLayout(zRect bounds, DWORD flags)
{
    CalcSize(bounds.Width(), bounds.Height(), flags);
    // The rest comes from the base before the column is narrowed, so the space given up by
    // PlaceMeasured is not handed on to the next panel.
    const zRect rest = xPanelList::RecalcLayout(bounds, flags);
    PlaceMeasured(bounds);
    LayoutChildren();
    return rest;
}

// --- xxForm ---

ZOBJECT_IDENTITY(xxForm, xxListPanel)

zRect xxForm::RecalcLayout(zRect bounds, DWORD flags)
{
    CalcSize(bounds.Width(), bounds.Height(), flags);
    const zRect rest = xPanelList::RecalcLayout(bounds, flags);
    PlaceMeasured(bounds);
    LayoutChildren();
    // Widened only after LayoutChildren, so the children are arranged while the measured column is
    // still in force. OnRelayout relies on m_rect being the full bounds: starting from the
    // narrowed rectangle, a form could never grow again.
    m_rect = bounds;
    return rest;
}

void xxForm::OnRelayout()
{
    const zRect place = m_rect;
    RecalcLayout(place, 0);
    Reposition(nullptr, SWP_NOZORDER | SWP_NOACTIVATE, nullptr);
    // The panel has no window of its own, so its area is invalidated in the dock site's window.
    if (m_pDockSite && ::IsWindow(m_pDockSite->GetSafeHwnd())) m_pDockSite->InvalidateRect(&m_rect, TRUE);
}

void xxForm::OnCommand(xxButton*, UINT) {}

// --- xxScrollWnd ---

xxScrollWnd::xxScrollWnd(xxScrollPanel* panel) : xPanelWnd(panel), m_pPanel(panel), m_scroll(this, WS_VSCROLL) {}

xxScrollWnd::~xxScrollWnd() = default;

void xxScrollWnd::OnScrollWindow(int, int)
{
    // Nothing hovered stays at a place that moved.
    xBaseControlPanel::m_hit_manager.Clear(0);
}

void xxScrollWnd::OnDraw(CDC* dc)
{
    // Null once WM_DESTROY has unbound the panel.
    if (!m_pPanel) return;
    zRect clip;
    dc->GetClipBox(&clip);
    if (CRect(clip).IsRectEmpty()) return;
    xMemDC buffer(dc, &clip);
    if (!buffer.GetSafeHdc()) return;
    // The saved state brings the origins back before EndPaint copies the buffer to the window.
    const int saved = buffer.SaveDC();
    zRect fill(0, 0, clip.Width(), clip.Height());
    buffer.SetViewportOrg(0, 0);
    xVisualManager::GetInstance()->OnFillBackground(&buffer, &fill, m_nBackColor, 0);
    const CPoint pos = m_scroll.GetDeviceScrollPos();
    zRect content = clip;
    content.OffsetRect(pos.x, pos.y);
    // Shifts content coordinates into the buffer, whose origin is the clip's corner. With the
    // clip's top at 20 and a scroll position of 100, content.top is 120, so a child at 130 lands
    // on buffer row 10, which is window row 30.
    buffer.SetViewportOrg(-content.left, -content.top);
    buffer.SetWindowOrg(0, 0);
    for (xBaseControlPanel* p = m_pPanel->GetHead(); p; p = p->GetNext()) p->DoPaint(&buffer, &content, 0);
    buffer.RestoreDC(saved);
    buffer.EndPaint(SRCCOPY);
}

LRESULT xxScrollWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
        if (xPanelWnd::WindowProc(message, wParam, lParam) == -1) return -1;
        // Returning -1 from WM_CREATE makes Windows abandon the window, so a failed scroll setup
        // fails Create as a whole.
        return m_scroll.OnCreate() ? 0 : -1;
    case WM_DESTROY:
    {
        const LRESULT r = xPanelWnd::WindowProc(message, wParam, lParam);
        // The panel is told while the pointer is still set; clearing it afterwards keeps
        // PostNcDestroy from telling it a second time.
        if (m_pPanel) m_pPanel->OnScrollWndDestory();
        m_pPanel = nullptr;
        return r;
    }
    case WM_SIZE:
    {
        const LRESULT r = xPanelWnd::WindowProc(message, wParam, lParam);
        m_scroll.OnSize((UINT)wParam, (short)LOWORD(lParam), (short)HIWORD(lParam));
        return r;
    }
    case WM_VSCROLL:
        m_scroll.OnVScroll(LOWORD(wParam), HIWORD(wParam), m_scroll.GetScrollBarCtrl(1));
        return 0;
    case WM_HSCROLL:
        m_scroll.OnHScroll(LOWORD(wParam), HIWORD(wParam), m_scroll.GetScrollBarCtrl(0));
        return 0;
    case WM_MOUSEWHEEL:
    {
        // Both coordinates and the wheel delta are signed: a monitor left of the primary one gives
        // negative x values.
        CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        if (m_scroll.OnMouseWheel(LOWORD(wParam), (short)HIWORD(wParam), pt)) return 0;
        break;
    }
    case WM_PAINT:
    {
        // The window base's painting: the scrolled content through OnDraw.
        CPaintDC dc(this);
        // The paint context validates the update region even if OnDraw returns early; without it
        // WM_PAINT would keep coming.
        OnDraw(&dc);
        return 0;
    }
    default:
        break;
    }
    return xPanelWnd::WindowProc(message, wParam, lParam);
}

void xxScrollWnd::PostNcDestroy()
{
    // A panel still bound (a window that never finished its creation) forgets it first.
    if (m_pPanel) m_pPanel->OnScrollWndDestory();
    m_pPanel = nullptr;
    // Requires an object made with new, and no member may be touched after this.
    delete this;
}

// --- xxScrollPanel ---

xxScrollPanel::xxScrollPanel(UINT windowId) : m_nWndID(windowId), m_pScrollWnd(new xxScrollWnd(this)) {}

xxScrollPanel::~xxScrollPanel()
{
    // DestroyWindow leads back into OnScrollWndDestory, which walks the children; they still exist
    // because the base destructor runs later.
    if (IsScrollWndExists())
        m_pScrollWnd->DestroyWindow(); // the object deletes itself and tells this panel
    else if (m_pScrollWnd && !m_bWndMade)
        delete m_pScrollWnd;
    m_pScrollWnd = nullptr;
}

ZOBJECT_IDENTITY(xxScrollPanel, xPanelList)

BOOL xxScrollPanel::IsScrollWndExists() const
{
    // The order matters: each test guards the next, and a null m_pPanel marks a window already
    // being destroyed.
    return m_pScrollWnd && m_pScrollWnd->m_pPanel && m_pScrollWnd->GetSafeHwnd() &&
           ::IsWindow(m_pScrollWnd->GetSafeHwnd());
}

void xxScrollPanel::SetMaxSize(int cx, int cy)
{
    m_nMaxWidth = cx > 0 ? cx : -1;
    m_nMaxHeight = cy > 0 ? cy : -1;
}

void xxScrollPanel::SetBackColorIndex(int code)
{
    if (m_pScrollWnd) m_pScrollWnd->SetBackColorIndex(code);
}

POINT xxScrollPanel::ToLocalPoint(POINT pt)
{
    if (!IsScrollWndExists()) return pt;
    const CPoint pos = m_pScrollWnd->m_scroll.GetDeviceScrollPos();
    // The reverse of the shift in OnDraw: scrolled down by 100, window point (5, 30) is content
    // point (5, 130).
    return POINT{pt.x + pos.x, pt.y + pos.y};
}

void xxScrollPanel::DoPaint(CDC*, const RECT* clip, DWORD)
{
    zRect inside = GetInsiteRect();
    zRect meet;
    if (!clip || !meet.IntersectRect(&inside, clip)) return;
    if (IsScrollWndExists()) m_pScrollWnd->Invalidate(TRUE);
}

zSize xxScrollPanel::CalcSize(int cx, int cy, DWORD flags)
{
    // The column's measure with its own maximum, but never below the minimum.
    const int width = (m_nMaxWidth > 0 && m_nMaxWidth < cx) ? m_nMaxWidth : cx;
    int height = (m_nMaxHeight > 0 && m_nMaxHeight < cy) ? m_nMaxHeight : cy;
    int sum = m_nTop + m_nBottom;
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext()) sum += p->CalcSize(width, height, flags).cy;
    if (sum < height) height = sum;
    // The minimum is applied last and beats both the maximum and the offer: a minimum of 150
    // against an offer of 100 gives 150.
    m_szMin = zSize(std::max<LONG>(width, m_sizeMini.cx), std::max<LONG>(height, m_sizeMini.cy));
    return m_szMin;
}

zRect xxScrollPanel::RecalcLayout(zRect bounds, DWORD flags)
{
    CalcSize(bounds.Width(), bounds.Height(), flags);
    // The base places the window (its place rect in the dock site) and leaves m_rect local.
    const zRect rest = xPanelList::RecalcLayout(bounds, flags);
    zRect area = GetInsiteRect();
    // The children live in the scroll window, so their coordinates start at the panel's corner:
    // with the panel at y 60, an inside top of 70 becomes 10.
    area.OffsetRect(-m_rect.left, -m_rect.top);
    // Must be read before the bottom is replaced by the huge value below.
    const int pageHeight = area.Height();
    area.bottom = 0xFFFFFFF; // the children are never cut off
    const int top = area.top;
    zRect running = area;
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext()) running = p->RecalcLayout(running, 0);
    // The top has moved down by what the children used: 300 and 500 give 800, to be scrolled
    // through a page of pageHeight.
    const int contentHeight = running.top - top;
    if (m_pScrollWnd)
        m_pScrollWnd->m_scroll.SetScrollSizes(zSize(0, contentHeight), zSize(0, pageHeight), zSize(0, zPixel(100)),
                                              xScrollImple::sizeDefScale);
    return rest;
}

BOOL xxScrollPanel::OnCreateControls(BOOL visible)
{
    if (!m_pDockSite || !::IsWindow(m_pDockSite->GetSafeHwnd())) return FALSE;
    if (IsScrollWndExists()) return TRUE;
    // After a window was destroyed from outside the pointer is null, and a fresh object allows the
    // controls to be created again.
    if (!m_pScrollWnd)
    {
        m_pScrollWnd = new xxScrollWnd(this);
        m_bWndMade = FALSE;
    }
    xxScrollWnd* wnd = m_pScrollWnd;
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0);
    if (!wnd->Create(nullptr, nullptr, style, CRect(0, 0, 0, 0), m_pDockSite, m_nWndID, nullptr))
    {
        // A window that got as far as WM_NCDESTROY deleted its object and cleared the pointer.
        if (m_pScrollWnd == wnd && !wnd->GetSafeHwnd()) m_bWndMade = FALSE;
        return FALSE;
    }
    m_bWndMade = TRUE;
    // The children paint into the scroll window, not into the site that holds this panel.
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext()) p->SetDockSite(wnd);
    // Replaces a minimum given through SetMiniSize before the window was created.
    m_sizeMini = zSize(zPixel(150), zPixel(150));
    m_szMin = zSize(zPixel(80), zPixel(80));
    return TRUE;
}

void xxScrollPanel::OnScrollWndDestory()
{
    m_pScrollWnd = nullptr;
    m_bWndMade = FALSE;
    // The children must not paint into a window that is gone.
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext()) p->SetDockSite(nullptr);
}

void xxScrollPanel::OnShowControls(BOOL show)
{
    if (IsScrollWndExists()) m_pScrollWnd->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}
