// The registry store's key questions: whether a key or value exists, the names below a key, and
// the deletion of values and whole trees.
#include "ui/controls/xregistry.h"

namespace
{
// Names of up to 1023 characters; a longer one is skipped, not cut.
constexpr DWORD kRegistryNameChars = 1024;
} // namespace

BOOL xRegistry::VerifyKey(LPCWSTR path)
{
    if (!m_hKey) return FALSE;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(m_hKey, KeyPath(path).GetString(), 0, OpenAccess(), &key) != ERROR_SUCCESS) return FALSE;
    ::RegCloseKey(key);
    return TRUE;
}

BOOL xRegistry::VerifyValue(LPCWSTR name)
{
    if (!m_hKey) return FALSE;
    DWORD type = 0, size = 0;
    return ::RegQueryValueExW(m_hKey, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
}

BOOL xRegistry::DeleteValue(LPCWSTR name)
{
    if (!m_hKey) return FALSE;
    return ::RegDeleteValueW(m_hKey, name) == ERROR_SUCCESS;
}

BOOL xRegistry::DeleteKey(LPCWSTR path, BOOL admin)
{
    if (m_bReadOnly) return FALSE;
    const CString keyPath = KeyPath(path);
    HKEY root = Root(admin), key = nullptr;
    if (::RegOpenKeyExW(root, keyPath.GetString(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return FALSE;
    for (;;)
    {
        DWORD subKeys = 0, longest = 0;
        if (::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, &longest, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr) != ERROR_SUCCESS)
        {
            ::RegCloseKey(key);
            return FALSE;
        }
        if (subKeys == 0) break;
        WCHAR name[kRegistryNameChars];
        DWORD chars = kRegistryNameChars;
        // A derived store's DeleteKey takes the subkeys too.
        if (::RegEnumKeyExW(key, 0, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
            !DeleteKey((keyPath + u"\\" + name).GetString(), admin))
        {
            ::RegCloseKey(key);
            return FALSE;
        }
    }
    ::RegCloseKey(key);
    return ::RegDeleteKeyW(root, keyPath.GetString()) == ERROR_SUCCESS;
}

BOOL xRegistry::ReadKeyValues(CStringArray& names)
{
    if (!m_hKey) return FALSE;
    BOOL any = FALSE;
    for (DWORD i = 0;; ++i)
    {
        WCHAR name[kRegistryNameChars];
        DWORD chars = kRegistryNameChars;
        LSTATUS status = ::RegEnumValueW(m_hKey, i, name, &chars, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_MORE_DATA) continue;
        if (status != ERROR_SUCCESS) break;
        names.Add(CString(name, (int)chars));
        any = TRUE;
    }
    return any;
}

BOOL xRegistry::ReadSubKeys(CStringArray& names)
{
    if (!m_hKey) return FALSE;
    BOOL any = FALSE;
    for (DWORD i = 0;; ++i)
    {
        WCHAR name[kRegistryNameChars];
        DWORD chars = kRegistryNameChars;
        LSTATUS status = ::RegEnumKeyExW(m_hKey, i, name, &chars, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_MORE_DATA) continue;
        if (status != ERROR_SUCCESS) break;
        names.Add(CString(name, (int)chars));
        any = TRUE;
    }
    return any;
}
