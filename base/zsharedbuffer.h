#pragma once
// Reference-counted heap blocks handed between objects without copying. Nothing copies on write:
// shared content is never changed through a handle.
#include <wintypes.h>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include "base/znocopy.h"

template <class T> class zSharedBuffer
{
public:
    // n elements of uninitialised content and a terminator at n; references start at 0.
    explicit zSharedBuffer(unsigned n) : m_pData(Allocate(n)), m_nLength(n), m_nReferences(0)
    {
        m_pData[n] = T(0);
    }
    zSharedBuffer(const T* src, unsigned n) : zSharedBuffer(n)
    {
        if (src && n) std::memcpy(m_pData, src, (size_t)n * sizeof(T));
    }
    virtual ~zSharedBuffer() { std::free(m_pData); }

    Z_NO_COPY(zSharedBuffer);

    void AddRef() { m_nReferences.fetch_add(1, std::memory_order_relaxed); }
    // The release that brings the count to 0 deletes the buffer; one from 0 only counts down.
    void Release()
    {
        if (m_nReferences.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    int IsExclusive() const { return m_nReferences.load(std::memory_order_acquire) < 2; }

    // The caller frees the block with free().
    T* Detach()
    {
        T* p = m_pData;
        m_pData = nullptr;
        return p;
    }
    // Grows the block when n exceeds the length; writes no terminator.
    void Resize(unsigned n)
    {
        if (n > m_nLength)
        {
            T* p = (T*)std::realloc(m_pData, ((size_t)n + 1) * sizeof(T));
            if (!p) throw std::bad_alloc();
            m_pData = p;
        }
        m_nLength = n;
    }
    unsigned GetBufferSize() const { return m_nLength; }
    operator T*() const { return m_pData; }

protected:
    static T* Allocate(unsigned n)
    {
        T* p = (T*)std::malloc(((size_t)n + 1) * sizeof(T));
        if (!p) throw std::bad_alloc();
        return p;
    }

    T* m_pData;
    UINT m_nLength;
    std::atomic<LONG> m_nReferences;
};

class zSharedBytes : public zSharedBuffer<unsigned char>
{
public:
    explicit zSharedBytes(unsigned n) : zSharedBuffer<unsigned char>(n) {}
    zSharedBytes(const unsigned char* src, unsigned n) : zSharedBuffer<unsigned char>(src, n) {}
    ~zSharedBytes() override {}
};

class zSharedStrBuffer : public zSharedBuffer<WCHAR>
{
public:
    explicit zSharedStrBuffer(unsigned n) : zSharedBuffer<WCHAR>(n) {}
    zSharedStrBuffer(const WCHAR* src, unsigned n) : zSharedBuffer<WCHAR>(src, n) {}
    ~zSharedStrBuffer() override {}
};

// A handle holding one reference to a shared wide text.
class zWSharedString
{
public:
    zWSharedString(const WCHAR* text, unsigned n);
    zWSharedString(zSharedStrBuffer* buffer);
    zWSharedString(const zWSharedString& other);
    zWSharedString& operator=(const zWSharedString& other);
    virtual ~zWSharedString();

    unsigned GetLenght() const;
    const WCHAR* GetString() const;
    operator const WCHAR*() const { return GetString(); }

protected:
    zSharedStrBuffer* m_pBuffer;
};
