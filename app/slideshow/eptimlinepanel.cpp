// The timeline bar of a document frame.
#include "app/slideshow/eptimlinepanel.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/zsystem.h"
#include "ui/controls/xdrager.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
constexpr UINT kTimeLineBarId = 0xE810;
constexpr UINT kTimeLineWndId = 1145;
} // namespace

const WCHAR epTimlinePanel::classid_epTimlinePanel[] = u"epTimlinePanel";
ZOBJECT_IDENTITY(epTimlinePanel, xBaseDockPanel)

epTimlinePanel::epTimlinePanel() : m_wndTimeLine(this)
{
    m_bVisible = FALSE;
    m_dwAlignment = 0x1000;
    SetMargin(0, 0, 0, 0);
}

epTimlinePanel::~epTimlinePanel()
{
    if (m_wndTimeLine.GetSafeHwnd()) m_wndTimeLine.DestroyWindow();
}

namespace
{
// The class's values: the double clicks, the arrow and the 3-D face's brush (COLOR_BTNFACE + 1).
constexpr UINT kBarClassStyle = CS_DBLCLKS;
const INT_PTR kBarBrush = COLOR_BTNFACE + 1;

void AppendHex(zwstr& out, uintptr_t value)
{
    static const char16_t kDigits[] = u"0123456789abcdef";
    char16_t digits[2 * sizeof(uintptr_t) + 1];
    int n = 0;
    do
    {
        digits[n++] = kDigits[value & 0xF];
        value >>= 4;
    } while (value);
    while (n) out += zwstr(digits[--n]);
}
} // namespace

zwstr epTimlinePanel::BarClassName()
{
    // Each handle in full: a pointer-sized value printed through a 32-bit conversion would lose
    // its high half, and two programs' classes could meet under one name.
    const uintptr_t values[4] = {(uintptr_t)AfxGetInstanceHandle(), (uintptr_t)kBarClassStyle,
                                 (uintptr_t)::LoadCursorW(nullptr, IDC_ARROW), (uintptr_t)kBarBrush};
    zwstr name(u"es_timline_bar");
    for (uintptr_t v : values)
    {
        name += zwstr(u':');
        AppendHex(name, v);
    }
    return name;
}

zwstr epTimlinePanel::RegisterBarClass()
{
    const zwstr name = BarClassName();
    HINSTANCE instance = AfxGetInstanceHandle();
    WNDCLASSW wc{};
    // Found by its name: a second bar of the program registers nothing again.
    if (::GetClassInfoW(instance, name.GetString(), &wc)) return name;
    wc.style = kBarClassStyle;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)kBarBrush;
    wc.lpszClassName = name.GetString();
    if (!::RegisterClassW(&wc)) AfxThrowResourceException();
    return name;
}

BOOL epTimlinePanel::Create(CFrameWnd* frame)
{
    if (!frame) return FALSE;
    const zwstr cls = RegisterBarClass();
    SetPanelID(kTimeLineBarId);
    // The bar window's creation makes the timeline inside it (OnCreate); either failing fails.
    if (!GetPanelWnd()->CreateEx(0, cls.GetString(), nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                 CRect(0, 0, 0, 0), frame, kTimeLineBarId))
        return FALSE;
    SetOwner(frame);
    SetDockSite(frame);
    return TRUE;
}

int epTimlinePanel::OnCreate(CREATESTRUCT*)
{
    xPanelWnd* barWnd = GetPanelWnd();
    if (!barWnd || !::IsWindow(barWnd->GetSafeHwnd())) return -1;
    // Hidden until the first reposition places it inside the bar's frame.
    LPCWSTR timelineClass =
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), (HBRUSH)(INT_PTR)(COLOR_WINDOW + 1), nullptr);
    if (!m_wndTimeLine.CreateEx(0, timelineClass, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                CRect(0, 0, 0, 0), barWnd, kTimeLineWndId))
        return -1;
    m_szMin = zSize(0, 0);
    return 0;
}

