// The table-size picker's grid.
#include "ui/frame/xpopuptablepanel.h"

#include <cstdio>

#include "base/zsystem.h"
#include "document/brushes/esvisualmanager.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xbuttonvalue.h"
#include "ui/frame/xtoolbarbutton.h"

// Lets the user choose a table size by pointing at a grid of cells, with ordinary menu items below
// it. AdjustLocation stacks caption, grid and items; OnMouseMove keeps the hot cell current and
// holds the mouse capture while there is one. Releasing the button on a cell records the context
// command and closes the chain. OnSubmit then reads the hot cell, which must survive until the
// window has gone, and sends the size with the command.
ZOBJECT_IDENTITY(xPopupTablePanel, xPopupMenuPanel)

xPopupTablePanel::xPopupTablePanel() : xPopupMenuPanel(nullptr, FALSE), m_nCellSize(zPixel(20)) {}

void xPopupTablePanel::OnInitialize()
{
    xPopupMenuPanel::OnInitialize();
    // -1 means no hot cell. The panel is not auto-delete and can be shown again, so the last pick
    // has to be forgotten.
    m_nHotCol = m_nHotRow = -1;
    m_bCapture = FALSE;
}

zSize xPopupTablePanel::AdjustLocation(int x, int y, panel_mode mode)
{
    const int p = zPixel(1);
    // With cells of 20, 10 columns and a p of 1, the grid is 202 wide.
    const int right = x + m_nCellSize * m_nCols + 2 * p;
    m_rectCaption = zRect(x, y, right, y + xVisualManager::GetInstance()->GetMetrics(16, 0));
    m_rectGrid = zRect(x, m_rectCaption.bottom, right, m_rectCaption.bottom + m_nCellSize * m_nRows + 2 * p);
    // The base class sets m_rect from the grid's bottom down, so it covers the items only, not the
    // caption or the grid.
    const zSize items = xBasePopupPanel::AdjustLocation(x, m_rectGrid.bottom, mode);
    // The grid alone decides the width; the items are then stretched or narrowed to it, whatever
    // the base class worked out.
    m_rect.right = right;
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNext())
    {
        const zRect r = b->GetButtonRect();
        b->SetRect(r.left, r.top, right - r.left, r.Height());
    }
    return zSize(right - x, m_rectGrid.bottom - m_rectCaption.top + items.cy);
}

BOOL xPopupTablePanel::HitTestColAndRow(CPoint pt)
{
    int col = -1, row = -1;
    if (m_rectGrid.PtInRect(pt))
    {
        const int p = zPixel(1);
        // Truncating division: the border's first pixel counts as the first cell.
        col = (pt.x - (m_rectGrid.left + p)) / m_nCellSize;
        // With the grid's left edge at 2, a p of 1 and cells of 20, x values from 2 to 22 give
        // column 0 and 23 gives column 1. In a grid of 10 columns, 203 gives 10, which is past the
        // last cell and counts as none.
        row = (pt.y - (m_rectGrid.top + p)) / m_nCellSize;
        if (col >= m_nCols || row >= m_nRows) col = row = -1;
    }
    // An unchanged cell returns FALSE, which spares the caller a repaint on every small move.
    if (col == m_nHotCol && row == m_nHotRow) return FALSE;
    m_nHotCol = col;
    m_nHotRow = row;
    return TRUE;
}

BOOL xPopupTablePanel::OnMouseMove(UINT flags, CPoint point)
{
    if (m_hit_manager.IsLocked() || m_hit_manager.GetHitPanel()) return FALSE;
    if (!m_rectGrid.PtInRect(point) && !m_bCapture)
        return point.y >= m_rectGrid.bottom ? xToolbarPanel::OnMouseMove(flags, point) : FALSE;
    if (HitTestColAndRow(point) && m_pDockSite)
    {
        zRect both;
        // The caption is repainted along with the grid because it shows the size in figures.
        both.UnionRect(&m_rectCaption, &m_rectGrid);
        m_pDockSite->InvalidateRect(&both, TRUE);
    }
    if (m_nHotCol < 0)
    {
        // Capture is what brought this move from outside the grid; with no hot cell left it is no
        // longer needed.
        if (m_bCapture) ::ReleaseCapture();
        m_bCapture = FALSE;
    }
    else if (!m_bCapture && m_pDockSite)
    {
        ::SetCapture(m_pDockSite->GetSafeHwnd());
        // Without capture, a quick move out of the window would send no further moves and the last
        // cell would stay lit.
        m_bCapture = TRUE;
    }
    // FALSE makes the menu clear any item highlight while the pointer is in the grid.
    return FALSE;
}

