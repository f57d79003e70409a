// The timeline bar of a document frame.
#include "app/slideshow/eptimlinepanel.h"

#include <algorithm>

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
    SetMargin(0, 0, 0, 0);
}

epTimlinePanel::~epTimlinePanel()
{
    if (m_wndTimeLine.GetSafeHwnd()) m_wndTimeLine.DestroyWindow();
}

BOOL epTimlinePanel::Create(CFrameWnd* frame)
{
    if (!frame || !CreateEx(frame, WS_CHILD, kTimeLineBarId)) return FALSE;
    LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), (HBRUSH)(INT_PTR)(COLOR_WINDOW + 1), nullptr);
    if (!m_wndTimeLine.CreateEx(0, cls, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0),
                                GetPanelWnd(), kTimeLineWndId))
    {
        GetPanelWnd()->DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

int epTimlinePanel::EdgeGap()
{
    return zPixel(5);
}

zRect epTimlinePanel::RecalcLayout(zRect bounds, DWORD)
{
    const int extent = m_bVisible ? std::max(0, m_nExtent) : 0;
    m_szMin = IsHorizontal() ? zSize(bounds.Width(), extent) : zSize(extent, bounds.Height());
    zRect rest = xBaseControlPanel::RecalcLayout(bounds, m_dwAlignment);
    if (m_bVisible)
    {
        // Even a collapsed bar keeps the edge, so it can be dragged open again.
        const int gap = std::min(EdgeGap(), (int)(IsHorizontal() ? rest.Height() : rest.Width()));
        switch (m_dwAlignment)
        {
        case 0x1000: rest.left += gap; break;
        case 0x2000: rest.top += gap; break;
        case 0x4000: rest.right -= gap; break;
        default: rest.bottom -= gap; break;
        }
    }
    if (m_wndTimeLine.GetSafeHwnd())
        m_wndTimeLine.SetWindowPos(nullptr, 0, 0, m_rect.Width(), m_rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return rest;
}

int epTimlinePanel::DragResize(DWORD side)
{
    CWnd* frame = GetDockSite();
    if (!frame || !::IsWindow(frame->GetSafeHwnd())) return 0;
    CRect client;
    frame->GetClientRect(&client);
    const int before = m_nExtent;
    const bool horizontal = (side & (0x2000 | 0x8000)) != 0;
    const int limit = horizontal ? client.Height() : client.Width();
    UINT state;
    while ((state = xBaseControlPanel::GetMouseState(VK_LBUTTON, TRUE)) != 0)
    {
        if (state != 1) continue;
        CPoint cursor;
        ::GetCursorPos(&cursor);
        frame->ScreenToClient(&cursor);
        // The bar's extent is the distance from its own side of the client area to the mouse.
        int extent = m_nExtent;
        switch (m_dwAlignment)
        {
        case 0x1000: extent = cursor.x - client.left; break;
        case 0x2000: extent = cursor.y - client.top; break;
        case 0x4000: extent = client.right - cursor.x; break;
        default: extent = client.bottom - cursor.y; break;
        }
        extent = std::clamp(extent, 0, limit);
        if (extent == m_nExtent) continue;
        m_nExtent = extent;
        if (auto* owner = dynamic_cast<CFrameWnd*>(frame)) owner->RecalcLayout(TRUE);
    }
    return m_nExtent != before ? 1 : 0;
}

void epTimlinePanel::ResetTimeline()
{
    m_wndTimeLine.Refresh(TRUE, FALSE);
}

void epTimlinePanel::DoPaint(CDC* dc, const RECT*, DWORD)
{
    dc->FillSolidRect(&m_rect, xVisualManager::GetInstance()->GetColor(1));
}
