// The timeline bar of a document frame.
#include "app/slideshow/eptimlinepanel.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/zsystem.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
constexpr UINT kTimeLineBarId = 0xE810;
constexpr UINT kTimeLineWndId = 0xE811;
} // namespace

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
    if (!GetPanelWnd()->CreateEx(0, cls.GetString(), nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                 CRect(0, 0, 0, 0), frame, kTimeLineBarId))
        return FALSE;
    SetOwner(frame);
    SetDockSite(frame);
    LPCWSTR timelineClass =
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), (HBRUSH)(INT_PTR)(COLOR_WINDOW + 1), nullptr);
    if (!m_wndTimeLine.CreateEx(0, timelineClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0),
                                GetPanelWnd(), kTimeLineWndId))
    {
        GetPanelWnd()->DestroyWindow();
        return FALSE;
    }
    return TRUE;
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
    if (m_wndTimeLine.GetSafeHwnd())
    {
        // Inside the margins and the one-pixel frame, in the bar window's coordinates.
        zRect inside = GetInsiteRect();
        inside.OffsetRect(-m_rect.left, -m_rect.top);
        if (m > 0) inside.DeflateRect(1, 1);
        m_wndTimeLine.SetWindowPos(nullptr, inside.left, inside.top, std::max(0, (int)inside.Width()),
                                   std::max(0, (int)inside.Height()), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return rest;
}

int epTimlinePanel::TrackSize(DWORD side)
{
    CWnd* frame = GetDockSite();
    if (!frame || !::IsWindow(frame->GetSafeHwnd())) return 0;
    side &= 0xF000;
    CRect client;
    frame->GetClientRect(&client);
    const bool horizontal = (side & (0x2000 | 0x8000)) != 0;
    const int limit = horizontal ? client.Height() : client.Width();
    int changed = 0;
    if (side == m_dwAlignment)
    {
        // A pointer still in the edge's band goes onto the bar's own edge first: wherever in the
        // band the press was, a click leaves the extent, and the edge follows without a jump. One
        // already gone further (moves queued behind the press) is left where it is.
        CPoint at;
        ::GetCursorPos(&at);
        frame->ScreenToClient(&at);
        const int extent = std::clamp(m_nExtent, 0, limit);
        LONG& along = horizontal ? at.y : at.x;
        LONG edge = 0;
        switch (side)
        {
        case 0x1000: edge = client.left + extent; break;
        case 0x2000: edge = client.top + extent; break;
        case 0x4000: edge = client.right - extent; break;
        default: edge = client.bottom - extent; break;
        }
        if (std::abs(along - edge) <= 2 * EdgeGap())
        {
            along = edge;
            frame->ClientToScreen(&at);
            ::SetCursorPos(at.x, at.y);
        }
    }
    // The extent is the distance from the dragged edge's own side of the client area.
    auto follow = [&] {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        frame->ScreenToClient(&cursor);
        int extent = m_nExtent;
        switch (side)
        {
        case 0x1000: extent = cursor.x - client.left; break;
        case 0x2000: extent = cursor.y - client.top; break;
        case 0x4000: extent = client.right - cursor.x; break;
        default: extent = client.bottom - cursor.y; break;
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
    UINT state;
    while ((state = xBaseControlPanel::GetMouseState(VK_LBUTTON, TRUE)) != 0)
        if (state == 1) follow();
    // Where the button came up: a release right after the last move still counts it.
    if (changed) follow();
    return changed;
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
