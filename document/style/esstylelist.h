#pragma once
// The indexed style lists of a style sheet: esUseInfo, the use buffer every list carries, and
// esStyleList<T>, the list that owns its styles and hands out 16-bit indexes, sharing one entry
// among all equal styles. Objects keep these indexes, never pointers, so a style is stored once
// per document.
//
// The use buffer lives only during a serialization pass of the sheet. While writing, entry i is
// the use mark of style i, and only marked styles are written. While reading, entry i is the
// index in this list of the style stored under index i, so that every index an object reads goes
// through Update. Outside a pass a list has no buffer.
//
// List block: WORD count (0 ends it), WORD highest stored index, then per style WORD index and
// the style's own stored form. The block is outside input when read: a count above highest + 1
// (counted in 16 bits) or an index above highest raises the memory exception before a style is
// read, and the buffer never exceeds 65,535 entries.
//
// An element class keeps its own index in a 16-bit field `m_wIndex` that Add writes, offers
// `IsEqual(const T*)` (a class without it is never found equal, as master pages are), and its
// stored form as its own `Serialize(zArchive&, esStyleSheet*, WORD)`. A class whose stored form
// is not built has none: a list block that would carry one of its styles raises the memory
// exception instead of writing or reading bytes nobody can read back.
#include <windows.h>
#include <functional>
#include <type_traits>
#include <vector>
#include "base/zarchive.h"
#include "base/znocopy.h"
#include "base/zsystem.h"

class esStyleSheet;

// The largest number of styles a list holds; 0xFFFF is "no style" and the answer of a full list.
const int ES_MAX_STYLES = 32767;

class esUseInfo
{
public:
    // The owner is borrowed and may be null (a list outside any sheet is in clone mode).
    explicit esUseInfo(esStyleSheet* owner)
        : m_nCount(0), m_pBuffer(nullptr), m_wBufSize(0), m_wHighMark(0), m_wHighIndex(0), m_wCollected(0),
          m_pOwner(owner)
    {
    }
    Z_NO_COPY(esUseInfo);
    virtual ~esUseInfo();

    // Fresh zero buffer of size entries, or of the style count when size is 0.
    void CreateBuffer(WORD size);
    void ClearBuffer();
    // src's use part in place of this one's: a copy of its buffer, its marks and counts (a copy
    // of a list in the middle of a pass carries on with it). The owner stays.
    void CopyUseFrom(const esUseInfo& src);
    // Raises the use mark of index; 1 when it did, which tells the caller to go on and mark the
    // styles this style refers to.
    int CollectStyles(WORD index, WORD mark);
    void CollectAll();
    // The index a stored index now has: 0xFFFF stays; through the buffer while there is one
    // (0 beyond it); without one the index itself in clone mode, else 0.
    WORD UpdateIndex(WORD index) const;
    void Update(WORD& index) const { index = UpdateIndex(index); }
    WORD GetCollectCount() const { return m_wCollected; }
    // The use mark of index while writing; 0 beyond the buffer.
    WORD GetMark(WORD index) const { return index < m_wBufSize ? m_pBuffer[index] : 0; }
    WORD GetBufferSize() const { return m_wBufSize; }
    esStyleSheet* GetOwner() const { return m_pOwner; }

protected:
    int IsCloneMode() const;

    int m_nCount;
    // Owned; one entry per index, null outside a pass.
    WORD* m_pBuffer;
    WORD m_wBufSize;
    WORD m_wHighMark;
    WORD m_wHighIndex;
    WORD m_wCollected;
    esStyleSheet* m_pOwner;

    // The list block's frame, shared by every instance.
    void WriteBlockHead(zArchive& ar) const;
    // Reads the count and highest index and sizes the buffer; 0 when the block is empty.
    WORD ReadBlockHead(zArchive& ar);
    // A stored index, checked against the block's highest.
    WORD ReadBlockIndex(zArchive& ar) const;
};

// A heap copy of a style that copies every field, outside any list: the own index of "none".
template <class T> T* esCopyOutOfList(const T& style)
{
    T* copy = new T(style);
    copy->m_wIndex = static_cast<decltype(copy->m_wIndex)>(0xFFFF);
    return copy;
}

