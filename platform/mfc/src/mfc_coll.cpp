// Run-time classes of the collections and the word-keyed hash map.
#include "platform/mfc/src/mfc_internal.h"

// Registers the run-time classes of the collections and implements a chained hash map from 16-bit
// keys to pointers. Entries are carved out of blocks and sit either in a bucket chain or on the
// free list, both linked through pNext. The bucket table appears with the first insertion unless
// it was set up earlier, and doubles once there are as many entries as buckets. Blocks go back to
// the heap only in RemoveAll, which the destructor also runs.
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_SERIAL(CUIntArray, CObject, 0)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)

// A block of entries: the header, then the block size's entries.
struct CMapWordToPtr::CBlock
{
    CBlock* pNext;
    CAssoc* Entries() { return reinterpret_cast<CAssoc*>(this + 1); }
};

CMapWordToPtr::CMapWordToPtr(INT_PTR nBlockSize) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}

CMapWordToPtr::~CMapWordToPtr()
{
    RemoveAll();
}

// Rounds up to a power of two: a size of 17 gives 5 bits, 32 buckets and a shift of 27. The
// previous table is overwritten, not freed, so callers must save or delete it first.
void CMapWordToPtr::AllocTable(UINT size)
{
    UINT bits = 0;
    while ((1u << bits) < size)
        ++bits;
    m_pHashTable = new CAssoc*[(size_t)1 << bits]();
    m_nHashTableSize = 1u << bits;
    m_nShift = 32 - bits;
}

void CMapWordToPtr::InitHashTable(UINT hashSize, BOOL)
{
    if (m_nCount) return; // a table in use keeps its entries where they are
    delete[] m_pHashTable;
    // Cleared before the allocation, so that a throwing new does not leave the destructor a table
    // that is already deleted.
    m_pHashTable = nullptr;
    AllocTable(std::max(hashSize, 2u));
}

void CMapWordToPtr::Grow()
{
    CAssoc** old = m_pHashTable;
    UINT oldSize = m_nHashTableSize;
    AllocTable(oldSize * 2);
    // The entries move between chains; none is copied, so positions stay valid.
    for (UINT i = 0; i < oldSize; ++i)
        for (CAssoc* a = old[i]; a;)
        {
            // Saved first, because relinking the entry overwrites its pNext.
            CAssoc* next = a->pNext;
            CAssoc*& head = m_pHashTable[HashSlot(a->key)];
            a->pNext = head;
            head = a;
            a = next;
        }
    delete[] old;
}

CMapWordToPtr::CAssoc* CMapWordToPtr::NewAssoc(WORD key)
{
    if (!m_pFreeList)
    {
        // One allocation for a whole block, threaded onto the free list.
        void* raw = ::operator new(sizeof(CBlock) + sizeof(CAssoc) * (size_t)m_nBlockSize);
        CBlock* block = static_cast<CBlock*>(raw);
        block->pNext = m_pBlocks;
        m_pBlocks = block;
        CAssoc* entries = block->Entries();
        // Threaded from the back, so that entries are handed out in ascending order.
        for (INT_PTR i = m_nBlockSize - 1; i >= 0; --i)
        {
            entries[i].pNext = m_pFreeList;
            m_pFreeList = &entries[i];
        }
    }
    CAssoc* a = m_pFreeList;
    m_pFreeList = a->pNext;
    a->key = key;
    a->value = nullptr;
    return a;
}

// A missing key is inserted with a null value. The returned reference survives growth, but not the
// removal of its key.
void*& CMapWordToPtr::operator[](WORD key)
{
    if (!m_pHashTable) AllocTable(16);
    for (CAssoc* a = m_pHashTable[HashSlot(key)]; a; a = a->pNext)
        if (a->key == key) return a->value;
    // Must come before the slot is computed, since growing changes it: the 17th key in 16 buckets
    // doubles the table to 32.
    if ((UINT_PTR)m_nCount >= m_nHashTableSize) Grow();
    CAssoc* a = NewAssoc(key);
    CAssoc*& head = m_pHashTable[HashSlot(key)];
    a->pNext = head;
    head = a;
    ++m_nCount;
    return a->value;
}

BOOL CMapWordToPtr::RemoveKey(WORD key)
{
    if (!m_pHashTable) return FALSE;
    // Walking the links rather than the entries lets the head of a chain be unlinked like any
    // other entry.
    for (CAssoc** link = &m_pHashTable[HashSlot(key)]; *link; link = &(*link)->pNext)
        if ((*link)->key == key)
        {
            CAssoc* a = *link;
            *link = a->pNext;
            a->pNext = m_pFreeList;
            m_pFreeList = a;
            --m_nCount;
            return TRUE;
        }
    return FALSE;
}

void CMapWordToPtr::RemoveAll()
{
    delete[] m_pHashTable;
    m_pHashTable = nullptr;
    m_nHashTableSize = 0;
    m_nShift = 32;
    m_nCount = 0;
    m_pFreeList = nullptr;
    while (m_pBlocks)
    {
        CBlock* next = m_pBlocks->pNext;
        ::operator delete(m_pBlocks);
        m_pBlocks = next;
    }
}

POSITION CMapWordToPtr::GetStartPosition() const
{
    if (!m_nCount) return nullptr;
    for (UINT i = 0; i < m_nHashTableSize; ++i)
        if (m_pHashTable[i]) return reinterpret_cast<POSITION>(m_pHashTable[i]);
    return nullptr;
}

void CMapWordToPtr::GetNextAssoc(POSITION& pos, WORD& key, void*& value) const
{
    if (!pos) AfxThrowInvalidArgException();
    const CAssoc* a = reinterpret_cast<const CAssoc*>(pos);
    key = a->key;
    value = a->value;
    const CAssoc* next = a->pNext;
    for (UINT i = HashSlot(a->key) + 1; !next && i < m_nHashTableSize; ++i)
        next = m_pHashTable[i];
    // Already past the returned entry, so the caller may remove that key and continue; an
    // insertion may regroup the chains and upset the walk.
    pos = reinterpret_cast<POSITION>(const_cast<CAssoc*>(next));
}
