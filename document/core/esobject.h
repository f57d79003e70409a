#pragma once
// The object family every model object of the document library derives from: esTypedObject
// (a 16-bit type code), esObject (place in the tree, modified flag, undo identifier and the
// virtual operations every container, serializer, undo record and dialog relies on),
// esGraphObject (layout rectangles) and esUnitObject (pending-update flags), plus the message
// record that broadcasts changes of shared state down the tree.
//
// The order of the virtual operations is a contract: later classes of the library append to
// it, so new virtuals go at the end of the class that introduces them.
//
// Objects never hold pointers to each other in undo records: they are named by their undo
// identifier, an index into the object table of the open undo history (esUndo). The active
// history is process-wide (esObject::m_pUndo) and is only set while its critical section is
// held (esUndo::Open to esUndo::Close), so identifier work happens on one thread at a time.
#include <windows.h>
#include <functional>
#include "base/zgeometry.h"
#include "base/zobject.h"

class zArchive;
class esUndo;
class esStyleSheet;
class esPropManager;
class esStyleExchanger;
class esMessage;

// A 16-bit type code on top of the class-name identity of zObject. Each concrete class sets
// its code in its constructor; containers write it ahead of a child and hand it to
// CreateObject on reading.
class esTypedObject : public zObject
{
public:
    esTypedObject() : m_wType(0) {}

    ZOBJECT_IDENTITY_DECL(esTypedObject);

    WORD type() const { return m_wType; }
    int Is(WORD a) const { return m_wType == a; }
    int Is(WORD a, WORD b) const { return m_wType == a || m_wType == b; }
    int Is(WORD a, WORD b, WORD c) const { return m_wType == a || m_wType == b || m_wType == c; }
    int IsNot(WORD a) const { return !Is(a); }
    int IsNot(WORD a, WORD b) const { return !Is(a, b); }
    int IsNot(WORD a, WORD b, WORD c) const { return !Is(a, b, c); }

protected:
    WORD m_wType;
};

// What write stores into a fresh archive without a style sheet, as bytes on the C run-time heap
// (the caller frees them), with their count: the snapshot form of objects, brushes and liquids.
BYTE* esStoreToBlock(const std::function<void(zArchive&)>& write, int& size);

class esObject : public esTypedObject
{
public:
    esObject() : m_pParent(nullptr), m_bModified(1), m_nID(0) {}
    // Every field is copied as it is, the undo identifier included: the copy shares it until
    // Recycle or SetID gives it its own.
    esObject(const esObject&) = default;
    esObject& operator=(const esObject&) = default;
    // Clears the object's entry in the active undo table when that entry is this object.
    ~esObject() override;

    ZOBJECT_IDENTITY_DECL(esObject);

    // ------------------------------------------------ virtual operations, in slot order
    // Marks in the sheet every style index the object uses.
    virtual void CollectStyles(esStyleSheet* sheet) const;
    // Records the object's deletion in the active undo (an esUnDel) when one is open.
    virtual void SetUnDelInfo();
    virtual void LoadProp(esPropManager* bag, DWORD flags);
    virtual void SaveProp(esPropManager* bag, DWORD flags);
    virtual void ExecuteCommand(int command);
    virtual void CopyFrom(const esObject* other, esStyleExchanger* exchanger);
    // 1 when an animation role was removed.
    virtual int DeleteRole();
    // Applies a raw undo data record and returns the data of the reverse record (may be the
    // given block, changed in place; the code and size may change too). The block comes from
    // the C run-time heap. The default applies nothing and returns null.
    virtual void* Undata(WORD& code, void* data, int& size);
    // Applies a property record: writes the code and the current value into out, then reads the
    // old value from in (positioned behind the code) and applies it. Unknown codes go to the base.
    virtual void Undo(WORD code, zArchive& out, zArchive& in);
    // Undo identifier of the next sibling, 0 when there is none.
    virtual int GetNextObjID();
    virtual void Detach();
    virtual void Insert(esObject* obj, esObject* after, int flags);
    // With no sheet and an open undo (undo snapshots only) the undo identifier travels; derived
    // classes write their own fields around it.
    virtual void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);
    // Marks the object and climbs to the parent while the flag was clear, or always when forced.
    virtual void SetModifiedFlags(int force);
    // Receives a broadcast message; nonzero when the object is (now) modified.
    virtual int OnMessage(esMessage* msg, DWORD pass);
    // The base comparison every override requires first: equal type codes.
    virtual int IsEqual(esObject* other, esStyleSheet* sheet);
    virtual int IsBatchble() const;
    // This object when it answers the level, else the parent's answer; null at the root.
    virtual esObject* SearchUp(UINT level);
    // Factory for child objects by type code; null for codes the class does not know.
    virtual esObject* CreateObject(WORD type) const;
    // Detaches and deletes the object; returns what replaces it in the caller's hands (null).
    virtual esObject* DeleteSlef(int flags, int mode);
    // Clears the flag; with upward set the whole chain to the root follows.
    virtual void EraseModifyFlags(int upward);

    // ------------------------------------------------ the tree
    esObject* GetParent() const { return m_pParent; }
    void SetParent(esObject* parent) { m_pParent = parent; }
    int IsParent(esObject* p) const { return m_pParent == p; }
    esObject* GetGrand() const { return m_pParent ? m_pParent->m_pParent : nullptr; }
    // 1 when p is a proper ancestor; 0 for null.
    int InAbove(esObject* p) const;
    // This object or the nearest ancestor with the type code, else null.
    esObject* GetAboveObject(WORD type);
    // This object or the nearest ancestor that is a kind of name, else null.
    esObject* GetAboveObject(const WCHAR* name);
    // The direct child of ancestor on the path down to this object (this object when ancestor is
    // its parent); null when ancestor is this object or not above it.
    esObject* GetChildAt(const esObject* ancestor);

    int IsModified() const { return m_bModified; }

    // ------------------------------------------------ undo identifiers
    // With peek set the stored identifier; otherwise one is handed out from the active table
    // when the object has none yet.
    int GetID(int peek);
    // Only under an open undo, and only when id differs: takes id and enters itself there.
    void SetID(int id);
    // Gives up the identifier (and its table entry under an open undo).
    void Recycle();
    void SetUnAddInfo();

    // ------------------------------------------------ copies through the archive
    // The object's undo snapshot bytes (C run-time heap, the caller frees them) and their count.
    BYTE* GetObjData(int& size);
    // Loads the object from such bytes, which stay the caller's; a nonzero skipCode drops the
    // type code the writer put ahead.
    void SetObjData(BYTE* data, int size, WORD skipCode);
    // Stores this object with the sheet and loads target from the bytes, with the active undo
    // set aside and the sheet in clone mode meanwhile.
    void CloneObject(esObject* target, esStyleSheet* sheet, WORD skipCode);

    // Sends a message to this object (and, through the containers' receivers, to the tree
    // beneath it). The parameters are pointer-sized: some carry sheets and property bags.
    int SendEpMessage(esStyleSheet* sheet, UINT code, UINT_PTR first, LONG_PTR second);

    // 1 when a file of this packed version (major.minor.build.revision) can be read; a newer
    // revision is refused, with message 2597 when showMsg is set.
    static int IsCanRead(DWORD version, int showMsg);
    // Returns the previous active undo.
    static esUndo* SetActiveUndo(esUndo* undo);
    static esUndo* GetUndo() { return m_pUndo; }

    // The undo history open at the moment; null when none is.
    static esUndo* m_pUndo;

