// The drop-down list of fixed texts: its entries, its stored texts and their drawing.
#include "ui/controls/xcbostrbox.h"

#include <algorithm>

#include "document/core/eshelper.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xvisualcontrol.h"

IMPLEMENT_DYNAMIC(xCboStrBox, xComboBox)

BEGIN_MESSAGE_MAP(xCboStrBox, xComboBox)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnCbnSelchange)
END_MESSAGE_MAP()

BOOL xCboStrBox::Create(const RECT& rect, CWnd* parent, UINT id)
{
    m_nNotifyID = id;
    RECT area = rect;
    area.bottom += 100; // the list's room below the field
    return CComboBox::Create(kCreateStyle, area, parent, id);
}

void xCboStrBox::Init(UINT notifyId, const CString& items)
{
    Clear();
    m_nNotifyID = notifyId;
    const WCHAR* text = items;
    if (!text) return;
    const WCHAR* from = text;
    for (const WCHAR* p = text; *p; ++p)
    {
        // An empty segment still counts: "One\t\tTwo\t" gives three entries, "One", "" and "Two",
        // so positions in the string stay the indices reported to the dialog.
        if (*p != u'\t') continue;
        const CString entry(from, (int)(p - from));
        AddStringEx(entry);
        from = p + 1;
    }
}

void xCboStrBox::Init(UINT notifyId, UINT textId)
{
    if (!textId)
    {
        m_nNotifyID = notifyId;
        return;
    }
    const WCHAR* text = esHelper::LoadAppString((WORD)textId);
    // A text that cannot be loaded becomes an empty string, so the box is still emptied and takes
    // the new notify id.
    Init(notifyId, CString(text ? text : u""));
}

int xCboStrBox::AddStringEx(const WCHAR* text)
{
    m_strings.Add(text ? text : u"");
    // The stored copy grows first and in the same order as the list, which lets one index serve
    // both. Without a window only the copy grows and the result is CB_ERR.
    return GetSafeHwnd() ? AddString(text ? text : u"") : CB_ERR;
}

void xCboStrBox::Clear()
{
    m_strings.Clear();
    if (GetSafeHwnd()) ResetContent();
}

const WCHAR* xCboStrBox::GetItemString(int index) const
{
    // With nothing selected GetCurSel gives CB_ERR, which is -1, and the range check below turns
    // it into null.
    if (index < 0) index = GetSafeHwnd() ? GetCurSel() : -1;
    if (index < 0 || index >= (int)m_strings.GetCount()) return nullptr;
    return m_strings.GetAt(index);
}

void xCboStrBox::ResetString(int index, const WCHAR* text)
{
    if (index < 0 || index >= (int)m_strings.GetCount()) return;
    m_strings.Reset((unsigned)index, text ? text : u"");
}

void xCboStrBox::OnCbnSelchange()
{
    if (!GetSafeHwnd()) return;
    const int sel = GetCurSel();
    if (sel < 0) return;
    // Read from the stored copy, so a text replaced through ResetString is what the box shows
    // after the choice.
    const WCHAR* text = GetItemString(sel);
    // An editable combo box has an edit child that takes the text; a drop-down list has none.
    if (::GetWindow(m_hWnd, GW_CHILD))
        SetWindowText(text ? text : u"");
    else
        // A drop-down list's own text setting would look the text up among the list's strings
        // and could move the selection to another entry of the same text.
        ::DefWindowProcW(m_hWnd, WM_SETTEXT, 0, (LPARAM)(text ? text : u""));
    // A notify id of 0 keeps the choice silent; the box's text has changed by then all the same.
    if (m_nNotifyID == 0) return;
    if (auto* dialog = dynamic_cast<xDialog*>(GetParent())) dialog->OnChangeNotify(m_nNotifyID, (long)sel);
}

void xCboStrBox::OnDrawdownListBox()
{
    xComboBox::OnDrawdownListBox();
    if (!GetSafeHwnd()) return;
    CClientDC dc(this);
    CFont* font = xVisualControl::GetFont(m_hWnd);
    // Measured in the font DrawItem uses; another font would give a width that does not fit the
    // drawn texts.
    HGDIOBJ oldFont = font ? dc.SelectObject(font) : nullptr;
    int widest = 0;
    for (unsigned i = 0; i < m_strings.GetCount(); ++i)
    {
        const CString text(m_strings.GetAt(i));
        SIZE extent{};
        ::GetTextExtentPoint32W(dc.GetSafeHdc(), text, text.GetLength(), &extent);
        widest = std::max(widest, (int)extent.cx);
    }
    if (oldFont) dc.SelectObject(oldFont);
    // The entry's inset and the list's border on both sides, and the scroll bar when the rows
    // are taller than the room below the box.
    int width = widest + 4;
    RECT box{}, dropped{};
    GetWindowRect(&box);
    GetDroppedControlRect(&dropped);
    // The dropped rectangle includes the box itself, so the box's height is taken off. With a box
    // of 24 and a dropped height of 124 the room is 100: six rows of 16 need 98 and fit, seven
    // need 114 and add the scroll bar.
    const int room = (int)(dropped.bottom - dropped.top) - (int)(box.bottom - box.top);
    if (GetCount() * GetItemHeight(0) + 2 > room) width += ::GetSystemMetrics(SM_CXVSCROLL);
    SetDroppedWidth((UINT)std::max(width, (int)(box.right - box.left)));
}

void xCboStrBox::DrawItem(LPDRAWITEMSTRUCT di)
{
    if (!di || !di->hDC) return;
    const BOOL enabled = GetSafeHwnd() ? IsWindowEnabled() : TRUE;
    COLORREF back, fore;
    // Disabled wins over selected, so a disabled box shows no highlight.
    if (!enabled || !(di->itemState & ODS_SELECTED))
    {
        back = xVisualControl::GetBackColor(enabled);
        fore = xVisualControl::GetTextColor(enabled);
    }
    else
    {
        back = ::GetSysColor(COLOR_HIGHLIGHT);
        fore = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    CDC dc;
    dc.Attach(di->hDC);
    dc.FillSolidRect(&di->rcItem, back);
    // The item number is -1 when there is no entry to draw. It must be caught here, because
    // GetItemString would take a negative index as a request for the selection's text.
    const WCHAR* text = (int)di->itemID >= 0 ? GetItemString((int)di->itemID) : nullptr;
    if (text)
    {
        RECT r = di->rcItem;
        r.left += 1, r.top += 1, r.right -= 1, r.bottom -= 1;
        const COLORREF oldColour = dc.SetTextColor(fore);
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        CFont* font = GetSafeHwnd() ? xVisualControl::GetFont(m_hWnd) : nullptr;
        HGDIOBJ oldFont = font ? dc.SelectObject(font) : nullptr;
        dc.DrawText(text, -1, &r, DT_SINGLELINE | DT_VCENTER);
        if (oldFont) dc.SelectObject(oldFont);
        dc.SetBkMode(oldMode);
        dc.SetTextColor(oldColour);
    }
    // The context belongs to the sender of the message; left attached, it would be deleted by the
    // destructor of dc.
    dc.Detach();
}
