// The program's document manager and templates: how a path becomes an open document.
#include "app/shell/epdocmanager.h"

#include <afxole.h>

#include "app/shell/epdoc.h"
#include "document/core/eshelper.h"

IMPLEMENT_DYNAMIC(epDocManager, CDocManager)
IMPLEMENT_DYNAMIC(epDocTemplate, CMultiDocTemplate)

namespace
{
constexpr WORD kMgrIdsFailedToOpen = 61697;
constexpr WORD kMgrIdsFailedToCreate = 61700;

// The path as a command line may give it: one leading quotation mark skipped, the text cut at
// the next one.
CString MgrUnquotedPath(LPCWSTR path)
{
    if (*path == u'"') ++path;
    CString out(path);
    const int quote = out.Find(u'"');
    return quote < 0 ? out : out.Left(quote);
}

void MgrActivateFrame(CDocument* doc)
{
    if (doc->Views().empty()) return;
    CFrameWnd* frame = doc->Views().front()->GetParentFrame();
    if (!frame) return;
    frame->ActivateFrame(-1);
    // A document window inside the main frame brings the main frame forward too.
    auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (frame->GetParent() && main && main != frame) main->ActivateFrame(-1);
}
} // namespace

BOOL IsAdminMode()
{
    return FALSE;
}

BOOL RelaunchAsAdministrator()
{
    return FALSE;
}

CString ApiErrorText(LPCWSTR operation, DWORD code)
{
    CString text;
    text.Format(u"%s failed w/err 0x%08lx", operation ? operation : u"", (unsigned long)code);
    return text.Left(199);
}

void ShowApiError(LPCWSTR operation, DWORD code)
{
    ::MessageBoxW(nullptr, ApiErrorText(operation, code), u"Error", MB_ICONERROR);
}

// ---------------------------------------------------------------- the manager

CDocTemplate* epDocManager::GetFirstTemplate() const
{
    return m_templateList.empty() ? nullptr : m_templateList.front();
}

void epDocManager::RegisterShellFileTypes(BOOL)
{
    RegisterFileTypes();
}

CDocument* epDocManager::OpenDocumentFile(LPCWSTR path, BOOL addToRecent)
{
    if (!path) AfxThrowInvalidArgException();
    WCHAR full[AFX_MAX_FULLPATH];
    if (!AfxFullPath(full, MgrUnquotedPath(path))) return nullptr;
    // A missing file opens nothing, silently: the callers that name a file tell the user.
    if (::GetFileAttributesW(full) == INVALID_FILE_ATTRIBUTES) return nullptr;

    CDocTemplate* best = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    CDocument* open = nullptr;
    for (CDocTemplate* t : m_templateList)
    {
        CDocument* match = nullptr;
        const CDocTemplate::Confidence c = t->MatchDocType(full, match);
        if (c > bestMatch)
        {
            bestMatch = c;
            best = t;
            open = match;
        }
        if (c == CDocTemplate::yesAlreadyOpen) break;
    }
    // A document shown in place inside a container is not taken over: the file opens anew.
    if (auto* server = dynamic_cast<COleServerDoc*>(open); server && server->IsInPlaceActive())
        open = nullptr;
    if (bestMatch == CDocTemplate::yesAlreadyOpen && open)
    {
        MgrActivateFrame(open);
        return open;
    }
    if (bestMatch == CDocTemplate::yesAlreadyOpen) bestMatch = CDocTemplate::yesAttemptNative;
    if (!best || bestMatch == CDocTemplate::noAttempt)
    {
        esMsgBox(kMgrIdsFailedToOpen, MB_ICONINFORMATION);
        return nullptr;
    }
    if (auto* own = dynamic_cast<epDocTemplate*>(best))
        return own->OpenTemplateDocument(full, addToRecent, TRUE);
    return best->OpenDocumentFile(full);
}

// ---------------------------------------------------------------- the templates

CDocTemplate::Confidence epDocTemplate::MatchDocType(LPCWSTR path, CDocument*& match)
{
    if (CDocTemplate::MatchDocType(path, match) == yesAlreadyOpen) return yesAlreadyOpen;
    match = nullptr;
    return m_nIDResource == kProgramTemplate ? yesAttemptNative : noAttempt;
}

void epDocTemplate::SetDefaultTitle(CDocument* doc)
{
    // The framework's title counts the document it names.
    CMultiDocTemplate::SetDefaultTitle(doc);
}

BOOL epDocTemplate::SaveAllModified()
{
    for (POSITION pos = GetFirstDocPosition(); pos;)
    {
        CDocument* doc = GetNextDoc(pos);
        if (doc && !doc->SaveModified()) return FALSE;
    }
    return TRUE;
}

CDocument* epDocTemplate::OpenDocumentFile(LPCWSTR path, BOOL makeVisible)
{
    return OpenTemplateDocument(path, TRUE, makeVisible);
}

CDocument* epDocTemplate::OpenTemplateDocument(LPCWSTR path, BOOL, BOOL makeVisible)
{
    CDocument* doc = CreateNewDocument();
    if (!doc)
    {
        esMsgBox(kMgrIdsFailedToCreate, MB_ICONINFORMATION);
        return nullptr;
    }
    auto* program = dynamic_cast<epDoc*>(doc);
    if (path && !program)
    {
        // Only the program's documents read files by their kind.
        delete doc;
        return CMultiDocTemplate::OpenDocumentFile(path, makeVisible);
    }
    // The document must survive a frame that fails halfway.
    const BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame)
    {
        esMsgBox(kMgrIdsFailedToCreate, MB_ICONINFORMATION);
        delete doc;
        return nullptr;
    }
    if (path)
    {
        CWaitCursor wait;
        if (!program->OpenFileByKind(path))
        {
            frame->DestroyWindow(); // the views go, and the document with them
            return nullptr;
        }
    }
    else
    {
        SetDefaultTitle(doc);
        if (!makeVisible) doc->m_bEmbedded = TRUE;
        if (!doc->OnNewDocument())
        {
            frame->DestroyWindow();
            return nullptr;
        }
        ++m_nUntitledCount;
    }
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}
