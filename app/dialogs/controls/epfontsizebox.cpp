// The font dialogs' size box.
#include "app/dialogs/controls/epfontsizebox.h"

IMPLEMENT_DYNAMIC(epFontSizeBox, xFontSizeComboBox)
// The _EX forms: the parent still hears of the focus and the edits.
BEGIN_MESSAGE_MAP(epFontSizeBox, xFontSizeComboBox)
ON_CONTROL_REFLECT_EX(CBN_SETFOCUS, OnSetFocusReflect)
ON_CONTROL_REFLECT_EX(CBN_EDITUPDATE, OnEditUpdateReflect)
ON_CONTROL_REFLECT_EX(CBN_KILLFOCUS, OnKillFocusReflect)
END_MESSAGE_MAP()

void epFontSizeBox::ApplySize(BOOL selectEntry)
{
    const int size = GetFontSizeFromText(FALSE);
    if (size > 0)
    {
        m_nLastValid = size;
        if (!selectEntry) return;
        for (int i = 0; i < GetCount(); ++i)
            if ((int)GetItemData(i) == size)
            {
                SetCurSel(i);
                break;
            }
        return;
    }
    // Only a text without any digit gives way: an emptied field ("unchanged") and a number out
    // of range stay for the dialog's own check and message. SetFontSize leaves a field that has
    // the focus alone, so the wrong text stays while typing.
    CString text;
    GetWindowText(text);
    bool digit = false;
    for (int i = 0; i < text.GetLength(); ++i) digit = digit || (text[i] >= u'0' && text[i] <= u'9');
    if (m_nLastValid > 0 && !text.IsEmpty() && !digit) SetFontSize(m_nLastValid);
}

BOOL epFontSizeBox::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
    {
        ApplySize(TRUE);
        return TRUE;
    }
    return xFontSizeComboBox::PreTranslateMessage(msg);
}

BOOL epFontSizeBox::OnSetFocusReflect()
{
    ApplySize(FALSE);
    return FALSE;
}

BOOL epFontSizeBox::OnEditUpdateReflect()
{
    ApplySize(FALSE);
    return FALSE;
}

BOOL epFontSizeBox::OnKillFocusReflect()
{
    ApplySize(TRUE);
    return FALSE;
}