void* epTimlinePanel::Reposition(const CWnd* after, UINT flags, void* hdwp)
{
    const HWND timeline = m_wndTimeLine.GetSafeHwnd();
    // Its own flag: the bar window around it may be hidden.
    auto shown = [timeline] { return (::GetWindowLongW(timeline, GWL_STYLE) & WS_VISIBLE) != 0; };
    if (!m_bVisible)
    {
        if (timeline && shown()) m_wndTimeLine.ShowWindow(SW_HIDE);
        return hdwp;
    }
    hdwp = xBaseDockPanel::Reposition(after, flags, hdwp);
    if (!timeline) return hdwp;
    // Inside the margins and the one-pixel frame.
    const zRect inside = TimeLineRect();
    m_wndTimeLine.SetWindowPos(nullptr, inside.left, inside.top, inside.Width(), inside.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    if (!shown()) m_wndTimeLine.ShowWindow(SW_SHOWNA);
    return hdwp;
}

zRect epTimlinePanel::TimeLineRect()
{
    // The panel's rectangles are in its window's coordinates.
    zRect inside = GetInsiteRect();
    inside.DeflateRect(1, 1);
    if (inside.right < inside.left) inside.right = inside.left;
    if (inside.bottom < inside.top) inside.bottom = inside.top;
    return inside;
}

int epTimlinePanel::EdgeGap()
{
    return BorderMargin() + 1;
}

int epTimlinePanel::LaidOutExtent(int extent, int available)
{
    if (extent <= 0) return 0;
    // Never more than four fifths of the frame; the stored extent keeps what was dragged.
    const int laid = std::min(extent, available * 4 / 5);
    return laid <= 2 * BorderMargin() ? 0 : laid;
}

int epTimlinePanel::BorderMargin()
{
    return zPixel(3) + 1;
}

zRect epTimlinePanel::RecalcLayout(zRect bounds, DWORD)
{
    const int extent =
        m_bVisible ? LaidOutExtent(m_nExtent, IsHorizontal() ? bounds.Height() : bounds.Width()) : 0;
    m_szMin = IsHorizontal() ? zSize(bounds.Width(), extent) : zSize(extent, bounds.Height());
    // The side facing the document has no margin; a collapsed or hidden bar none at all.
    const int m = extent > 0 ? BorderMargin() : 0;
    switch (m_dwAlignment)
    {
    case 0x1000: SetMargin(m, m, 0, m); break;
    case 0x2000: SetMargin(m, m, m, 0); break;
    case 0x4000: SetMargin(0, m, m, m); break;
    default: SetMargin(m, 0, m, m); break;
    }
    zRect rest = xBaseControlPanel::RecalcLayout(bounds, m_dwAlignment);
    if (m_bVisible)
    {
        // The frame keeps a strip of its own on every side of the view, even beside a collapsed
        // bar: there its edges are pressed, whichever side the bar is on.
        const int gapX = std::min(EdgeGap(), (int)rest.Width() / 2);
        const int gapY = std::min(EdgeGap(), (int)rest.Height() / 2);
        rest.DeflateRect(std::max(0, gapX), std::max(0, gapY));
    }
    return rest;
}

int epTimlinePanel::TrackSize(DWORD side)
{
    CWnd* frame = GetDockSite();
    if (!frame || !::IsWindow(frame->GetSafeHwnd())) return 0;
    side &= 0xF000;
    // Measured inside the frame's own two-pixel rim.
    CRect bounds;
    frame->GetClientRect(&bounds);
    bounds.DeflateRect(zPixel(2), zPixel(2));
    const bool horizontal = (side & (0x2000 | 0x8000)) != 0;
    const int limit = std::max(0, horizontal ? bounds.Height() : bounds.Width());
    const zPoint shift = side == m_dwAlignment ? PutCursorOnEdge(bounds, side) : zPoint(0, 0);
    int changed = 0;
    auto follow = [&](const zPoint& cursor) {
        int extent = m_nExtent;
        switch (side)
        {
        case 0x1000: extent = cursor.x - bounds.left; break;
        case 0x2000: extent = cursor.y - bounds.top; break;
        case 0x4000: extent = bounds.right - cursor.x; break;
        default: extent = bounds.bottom - cursor.y; break;
        }
        extent = std::clamp(extent, 0, limit);
        if (extent == m_nExtent && side == m_dwAlignment) return;
        // The bar follows the edge being dragged to its side.
        m_dwAlignment = side;
        m_nExtent = extent;
        changed = 1;
        if (auto* owner = dynamic_cast<CFrameWnd*>(frame)) owner->RecalcLayout(TRUE);
        frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    };
    const HWND hwnd = frame->GetSafeHwnd();
    xDrager drag(hwnd, 1);
    // A drag whose moves were all queued may end while it starts.
    const bool ended = !xDrager::IsActive();
    for (UINT msg; (msg = drag.GetMouseMsg()) != 0;)
        if (msg == 1) follow(drag.GetPoint());
    drag.Release();
    // Where the button came up: a release right after the last move still counts it. One still
    // queued came before the pointer was put on the edge, and moves with it.
    zPoint end = drag.GetPoint();
    MSG up;
    if (ended && ::PeekMessageW(&up, hwnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE))
        end = zPoint((short)LOWORD(up.lParam) + shift.x, (short)HIWORD(up.lParam) + shift.y);
    follow(end);
    return changed;
}

zPoint epTimlinePanel::PutCursorOnEdge(const CRect& bounds, DWORD side)
{
    CWnd* frame = GetDockSite();
    const bool horizontal = (side & (0x2000 | 0x8000)) != 0;
    const int extent = m_nExtent > 0 ? (horizontal ? m_rect.Height() : m_rect.Width()) : 0;
    LONG edge = 0;
    switch (side)
    {
    case 0x1000: edge = bounds.left + extent; break;
    case 0x2000: edge = bounds.top + extent; break;
    case 0x4000: edge = bounds.right - extent; break;
    default: edge = bounds.bottom - extent; break;
    }
    CPoint at;
    ::GetCursorPos(&at);
    frame->ScreenToClient(&at);
    LONG& along = horizontal ? at.y : at.x;
    // A pointer already gone further than the edge's band (moves queued behind the press) is
    // left where it is; otherwise a click leaves the extent, and the edge follows without a jump.
    if (std::abs(along - edge) > 2 * EdgeGap()) return zPoint(0, 0);
    const zPoint shift(horizontal ? 0 : edge - along, horizontal ? edge - along : 0);
    along = edge;
    frame->ClientToScreen(&at);
    ::SetCursorPos(at.x, at.y);
    return shift;
}

void epTimlinePanel::ResetTimeline()
{
    m_wndTimeLine.Refresh(TRUE, FALSE);
}

void epTimlinePanel::DoPaint(CDC* dc, const RECT*, DWORD)
{
    if (!m_bVisible) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    const zRect inside = GetInsiteRect();
    dc->FillSolidRect(&m_rect, vm->GetColor(1));
    if (inside.IsRectEmpty()) return;
    vm->OnDrawSplitter(dc, 3, inside);
    // The classic look marks the edge facing the document.
    if (esVisualManager::GetVisualStyle() != 0) return;
    RECT line = inside;
    switch (m_dwAlignment)
    {
    case 0x1000: line.left = line.right - 1; break;
    case 0x4000: line.right = line.left + 1; break;
    case 0x2000: line.top = line.bottom - 1; break;
    default: line.bottom = line.top + 1; break;
    }
    dc->FillSolidRect(&line, vm->GetColor(25));
}

DWORD epTimlinePanel::GetShownSide() const
{
    return m_bVisible && m_nExtent > 0 ? m_dwAlignment : 0;
}

BOOL epTimlinePanel::OnXMessage(WORD code, DWORD a, DWORD b)
{
    if (!xPanelList::OnXMessage(code, a, b)) return 0;
    if (code == 3)
    {
        if (GetPanelWnd()->GetSafeHwnd()) GetPanelWnd()->Invalidate(TRUE);
        m_wndTimeLine.InvalidateAll();
    }
    return TRUE;
}

LONG epTimlinePanel::OnIdleUpdateCmdUI(UINT, LONG)
{
    CWnd* frame = GetDockSite();
    if (!frame || !::IsWindow(frame->GetSafeHwnd()) || !frame->IsWindowVisible() || !GetShownSide()) return 0;
    CWnd* owner = GetOwner();
    CWnd* target = owner && owner->IsFrameWnd() ? owner : frame->GetParentFrame();
    if (target) m_wndTimeLine.OnUpdateCmdUI(target, TRUE);
    return 0;
}
