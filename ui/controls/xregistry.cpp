// The registry accessor over the platform's registry.
#include "ui/controls/xregistry.h"
#include "base/zstring.h"

IMPLEMENT_DYNCREATE(xRegistry, CObject)

namespace
{
// The key path without its trailing backslashes.
zwstr KeyPath(LPCWSTR path)
{
    zwstr text(path ? path : u"");
    while (!text.IsEmpty() && text[text.GetLength() - 1] == u'\\') text = text.Left(text.GetLength() - 1);
    return text;
}
} // namespace

xRegistry::~xRegistry()
{
    Close();
}

void xRegistry::Close()
{
    if (m_hKey) ::RegCloseKey(m_hKey);
    m_hKey = nullptr;
}

BOOL xRegistry::Open(LPCWSTR path)
{
    Close();
    REGSAM access = m_bReadOnly ? KEY_READ : (KEY_READ | KEY_WRITE);
    return ::RegOpenKeyExW(m_hRoot, KeyPath(path).GetString(), 0, access, &m_hKey) == ERROR_SUCCESS;
}

BOOL xRegistry::CreateKey(LPCWSTR path)
{
    Close();
    if (m_bReadOnly) return FALSE;
    return ::RegCreateKeyExW(m_hRoot, KeyPath(path).GetString(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &m_hKey,
                             nullptr) == ERROR_SUCCESS;
}

BOOL xRegistry::Read(LPCWSTR name, zRect& rect)
{
    if (!m_hKey) return FALSE;
    BYTE data[16];
    DWORD type = 0, size = sizeof(data);
    if (::RegQueryValueExW(m_hKey, name, nullptr, &type, data, &size) != ERROR_SUCCESS) return FALSE;
    if (type != REG_BINARY || size != sizeof(data)) return FALSE;
    LONG v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = (LONG)((DWORD)data[i * 4] | (DWORD)data[i * 4 + 1] << 8 | (DWORD)data[i * 4 + 2] << 16 |
                      (DWORD)data[i * 4 + 3] << 24);
    rect.SetRect(v[0], v[1], v[2], v[3]);
    return TRUE;
}

BOOL xRegistry::Read(LPCWSTR name, DWORD& value)
{
    if (!m_hKey) return FALSE;
    BYTE data[4];
    DWORD type = 0, size = sizeof(data);
    if (::RegQueryValueExW(m_hKey, name, nullptr, &type, data, &size) != ERROR_SUCCESS) return FALSE;
    if (type != REG_DWORD || size != sizeof(data)) return FALSE;
    value = (DWORD)data[0] | (DWORD)data[1] << 8 | (DWORD)data[2] << 16 | (DWORD)data[3] << 24;
    return TRUE;
}

BOOL xRegistry::Read(LPCWSTR name, int& value)
{
    DWORD v = 0;
    if (!Read(name, v)) return FALSE;
    value = (int)v;
    return TRUE;
}

BOOL xRegistry::Write(LPCWSTR name, const zRect& rect)
{
    if (!m_hKey || m_bReadOnly) return FALSE;
    BYTE data[16];
    const LONG v[4] = {rect.left, rect.top, rect.right, rect.bottom};
    for (int i = 0; i < 4; ++i)
        for (int b = 0; b < 4; ++b) data[i * 4 + b] = (BYTE)((DWORD)v[i] >> (8 * b));
    return ::RegSetValueExW(m_hKey, name, 0, REG_BINARY, data, sizeof(data)) == ERROR_SUCCESS;
}

BOOL xRegistry::Write(LPCWSTR name, int value)
{
    if (!m_hKey || m_bReadOnly) return FALSE;
    BYTE data[4];
    for (int b = 0; b < 4; ++b) data[b] = (BYTE)((DWORD)value >> (8 * b));
    return ::RegSetValueExW(m_hKey, name, 0, REG_DWORD, data, sizeof(data)) == ERROR_SUCCESS;
}
