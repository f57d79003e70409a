#pragma once
// The framework's collections: arrays, doubly linked lists and the word-keyed map, with the
// stored forms of the serial ones (a count, then each element: scalars as their bytes, strings
// in the string form, objects through WriteObject).
//
// Arrays read from an archive grow as their elements arrive, so a damaged count fails on the
// short read (CArchiveException) long before the allocation becomes large. Lists and arrays of
// CObject* do not own their objects (RemoveAll leaves them alive), as in the framework.
#include "platform/mfc/include/afx.h"

#include <algorithm>
#include <list>
#include <map>
#include <vector>

namespace afx
{

// Reads or writes one element in its stored form.
template <typename T> void SerializeElement(CArchive& ar, T& v)
{
    if (ar.IsStoring())
        ar << v;
    else
        ar >> v;
}
// Plain pointers are not stored: their addresses mean nothing in a file.
template <typename T> void SerializeElement(CArchive&, T*&)
{
    AfxThrowNotSupportedException();
}
inline void SerializeElement(CArchive& ar, CObject*& v)
{
    if (ar.IsStoring())
        ar.WriteObject(v);
    else
        v = ar.ReadObject(nullptr);
}

} // namespace afx

template <typename TYPE, typename ARG_TYPE = const TYPE&> class CArray : public CObject
{
public:
    CArray() = default;

    INT_PTR GetSize() const { return (INT_PTR)m_data.size(); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_data.empty(); }
    // growBy is a hint the framework takes; storage grows as the vector does.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1)
    {
        (void)growBy;
        if (newSize < 0) AfxThrowInvalidArgException();
        m_data.resize((size_t)newSize);
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    // Out-of-range indices raise CInvalidArgException rather than touch memory.
    const TYPE& GetAt(INT_PTR i) const { return m_data.at(Check(i)); }
    TYPE& ElementAt(INT_PTR i) { return m_data.at(Check(i)); }
    void SetAt(INT_PTR i, ARG_TYPE v) { m_data.at(Check(i)) = v; }
    const TYPE& operator[](INT_PTR i) const { return GetAt(i); }
    TYPE& operator[](INT_PTR i) { return ElementAt(i); }
    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }

    void SetAtGrow(INT_PTR i, ARG_TYPE v)
    {
        if (i < 0) AfxThrowInvalidArgException();
        if ((size_t)i >= m_data.size()) m_data.resize((size_t)i + 1);
        m_data[(size_t)i] = v;
    }
    INT_PTR Add(ARG_TYPE v)
    {
        m_data.push_back(v);
        return GetSize() - 1;
    }
    INT_PTR Append(const CArray& other)
    {
        INT_PTR old = GetSize();
        m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
        return old;
    }
    void Copy(const CArray& other)
    {
        if (this != &other) m_data = other.m_data;
    }
    void InsertAt(INT_PTR i, ARG_TYPE v, INT_PTR count = 1)
    {
        if (i < 0 || count < 0) AfxThrowInvalidArgException();
        if ((size_t)i > m_data.size()) m_data.resize((size_t)i);
        m_data.insert(m_data.begin() + i, (size_t)count, v);
    }
    void RemoveAt(INT_PTR i, INT_PTR count = 1)
    {
        if (i < 0 || count < 0 || i + count > GetSize()) AfxThrowInvalidArgException();
        m_data.erase(m_data.begin() + i, m_data.begin() + i + count);
    }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar.WriteCount((DWORD_PTR)m_data.size());
            for (TYPE& v : m_data)
                afx::SerializeElement(ar, v);
            return;
        }
        DWORD_PTR n = ar.ReadCount();
        m_data.clear();
        // Grows as the elements arrive (see the header).
        m_data.reserve((size_t)std::min<DWORD_PTR>(n, 4096));
        for (DWORD_PTR i = 0; i < n; i++)
        {
            TYPE v{};
            afx::SerializeElement(ar, v);
            m_data.push_back(std::move(v));
        }
    }

private:
    size_t Check(INT_PTR i) const
    {
        if (i < 0 || i >= GetSize()) AfxThrowInvalidArgException();
        return (size_t)i;
    }
    std::vector<TYPE> m_data;
};

