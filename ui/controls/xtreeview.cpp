#include "ui/controls/xtreeview.h"

#include <algorithm>
#include <cstdlib>
#include "base/zsystem.h"

namespace
{
int IsWithin(const xTreeItem* item, const xTreeItem* top)
{
    for (const xTreeItem* i = item; i; i = i->GetParent())
        if (i == top) return 1;
    return 0;
}
} // namespace

xTreeView::xTreeView(xTree* tree) : m_pTree(tree) {}

xTreeView::~xTreeView() = default;

xTreeItem* xTreeView::InsertItem(xTreeItem* item, xTreeItem* parent)
{
    if (!item) return nullptr;
    return parent ? parent->InsertItem(item) : m_pTree->InsertItem(item);
}

void xTreeView::ForgetItemsUnder(xTreeItem* item)
{
    if (IsWithin(m_pSelected, item)) m_pSelected = nullptr;
    if (IsWithin(m_pCutting, item)) m_pCutting = nullptr;
    if (IsWithin(m_pDropHilight, item)) m_pDropHilight = nullptr;
    if (IsWithin(m_pPressed, item)) m_pPressed = nullptr;
    if (IsWithin(m_pCyclone, item))
    {
        m_pCyclone = nullptr;
        m_nCyclone = -1;
    }
}

int xTreeView::DeleteChild(xTreeItem* item)
{
    if (!item) return 0;
    ForgetItemsUnder(item);
    if (xTreeItem* parent = item->GetParent()) return parent->DeleteChild(item);
    return m_pTree->DeleteItem(item);
}

void xTreeView::Sort(xTreeItem* parent)
{
    if (parent)
        parent->Sort();
    else
        m_pTree->SortRoots();
}

int xTreeView::SelectItem(xTreeItem* item)
{
    if (item == m_pSelected) return 0;
    m_pSelected = item;
    return 1;
}

int xTreeView::SetDropHilightItem(xTreeItem* item)
{
    if (item == m_pDropHilight) return 0;
    m_pDropHilight = item;
    return 1;
}

int xTreeView::Expand(xTreeItem* item)
{
    if (!item) return 0;
    if (!item->IsLoaded() && !item->HasChildren())
    {
        xTreeEvent event;
        event.code = xTreeEvent::Expanding;
        event.item = item;
        OnEvent(event);
    }
    if (!item->HasChildren()) return 0;
    item->SetExpanded(1);
    return 1;
}

void xTreeView::Collapse(xTreeItem* item)
{
    if (item) item->SetExpanded(0);
}

void xTreeView::SetCycloneItem(xTreeItem* item)
{
    m_pCyclone = item;
    m_nCyclone = item ? 0 : -1;
}

int xTreeView::GetCyclone(int advance)
{
    if (advance && m_nCyclone >= 0)
    {
        if (m_pCyclone)
            ++m_nCyclone;
        else
            m_nCyclone = -1;
    }
    return m_nCyclone;
}

int xTreeView::OnEvent(xTreeEvent&)
{
    return 1;
}

// ---------------------------------------------------------------- layout, drawing, input

void xTreeView::Update()
{
    UpdateScrollRange();
    InvalidateArea(nullptr);
}

void xTreeView::GetVisibleArea(RECT* rect)
{
    if (rect) *rect = RECT{0, 0, m_client.cx, m_client.cy};
}

int xTreeView::RowHeight()
{
    return zPixel(22);
}

int xTreeView::Indent()
{
    return zPixel(18);
}

void xTreeView::Rows(std::vector<xTreeItem*>& rows, std::vector<int>& depths)
{
    m_pTree->GetRootItem()->CollectVisible(rows, 0, &depths);
}

void xTreeView::OnResize(int cx, int cy)
{
    m_client = SIZE{cx, cy};
}

SIZE xTreeView::GetSize()
{
    std::vector<xTreeItem*> rows;
    std::vector<int> depths;
    Rows(rows, depths);
    int width = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        width = std::max(width, (depths[i] + 2) * Indent() + rows[i]->GetText().GetLength() * zPixel(8));
    return SIZE{std::max(width, (int)m_client.cx), (int)rows.size() * RowHeight()};
}