namespace esstyle_detail
{
// The class that declares the stored form's Serialize, picked out of any other overloads.
template <class C> C* SerializeOwner(void (C::*)(zArchive&, esStyleSheet*, WORD));
} // namespace esstyle_detail

// Whether T declares its own stored form (an inherited Serialize of the object core writes
// only an undo identifier, never a style); other Serialize overloads of T do not hide it.
template <class T>
concept esHasStoredForm = requires { esstyle_detail::SerializeOwner(&T::Serialize); } &&
                          std::is_same_v<decltype(esstyle_detail::SerializeOwner(&T::Serialize)), T*>;

template <class T> class esStyleList : public esUseInfo
{
public:
    explicit esStyleList(esStyleSheet* owner)
        : esUseInfo(owner), m_pItems(new T*[kGrowBy]()), m_nCapacity(kGrowBy)
    {
    }
    ~esStyleList() override
    {
        Clear();
        delete[] m_pItems;
    }

    int GetCount() const { return m_nCount; }
    // Counts every change of the entries: an index kept beside the list is current while the
    // count it was made at still holds.
    unsigned GetChanges() const { return m_nChanges; }
    // Deletes the styles; the items array and the use buffer stay.
    void Clear()
    {
        ++m_nChanges;
        for (int i = 0; i < m_nCount; i++)
        {
            delete m_pItems[i];
            m_pItems[i] = nullptr;
        }
        m_nCount = 0;
    }
    // The style at index; style 0 for an index outside the list; null for an empty list.
    T* operator[](int index) const
    {
        if (m_nCount == 0) return nullptr;
        return m_pItems[index >= 0 && index < m_nCount ? index : 0];
    }
    T* GetStyleObj(int index) const { return (*this)[index]; }
    T* GetObj(int index) const { return (*this)[index]; }

    // The first index of a style equal to style, or -1.
    virtual int Find(T* style)
    {
        if constexpr (requires(const T* a) { a->IsEqual(a); })
        {
            for (int i = 0; i < m_nCount; i++)
                if (m_pItems[i] && m_pItems[i]->IsEqual(style)) return i;
        }
        (void)style;
        return -1;
    }
    // The index of style when it is one of this list's own entries (the same object, not an
    // equal one), else -1.
    int IndexOfEntry(const T* style) const
    {
        // By address, not by the style's own index field: assignment copies that field.
        for (int i = 0; style && i < m_nCount; i++)
            if (m_pItems[i] == style) return i;
        return -1;
    }
    // Takes style over: the index of an equal stored style (style deleted), else of style added;
    // -1 (style deleted) when the list is full; 0 for null. A style that is already one of this
    // list's entries answers its own index and stays: the list and its callers still hold it.
    virtual int GetIndex(T* style)
    {
        if (!style) return 0;
        const int own = IndexOfEntry(style);
        if (own >= 0) return own;
        if (m_nCount > 0)
        {
            int found = Find(style);
            if (found >= 0)
            {
                delete style;
                return found;
            }
        }
        return Add(style);
    }
    virtual void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
    {
        if (ar.IsStoring())
        {
            WriteBlockHead(ar);
            if (m_wCollected == 0) return;
            for (int i = 0; i <= m_wHighIndex; i++)
            {
                if (!m_pBuffer[i]) continue;
                if (i >= m_nCount) zApiThrowMemoryException();
                ar.WriteWord((WORD)i);
                SerializeStyle(*m_pItems[i], ar, sheet, flags);
            }
            return;
        }
        WORD count = ReadBlockHead(ar);
        for (WORD n = 0; n < count; n++)
        {
            WORD stored = ReadBlockIndex(ar);
            T* style = NewStored();
            try
            {
                SerializeStyle(*style, ar, sheet, flags);
            }
            catch (...)
            {
                delete style;
                throw;
            }
            // A full list has no index for the style: its references take the default entry
            // rather than 0xFFFF, which many lists read as "none".
            const int index = GetIndex(style);
            m_pBuffer[stored] = index < 0 ? 0 : (WORD)index;
        }
    }
    void EnumStyle(const std::function<void(T*)>& fn) const
    {
        for (int i = 0; i < m_nCount; i++)
            fn(m_pItems[i]);
    }
    // The styles of src in place of this list's, each a copy of its own that clone makes (it
    // answers a new style or raises), at its index in src, so that every index src's objects
    // hold names the same style here; the use part follows (CopyUseFrom). This list keeps its
    // owner. The old styles go only once every copy is made: a failure leaves the list as it
    // was.
    template <class Make> void CopyEntriesFrom(const esStyleList& src, Make&& clone)
    {
        if (&src == this) return;
        std::vector<T*> made;
        T** items = nullptr;
        const int capacity = src.m_nCapacity > kGrowBy ? src.m_nCapacity : kGrowBy;
        try
        {
            made.reserve((size_t)src.m_nCount);
            for (int i = 0; i < src.m_nCount; i++)
                made.push_back(clone(*src.m_pItems[i]));
            items = new T*[capacity]();
        }
        catch (...)
        {
            for (T* style : made)
                delete style;
            throw;
        }
        Clear();
        delete[] m_pItems;
        m_pItems = items;
        m_nCapacity = capacity;
        for (size_t i = 0; i < made.size(); i++)
        {
            m_pItems[i] = made[i];
            if constexpr (requires(T* s) { s->m_wIndex = (WORD)0; })
                made[i]->m_wIndex = static_cast<decltype(made[i]->m_wIndex)>(i);
        }
        m_nCount = (int)made.size();
        ++m_nChanges;
        CopyUseFrom(src);
    }

protected:
    static const int kGrowBy = 64;

    // Appends style and answers its index, or deletes it and answers -1 when the list is full.
    int Add(T* style)
    {
        if (m_nCount >= ES_MAX_STYLES)
        {
            delete style;
            return -1;
        }
        if (m_nCount == m_nCapacity)
        {
            // Only the first m_nCount places are ever read: no need to clear the rest.
            T** grown = new T*[m_nCapacity + kGrowBy];
            for (int i = 0; i < m_nCount; i++)
                grown[i] = m_pItems[i];
            delete[] m_pItems;
            m_pItems = grown;
            m_nCapacity += kGrowBy;
        }
        m_pItems[m_nCount] = style;
        ++m_nChanges;
        if constexpr (requires(T* s) { s->m_wIndex = (WORD)0; })
            style->m_wIndex = static_cast<decltype(style->m_wIndex)>(m_nCount);
        return m_nCount++;
    }
    // Places style at position 0 to count, renumbering the later ones: its index; -1 (style
    // deleted) outside that range or when the list is full.
    int InsertItem(int position, T* style)
    {
        if (position < 0 || position > m_nCount)
        {
            delete style;
            return -1;
        }
        const int last = Add(style);
        if (last < 0) return -1;
        for (int i = last; i > position; i--)
            m_pItems[i] = m_pItems[i - 1];
        m_pItems[position] = style;
        Renumber(position);
        return position;
    }
    // Deletes the style at position, renumbering the later ones: 0 out of range.
    int DeleteItem(int position)
    {
        if (position < 0 || position >= m_nCount) return 0;
        ++m_nChanges;
        delete m_pItems[position];
        for (int i = position; i + 1 < m_nCount; i++)
            m_pItems[i] = m_pItems[i + 1];
        m_pItems[--m_nCount] = nullptr;
        Renumber(position);
        return 1;
    }
    // A fresh element for the reader; lists whose elements need an argument override it.
    virtual T* NewStored()
    {
        if constexpr (std::is_default_constructible_v<T>)
            return new T();
        else
            zApiThrowMemoryException();
    }

private:
    void Renumber(int from)
    {
        if constexpr (requires(T* s) { s->m_wIndex = (WORD)0; })
            for (int i = from; i < m_nCount; i++)
                m_pItems[i]->m_wIndex = static_cast<decltype(m_pItems[i]->m_wIndex)>(i);
        (void)from;
    }
    static void SerializeStyle(T& style, zArchive& ar, esStyleSheet* sheet, WORD flags)
    {
        if constexpr (esHasStoredForm<T>)
            style.Serialize(ar, sheet, flags);
        else
        {
            (void)style, (void)ar, (void)sheet, (void)flags;
            zApiThrowMemoryException();
        }
    }

    // Owned array of owned styles; m_nCount of them are set.
    T** m_pItems;
    int m_nCapacity;
    unsigned m_nChanges = 0;
};