#define AFX_DECLARE_ARRAY(name, type, arg)                                                                   \
    class name : public CArray<type, arg>                                                                    \
    {                                                                                                        \
        DECLARE_SERIAL(name)                                                                                 \
    public:                                                                                                  \
        name() = default;                                                                                    \
    };

AFX_DECLARE_ARRAY(CByteArray, BYTE, BYTE)
AFX_DECLARE_ARRAY(CWordArray, WORD, WORD)
AFX_DECLARE_ARRAY(CDWordArray, DWORD, DWORD)
AFX_DECLARE_ARRAY(CUIntArray, UINT, UINT)
AFX_DECLARE_ARRAY(CStringArray, CString, LPCWSTR)
AFX_DECLARE_ARRAY(CObArray, CObject*, CObject*)

// Pointers are not serial: storing one would store an address.
class CPtrArray : public CArray<void*, void*>
{
    DECLARE_DYNAMIC(CPtrArray)
public:
    CPtrArray() = default;
    void Serialize(CArchive&) override { AfxThrowNotSupportedException(); }
};

// A doubly linked list; a POSITION is a node, valid until that node is removed.
template <typename TYPE, typename ARG_TYPE = const TYPE&> class CList : public CObject
{
    struct Node : __POSITION
    {
        explicit Node(ARG_TYPE v) : data(v) {}
        TYPE data;
        Node* prev = nullptr;
        Node* next = nullptr;
    };

public:
    CList() = default;
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }

    TYPE& GetHead() { return Existing(m_head)->data; }
    const TYPE& GetHead() const { return Existing(m_head)->data; }
    TYPE& GetTail() { return Existing(m_tail)->data; }
    const TYPE& GetTail() const { return Existing(m_tail)->data; }
    POSITION GetHeadPosition() const { return m_head; }
    POSITION GetTailPosition() const { return m_tail; }

    TYPE RemoveHead()
    {
        Node* n = Existing(m_head);
        TYPE v = n->data;
        Unlink(n);
        return v;
    }
    TYPE RemoveTail()
    {
        Node* n = Existing(m_tail);
        TYPE v = n->data;
        Unlink(n);
        return v;
    }
    POSITION AddHead(ARG_TYPE v) { return InsertBefore(m_head, v); }
    POSITION AddTail(ARG_TYPE v) { return InsertAfter(m_tail, v); }
    void AddTail(CList* other)
    {
        for (Node* n = other->m_head; n; n = n->next)
            AddTail(n->data);
    }
    void RemoveAll()
    {
        while (m_head)
            Unlink(m_head);
    }

    // The element at the position, and the position moved on (null past the end).
    TYPE& GetNext(POSITION& pos)
    {
        Node* n = Existing(pos);
        pos = n->next;
        return n->data;
    }
    const TYPE& GetNext(POSITION& pos) const
    {
        Node* n = Existing(pos);
        pos = n->next;
        return n->data;
    }
    TYPE& GetPrev(POSITION& pos)
    {
        Node* n = Existing(pos);
        pos = n->prev;
        return n->data;
    }
    TYPE& GetAt(POSITION pos) { return Existing(pos)->data; }
    const TYPE& GetAt(POSITION pos) const { return Existing(pos)->data; }
    void SetAt(POSITION pos, ARG_TYPE v) { Existing(pos)->data = v; }
    void RemoveAt(POSITION pos) { Unlink(Existing(pos)); }

    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION pos, ARG_TYPE v)
    {
        Node* at = static_cast<Node*>(pos);
        Node* n = new Node(v);
        if (!at) at = m_head;
        if (!at)
        {
            m_head = m_tail = n;
        }
        else
        {
            n->next = at;
            n->prev = at->prev;
            (at->prev ? at->prev->next : m_head) = n;
            at->prev = n;
        }
        m_count++;
        return n;
    }
    POSITION InsertAfter(POSITION pos, ARG_TYPE v)
    {
        Node* at = static_cast<Node*>(pos);
        if (!at) at = m_tail;
        if (!at) return InsertBefore(nullptr, v);
        Node* n = new Node(v);
        n->prev = at;
        n->next = at->next;
        (at->next ? at->next->prev : m_tail) = n;
        at->next = n;
        m_count++;
        return n;
    }

    POSITION Find(ARG_TYPE v, POSITION after = nullptr) const
    {
        for (Node* n = after ? static_cast<Node*>(after)->next : m_head; n; n = n->next)
            if (n->data == v) return n;
        return nullptr;
    }
    // The position of the index-th element, null when out of range.
    POSITION FindIndex(INT_PTR index) const
    {
        if (index < 0 || index >= m_count) return nullptr;
        Node* n = m_head;
        while (index--)
            n = n->next;
        return n;
    }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar.WriteCount((DWORD_PTR)m_count);
            for (Node* n = m_head; n; n = n->next)
                afx::SerializeElement(ar, n->data);
            return;
        }
        DWORD_PTR count = ar.ReadCount();
        for (DWORD_PTR i = 0; i < count; i++)
        {
            TYPE v{};
            afx::SerializeElement(ar, v);
            AddTail(v);
        }
    }

