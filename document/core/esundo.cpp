// The undo history: its sets, commits, folding and merging, replay bookkeeping, limits, save
// points and stream, and the records with their playback.
#include "document/core/esundo.h"
#include <atomic>
#include <cstdlib>
#include <cstring>
#include "base/zarchive.h"
#include "base/zchain.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/esobject.h"
#include "document/core/esprop.h"
#include "document/core/zoledoc.h"
#include "document/doc/esdocument.h"

namespace
{
// A record block of length bytes read from the archive (C run-time heap); null for length 0.
// The block grows only through the archive's checked read, so a damaged length fails on the
// short read rather than on a huge allocation.
BYTE* ReadBlock(zArchive& ar, int length)
{
    // Reads in pieces of at most 4096 bytes: 10000 come as 4096, 4096 and 1808. A negative length
    // also gives null. The caller owns the block and releases it with free.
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

// length raw bytes; a store that takes fewer raises, so a failed write is never kept.
void WriteBlock(zArchive& ar, const void* data, int length)
{
    if (length > 0 && ar.Write(data, (DWORD)length) != length) zApiThrowMemoryException();
}

// A record's own block read back (its length, then its bytes) in place of the one it held.
template <class T> void ReadOwnBlock(zArchive& ar, T*& block, int& blockLength)
{
    int length = ar.ReadInt32();
    BYTE* data = ReadBlock(ar, length);
    // The old block goes only after the new one has been read, so a read that raises leaves the
    // record whole. The length becomes 0 with a null block, so the two always agree.
    free(block);
    block = data;
    blockLength = data ? length : 0;
}

// The object identifier that is all a record stores of its object.
void SerializeID(zArchive& ar, int& id)
{
    if (ar.IsStoring())
        ar << id;
    else
        id = ar.ReadInt32();
}

// The host document the archives of a history carry; null without a history or host.
zOleDoc* HostOf(const esUndo* history)
{
    return history ? history->GetOleDoc() : nullptr;
}

// An undo snapshot of the object: its Serialize without a sheet into a new block, carrying the
// active history's host document.
zMemory* TakeSnapshot(esObject* obj)
{
    zMemory* block = new zMemory(4096);
    try
    {
        zArchive ar(block, 0);
        // Set before Serialize runs, so that the object finds the host document while it writes.
        ar.SetOleDoc(HostOf(esObject::GetUndo()));
        obj->Serialize(ar, nullptr, 0);
        ar.Close();
    }
    catch (...)
    {
        // No record owns the block yet, so a Serialize that raises half way would leak it.
        delete block;
        throw;
    }
    return block;
}

// A snapshot block in the stored block form (16-bit length, or FFFF and a 32-bit length).
void SerializeSnapshot(zArchive& ar, zMemory*& snapshot)
{
    if (ar.IsStoring())
    {
        // A missing snapshot is stored as an empty block, because the reader expects one in every
        // case.
        zMemory empty(4096);
        (snapshot ? *snapshot : empty).Serialize(ar);
        return;
    }
    zMemory* block = new zMemory(4096);
    try
    {
        block->Serialize(ar);
    }
    catch (...)
    {
        delete block;
        throw;
    }
    // Replaced only once the new block is complete; if the read raises, the record keeps the old
    // one.
    delete snapshot;
    snapshot = block;
}

// Character records: start and count ahead of the characters (and their font indexes).
const WORD kCharsInserted = 0xE051;
const WORD kCharsDeleted = 0xE052;
const WORD kCharsComposing = 0xE053;
// Two 32-bit integers, start and count. A deletion adds 4 bytes per character: 2 for the code and
// 2 for its font index.
const int kCharHead = 8;
// Typing command, and the run length beyond which link 1 stops merging.
const int kTypingCommand = 501;
const int kShortRun = 20;
// Commands below this fold into an equal current set.
const int kFoldBelow = 200;
// History limits.
const int kKeepSets = 50;
const int kKeepBytes = 4096;

// The record's start and count when its block holds them (and, for deletions, the characters
// and fonts the count promises); else false, so that a damaged stored record never merges.
bool CharHead(const void* data, int length, WORD code, int& start, int& count)
{
    // A deletion of 3 characters must be exactly 3 * 4 + 8 = 20 bytes long. The product is taken
    // in 64 bits, so a huge count cannot wrap round to a matching length.
    if (!data || length < kCharHead) return false;
    start = esRecordField<int>(data, 0);
    count = esRecordField<int>(data, 4);
    if (count < 0) return false;
    if (code == kCharsDeleted) return (INT64)count * 4 + kCharHead == length;
    return true;
}

// Starts at 1, because 0 stands for a set without a number and for the position before the first
// set. All histories draw from this one counter.
std::atomic<DWORD> g_nextPoint{1};
} // namespace

// ---------------------------------------------------------------- esUnBase

esUnBase* esUnBase::CreateObj(BYTE type)
{
    // The type byte may come from a stream. An unknown one raises, since the length of its body is
    // not known and nothing after it could be read.
    switch (type)
    {
    case ES_UN_ADD: return new esUnAdd();
    case ES_UN_DEL: return new esUnDel();
    case ES_UN_RESET: return new esUnReset();
    case ES_UN_ITEM: return new esUnItem();
    case ES_UN_DATA: return new esUnData();
    case ES_UN_COMMAND: return new esUnCommand();
    case ES_UN_MOVE: return new esUnMove();
    }
    zApiThrowMemoryException();
}

// ---------------------------------------------------------------- esUnAdd

esUnAdd::esUnAdd(esObject* obj) : esUnBase(ES_UN_ADD), m_nID(obj ? obj->GetID(0) : 0) {}

// Like the other Undo methods, returns a new record that reverses this playback and belongs to the
// caller. Null means that the object could not be found.
esUnBase* esUnAdd::Undo(esUndo* history)
{
    esObject* obj = history->GetAt(m_nID);
    if (!obj) return nullptr;
    // The reverse record is taken while the object still stands at its place.
    esUnBase* reverse = new esUnDel(obj);
    // Flagged before the deletion, because obj must not be touched after DeleteSlef.
    obj->SetModifiedFlags(1);
    obj->DeleteSlef(0, 0);
    return reverse;
}

void esUnAdd::Serialize(zArchive& ar)
{
    SerializeID(ar, m_nID);
}

// ---------------------------------------------------------------- esUnDel

esUnDel::esUnDel() : esUnBase(ES_UN_DEL), m_nParentID(0), m_nNextID(0), m_pSnapshot(nullptr) {}

esUnDel::esUnDel(esObject* obj) : esUnBase(ES_UN_DEL), m_nParentID(0), m_nNextID(0), m_pSnapshot(nullptr)
{
    // The place is kept as identifiers, not pointers, since parent and neighbour may themselves be
    // deleted and made again before this record is played. The record must be built while obj
    // still stands in its parent, or both identifiers would be wrong.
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
    // The 8 bytes are the two stored identifiers.
    return (m_pSnapshot ? (int)m_pSnapshot->GetLength() : 0) + 8;
}

esUnBase* esUnDel::Undo(esUndo* history)
{
    esObject* parent = history->GetAt(m_nParentID);
    if (!parent || !m_pSnapshot) return nullptr;
    esObject* next = history->GetAt(m_nNextID);
    zArchive ar(m_pSnapshot, 1);
    ar.SetOleDoc(HostOf(history));
    // The snapshot starts with the object's type, which the parent needs to create the right
    // class. The rest of the stream is then read by the new object itself.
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
        ar << m_nNextID << m_nParentID;
    else
    {
        // The next object's identifier comes first, then the parent's; storing and loading must
        // keep this order.
        m_nNextID = ar.ReadInt32();
        m_nParentID = ar.ReadInt32();
    }
    SerializeSnapshot(ar, m_pSnapshot);
}

// ---------------------------------------------------------------- esUnReset

esUnReset::esUnReset(esObject* obj) : esUnBase(ES_UN_RESET), m_nID(0), m_pSnapshot(nullptr)
{
    // Without an object the record stays empty, with identifier 0, and playing it changes nothing.
    if (!obj) return;
    m_nID = obj->GetID(0);
    m_pSnapshot = TakeSnapshot(obj);
}

esUnReset::~esUnReset()
{
    delete m_pSnapshot;
}

int esUnReset::GetDataSize() const
{
    return (m_pSnapshot ? (int)m_pSnapshot->GetLength() : 0) + 4;
}

esUnBase* esUnReset::Undo(esUndo* history)
{
    if (m_nID == 0) return new esUnReset();
    esObject* obj = history->GetAt(m_nID);
    // An entry of the table may hold an object that does not go by this identifier; restoring the
    // snapshot into it would overwrite the wrong object. In each of these cases an empty record is
    // returned instead of null.
    if (!obj || obj->GetID(1) != m_nID || !m_pSnapshot) return new esUnReset();
    // Taken before the old state is read in, as afterwards the present state is gone.
    esUnBase* reverse = new esUnReset(obj);
    zArchive ar(m_pSnapshot, 1);
    ar.SetOleDoc(HostOf(history));
    // Skips the type word: the object exists already and only its content is restored.
    ar.ReadWord();
    obj->Serialize(ar, nullptr, 0);
    obj->SetModifiedFlags(1);
    return reverse;
}

void esUnReset::Serialize(zArchive& ar)
{
    SerializeID(ar, m_nID);
    SerializeSnapshot(ar, m_pSnapshot);
}

// ---------------------------------------------------------------- esUnCommand

esUnCommand::esUnCommand(esObject* obj, int value)
    : esUnBase(ES_UN_COMMAND), m_nID(obj ? (UINT)obj->GetID(0) : 0), m_nValue(value)
{
}

esUnBase* esUnCommand::Undo(esUndo* history)
{
    esObject* obj = history->GetAt((int)m_nID);
    if (!obj) return nullptr;
    // Relies on a command and its negative cancelling each other. A record with 3 runs 3 and
    // returns one with -3; playing that runs -3 and returns 3 again.
    obj->ExecuteCommand(m_nValue);
    esUnBase* reverse = new esUnCommand(obj, -m_nValue);
    obj->SetModifiedFlags(1);
    return reverse;
}

void esUnCommand::Serialize(zArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_nID << m_nValue;
        return;
    }
    m_nID = ar.ReadDWord();
    m_nValue = ar.ReadInt32();
}

