#pragma once
// A first-in first-out ring buffer of plain values.
//
// It derives from zSection so that an owner may lock it, but Push, Pop and Clear never lock:
// the owner guards the queue with whatever lock already guards the data the values name (the
// thumbnail cache holds its own section around every use). The buffer starts with 256 entries
// (or the capacity given, at least 2) and grows by 256 whenever it is full, keeping the order;
// Clear only resets head and tail, the storage stays. Append, Take and Empty are the same
// operations under the names the player's command queue uses.
#include <cstring>
#include <new>
#include "base/zlock.h"
#include "base/znocopy.h"

template <class T> class zQueue : public zSection
{
public:
    zQueue() : m_pData(new T[kStep]()), m_nCapacity(kStep) {}
    explicit zQueue(int capacity)
        : m_pData(new T[capacity < 2 ? 2 : capacity]()), m_nCapacity(capacity < 2 ? 2 : capacity)
    {
    }
    ~zQueue() override { delete[] m_pData; }
    // The values are owned: a queue is never copied.
    Z_NO_COPY(zQueue);

    void Push(const T& value)
    {
        if (m_nCount == m_nCapacity) Grow();
        m_pData[m_nTail] = value;
        m_nTail = (m_nTail + 1) % m_nCapacity;
        ++m_nCount;
    }
    // The oldest value, removed; T() when the queue is empty.
    T Pop()
    {
        if (m_nCount == 0) return T();
        T value = m_pData[m_nHead];
        m_nHead = (m_nHead + 1) % m_nCapacity;
        --m_nCount;
        return value;
    }
    void Append(const T& value) { Push(value); }
    // Only on a queue that is not empty.
    T Take() { return Pop(); }
    void Empty() { Clear(); }
    // The newest value (T() when empty), for callers that fold repeats.
    T Last() const { return m_nCount == 0 ? T() : m_pData[(m_nTail + m_nCapacity - 1) % m_nCapacity]; }
    // The i-th value from the oldest (0) on; only for 0 <= i < GetCount().
    const T& GetAt(int i) const { return m_pData[(m_nHead + i) % m_nCapacity]; }
    int IsEmpty() const { return m_nCount == 0 ? 1 : 0; }
    int GetCount() const { return m_nCount; }
    int GetCapacity() const { return m_nCapacity; }
    void Clear() { m_nHead = m_nTail = m_nCount = 0; }

private:
    static constexpr int kStep = 256;

    // The values are laid out again from the head, so that the ring restarts at index 0.
    void Grow()
    {
        const int capacity = m_nCapacity + kStep;
        T* data = new T[capacity]();
        for (int i = 0; i < m_nCount; ++i) data[i] = m_pData[(m_nHead + i) % m_nCapacity];
        delete[] m_pData;
        m_pData = data;
        m_nCapacity = capacity;
        m_nHead = 0;
        m_nTail = m_nCount;
    }

    T* m_pData;
    int m_nCapacity;
    int m_nHead = 0;
    int m_nTail = 0;
    int m_nCount = 0;
};
