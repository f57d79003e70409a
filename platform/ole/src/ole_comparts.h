#pragma once
// Pieces the OLE stand-ins' COM objects share: the query of an object that is one interface,
// and the region locks that none of our streams and byte arrays support.
#include "platform/ole/include/comobject.h"
#include "platform/ole/include/ole2.h"

#include <initializer_list>

namespace ole
{

// QueryInterface of an object that is one interface: itself, counted, for IUnknown and the ids
// given; a null answer and E_NOINTERFACE for any other.
template <class Interface>
HRESULT QueryOne(Interface* self, REFIID iid, void** object, std::initializer_list<const IID*> ids)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    bool known = IsEqualIID(iid, IID_IUnknown);
    for (const IID* id : ids) known = known || IsEqualIID(iid, *id);
    if (!known) return E_NOINTERFACE;
    *object = self;
    self->AddRef();
    return S_OK;
}

// A stream or byte array without region locks: asking for one is an invalid function.
template <class Base> class WithoutRegionLocks : public Base
{
public:
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override
    {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override
    {
        return STG_E_INVALIDFUNCTION;
    }
};

} // namespace ole