// ---------------------------------------------------------------- esUnMove

esUnMove::esUnMove(esObject* obj) : esUnBase(ES_UN_MOVE), m_nParentID(0), m_nNextID(0), m_nID(0)
{
    if (!obj) return;
    m_nID = obj->GetID(0);
    m_nNextID = obj->GetNextObjID();
    if (esObject* parent = obj->GetParent()) m_nParentID = parent->GetID(0);
}

esUnBase* esUnMove::Undo(esUndo* history)
{
    esObject* obj = history->GetAt(m_nID);
    if (!obj) return nullptr;
    // Notes the present parent and neighbour, so it has to be made before Detach takes the object
    // out.
    esUnBase* reverse = new esUnMove(obj);
    obj->SetModifiedFlags(1);
    esObject* parent = history->GetAt(m_nParentID);
    esObject* next = history->GetAt(m_nNextID);
    obj->Detach();
    if (parent)
    {
        parent->Insert(obj, next, 0);
        parent->SetModifiedFlags(1);
    }
    return reverse;
}

void esUnMove::Serialize(zArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_nID << m_nNextID << m_nParentID;
        return;
    }
    m_nID = ar.ReadInt32();
    m_nNextID = ar.ReadInt32();
    m_nParentID = ar.ReadInt32();
}

