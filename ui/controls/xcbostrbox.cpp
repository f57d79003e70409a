// The drop-down list of fixed texts.
#include "ui/controls/xcbostrbox.h"

#include "document/core/eshelper.h"
#include "ui/controls/xdialog.h"

IMPLEMENT_DYNAMIC(xCboStrBox, CComboBox)

BEGIN_MESSAGE_MAP(xCboStrBox, CComboBox)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelchange)
END_MESSAGE_MAP()

BOOL xCboStrBox::Create(const RECT& rect, CWnd* parent, UINT id)
{
    // The window reaches down by the list's height, as a drop-down list's rectangle does.
    RECT area = rect;
    area.bottom = rect.top + 160;
    return CComboBox::Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, area, parent, id);
}

void xCboStrBox::Init(UINT notifyId, UINT stringId)
{
    m_nNotifyID = notifyId;
    if (!m_hWnd) return;
    ResetContent();
    eString list;
    if (stringId) list.Load((WORD)stringId);
    const std::u16string text = list.GetString() ? list.GetString() : u"";
    size_t from = 0;
    while (from < text.size())
    {
        size_t tab = text.find(u'\t', from);
        if (tab == std::u16string::npos) tab = text.size();
        if (tab == from) break; // an empty entry ends the list
        AddString(text.substr(from, tab - from).c_str());
        from = tab + 1;
    }
}

void xCboStrBox::OnSelchange()
{
    if (!m_nNotifyID) return;
    for (CWnd* up = GetParent(); up; up = up->GetParent())
        if (auto* dialog = dynamic_cast<xDialog*>(up))
        {
            dialog->OnChangeNotify(m_nNotifyID, (long)GetCurSel());
            return;
        }
}
