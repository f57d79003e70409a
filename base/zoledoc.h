#pragma once
// The host document: what a library document knows of the program's document that contains it
// (the MFC document of its window). The library holds it borrowed and may be given none; the
// program's document builds one on itself and outlives the library's use of it.
//
// Three operations, in this order, and no destructor in the table: the library never deletes a
// host.
class CDocument;

class zOleDoc
{
public:
    // The program's document this host belongs to.
    virtual CDocument* GetDocument() = 0;
    // Sets the program document's modified flag; 1 when it was not modified before, else 0.
    virtual int SetModified(int modified) = 0;
    // The document changed: containers of an embedded document repaint.
    virtual void NotifyChanged() = 0;

protected:
    zOleDoc() = default;
    zOleDoc(const zOleDoc&) = default;
    zOleDoc& operator=(const zOleDoc&) = default;
    ~zOleDoc() = default;
};