// ---------------------------------------------------------------- esUnItem

esUnItem::esUnItem(UINT objectId, BYTE* data, int length)
    : esUnBase(ES_UN_ITEM), m_nID(objectId), m_pData(data), m_nLength(data ? length : 0)
{
}

esUnItem::~esUnItem()
{
    // The record owns its block, which must come from the C run-time heap.
    free(m_pData);
}

esUnBase* esUnItem::Undo(esUndo* history)
{
    // An empty record answers with an empty one, so undo and redo can pass over it any number of
    // times.
    if (!m_pData || m_nLength <= 0) return new esUnItem();
    esObject* obj = history->GetAt((int)m_nID);
    if (!obj) return nullptr;
    zMemory source(4096);
    source.CopyFrom(m_pData, (unsigned)m_nLength);
    zArchive in(&source, 1);
    zMemory reverse(4096);
    zArchive out(&reverse, 0);
    in.SetOleDoc(HostOf(history));
    out.SetOleDoc(HostOf(history));
    WORD code = in.ReadWord();
    // The object takes the old value from in and writes its reverse to out. That reverse has to
    // begin with the code, because the next playback reads it first, just as above.
    obj->Undo(code, out, in);
    obj->SetModifiedFlags(1);
    // Closed before the length is read, so that the length covers everything written.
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
    ReadOwnBlock(ar, m_pData, m_nLength);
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
    // The object restores its state from the block and hands back the reverse block. That one is
    // recorded with the same length, so an exchange must not change the size.
    void* reverse = obj->Undata(code, m_pData, length);
    // The object exchanged the block in place: it moves to the reverse record.
    if (reverse == m_pData)
    {
        // Without this, both this record and the reverse one would free the same block.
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
    ReadOwnBlock(ar, m_pData, m_nLength);
}

int esUnData::ResetIDPI(WORD from, WORD to)
{
    // Changes the code only where it is still the expected one; returns 1 if it did.
    if (m_wCode != from) return 0;
    m_wCode = to;
    return 1;
}

int esUnData::UnionData_AddOrDelChar(esUnData* newer, int link)
{
    // Joins the newer record to this one and returns how many characters this one then stands for,
    // or -1 when they do not fit together. 0 means that they cancel out, and the caller removes
    // this record. The newer record is left unchanged and stays with its set.
    if (!newer || newer->m_nID != m_nID) return -1;
    int os, oc, ns, nc;
    if (!CharHead(m_pData, m_nLength, m_wCode, os, oc) || !CharHead(newer->m_pData, newer->m_nLength, newer->m_wCode, ns, nc))
        return -1;
    if (m_wCode == kCharsDeleted && newer->m_wCode == kCharsDeleted)
    {
        // Deleting backwards: the newer characters stand in front of the older ones.
        if ((INT64)ns + nc != os) return -1;
        // Backspace at 6 after a deletion of 2 characters at 7: 6 + 1 = 7, so the result starts at
        // 6, has 3 characters and is 20 bytes long.
        const int count = nc + oc;
        const int length = count * 4 + kCharHead;
        BYTE* block = (BYTE*)malloc((size_t)length);
        // Without memory the records simply stay separate; nothing has been changed yet.
        if (!block) return -1;
        const BYTE* older = (const BYTE*)m_pData;
        const BYTE* young = (const BYTE*)newer->m_pData;
        esPutRecordField<int>(block, 0, ns);
        esPutRecordField<int>(block, 4, count);
        BYTE* at = block + kCharHead;
        // All codes stand ahead of all font indexes, so two blocks cannot just be put end to end:
        // newer codes, older codes, newer fonts, older fonts, which is the order in the text.
        memcpy(at, young + kCharHead, (size_t)nc * 2), at += nc * 2;
        memcpy(at, older + kCharHead, (size_t)oc * 2), at += oc * 2;
        memcpy(at, young + kCharHead + nc * 2, (size_t)nc * 2), at += nc * 2;
        memcpy(at, older + kCharHead + oc * 2, (size_t)oc * 2);
        free(m_pData);
        m_pData = block;
        m_nLength = length;
        return count;
    }
    if (m_wCode == newer->m_wCode && (m_wCode == kCharsInserted || m_wCode == kCharsComposing))
    {
        // The newer run must start right where the older ends: 5 characters at 10 are followed by
        // one at 15. With link 1, a run of 20 still takes another and one of 21 does not, so long
        // typing is undone in pieces.
        if ((INT64)os + oc != ns || (link == 1 && oc > kShortRun)) return -1;
        // Only the count in the head grows; the block keeps its length.
        esPutRecordField<int>(m_pData, 4, oc + nc);
        return oc + nc;
    }
    if (m_wCode == kCharsInserted && newer->m_wCode == kCharsDeleted)
    {
        // Deleting what was just typed, from its end.
        if ((INT64)os + oc != (INT64)ns + nc || oc < nc) return -1;
        // Typed 5 at 10, then deleted 2 at 13: both end at 15, so 3 typed characters are left.
        // Deleting all 5 gives 0.
        esPutRecordField<int>(m_pData, 4, oc - nc);
        return oc - nc;
    }
    return -1;
}

// ---------------------------------------------------------------- esUnDataRecoder

esUnDataRecoder::esUnDataRecoder(esUndo* history) : zMemory(4096), m_wCode(0), m_pOwner(nullptr), m_pUndo(history) {}

esUnDataRecoder::~esUnDataRecoder()
{
    // Data still gathered is recorded when the recorder goes out of scope, so the history and the
    // owner must live until then.
    Submit();
}

void esUnDataRecoder::SetOnwer(esObject* owner, WORD code)
{
    // The same owner and code go on filling the same block, which makes one record of many small
    // writes. A change of either closes the block first.
    if (owner == m_pOwner && code == m_wCode) return;
    if (m_pOwner) Submit();
    m_pOwner = owner;
    m_wCode = code;
}

void esUnDataRecoder::Submit()
{
    if (m_pUndo && m_pOwner)
    {
        if (GetLength() > 0)
        {
            // Detach gives the block to the new record, so the length has to be read first.
            int length = (int)GetLength();
            m_pUndo->Rec_Data(m_pOwner, m_wCode, Detach(), length);
        }
        m_pOwner = nullptr;
        m_wCode = 0;
    }
    // Bytes gathered without a history or an owner are dropped here.
    SetSize(0);
}

// ---------------------------------------------------------------- esUnRecoder

esUnRecoder::esUnRecoder()
    : m_pNext(nullptr), m_pPrev(nullptr), m_pRecords(nullptr), m_nCommand(0), m_dwPoint(0), m_ptView{0, 0},
      m_dwView1(0), m_dwView2(0), m_wZoom(100), m_wActivePage(0), m_wPageMode(0), m_wViewType(0), m_nCanvasID(0),
      m_nWordSelLength(0), m_pWordSel(nullptr), m_nGrapSelLength(0), m_pGrapSel(nullptr)
{
}

esUnRecoder::~esUnRecoder()
{
    RemoveAllItems();
    FreeSelections();
}

void esUnRecoder::FreeSelections()
{
    free(m_pWordSel);
    free(m_pGrapSel);
    m_pWordSel = m_pGrapSel = nullptr;
    m_nWordSelLength = m_nGrapSelLength = 0;
}

int esUnRecoder::Append(esUnBase* record)
{
    // Works only behind an existing record: on an empty chain it returns 0, and the caller still
    // owns the record and uses Add.
    if (!record || !m_pRecords) return 0;
    esUnBase* last = m_pRecords;
    while (last->m_pNext)
        last = last->m_pNext;
    record->m_pNext = nullptr;
    last->m_pNext = record;
    return 1;
}

esUnBase* esUnRecoder::Detach(esUnBase* record)
{
    // Walks the links rather than the records, so that the first record needs no case of its own.
    // The record found belongs to the caller again.
    for (esUnBase** link = &m_pRecords; *link; link = &(*link)->m_pNext)
        if (*link == record)
        {
            *link = record->m_pNext;
            record->m_pNext = nullptr;
            return record;
        }
    return nullptr;
}

DWORD esUnRecoder::GetPoint()
{
    // The number is given at the first request and kept from then on, so a save point can
    // recognise the set later.
    if (m_dwPoint == 0) m_dwPoint = g_nextPoint++;
    return m_dwPoint;
}

int esUnRecoder::CalcDataSize() const
{
    int size = m_nWordSelLength + m_nGrapSelLength;
    for (esUnBase* r = m_pRecords; r; r = r->m_pNext)
        size += r->GetDataSize();
    return size;
}

int esUnRecoder::IsHasEquealSelState(const esUnRecoder* other) const
{
    if (!other || other->m_nCommand != m_nCommand || other->m_nWordSelLength != m_nWordSelLength ||
        other->m_nGrapSelLength != m_nGrapSelLength)
        return 0;
    // Two empty selections are equal whatever their pointers; a length above 0 without data is
    // equal to nothing.
    auto same = [](const void* a, const void* b, int n) { return n <= 0 || (a && b && memcmp(a, b, (size_t)n) == 0); };
    return same(m_pWordSel, other->m_pWordSel, m_nWordSelLength) && same(m_pGrapSel, other->m_pGrapSel, m_nGrapSelLength);
}

void esUnRecoder::SetWordSelInfo(void* data, int length)
{
    // Takes over data, which free must be able to release. It must not be the block already held,
    // as that is freed first.
    free(m_pWordSel);
    m_pWordSel = data;
    m_nWordSelLength = data ? length : 0;
}

void esUnRecoder::SetGrapSelInfo(void* data, int length)
{
    free(m_pGrapSel);
    m_pGrapSel = data;
    m_nGrapSelLength = data ? length : 0;
}

void* esUnRecoder::GetWordSelInfo(int& length) const
{
    // The block still belongs to the set: the caller must not free it, and it lasts only until the
    // selection is next set.
    length = m_nWordSelLength;
    return m_pWordSel;
}

void* esUnRecoder::GetGrapSelInfo(int& length) const
{
    length = m_nGrapSelLength;
    return m_pGrapSel;
}

void esUnRecoder::SetViewStatus(const tag_VIEW_STATUS* status)
{
    m_wZoom = status->wZoom;
    // Bits 12 to 15 of both flag words are not kept: 0x1234F001 is stored as 0x12340001.
    m_dwView1 = status->dwView1 & ~0xF000u;
    m_dwView2 = status->dwView2 & ~0xF000u;
    m_ptView = status->ptView;
}

void esUnRecoder::GetViewStatus(tag_VIEW_STATUS* status) const
{
    status->wZoom = m_wZoom;
    status->dwView1 = m_dwView1;
    status->dwView2 = m_dwView2;
    status->ptView = m_ptView;
}

void esUnRecoder::SetDocumentStatus(const tag_DOCUMENT_STATUS* status)
{
    m_wActivePage = status->wActivePage;
    m_wPageMode = status->wPageMode;
    m_wViewType = status->wViewType;
    // Kept as an identifier, because the canvas may be deleted and made again while the set waits.
    // 0 means none.
    m_nCanvasID = status->pCanvas ? status->pCanvas->GetID(0) : 0;
}

void esUnRecoder::GetDocumentStatus(tag_DOCUMENT_STATUS* status, esUndo* history) const
{
    status->wActivePage = m_wActivePage;
    status->wPageMode = m_wPageMode;
    status->wViewType = m_wViewType;
    // Looked up afresh at each call; null when there is no canvas, no history or no such object.
    status->pCanvas = (m_nCanvasID && history) ? history->GetAt(m_nCanvasID) : nullptr;
}

int esUnRecoder::ResetData(esUnRecoder* other)
{
    if (!other || other == this) return 0;
    // Takes over the records, selections and view of other and deletes it. This set keeps its
    // command, its point number and its place in the chain, so save points still match it after an
    // undo. The result is the change in size, by which the caller corrects its total.
    const int before = CalcDataSize();
    RemoveAllItems();
    FreeSelections();
    m_pRecords = other->m_pRecords;
    other->m_pRecords = nullptr;
    m_pWordSel = other->m_pWordSel;
    m_nWordSelLength = other->m_nWordSelLength;
    m_pGrapSel = other->m_pGrapSel;
    m_nGrapSelLength = other->m_nGrapSelLength;
    // other must let go of what was moved, or deleting it below would free it.
    other->m_pWordSel = other->m_pGrapSel = nullptr;
    other->m_nWordSelLength = other->m_nGrapSelLength = 0;
    m_ptView = other->m_ptView;
    m_dwView1 = other->m_dwView1;
    m_dwView2 = other->m_dwView2;
    m_wZoom = other->m_wZoom;
    m_wActivePage = other->m_wActivePage;
    m_wPageMode = other->m_wPageMode;
    m_wViewType = other->m_wViewType;
    m_nCanvasID = other->m_nCanvasID;
    delete other;
    return CalcDataSize() - before;
}

void esUnRecoder::Serialize(zArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_dwPoint << m_nCommand << m_ptView.x << m_ptView.y << m_dwView1 << m_dwView2 << m_wZoom;
        ar << m_wActivePage << m_wPageMode << m_wViewType << m_nCanvasID;
        ar.WriteWord((WORD)GetCount());
        for (esUnBase* r = m_pRecords; r; r = r->m_pNext)
        {
            ar.WriteByte(r->GetType());
            r->Serialize(ar);
        }
        // Both lengths stand ahead of both blocks; the loading branch reads them in the same
        // order.
        ar << m_nWordSelLength << m_nGrapSelLength;
        WriteBlock(ar, m_pWordSel, m_nWordSelLength);
        WriteBlock(ar, m_pGrapSel, m_nGrapSelLength);
        return;
    }
    m_dwPoint = ar.ReadDWord();
    m_nCommand = ar.ReadInt32();
    m_ptView.x = ar.ReadInt32();
    m_ptView.y = ar.ReadInt32();
    m_dwView1 = ar.ReadDWord();
    m_dwView2 = ar.ReadDWord();
    m_wZoom = ar.ReadWord();
    m_wActivePage = ar.ReadWord();
    m_wPageMode = ar.ReadWord();
    m_wViewType = ar.ReadWord();
    m_nCanvasID = ar.ReadInt32();
    RemoveAllItems();
    for (WORD n = ar.ReadWord(); n > 0; n--)
    {
        // Append keeps the stored order, newest first, which Add would turn round. Append refuses
        // on an empty chain, so only the first record goes through Add.
        esUnBase* record = esUnBase::CreateObj(ar.ReadByte());
        // Linked first, so that a damaged body leaves nothing behind when it raises.
        if (!Append(record)) Add(record);
        record->Serialize(ar);
    }
    int word = ar.ReadInt32();
    int grap = ar.ReadInt32();
    SetWordSelInfo(ReadBlock(ar, word), word);
    SetGrapSelInfo(ReadBlock(ar, grap), grap);
}

