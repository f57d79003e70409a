// The edit field with its drop-down items.
#include "ui/controls/xeditbox.h"

#include "base/zsystem.h"
#include "ui/controls/xwnd.h"

IMPLEMENT_DYNAMIC(xEditBox, CComboBox)

BOOL xEditBox::Create(const RECT& rect, CWnd* parent, UINT id)
{
    const DWORD kind = m_nStyle == 1 ? CBS_DROPDOWNLIST : (CBS_DROPDOWN | CBS_AUTOHSCROLL);
    RECT place = rect;
    // The height a drop-down box is created with is its dropped list's; later moves keep it.
    place.bottom = place.top + (rect.bottom - rect.top) + zPixel(200);
    return CComboBox::Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | kind, place, parent, id);
}

int xEditBox::Add(const WCHAR* text, DWORD data)
{
    const int index = AddString(text);
    if (index >= 0) SetItemData(index, data);
    return index;
}

int xEditBox::SafeAdd(const WCHAR* text, DWORD data)
{
    // FindStringExact ignores case; the history tells texts apart by every character.
    for (int i = 0; i < GetCount(); i++)
    {
        CString item;
        GetLBText(i, item);
        if (zwstr(item.GetString()) == text)
        {
            SetItemData(i, data);
            return i;
        }
    }
    const int index = InsertString(0, text);
    if (index >= 0) SetItemData(index, data);
    return index;
}

void xEditBox::GetText(zwstr& text) const
{
    if (m_nStyle == 1)
    {
        CString item;
        GetLBText(GetCurSel(), item);
        text = item.GetString();
        return;
    }
    CString s;
    GetWindowText(s);
    text = s.GetString();
}

void xEditBox::SetText(const WCHAR* text)
{
    SetWindowText(text);
}

int xEditBox::GetTextLenght() const
{
    zwstr text;
    GetText(text);
    return text.GetLength();
}

BOOL xEditBox::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && !GetDroppedState() &&
        (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd)))
    {
        if (auto* parent = dynamic_cast<xWnd*>(GetParent()))
        {
            parent->OnCtrlMsg(this, 1, 0, 0);
            return TRUE;
        }
    }
    return CComboBox::PreTranslateMessage(msg);
}
