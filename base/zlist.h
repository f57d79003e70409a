#pragma once
// Doubly linked lists. zList<T> links objects of a class T derived from zItem<T> and owns
// them; zWstrList holds wide strings in nodes of its own. Both are also their own lock:
// zWstrList takes it around every change of its structure, zList never takes it itself.
#include "base/zlinks.h"
#include "base/zlock.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include <string>

template <class T> class zList;

template <class T> class zItem
{
    friend class zList<T>;

public:
    zItem() : m_pNext(nullptr), m_pPrev(nullptr), m_pParent(nullptr) {}
    // A copy is in no list.
    zItem(const zItem&) : m_pNext(nullptr), m_pPrev(nullptr), m_pParent(nullptr) {}
    zItem& operator=(const zItem&) { return *this; }
    // Unlinks the item from its list, so that deleting it anywhere keeps the list consistent.
    virtual ~zItem() { Detach(); }

    T* Next() const { return static_cast<T*>(m_pNext); }
    T* Back() const { return static_cast<T*>(m_pPrev); }
    zList<T>* GetParent() const { return m_pParent; }
    // Unlinks the item without deleting it; the list it was in, or null.
    zList<T>* Detach()
    {
        zList<T>* list = m_pParent;
        if (list) list->Detach(this);
        return list;
    }
    // Unlinks the item, then deletes it.
    void Delete()
    {
        Detach();
        delete this;
    }
    void SetParent(zList<T>* list) { m_pParent = list; }

private:
    zItem* m_pNext;
    zItem* m_pPrev;
    zList<T>* m_pParent;
};

template <class T> class zList : public zSection
{
    friend class zItem<T>;

public:
    zList() : m_pHead(nullptr), m_pTail(nullptr), m_nCount(0) {}
    // Copies would share the items and both delete them.
    Z_NO_COPY(zList);
    ~zList() override { RemoveAllItems(); }

    T* GetHead() const { return static_cast<T*>(m_pHead); }
    T* GetTail() const { return static_cast<T*>(m_pTail); }
    unsigned GetCount() const { return m_nCount; }
    int IsEmpty() const { return m_pHead == nullptr; }

    // The item must be in no list (the caller detaches it first).
    void Append(T* item) { Insert(nullptr, item, 0); }
    zList& operator<<(T* item)
    {
        Append(item);
        return *this;
    }
    void Prepend(T* item) { Insert(nullptr, item, 1); }
    zList& operator>>(T* item)
    {
        Prepend(item);
        return *this;
    }
    // after != 0: behind where (at the head for a null where); after = 0: in front of where
    // (at the tail for a null where).
    void Insert(T* where, T* item, int after)
    {
        zItem<T>* p = item;
        p->m_pParent = this;
        Links().Insert(where, p, after != 0);
        m_nCount++;
    }
    // Deletes the item; false for null or an item of another list.
    bool Remove(T* item)
    {
        if (!item) return false;
        zItem<T>* p = item;
        if (p->m_pParent != this) return false;
        Detach(p);
        delete item;
        return true;
    }
    void RemoveFirst()
    {
        if (m_pHead) Remove(GetHead());
    }
    void RemoveLast()
    {
        if (m_pTail) Remove(GetTail());
    }
    void RemoveAllItems()
    {
        // Each item's destructor unlinks it.
        while (m_pHead)
            delete m_pHead;
    }

protected:
    // Unlinks an item of this list: 0 when it belongs elsewhere.
    int Detach(zItem<T>* item)
    {
        if (item->m_pParent != this) return 0;
        Links().Unlink(item);
        item->m_pNext = item->m_pPrev = nullptr;
        item->m_pParent = nullptr;
        if (m_nCount) m_nCount--;
        return 1;
    }

    zItem<T>* m_pHead;
    zItem<T>* m_pTail;
    unsigned m_nCount;

private:
    zLinks<zItem<T>> Links() { return {&zItem<T>::m_pNext, &zItem<T>::m_pPrev, m_pHead, m_pTail}; }
};

// A narrow text in a list; the block holds length + 1 bytes and ends in a zero byte.
class zStringItem : public zItem<zStringItem>
{
public:
    // n bytes of text (its measured length when n < 0).
    zStringItem(const char* text, int n);
    explicit zStringItem(const std::string& text);
    zStringItem(const zStringItem& other);
    zStringItem& operator=(const zStringItem&) = delete;
    ~zStringItem() override;
    char* data() const { return m_pData; }
    int length() const { return m_nLength; }

private:
    char* m_pData;
    int m_nLength;
};

// A block of bytes in a list.
class zDataItem : public zItem<zDataItem>
{
public:
    zDataItem(const void* src, unsigned n);
    zDataItem(const zDataItem& other);
    zDataItem& operator=(const zDataItem&) = delete;
    ~zDataItem() override;
    unsigned char* buffer() const { return m_pBuffer; }
    unsigned length() const { return m_nLength; }

private:
    unsigned char* m_pBuffer;
    unsigned m_nLength;
};

class zStringList : public zList<zStringItem>
{
public:
    zStringItem* Add(const char* text, int n);
    zStringItem* Add(const std::string& text);
};

class zDataList : public zList<zDataItem>
{
public:
    // A negative n counts as 0.
    zDataItem* Add(const void* src, int n);
};

// A node of zWstrList; callers treat it as an opaque position.
struct __zPos
{
    explicit __zPos(const WCHAR* text) : str(text), next(nullptr), prev(nullptr) {}
    zwstr str;
    __zPos* next;
    __zPos* prev;
};

// A list of wide strings addressed by positions. Changes of its structure lock the list;
// reads do not, so a reader beside writers encloses its walk in Enter and Leave.
class zWstrList : public zSection
{
public:
    zWstrList();
    Z_NO_COPY(zWstrList);
    ~zWstrList() override;

    unsigned GetCount() const { return m_nCount; }
    int IsEmpty() const { return m_pHead == nullptr; }
    __zPos* GetHeadPosition() const { return m_pHead; }
    __zPos* GetTailPosition() const { return m_pTail; }
    // On an empty list: the spare string, emptied first.
    zwstr& GetHead();
    zwstr& GetTail();
    // On an empty list: the spare string as it is.
    const zwstr& GetHead() const;
    const zwstr& GetTail() const;
    // The string at pos, moving pos on (null past the end); the spare string for a null pos.
    zwstr& GetNext(__zPos*& pos);
    zwstr& GetPrev(__zPos*& pos);
    zwstr& GetAt(__zPos* pos);
    void SetAt(__zPos* pos, const WCHAR* text);

    __zPos* AddHead(const WCHAR* text);
    __zPos* AddTail(const WCHAR* text);
    // A null pos adds at the tail.
    __zPos* InsertBefore(__zPos* pos, const WCHAR* text);
    // A null pos adds at the head.
    __zPos* InsertAfter(__zPos* pos, const WCHAR* text);
    // 0 on an empty list; else the removed string goes to the spare string, 1.
    int RemoveHead();
    int RemoveTail();
    void RemoveAt(__zPos* pos);
    void RemoveAll();

    // The first node whose string equals text, from the head; start is not consulted.
    __zPos* Find(const WCHAR* text, __zPos* start = nullptr) const;
    // The node i steps from the head, null when the list is shorter.
    __zPos* FindIndex(unsigned i) const;

private:
    void Unlink(__zPos* pos);

    __zPos* m_pHead;
    __zPos* m_pTail;
    unsigned m_nCount;
    zwstr m_spare;
};
