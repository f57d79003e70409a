#pragma once
// A stack of owned object pointers (zPtrStack): a finder leaves the occurrences of one search on
// it and the search engine moves them on to its own queue. Push adopts an object, Pop hands the
// top one to the caller, Clear and the destructor delete what is left. Two stacks never own the
// same object: stacks are moved into each other (Append), never copied.
#include "base/zarray.h"
#include "base/znocopy.h"

template <class T> class zPtrStack
{
public:
    // The block grows as the array's does; growBy is the room made at first.
    explicit zPtrStack(unsigned growBy = 16) : m_items(growBy) {}
    Z_NO_COPY(zPtrStack);
    // Deletes every object still held.
    ~zPtrStack() = default;

    unsigned GetCount() const { return m_items.GetCount(); }
    int IsEmpty() const { return m_items.GetCount() == 0; }
    // Adopts p (null is not stored).
    void Push(T* p)
    {
        if (p) m_items.Add(p);
    }
    // The top object, now the caller's; null when the stack is empty.
    T* Pop()
    {
        unsigned n = m_items.GetCount();
        return n ? m_items.DetachAt(n - 1) : nullptr;
    }
    // Borrowed: the top object, or the i-th from the bottom (the oldest first); null outside.
    T* Top() const { return GetAt(m_items.GetCount() - 1); }
    T* GetAt(unsigned i) const { return i < m_items.GetCount() ? m_items.GetAt(i) : nullptr; }
    // Room for this many objects before the block grows.
    unsigned GetCapacity() const { return m_items.GetCapacity(); }
    // Deletes every object; the block stays for the next pushes (a search queue is cleared for
    // every line it searches).
    void Clear()
    {
        for (unsigned n = m_items.GetCount(); n > 0; n--) zarray_detail::DeleteItem(m_items.DetachAt(n - 1));
    }
    // Moves all of other's objects on top of this stack, in their order; other is left empty,
    // its block kept.
    void Append(zPtrStack& other)
    {
        if (&other == this) return;
        m_items.AppendArray(other.m_items);
        other.m_items.SetCount(0);
    }

private:
    zTypedPtrArray<T> m_items;
};
