#pragma once
// Values that toolbar buttons carry besides their command (a colour, a pen width, a font size),
// kept outside the buttons in the program's value store so that the command handler reads what
// the user chose; and the parameters of commands that are sent, not posted.
//
// Value flow: the program enters its values at start (AddNew), buttons borrow the value of
// their key (Find) and draw from it; a pick stores the value (SetValue) and, for an
// xBtnValueEx, marks it posted (OnPostCommand) before the command is posted; the handler reads
// the posted value and flags, or makes the posted value the default (SetAsDefValue) when there
// is nothing to apply it to.
//
// Command parameters: the sender sets xCommandParameters::m_nCmdID and one parameter, then sends
// WM_COMMAND; the handler acts only when m_nCmdID is its own id (Take), so a stale parameter is
// never taken for a command that did not set it.
//
// Ownership: the store owns its values and deletes them; buttons hold plain pointers and must not
// outlive it. Neither values nor the store are copied: a copied store would delete its values
// twice, and a copied value would carry the store's chain link. User-interface thread only.
#include <afxwin.h>
#include "base/znocopy.h"
#include "base/zobject.h"

// A value key; the program defines the keys, the store only compares them.
typedef DWORD eValID;

class xButtonValue : public zObject
{
public:
    // A value with no successor.
    xButtonValue(eValID key, DWORD value) : m_key(key), m_value(value) {}
    Z_NO_COPY(xButtonValue);
    ~xButtonValue() override = default;

    static const WCHAR* ID() { return u"xButtonValue"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    eValID GetKey() const { return m_key; }
    DWORD GetValue() const { return m_value; }
    // 0 when v is the stored value; else stores it and answers 1.
    BOOL SetValue(DWORD v);

protected:
    eValID m_key;
    DWORD m_value;
    xButtonValue* m_pNext = nullptr; // the store's chain

    friend class xValueManager;
};

class xBtnValueEx : public xButtonValue
{
public:
    // Value, default and posted value all equal value; no post flags.
    xBtnValueEx(eValID key, DWORD value)
        : xButtonValue(key, value), m_dwDefValue(value), m_dwPosValue(value), m_dwPosFlags(0)
    {
    }

    static const WCHAR* ID() { return u"xBtnValueEx"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    DWORD GetDefValue() const { return m_dwDefValue; }
    void SetDefValue(DWORD value) { m_dwDefValue = value; }
    // The posted value becomes the default.
    void SetAsDefValue() { m_dwDefValue = m_dwPosValue; }
    DWORD GetPosValue() const { return m_dwPosValue; }
    DWORD GetPosFlags() const { return m_dwPosFlags; }
    // The current value becomes the posted one, with the sender's flags (colour buttons post 3).
    void OnPostCommand(DWORD flags)
    {
        m_dwPosValue = m_value;
        m_dwPosFlags = flags;
    }

protected:
    DWORD m_dwDefValue;
    DWORD m_dwPosValue;
    DWORD m_dwPosFlags;
};

class xValueManager
{
public:
    xValueManager() = default;
    // Deletes every value in chain order.
    virtual ~xValueManager();
    Z_NO_COPY(xValueManager);

    // The first value with the key; null when none.
    xButtonValue* Find(eValID key) const;
    // The stored value; for a new key a plain value of def is appended and def answered.
    DWORD GetValue(eValID key, DWORD def);
    // The key's value object with its value set (appended as a plain value for a new key).
    // The third argument is not used.
    xButtonValue* SetValue(eValID key, DWORD value, BOOL = FALSE);
    // Takes v: appended and answered for a new key; for a key already stored v is deleted and the
    // stored value answered, so the caller must use the answer.
    xButtonValue* AddNew(xButtonValue* v);

protected:
    xButtonValue* Add(eValID key, DWORD value);

private:
    void Append(xButtonValue* v);

    xButtonValue* m_pFirst = nullptr; // owned, with the whole chain
    xButtonValue* m_pLast = nullptr;
};

// The one waiting parameter of a command being sent.
class xCommandParameters
{
public:
    xCommandParameters() = delete;

    // TRUE, clearing m_nCmdID, when the waiting parameter is id's; FALSE, touching nothing,
    // otherwise. The handler then reads the parameter.
    static BOOL Take(UINT id)
    {
        if (id == 0 || m_nCmdID != id) return FALSE;
        m_nCmdID = 0;
        return TRUE;
    }
    // Table popups pack two 1-based counts: the first in the high 16 bits.
    static DWORD PackCounts(int first, int second) { return ((DWORD)(WORD)first << 16) | (WORD)second; }

    static UINT m_nCmdID; // 0 when none waits
    static int m_intParam;
    static DWORD m_dwParam;
    static CString m_strParam;
};

class xFavoriteBoxPnael;

// The favourite pens or brushes a colour panel offers; the program implements it.
class xFavoriteStyleManager
{
public:
    xFavoriteStyleManager() = default;
    virtual ~xFavoriteStyleManager() = default;
    Z_NO_COPY(xFavoriteStyleManager);

    // Draws favourite `index` in rect, or the slot for a new one when index is the count.
    virtual void DrawFavorite(CDC* dc, RECT* rect, int index) = 0;
    // Applies favourite `index` to a button's value, or keeps the value as a new favourite past
    // the last one; non-zero when the value changed.
    virtual BOOL ApplyFavorite(zObject* value, int index) = 0;
    // One box per favourite and one for a new favourite.
    virtual BOOL FillFavoriteBox(xFavoriteBoxPnael* box) = 0;

    int GetCount() const { return m_nCount; }
    void EnableTransparent(BOOL enable) { m_bTransparent = enable; }
    BOOL IsTransparent() const { return m_bTransparent; }

protected:
    int m_nCount = 0;
    BOOL m_bTransparent = TRUE;
};
