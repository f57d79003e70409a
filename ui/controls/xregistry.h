#pragma once
// The framework's typed registry store over one key of the per-user (or the local-machine) tree:
// ints as REG_DWORD, text as REG_SZ, bytes and rectangles as REG_BINARY, and the serializable
// kinds as the archive's bytes. It also lists value and subkey names and deletes whole trees.
//
// The current key starts as the root; Open and CreateKey move it to a subkey of itself. Values
// are outside input: every reader checks the stored size before it uses a byte, the archive
// readers never read past the value, and the object reader makes only registered serial classes.
// The store owns its open key and closes it when it is closed or destroyed; it is not copied.
#include <afxwin.h>
#include <afxcoll.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"

class xRegistry : public CObject
{
    DECLARE_DYNCREATE(xRegistry)
public:
    // The root is HKEY_LOCAL_MACHINE when admin is nonzero, else HKEY_CURRENT_USER.
    xRegistry(BOOL admin, BOOL readOnly);
    // Closes the key.
    ~xRegistry() override;
    Z_NO_COPY(xRegistry);

    // Set by the holder that made the store (the default constructor is for dynamic creation).
    void SetAdmin(BOOL admin);
    void SetReadOnly(BOOL readOnly) { m_bReadOnly = readOnly; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    BOOL IsAdmin() const { return m_bAdmin; }
    void SetUserValue(DWORD value) { m_dwUserValue = value; }
    DWORD GetUserValue() const { return m_dwUserValue; }
    // The path last given to Open, unchanged.
    const CString& GetPath() const { return m_strPath; }
    // The key path Open and CreateKey use: the path without one trailing backslash.
    static CString KeyPath(LPCWSTR path);
    // TRUE while a key (the root included) is current.
    BOOL IsOpen() const { return m_hKey != nullptr; }

    // Appends the names of the current key's values; FALSE when it has none.
    virtual BOOL ReadKeyValues(CStringArray& names);
    virtual BOOL VerifyKey(LPCWSTR path);
    virtual BOOL VerifyValue(LPCWSTR name);
    // Opens or creates the subkey (one trailing backslash removed); FALSE on a read-only store.
    virtual BOOL CreateKey(LPCWSTR path);
    // Opens an existing subkey (one trailing backslash removed); on failure the key stays.
    virtual BOOL Open(LPCWSTR path);
    virtual void Close();
    virtual BOOL DeleteValue(LPCWSTR name);
    // Deletes the key and everything below it, from the root chosen by admin.
    virtual BOOL DeleteKey(LPCWSTR path, BOOL admin);

    virtual BOOL Write(LPCWSTR name, CObject* object);
    virtual BOOL Write(LPCWSTR name, CObject& object);
    virtual BOOL Write(LPCWSTR name, CObList& list);
    virtual BOOL Write(LPCWSTR name, BYTE* data, UINT size);
    // The point's x and y as the archive's five-element DWORD array.
    virtual BOOL Write(LPCWSTR name, POINT*& point);
    virtual BOOL Write(LPCWSTR name, const zRect& rect);
    // A 32-bit count, then one 16-bit value per element.
    virtual BOOL Write(LPCWSTR name, CWordArray& words);
    virtual BOOL Write(LPCWSTR name, CByteArray& bytes);
    virtual BOOL Write(LPCWSTR name, CDWordArray& dwords);
    virtual BOOL Write(LPCWSTR name, CStringArray& strings);
    virtual BOOL Write(LPCWSTR name, CStringList& strings);
    virtual BOOL Write(LPCWSTR name, LPCWSTR text);
    virtual BOOL Write(LPCWSTR name, DWORD value);
    virtual BOOL Write(LPCWSTR name, int value);

    // A new object of a registered serial class (the caller owns it and checks its kind).
    virtual BOOL Read(LPCWSTR name, CObject*& object);
    virtual BOOL Read(LPCWSTR name, CObject& object);
    virtual BOOL Read(LPCWSTR name, CObList& list);
    // An array made with new[] (the caller deletes it), or none for an empty value.
    virtual BOOL Read(LPCWSTR name, BYTE** data, UINT* size);
    virtual BOOL Read(LPCWSTR name, zRect& rect);
    // Sets the x and y of the point the pointer addresses.
    virtual BOOL Read(LPCWSTR name, POINT*& point);
    virtual BOOL Read(LPCWSTR name, CByteArray& bytes);
    virtual BOOL Read(LPCWSTR name, CWordArray& words);
    virtual BOOL Read(LPCWSTR name, CDWordArray& dwords);
    virtual BOOL Read(LPCWSTR name, CStringArray& strings);
    virtual BOOL Read(LPCWSTR name, CStringList& strings);
    // The text up to its terminating zero; TRUE (empty) for an empty value, FALSE for a missing one.
    virtual BOOL Read(LPCWSTR name, CString& text);
    // At most 4 bytes of any type, as stored (zero-filled above a shorter value).
    virtual BOOL Read(LPCWSTR name, DWORD& value);
    virtual BOOL Read(LPCWSTR name, int& value);

    // Appends the names of the current key's subkeys; FALSE when it has none.
    virtual BOOL ReadSubKeys(CStringArray& names);

protected:
    xRegistry() = default;

private:
    // The shared form of the serializable kinds.
    BOOL WriteSerialized(LPCWSTR name, CObject& object);
    BOOL ReadSerialized(LPCWSTR name, CObject& object);
    // Access of Open and VerifyKey.
    REGSAM OpenAccess() const;
    // The root of the admin flag.
    static HKEY Root(BOOL admin);
    BOOL IsRootKey() const;

    HKEY m_hKey = HKEY_CURRENT_USER; // owned unless it is the root
    BOOL m_bAdmin = FALSE;
    CString m_strPath;
    BOOL m_bReadOnly = TRUE;
    DWORD m_dwUserValue = 0;
};
