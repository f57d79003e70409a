// The program's document manager and templates.
#include "app/shell/epdocmanager.h"

#include "app/shell/epdoc.h"

#include <unistd.h>

IMPLEMENT_DYNAMIC(epDocManager, CDocManager)
IMPLEMENT_DYNAMIC(epDocTemplate, CMultiDocTemplate)

BOOL IsAdminMode()
{
    return geteuid() == 0 ? TRUE : FALSE;
}

CDocument* epDocTemplate::OpenDocumentFile(LPCWSTR path, BOOL makeVisible)
{
    if (!path) return CMultiDocTemplate::OpenDocumentFile(path, makeVisible);
    CDocument* doc = CreateNewDocument();
    auto* program = dynamic_cast<epDoc*>(doc);
    if (!program)
    {
        delete doc;
        return CMultiDocTemplate::OpenDocumentFile(path, makeVisible);
    }
    // The document must survive a frame that fails halfway.
    BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame)
    {
        delete doc;
        return nullptr;
    }
    if (!program->OpenFileByKind(path))
    {
        frame->DestroyWindow(); // the views go, and the document with them
        return nullptr;
    }
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}
