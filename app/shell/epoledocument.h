#pragma once
// The plain container document: a temporary home for client items and mini documents outside
// any open document. Code that needs one builds it, uses it and destroys it before returning.
#include <afxole.h>

class epOleDocument : public COleDocument
{
    DECLARE_DYNCREATE(epOleDocument)
public:
    epOleDocument() = default;
    BOOL OnNewDocument() override;

protected:
    DECLARE_MESSAGE_MAP()
};