BOOL xTreeView::GetItemRect(xTreeItem* item, RECT* rect)
{
    std::vector<xTreeItem*> rows;
    std::vector<int> depths;
    Rows(rows, depths);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (rows[i] != item) continue;
        const int top = (int)i * RowHeight();
        *rect = RECT{depths[i] * Indent(), top, std::max((int)m_client.cx, (depths[i] + 2) * Indent() + zPixel(120)), top + RowHeight()};
        return TRUE;
    }
    return FALSE;
}

BOOL xTreeView::GetCycloneRect(xTreeItem* item, RECT* rect)
{
    RECT row;
    if (!item || !GetItemRect(item, &row)) return FALSE;
    // The spinner stands where the icon is.
    const int size = zPixel(16);
    const int x = row.left + Indent();
    const int y = row.top + (RowHeight() - size) / 2;
    *rect = RECT{x, y, x + size, y + size};
    return TRUE;
}

int xTreeView::HitTest(POINT p, xTreeItem** item)
{
    if (item) *item = nullptr;
    if (p.y < 0 || p.x < 0) return HitNone;
    std::vector<xTreeItem*> rows;
    std::vector<int> depths;
    Rows(rows, depths);
    const size_t index = (size_t)(p.y / RowHeight());
    if (index >= rows.size()) return HitNone;
    if (item) *item = rows[index];
    const int left = depths[index] * Indent();
    if (p.x < left) return HitIndent;
    if (p.x < left + Indent()) return rows[index]->HasButton() ? HitButton : HitIndent;
    if (p.x < left + Indent() + zPixel(18)) return HitIcon;
    return HitText;
}

namespace
{
void Fill(HDC dc, const RECT& r, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}
} // namespace