private:
    static Node* Existing(POSITION pos)
    {
        if (!pos) AfxThrowInvalidArgException();
        return static_cast<Node*>(pos);
    }
    void Unlink(Node* n)
    {
        (n->prev ? n->prev->next : m_head) = n->next;
        (n->next ? n->next->prev : m_tail) = n->prev;
        delete n;
        m_count--;
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    INT_PTR m_count = 0;
};

class CObList : public CList<CObject*, CObject*>
{
    DECLARE_SERIAL(CObList)
public:
    CObList() = default;
};

class CStringList : public CList<CString, LPCWSTR>
{
    DECLARE_SERIAL(CStringList)
public:
    CStringList() = default;
};

class CPtrList : public CList<void*, void*>
{
    DECLARE_DYNAMIC(CPtrList)
public:
    CPtrList() = default;
    void Serialize(CArchive&) override { AfxThrowNotSupportedException(); }
};

// A hash map with a WORD key and a pointer value (not owned). Its entries are allocated in
// blocks of the block size given at construction and recycled through a free list, so that a
// registry filled once at start-up costs a handful of allocations. The table doubles when the
// entries outnumber its slots, so look-ups stay one or two probes however many keys there are.
// Iteration follows the table's slots: no particular key order, stable while nothing is added.
class CMapWordToPtr : public CObject
{
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(INT_PTR nBlockSize = 10);
    ~CMapWordToPtr() override;
    // The entries belong to the map; copy the pairs through the iteration instead.
    CMapWordToPtr(const CMapWordToPtr&) = delete;
    CMapWordToPtr& operator=(const CMapWordToPtr&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    BOOL Lookup(WORD key, void*& value) const
    {
        if (!m_pHashTable) return FALSE;
        for (const CAssoc* a = m_pHashTable[HashSlot(key)]; a; a = a->pNext)
            if (a->key == key)
            {
                value = a->value;
                return TRUE;
            }
        return FALSE;
    }
    // The value of key, entered with null when missing.
    void*& operator[](WORD key);
    void SetAt(WORD key, void* value) { (*this)[key] = value; }
    BOOL RemoveKey(WORD key);
    // Forgets every entry and frees the blocks and the table.
    void RemoveAll();
    // Sizes the table ahead of the entries (rounded up to a power of two); only while empty.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // Null when empty; GetNextAssoc moves on (null past the last). A position names an entry:
    // it must not be removed while the walk still holds its position.
    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& pos, WORD& key, void*& value) const;

private:
    struct CAssoc
    {
        CAssoc* pNext;
        WORD key;
        void* value;
    };
    struct CBlock;

    // Fibonacci hashing: consecutive command ids and ids that share their low bits both spread.
    UINT HashSlot(WORD key) const { return (UINT)(((DWORD)key * 0x9E3779B1u) >> m_nShift); }
    void AllocTable(UINT size);
    void Grow();
    CAssoc* NewAssoc(WORD key);

    CAssoc** m_pHashTable = nullptr;
    UINT m_nHashTableSize = 0;
    // 32 less the table's bit count: the hash keeps its high bits.
    UINT m_nShift = 32;
    INT_PTR m_nCount = 0;
    CAssoc* m_pFreeList = nullptr;
    CBlock* m_pBlocks = nullptr;
    INT_PTR m_nBlockSize;
};
