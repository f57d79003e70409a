// The Insert Object dialog: the insertable classes of the per-user registry and the caller's,
// a new object or one made from a file.
#include <afxodlgs.h>

#include <afxctrls.h>
#include <objbase.h>
#include <winreg.h>

#include <cstring>

// Offers the insertable classes in a modal dialog and leaves the user's choice in m_selection,
// with m_clsid for a new object or m_strPath for a file. Classes given to PlatformAddClass come
// first and the registry's follow. The list is taken once, when the dialog opens, so additions
// must be made before DoModal. Each row of the list box carries its index in m_listed, which OnOK
// uses to get back to the class.
IMPLEMENT_DYNAMIC(COleInsertDialog, CDialog)

namespace
{
#include "platform/mfc/src/mfc_oleinsert.dlg.h"

// Longer names and keys than these are no class entry of ours.
const DWORD kInsertKeyChars = 64;
const DWORD kInsertNameBytes = 512;

bool SameClass(REFCLSID a, REFCLSID b)
{
    // A CLSID is 16 bytes without padding, so comparing the raw bytes compares all its fields.
    return std::memcmp(&a, &b, sizeof(CLSID)) == 0;
}

bool Listed(const std::vector<COleInsertDialog::PlatformClass>& list, REFCLSID clsid)
{
    for (const auto& c : list)
        if (SameClass(c.clsid, clsid)) return true;
    return false;
}

// The key's default value as text; empty when it has none or it is not a string.
std::u16string DefaultText(HKEY key)
{
    // One unit longer than the query may fill, because a registry string can be stored without its
    // terminator.
    WCHAR text[kInsertNameBytes / sizeof(WCHAR) + 1] = {};
    DWORD type = 0, size = kInsertNameBytes;
    if (::RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return {};
    const DWORD chars = size / sizeof(WCHAR);
    // "Chart" stored with its terminator is 12 bytes, so unit 6 is set. A value filling all 512
    // bytes gives 256, the spare last unit.
    text[chars < kInsertNameBytes / sizeof(WCHAR) ? chars : kInsertNameBytes / sizeof(WCHAR)] = 0;
    return text;
}

// The registry's insertable classes, in the registry's order, after those already listed.
void AddRegistryClasses(std::vector<COleInsertDialog::PlatformClass>& list)
{
    HKEY classes = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, u"CLSID", 0, KEY_READ, &classes) != ERROR_SUCCESS) return;
    for (DWORD i = 0;; i++)
    {
        WCHAR name[kInsertKeyChars + 1] = {};
        // Set anew on each round, since RegEnumKeyExW replaces it with the length of the name it
        // found.
        DWORD chars = kInsertKeyChars + 1;
        const LSTATUS status = ::RegEnumKeyExW(classes, i, name, &chars, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) break;
        // A key name that does not fit the buffer ends up here; that entry is skipped and the
        // enumeration goes on.
        if (status != ERROR_SUCCESS) continue;
        CLSID clsid{};
        // Skips keys that are not class identifiers, and classes already listed, so the caller's
        // name for a class wins over the registry's.
        if (FAILED(::CLSIDFromString(name, &clsid)) || Listed(list, clsid)) continue;
        HKEY entry = nullptr;
        if (::RegOpenKeyExW(classes, name, 0, KEY_READ, &entry) != ERROR_SUCCESS) continue;
        HKEY insertable = nullptr;
        // The key's presence alone marks the class; its value is not read.
        if (::RegOpenKeyExW(entry, u"Insertable", 0, KEY_READ, &insertable) == ERROR_SUCCESS)
        {
            ::RegCloseKey(insertable);
            std::u16string text = DefaultText(entry);
            if (!text.empty()) list.push_back({text, clsid});
        }
        ::RegCloseKey(entry);
    }
    ::RegCloseKey(classes);
}
} // namespace

COleInsertDialog::COleInsertDialog(DWORD flags, CWnd* parent) : m_dwFlags(flags)
{
    m_pParentWnd = parent;
    InitModalIndirect(&kInsertObjectTemplate, parent);
}

void COleInsertDialog::PlatformAddClass(LPCWSTR name, REFCLSID clsid)
{
    // The first name given for a class stays; a second call for the same class changes nothing.
    if (!name || !*name || Listed(m_added, clsid)) return;
    m_added.push_back({name, clsid});
}

std::vector<COleInsertDialog::PlatformClass> COleInsertDialog::PlatformListedClasses() const
{
    // Works on a copy, so m_added keeps only the caller's classes and the registry is read afresh
    // on each call.
    std::vector<PlatformClass> list = m_added;
    AddRegistryClasses(list);
    return list;
}

INT_PTR COleInsertDialog::DoModal()
{
    // Clears the last run's results, so a cancelled dialog does not show an earlier choice.
    m_clsid = CLSID{};
    m_selection = createNewItem;
    m_strPath.Empty();
    return CDialog::DoModal();
}

BOOL COleInsertDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_listed = PlatformListedClasses();
    for (size_t i = 0; i < m_listed.size(); i++)
    {
        const int at = (int)SendDlgItemMessage(IDC_IO_OBJECTTYPELIST, LB_ADDSTRING, 0, (LPARAM)m_listed[i].name.c_str());
        // The row can differ from i if the list box sorts, hence the stored index. A negative
        // result means the row was not added.
        if (at >= 0) SendDlgItemMessage(IDC_IO_OBJECTTYPELIST, LB_SETITEMDATA, (WPARAM)at, (LPARAM)i);
    }
    if (!m_listed.empty()) SendDlgItemMessage(IDC_IO_OBJECTTYPELIST, LB_SETCURSEL, 0, 0);
    const bool fromFile = (m_dwFlags & IOF_SELECTCREATEFROMFILE) != 0;
    CheckRadioButton(IDC_IO_CREATENEW, IDC_IO_CREATEFROMFILE, fromFile ? IDC_IO_CREATEFROMFILE : IDC_IO_CREATENEW);
    return TRUE;
}

void COleInsertDialog::OnOK()
{
    if (IsDlgButtonChecked(IDC_IO_CREATEFROMFILE))
    {
        GetDlgItemText(IDC_IO_FILE, m_strPath);
        // Returning without EndDialog keeps the dialog open.
        if (m_strPath.IsEmpty()) return; // a file must be named
        m_selection = (m_dwFlags & IOF_CHECKLINK) ? linkToFile : insertFromFile;
        EndDialog(IDOK);
        return;
    }
    const int at = (int)SendDlgItemMessage(IDC_IO_OBJECTTYPELIST, LB_GETCURSEL);
    if (at < 0) return; // no class chosen: the dialog stays
    const size_t index = (size_t)SendDlgItemMessage(IDC_IO_OBJECTTYPELIST, LB_GETITEMDATA, (WPARAM)at);
    // Also catches a failed query: LB_ERR, -1, becomes the largest size_t and is refused here.
    if (index >= m_listed.size()) return;
    m_clsid = m_listed[index].clsid;
    m_selection = createNewItem;
    EndDialog(IDOK);
}
