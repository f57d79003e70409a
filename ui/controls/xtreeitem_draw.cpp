/*
 * Measures and places tree rows, then paints them from the stored results. CalcRelayout walks a
 * branch, sets row positions and adds up block heights; DrawItem walks the same nodes and reads
 * those fields, so a changed item must be laid out before it is painted. Horizontal positions
 * count from the content's left edge but vertical ones from the parent's row top, which is why
 * painting shifts the DC origin at each level. Labels go through the visual manager, link lines
 * through GDI and the busy ring through GDI+.
 */
#include <algorithm>
#include "base/zsystem.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/eggraphics.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xtreeview.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
COLORREF TreeColor(int index)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    return vm ? vm->GetColor(index) : RGB(0, 0, 0);
}

// Draws with whatever pen the DC holds. LineTo leaves out the end pixel: from x 6 to x 11 it
// covers 6 to 10, hence the + 1 at several calls.
void TreeLine(HDC dc, int x0, int y0, int x1, int y1)
{
    ::MoveToEx(dc, x0, y0, nullptr);
    ::LineTo(dc, x1, y1);
}

// A DC wrapper for the visual manager's CDC calls that leaves the handle to its owner.
class TreeBorrowedDC : public CDC
{
public:
    explicit TreeBorrowedDC(HDC dc) { Attach(dc); }
    // CDC's destructor would delete a handle that is still attached, so it is let go here first.
    ~TreeBorrowedDC() override { Detach(); }
};
} // namespace

int xTreeItem::CalcRelayout(HDC dc, int x, int y, int& maxRight)
{
    // A collapsed branch unchanged since its last layout, at the same indentation, keeps its
    // block: only its row is placed.
    const int keep = !m_bDirtyBelow && !m_bNeedMeasure && x == m_nPosX && !IsExpanded();
    // The test above compares x with the position of the last layout, so this assignment has to
    // stay after it.
    m_nPosX = x;
    m_nPosY = y;
    if (keep)
    {
        maxRight = std::max(maxRight, m_nRightBelow);
        return y + m_nRowHeight;
    }
    if (m_bNeedMeasure)
    {
        // The view's measuring context holds the interface font: the same extent CalcTextSize
        // gives, without a context per label.
        const zwstr& label = m_pNode->m_strText;
        if (dc && !label.IsEmpty())
        {
            SIZE extent{0, 0};
            ::GetTextExtentPoint32W(dc, label.GetString(), label.GetLength(), &extent);
            m_textSize = zSize(extent.cx, extent.cy);
        }
        else
            m_textSize = xVisualManager::CalcTextSize(label.GetString(), 0, zPixel(13));
        // Where zPixel returns its argument, a label of 50 by 16 gives a row 20 high and 58 wide;
        // the expand column makes it 76, and an icon 92.
        m_nRowHeight = m_textSize.cy + 2 * zPixel(2);
        m_nWidth = m_textSize.cx + 2 * zPixel(4);
        if (!m_pNode->m_bCaption) m_nWidth += zPixel(16) + zPixel(2);
        if (m_pNode->m_nImage1) m_nWidth += zPixel(16);
        m_bNeedMeasure = 0;
    }
    int right = m_nPosX + m_nWidth;
    m_nBlockHeight = m_nRowHeight;
    if (m_pView)
    {
        const int childX = m_nPosX + zPixel(2) + zPixel(16);
        // Collapsed children are placed too, so that m_nRightBelow covers them. m_nBlockHeight
        // doubles as the running y: a row of 20 with three leaves of 20 puts them at 20, 40 and 60
        // and ends at 80.
        for (xItem* child : m_pNode->m_children)
        {
            // The node's cached item when this view asked last (the usual case), else the map.
            xTreeItem* item =
                child->m_pCachedView == m_pView ? child->m_pCachedItem : m_pView->safeItem(child);
            m_nBlockHeight = item->CalcRelayout(dc, childX, m_nBlockHeight, right);
        }
    }
    m_bDirtyBelow = 0;
    m_nRightBelow = right;
    maxRight = std::max(maxRight, right);
    return y + (IsExpanded() ? m_nBlockHeight : m_nRowHeight);
}

