// The common objects dialog.
#include "app/dialogs/page/epdlgoleobjects.h"
#include "platform/user/include/user_dlgtext.h"

#include <afxodlgs.h>
#include <winreg.h>

#include "document/core/eshelper.h"
#include "document/core/eptext.h"
#include "ui/controls/xprofile.h"

namespace
{
#include "app/dialogs/page/epdlgoleobjects.dlg.h"

constexpr DWORD kOleObjectsInsertFlags = IOF_SELECTCREATENEW | IOF_DISABLELINK | IOF_DISABLEDISPLAYASICON;
// "Remove %s from the common objects?"
constexpr WORD kIdsOleObjectRemove = 2213;

// The class's name in the file registry ("CLSID\{...}" default value); empty when it has none.
zwstr OleClassName(const zwstr& clsid)
{
    zwstr key(u"CLSID\\");
    key += clsid;
    HKEY handle = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return zwstr();
    WCHAR name[130] = {};
    DWORD type = 0, size = sizeof(name) - sizeof(WCHAR);
    const LSTATUS read = ::RegQueryValueExW(handle, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(name), &size);
    ::RegCloseKey(handle);
    return read == ERROR_SUCCESS && type == REG_SZ ? zwstr(name) : zwstr();
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgOleObjects, CDialog)
ON_BN_CLICKED(IDC_OLEOBJ_ADD, OnAdd)
ON_BN_CLICKED(IDC_OLEOBJ_REMOVE, OnRemove)
ON_BN_CLICKED(IDC_OLEOBJ_SHORTCUT, OnShortcut)
ON_CONTROL(LBN_SELCHANGE, IDC_OLEOBJ_LIST, OnSelChange)
END_MESSAGE_MAP()

epDlgOleObjects::epDlgOleObjects(epOleObjList* list, CWnd* parent) : m_pList(list)
{
    InitModalIndirect(&kOleObjectsTemplate, parent);
}

BOOL epDlgOleObjects::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_box.SubclassDlgItem(IDC_OLEOBJ_LIST, this);
    if (m_pList) m_pList->FillListBox(&m_box);
    Update();
    return TRUE;
}

void epDlgOleObjects::Update()
{
    const int count = m_box.GetCount(), at = m_box.GetCurSel();
    auto* entry = at >= 0 ? reinterpret_cast<epOleObjEntry*>(m_box.GetItemData(at)) : nullptr;
    GetDlgItem(IDC_OLEOBJ_ADD)->EnableWindow(m_pList && count < kMaxEntries);
    GetDlgItem(IDC_OLEOBJ_REMOVE)->EnableWindow(entry != nullptr);
    SetDlgItemText(IDC_OLEOBJ_CLSID, entry ? (const WCHAR*)entry->clsid : u"");
    const bool active = entry && m_pList && m_pList->GetActiveClass() == entry;
    CheckDlgButton(IDC_OLEOBJ_SHORTCUT, active ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_OLEOBJ_SHORTCUT)->EnableWindow(entry != nullptr);
}

void epDlgOleObjects::Refill(int select)
{
    m_box.ResetContent();
    if (m_pList) m_pList->FillListBox(&m_box);
    if (select >= m_box.GetCount()) select = m_box.GetCount() - 1;
    if (select >= 0) m_box.SetCurSel(select);
    Update();
}

void epDlgOleObjects::OnSelChange()
{
    Update();
}

void epDlgOleObjects::OnAdd()
{
    if (!m_pList || m_box.GetCount() >= kMaxEntries) return;
    COleInsertDialog insert(kOleObjectsInsertFlags, this);
    if (insert.DoModal() != IDOK) return;
    if (m_isOwnClass && m_isOwnClass(insert.GetClassID())) return;
    const zwstr clsid = StringFromCLSID(insert.GetClassID());
    const zwstr name = OleClassName(clsid);
    if (name.IsEmpty()) return;
    auto* entry = new epOleObjEntry;
    entry->name = name;
    entry->clsid = clsid;
    m_pList->Append(entry);
    // The same class may be listed twice.
    Refill(m_box.GetCount());
    m_box.SetFocus();
}

void epDlgOleObjects::OnRemove()
{
    const int at = m_box.GetCurSel();
    auto* entry = at >= 0 ? reinterpret_cast<epOleObjEntry*>(m_box.GetItemData(at)) : nullptr;
    if (entry && m_pList)
    {
        const WCHAR* format = esHelper::LoadAppString(kIdsOleObjectRemove);
        CString question;
        question.Format(format ? format : u"%s", (const WCHAR*)entry->name);
        if (esMsgBox(question, MB_OKCANCEL) == IDOK)
        {
            m_pList->Remove(entry);
            Refill(at);
        }
    }
    m_box.SetFocus();
}

void epDlgOleObjects::OnShortcut()
{
    if (!m_pList || m_box.GetCount() <= 0) return;
    const int at = m_box.GetCurSel();
    auto* entry = at >= 0 ? reinterpret_cast<epOleObjEntry*>(m_box.GetItemData(at)) : nullptr;
    const bool on = IsDlgButtonChecked(IDC_OLEOBJ_SHORTCUT) == BST_CHECKED;
    xProfile().WriteString(u"Settings", u"ActiveClsid", on && entry ? (const WCHAR*)entry->clsid : u"");
    // The " (Alt+O)" mark moves with the choice.
    Refill(at);
}
