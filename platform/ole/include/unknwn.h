#pragma once
// The root of every COM object: interface identifiers, QueryInterface and the reference count.
// An object lives until its last Release; nobody deletes one directly, so the destructor is
// protected and `delete` on an interface pointer does not compile (call Release instead).
#include <windows.h>

#ifndef E_NOINTERFACE
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#endif

inline bool IsEqualIID(REFIID a, REFIID b)
{
    return a == b;
}
inline bool IsEqualGUID(REFGUID a, REFGUID b)
{
    return a == b;
}

extern const IID IID_IUnknown;

struct IUnknown
{
    // S_OK with an added reference in *object, else E_NOINTERFACE with *object null;
    // E_POINTER for a null out pointer.
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) = 0;
    // The new count.
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    // The new count; the object is gone when it reaches 0.
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

protected:
    ~IUnknown() = default;
};
typedef IUnknown* LPUNKNOWN;
