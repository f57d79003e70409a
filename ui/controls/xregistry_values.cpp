// The registry store's plain kinds: bytes, text, 32-bit numbers, rectangles and word arrays,
// each stored little-endian whatever the machine.
#include "ui/controls/xregistry.h"

#include <vector>

namespace
{
void RegPutU32(BYTE* at, DWORD v)
{
    for (int b = 0; b < 4; ++b) at[b] = (BYTE)(v >> (8 * b));
}

DWORD RegGetU32(const BYTE* at)
{
    return (DWORD)at[0] | (DWORD)at[1] << 8 | (DWORD)at[2] << 16 | (DWORD)at[3] << 24;
}
} // namespace

BOOL xRegistry::Write(LPCWSTR name, BYTE* data, UINT size)
{
    if (m_bReadOnly || !m_hKey || (!data && size)) return FALSE;
    return ::RegSetValueExW(m_hKey, name, 0, REG_BINARY, data, size) == ERROR_SUCCESS;
}

BOOL xRegistry::Write(LPCWSTR name, LPCWSTR text)
{
    if (m_bReadOnly || !m_hKey) return FALSE;
    const CString value(text ? text : u"");
    std::vector<BYTE> data((size_t)value.GetLength() * 2 + 2, 0);
    for (int i = 0; i < value.GetLength(); ++i)
    {
        data[(size_t)i * 2] = (BYTE)(value[i] & 0xFF);
        data[(size_t)i * 2 + 1] = (BYTE)(value[i] >> 8);
    }
    return ::RegSetValueExW(m_hKey, name, 0, REG_SZ, data.data(), (DWORD)data.size()) == ERROR_SUCCESS;
}

BOOL xRegistry::Write(LPCWSTR name, DWORD value)
{
    if (m_bReadOnly || !m_hKey) return FALSE;
    BYTE data[4];
    RegPutU32(data, value);
    return ::RegSetValueExW(m_hKey, name, 0, REG_DWORD, data, sizeof(data)) == ERROR_SUCCESS;
}

BOOL xRegistry::Write(LPCWSTR name, int value)
{
    return Write(name, (DWORD)value);
}

BOOL xRegistry::Write(LPCWSTR name, const zRect& rect)
{
    if (m_bReadOnly || !m_hKey) return FALSE;
    BYTE data[16];
    const LONG v[4] = {rect.left, rect.top, rect.right, rect.bottom};
    for (int i = 0; i < 4; ++i)
        RegPutU32(data + i * 4, (DWORD)v[i]);
    return ::RegSetValueExW(m_hKey, name, 0, REG_BINARY, data, sizeof(data)) == ERROR_SUCCESS;
}

BOOL xRegistry::Write(LPCWSTR name, CWordArray& words)
{
    if (m_bReadOnly || !m_hKey) return FALSE;
    const size_t count = (size_t)words.GetSize();
    if (count > (0xFFFFFFFFu - 4) / 2) return FALSE;
    std::vector<BYTE> data(4 + 2 * count);
    RegPutU32(data.data(), (DWORD)count);
    for (size_t i = 0; i < count; ++i)
    {
        const WORD w = words[(INT_PTR)i];
        data[4 + 2 * i] = (BYTE)(w & 0xFF);
        data[5 + 2 * i] = (BYTE)(w >> 8);
    }
    return ::RegSetValueExW(m_hKey, name, 0, REG_BINARY, data.data(), (DWORD)data.size()) == ERROR_SUCCESS;
}

BOOL xRegistry::Read(LPCWSTR name, BYTE** data, UINT* size)
{
    if (!data || !size) return FALSE;
    *data = nullptr;
    *size = 0;
    if (!m_hKey) return FALSE;
    DWORD type = 0, length = 0;
    if (::RegQueryValueExW(m_hKey, name, nullptr, &type, nullptr, &length) != ERROR_SUCCESS) return FALSE;
    if (length == 0) return TRUE;
    BYTE* bytes = new BYTE[length];
    DWORD got = length;
    // A value that changed size in between is refused rather than half read.
    if (::RegQueryValueExW(m_hKey, name, nullptr, &type, bytes, &got) != ERROR_SUCCESS || got != length)
    {
        delete[] bytes;
        return FALSE;
    }
    *data = bytes;
    *size = length;
    return TRUE;
}

BOOL xRegistry::Read(LPCWSTR name, CString& text)
{
    text.Empty();
    if (!m_hKey) return FALSE;
    DWORD type = 0;
    BYTE* bytes = nullptr;
    UINT size = 0;
    if (::RegQueryValueExW(m_hKey, name, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS) return FALSE;
    // Only text is read as text; an odd last byte is no character.
    if (type != REG_SZ && type != REG_EXPAND_SZ) return FALSE;
    if (!Read(name, &bytes, &size)) return FALSE;
    CString value;
    for (UINT i = 0; i + 1 < size; i += 2)
    {
        const WCHAR ch = (WCHAR)(bytes[i] | bytes[i + 1] << 8);
        if (!ch) break;
        value += ch;
    }
    delete[] bytes;
    text = value;
    return TRUE;
}

BOOL xRegistry::Read(LPCWSTR name, DWORD& value)
{
    if (!m_hKey) return FALSE;
    BYTE data[4] = {0, 0, 0, 0};
    DWORD type = 0, size = sizeof(data);
    if (::RegQueryValueExW(m_hKey, name, nullptr, &type, data, &size) != ERROR_SUCCESS) return FALSE;
    value = RegGetU32(data);
    return TRUE;
}

BOOL xRegistry::Read(LPCWSTR name, int& value)
{
    DWORD v = 0;
    if (!Read(name, v)) return FALSE;
    value = (int)v;
    return TRUE;
}

BOOL xRegistry::Read(LPCWSTR name, zRect& rect)
{
    if (!m_hKey) return FALSE;
    BYTE data[16];
    DWORD type = 0, size = sizeof(data);
    if (::RegQueryValueExW(m_hKey, name, nullptr, &type, data, &size) != ERROR_SUCCESS) return FALSE;
    if (type != REG_BINARY || size != sizeof(data)) return FALSE;
    rect.SetRect((LONG)RegGetU32(data), (LONG)RegGetU32(data + 4), (LONG)RegGetU32(data + 8), (LONG)RegGetU32(data + 12));
    return TRUE;
}

BOOL xRegistry::Read(LPCWSTR name, CWordArray& words)
{
    words.RemoveAll();
    BYTE* bytes = nullptr;
    UINT size = 0;
    if (!Read(name, &bytes, &size)) return FALSE;
    // The stored count must be the stored length: 4 + 2 x count.
    BOOL ok = size >= 4 && (size - 4) % 2 == 0 && RegGetU32(bytes) == (size - 4) / 2;
    if (ok)
        for (UINT i = 4; i < size; i += 2)
            words.Add((WORD)(bytes[i] | bytes[i + 1] << 8));
    delete[] bytes;
    return ok;
}
