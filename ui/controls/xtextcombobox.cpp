// The plain owner-drawn text list: the list's own texts in the system colours.
#include "ui/controls/xcbostrbox.h"

IMPLEMENT_DYNAMIC(xTextComboBox, xComboBox)

BEGIN_MESSAGE_MAP(xTextComboBox, xComboBox)
END_MESSAGE_MAP()

void xTextComboBox::DrawItem(LPDRAWITEMSTRUCT di)
{
    if (!di || !di->hDC) return;
    int back = COLOR_WINDOW, fore = COLOR_WINDOWTEXT;
    if (di->itemState & ODS_DISABLED)
        back = COLOR_BTNFACE, fore = COLOR_BTNSHADOW;
    else if (di->itemState & ODS_SELECTED)
        back = COLOR_HIGHLIGHT, fore = COLOR_HIGHLIGHTTEXT;
    CDC dc;
    dc.Attach(di->hDC);
    dc.FillSolidRect(&di->rcItem, ::GetSysColor(back));
    if ((int)di->itemID >= 0 && GetSafeHwnd() && (int)di->itemID < GetCount())
    {
        CString text;
        GetLBText((int)di->itemID, text);
        RECT r = di->rcItem;
        r.left += 1, r.top += 1, r.right -= 1, r.bottom -= 1;
        const COLORREF oldColour = dc.SetTextColor(::GetSysColor(fore));
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        dc.DrawText(text, -1, &r, DT_SINGLELINE | DT_VCENTER);
        dc.SetBkMode(oldMode);
        dc.SetTextColor(oldColour);
    }
    dc.Detach();
}
