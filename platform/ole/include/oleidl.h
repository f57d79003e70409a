#pragma once
// The embedded object's interface, as far as a container speaks to it here: the names of the
// container program and document, which the object shows in its own windows' titles. Objects
// live in this process only, so nothing else of the interface is asked for.
#include "unknwn.h"

typedef const WCHAR* LPCOLESTR;

struct IOleObject : IUnknown
{
    // The container program's and document's names; either may be null (the object keeps the
    // one it had).
    virtual HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR containerApp, LPCOLESTR containerObj) = 0;

protected:
    ~IOleObject() = default;
};
typedef IOleObject* LPOLEOBJECT;
