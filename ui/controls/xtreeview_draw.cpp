/*
 * Paints the tree into a device context: brings a modified tree up to date, moves the origin
 * inside the borders, selects the link-line pen and lets the root items draw themselves, from the
 * last root to the first.
 */
#include "ui/controls/xtreeview.h"
#include "ui/controls/xvisualmanager.h"

void xTreeView::OnDraw(HDC dc)
{
    if (!dc) return;
    if (IsModified()) Update();
    if (!m_pTree) return;
    const int saved = ::SaveDC(dc);
    POINT origin{0, 0};
    ::GetViewportOrgEx(dc, &origin);
    ::SetViewportOrgEx(dc, origin.x + m_nLeftBorder, origin.y + m_nTopBorder, nullptr);
    xVisualManager* vm = xVisualManager::GetInstance();
    LOGBRUSH brush{BS_SOLID, vm ? vm->GetColor(11) : RGB(0, 0, 0), 0};
    // The link lines are dotted: every other pixel.
    HPEN pen = ::ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &brush, 0, nullptr);
    HGDIOBJ oldPen = pen ? ::SelectObject(dc, pen) : nullptr;
    // 1 marks the last root and a root drawn right after a caption; 2 is added for root 0. Three
    // plain roots get 1, 0, 2 in drawing order.
    WORD flags = 1;
    const std::vector<xItem*> roots(m_pTree->m_roots);
    for (size_t i = roots.size(); i-- > 0;)
    {
        if (i == 0) flags = (WORD)(flags + 2);
        if (xTreeItem* item = get_item(roots[i]))
        {
            item->DrawItem(dc, flags);
            flags = roots[i]->IsCaption() ? 1 : 0;
        }
    }
    if (pen)
    {
        ::SelectObject(dc, oldPen);
        ::DeleteObject(pen);
    }
    ::RestoreDC(dc, saved);
}

void xTreeView::DrawCyclone(HDC dc, xTreeItem* item)
{
    if (item && item->GetOwner() == this) item->DrawCyclone(dc);
}
