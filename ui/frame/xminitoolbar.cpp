// The mini toolbar's row of small buttons and the seek bar's drawing and dragging.
#include "ui/frame/xminitoolbar.h"

#include <gdiplus.h>
#include <algorithm>
#include "base/zsystem.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xtoolbarbutton.h"

namespace
{
const DWORD kMiniLarge = 0x2, kMiniDropDown = 0x40;
} // namespace

xMiniToolbar::xMiniToolbar() : m_wndPanel(this), m_nBarHeight(zPixel(20))
{
}

xMiniToolbar::~xMiniToolbar()
{
    if (::IsWindow(m_wndPanel.GetSafeHwnd())) m_wndPanel.DestroyWindow();
}

ZOBJECT_IDENTITY(xMiniToolbar, xToolbarPanel)

BOOL xMiniToolbar::Create(CWnd* parent, UINT id, DWORD style)
{
    m_nWindowID = id;
    LPCWSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                              (HBRUSH)(INT_PTR)(COLOR_BTNFACE + 1), nullptr);
    if (!m_wndPanel.CreateEx(0, windowClass, nullptr, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                             parent, id))
        return FALSE;
    m_pOwner = parent;
    m_pDockSite = parent;
    return TRUE;
}

void xMiniToolbar::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    xVisualManager::GetInstance()->OnFillBackground(dc, &m_rect, m_nBackStyle, 0);
    xToolbarPanel::DoPaint(dc, clip, flags);
}

zSize xMiniToolbar::CalcSize(int, int, DWORD)
{
    const int h = m_nBarHeight - m_nTop - m_nBottom;
    int width = 0;
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNextButton())
    {
        b->ModifyFlags(kMiniLarge, 0);
        b->CalcButtonSize((panel_mode)0);
        int w = h + zPixel(2);
        if (b->IsSeparator())
            w = zPixel(5);
        else if (b->GetFlags() & kMiniDropDown)
            w = h + zPixel(2) + zPixel(8);
        b->SetButtonSize(w, h);
        width += w;
    }
    m_szMin = zSize(width + m_nLeft + m_nRight, m_nBarHeight);
    return m_szMin;
}

zRect xMiniToolbar::RecalcLayout(zRect rect, DWORD flags)
{
    const zSize size = CalcSize(rect.Width(), rect.Height(), flags);
    m_rect = rect;
    switch (flags & 0xF000)
    {
    case 0x4000:
        m_rect.left = rect.right - size.cx;
        rect.right = m_rect.left;
        break;
    case 0x8000:
        m_rect.top = rect.bottom - size.cy;
        rect.bottom = m_rect.top;
        break;
    case 0x1000:
        rect.left = m_rect.left + size.cx;
        break;
    default:
        rect.top = m_rect.top + size.cy;
        break;
    }
    m_rect.right = m_rect.left + size.cx;
    m_rect.bottom = m_rect.top + size.cy;
    m_wndPanel.SetPlaceRect(m_rect);
    m_rect.OffsetRect(-m_rect.left, -m_rect.top);

    const zRect inside = GetInsiteRect();
    int x = inside.left;
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNextButton())
    {
        const zSize s = b->GetSize();
        b->SetRect(x, inside.top, s.cx, s.cy);
        x += s.cx;
    }
    return rect;
}

xVideoPanel::~xVideoPanel() = default;

BOOL xVideoPanel::Create(CWnd* parent, DWORD style, UINT id)
{
    if (!CreateEx(parent, style, id)) return FALSE;
    m_pOwner = parent;
    return TRUE;
}

zRect xVideoPanel::GrooveRect() const
{
    zRect groove = m_rectTrack;
    groove.left += zPixel(8);
    groove.right -= zPixel(8);
    return groove;
}

int xVideoPanel::PositionAt(int x) const
{
    const zRect groove = GrooveRect();
    const int width = groove.right - groove.left;
    if (width <= 0) return -1;
    const long long p = (long long)(x - groove.left) * 1000 / width;
    return (int)std::clamp<long long>(p, 0, 1000);
}

void xVideoPanel::SetProgress(int position)
{
    position = std::clamp(position, 0, 1000);
    if (position == m_nPosition) return;
    m_nPosition = position;
    CWnd* face = GetFaceWindow();
    if (face && ::IsWindow(face->GetSafeHwnd())) face->InvalidateRect(&m_rectTrack, TRUE);
}

zRect xVideoPanel::RecalcLayout(zRect rect, DWORD flags)
{
    m_szMin = zSize(rect.Width(), zPixel(45));
    const zRect rest = xBaseControlPanel::RecalcLayout(rect, flags);
    m_rectTrack = m_rect;
    return rest;
}

void xVideoPanel::DoPaint(CDC* dc, const RECT*, DWORD)
{
    dc->FillSolidRect(&m_rect, RGB(20, 25, 30));
    const zRect groove = GrooveRect();
    const int width = groove.right - groove.left;
    if (width <= 0) return; // no groove to draw on
    const int middle = (groove.top + groove.bottom) / 2;
    const int x = groove.left + width * m_nPosition / 1000;
    Gdiplus::Graphics g(dc->GetSafeHdc());
    g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    Gdiplus::Pen groovePen(Gdiplus::Color(0xFF505050), (Gdiplus::REAL)zPixel(1));
    g.DrawLine(&groovePen, groove.left, middle, groove.right, middle);
    Gdiplus::Pen played(Gdiplus::Color(0xFFFFFFFF), (Gdiplus::REAL)zPixel(1));
    g.DrawLine(&played, groove.left, middle, x, middle);
    if (m_nPosition >= 0 && m_nPosition <= 1000)
    {
        const int r = zPixel(3);
        Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFF));
        g.FillEllipse(&white, x - r, middle - r, 2 * r, 2 * r);
    }
}

BOOL xVideoPanel::OnLButtonDown(UINT keyFlags, CPoint pt)
{
    if (xBaseDockPanel::OnLButtonDown(keyFlags, pt)) return TRUE;
    CWnd* face = GetFaceWindow();
    if (!CRect(m_rectTrack).PtInRect(pt) || !face) return FALSE;
    // A bar no wider than its two insets has no groove: nothing to seek.
    if (PositionAt(pt.x) < 0) return FALSE;
    OnSeekProgress(-1);
    GetMouseState(0, FALSE);
    while (UINT state = GetMouseState(VK_LBUTTON, TRUE))
    {
        if (state != 1) continue;
        POINT cursor;
        ::GetCursorPos(&cursor);
        ::ScreenToClient(face->GetSafeHwnd(), &cursor);
        const int position = PositionAt(cursor.x);
        if (position != m_nPosition) SetProgress(position);
    }
    OnSeekProgress(m_nPosition);
    return TRUE;
}
