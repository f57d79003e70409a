// The small owner-drawn button.
#include "app/dialogs/controls/epsmallbutton.h"

#include "base/zsystem.h"

IMPLEMENT_DYNAMIC(epSmallButton, CWnd)

BEGIN_MESSAGE_MAP(epSmallButton, CWnd)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL epSmallButton::Create(CWnd* parent, const RECT& rect, UINT id)
{
    LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    return CWnd::Create(cls, u"", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

BOOL epSmallButton::Inside(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    return client.PtInRect(point);
}

void epSmallButton::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    int side = zPixel(14);
    if (side % 2 == 0) ++side;
    RECT face = {1, 5, 1 + side, 5 + side};
    const BOOL enabled = IsWindowEnabled();
    RECT edge = face;
    ::DrawFrameControl(dc.GetSafeHdc(), &edge, DFC_BUTTON, DFCS_BUTTONPUSH | (enabled ? 0 : DFCS_INACTIVE));
    const int state = !enabled ? StateDisabled : (m_bHot ? StateHot : StateNormal);
    if (state == StateHot)
    {
        HBRUSH frame = ::CreateSolidBrush(::GetSysColor(COLOR_HOTLIGHT));
        ::FrameRect(dc.GetSafeHdc(), &face, frame);
        ::DeleteObject(frame);
    }
    DrawGlyph(&dc, &face, state);
}

void epSmallButton::OnMouseMove(UINT, CPoint point)
{
    if (m_bBusy) return;
    const int hot = Inside(point) ? 1 : 0;
    if (hot && !m_bHot)
    {
        TRACKMOUSEEVENT track = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
        ::TrackMouseEvent(&track);
    }
    if (hot != m_bHot)
    {
        m_bHot = hot;
        Invalidate();
    }
}

void epSmallButton::OnMouseLeave()
{
    if (m_bBusy || !m_bHot || ::GetCapture() == GetSafeHwnd()) return;
    m_bHot = 0;
    Invalidate();
}

void epSmallButton::OnLButtonDown(UINT, CPoint point)
{
    if (m_bBusy || !IsWindowEnabled()) return;
    SetCapture();
    m_bHot = Inside(point) ? 1 : 0;
    Invalidate();
}

void epSmallButton::OnLButtonUp(UINT, CPoint point)
{
    const BOOL captured = ::GetCapture() == GetSafeHwnd();
    if (captured) ::ReleaseCapture();
    if (m_bBusy || !captured) return;
    m_bHot = Inside(point) ? 1 : 0;
    Invalidate();
    if (m_bHot) OnClick();
}
