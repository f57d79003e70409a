#pragma once
// The embedded object's interface, as far as a container speaks to it here: the names of the
// container program and document, which the object shows in its own windows' titles. Objects
// live in this process only, so nothing else of the interface is asked for.
#include "unknwn.h"

typedef const WCHAR* LPCOLESTR;

extern const IID IID_IOleObject;

// How a new object's presentation is cached: drawn by the object, or in a given format.
#define OLERENDER_NONE 0
#define OLERENDER_DRAW 1
#define OLERENDER_FORMAT 2
// Verbs a container runs on an object.
#define OLEIVERB_PRIMARY 0
#define OLEIVERB_SHOW (-1)
#define OLEIVERB_OPEN (-2)
#define OLEIVERB_HIDE (-3)

struct IOleObject : IUnknown
{
    // The container program's and document's names; either may be null (the object keeps the
    // one it had).
    virtual HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR containerApp, LPCOLESTR containerObj) = 0;

protected:
    ~IOleObject() = default;
};
typedef IOleObject* LPOLEOBJECT;

// Drag and drop: what a drop would do (the effects a source allows and a target answers with),
// and how a drag ended. Drags run inside this process only (COleDataSource::DoDragDrop).
typedef DWORD DROPEFFECT;
#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4
#define DROPEFFECT_SCROLL 0x80000000
#define DRAGDROP_S_DROP ((HRESULT)0x00040100L)
#define DRAGDROP_S_CANCEL ((HRESULT)0x00040101L)
// A clipboard format as OLE's data objects name it.
typedef WORD CLIPFORMAT;
