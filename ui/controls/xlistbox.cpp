// The check-box list: its rows, the operations on the checked rows, and its plain drawing.
#include "ui/controls/xlistbox.h"

#include <algorithm>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/controls/xvisualmanager.h"

void xListItemData::Serialize(zStream& ar)
{
    if (ar.IsStoring())
        ar << m_strText << m_dwData << m_bCheck;
    else
    {
        ar >> m_strText;
        ar.ReadDWord(m_dwData);
        ar.ReadInt32(m_bCheck);
    }
}

IMPLEMENT_DYNAMIC(xListBox, xWnd)

BEGIN_MESSAGE_MAP(xListBox, xWnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL xListBox::Create(const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(nullptr, u"", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

DWORD xListBox::GetState() const
{
    DWORD state = 0;
    for (size_t i = 0; i < m_items.size(); i++)
    {
        const int checked = m_items[i].m_bCheck != 0;
        state |= checked ? 1 : 2;
        if (i > 0 && checked && !m_items[i - 1].m_bCheck) state |= 4;
        if (i > 0 && !checked && m_items[i - 1].m_bCheck) state |= 8;
    }
    return state;
}

void xListBox::Changed()
{
    if (GetSafeHwnd()) Invalidate();
    OnContentChanged();
}

void xListBox::Prepend(const WCHAR* text, DWORD data)
{
    xListItemData item;
    item.m_strText = text;
    item.m_dwData = data;
    m_items.insert(m_items.begin(), item);
    Changed();
}

void xListBox::Append(const WCHAR* text, DWORD data, int checked)
{
    xListItemData item;
    item.m_strText = text;
    item.m_dwData = data;
    item.m_bCheck = checked ? 1 : 0;
    m_items.push_back(item);
    Changed();
}

void xListBox::DeleteAllSel()
{
    const size_t before = m_items.size();
    std::erase_if(m_items, [](const xListItemData& item) { return item.m_bCheck != 0; });
    if (m_items.size() != before) Changed();
}

void xListBox::MoveUp()
{
    int moved = 0;
    for (size_t i = 1; i < m_items.size(); i++)
        if (m_items[i].m_bCheck && !m_items[i - 1].m_bCheck)
        {
            std::swap(m_items[i], m_items[i - 1]);
            moved = 1;
        }
    if (moved) Changed();
}

void xListBox::MoveDown()
{
    int moved = 0;
    for (size_t i = m_items.size(); i-- > 1;)
        if (m_items[i - 1].m_bCheck && !m_items[i].m_bCheck)
        {
            std::swap(m_items[i], m_items[i - 1]);
            moved = 1;
        }
    if (moved) Changed();
}

void xListBox::SelectAll()
{
    for (xListItemData& item : m_items) item.m_bCheck = 1;
    Changed();
}

void xListBox::CancelAll()
{
    for (xListItemData& item : m_items) item.m_bCheck = 0;
    Changed();
}

void xListBox::RemoveAll()
{
    if (m_items.empty()) return;
    m_items.clear();
    Changed();
}

void xListBox::SetCheck(int index, int checked)
{
    if (index < 0 || index >= GetCount()) return;
    m_items[(size_t)index].m_bCheck = checked ? 1 : 0;
    Changed();
}

int xListBox::GetRowHeight()
{
    return xVisualControl::GetButtonHeight(1);
}

int xListBox::CalcHeight() const
{
    const int rows = std::clamp(GetCount(), 3, 8);
    return rows * GetRowHeight() + zPixel(2);
}

int xListBox::HitTest(CPoint point) const
{
    if (point.y < zPixel(1)) return -1;
    const int row = (point.y - zPixel(1)) / GetRowHeight();
    return row < GetCount() ? row : -1;
}

void xListBox::OnDraw(CDC* dc)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, vm->GetColor(21));
    dc->Draw3dRect(&client, vm->GetColor(41), vm->GetColor(41));
    const int h = GetRowHeight();
    for (int i = 0; i < GetCount(); i++)
    {
        RECT row = {client.left + zPixel(1), client.top + zPixel(1) + i * h, client.right - zPixel(1),
                    client.top + zPixel(1) + (i + 1) * h};
        if (row.top >= client.bottom) break;
        DrawItem(dc, m_items[(size_t)i], row);
    }
}

void xListBox::DrawItem(CDC* dc, const xListItemData& item, const RECT& rect)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    const int side = zPixel(11);
    const int top = (rect.top + rect.bottom - side) / 2;
    RECT box = {rect.left + zPixel(3), top, rect.left + zPixel(3) + side, top + side};
    dc->FillSolidRect(&box, RGB(255, 255, 255));
    dc->Draw3dRect(&box, vm->GetColor(11), vm->GetColor(11));
    if (item.m_bCheck)
    {
        // A filled square inside the box marks a checked row.
        RECT inner = {box.left + zPixel(3), box.top + zPixel(3), box.right - zPixel(3), box.bottom - zPixel(3)};
        dc->FillSolidRect(&inner, vm->GetColor(11));
    }
    RECT text = {box.right + zPixel(4), rect.top, rect.right, rect.bottom};
    vm->DrawString(dc, item.m_strText, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX,
                   vm->GetColor(11));
}

void xListBox::OnLButtonDown(UINT flags, CPoint point)
{
    const int row = HitTest(point);
    if (row >= 0) SetCheck(row, !m_items[(size_t)row].m_bCheck);
    xWnd::OnLButtonDown(flags, point);
}

void xListBox::OnLButtonDblClk(UINT flags, CPoint point)
{
    const int row = HitTest(point);
    if (row >= 0) OnItemDbClick(row);
    xWnd::OnLButtonDblClk(flags, point);
}

BOOL xListBox::OnEraseBkgnd(CDC*)
{
    return TRUE;
}
