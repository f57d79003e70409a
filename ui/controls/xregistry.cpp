// The registry store: its key, its root and the opening of keys.
#include "ui/controls/xregistry.h"

IMPLEMENT_DYNCREATE(xRegistry, CObject)

// Only one: a path ending in two backslashes keeps the second.
CString xRegistry::KeyPath(LPCWSTR path)
{
    CString text(path ? path : u"");
    if (!text.IsEmpty() && text[text.GetLength() - 1] == u'\\') text = text.Left(text.GetLength() - 1);
    return text;
}

xRegistry::xRegistry(BOOL admin, BOOL readOnly) : m_bReadOnly(readOnly)
{
    SetAdmin(admin);
}

xRegistry::~xRegistry()
{
    Close();
}

void xRegistry::SetAdmin(BOOL admin)
{
    m_bAdmin = admin ? TRUE : FALSE;
    // Only a store still on its root moves to the other root.
    if (!m_hKey || IsRootKey()) m_hKey = Root(m_bAdmin);
}

HKEY xRegistry::Root(BOOL admin)
{
    return admin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

BOOL xRegistry::IsRootKey() const
{
    return m_hKey == HKEY_LOCAL_MACHINE || m_hKey == HKEY_CURRENT_USER || m_hKey == HKEY_CLASSES_ROOT;
}

REGSAM xRegistry::OpenAccess() const
{
    return m_bReadOnly ? (KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY) : KEY_ALL_ACCESS;
}

void xRegistry::Close()
{
    if (m_hKey && !IsRootKey()) ::RegCloseKey(m_hKey);
    m_hKey = nullptr;
}

BOOL xRegistry::Open(LPCWSTR path)
{
    m_strPath = path ? path : u"";
    if (!m_hKey) return FALSE;
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(m_hKey, KeyPath(path).GetString(), 0, OpenAccess(), &opened) != ERROR_SUCCESS) return FALSE;
    Close();
    m_hKey = opened;
    return TRUE;
}

BOOL xRegistry::CreateKey(LPCWSTR path)
{
    if (m_bReadOnly || !m_hKey) return FALSE;
    HKEY created = nullptr;
    if (::RegCreateKeyExW(m_hKey, KeyPath(path).GetString(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                          nullptr, &created, nullptr) != ERROR_SUCCESS)
        return FALSE;
    Close();
    m_hKey = created;
    return TRUE;
}
