// The undo history's object table, open set and recorders, and the playback of the add,
// delete, property and data records.
#include "document/core/esundo.h"
#include <cstdlib>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/esobject.h"
#include "document/doc/esbasedoc.h"

zSection esUndo::m_section;

namespace
{
// A record block of length bytes read from the archive (C run-time heap); null for length 0.
// The block grows only through the archive's checked read, so a damaged length fails on the
// short read rather than on a huge allocation.
BYTE* ReadBlock(zArchive& ar, int length)
{
    if (length <= 0) return nullptr;
    zMemory block(4096);
    BYTE chunk[4096];
    for (int left = length; left > 0;)
    {
        int n = left < (int)sizeof(chunk) ? left : (int)sizeof(chunk);
        if (ar.Read(chunk, (DWORD)n) != n) zApiThrowMemoryException();
        block.Write(chunk, (unsigned)n);
        left -= n;
    }
    return block.Detach();
}

// An undo snapshot of the object: its Serialize without a sheet into a new block.
zMemory* TakeSnapshot(esObject* obj)
{
    zMemory* block = new zMemory(4096);
    try
    {
        zArchive ar(block, 0);
        obj->Serialize(ar, nullptr, 0);
        ar.Close();
    }
    catch (...)
    {
        delete block;
        throw;
    }
    return block;
}
} // namespace

// ---------------------------------------------------------------- esUnAdd

esUnAdd::esUnAdd(esObject* obj) : esUnBase(ES_UN_ADD), m_nID(obj ? obj->GetID(0) : 0) {}

esUnBase* esUnAdd::Undo(esUndo* history)
{
    esObject* obj = history->GetAt(m_nID);
    if (!obj) return nullptr;
    // The reverse record is taken while the object still stands at its place.
    esUnBase* reverse = new esUnDel(obj);
    obj->SetModifiedFlags(1);
    obj->DeleteSlef(0, 0);
    return reverse;
}

void esUnAdd::Serialize(zArchive& ar)
{
    if (ar.IsStoring())
        ar << m_nID;
    else
        m_nID = ar.ReadInt32();
}

// ---------------------------------------------------------------- esUnDel

esUnDel::esUnDel() : esUnBase(ES_UN_DEL), m_nParentID(0), m_nNextID(0), m_pSnapshot(nullptr) {}

esUnDel::esUnDel(esObject* obj) : esUnBase(ES_UN_DEL), m_nParentID(0), m_nNextID(0), m_pSnapshot(nullptr)
{
    if (!obj) return;
    m_pSnapshot = TakeSnapshot(obj);
    if (esObject* parent = obj->GetParent()) m_nParentID = parent->GetID(0);
    m_nNextID = obj->GetNextObjID();
}

esUnDel::~esUnDel()
{
    delete m_pSnapshot;
}

int esUnDel::GetDataSize() const
{
    return (m_pSnapshot ? (int)m_pSnapshot->GetLength() : 0) + 8;
}

esUnBase* esUnDel::Undo(esUndo* history)
{
    esObject* parent = history->GetAt(m_nParentID);
    if (!parent || !m_pSnapshot) return nullptr;
    esObject* next = history->GetAt(m_nNextID);
    zArchive ar(m_pSnapshot, 1);
    WORD type = ar.ReadWord();
    esObject* obj = parent->CreateObject(type);
    if (!obj) return nullptr;
    parent->Insert(obj, next, 0);
    parent->SetModifiedFlags(1);
    // Takes its old identifier back when that entry is free.
    obj->Serialize(ar, nullptr, 0);
    return new esUnAdd(obj);
}

void esUnDel::Serialize(zArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_nNextID << m_nParentID;
        zMemory empty(4096);
        ar << (m_pSnapshot ? *m_pSnapshot : empty);
        return;
    }
    m_nNextID = ar.ReadInt32();
    m_nParentID = ar.ReadInt32();
    zMemory* block = new zMemory(4096);
    try
    {
        ar >> *block;
    }
    catch (...)
    {
        delete block;
        throw;
    }
    delete m_pSnapshot;
    m_pSnapshot = block;
}

