#pragma once
// The framework's registry accessor: one key of the per-user (or the local-machine) tree,
// read-only or read-write, with the few value forms the bars store: ints as REG_DWORD and
// rectangles as REG_BINARY of four little-endian 32-bit ints (left, top, right, bottom).
//
// Values are outside input: a value of another type or size reads as missing. The accessor
// owns its open key and closes it when it is closed or destroyed; it is not copied.
#include <afxwin.h>
#include "base/zgeometry.h"

class xRegistry : public CObject
{
    DECLARE_DYNCREATE(xRegistry)
public:
    xRegistry() = default;
    // Closes the key.
    ~xRegistry() override;
    xRegistry(const xRegistry&) = delete;
    xRegistry& operator=(const xRegistry&) = delete;

    // The tree (HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE) and access of the next Open/CreateKey.
    void SetRoot(HKEY root) { m_hRoot = root; }
    void SetReadOnly(BOOL readOnly) { m_bReadOnly = readOnly; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    // Handed over by the scoped accessor; kept, not used.
    void SetUserValue(DWORD value) { m_dwUser = value; }

    // Opens an existing key (a trailing backslash is ignored); FALSE when it is missing.
    BOOL Open(LPCWSTR path);
    // Opens the key, creating what is missing; FALSE on a read-only accessor.
    BOOL CreateKey(LPCWSTR path);
    void Close();
    BOOL IsOpen() const { return m_hKey != nullptr; }

    BOOL Read(LPCWSTR name, zRect& rect);
    BOOL Read(LPCWSTR name, int& value);
    BOOL Read(LPCWSTR name, DWORD& value);
    BOOL Write(LPCWSTR name, const zRect& rect);
    BOOL Write(LPCWSTR name, int value);

private:
    HKEY m_hRoot = HKEY_CURRENT_USER;
    HKEY m_hKey = nullptr; // owned
    BOOL m_bReadOnly = TRUE;
    DWORD m_dwUser = 0;
};
