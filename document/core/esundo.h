#pragma once
// The undo history of a document (esUndo), its undo set (esUnRecoder) and the records that
// model objects put into it (esUnBase and its kinds).
//
// Records never hold pointers to model objects: they hold 32-bit undo identifiers, indexes into
// the object table that the history shares with its document (entry 0 stays empty, so 0 means
// no object). While a history is open (Open to Close) it is the process's active history
// (esObject::m_pUndo) and holds the one critical section all histories share.
//
// Every data block a record owns comes from the C run-time heap (malloc) and is freed with
// free(); objects that hand blocks to Rec_Data or return them from Undata allocate them so.
//
// The history is a doubly linked list of committed sets, oldest first; the current set divides
// it into what can be undone (it and the older sets) and what can be redone. Replaying a set
// turns its records into their inverses in place, so one set alternates between its undo and
// redo form. The history keeps at least 50 sets and drops the oldest ones beyond that while it
// holds 4096 bytes or more; repeated commands on an unchanged selection fold into the current
// set, and typing merges into the record of the run it continues.
#include <windows.h>
#include <cstring>
#include <functional>
#include "base/zarray.h"
#include "base/zlock.h"
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "base/zstring.h"

class zArchive;
class zMemory;
class zOleDoc;
class esObject;
class esUnitObject;
class esStyleSheet;
class esBaseDoc;
class esUndo;
class esDocument;
class esPropItem;
class esPropGroup;

// Record types, stored ahead of each record's body.
enum : BYTE
{
    ES_UN_ADD = 1,
    ES_UN_DEL = 2,
    ES_UN_RESET = 3,
    ES_UN_ITEM = 4,
    ES_UN_DATA = 5,
    ES_UN_COMMAND = 6,
    ES_UN_MOVE = 7,
};

// A field of a record's body at a byte offset, in the host's order: bodies come from the history
// unaligned, so the field is copied, never read in place.
template <class T> T esRecordField(const void* body, int offset)
{
    T v;
    std::memcpy(&v, static_cast<const BYTE*>(body) + offset, sizeof v);
    return v;
}

template <class T> void esPutRecordField(void* body, int offset, T value)
{
    std::memcpy(static_cast<BYTE*>(body) + offset, &value, sizeof value);
}

// One reversible step. Replaying it changes the model back and returns the record that
// reverses the replay (or null). Records own their blocks and are not copyable.
class esUnBase
{
public:
    explicit esUnBase(BYTE type) : m_pNext(nullptr), m_byType(type) {}
    Z_NO_COPY(esUnBase);
    virtual ~esUnBase() {}

    virtual esUnBase* Undo(esUndo* history) = 0;
    // The body only; the set writes the type byte.
    virtual void Serialize(zArchive& ar) = 0;
    // The record's size for the history's limits.
    virtual int GetDataSize() const = 0;

    BYTE GetType() const { return m_byType; }
    // An empty record of the stored type; any type but 1 to 7 raises the memory exception.
    static esUnBase* CreateObj(BYTE type);

    // The link inside the set, newest first; owned by the set.
    esUnBase* m_pNext;

protected:
    BYTE m_byType;
};

// An object was inserted: undoing deletes it again.
class esUnAdd : public esUnBase
{
public:
    esUnAdd() : esUnBase(ES_UN_ADD), m_nID(0) {}
    explicit esUnAdd(esObject* obj);

    esUnBase* Undo(esUndo* history) override;
    void Serialize(zArchive& ar) override;
    int GetDataSize() const override { return 4; }
    int GetObjID() const { return m_nID; }

private:
    int m_nID;
};

// An object is about to be deleted: a snapshot with its place (parent and next sibling).
class esUnDel : public esUnBase
{
public:
    esUnDel();
    explicit esUnDel(esObject* obj);
    ~esUnDel() override;

    esUnBase* Undo(esUndo* history) override;
    void Serialize(zArchive& ar) override;
    int GetDataSize() const override;
    int GetParentID() const { return m_nParentID; }
    int GetNextID() const { return m_nNextID; }
    // Owned; null when empty.
    zMemory* GetSnapshot() const { return m_pSnapshot; }

private:
    int m_nParentID;
    int m_nNextID;
    zMemory* m_pSnapshot;
};

// A property value: the 16-bit record code and the old value, as the object's Undo reads them.
class esUnItem : public esUnBase
{
public:
    esUnItem() : esUnBase(ES_UN_ITEM), m_nID(0), m_pData(nullptr), m_nLength(0) {}
    // Owns data (C run-time heap).
    esUnItem(UINT objectId, BYTE* data, int length);
    ~esUnItem() override;

