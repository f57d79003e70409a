#pragma once
// The host interface of a library document: how the library, which has no windows, reaches the
// program's document that contains it. The host program derives from it; the library only calls.
#include <windows.h>
#include "base/znocopy.h"

// The framework's document class; only its pointer crosses this interface.
class CDocument;

class zOleDoc
{
public:
    zOleDoc() = default;
    Z_NO_COPY(zOleDoc);
    virtual ~zOleDoc() = default;

    // The program's document this host belongs to, or null.
    virtual CDocument* GetDocument() = 0;
    // Sets the document's modified flag; 1 when it was not modified before, else 0.
    virtual int SetModified(int modified) = 0;
    // Containers of an embedded document repaint.
    virtual void NotifyChanged() = 0;
};
