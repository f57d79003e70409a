// The symbol button grid: layout, hit testing, double-buffered painting, the mouse and the
// tooltips.
#include "app/dialogs/function/epwndbuttons.h"

#include <algorithm>

#include "base/zsystem.h"
#include "graphics/render/gdc.h"

#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

// Turns a child window into a grid of equal buttons whose faces come from a bitmap strip or a
// borrowed drawer object. SetDrawer and SetImages fix the count, columns and cell size, and
// RecalcLayout turns these and the client area into margins. GetButtonRect, HitTest and painting
// all work from those margins, so what is drawn and what is hit agree. The mouse handlers change
// the selection or the hot button, repaint at once and then let the static's own procedure run.
// SetToolTips needs the button count and takes the layout of the moment, so call it after those
// are set.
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
    // Starting margins, never below 3; RecalcLayout replaces them once the window exists.
    m_nMarginX = m_nMarginY = std::max(xVisualControl::GetButtonHeight(FALSE) - 19, 3);
}

epWndButtons::~epWndButtons()
{
    m_tipTexts.clear();
    if (m_tips.GetSafeHwnd()) m_tips.DestroyWindow();
    if (m_hStrip) ::DeleteObject(m_hStrip);
}

void epWndButtons::SetImages(int count, int columns, UINT bitmapId, int cellWidth, int cellHeight, int imagesPerRow)
{
    // A value out of range leaves the earlier setting in place, so a count of 0 does not empty the
    // grid here, whereas SetDrawer takes the drawer's count as it is.
    if (count > 0) m_nCount = count;
    if (cellWidth > 10) m_nCellX = cellWidth;
    if (cellHeight > 10) m_nCellY = cellHeight;
    if (columns > 0)
    {
        m_nColumns = columns;
        // Rounds up so that a partly filled last row counts: 10 buttons in 4 columns give (10 + 3)
        // / 4 = 3 rows.
        m_nRows = (m_nCount + columns - 1) / columns;
    }
    m_nImagesPerRow = imagesPerRow > 0 ? imagesPerRow : m_nColumns;
    m_nBitmapID = bitmapId;
    RecalcLayout();
}

HBITMAP epWndButtons::Strip()
{
    // The loaded strip is kept until the id changes. A failed load leaves the handle null, so the
    // next call tries again.
    if (m_hStrip && m_nStripID == m_nBitmapID) return m_hStrip;
    if (m_hStrip) ::DeleteObject(m_hStrip);
    m_hStrip = m_nBitmapID ? eg_gui::GBitmapLoader::LoadBitmapW(m_nBitmapID) : nullptr;
    m_nStripID = m_nBitmapID;
    return m_hStrip;
}

void epWndButtons::DrawCell(CDC* dc, int index, int x, int y, bool grey)
{
    HBITMAP strip = Strip();
    const int perRow = std::max(m_nImagesPerRow, 1);
    if (!strip || !dc || index < 0) return;
    HDC cells = ::CreateCompatibleDC(dc->GetSafeHdc());
    HGDIOBJ old = ::SelectObject(cells, strip);
    // Cells are numbered row by row: with 5 per row and 20 x 20 cells, index 13 is taken from x =
    // 3 * 20 = 60, y = 2 * 20 = 40.
    const int sx = index % perRow * m_nCellX, sy = index / perRow * m_nCellY;
    // Key -1: the strip's top-left pixel is the transparent colour.
    if (grey)
        zTransBitBltEx(dc->GetSafeHdc(), x, y, m_nCellX, m_nCellY, cells, sx, sy, 0xFFFFFFFF, ::GetSysColor(COLOR_GRAYTEXT));
    else
        zTransBitBlt(dc->GetSafeHdc(), x, y, m_nCellX, m_nCellY, cells, sx, sy, 0xFFFFFFFF);
    ::SelectObject(cells, old);
    ::DeleteDC(cells);
}