    esUnBase* Undo(esUndo* history) override;
    void Serialize(zArchive& ar) override;
    int GetDataSize() const override { return m_nLength + 4; }
    UINT GetObjID() const { return m_nID; }
    const BYTE* GetData() const { return m_pData; }
    int GetLength() const { return m_nLength; }

private:
    UINT m_nID;
    BYTE* m_pData;
    int m_nLength;
};

// A block of raw data that only the object's own Undata interprets.
class esUnData : public esUnBase
{
public:
    esUnData() : esUnBase(ES_UN_DATA), m_nLength(0), m_nID(0), m_wCode(0), m_pData(nullptr) {}
    // Owns data (C run-time heap); a null object gives identifier 0.
    esUnData(esObject* obj, WORD code, void* data, int length);
    ~esUnData() override;

    esUnBase* Undo(esUndo* history) override;
    void Serialize(zArchive& ar) override;
    int GetDataSize() const override { return m_nLength + 10; }
    int GetObjID() const { return m_nID; }
    WORD GetCode() const { return m_wCode; }
    const void* GetData() const { return m_pData; }
    int GetLength() const { return m_nLength; }

    // Renames the code from into to; 1 when it did.
    int ResetIDPI(WORD from, WORD to);
    // Merges a newer character record (0xE051 inserted, 0xE053 inserted and open for linking,
    // 0xE052 deleted) of the same object into this older one: the characters this record now
    // covers (0 when a deletion took back every typed one), or -1 when the two do not join.
    // With link 1 an insertion run stops growing beyond 20 characters.
    int UnionData_AddOrDelChar(esUnData* newer, int link);

private:
    int m_nLength;
    int m_nID;
    WORD m_wCode;
    void* m_pData;
};

// A whole-object snapshot: replaying it stores the present state and reloads the old one.
class esUnReset : public esUnBase
{
public:
    esUnReset() : esUnBase(ES_UN_RESET), m_nID(0), m_pSnapshot(nullptr) {}
    explicit esUnReset(esObject* obj);
    ~esUnReset() override;

    esUnBase* Undo(esUndo* history) override;
    void Serialize(zArchive& ar) override;
    int GetDataSize() const override;
    int GetObjID() const { return m_nID; }

private:
    int m_nID;
    // Owned; null when empty.
    zMemory* m_pSnapshot;
};

// An executed command: replaying runs it again with the opposite value.
class esUnCommand : public esUnBase
{
public:
    esUnCommand() : esUnBase(ES_UN_COMMAND), m_nID(0), m_nValue(0) {}
    esUnCommand(esObject* obj, int value);

    esUnBase* Undo(esUndo* history) override;
    void Serialize(zArchive& ar) override;
    int GetDataSize() const override { return 8; }
    int GetValue() const { return m_nValue; }

private:
    UINT m_nID;
    int m_nValue;
};

// An object moved: its old parent and next sibling.
class esUnMove : public esUnBase
{
public:
    esUnMove() : esUnBase(ES_UN_MOVE), m_nParentID(0), m_nNextID(0), m_nID(0) {}
    explicit esUnMove(esObject* obj);

    esUnBase* Undo(esUndo* history) override;
    void Serialize(zArchive& ar) override;
    int GetDataSize() const override { return 12; }

private:
    int m_nParentID;
    int m_nNextID;
    int m_nID;
};

// Collects the undo bytes one object writes under one code and records them as one esUnData
// when the owner or the code changes, or when the recorder goes.
class esUnDataRecoder : public zMemory
{
public:
    // The history is borrowed and may be null (then nothing is recorded).
    explicit esUnDataRecoder(esUndo* history);
    Z_NO_COPY(esUnDataRecoder);
    ~esUnDataRecoder() override;

    void SetOnwer(esObject* owner, WORD code);

protected:
    void Submit();

private:
    WORD m_wCode;
    esObject* m_pOwner;
    esUndo* m_pUndo;
};

// The host's view state kept with each set.
struct tag_VIEW_STATUS
{
    WORD wZoom;
    DWORD dwView1;
    DWORD dwView2;
    POINT ptView;
};

// The document state kept with each set; the canvas travels as its undo identifier.
struct tag_DOCUMENT_STATUS
{
    WORD wActivePage;
    WORD wPageMode;
    WORD wViewType;
    esObject* pCanvas;
};

