#pragma once
// What the OLE stand-in's objects share: the reference count every COM object carries.
#include "ole2.h"

#include <atomic>

namespace ole
{

// The count starts at 1 for the creator's reference; the object deletes itself at 0. Counting
// is atomic because interface pointers may be handed between threads.
template <class Interface> class ComObject : public Interface
{
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG left = --m_refs;
        if (left == 0) delete this;
        return left;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

private:
    std::atomic<ULONG> m_refs{1};
};

} // namespace ole
