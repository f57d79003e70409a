#pragma once
// The program's document manager and document templates, and the administrator test of the
// shell registration. They keep the framework's behaviour until the program's own opening and
// registration rules are built on them; the registration goes to the per-user file registry only.
#include <afxwin.h>

class epDocManager : public CDocManager
{
    DECLARE_DYNAMIC(epDocManager)
public:
    epDocManager() = default;
};

class epDocTemplate : public CMultiDocTemplate
{
    DECLARE_DYNAMIC(epDocTemplate)
public:
    using CMultiDocTemplate::CMultiDocTemplate;
    // A file fills a new program document by its kind (epDoc::OpenFileByKind), which sets the
    // path and title itself; null, the frame and document gone, when it cannot.
    CDocument* OpenDocumentFile(LPCWSTR path, BOOL makeVisible = TRUE) override;
};

// Whether the process runs with administrator rights (the superuser here). Nothing the program
// does asks for more rights than the user's own.
BOOL IsAdminMode();
