#pragma once
// Growable arrays of plain values. Elements are moved with block copies and compared byte by
// byte; no element constructor or destructor ever runs. Only zTypedPtrArray (and the text
// arrays built on it) deletes what its elements point to.
#include <wintypes.h>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include "base/znocopy.h"

namespace zarray_detail
{
// The block lives on the C run-time heap; a failed allocation is the run time's out of memory.
inline void* Realloc(void* block, unsigned count, size_t size)
{
    if (count == 0)
    {
        free(block);
        return nullptr;
    }
    void* p = realloc(block, (size_t)count * size);
    if (!p) throw std::bad_alloc();
    return p;
}
inline unsigned Sum(unsigned a, unsigned b)
{
    if (a > 0xFFFFFFFFu - b) throw std::bad_alloc();
    return a + b;
}
// Texts are held as character arrays; every other pointee is a single object.
template <class T> inline void DeleteItem(T* p)
{
    if constexpr (std::is_same_v<std::remove_cv_t<T>, char> || std::is_same_v<std::remove_cv_t<T>, WCHAR>)
        delete[] p;
    else
        delete p;
}
} // namespace zarray_detail

template <class T> class zArrayBase
{
public:
    explicit zArrayBase(unsigned capacity) : m_pItems(nullptr), m_nCount(0), m_nCapacity(0)
    {
        if (capacity > 0) Resize(capacity);
    }
    zArrayBase(const T* src, unsigned n) : m_pItems(nullptr), m_nCount(0), m_nCapacity(0)
    {
        Resize(n);
        m_nCount = n;
        if (src && n) Copy(m_pItems, src, n);
    }
    zArrayBase(const zArrayBase& other) : m_pItems(nullptr), m_nCount(0), m_nCapacity(0)
    {
        Resize((other.m_nCount / 64 + 1) * 64);
        m_nCount = other.m_nCount;
        if (m_nCount) Copy(m_pItems, other.m_pItems, m_nCount);
    }
    zArrayBase(zArrayBase&& other) noexcept : m_pItems(nullptr), m_nCount(0), m_nCapacity(0) { Take(&other); }
    virtual ~zArrayBase() { free(m_pItems); }

    zArrayBase& operator=(const zArrayBase& other)
    {
        CopyFrom(&other);
        return *this;
    }
    void CopyFrom(const zArrayBase* other)
    {
        if (other == this) return;
        if (m_nCapacity < other->m_nCount) Resize(other->m_nCount);
        m_nCount = other->m_nCount;
        if (m_nCount) Copy(m_pItems, other->m_pItems, m_nCount);
    }
    int IsEqual(const zArrayBase* other) const
    {
        if (m_nCount != other->m_nCount) return 0;
        return m_nCount == 0 ||
               memcmp((const void*)m_pItems, (const void*)other->m_pItems, Bytes(m_nCount)) == 0;
    }
    int operator!=(const zArrayBase& other) const { return !IsEqual(&other); }

    unsigned GetCount() const { return m_nCount; }
    // The elements the block holds room for.
    unsigned GetCapacity() const { return m_nCapacity; }

    unsigned Add(const T& v)
    {
        if (m_nCount >= m_nCapacity)
        {
            alignas(T) unsigned char copy[sizeof(T)];
            memcpy((void*)copy, (const void*)&v, sizeof(T));
            Resize(zarray_detail::Sum(m_nCount, 256));
            memcpy((void*)(m_pItems + m_nCount), (const void*)copy, sizeof(T));
        }
        else
            memcpy((void*)(m_pItems + m_nCount), (const void*)&v, sizeof(T));
        return m_nCount++;
    }
    zArrayBase& operator<<(const T& v)
    {
        Add(v);
        return *this;
    }
    void Add(const T& v, unsigned n) { Append(v, n); }
    void Append(const T& v, unsigned n)
    {
        if (n == 0) return;
        alignas(T) unsigned char copy[sizeof(T)];
        memcpy((void*)copy, (const void*)&v, sizeof(T));
        GrowFor(n);
        for (unsigned i = 0; i < n; i++)
            memcpy((void*)(m_pItems + m_nCount + i), (const void*)copy, sizeof(T));
        m_nCount += n;
    }
    void AppendArray(const T* src, unsigned n)
    {
        if (n == 0 || !src) return;
        if (Inside(src))
        {
            zArrayBase copy(src, n);
            AppendArray(copy.m_pItems, n);
            return;
        }
        GrowFor(n);
        Copy(m_pItems + m_nCount, src, n);
        m_nCount += n;
    }
    void AppendArray(const zArrayBase& other) { AppendArray(other.m_pItems, other.m_nCount); }

    unsigned SafeAdd(const T& v)
    {
        int i = Find(v);
        return i >= 0 ? (unsigned)i : Add(v);
    }
    int Insert(unsigned pos, const T& v)
    {
        if (pos > m_nCount) return 0;
        if (pos == m_nCount)
        {
            Add(v);
            return 1;
        }
        // v may lie in the block that is about to move or shift.
        alignas(T) unsigned char copy[sizeof(T)];
        memcpy((void*)copy, (const void*)&v, sizeof(T));
        if (m_nCount >= m_nCapacity) Resize(zarray_detail::Sum(m_nCount, 256));
        memmove((void*)(m_pItems + pos + 1), (const void*)(m_pItems + pos), Bytes(m_nCount - pos));
        memcpy((void*)(m_pItems + pos), (const void*)copy, sizeof(T));
        m_nCount++;
        return 1;
    }
    int InsertArray(unsigned pos, const zArrayBase& other)
    {
        if (pos > m_nCount) return 0;
        if (other.m_nCount == 0) return 1;
        if (!other.m_pItems) return 0;
        if (&other == this)
        {
            zArrayBase copy(other.m_pItems, other.m_nCount);
            return InsertArray(pos, copy);
        }
        if (pos == m_nCount)
        {
            AppendArray(other);
            return 1;
        }
        unsigned n = other.m_nCount;
        unsigned total = zarray_detail::Sum(m_nCount, n);
        if (total > m_nCapacity) Resize(zarray_detail::Sum((total / 256) * 256, 256));
        memmove((void*)(m_pItems + pos + n), (const void*)(m_pItems + pos), Bytes(m_nCount - pos));
        Copy(m_pItems + pos, other.m_pItems, n);
        m_nCount = total;
        return 1;
    }
    int SetAt(unsigned i, const T& v)
    {
        if (i >= m_nCount) return 0;
        memmove((void*)(m_pItems + i), (const void*)&v, sizeof(T));
        return 1;
    }
    void SetAtEx(unsigned i, const T& v)
    {
        if (i >= m_nCount)
        {
            alignas(T) unsigned char copy[sizeof(T)];
            memcpy((void*)copy, (const void*)&v, sizeof(T));
            if (i >= m_nCapacity) Resize(zarray_detail::Sum(i, 257));
            memset((void*)(m_pItems + m_nCount), 0, Bytes(i - m_nCount));
            memcpy((void*)(m_pItems + i), (const void*)copy, sizeof(T));
            m_nCount = i + 1;
            return;
        }
        memmove((void*)(m_pItems + i), (const void*)&v, sizeof(T));
    }
    // Out of range gives the first element; callers never ask an empty array.
    const T& GetAt(unsigned i) const { return i < m_nCount ? m_pItems[i] : m_pItems[0]; }
    const T& operator[](unsigned i) const { return GetAt(i); }
    T* GetPointer(unsigned i) const { return m_pItems + i; }
    int IsPlaced(unsigned i, const T& v) const { return i < m_nCount && Same(m_pItems[i], v); }
    int Find(const T& v) const
    {
        for (unsigned i = 0; i < m_nCount; i++)
            if (Same(m_pItems[i], v)) return (int)i;
        return -1;
    }
    int Detach(const T& v)
    {
        int i = Find(v);
        if (i < 0) return 0;
        RemoveSlot((unsigned)i);
        return 1;
    }
    // Hands the block (a C run-time heap block) to the caller; the array is left with none.
    T* Detach()
    {
        T* p = m_pItems;
        m_pItems = nullptr;
        m_nCount = m_nCapacity = 0;
        return p;
    }
    // Adopts a C run-time heap block of n elements (null when n is 0).
    void TransferFrom(T* block, unsigned n)
    {
        if (block != m_pItems) free(m_pItems);
        m_pItems = block;
        m_nCount = m_nCapacity = block ? n : 0;
    }
    void TransferFrom(zArrayBase* other)
    {
        if (other == this) return;
        free(m_pItems);
        m_pItems = nullptr;
        Take(other);
    }
    void SetCount(unsigned n)
    {
        if (n > m_nCount)
        {
            if (m_nCapacity < n) Resize(n);
            memset((void*)(m_pItems + m_nCount), 0, Bytes(n - m_nCount));
        }
        m_nCount = n;
    }
    void Reset(const T* src, unsigned n)
    {
        if (n == 0)
        {
            m_nCount = 0;
            return;
        }
        if (src && Inside(src))
        {
            zArrayBase copy(src, n);
            Reset(copy.m_pItems, n);
            return;
        }
        SetCount(n);
        if (src)
            Copy(m_pItems, src, n);
        else
            memset((void*)m_pItems, 0, Bytes(n));
    }
    void Reset()
    {
        free(m_pItems);
        m_pItems = nullptr;
        m_nCount = m_nCapacity = 0;
        Resize(256);
    }
    void ReInit(unsigned n)
    {
        m_nCount = 0;
        if (n != m_nCapacity)
        {
            free(m_pItems);
            m_pItems = nullptr;
            m_nCapacity = 0;
            Resize(n);
        }
    }
    void ReverseOder()
    {
        if (m_nCount < 2) return;
        alignas(T) unsigned char tmp[sizeof(T)];
        for (unsigned i = 0, j = m_nCount - 1; i < j; i++, j--)
        {
            memcpy((void*)tmp, (const void*)(m_pItems + i), sizeof(T));
            memcpy((void*)(m_pItems + i), (const void*)(m_pItems + j), sizeof(T));
            memcpy((void*)(m_pItems + j), (const void*)tmp, sizeof(T));
        }
    }

protected:
    static size_t Bytes(unsigned n) { return (size_t)n * sizeof(T); }
    static void Copy(T* dst, const T* src, unsigned n) { memmove((void*)dst, (const void*)src, Bytes(n)); }
    static bool Same(const T& a, const T& b)
    {
        return memcmp((const void*)&a, (const void*)&b, sizeof(T)) == 0;
    }
    bool Inside(const T* p) const { return m_pItems && p >= m_pItems && p < m_pItems + m_nCapacity; }
    void Resize(unsigned capacity)
    {
        m_pItems = (T*)zarray_detail::Realloc((void*)m_pItems, capacity, sizeof(T));
        m_nCapacity = capacity;
        if (m_nCount > capacity) m_nCount = capacity;
    }
    // Room for n more elements, grown by count + n + 256 when short.
    void GrowFor(unsigned n)
    {
        unsigned total = zarray_detail::Sum(m_nCount, n);
        if (total > m_nCapacity) Resize(zarray_detail::Sum(total, 256));
    }
    void RemoveSlot(unsigned i)
    {
        memmove((void*)(m_pItems + i), (const void*)(m_pItems + i + 1), Bytes(m_nCount - i - 1));
        m_nCount--;
    }
    void Take(zArrayBase* other)
    {
        m_pItems = other->m_pItems;
        m_nCount = other->m_nCount;
        m_nCapacity = other->m_nCapacity;
        other->m_pItems = nullptr;
        other->m_nCount = other->m_nCapacity = 0;
    }

    T* m_pItems;
    unsigned m_nCount;
    unsigned m_nCapacity;
};

