// The standard control wrappers: their run-time classes and the members that need a buffer.
#include "platform/mfc/src/mfc_internal.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace mfc_internal
{

// A row's text by the control's length and text messages; empty when the row does not exist.
CString RowText(HWND control, UINT lengthMsg, UINT textMsg, int index)
{
    CString text;
    int n = (int)::SendMessageW(control, lengthMsg, (WPARAM)index, 0);
    if (n < 0) return text;
    LPWSTR buffer = text.GetBufferSetLength(n);
    n = (int)::SendMessageW(control, textMsg, (WPARAM)index, (LPARAM)buffer);
    text.ReleaseBuffer(n < 0 ? 0 : n);
    return text;
}

} // namespace mfc_internal

void CListBox::GetText(int index, CString& text) const
{
    text = mfc_internal::RowText(m_hWnd, LB_GETTEXTLEN, LB_GETTEXT, index);
}

void CComboBox::GetLBText(int index, CString& text) const
{
    text = mfc_internal::RowText(m_hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT)
{
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message)
    {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    }
    if (result) *result = TRUE;
    return TRUE;
}