// ---------------------------------------------------------------- esUnItem

esUnItem::esUnItem(UINT objectId, BYTE* data, int length)
    : esUnBase(ES_UN_ITEM), m_nID(objectId), m_pData(data), m_nLength(data ? length : 0)
{
}

esUnItem::~esUnItem()
{
    free(m_pData);
}

esUnBase* esUnItem::Undo(esUndo* history)
{
    if (!m_pData || m_nLength <= 0) return new esUnItem();
    esObject* obj = history->GetAt((int)m_nID);
    if (!obj) return nullptr;
    zMemory source(4096);
    source.CopyFrom(m_pData, (unsigned)m_nLength);
    zArchive in(&source, 1);
    zMemory reverse(4096);
    zArchive out(&reverse, 0);
    WORD code = in.ReadWord();
    obj->Undo(code, out, in);
    obj->SetModifiedFlags(1);
    out.Close();
    // A reverse record of only the code (or nothing) restores nothing: it stays empty.
    if (reverse.GetLength() <= 2) return new esUnItem();
    int length = (int)reverse.GetLength();
    return new esUnItem(m_nID, reverse.Detach(), length);
}

void esUnItem::Serialize(zArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_nID << m_nLength;
        if (m_nLength > 0) ar.Write(m_pData, (DWORD)m_nLength);
        return;
    }
    m_nID = ar.ReadDWord();
    int length = ar.ReadInt32();
    BYTE* data = ReadBlock(ar, length);
    free(m_pData);
    m_pData = data;
    m_nLength = data ? length : 0;
}

// ---------------------------------------------------------------- esUnData

esUnData::esUnData(esObject* obj, WORD code, void* data, int length)
    : esUnBase(ES_UN_DATA), m_nLength(data ? length : 0), m_nID(obj ? obj->GetID(0) : 0), m_wCode(code), m_pData(data)
{
}

esUnData::~esUnData()
{
    free(m_pData);
}

esUnBase* esUnData::Undo(esUndo* history)
{
    if (m_wCode == 0) return new esUnData();
    esObject* obj = history->GetAt(m_nID);
    if (!obj) return nullptr;
    WORD code = m_wCode;
    int length = m_nLength;
    void* reverse = obj->Undata(code, m_pData, length);
    // The object exchanged the block in place: it moves to the reverse record.
    if (reverse == m_pData)
    {
        m_pData = nullptr;
        m_nLength = 0;
    }
    obj->SetModifiedFlags(1);
    return new esUnData(obj, code, reverse, length);
}

void esUnData::Serialize(zArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_nID << m_wCode << m_nLength;
        if (m_nLength > 0) ar.Write(m_pData, (DWORD)m_nLength);
        return;
    }
    m_nID = ar.ReadInt32();
    m_wCode = ar.ReadWord();
    int length = ar.ReadInt32();
    void* data = ReadBlock(ar, length);
    free(m_pData);
    m_pData = data;
    m_nLength = data ? length : 0;
}

// ---------------------------------------------------------------- esUnRecoder

void esUnRecoder::Add(esUnBase* record)
{
    if (!record) return;
    record->m_pNext = m_pRecords;
    m_pRecords = record;
}

void esUnRecoder::RemoveAllItems()
{
    while (esUnBase* r = m_pRecords)
    {
        m_pRecords = r->m_pNext;
        delete r;
    }
}

int esUnRecoder::GetCount() const
{
    int n = 0;
    for (esUnBase* r = m_pRecords; r; r = r->m_pNext)
        ++n;
    return n;
}

// ---------------------------------------------------------------- esUndo

esUndo::esUndo(esUnitObject* owner)
    : m_pOleDoc(nullptr), m_pSheet(nullptr), m_pOwner(owner), m_pIDManager(nullptr), m_pCurRec(nullptr),
      m_nRecCount(0)
{
}

esUndo::~esUndo()
{
    // A history destroyed while open must not stay the active one. The active history is read
    // under the section that guards it (at once for the thread that holds it).
    zSectionLocker lock(&m_section);
    if (esObject::GetUndo() == this) esObject::SetActiveUndo(nullptr);
    delete m_pCurRec;
}