void xTreeItem::DrawItem(HDC dc, WORD linkFlags)
{
    const zRect bounding = GetBounding();
    if (!::RectVisible(dc, &bounding)) return;
    const int enabled = !IsCuttingItem();
    zRect row = bounding;
    row.bottom = row.top + m_nRowHeight;
    if (::RectVisible(dc, &row) && m_pView)
    {
        const zRect image = GetImageRect();
        const int labelX = image.right + zPixel(2), labelY = m_nPosY + zPixel(2);
        const int mode = m_pView->GetSelectedMode(this);
        if (mode == 0)
            DrawItemText(dc, labelX, labelY, enabled, 0);
        else
        {
            const int boxLeft = labelX - zPixel(2) / 2;
            // The width runs from the icon's right edge to the row's end. With image.right 34, row
            // width 92 at x 0 and zPixel(2) equal to 2, the box starts at 35 and is 58 wide.
            zRect box = zRectEx(boxLeft, m_nPosY, m_nPosX + m_nWidth - (labelX - zPixel(2)), m_nRowHeight);
            if (mode == 1)
            {
                // The visual manager's item box in its selected state, without a frame.
                if (xVisualManager* vm = xVisualManager::GetInstance())
                {
                    CDC target;
                    target.Attach(dc);
                    vm->OnDrawItemBox(&target, box, 3, FALSE);
                    target.Detach();
                }
                DrawItemText(dc, labelX, labelY, enabled, 1);
            }
            else
            {
                HBRUSH fill = ::CreateSolidBrush(TreeColor(7));
                ::FillRect(dc, &box, fill);
                ::DeleteObject(fill);
                DrawItemText(dc, labelX, labelY, enabled, 0);
            }
        }
    }
    // Outside the row's visibility test, because the vertical line of an expanded branch can cross
    // the clip area while its own row lies above it.
    DrawLinkLines(dc, enabled, linkFlags);
    if (IsExpanded() && m_pView)
    {
        const int saved = ::SaveDC(dc);
        // Children store y relative to this row's top, so the origin moves down by m_nPosY and the
        // shifts add up: a row at 40 with a child at 20 gives the grandchildren an origin of 60. x
        // is absolute and stays unshifted.
        POINT origin{0, 0};
        ::GetViewportOrgEx(dc, &origin);
        ::SetViewportOrgEx(dc, origin.x, origin.y + m_nPosY, nullptr);
        const size_t count = m_pNode->m_children.size();
        for (size_t i = 0; i < count; ++i)
            if (xTreeItem* child = m_pView->get_item(m_pNode->m_children[i]))
                child->DrawItem(dc, i + 1 == count ? 1 : 0);
        ::RestoreDC(dc, saved);
    }
}

void xTreeItem::DrawItemText(HDC dc, int x, int y, int enabled, int inBox)
{
    const COLORREF colour = TreeColor(!enabled ? 7 : inBox ? 43 : 11);
    int width = m_textSize.cx;
    // A caption is measured in the interface font but drawn bold: its label gets the bold
    // extent, so that it is not cut short.
    const zwstr& label = m_pNode->m_strText;
    if (m_pNode->m_bCaption && !label.IsEmpty() && globalData.uiBoldFont.GetSafeHandle())
    {
        HGDIOBJ old = ::SelectObject(dc, globalData.uiBoldFont.GetSafeHandle());
        SIZE bold{0, 0};
        if (::GetTextExtentPoint32W(dc, label.GetString(), label.GetLength(), &bold)) width = std::max(width, (int)bold.cx);
        ::SelectObject(dc, old);
    }
    RECT rect = zRectEx(x, y, width + m_textSize.cy / 2, m_textSize.cy);
    xVisualManager* vm = xVisualManager::GetInstance();
    if (!vm) return;
    TreeBorrowedDC cdc(dc);
    vm->DrawSingleString(&cdc, m_pNode->m_strText.GetString(), &rect, 0x24, colour, m_pNode->m_bCaption);
}