template <class T> class zArray : public zArrayBase<T>
{
    typedef zArrayBase<T> base;

public:
    explicit zArray(unsigned capacity = 64) : base(capacity) {}
    zArray(const T* src, unsigned n) : base(src, n) {}
    zArray(const zArray& other) : base(other) {}
    zArray(zArray&& other) noexcept : base(static_cast<base&&>(other)) {}
    zArray& operator=(const zArray& other)
    {
        base::CopyFrom(&other);
        return *this;
    }

    virtual void Clear() { this->m_nCount = 0; }
    void Sort(int (*compare)(const void*, const void*))
    {
        if (this->m_nCount > 1) qsort((void*)this->m_pItems, this->m_nCount, sizeof(T), compare);
    }
    void InitZeroBuffer(unsigned n)
    {
        if (this->m_nCapacity < n)
        {
            free(this->m_pItems);
            this->m_pItems = nullptr;
            this->m_nCount = this->m_nCapacity = 0;
            this->Resize(n);
        }
        this->m_nCount = n;
        if (n) memset((void*)this->m_pItems, 0, base::Bytes(n));
    }
    int RemoveAt(unsigned i)
    {
        if (i >= this->m_nCount) return 0;
        this->RemoveSlot(i);
        return 1;
    }
    // Removes [first, end).
    void RemoveRange(unsigned first, unsigned end)
    {
        if (first >= end || end > this->m_nCount) return;
        if (first == 0 && end == this->m_nCount)
        {
            Clear();
            return;
        }
        memmove((void*)(this->m_pItems + first), (const void*)(this->m_pItems + end),
                base::Bytes(this->m_nCount - end));
        this->m_nCount -= end - first;
    }
};