void esUndo::Initialize(esBaseDoc* doc)
{
    if (!doc) return;
    Initialize(doc->GetStyleSheet(), doc->GetObjectIdManager(), doc->GetOleDoc());
}

void esUndo::Initialize(esStyleSheet* sheet, zArray<esObject*>* table, zOleDoc* host)
{
    m_pSheet = sheet;
    m_pIDManager = table;
    m_pOleDoc = host;
    BeginUndoSet(0);
}

int esUndo::Open()
{
    m_section.Enter();
    esObject::SetActiveUndo(this);
    return 1;
}

void esUndo::Close()
{
    esObject::SetActiveUndo(nullptr);
    m_section.Leave();
}

void esUndo::BeginUndoSet(int command)
{
    if (m_pCurRec)
        m_pCurRec->RemoveAllItems();
    else
        m_pCurRec = new esUnRecoder();
    m_pCurRec->SetCommand(command);
}

void esUndo::Rec_Add(esUnBase* record)
{
    if (!record) return;
    if (!m_pCurRec) BeginUndoSet(0);
    m_pCurRec->Add(record);
    ++m_nRecCount;
}

void esUndo::Rec_Data(esObject* obj, int code, void* data, int length)
{
    Rec_Add(new esUnData(obj, (WORD)code, data, length));
}

template <class Fn> void esUndo::RecordItem(esObject* obj, WORD code, Fn write)
{
    zMemory block(4096);
    zArchive ar(&block, 0);
    ar << code;
    write(ar);
    ar.Close();
    // The identifier is handed out now when the object has none yet.
    UINT id = obj ? (UINT)obj->GetID(0) : 0;
    int length = (int)block.GetLength();
    Rec_Add(new esUnItem(id, block.Detach(), length));
}

void esUndo::Rec_Byte(esObject* obj, WORD code, const BYTE& old)
{
    RecordItem(obj, code, [&](zArchive& ar) { ar << old; });
}

void esUndo::Rec_UShort(esObject* obj, WORD code, const WORD& old)
{
    RecordItem(obj, code, [&](zArchive& ar) { ar << old; });
}

void esUndo::Rec_Short(esObject* obj, WORD code, const short& old)
{
    RecordItem(obj, code, [&](zArchive& ar) { ar << old; });
}

void esUndo::Rec_Int(esObject* obj, WORD code, const int& old)
{
    RecordItem(obj, code, [&](zArchive& ar) { ar << old; });
}

void esUndo::Rec_Long(esObject* obj, WORD code, const LONG& old)
{
    RecordItem(obj, code, [&](zArchive& ar) { ar << old; });
}

void esUndo::Rec_DWord(esObject* obj, WORD code, const DWORD& old)
{
    RecordItem(obj, code, [&](zArchive& ar) { ar << old; });
}

void esUndo::Rec_Float(esObject* obj, WORD code, const float& old)
{
    RecordItem(obj, code, [&](zArchive& ar) { ar << old; });
}

void esUndo::Rec_Point(esObject* obj, WORD code, const POINT& old)
{
    RecordItem(obj, code, [&](zArchive& ar) { ar << old; });
}

void esUndo::Rec_String(esObject* obj, WORD code, const zwstr& old)
{
    RecordItem(obj, code, [&](zArchive& ar) { ar << old; });
}

esObject* esUndo::GetAt(int id) const
{
    // zArray answers an out-of-range index with entry 0, which an empty table does not have.
    if (!m_pIDManager || id < 0 || (unsigned)id >= m_pIDManager->GetCount()) return nullptr;
    return (*m_pIDManager)[(unsigned)id];
}

void esUndo::SetAt(int id, esObject* obj)
{
    // Entries are only made by GetID's appends; an identifier beyond the table (a damaged
    // snapshot) must not grow it.
    if (!m_pIDManager || id < 0 || (unsigned)id >= m_pIDManager->GetCount()) return;
    m_pIDManager->SetAt((unsigned)id, obj);
}
