#pragma once
// The property bag: a dialog and the selected objects exchange property values through it.
//
// A dialog makes an esPropManager, the selected objects fill it (LoadProp), each adding its
// values to groups of typed items; an item that receives different values from different
// objects counts the disagreement in its modify state. The dialog writes the user's changes
// back (UpdateItem, modify state 0) and the objects apply only those items (SaveProp). Groups
// have 16-bit ids with a low byte of 0; their items carry the group's id in their high byte,
// and an item's id doubles as the undo code its old value is recorded under.
//
// Items own their values (strings, byte blocks, value objects, brush descriptions), groups own
// their items and the manager owns its groups: none of them is copyable, as a copy would share
// what its source deletes.
#include <windows.h>
#include <functional>
#include <vector>
#include "base/znocopy.h"
#include "base/zstring.h"

class esBrushInfo;
class esBrush;
class esObject;
class esStyleSheet;

// A property value that is an object of its own (a style, a list): compared, never copied.
class esProObj
{
public:
    esProObj() = default;
    Z_NO_COPY(esProObj);
    virtual ~esProObj() {}
    virtual int IsEqual(const esProObj* other) const = 0;
};

class esPropItem
{
public:
    explicit esPropItem(WORD id) : m_wID(id), m_nModify(1), m_nLabel(0), m_nValueKind(0), m_pNext(nullptr) {}
    Z_NO_COPY(esPropItem);
    virtual ~esPropItem() {}

    virtual esBrushInfo* GetBrushInfo() { return nullptr; }
    virtual const WCHAR* GetStringValue() { return nullptr; }
    virtual int GetIntValue() { return 0; }
    virtual double GetDoubleValue() { return 0; }
    virtual DWORD GetDWordValue() { return 0; }
    // The block and its length; the length is left alone when the item holds no block.
    virtual void* GetData(int&) { return nullptr; }
    virtual esProObj* GetObj() { return nullptr; }
    virtual void SetValue(DWORD) {}
    virtual void SetValue(int) {}
    virtual void SetValue(double) {}
    virtual void SetValue(const WCHAR*) {}
    // Takes the object over (deleting the one held).
    virtual void SetObj(esProObj*) {}
    // Copies the bytes.
    virtual void SetData(const void*, int) {}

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

class esPropIntItem : public esPropItem
{
public:
    // The descriptor, both parameters and the range come from the id.
    explicit esPropIntItem(WORD id);
    int GetIntValue() override { return m_nValue; }
    void SetValue(DWORD value) override { m_nValue = (int)value; }
    void SetValue(int value) override { m_nValue = value; }
    using esPropItem::SetValue;
    int GetParamA() const { return m_nParamA; }
    int GetParamB() const { return m_nParamB; }
    int GetMin() const { return m_nMin; }
    int GetMax() const { return m_nMax; }

private:
    int m_nParamA;
    int m_nParamB;
    int m_nMin;
    int m_nMax;
    int m_nValue;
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

class esPropStringItem : public esPropItem
{
public:
    explicit esPropStringItem(WORD id) : esPropItem(id) {}
    const WCHAR* GetStringValue() override { return m_strValue; }
    void SetValue(const WCHAR* value) override { m_strValue = value ? value : u""; }
    using esPropItem::SetValue;

private:
    zwstr m_strValue;
};

class esPropDoubleItem : public esPropItem
{
public:
    explicit esPropDoubleItem(WORD id) : esPropItem(id), m_dValue(0) {}
    double GetDoubleValue() override { return m_dValue; }
    void SetValue(DWORD value) override { m_dValue = (double)value; }
    void SetValue(int value) override { m_dValue = (double)value; }
    void SetValue(double value) override { m_dValue = value; }
    using esPropItem::SetValue;

private:
    double m_dValue;
};

class esPropObjItem : public esPropItem
{
public:
    explicit esPropObjItem(WORD id) : esPropItem(id), m_pObj(nullptr) {}
    ~esPropObjItem() override { delete m_pObj; }
    esProObj* GetObj() override { return m_pObj; }
    void SetObj(esProObj* obj) override;

private:
    // Owned.
    esProObj* m_pObj;
};

class esPropDataItem : public esPropItem
{
public:
    explicit esPropDataItem(WORD id) : esPropItem(id) {}
    void* GetData(int& length) override;
    void SetData(const void* data, int length) override;

private:
    // Empty for no block.
    std::vector<BYTE> m_data;
};

// The fill of the selected objects: a brush description whose aspects record which of them
// every object agreed on. Item id 0x501.
class esPropBrushItem : public esPropItem
{
public:
    // Takes the description over; modify state 0 (to be applied).
    explicit esPropBrushItem(esBrushInfo* info);
    // A new description filled by the brush (when not null); modify state 1.
    explicit esPropBrushItem(esBrush* brush);
    ~esPropBrushItem() override;
    esBrushInfo* GetBrushInfo() override { return m_pInfo; }
    // A further object's brush merges into the description; a null brush makes aspect 1 mixed
    // when the description has a type.
    void SetBrush(esBrush* brush);

    static const WORD kID = 0x501;

private:
    // Owned.
    esBrushInfo* m_pInfo;
};

// Owns its items.
class esPropGroup
{
public:
    explicit esPropGroup(WORD id) : m_pNext(nullptr), m_pFirst(nullptr), m_pLast(nullptr), m_wID(id), m_nObjCount(0), m_pObj(nullptr) {}
    Z_NO_COPY(esPropGroup);
    ~esPropGroup();