void xTreeItem::DrawLinkLines(HDC dc, int enabled, WORD linkFlags)
{
    if (m_pNode->m_nImage1 && m_pNode->m_pOwner && m_pView)
    {
        zRect image = GetImageRect();
        m_pView->DrawIcon(dc, &image, GetImageIndex(), enabled);
    }
    if (m_pNode->m_bCaption) return;
    const zRect link = GetLinkRect();
    int cx = (link.left + link.right) / 2, cy = (link.top + link.bottom) / 2;
    // Verticals start and end on odd y, so segments of neighbouring rows keep the same parity. A
    // link cell from 20 to 40 gives cy 31, a start of 21 and an end of 41.
    if (cy % 2 == 0) ++cy;
    const zRect span = IsExpanded() ? GetBounding() : link;
    int lineTop = link.top % 2 ? link.top - 1 : link.top;
    int lineBottom = span.bottom | 1;
    if (m_pNode->m_pOwner && m_pView && m_pView->CheckStyle(3)) return;
    // Value 1, passed for a last child, ends the vertical at this row's middle; 2 starts it there;
    // both together drop it.
    const int flags = linkFlags & 3;
    // A node that is not loaded yet falls through to the expand box even though it has no
    // children.
    if (!IsHasChildren() && IsLoaded())
    {
        if (flags != 3)
        {
            if (flags & 2)
                lineTop = cy;
            else if (flags & 1)
                lineBottom = cy;
            TreeLine(dc, cx, lineTop | 1, cx, lineBottom);
        }
        TreeLine(dc, cx, cy, link.right, cy);
        return;
    }
    // Half the side of the expand box, at least 4: a cell 16 wide gives 4 and a box of 9 pixels,
    // one 40 wide gives 8.
    const int d = std::max((int)(link.right - link.left) / 5, 4);
    const int left = cx - d, top = cy - d, right = cx + d, bottom = cy + d;
    HPEN pen = ::CreatePen(PS_SOLID, 1, TreeColor(11));
    HGDIOBJ old = ::SelectObject(dc, pen);
    TreeLine(dc, left, top, right, top);
    TreeLine(dc, left, bottom, right + 1, bottom);
    TreeLine(dc, left, top, left, bottom);
    TreeLine(dc, right, top, right, bottom + 1);
    const int m = std::max(d / 10, 2);
    TreeLine(dc, left + m, cy, right - m + 1, cy);
    if (!IsExpanded()) TreeLine(dc, cx, top + m, cx, bottom - m + 1);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
    if (flags != 3)
    {
        if (!(flags & 2)) TreeLine(dc, cx, lineTop | 1, cx, top);
        if (!(flags & 1)) TreeLine(dc, cx, bottom | 1, cx, lineBottom);
    }
    TreeLine(dc, right, cy, link.right + 1, cy);
}

void xTreeItem::DrawLink(HDC dc, zRect& rect, WORD linkFlags)
{
    const int cx = (rect.left + rect.right) / 2;
    int cy = (rect.top + rect.bottom) / 2;
    if (cy % 2 == 0) ++cy;
    TreeLine(dc, cx + 1, cy, rect.right, cy);
    const int flags = linkFlags & 3;
    if (flags == 3) return;
    int top = rect.top % 2 ? rect.top - 1 : rect.top;
    int bottom = rect.bottom | 1;
    if (flags & 2)
        top = cy;
    else if (flags & 1)
        bottom = cy;
    TreeLine(dc, cx, top, cx, bottom);
}

void xTreeItem::DrawCyclone(HDC dc)
{
    if (!m_pNode->m_pOwner || !m_pView || m_pView->GetCyclone(0) < 0) return;
    zRect r = GetCycloneRect();
    r.DeflateRect(zPixel(4), zPixel(4));
    const int w = r.Width(), h = r.Height();
    if (w <= 0 || h <= 0) return;
    eg_graphics::egPath path;
    path.SetFillMode(Gdiplus::FillModeAlternate);
    path.AddEllipse((int)r.left, (int)r.top, w, h);
    const int t = zPixel(2);
    // Under the alternate fill mode the inner ellipse cuts a hole in the outer one, leaving a ring
    // zPixel(2) thick.
    path.AddEllipse((int)r.left + t, (int)r.top + t, w - 2 * t, h - 2 * t);
    path.CloseFigure();
    // The brush is built around the origin with 2 units to spare on each side: for w and h of 16
    // it covers -2 to 18, centred on 8. The matrix later moves it onto the ring.
    eg_graphics::egPathGradientBrush brush(eg_gi::egGradientConic,
                                           Gdiplus::RectF(-2.0f, -2.0f, (float)(w + 4), (float)(h + 4)));
    const Gdiplus::PointF centre(-2.0f + (w + 4) / 2.0f, -2.0f + (h + 4) / 2.0f);
    brush.SetCenterPoint(centre);
    const DWORD colour = (DWORD)xVisualManager::ToARGB(TreeColor(11), 255);
    brush.SetCenterColor(colour);
    const DWORD colours[2] = {colour, colour & 0x00FFFFFFu};
    const float positions[2] = {0.0f, 1.0f};
    brush.SetInterpolationColors(colours, positions, 2);
    brush.SetWrapMode(Gdiplus::WrapModeTile);
    Gdiplus::Matrix matrix;
    // Each frame turns the gradient by 20 degrees, so 18 frames make a full turn; frame 20 counts
    // as 2 and gives 40 degrees. The rotation must come before the translation, since centre is in
    // the brush's own coordinates.
    matrix.RotateAt((float)((m_pView->GetCyclone(0) % 18) * 20), centre);
    matrix.Translate((float)r.left, (float)r.top, Gdiplus::MatrixOrderAppend);
    brush.MultiplyTransform(&matrix, Gdiplus::MatrixOrderAppend);
    eg_graphics::egGraphics graphics(dc, 1.0f, 1.0f, eg_gi::egDeviceGdiplus);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.FillPath(&brush, &path);
}