// ---------------------------------------------------------------- esUnRecoder (records)

void esUnRecoder::Add(esUnBase* record)
{
    if (!record) return;
    // New records go to the front, so the first one is always the newest; EndLinkUndo relies on
    // this.
    record->m_pNext = m_pRecords;
    m_pRecords = record;
}

void esUnRecoder::RemoveAllItems()
{
    zDeleteChain(m_pRecords, &esUnBase::m_pNext);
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
    : m_pOleDoc(nullptr), m_pSheet(nullptr), m_pOwner(owner), m_pIDManager(nullptr), m_pCurActive(nullptr),
      m_pFirst(nullptr), m_pCurRec(nullptr), m_dwSavePointA(0), m_dwSavePointB(0), m_nTotalSize(0), m_nCount(0),
      m_nRecCount(0)
{
}

esUndo::~esUndo()
{
    // A history destroyed while open must not stay the active one. The active history is read
    // under the section that guards it (at once for the thread that holds it).
    zSectionLocker lock(&m_section);
    if (esObject::GetUndo() == this) esObject::SetActiveUndo(nullptr);
    RemoveAllItems();
    // The open set is not part of the chain, so RemoveAllItems does not reach it.
    delete m_pCurRec;
}

void esUndo::Initialize(esBaseDoc* doc)
{
    if (!doc) return;
    Initialize(doc->GetStyleSheet(), doc->GetObjectIdManager(), doc->GetOleDoc());
}

void esUndo::Initialize(esStyleSheet* sheet, zArray<esObject*>* table, zOleDoc* host)
{
    // The history keeps these pointers without owning them, so they must outlive its use.
    m_pSheet = sheet;
    m_pIDManager = table;
    m_pOleDoc = host;
    BeginUndoSet(0);
}

int esUndo::Open()
{
    // The section stays held until Close and is shared by all histories, so one thread at a time
    // has a history open. Close must run on the same thread, once for each Open.
    m_section.Enter();
    esObject::SetActiveUndo(this);
    return 1;
}

void esUndo::Close()
{
    // Cleared while the section is still held; afterwards it could wipe out the active history of
    // another thread.
    esObject::SetActiveUndo(nullptr);
    m_section.Leave();
}

void esUndo::BeginUndoSet(int command)
{
    // A set that is still open is reused. Its records are deleted, so whatever was recorded since
    // the last EndUndoSet is lost.
    if (m_pCurRec)
        m_pCurRec->RemoveAllItems();
    else
        m_pCurRec = new esUnRecoder();
    m_pCurRec->SetCommand(command);
}

void esUndo::Rec_Add(esUnBase* record)
{
    if (!record) return;
    // Records made outside a named step land in a set of command 0, which EndUndoSet never keeps.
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
    ar.SetOleDoc(m_pOleDoc);
    // The code goes first, since esUnItem::Undo reads it to tell the object which value follows.
    ar << code;
    write(ar);
    ar.Close();
    // The identifier is handed out now when the object has none yet.
    UINT id = obj ? (UINT)obj->GetID(0) : 0;
    // Read before Detach empties the block; within one call the order of the arguments would not
    // be certain.
    int length = (int)block.GetLength();
    Rec_Add(new esUnItem(id, block.Detach(), length));
}

// Each value record stores the value after its code.
#define ES_UNDO_VALUE_RECORD(Name, Type)                                                                  \
    void esUndo::Rec_##Name(esObject* obj, WORD code, const Type& old)                                    \
    {                                                                                                      \
        RecordItem(obj, code, [&](zArchive& ar) { ar << old; });                                           \
    }
// The type decides how many bytes are stored, so the object's Undo must read the same type for
// that code.
ES_UNDO_VALUE_RECORD(Byte, BYTE)
ES_UNDO_VALUE_RECORD(UShort, WORD)
ES_UNDO_VALUE_RECORD(Short, short)
ES_UNDO_VALUE_RECORD(Int, int)
ES_UNDO_VALUE_RECORD(Long, LONG)
ES_UNDO_VALUE_RECORD(DWord, DWORD)
ES_UNDO_VALUE_RECORD(Float, float)
ES_UNDO_VALUE_RECORD(Point, POINT)
ES_UNDO_VALUE_RECORD(String, zwstr)
#undef ES_UNDO_VALUE_RECORD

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

// ---------------------------------------------------------------- esUndo: the sets

void esUndo::DropFirst()
{
    // Needs a first set, and one that is not the current set, as m_pCurActive is not adjusted
    // here.
    esUnRecoder* first = m_pFirst;
    m_pFirst = first->m_pNext;
    if (m_pFirst) m_pFirst->m_pPrev = nullptr;
    // Subtracted while the set still has its records; after the deletion its size could not be
    // found.
    m_nTotalSize -= first->CalcDataSize();
    --m_nCount;
    delete first;
}

void esUndo::RemoveAllItems()
{
    while (m_pFirst)
    {
        esUnRecoder* set = m_pFirst;
        m_pFirst = set->m_pNext;
        delete set;
    }
    // The open set and the save points stay as they are.
    m_pCurActive = nullptr;
    m_nTotalSize = 0;
    m_nCount = 0;
    m_nRecCount = 0;
}

void esUndo::RemoveAllAfterRec()
{
    // No current set means that every set has been undone, so all of them lie ahead and go.
    if (!m_pCurActive) return RemoveAllItems();
    while (esUnRecoder* set = m_pCurActive->m_pNext)
    {
        m_pCurActive->m_pNext = set->m_pNext;
        m_nTotalSize -= set->CalcDataSize();
        --m_nCount;
        delete set;
    }
    m_nRecCount = 0;
}

// Both limits must allow a drop. With 51 sets of 6000 bytes in all, a first set of 1000 goes,
// since 5000 bytes remain; one of 2500 stays, since 3500 would be below 4096.
void esUndo::CheckSlimming()
{
    // The current set is never dropped, and small histories keep more than the 50 sets.
    while (m_pCurActive && m_pFirst && m_pFirst != m_pCurActive && m_nCount > kKeepSets &&
           m_nTotalSize - m_pFirst->CalcDataSize() >= kKeepBytes)
        DropFirst();
}

void esUndo::Add(esUnRecoder* set)
{
    if (!set) return;
    // A new step makes the undone ones unreachable, so they go before it is linked.
    RemoveAllAfterRec();
    if (m_pCurActive)
        m_pCurActive->m_pNext = set;
    else
        m_pFirst = set;
    set->m_pPrev = m_pCurActive;
    set->m_pNext = nullptr;
    m_pCurActive = set;
    m_nTotalSize += set->CalcDataSize();
    ++m_nCount;
    CheckSlimming();
}

int esUndo::EquealToBackUndo()
{
    // A step folds when it has the same command, below 200, and the same selections as the current
    // set. Its own records are then dropped by EndUndoSet, and one undo plays only the older set.
    return m_pCurRec->GetCommand() < kFoldBelow && m_pCurActive && m_pCurActive->IsHasEquealSelState(m_pCurRec);
}

int esUndo::AddToBackUndo(int link)
{
    esUnRecoder* open = m_pCurRec;
    esUnBase* typed = open->GetFirst();
    // Only a typing step of exactly one data record can be merged; anything more has to remain a
    // step of its own.
    if (open->GetCommand() != kTypingCommand || !typed || typed->m_pNext || typed->GetType() != ES_UN_DATA) return 0;
    esUnRecoder* current = m_pCurActive;
    // The current set must also be the last one: with undone sets behind it, the new typing does
    // not continue it.
    if (!current || current->GetCommand() != kTypingCommand || current->m_pNext) return 0;
    for (esUnBase* r = current->GetFirst(); r; r = r->m_pNext)
    {
        if (r->GetType() != ES_UN_DATA) continue;
        const int before = current->CalcDataSize();
        int merged = static_cast<esUnData*>(r)->UnionData_AddOrDelChar(static_cast<esUnData*>(typed), link);
        // Does not fit this record; an older one of the set may still take it.
        if (merged < 0) continue;
        if (merged == 0)
        {
            if (r == current->GetFirst() && !r->m_pNext)
            {
                // Every typed character was deleted again: the step goes altogether.
                GetUnBackData();
                // GetUnBackData has moved the current position in front of the set, which
                // therefore counts as undone and is removed here. If it was the first set, the
                // whole history becomes empty.
                RemoveAllAfterRec();
                return 1;
            }
            // Other records of the set are still needed, so only the one that cancelled out goes.
            delete current->Detach(r);
        }
        // The total follows the merged record, so that the limits see what is really held.
        m_nTotalSize += current->CalcDataSize() - before;
        return 1;
    }
    return 0;
}

int esUndo::EndUndoSet(int link, esDocument* doc)
{
    int command = 0;
    // A set without a command or without records is no step: it is dropped, and 0 is returned.
    if (m_pCurRec && m_pCurRec->GetCommand() != 0 && m_pCurRec->GetFirst())
    {
        command = m_pCurRec->GetCommand();
        if (m_pOwner) m_pOwner->OnUnrecChange();
        // Link 0 always makes a new step. A step that folds or merges adds no set, and then
        // neither the document nor the host is told.
        if (!(link && (EquealToBackUndo() || AddToBackUndo(link))))
        {
            if (doc) doc->OnEndUnset();
            if (m_pOleDoc) m_pOleDoc->SetModified(1);
            RemoveAllAfterRec();
            Add(m_pCurRec);
            // The chain owns the set now; were it still open, BeginUndoSet below would delete its
            // records.
            m_pCurRec = nullptr;
        }
    }
    BeginUndoSet(0);
    return command;
}

esUnRecoder* esUndo::GetUnBackData()
{
    // Hands out the set to be undone and moves the position in front of it. The set stays in the
    // chain, owned by the history, so that GetUnNextData can find it again.
    esUnRecoder* set = m_pCurActive;
    if (set) m_pCurActive = set->m_pPrev;
    return set;
}

esUnRecoder* esUndo::GetUnNextData()
{
    // With no current set, the first one is next.
    esUnRecoder* next = m_pCurActive ? m_pCurActive->m_pNext : m_pFirst;
    if (next) m_pCurActive = next;
    return next;
}

int esUndo::CanUnNext() const
{
    return (m_pCurActive ? m_pCurActive->m_pNext != nullptr : m_pFirst != nullptr) ? 1 : 0;
}

void esUndo::UndoReset(esUnRecoder* set)
{
    // After a playback the open set holds the reverse records. They replace those of the set just
    // played, so that the same set then serves the opposite direction.
    if (!m_pCurRec || !set) return;
    // ResetData deletes the open set, so the pointer is only cleared. A set that grows from 300 to
    // 420 bytes adds 120 to the total.
    m_nTotalSize += set->ResetData(m_pCurRec);
    m_pCurRec = nullptr;
    m_nRecCount = 0;
    BeginUndoSet(0);
    if (m_pOwner) m_pOwner->OnUnrecChange();
}

DWORD esUndo::GetActivePoint()
{
    // 0 when everything is undone or nothing was recorded; the save points also start at 0, so a
    // new history counts as unchanged.
    return m_pCurActive ? m_pCurActive->GetPoint() : 0;
}

void esUndo::SetSavePoint(int real)
{
    // Point B moves at every call, point A only at a real save.
    m_dwSavePointB = GetActivePoint();
    if (real) m_dwSavePointA = m_dwSavePointB;
}

int esUndo::IsChanged(int which)
{
    // Compares positions, not contents: saved at point 7, one undo makes it changed and the redo
    // back to 7 makes it unchanged.
    return GetActivePoint() != (which ? m_dwSavePointB : m_dwSavePointA) ? 1 : 0;
}

int esUndo::EndLinkUndo(WORD from, WORD to)
{
    // Only the newest record of the last set can be given another code. Merging compares codes, so
    // this decides which later typing still joins it.
    if (!m_pCurActive || m_pCurActive->m_pNext) return 0;
    esUnBase* newest = m_pCurActive->GetFirst();
    if (!newest || newest->GetType() != ES_UN_DATA) return 0;
    return static_cast<esUnData*>(newest)->ResetIDPI(from, to);
}

void esUndo::Serialize(zArchive& ar)
{
    if (ar.IsStoring())
    {
        // current counts from 1, and 0 means that every set is undone: three sets with the second
        // current are stored as 3 and 2.
        WORD current = 0, n = 0;
        for (esUnRecoder* set = m_pFirst; set; set = set->m_pNext)
        {
            ++n;
            if (set == m_pCurActive) current = n;
        }
        ar << n << current;
        for (esUnRecoder* set = m_pFirst; set; set = set->m_pNext)
            set->Serialize(ar);
        ar << m_dwSavePointA << m_dwSavePointB << m_nTotalSize << m_nCount;
        return;
    }
    RemoveAllItems();
    WORD n = ar.ReadWord();
    WORD current = ar.ReadWord();
    if (current > n) zApiThrowMemoryException();
    esUnRecoder* chosen = nullptr;
    for (WORD i = 1; i <= n; i++)
    {
        esUnRecoder* set = new esUnRecoder();
        // Linked before it is read, so that the chain owns it if the read raises. It still has
        // size 0 then, so the size limit drops no set during loading.
        Add(set);
        set->Serialize(ar);
        if (i == current) chosen = set;
    }
    // Add made each set current in turn, so the stored position can be set only after the last
    // one.
    m_pCurActive = chosen;
    m_dwSavePointA = ar.ReadDWord();
    m_dwSavePointB = ar.ReadDWord();
    m_nTotalSize = ar.ReadInt32();
    int count = ar.ReadInt32();
    // The count drives the limits; one that disagrees with the sets read is damage.
    if (count != (int)n) zApiThrowMemoryException();
    m_nCount = count;
    m_nRecCount = 0;
}

// ---------------------------------------------------------------- esUndo: writes

void esUndo::Write(esObject* obj, WORD code, const void* data, int length)
{
    RecordItem(obj, code, [&](zArchive& ar) { WriteBlock(ar, data, length); });
}

void esUndo::Write(esObject* obj, WORD code, float x, float y)
{
    RecordItem(obj, code, [&](zArchive& ar) { ar << x << y; });
}

void esUndo::Write(esObject* obj, WORD code, const std::function<void(zArchive&)>& write)
{
    RecordItem(obj, code, [&](zArchive& ar) { write(ar); });
}

namespace
{
// The recorder that goes with each member width.
void RecordOld(esObject* obj, WORD code, const BYTE& v)
{
    // Without an active history nothing is recorded, but the caller changes the member all the
    // same.
    if (esUndo* u = esObject::GetUndo()) u->Rec_Byte(obj, code, v);
}
void RecordOld(esObject* obj, WORD code, const WORD& v)
{
    if (esUndo* u = esObject::GetUndo()) u->Rec_UShort(obj, code, v);
}
void RecordOld(esObject* obj, WORD code, const short& v)
{
    if (esUndo* u = esObject::GetUndo()) u->Rec_Short(obj, code, v);
}
void RecordOld(esObject* obj, WORD code, const int& v)
{
    if (esUndo* u = esObject::GetUndo()) u->Rec_Int(obj, code, v);
}
void RecordOld(esObject* obj, WORD code, const DWORD& v)
{
    if (esUndo* u = esObject::GetUndo()) u->Rec_DWord(obj, code, v);
}

// The item's value (read as an int or as a DWORD, times factor, cut to the member's width) into
// the member when the dialog set it and it differs; the old value is recorded first.
template <class T> int CheckWriteItem(esObject* obj, T& member, esPropItem* item, int factor, bool asDWord)
{
    if (!item || item->GetModifyState() != 0) return 0;
    // Multiplied in 64 bits, then cut: 3 times 100 is 300, which a BYTE member keeps as 44. The
    // comparison below therefore uses the value that would really be stored.
    T next = (T)((INT64)factor * (asDWord ? (INT64)item->GetDWordValue() : (INT64)item->GetIntValue()));
    if (next == member) return 0;
    // The item's identifier serves as the record's code, so the object's Undo has to know its
    // members by these identifiers.
    RecordOld(obj, item->GetID(), member);
    member = next;
    return 1;
}
} // namespace

// Each integer form reads the item as an int, or as a DWORD where the flag says so.
#define ES_UNDO_CHECK_WRITE(Name, Type, asDWord)                                                           \
    int esUndo::Name(esObject* obj, Type& member, esPropItem* item, int factor)                           \
    {                                                                                                      \
        return CheckWriteItem(obj, member, item, factor, asDWord);                                         \
    }
ES_UNDO_CHECK_WRITE(CheckWrite, BYTE, false)
ES_UNDO_CHECK_WRITE(CheckWrite_DW, BYTE, true)
ES_UNDO_CHECK_WRITE(CheckWrite, WORD, false)
ES_UNDO_CHECK_WRITE(CheckWrite_DW, WORD, true)
ES_UNDO_CHECK_WRITE(CheckWrite, short, false)
ES_UNDO_CHECK_WRITE(CheckWrite, int, false)
ES_UNDO_CHECK_WRITE(CheckWrite, DWORD, true)
#undef ES_UNDO_CHECK_WRITE

int esUndo::CheckWrite(esObject* obj, zwstr& member, esPropItem* item)
{
    if (!item || item->GetModifyState() != 0) return 0;
    const WCHAR* value = item->GetStringValue();
    // A null value counts as the empty string, so an empty member is neither recorded nor changed
    // by it.
    if (member == (value ? value : u"")) return 0;
    if (esUndo* u = esObject::GetUndo()) u->Rec_String(obj, item->GetID(), member);
    member = value;
    return 1;
}

int esUndo::CheckWriteColor(esObject* obj, DWORD& member, esPropGroup* group, UINT colourId, UINT alphaId)
{
    if (!group) return 0;
    const DWORD old = member;
    // A colour comes in two forms. With a top byte other than 0, that byte is the alpha:
    // 0x80FF0000 has 0x80. Otherwise, with low four bits other than 0, it stands in bits 8 to 15:
    // 0x0000FF01 has 0xFF. Anything else is no colour and has alpha 0.
    DWORD alpha = (old >> 24) ? (old >> 24) : ((old & 0xF) ? (old >> 8) & 0xFF : 0);
    esPropItem* alphaItem = group->Find((WORD)alphaId);
    if (alphaItem && alphaItem->IsModified()) alpha = alphaItem->GetDWordValue() & 0xFF;
    DWORD colour = 0;
    // Alpha 0 makes the result 0 whatever colour is chosen, so a member that is 0 gets a colour
    // only if the alpha is set too.
    if (alpha != 0)
    {
        colour = old;
        esPropItem* colourItem = group->Find((WORD)colourId);
        if (colourItem && colourItem->IsModified()) colour = colourItem->GetDWordValue();
        // The chosen colour may be of the other form than the old one, so the alpha goes where the
        // new form has it. With alpha 0x80, 0xFF336699 becomes 0x80336699 and 0x0000FF01 becomes
        // 0x00008001.
        if (colour >> 24)
            colour = (colour & 0xFFFFFF) | (alpha << 24);
        else if (colour & 0xF)
            colour = (colour & 0x00FF00FF) | (alpha << 8);
        else
            colour = 0;
    }
    if (colour == old) return 0;
    // Recorded as one whole value under the colour's identifier, even if only the alpha has
    // changed.
    if (esUndo* u = esObject::GetUndo()) u->Rec_DWord(obj, (WORD)colourId, old);
    member = colour;
    return 1;
}