// An undo set: the records of one change, newest first.
class esUnRecoder
{
public:
    esUnRecoder();
    Z_NO_COPY(esUnRecoder);
    virtual ~esUnRecoder();

    // Puts the record at the head; the set owns it from then on.
    void Add(esUnBase* record);
    // Links the record after the last one; 0 (and nothing added) on a set without records.
    int Append(esUnBase* record);
    // Unlinks the record and hands it back to the caller.
    esUnBase* Detach(esUnBase* record);
    void RemoveAllItems();
    esUnBase* GetFirst() const { return m_pRecords; }
    int GetCount() const;
    int GetCommand() const { return m_nCommand; }
    void SetCommand(int command) { m_nCommand = command; }
    // The set's identity, handed out from a process-wide counter on first call.
    DWORD GetPoint();
    // The two selection lengths and the records' sizes.
    int CalcDataSize() const;
    // Same command and byte-equal selection blocks.
    int IsHasEquealSelState(const esUnRecoder* other) const;

    // The blocks come from the C run-time heap; the set owns them from then on.
    void SetWordSelInfo(void* data, int length);
    void SetGrapSelInfo(void* data, int length);
    // Ownership stays with the set.
    void* GetWordSelInfo(int& length) const;
    void* GetGrapSelInfo(int& length) const;
    void SetViewStatus(const tag_VIEW_STATUS* status);
    void GetViewStatus(tag_VIEW_STATUS* status) const;
    void SetDocumentStatus(const tag_DOCUMENT_STATUS* status);
    // The canvas is looked up in the history's table (null for identifier 0).
    void GetDocumentStatus(tag_DOCUMENT_STATUS* status, esUndo* history) const;

    // Takes over other's records, selection blocks and status, deletes other and returns the
    // change of its size; the command, the point and the links stay.
    int ResetData(esUnRecoder* other);
    void Serialize(zArchive& ar);

    esUnRecoder* m_pNext;
    esUnRecoder* m_pPrev;

private:
    void FreeSelections();

    esUnBase* m_pRecords;
    int m_nCommand;
    DWORD m_dwPoint;
    POINT m_ptView;
    DWORD m_dwView1;
    DWORD m_dwView2;
    WORD m_wZoom;
    WORD m_wActivePage;
    WORD m_wPageMode;
    WORD m_wViewType;
    int m_nCanvasID;
    int m_nWordSelLength;
    void* m_pWordSel;
    int m_nGrapSelLength;
    void* m_pGrapSel;
};

class esUndo
{
public:
    // The owner (may be null) is told when sets change.
    explicit esUndo(esUnitObject* owner = nullptr);
    Z_NO_COPY(esUndo);
    virtual ~esUndo();

    // The document's sheet, object table and host.
    void Initialize(esBaseDoc* doc);
    // The table is borrowed: its owner keeps entry 0 empty and outlives the history.
    void Initialize(esStyleSheet* sheet, zArray<esObject*>* table, zOleDoc* host);

    // Enters the shared section and makes this the active history; 1.
    int Open();
    // Clears the active history (an earlier one is not restored) and leaves the section.
    void Close();

    // Empties the open set, or creates it, and sets its command.
    void BeginUndoSet(int command);
    // Commits the open set as a new step (or folds or merges it into the current one when link
    // is set); the committed command, or 0 when the set was empty or had command 0. An empty
    // open set with command 0 exists afterwards in every case.
    int EndUndoSet(int link, esDocument* doc);
    // Appends the set after the current one (the redo part goes) and trims the history.
    void Add(esUnRecoder* set);
    // The set to undo (the current one, whose previous set becomes current), or null.
    esUnRecoder* GetUnBackData();
    // The set to redo, which becomes current, or null.
    esUnRecoder* GetUnNextData();
    int CanUnBack() const { return m_pCurActive ? 1 : 0; }
    int CanUnNext() const;
    // Ends a replay: the set takes over the inverses collected in the open set.
    void UndoReset(esUnRecoder* set);
    // The current set's point; 0 without a current set.
    DWORD GetActivePoint();
    // Marks a save: real saves move both points, other saves only the second.
    void SetSavePoint(int real);
    // 1 when the model changed since the last save of either kind (which set) or the last real
    // save (which 0).
    int IsChanged(int which);
    // Renames the code of the newest record when the current set is the newest and that
    // record is an esUnData with code from; 1 when it did.
    int EndLinkUndo(WORD from, WORD to);
    // The history: WORD set count, WORD 1-based current index (0 none), the sets oldest first,
    // the two save points, the total size and the set count.
    void Serialize(zArchive& ar);