// An array of pointers that owns the objects they address. The pointers put in through the
// base operations (Add, AppendArray, CopyFrom...) are adopted; the base operations that
// overwrite or drop elements do not delete them. Copying would make two arrays own the same
// objects, so owning arrays are moved, never copied.
template <class T> class zTypedPtrArray : public zArrayBase<T*>
{
    typedef zArrayBase<T*> base;

public:
    explicit zTypedPtrArray(unsigned capacity = 64) : base(capacity) {}
    zTypedPtrArray(T** src, unsigned n) : base(src, n) {}
    Z_NO_COPY(zTypedPtrArray);
    zTypedPtrArray(zTypedPtrArray&& other) noexcept : base(static_cast<base&&>(other)) {}
    ~zTypedPtrArray() override { zTypedPtrArray::Clear(); }

    // Deletes every object and frees the block.
    virtual void Clear()
    {
        T** items = this->m_pItems;
        unsigned n = this->m_nCount;
        this->m_pItems = nullptr;
        this->m_nCount = this->m_nCapacity = 0;
        for (unsigned i = 0; i < n; i++)
            if (items[i]) zarray_detail::DeleteItem(items[i]);
        free(items);
    }
    int Remove(unsigned i)
    {
        if (i >= this->m_nCount) return 0;
        T* p = this->m_pItems[i];
        this->RemoveSlot(i);
        if (p) zarray_detail::DeleteItem(p);
        return 1;
    }
    int RemoveItem(T* p)
    {
        int i = base::Find(p);
        return i < 0 ? 0 : Remove((unsigned)i);
    }
    // Takes the object out without deleting it.
    T* DetachAt(unsigned i)
    {
        if (i >= this->m_nCount) return nullptr;
        T* p = this->m_pItems[i];
        this->RemoveSlot(i);
        return p;
    }
    void TransferFrom(zArrayBase<T*>* other)
    {
        if (other == this) return;
        Clear();
        base::TransferFrom(other);
    }
    using base::TransferFrom;
    T* GetAt(unsigned i) const { return this->m_nCount ? base::GetAt(i) : nullptr; }
    T* operator[](unsigned i) const { return GetAt(i); }
};

