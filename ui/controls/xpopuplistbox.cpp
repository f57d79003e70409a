// The edit box's dropped list: rows read from the edit's items, choice and closing.
#include "ui/controls/xpopuplistbox.h"

#include "ui/controls/xeditbox.h"

IMPLEMENT_DYNAMIC(xPopupListBox, xBaseListBox)

BEGIN_MESSAGE_MAP(xPopupListBox, xBaseListBox)
ON_WM_TIMER()
ON_WM_KILLFOCUS()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

xPopupListBox::xPopupListBox(xEditBox* edit) : m_pEdit(edit) {}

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
    if (m_pEdit) m_pEdit->OnCbnCloseup(GetCyrSek());
}

void xPopupListBox::OnLButtonDown(UINT, CPoint point)
{
    Default();
    RECT client{};
    GetClientRect(&client);
    // A press on the frame (outside the rows' area) closes without a choice.
    const bool inside = point.x >= client.left && point.x < client.right && point.y >= client.top && point.y < client.bottom;
    if (!inside && m_pEdit) m_pEdit->OnCbnCloseup(-1);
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