protected:
    // Borrowed: the owner in the tree.
    esObject* m_pParent;
    int m_bModified;
    int m_nID;
};

// A drawable object: its own extent and the area it may paint. The modified flag doubles as the
// mark of a stale layout.
class esGraphObject : public esObject
{
public:
    esGraphObject() {}

    ZOBJECT_IDENTITY_DECL(esGraphObject);

    // Recomputes the solid and bounding rectangles.
    virtual void RecalcLayout() = 0;

    // With recalc set and the object modified, the layout is recomputed first.
    const zRect& GetSolidRect(int recalc);
    const zRect& GetBounding(int recalc);

protected:
    // Clears the modified flag; 0 when the rectangle equals the (normalised) current one, else it
    // is stored as given and the result is 1.
    int SetSolidRect(RECT* rect);
    // Stored normalised and inflated by 100 on every side; then the flag is erased.
    void SetBoundingRect(RECT* rect);
    // Moves the solid rectangle only.
    void OffsetObjRect(int dx, int dy);

    zRect m_rcSolid;
    zRect m_rcBounding;
};

// An object with a word of pending-update flags whose meanings derived classes assign.
class esUnitObject : public esObject
{
public:
    esUnitObject() : m_dwUpFlags(0) {}

    ZOBJECT_IDENTITY_DECL(esUnitObject);

    // Its undo history committed, undid or redid a set; clears bits 0xF0.
    virtual void OnUnrecChange();

    void SetUpFlags(DWORD mask) { m_dwUpFlags |= mask; }
    void RemoveUpFlags(DWORD mask) { m_dwUpFlags &= ~mask; }
    DWORD GetUpFlags(DWORD mask) const { return m_dwUpFlags & mask; }
    // 1 when none of the mask's bits is set.
    int CheckUpdate(DWORD mask) const { return (m_dwUpFlags & mask) == 0; }
    // Test-and-set: sets the mask's bits and returns those that were already set.
    DWORD TakeUpFlags(DWORD mask)
    {
        DWORD was = m_dwUpFlags & mask;
        m_dwUpFlags |= mask;
        return was;
    }

protected:
    DWORD m_dwUpFlags;
};

// Message codes sent down the object tree.
enum : UINT
{
    EPM_SHAPE_ADDED = 265,
    EPM_FONTSHEET_CHANGED = 268,
    EPM_CELL_LAYOUT_RESTORED = 269,
    EPM_TEXTSTYLE_CHANGED2 = 270,
    EPM_TEXTSTYLE_CHANGED = 271,
    EPM_STYLE_REPLACED = 272,
    EPM_HIDDEN_SWITCHED = 273,
    EPM_PARASTYLE_CHANGED = 274,
    EPM_SAVE_LABEL_PROP = 275,
    EPM_NUMBER_SEPARATOR = 276,
};

// One broadcast: the sheet it travels in, the code and two pointer-sized parameters. The result
// word is 0 and never read; receivers answer through their return value.
class esMessage
{
public:
    esMessage(esStyleSheet* sheet, UINT code, UINT_PTR first, LONG_PTR second)
        : m_nCode(code), m_wParam(first), m_lParam(second), m_nResult(0), m_pSheet(sheet)
    {
    }
    esMessage(const esMessage&) = default;
    esMessage& operator=(const esMessage&) = default;

    esStyleSheet* GetSheet() const { return m_pSheet; }
    UINT GetCode() const { return m_nCode; }
    UINT_PTR GetFirst() const { return m_wParam; }
    LONG_PTR GetSecond() const { return m_lParam; }

    UINT m_nCode;
    UINT_PTR m_wParam;
    LONG_PTR m_lParam;
    int m_nResult;
    // Borrowed.
    esStyleSheet* m_pSheet;
};