// Owning array of wide texts, each a private copy.
class zWstrArray : public zTypedPtrArray<WCHAR>
{
public:
    zWstrArray() : zTypedPtrArray<WCHAR>(64) {}
    // Splits text at every separator: leading and trailing separators give nothing, two in a
    // row inside the text give one empty text.
    zWstrArray(const WCHAR* text, WCHAR separator);
    // A copy holds copies of the texts.
    zWstrArray(const zWstrArray& other);
    zWstrArray& operator=(const zWstrArray& other);

    virtual unsigned Add(const WCHAR* text);
    // Appends a copy of the first n characters of text.
    void Append(const WCHAR* text, int n);
    // Nothing is inserted when pos is beyond the count.
    virtual void Insert(unsigned pos, const WCHAR* text);
    virtual int SetAt(unsigned i, const WCHAR* text);
    void Reset(unsigned i, const WCHAR* text) { SetAt(i, text); }
    const WCHAR* GetAt(int i) const;
    const WCHAR* operator[](int i) const { return GetAt(i); }
    // Adds every piece of text ended by a tab; text after the last tab is not added.
    void Load(const WCHAR* text);

protected:
    static WCHAR* Dup(const WCHAR* text, int n);
};

// Owning array of narrow texts, each a private copy.
class zStrArray : public zTypedPtrArray<char>
{
public:
    zStrArray() : zTypedPtrArray<char>(64) {}
    zStrArray(const zStrArray& other);
    zStrArray& operator=(const zStrArray& other);
    virtual unsigned Add(const char* text);
    const char* GetAt(int i) const;
    const char* operator[](int i) const { return GetAt(i); }
};

extern template class zArrayBase<WCHAR>;
extern template class zArray<WCHAR>;
extern template class zArrayBase<WCHAR*>;
extern template class zTypedPtrArray<WCHAR>;
extern template class zArrayBase<char*>;
extern template class zTypedPtrArray<char>;