BOOL xPopupTablePanel::OnLButtonUp(UINT flags, CPoint point)
{
    // Below the grid the items take the release as in a menu.
    if (m_pDockSite && (m_nHotCol < 0 || m_nHotRow < 0) && point.y >= m_rectGrid.bottom)
        return xPopupMenuPanel::OnLButtonUp(flags, point);
    if (!m_pDockSite || m_nHotCol < 0 || m_nHotRow < 0) return FALSE;
    // OnSubmit compares the recorded choice with the context command to tell a grid pick from a
    // menu item.
    SetRecentInfo(m_pContextCommand);
    Close(TRUE);
    return TRUE;
}

void xPopupTablePanel::OnSubmit()
{
    xBtnInfo* chosen = GetRecentInfo();
    if (!m_pOwner || !chosen) return;
    // An item below the grid, even one of the same command, runs as a plain menu item: the hot
    // cell is gone once the pointer has left the grid.
    if (chosen != m_pContextCommand || m_nHotCol < 0 || m_nHotRow < 0)
    {
        xPopupMenuPanel::OnSubmit();
        return;
    }
    // Columns go in the high word and rows in the low word, both counted from 1: hot column 3 and
    // row 1 give 0x00040002.
    xCommandParameters::m_dwParam = ((DWORD)(m_nHotCol + 1) << 16) | (DWORD)(m_nHotRow + 1);
    xCommandParameters::m_nCmdID = chosen->m_nID;
    // Sent and not posted, so the handler runs while the static parameters still hold this pick.
    m_pOwner->SendMessage(WM_COMMAND, chosen->m_nID, 0);
}

void xPopupTablePanel::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    if (!dc) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    // Fills and draws only the item area, so the caption and grid are painted separately below.
    xPopupMenuPanel::DoPaint(dc, clip, flags);
    vm->OnDrawMenuCaption(dc, m_rectCaption, nullptr, 0);
    WCHAR text[32];
    char narrow[32];
    // Columns come first, and with no hot cell the text is "0 x 0". Two ints of full length still
    // fit the buffer.
    std::snprintf(narrow, sizeof narrow, "%d x %d", m_nHotCol + 1, m_nHotRow + 1);
    int n = 0;
    // The text is plain ASCII, so widening each character is enough.
    for (; narrow[n]; ++n) text[n] = (WCHAR)narrow[n];
    text[n] = 0;
    RECT caption = m_rectCaption;
    vm->DrawSingleString(dc, text, &caption, DT_CENTER, vm->GetColor(11), 0);

    const COLORREF unlit = vm->GetColor(41);
    const COLORREF lit = esVisualManager::GetVisualStyle() == 2 ? vm->GetColor(8) : vm->GetColor(10);
    const COLORREF fill = vm->GetColor(15);
    vm->OnFillBackground(dc, &m_rectGrid, 12, 0);
    const int p = zPixel(1), s = m_nCellSize;
    const int ox = m_rectGrid.left + p, oy = m_rectGrid.top + p;
    for (int i = 0; i < m_nRows; ++i)
        for (int j = 0; j < m_nCols; ++j)
        {
            zRect cell(ox + j * s, oy + i * s, ox + j * s + s, oy + i * s + s);
            cell.DeflateRect(p, p);
            // Lights the block from the top left cell to the hot one: column 3 and row 1 light 8
            // cells, and -1 lights none.
            const bool on = i <= m_nHotRow && j <= m_nHotCol;
            if (on) dc->FillSolidRect(&cell, fill);
            // Each pass draws a one-pixel frame and shrinks the cell, so the count is the frame's
            // thickness.
            const int passes = on ? zPixel(2) - 1 : p;
            for (int k = 0; k < passes; ++k)
            {
                dc->Draw3dRect(&cell, on ? lit : unlit, on ? lit : unlit);
                cell.DeflateRect(1, 1);
            }
        }
}
