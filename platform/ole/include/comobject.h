#pragma once
// Our own base for the stand-ins' COM objects (not a platform API): the reference count every
// COM object carries, shared by the OLE and Direct2D stand-ins.
#include "platform/ole/include/unknwn.h"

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
