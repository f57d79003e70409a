// The symbol button grid: layout, hit testing, double-buffered painting and the mouse.
#include "app/dialogs/function/epwndbuttons.h"

#include <algorithm>

#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

IMPLEMENT_DYNAMIC(epWndButtons, CWnd)

BEGIN_MESSAGE_MAP(epWndButtons, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

epWndButtons::epWndButtons() : m_crBack(::GetSysColor(COLOR_BTNFACE))
{
    m_nMarginX = m_nMarginY = std::max(xVisualControl::GetButtonHeight(FALSE) - 19, 3);
}

void epWndButtons::SetDrawer(epButtonContextDrawer* drawer, int columns, int cellWidth, int cellHeight,
                             int imagesPerRow)
{
    m_pDrawer = drawer;
    m_nCount = drawer ? drawer->GetCount() : 0;
    if (columns > 0)
    {
        m_nColumns = columns;
        m_nRows = (m_nCount + columns - 1) / columns;
    }
    if (cellWidth > 10) m_nCellX = cellWidth;
    if (cellHeight > 10) m_nCellY = cellHeight;
    m_nImagesPerRow = imagesPerRow > 0 ? imagesPerRow : m_nColumns;
    RecalcLayout();
}

void epWndButtons::SetSpacing(int gapX, int gapY)
{
    m_nGapX = gapX;
    m_nGapY = gapY;
    RecalcLayout();
}

int epWndButtons::RecalcLayout()
{
    if (!m_hWnd || !::IsWindow(m_hWnd)) return 0;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const int W = client.right - client.left - 1, H = client.bottom - client.top - 1;
    m_nMarginX = m_nColumns > 1 ? ((W - (m_nColumns - 1) * m_nGapX) / m_nColumns - m_nCellX) / 2 : (W - m_nCellX) / 2;
    m_nMarginY = m_nRows > 1 ? ((H - (m_nRows - 1) * m_nGapY) / m_nRows - m_nCellY) / 2 : (H - m_nCellY) / 2;
    const int bw = m_nCellX + 2 * m_nMarginX;
    int bh = m_nCellY + 2 * m_nMarginY;
    if (bh > bw - 2) bh = bw - 2;
    m_nMarginY = (bh - m_nCellY) / 2;
    m_nMarginX = std::max(m_nMarginX, 0);
    m_nMarginY = std::max(m_nMarginY, 0);
    return 1;
}

void epWndButtons::SetCurSel(int index)
{
    m_nSel = index;
    if (m_hWnd && ::IsWindow(m_hWnd)) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

RECT epWndButtons::GetButtonRect(int index) const
{
    const int columns = std::max(m_nColumns, 1);
    const int px = GetButtonWidth() + m_nGapX, py = GetButtonHeight() + m_nGapY;
    const int x = index % columns * px, y = index / columns * py;
    return RECT{x, y, x + GetButtonWidth(), y + GetButtonHeight()};
}

int epWndButtons::HitTest(POINT pt) const
{
    RECT client{};
    if (m_hWnd) ::GetClientRect(m_hWnd, &client);
    const bool inside = pt.x >= client.left && pt.x < client.right && pt.y >= client.top && pt.y < client.bottom;
    if (!inside || m_nRows <= 0 || m_nColumns <= 0) return -1;
    const int px = GetButtonWidth() + m_nGapX, py = GetButtonHeight() + m_nGapY;
    if (px <= 0 || py <= 0) return -1;
    const int column = pt.x / px, row = pt.y / py;
    if (column < 0 || column >= m_nColumns || row < 0 || row >= m_nRows) return -1;
    const int index = row * m_nColumns + column;
    if (index >= m_nCount) return -1;
    if (pt.x - column * px >= GetButtonWidth() || pt.y - row * py >= GetButtonHeight()) return -1;
    return index;
}

void epWndButtons::DrawButtons(CDC* dc)
{
    if (!m_pDrawer || m_nRows <= 0) return;
    const bool disabled = m_hWnd && !::IsWindowEnabled(m_hWnd);
    for (int i = 0; i < m_nCount; i++)
    {
        const int state = disabled ? 1 : i == m_nSel ? 2 : i == m_nHover ? 4 : 0;
        RECT r = GetButtonRect(i);
        if (!xVisualControl::DrawPushButton(dc, zRect(r), (DWORD)state, u"", nullptr))
        {
            HDC hdc = dc->GetSafeHdc();
            if (state == 2)
            {
                HBRUSH light = ::CreateSolidBrush(::GetSysColor(COLOR_BTNHIGHLIGHT));
                ::FillRect(hdc, &r, light);
                ::DeleteObject(light);
                ::DrawEdge(hdc, &r, BDR_SUNKENOUTER, BF_RECT);
            }
            else
                ::DrawEdge(hdc, &r, BDR_RAISEDINNER, BF_RECT);
        }
        r.left += 1, r.right += 1, r.top -= 2, r.bottom -= 2;
        m_pDrawer->DrawButton(dc, &r, i, state);
    }
}

void epWndButtons::PaintNow()
{
    if (!m_hWnd) return;
    CClientDC dc(this);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    xMemDC mem(&dc, &client);
    mem.FillBack(m_crBack);
    DrawButtons(&mem);
    mem.EndPaint();
}

void epWndButtons::OnPaint()
{
    CPaintDC paint(this);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    xMemDC mem(&paint, &client);
    mem.FillBack(m_crBack);
    DrawButtons(&mem);
    mem.EndPaint();
}

void epWndButtons::DrawItem(CDC* dc, int index, const RECT* rect)
{
    if (m_pDrawer && dc && rect) m_pDrawer->DrawButton(dc, rect, index, 16);
}

void epWndButtons::OnLButtonDown(UINT, CPoint point)
{
    SetCapture();
    m_bPressed = TRUE;
    const int i = HitTest(point);
    // The static's own procedure notifies the dialog only of a new selection.
    if (i < 0 || i == m_nSel) return;
    m_nSel = m_nHover = i;
    PaintNow();
    Default();
}

void epWndButtons::OnMouseMove(UINT, CPoint point)
{
    const int i = HitTest(point);
    if (i != m_nHover)
    {
        // Held while over a button, so that leaving the grid is seen.
        if (!m_bPressed)
        {
            if (i < 0)
                ::ReleaseCapture();
            else
                SetCapture();
        }
        m_nHover = i;
        PaintNow();
    }
    Default();
}

void epWndButtons::OnLButtonUp(UINT, CPoint)
{
    if (m_nHover < 0) ::ReleaseCapture();
    m_bPressed = FALSE;
    Default();
}