    // Puts the record at the head of the open set and counts it; the history owns it.
    void Rec_Add(esUnBase* record);
    // An esUnData that owns data (C run-time heap).
    void Rec_Data(esObject* obj, int code, void* data, int length);

    // Property records: the 16-bit code, then the old value in its stored width.
    void Rec_Byte(esObject* obj, WORD code, const BYTE& old);
    void Rec_UShort(esObject* obj, WORD code, const WORD& old);
    void Rec_Short(esObject* obj, WORD code, const short& old);
    void Rec_Int(esObject* obj, WORD code, const int& old);
    void Rec_Long(esObject* obj, WORD code, const LONG& old);
    void Rec_DWord(esObject* obj, WORD code, const DWORD& old);
    void Rec_Float(esObject* obj, WORD code, const float& old);
    void Rec_Point(esObject* obj, WORD code, const POINT& old);
    void Rec_String(esObject* obj, WORD code, const zwstr& old);
    // The code and the raw bytes, or whatever write puts behind the code.
    void Write(esObject* obj, WORD code, const void* data, int length);
    void Write(esObject* obj, WORD code, float x, float y);
    void Write(esObject* obj, WORD code, const std::function<void(zArchive&)>& write);

    // Take a property item's value (times factor, cut to the member's width) into the member
    // when the dialog set it and it differs, recording the old value under the item's id.
    // 1 when the member changed.
    static int CheckWrite(esObject* obj, BYTE& member, esPropItem* item, int factor);
    static int CheckWrite_DW(esObject* obj, BYTE& member, esPropItem* item, int factor);
    static int CheckWrite(esObject* obj, WORD& member, esPropItem* item, int factor);
    static int CheckWrite_DW(esObject* obj, WORD& member, esPropItem* item, int factor);
    static int CheckWrite(esObject* obj, short& member, esPropItem* item, int factor);
    static int CheckWrite(esObject* obj, int& member, esPropItem* item, int factor);
    static int CheckWrite(esObject* obj, DWORD& member, esPropItem* item, int factor);
    static int CheckWrite(esObject* obj, zwstr& member, esPropItem* item);
    // A colour word from a colour item and an alpha item of the group.
    static int CheckWriteColor(esObject* obj, DWORD& member, esPropGroup* group, UINT colourId, UINT alphaId);

    // The table entry; null for an empty or missing entry.
    esObject* GetAt(int id) const;
    // Stores obj (or null) at id; nothing without a table or for an id outside it.
    void SetAt(int id, esObject* obj);
    zArray<esObject*>* GetIDManager() const { return m_pIDManager; }
    esStyleSheet* GetStyleSheet() const { return m_pSheet; }
    zOleDoc* GetOleDoc() const { return m_pOleDoc; }
    esUnitObject* GetOwner() const { return m_pOwner; }
    // The open set.
    esUnRecoder* GetCurRec() const { return m_pCurRec; }
    // The current set.
    esUnRecoder* GetCurActiveRec() const { return m_pCurActive; }
    esUnRecoder* GetFirstRec() const { return m_pFirst; }
    int GetCount() const { return m_nCount; }
    int GetTotalSize() const { return m_nTotalSize; }
    // Records added since the counter was last reset.
    int GetPoint() const { return m_nRecCount; }

    // Shared by every history, held from Open to Close.
    static zSection m_section;

protected:
    void RemoveAllItems();
    void RemoveAllAfterRec();
    void CheckSlimming();
    int EquealToBackUndo();
    int AddToBackUndo(int link);

private:
    // Writes the code and the value through write and records the bytes as an esUnItem.
    template <class Fn> void RecordItem(esObject* obj, WORD code, Fn write);
    // Unlinks and deletes the oldest set.
    void DropFirst();

    // Borrowed.
    zOleDoc* m_pOleDoc;
    esStyleSheet* m_pSheet;
    esUnitObject* m_pOwner;
    zArray<esObject*>* m_pIDManager;
    // Owned: every set of the list and the open set.
    esUnRecoder* m_pCurActive;
    esUnRecoder* m_pFirst;
    esUnRecoder* m_pCurRec;
    DWORD m_dwSavePointA;
    DWORD m_dwSavePointB;
    int m_nTotalSize;
    int m_nCount;
    int m_nRecCount;
};
