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
// This first share holds what the object core needs: the table, the open set, the property and
// data recorders, and the add, delete, property and data records with their playback.
#include <windows.h>
#include "base/zarray.h"
#include "base/zlock.h"
#include "base/zstring.h"

class zArchive;
class zMemory;
class zOleDoc;
class esObject;
class esUnitObject;
class esStyleSheet;
class esBaseDoc;
class esUndo;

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

// One reversible step. Replaying it changes the model back and returns the record that
// reverses the replay (or null). Records own their blocks and are not copyable.
class esUnBase
{
public:
    explicit esUnBase(BYTE type) : m_pNext(nullptr), m_byType(type) {}
    esUnBase(const esUnBase&) = delete;
    esUnBase& operator=(const esUnBase&) = delete;
    virtual ~esUnBase() {}

    virtual esUnBase* Undo(esUndo* history) = 0;
    // The body only; the set writes the type byte.
    virtual void Serialize(zArchive& ar) = 0;
    // The record's size for the history's limits.
    virtual int GetDataSize() const = 0;

    BYTE GetType() const { return m_byType; }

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

private:
    int m_nLength;
    int m_nID;
    WORD m_wCode;
    void* m_pData;
};

// An undo set: the records of one change, newest first.
class esUnRecoder
{
public:
    esUnRecoder() : m_pNext(nullptr), m_pPrev(nullptr), m_pRecords(nullptr), m_nCommand(0) {}
    esUnRecoder(const esUnRecoder&) = delete;
    esUnRecoder& operator=(const esUnRecoder&) = delete;
    virtual ~esUnRecoder() { RemoveAllItems(); }

    // Puts the record at the head; the set owns it from then on.
    void Add(esUnBase* record);
    void RemoveAllItems();
    esUnBase* GetFirst() const { return m_pRecords; }
    int GetCount() const;
    int GetCommand() const { return m_nCommand; }
    void SetCommand(int command) { m_nCommand = command; }

    esUnRecoder* m_pNext;
    esUnRecoder* m_pPrev;

private:
    esUnBase* m_pRecords;
    int m_nCommand;
};

class esUndo
{
public:
    // The owner (may be null) is told when sets change.
    explicit esUndo(esUnitObject* owner = nullptr);
    esUndo(const esUndo&) = delete;
    esUndo& operator=(const esUndo&) = delete;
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
    // Records added since the counter was last reset.
    int GetPoint() const { return m_nRecCount; }

    // Shared by every history, held from Open to Close.
    static zSection m_section;

private:
    // Writes the code and the value through write and records the bytes as an esUnItem.
    template <class Fn> void RecordItem(esObject* obj, WORD code, Fn write);

    // Borrowed.
    zOleDoc* m_pOleDoc;
    esStyleSheet* m_pSheet;
    esUnitObject* m_pOwner;
    zArray<esObject*>* m_pIDManager;
    // Owned.
    esUnRecoder* m_pCurRec;
    int m_nRecCount;
};