void epWndButtons::SetDrawer(epButtonContextDrawer* drawer, int columns, int cellWidth, int cellHeight,
                             int imagesPerRow)
{
    m_pDrawer = drawer;
    // The drawer is asked for its count only here, so call SetDrawer again when that number
    // changes.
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
    // Each column gets an equal share of the width left after the gaps, and half of what the cell
    // does not fill becomes the margin. With W = 205, 10 columns, gap 1 and cell width 16, the
    // share is 196 / 10 = 19 and the margin (19 - 16) / 2 = 1.
    m_nMarginX = m_nColumns > 1 ? ((W - (m_nColumns - 1) * m_nGapX) / m_nColumns - m_nCellX) / 2 : (W - m_nCellX) / 2;
    m_nMarginY = m_nRows > 1 ? ((H - (m_nRows - 1) * m_nGapY) / m_nRows - m_nCellY) / 2 : (H - m_nCellY) / 2;
    const int bw = m_nCellX + 2 * m_nMarginX;
    int bh = m_nCellY + 2 * m_nMarginY;
    // Caps the height, from which the vertical margin is then worked out again: a cell of 20 with
    // a width of 26 and a height of 30 comes down to 24, margin 2.
    if (bh > bw - 2) bh = bw - 2;
    m_nMarginY = (bh - m_nCellY) / 2;
    // A cell larger than its share would give a negative margin. The clamps come last, so they win
    // over the height cap and a button is never smaller than its cell.
    m_nMarginX = std::max(m_nMarginX, 0);
    m_nMarginY = std::max(m_nMarginY, 0);
    return 1;
}

void epWndButtons::SetCurSel(int index)
{
    // Only marks the window for repainting; the mouse handlers use PaintNow instead to show a
    // change immediately.
    m_nSel = index;
    if (m_hWnd && ::IsWindow(m_hWnd)) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

RECT epWndButtons::GetButtonRect(int index) const
{
    // Keeps the division below valid while no columns are set.
    const int columns = std::max(m_nColumns, 1);
    const int px = GetButtonWidth() + m_nGapX, py = GetButtonHeight() + m_nGapY;
    const int x = index % columns * px, y = index / columns * py;
    return RECT{x, y, x + GetButtonWidth(), y + GetButtonHeight()};
}

int epWndButtons::HitTest(POINT pt) const
{
    RECT client{};
    if (m_hWnd) ::GetClientRect(m_hWnd, &client);
    // Must come before the divisions: captured mouse messages can carry negative coordinates, and
    // -5 / 27 truncates to 0, which would pass for the first column. Without a window the
    // rectangle is empty and every point misses.
    const bool inside = pt.x >= client.left && pt.x < client.right && pt.y >= client.top && pt.y < client.bottom;
    if (!inside || m_nRows <= 0 || m_nColumns <= 0) return -1;
    const int px = GetButtonWidth() + m_nGapX, py = GetButtonHeight() + m_nGapY;
    if (px <= 0 || py <= 0) return -1;
    const int column = pt.x / px, row = pt.y / py;
    if (column < 0 || column >= m_nColumns || row < 0 || row >= m_nRows) return -1;
    const int index = row * m_nColumns + column;
    if (index >= m_nCount) return -1;
    // The gap belongs to the pitch but not to the button: with width 26 and gap 1, x = 53 falls in
    // column 1 at offset 26 and misses.
    if (pt.x - column * px >= GetButtonWidth() || pt.y - row * py >= GetButtonHeight()) return -1;
    return index;
}

void epWndButtons::DrawButtons(CDC* dc)
{
    const bool bitmap = m_nBitmapID != 0;
    if ((!bitmap && !m_pDrawer) || m_nRows <= 0) return;
    const bool disabled = m_hWnd && !::IsWindowEnabled(m_hWnd);
    for (int i = 0; i < m_nCount; i++)
    {
        // Disabled wins over selected, and selected over hot; the drawer receives the same number.
        const int state = disabled ? 1 : i == m_nSel ? 2 : i == m_nHover ? 4 : 0;
        RECT r = GetButtonRect(i);
        // When the push button is not drawn this way, plain edges stand in, sunken on a
        // highlighted ground for the selection and raised for the rest.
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
        if (bitmap)
        {
            DrawCell(dc, i, r.left + m_nMarginX, r.top + m_nMarginY + 1, disabled);
            continue;
        }
        // Moves the drawer's rectangle 1 right and 2 up without changing its size.
        r.left += 1, r.right += 1, r.top -= 2, r.bottom -= 2;
        m_pDrawer->DrawButton(dc, &r, i, state);
    }
}

void epWndButtons::PaintNow()
{
    if (!m_hWnd) return;
    CClientDC dc(this);
    PaintInto(&dc);
}

void epWndButtons::OnPaint()
{
    // CPaintDC validates the update region; with a plain client DC, WM_PAINT would keep coming.
    CPaintDC paint(this);
    PaintInto(&paint);
}

void epWndButtons::PaintInto(CDC* dc)
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    xMemDC mem(dc, &client);
    // OnEraseBkgnd erases nothing, so the ground between and around the buttons has to be filled
    // here.
    mem.FillBack(m_crBack);
    DrawButtons(&mem);
    mem.EndPaint();
}

