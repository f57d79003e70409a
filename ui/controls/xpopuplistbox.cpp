// The edit box's dropped list: rows read from the edit's items, hover, choice and closing.
#include "ui/controls/xpopuplistbox.h"

#include <algorithm>

#include "base/zsystem.h"
#include "ui/controls/xeditbox.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
// Half-open, as the system's hit tests are.
bool PopupListInside(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
void PopupListShift(RECT& r, LONG dx, LONG dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}
} // namespace

IMPLEMENT_DYNAMIC(xPopupListBox, xScrollWnd)

BEGIN_MESSAGE_MAP(xPopupListBox, xScrollWnd)
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSizeMessage)
ON_MESSAGE(WM_NCPAINT, OnNcPaintMessage)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_TIMER()
ON_WM_KILLFOCUS()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

xPopupListBox::xPopupListBox(xEditBox* edit)
    : xScrollWnd(WS_VSCROLL), m_pEdit(edit), m_nItemHeight(xVisualControl::GetButtonHeight(1) + zPixel(3))
{
}

void xPopupListBox::PostNcDestroy()
{
    if (m_pEdit) m_pEdit->OnPopupGone(this);
    delete this;
}

int xPopupListBox::GetItemCount() const
{
    return m_pEdit ? m_pEdit->GetCount() : 0;
}

const WCHAR* xPopupListBox::GetItemText(int index) const
{
    if (!m_pEdit || index < 0 || index >= m_pEdit->GetCount()) return nullptr;
    return m_pEdit->GetItemList()[(size_t)index].m_strText.GetString();
}

void xPopupListBox::OnItemSelected()
{
    // The edit destroys this window (and so this object): nothing may follow.
    if (m_pEdit) m_pEdit->OnCbnCloseup(m_nCurrent);
}

int xPopupListBox::FirstRow()
{
    return m_nItemHeight > 0 ? GetDeviceScrollPos().y / m_nItemHeight : 0;
}

int xPopupListBox::Hittest(POINT point)
{
    RECT region{};
    GetClientRegion(&region, TRUE);
    const int first = FirstRow();
    const int page = m_scroll.GetPageSize(1);
    const int last = std::min(GetItemCount(), first + (page > 0 ? page : GetItemCount()));
    RECT row = region;
    for (int i = first; i < last; ++i, row.top += m_nItemHeight)
    {
        row.bottom = row.top + m_nItemHeight;
        if (PopupListInside(row, point)) return i;
    }
    return -1;
}

void xPopupListBox::OnDraw(CDC* dc, zRect clip)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    dc->FillSolidRect(&clip, vm->GetColor(19));
    RECT region{};
    GetClientRegion(&region, TRUE);
    RECT row = region;
    row.top = zPixel(1);
    row.bottom = row.top + m_nItemHeight;
    row.left += zPixel(3) + 1;
    row.right -= zPixel(3) + 1;
    LOGFONTW lf{};
    vm->GetLogFont(&lf);
    CFont font;
    font.CreateFontIndirect(&lf);
    HGDIOBJ oldFont = dc->SelectObject(&font);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldInk = dc->SetTextColor(vm->GetColor(11));
    for (int i = FirstRow(); i < GetItemCount() && row.top < clip.bottom; ++i)
    {
        if (row.bottom >= clip.top)
        {
            if (i == m_nCurrent)
            {
                const RECT hot{region.left, row.top, region.right, row.bottom};
                dc->FillSolidRect(&hot, vm->GetColor(15));
            }
            if (const WCHAR* text = GetItemText(i))
            {
                RECT box = row;
                dc->DrawText(text, -1, &box, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
            }
        }
        row.top += m_nItemHeight;
        row.bottom += m_nItemHeight;
    }
    dc->SetTextColor(oldInk);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

LRESULT xPopupListBox::OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam)
{
    RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    if (r)
    {
        r->left += 1;
        r->top += 1;
        r->right = std::max(r->left, r->right - 1);
        r->bottom = std::max(r->top, r->bottom - 1);
    }
    return Default();
}

LRESULT xPopupListBox::OnNcPaintMessage(WPARAM, LPARAM)
{
    CWindowDC dc(this);
    RECT window{}, client{};
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    PopupListShift(client, -window.left, -window.top);
    PopupListShift(window, -window.left, -window.top);
    ::ExcludeClipRect(dc.GetSafeHdc(), client.left, client.top, client.right, client.bottom);
    CBrush frame(xVisualManager::GetInstance()->GetColor(27));
    ::FrameRect(dc.GetSafeHdc(), &window, (HBRUSH)frame.GetSafeHandle());
    return 0;
}

void xPopupListBox::OnMouseMove(UINT, CPoint point)
{
    const int hit = Hittest(point);
    if (hit != m_nCurrent)
    {
        m_nCurrent = hit;
        Invalidate(FALSE);
    }
    Default();
}

void xPopupListBox::OnLButtonUp(UINT, CPoint point)
{
    Default();
    const int hit = Hittest(point);
    if (hit < 0) return;
    m_nCurrent = hit;
    OnItemSelected();
}

void xPopupListBox::OnLButtonDown(UINT, CPoint point)
{
    Default();
    RECT client{};
    GetClientRect(&client);
    // A press on the frame (outside the rows' area) closes without a choice.
    if (!PopupListInside(client, point) && m_pEdit) m_pEdit->OnCbnCloseup(-1);
}

void xPopupListBox::OnKillFocus(CWnd* next)
{
    Default();
    // Focus moving into the list's own bar keeps it open.
    if (next && (next->m_hWnd == m_hWnd || ::IsChild(m_hWnd, next->m_hWnd))) return;
    if (m_pEdit) m_pEdit->OnCbnCloseup(-1);
}

void xPopupListBox::OnTimer(UINT_PTR)
{
    Default();
}