void xTreeView::OnDraw(HDC dc, const RECT& area)
{
    std::vector<xTreeItem*> rows;
    std::vector<int> depths;
    Rows(rows, depths);
    const int h = RowHeight();
    const size_t first = (size_t)std::max(0, (int)(area.top / h));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    for (size_t i = first; i < rows.size() && (int)i * h < area.bottom; ++i)
    {
        xTreeItem* item = rows[i];
        const int top = (int)i * h;
        const int left = depths[i] * Indent();
        const RECT row{area.left, top, std::max(area.right, (LONG)m_client.cx), top + h};
        if (item->IsCaptionItem()) Fill(dc, row, RGB(0xE4, 0xE8, 0xEE));
        if (item == m_pSelected) Fill(dc, RECT{left + Indent(), top + 1, row.right, top + h - 1}, RGB(0xCC, 0xE0, 0xF8));
        if (item == m_pDropHilight) Fill(dc, RECT{left + Indent(), top + 1, row.right, top + h - 1}, RGB(0x99, 0xC4, 0xF0));
        if (item->HasButton())
        {
            // A small box with a minus when open, a plus when closed.
            const int bx = left + (Indent() - zPixel(9)) / 2, by = top + (h - zPixel(9)) / 2, bs = zPixel(9);
            HPEN pen = CreatePen(PS_SOLID, 1, RGB(0x80, 0x80, 0x80));
            HGDIOBJ oldPen = SelectObject(dc, pen);
            HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
            Rectangle(dc, bx, by, bx + bs, by + bs);
            MoveToEx(dc, bx + 2, by + bs / 2, nullptr);
            LineTo(dc, bx + bs - 2, by + bs / 2);
            if (!item->IsExpanded())
            {
                MoveToEx(dc, bx + bs / 2, by + 2, nullptr);
                LineTo(dc, bx + bs / 2, by + bs - 2);
            }
            SelectObject(dc, oldBrush);
            SelectObject(dc, oldPen);
            DeleteObject(pen);
        }
        RECT icon;
        const int size = zPixel(16);
        icon = RECT{left + Indent(), top + (h - size) / 2, left + Indent() + size, top + (h - size) / 2 + size};
        if (item == m_pCyclone && m_nCyclone >= 0)
            DrawCyclone(dc, item);
        else if (m_pIconPainter && item->GetImageIndex1() >= 0)
            m_pIconPainter->DrawIcon(dc, item->GetImageIndex1(), icon, item == m_pCutting ? 4 : 0);
        SetTextColor(dc, item == m_pCutting ? RGB(0x90, 0x90, 0x90) : RGB(0, 0, 0));
        RECT text{icon.right + zPixel(4), top, row.right, top + h};
        DrawTextW(dc, item->GetText().GetString(), item->GetText().GetLength(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, oldFont);
}

void xTreeView::DrawCyclone(HDC dc, xTreeItem* item)
{
    RECT r;
    if (!GetCycloneRect(item, &r)) return;
    // Eight dots round a circle, the one at the counter's step dark.
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2, radius = (r.right - r.left) / 2 - 2;
    static const int dx[8] = {0, 7, 10, 7, 0, -7, -10, -7};
    static const int dy[8] = {-10, -7, 0, 7, 10, 7, 0, -7};
    const int step = m_nCyclone < 0 ? 0 : m_nCyclone % 8;
    for (int i = 0; i < 8; ++i)
    {
        const int x = cx + dx[i] * radius / 10, y = cy + dy[i] * radius / 10;
        const COLORREF c = i == step ? RGB(0x20, 0x40, 0x90) : RGB(0xB0, 0xB8, 0xC8);
        HBRUSH brush = CreateSolidBrush(c);
        HGDIOBJ old = SelectObject(dc, brush);
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        Ellipse(dc, x - 2, y - 2, x + 3, y + 3);
        SelectObject(dc, oldPen);
        SelectObject(dc, old);
        DeleteObject(brush);
    }
}

void xTreeView::Toggle(xTreeItem* item)
{
    if (item->IsExpanded())
        Collapse(item);
    else
        Expand(item);
    Update();
}

int xTreeView::OnMouseEvent(int code, POINT p, UINT flags)
{
    xTreeItem* item = nullptr;
    const int hit = HitTest(p, &item);
    switch (code)
    {
    case 0:
        m_pPressed = nullptr;
        if (!item) return 0;
        if (hit == HitButton)
        {
            Toggle(item);
            return 1;
        }
        if (SelectItem(item)) InvalidateArea(nullptr);
        m_pPressed = item;
        m_press = p;
        return 1;
    case 3:
        if (item && SelectItem(item)) InvalidateArea(nullptr);
        return item != nullptr;
    case 5:
        if (item && hit != HitButton && (item->HasButton() || item->IsExpanded())) Toggle(item);
        return item != nullptr;
    case 6:
    {
        if (m_pPressed && (flags & MK_LBUTTON) && (abs(p.x - m_press.x) > 4 || abs(p.y - m_press.y) > 4))
        {
            xTreeEvent drag;
            drag.code = xTreeEvent::BeginDrag;
            drag.item = m_pPressed;
            m_pPressed = nullptr;
            OnEvent(drag);
            return 1;
        }
        if (!(flags & MK_LBUTTON)) m_pPressed = nullptr;
        xTreeEvent hover;
        hover.code = xTreeEvent::Hover;
        hover.item = item;
        hover.hit = hit;
        return OnEvent(hover);
    }
    default:
        return 0;
    }
}

int xTreeView::OnKeyEvent(int code, UINT key)
{
    if (code != 7) return 0;
    std::vector<xTreeItem*> rows;
    std::vector<int> depths;
    Rows(rows, depths);
    if (rows.empty()) return 0;
    int index = -1;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == m_pSelected) index = (int)i;
    xTreeItem* target = nullptr;
    switch (key)
    {
    case VK_UP: target = rows[(size_t)std::max(0, index - 1)]; break;
    case VK_DOWN: target = rows[(size_t)std::min((int)rows.size() - 1, index + 1)]; break;
    case VK_HOME: target = rows.front(); break;
    case VK_END: target = rows.back(); break;
    case VK_LEFT:
        if (m_pSelected && m_pSelected->IsExpanded())
            Toggle(m_pSelected);
        else if (m_pSelected)
            target = m_pSelected->GetParent();
        break;
    case VK_RIGHT:
        if (m_pSelected && !m_pSelected->IsExpanded() && m_pSelected->HasButton()) Toggle(m_pSelected);
        break;
    default: return 0;
    }
    if (target && SelectItem(target)) InvalidateArea(nullptr);
    return 1;
}

void xTreeView::OnDestory()
{
    m_pSelected = m_pCutting = m_pDropHilight = m_pCyclone = m_pPressed = nullptr;
    m_nCyclone = -1;
}