void epWndButtons::DrawItem(CDC* dc, int index, const RECT* rect)
{
    if (!dc || !rect) return;
    if (m_nBitmapID)
    {
        if (index < m_nCount)
            DrawCell(dc, index, (rect->left + rect->right - m_nCellX) / 2, (rect->top + rect->bottom - m_nCellY) / 2, false);
        return;
    }
    if (m_pDrawer) m_pDrawer->DrawButton(dc, rect, index, 16);
}

void epWndButtons::SetToolTips(const zwstr& text)
{
    if (m_nCount == 0) return;
    m_tipTexts.clear();
    const WCHAR* p = text.GetString();
    const int n = text.GetLength();
    for (int start = 0; start < n;)
    {
        int end = start;
        while (end < n && p[end] != 9) end++;
        // Text after the last TAB, and everything after an empty item, is no tip.
        if (end >= n || end == start) break;
        m_tipTexts.emplace_back(p + start, end - start);
        start = end + 1;
    }
    // The texts are kept even without a window, but tools are made only by a call that finds one.
    if (!m_hWnd) return;
    if (!m_tips.GetSafeHwnd())
    {
        m_tips.Create(this, 0);
        m_tips.Activate(TRUE);
    }
    // Tool ids run from 1 without holes, so counting down from the tool count removes them all.
    for (int id = m_tips.GetToolCount(); id >= 1; id--) m_tips.DelTool(this, (UINT_PTR)id);
    const int count = std::min(m_nCount, (int)m_tipTexts.size());
    const int columns = std::max(m_nColumns, 1);
    // The tools stand 2 pixels wider than the buttons and drift with them, column by column.
    const int w = GetButtonWidth() + 2, h = GetButtonHeight();
    int used = 0;
    for (int i = 0; i < count && used < count; i++)
    {
        const int x = i % columns * (w + m_nGapX), y = i / columns * (GetButtonHeight() + m_nGapY);
        const RECT r{x, y, x + w, y + h};
        // The index advances only on success, which keeps the ids unbroken and makes id - 1 the
        // text's index, as GetToolTipText expects.
        if (m_tips.AddTool(this, m_tipTexts[(size_t)used].GetString(), &r, (UINT_PTR)(used + 1))) used++;
    }
}

zwstr epWndButtons::GetToolTipText(int toolId) const
{
    if (!m_tips.GetSafeHwnd() || toolId < 1 || toolId > m_tips.GetToolCount() || toolId > (int)m_tipTexts.size())
        return zwstr();
    return m_tipTexts[(size_t)toolId - 1];
}

BOOL epWndButtons::PreTranslateMessage(MSG* msg)
{
    // The tip control follows the mouse through the messages relayed here.
    if (m_tips.GetSafeHwnd()) m_tips.RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}

void epWndButtons::OnLButtonDown(UINT, CPoint point)
{
    SetCapture();
    m_bPressed = TRUE;
    const int i = HitTest(point);
    // The static's own procedure notifies the dialog only of a new selection.
    if (i < 0 || i == m_nSel) return;
    // The selection must be stored before Default, because the dialog reads it while handling the
    // click notification sent from there.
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
        // While the button is down the hot button still follows the mouse, but the capture is left
        // alone until the release.
        m_nHover = i;
        PaintNow();
    }
    Default();
}

void epWndButtons::OnLButtonUp(UINT, CPoint)
{
    // Off the buttons the capture is given up; over one it stays, so that OnMouseMove can still
    // see the mouse leave.
    if (m_nHover < 0) ::ReleaseCapture();
    m_bPressed = FALSE;
    Default();
}
