#pragma once
// The property bag's items and groups: a dialog and the selected objects exchange property
// values through groups of typed items. Groups have 16-bit ids with a low byte of 0; their
// items carry the group's id in their high byte.
#include <windows.h>

class esBrushInfo;

class esPropItem
{
public:
    explicit esPropItem(WORD id) : m_wID(id), m_nModify(1), m_nLabel(0), m_nValueKind(0), m_pNext(nullptr) {}
    esPropItem(const esPropItem&) = delete;
    esPropItem& operator=(const esPropItem&) = delete;
    virtual ~esPropItem() {}

    virtual esBrushInfo* GetBrushInfo() { return nullptr; }
    virtual const WCHAR* GetStringValue() { return nullptr; }
    virtual int GetIntValue() { return 0; }
    virtual double GetDoubleValue() { return 0; }
    virtual DWORD GetDWordValue() { return 0; }
    virtual void* GetData(int&) { return nullptr; }
    virtual void SetValue(DWORD) {}
    virtual void SetValue(int) {}
    virtual void SetValue(double) {}
    virtual void SetValue(const WCHAR*) {}

    WORD GetID() const { return m_wID; }
    // 1 only for an existing item that the dialog set (state 0).
    int IsModified() const { return m_nModify == 0 ? 1 : 0; }
    int GetModifyState() const { return m_nModify; }
    void SetModifyState(int state) { m_nModify = state; }
    int GetLabelKind() const { return m_nLabel; }
    int GetValueKind() const { return m_nValueKind; }
    esPropItem* GetNext() const { return m_pNext; }

protected:
    friend class esPropGroup;
    WORD m_wID;
    // 1 loaded, above 1 the objects disagree, 0 set by the dialog.
    int m_nModify;
    int m_nLabel;
    int m_nValueKind;
    esPropItem* m_pNext;
};

class esPropDWordItem : public esPropItem
{
public:
    // The label kind comes from the id; the caption from the host (0 without one).
    explicit esPropDWordItem(WORD id);
    DWORD GetDWordValue() override { return m_dwValue; }
    void SetValue(DWORD value) override { m_dwValue = value; }
    void SetValue(int value) override { m_dwValue = (DWORD)value; }
    using esPropItem::SetValue;
    UINT GetStringID() const { return m_nStringID; }

private:
    UINT m_nStringID;
    DWORD m_dwValue;
};

// Owns its items.
class esPropGroup
{
public:
    explicit esPropGroup(WORD id) : m_pNext(nullptr), m_pFirst(nullptr), m_pLast(nullptr), m_wID(id) {}
    esPropGroup(const esPropGroup&) = delete;
    esPropGroup& operator=(const esPropGroup&) = delete;
    ~esPropGroup();

    WORD GetID() const { return m_wID; }
    // Appends the item; the group owns it from now on.
    void AddNew(esPropItem* item);
    // Null unless id belongs to this group; else its first item with that id.
    esPropItem* Find(WORD id) const;
    int IsEmpety() const { return m_pFirst ? 0 : 1; }

private:
    // The next group of the property manager that keeps the groups (linked by it, not here).
    [[maybe_unused]] esPropGroup* m_pNext;
    esPropItem* m_pFirst;
    esPropItem* m_pLast;
    WORD m_wID;
};
