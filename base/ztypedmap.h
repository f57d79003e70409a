#pragma once
// An ordered map with unique keys, and a doubly linked pointer list that may own its items and
// is also a lock for its users. Neither takes a lock in its own operations.
#include "base/zlinks.h"
#include "base/zlock.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include <functional>
#include <map>
#include <type_traits>

// Keys in ascending order by their less-than; texts by code unit.
template <class K> struct zTypedMapLess
{
    bool operator()(const K& a, const K& b) const { return a < b; }
};
template <> struct zTypedMapLess<zwstr>
{
    bool operator()(const zwstr& a, const zwstr& b) const { return a.Compare(b.GetString()) < 0; }
};
template <> struct zTypedMapLess<zstr>
{
    bool operator()(const zstr& a, const zstr& b) const { return a.Compare(b.GetString()) < 0; }
};

template <class K, class V> class zTypedMap
{
public:
    typedef std::map<K, V, zTypedMapLess<K>> map_type;
    typedef typename map_type::const_iterator position;

    zTypedMap() {}
    zTypedMap(const zTypedMap& other) : m_map(other.m_map) {}
    zTypedMap& operator=(const zTypedMap& other)
    {
        m_map = other.m_map;
        return *this;
    }
    virtual ~zTypedMap() { RemoveAllItems(); }

    unsigned GetCount() const { return (unsigned)m_map.size(); }
    int IsEmpty() const { return m_map.empty(); }
    int IsContain(const K& key) const { return m_map.find(key) != m_map.end(); }
    // 1 and the value when present; 0 with value untouched otherwise.
    int Lookup(const K& key, V& value) const
    {
        auto it = m_map.find(key);
        if (it == m_map.end()) return 0;
        value = it->second;
        return 1;
    }
    V Find(const K& key, V def) const
    {
        auto it = m_map.find(key);
        return it == m_map.end() ? def : it->second;
    }
    // The key must be present (std::out_of_range otherwise).
    const V& GetAt(const K& key) const { return m_map.at(key); }
    // Replaces or adds.
    void SetAt(const K& key, const V& value) { m_map[key] = value; }
    // Adds only when absent.
    void Insert(const K& key, const V& value) { m_map.emplace(key, value); }
    int RemoveKey(const K& key) { return m_map.erase(key) != 0; }
    void RemoveAllItems() { m_map.clear(); }

    // One position per instantiation, shared by every map of the type: a walk must copy it or
    // end before the next walk of that type starts (on any thread).
    position& GetStartPosition() const
    {
        static position pos;
        pos = m_map.begin();
        return pos;
    }
    // 0 past the last pair; else the pair, the position moved on, 1.
    int GetNextAssoc(position& pos, K& key, V& value) const
    {
        if (pos == m_map.end()) return 0;
        key = pos->first;
        value = pos->second;
        ++pos;
        return 1;
    }
    void Enum(std::function<void(const K&, const V&)> fn) const
    {
        for (const auto& kv : m_map)
            fn(kv.first, kv.second);
    }

protected:
    map_type m_map;
};

typedef zTypedMap<int, int> zMapIntToInt;
typedef zTypedMap<int, void*> zMapIntToptr;
typedef zTypedMap<int, zstr> zMapIntToStringA;
typedef zTypedMap<void*, void*> zMapPtrToPtr;
typedef zTypedMap<void*, WORD> zMapPtrToWord;
typedef zTypedMap<WORD, WORD> zMapWordToWord;
typedef zTypedMap<WORD, int> zMapWordToInt;
typedef zTypedMap<zwstr, void*> zMapStringToPtr;
typedef zTypedMap<zwstr, WORD> zMapStringToWord;
typedef zTypedMap<zwstr, DWORD> zMapStringToDWord;
typedef zTypedMap<zwstr, zwstr> zMapStringToString;

// A node of zTypedPtrList; callers treat it as an opaque position.
template <class T> struct zTypedPtrNode
{
    T* item;
    zTypedPtrNode* next;
    zTypedPtrNode* prev;
};

// A doubly linked list of pointers. With owns-items set, every node the list frees has its
// (non-null) item deleted. Its operations take no lock: users enter the list's section around
// sequences that other threads may interleave with.
template <class T> class zTypedPtrList : public zSection
{
public:
    typedef zTypedPtrNode<T> node;

    explicit zTypedPtrList(int ownsItems = 0)
        : m_pHead(nullptr), m_pTail(nullptr), m_nCount(0), m_bOwns(ownsItems)
    {
    }
    // Copies would share, and could both delete, the items.
    Z_NO_COPY(zTypedPtrList);
    ~zTypedPtrList() override { RemoveAllItems(); }

    unsigned GetCount() const { return m_nCount; }
    int IsEmpty() const { return m_pHead == nullptr; }
    int IsOwner() const { return m_bOwns; }

    node* AddHead(T* item) { return Insert(nullptr, item, 1); }
    node* AddTail(T* item) { return Insert(nullptr, item, 0); }
    // after != 0: behind where (at the head for a null where); 0: in front of where (at the
    // tail for a null where).
    node* Insert(node* where, T* item, int after)
    {
        node* n = new node{item, nullptr, nullptr};
        Links().Insert(where, n, after != 0);
        m_nCount++;
        return n;
    }

    node* GetHeadPosition() const { return m_pHead; }
    node* GetTailPosition() const { return m_pTail; }
    T* GetHead() const { return m_pHead ? m_pHead->item : nullptr; }
    T* GetTail() const { return m_pTail ? m_pTail->item : nullptr; }
    // The item at pos (null for a null pos).
    T* GetAt(node* pos) const { return pos ? pos->item : nullptr; }
    // The item at pos, moving pos to the next (previous) node; null for a null pos.
    T* GetNext(node*& pos) const
    {
        if (!pos) return nullptr;
        T* item = pos->item;
        pos = pos->next;
        return item;
    }
    T* GetPrev(node*& pos) const
    {
        if (!pos) return nullptr;
        T* item = pos->item;
        pos = pos->prev;
        return item;
    }
    // The first node holding item, or null.
    node* Find(const T* item) const
    {
        for (node* n = m_pHead; n; n = n->next)
            if (n->item == item) return n;
        return nullptr;
    }
    // Unlinks and frees the node of this list, deleting its item when the list owns items.
    void RemoveAt(node* pos)
    {
        if (!pos) return;
        T* item = Unlink(pos);
        if (m_bOwns && item) delete item;
    }
    // The same without deleting: the item is handed back.
    T* DetachAt(node* pos) { return pos ? Unlink(pos) : nullptr; }
    // 1 when a node held item and was removed.
    int RemoveItem(T* item)
    {
        node* n = Find(item);
        if (!n) return 0;
        RemoveAt(n);
        return 1;
    }
    void RemoveHead() { RemoveAt(m_pHead); }
    void RemoveTail() { RemoveAt(m_pTail); }
    void RemoveAllItems()
    {
        node* n = m_pHead;
        m_pHead = m_pTail = nullptr;
        while (n)
        {
            node* next = n->next;
            if (m_bOwns && n->item) delete n->item;
            delete n;
            n = next;
        }
        m_nCount = 0;
    }
    void RemoveAll() { RemoveAllItems(); }

private:
    zLinks<node> Links() { return {&node::next, &node::prev, m_pHead, m_pTail}; }
    T* Unlink(node* n)
    {
        Links().Unlink(n);
        T* item = n->item;
        delete n;
        m_nCount--;
        return item;
    }

    node* m_pHead;
    node* m_pTail;
    unsigned m_nCount;
    int m_bOwns;
};