    WORD GetID() const { return m_wID; }
    // Appends the item; the group owns it from now on.
    void AddNew(esPropItem* item);
    // One object's value: a new item with modify state 1, or the existing item's state grows
    // by 1 when the value differs. A given object is taken over (deleted when not kept).
    esPropItem* AddItem(WORD id, DWORD value);
    esPropItem* AddItem(WORD id, int value);
    esPropItem* AddItem(WORD id, double value);
    esPropItem* AddItem(WORD id, const zwstr& value);
    esPropItem* AddItem(WORD id, const void* data, int length);
    esPropItem* AddItem(WORD id, esProObj* obj);
    // The dialog's value; with modified set the item is to be applied (state 0).
    esPropItem* UpdateItem(WORD id, DWORD value, int modified);
    esPropItem* UpdateItem(WORD id, int value, int modified);
    esPropItem* UpdateItem(WORD id, double value, int modified);
    esPropItem* UpdateItem(WORD id, const zwstr& value, int modified);
    esPropItem* UpdateItem(WORD id, const void* data, int length, int modified);
    esPropItem* UpdateItem(WORD id, esProObj* obj, int modified);
    // Null unless id belongs to this group; else its first item with that id.
    esPropItem* Find(WORD id) const;
    void RemoveItem(WORD id);
    // 1 when some item is to be applied.
    int HasModify() const;
    // Until the function returns nonzero.
    void EnumItem(const std::function<int(esPropItem*)>& visit) const;
    void EnumItemInfo(const std::function<int(WORD id, int state)>& visit) const;
    // Counts the object when it is not the one counted last.
    void CountObjCount(esObject* obj);
    esObject* GetObj() const { return m_pObj; }
    int GetObjCount() const { return m_nObjCount; }
    int IsEmpety() const { return m_pFirst ? 0 : 1; }
    void SetAllModifyFlags(int state);

protected:
    friend class esPropManager;
    void RemoveAllItems();

private:
    template <class Make, class Differs> esPropItem* Contribute(WORD id, Make make, Differs differs);
    template <class Make, class Set> esPropItem* Update(WORD id, int modified, Make add, Set set);
    // A number item of the kind: added, or counted as modified when its value differs.
    template <class Item, class Value>
    esPropItem* AddValue(WORD id, Value value, Value (esPropItem::*get)());

    // The next group of the manager (linked by the manager).
    esPropGroup* m_pNext;
    esPropItem* m_pFirst;
    esPropItem* m_pLast;
    WORD m_wID;
    int m_nObjCount;
    // The object counted last; borrowed, only compared.
    esObject* m_pObj;
};

// The item id of the group when the dialog set it (to be applied), else null.
inline esPropItem* esModifiedItem(const esPropGroup* group, WORD id)
{
    esPropItem* item = group ? group->Find(id) : nullptr;
    return item && item->IsModified() ? item : nullptr;
}

// An item's value as a number, whether it was added as an int or a DWORD.
inline int esPropItemValue(esPropItem* item)
{
    return dynamic_cast<esPropIntItem*>(item) ? item->GetIntValue() : (int)item->GetDWordValue();
}

// One caller-defined type of the selected objects and how many there are.
struct tagPTYPE
{
    DWORD dwType;
    int nCount;
};

// Owns its groups.
class esPropManager
{
public:
    // The sheet is borrowed and may be null.
    explicit esPropManager(esStyleSheet* sheet = nullptr);
    Z_NO_COPY(esPropManager);
    ~esPropManager();

    esStyleSheet* GetSheet() const { return m_pSheet; }
    // The group, made and appended when missing; the object (when given) is counted in it.
    esPropGroup* GetPropGroup(WORD id, esObject* obj);
    esPropGroup* FindGroup(WORD id) const;
    // The first group from 0x1100 up when every counted object reported into it; else null.
    esPropGroup* FindPrivateProp() const;
    void RemoveAllItems();
    int IsEmpety() const { return m_pFirst ? 0 : 1; }
    void SetAllModifyFlags(int state);
    // Counts one object of the type, keeping the entries sorted by type; with activate the
    // entry becomes the active one.
    void CountType(DWORD type, int activate);
    void EnumTypes(const std::function<void(DWORD type, int count)>& visit) const;
    // 0xFFFFFFFF without an active type; 0 when the active index lies beyond the entries.
    DWORD GetApplyType() const;
    void SetupMessage(DWORD flags) { m_dwMessage |= flags; }
    DWORD GetMessageFlags() const { return m_dwMessage; }
    // Tells the document of changed paragraph styles (flag 0x100000); the flags are cleared.
    void CheckSendMessage();
    DWORD GetParam() const { return m_dwParam; }
    void SetParam(DWORD param) { m_dwParam = param; }
    void* GetMutex() const { return m_pMutex; }
    // 0 when a handle is set already.
    int SetMutex(void* mutex);
    void CountObject() { ++m_nObjCount; }
    int GetObjCount() const { return m_nObjCount; }

protected:
    void AddNew(esPropGroup* group);

private:
    // Borrowed.
    esStyleSheet* m_pSheet;
    DWORD m_dwMessage;
    DWORD m_dwParam;
    int m_nActiveType;
    std::vector<tagPTYPE> m_types;
    // Borrowed; the caller's.
    void* m_pMutex;
    int m_nObjCount;
    esPropGroup* m_pFirst;
    esPropGroup* m_pLast;
};
