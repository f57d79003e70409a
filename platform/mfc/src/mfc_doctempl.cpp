// Document templates, the document manager, and the application's document commands: new,
// open (an open path only activates its frame), the command line, and the file types in the
// per-user file registry.
#include "platform/mfc/src/mfc_internal.h"
#include "platform/mfc/src/mfc_doc_internal.h"

#include <algorithm>

// Connects document types with their frames and views, and carries out the application's file
// commands. CWinApp forwards to CDocManager, which asks each template how well a path suits it and
// lets the best one open it; the template then creates document and frame, and OpenInNewFrame
// reads or starts the contents. A multi template keeps a list of documents, a single one reuses
// its only document. Each document points back at its template, and AddDocument and RemoveDocument
// keep both sides in step. The strings of a template's resource supply titles, file filters and
// registry names.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CDocManager, CObject)

namespace mfc_internal
{
// Paths compare without regard to ASCII case or separator, as the program's paths do.
bool SameDocPath(const CString& a, const CString& b)
{
    // Only the spelling is compared: "C:\A\x.b" equals "c:/a/X.B", but a relative path does not
    // match the full path of the same file.
    CString x(a), y(b);
    x.Replace(u'\\', u'/');
    y.Replace(u'\\', u'/');
    return x.CompareNoCase(y) == 0;
}
} // namespace mfc_internal

// ---------------------------------------------------------------- CDocTemplate

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                           CRuntimeClass* viewClass)
    : m_nIDResource(nIDResource), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass)
{
    LoadTemplate();
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate()
{
    // A string that has been loaded is kept, so a repeated call costs nothing.
    if (m_strDocStrings.IsEmpty()) m_strDocStrings.LoadString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    text.Empty();
    int start = 0;
    // The fields are separated by newlines, and index says how many to skip: in "a\nb\nc", index 2
    // moves start past two newlines and gives "c".
    for (int i = 0; i < (int)index; i++)
    {
        int nl = m_strDocStrings.Find(u'\n', start);
        // FALSE means that the field does not exist. A field that is there but blank returns TRUE
        // with empty text, which is why callers test for both.
        if (nl < 0) return FALSE;
        start = nl + 1;
    }
    int end = m_strDocStrings.Find(u'\n', start);
    text = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return TRUE;
}

// The base sets only the link back to the template; the derived classes add their own record of
// the document.
void CDocTemplate::AddDocument(CDocument* doc)
{
    doc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* doc)
{
    if (doc->m_pDocTemplate == this) doc->m_pDocTemplate = nullptr;
}

// Ranks this template for a path: an open document with that path beats an extension from the
// filter, and that beats the fallback. No path is turned down, so a file with an unknown extension
// can still be tried.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCWSTR path, CDocument*& match)
{
    match = nullptr;
    CString p(path);
    for (POSITION pos = GetFirstDocPosition(); pos;)
    {
        CDocument* doc = GetNextDoc(pos);
        // Documents that were never saved have no path and cannot match.
        if (doc && !doc->GetPathName().IsEmpty() && mfc_internal::SameDocPath(doc->GetPathName(), p))
        {
            match = doc;
            return yesAlreadyOpen;
        }
    }
    CString exts;
    if (GetDocString(exts, filterExt) && !exts.IsEmpty())
    {
        CString name = mfc_internal::FileNameOf(p);
        int dot = name.ReverseFind(u'.');
        // The extension runs from the last dot and includes it: "plan.v2.a" gives ".a". A name
        // without a dot gives an empty text, which matches no filter entry.
        CString ext = dot >= 0 ? name.Mid(dot) : CString();
        // The filter may list several extensions ("*.a;*.b" or ".a;.b").
        int start = 0;
        while (start <= exts.GetLength())
        {
            int semi = exts.Find(u';', start);
            CString one = semi < 0 ? exts.Mid(start) : exts.Mid(start, semi - start);
            one.Trim();
            // "*.a" and ".a" both become ".a", the form that ext has.
            if (one.Left(1) == u"*") one = one.Mid(1);
            if (!one.IsEmpty() && !ext.IsEmpty() && one.CompareNoCase(ext) == 0) return yesAttemptNative;
            if (semi < 0) break;
            start = semi + 1;
        }
    }
    return yesAttemptForeign;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass) return nullptr;
    CObject* object = m_pDocClass->CreateObject();
    // The run-time class could make some other kind of object; that one is deleted and null
    // returned. Deleting null, when nothing was made, does nothing.
    auto* doc = dynamic_cast<CDocument*>(object);
    if (!doc)
    {
        delete object;
        return nullptr;
    }
    // From here on the template knows the document, and the document's destructor will take it out
    // again.
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd* other)
{
    // Tells the frame which document and view class to use while its window is made. It is a
    // local, so it is valid only until LoadFrame returns.
    CCreateContext context;
    context.m_pCurrentFrame = other;
    context.m_pCurrentDoc = doc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (!m_pFrameClass) return nullptr;
    CObject* object = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame)
    {
        delete object;
        return nullptr;
    }
    // A frame that fails to load deletes itself (PostNcDestroy).
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) return nullptr;
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible)
{
    frame->InitialUpdateFrame(doc, makeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    for (POSITION pos = GetFirstDocPosition(); pos;)
    {
        CDocument* doc = GetNextDoc(pos);
        // Stops at the first document whose save fails or is cancelled. Those handled before it
        // keep what was saved.
        if (doc && !doc->SaveModified()) return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // Closing can delete a document and so take it out of the template's list, which would shift
    // the positions of a running walk. The pointers are therefore collected first.
    std::vector<CDocument*> docs;
    for (POSITION pos = GetFirstDocPosition(); pos;)
        docs.push_back(GetNextDoc(pos));
    for (CDocument* doc : docs)
        doc->OnCloseDocument();
}

namespace
{
// Makes the frame for a new document and reads (or starts) it; null after telling the user.
CDocument* OpenInNewFrame(CDocTemplate* tmpl, CDocument* doc, LPCWSTR path, BOOL makeVisible)
{
    // The document must survive a frame that fails halfway.
    BOOL autoDelete = doc->m_bAutoDelete;
    // If the frame fails after making a view, the view's departure would delete an automatic
    // document, and the delete below would hit it a second time.
    doc->m_bAutoDelete = FALSE;
    CFrameWnd* frame = tmpl->CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame)
    {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        // The document's destructor also takes it out of the template.
        delete doc;
        return nullptr;
    }
    if (!path)
    {
        tmpl->SetDefaultTitle(doc);
        if (!doc->OnNewDocument())
        {
            frame->DestroyWindow(); // the views go, and the document with them
            return nullptr;
        }
    }
    else
    {
        if (!doc->OnOpenDocument(path))
        {
            // OnOpenDocument has already reported the error, so no further message is shown. As
            // above, the document goes with its last view if it is automatic.
            frame->DestroyWindow();
            return nullptr;
        }
        // The path is set only after a successful read, and replaces the title with the file name.
        doc->SetPathName(path);
    }
    // The views get their first update last, when the document has its contents and title.
    tmpl->InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}
} // namespace

// ---------------------------------------------------------------- CMultiDocTemplate

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                                     CRuntimeClass* viewClass)
    : CDocTemplate(nIDResource, docClass, frameClass, viewClass)
{
}

// Without this, a document destroyed later would call RemoveDocument on a template that is gone.
CMultiDocTemplate::~CMultiDocTemplate()
{
    // Documents still open outlive their template only in a failed shutdown: cut them loose.
    for (CDocument* doc : m_docList)
        doc->m_pDocTemplate = nullptr;
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const
{
    return mfc_internal::FirstPosition(m_docList);
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& pos) const
{
    return mfc_internal::NextAt(m_docList, pos);
}

void CMultiDocTemplate::AddDocument(CDocument* doc)
{
    CDocTemplate::AddDocument(doc);
    m_docList.push_back(doc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* doc)
{
    CDocTemplate::RemoveDocument(doc);
    // Only the pointer leaves the list. This is called from the document's destructor, so the
    // document must not be deleted here.
    std::erase(m_docList, doc);
}

// A null path starts an empty document. Each call makes a new document and frame; whether the path
// is already open is checked earlier, in CDocManager.
CDocument* CMultiDocTemplate::OpenDocumentFile(LPCWSTR path, BOOL makeVisible)
{
    CDocument* doc = CreateNewDocument();
    if (!doc)
    {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    return OpenInNewFrame(this, doc, path, makeVisible);
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* doc)
{
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty()) name.LoadString(AFX_IDS_UNTITLED);
    CString title;
    // The counter rises before use and is not lowered when a document closes, so titles run
    // "Name1", "Name2" and a number does not come back.
    title.Format(u"%s%u", (LPCWSTR)name, ++m_nUntitledCount);
    doc->SetTitle(title);
}

// ---------------------------------------------------------------- CSingleDocTemplate

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                                       CRuntimeClass* viewClass)
    : CDocTemplate(nIDResource, docClass, frameClass, viewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // Cuts the link so that the document does not call back into a destroyed template.
    if (m_pOnlyDoc) m_pOnlyDoc->m_pDocTemplate = nullptr;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    // Any value but null would do as the position; GetNextDoc only tests it and then sets it to
    // null, so a walk has at most one step.
    return m_pOnlyDoc ? reinterpret_cast<POSITION>((UINT_PTR)1) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& pos) const
{
    CDocument* doc = pos ? m_pOnlyDoc : nullptr;
    pos = nullptr;
    return doc;
}

void CSingleDocTemplate::AddDocument(CDocument* doc)
{
    CDocTemplate::AddDocument(doc);
    m_pOnlyDoc = doc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* doc)
{
    CDocTemplate::RemoveDocument(doc);
    // The comparison protects a newer document that has since taken the place of doc.
    if (m_pOnlyDoc == doc) m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCWSTR path, BOOL makeVisible)
{
    // The one document is reused: it is offered for saving, then read or started afresh.
    if (CDocument* doc = m_pOnlyDoc)
    {
        // A cancelled or failed save leaves the current document untouched, and null tells the
        // caller that nothing was opened.
        if (!doc->SaveModified()) return nullptr;
        if (!path)
        {
            SetDefaultTitle(doc);
            if (!doc->OnNewDocument()) return nullptr;
        }
        else
        {
            if (!doc->OnOpenDocument(path)) return nullptr;
            // The existing frame and views stay in use; only the contents, the path and the title
            // change.
            doc->SetPathName(path);
        }
        return doc;
    }
    CDocument* doc = CreateNewDocument();
    if (!doc)
    {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    return OpenInNewFrame(this, doc, path, makeVisible);
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* doc)
{
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty()) name.LoadString(AFX_IDS_UNTITLED);
    doc->SetTitle(name);
}

// ---------------------------------------------------------------- CDocManager

CDocManager::~CDocManager()
{
    // The manager owns the templates handed to AddDocTemplate.
    for (CDocTemplate* t : m_templateList)
        delete t;
}

void CDocManager::AddDocTemplate(CDocTemplate* tmpl)
{
    // Null is ignored, and so is a template already in the list, which the destructor would
    // otherwise delete twice.
    if (tmpl && std::find(m_templateList.begin(), m_templateList.end(), tmpl) == m_templateList.end())
        m_templateList.push_back(tmpl);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const
{
    return mfc_internal::FirstPosition(m_templateList);
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    return mfc_internal::NextAt(m_templateList, pos);
}

int CWinApp::GetOpenDocumentCount()
{
    return m_pDocManager ? m_pDocManager->GetOpenDocumentCount() : 0;
}

int CDocManager::GetDocumentCount() const
{
    int n = 0;
    // The walk calls GetNextDoc only to move the position on; the document it returns is not
    // needed.
    for (CDocTemplate* t : m_templateList)
        for (POSITION pos = t->GetFirstDocPosition(); pos; t->GetNextDoc(pos))
            n++;
    return n;
}

BOOL CDocManager::SaveAllModified()
{
    // The first refusal ends the whole round, so later templates are not asked.
    for (CDocTemplate* t : m_templateList)
        if (!t->SaveAllModified()) return FALSE;
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL endSession)
{
    for (CDocTemplate* t : m_templateList)
        t->CloseAllDocuments(endSession);
}

CDocument* CDocManager::OpenDocumentFile(LPCWSTR path, BOOL)
{
    if (!path || !*path) return nullptr;
    CDocTemplate* best = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    CDocument* open = nullptr;
    for (CDocTemplate* t : m_templateList)
    {
        CDocument* match = nullptr;
        CDocTemplate::Confidence c = t->MatchDocType(path, match);
        // Strictly greater, so among equals the template added first wins. This relies on the
        // enumerators being declared in rising order of confidence.
        if (c > bestMatch)
        {
            bestMatch = c;
            best = t;
            open = match;
        }
        // Nothing can beat an open document, so the remaining templates need not be asked.
        if (c == CDocTemplate::yesAlreadyOpen) break;
    }
    if (bestMatch == CDocTemplate::yesAlreadyOpen && open)
    {
        // Already open: its frame comes forward, nothing is read again.
        if (!open->Views().empty())
            if (CFrameWnd* frame = open->Views().front()->GetParentFrame()) frame->ActivateFrame();
        return open;
    }
    // With no template added the loop finds none, and the user is told so here.
    if (!best)
    {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return best->OpenDocumentFile(path);
}

void CDocManager::OnFileNew()
{
    // With several templates the first one serves (there is no type chooser here).
    if (m_templateList.empty()) return;
    // The null path asks the template for an empty document.
    m_templateList.front()->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    CString name;
    CWinApp* app = AfxGetApp();
    // A cancelled dialog ends the command without a message.
    if (!app || !app->DoPromptFileName(name, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    // Goes through the application object and not straight to this manager's own function.
    app->OpenDocumentFile(name);
}

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFile, CDocTemplate* tmpl)
{
    // The filter: each template's type (or only the given one), then every file.
    CString filter;
    CString defExt;
    for (CDocTemplate* t : m_templateList)
    {
        // A given template narrows the list to its own type, as when its document is being saved.
        if (tmpl && t != tmpl) continue;
        CString name, ext;
        // A template without a filter name or extension adds no entry of its own.
        if (!t->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty()) continue;
        if (!t->GetDocString(ext, CDocTemplate::filterExt) || ext.IsEmpty()) continue;
        CString pattern;
        int start = 0;
        for (;;)
        {
            int semi = ext.Find(u';', start);
            CString one = semi < 0 ? ext.Mid(start) : ext.Mid(start, semi - start);
            one.Trim();
            // Dialog patterns need the star: ".a;.b" becomes "*.a;*.b". Blank entries are dropped.
            if (one.Left(1) == u".") one = CString(u"*") + one;
            if (!one.IsEmpty()) pattern += (pattern.IsEmpty() ? CString() : CString(u";")) + one;
            if (semi < 0) break;
            start = semi + 1;
        }
        if (defExt.IsEmpty() && pattern.Left(2) == u"*.")
        {
            int semi = pattern.Find(u';');
            // The default extension is the first one found, without star and dot: in "*.a;*.b" the
            // semicolon is at 3, so one character from index 2 gives "a".
            defExt = semi < 0 ? pattern.Mid(2) : pattern.Mid(2, semi - 2);
        }
        filter += name + u"|" + pattern + u"|";
    }
    CString all;
    all.LoadString(AFX_IDS_ALLFILTER);
    // Name and pattern alternate between bars, and the double bar ends the list.
    filter += all + u"|*.*||";
    CFileDialog dialog(openFile, defExt.IsEmpty() ? nullptr : (LPCWSTR)defExt, fileName, flags, filter);
    CString title;
    title.LoadString(titleId);
    // Only a pointer is stored, so title has to live until DoModal has returned.
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK) return FALSE;
    // Written only after OK; a cancelled dialog leaves the caller's name as it was.
    fileName = dialog.GetPathName();
    return TRUE;
}

namespace mfc_internal
{
CString ExePath()
{
    WCHAR path[4096];
    DWORD n = GetModuleFileNameW(nullptr, path, 4096);
    // A path too long for the buffer makes the call return 4096, the last place being the
    // terminator; the limit keeps that out of the text.
    return CString(path, (int)std::min<DWORD>(n, 4095));
}

// Writes the unnamed value of a key below HKEY_CLASSES_ROOT and creates the key if it is not
// there.
bool SetDefault(LPCWSTR key, LPCWSTR value)
{
    HKEY h = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &h,
                        nullptr) != ERROR_SUCCESS)
        return false;
    // The size is in bytes and includes the terminator: "abc" takes (3 + 1) * 2 = 8.
    LSTATUS s = RegSetValueExW(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                               (DWORD)(u16len(value) + 1) * 2);
    RegCloseKey(h);
    return s == ERROR_SUCCESS;
}

CString GetDefault(LPCWSTR key)
{
    HKEY h = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return CString();
    WCHAR value[1024]{};
    // Two bytes are held back from a zeroed buffer, so the text is terminated even if the stored
    // value is not. A value that does not fit fails and reads as empty.
    DWORD size = sizeof value - 2, type = 0;
    LSTATUS s = RegQueryValueExW(h, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(h);
    return s == ERROR_SUCCESS && type == REG_SZ ? CString(value) : CString();
}

// Each extension of the template's filter, with its dot (".qrd").
std::vector<CString> Extensions(CDocTemplate* t)
{
    std::vector<CString> out;
    CString ext;
    if (!t->GetDocString(ext, CDocTemplate::filterExt)) return out;
    int start = 0;
    for (;;)
    {
        int semi = ext.Find(u';', start);
        CString one = semi < 0 ? ext.Mid(start) : ext.Mid(start, semi - start);
        one.Trim();
        if (one.Left(1) == u"*") one = one.Mid(1);
        // Drops blank entries, a lone dot and entries without a leading dot: "*.a; .b;c" gives
        // ".a" and ".b".
        if (one.Left(1) == u"." && one.GetLength() > 1) out.push_back(one);
        if (semi < 0) break;
        start = semi + 1;
    }
    return out;
}
} // namespace mfc_internal
using mfc_internal::ExePath;
using mfc_internal::Extensions;
using mfc_internal::GetDefault;
using mfc_internal::SetDefault;

void CDocManager::RegisterShellFileTypes(BOOL compat)
{
    CString exe = ExePath();
    // The quotes keep a program path with spaces together as one argument; "%1" is quoted below
    // for the same reason.
    CString quoted = CString(u"\"") + exe + u"\"";
    for (CDocTemplate* t : m_templateList)
    {
        CString id, name;
        // The type id is the name of the registry key, so a template without one registers
        // nothing.
        if (!t->GetDocString(id, CDocTemplate::regFileTypeId) || id.IsEmpty()) continue;
        t->GetDocString(name, CDocTemplate::regFileTypeName);
        // The readable name is what the user sees for the type; the id stands in when the template
        // has none.
        SetDefault(id, name.IsEmpty() ? (LPCWSTR)id : (LPCWSTR)name);
        SetDefault(id + u"\\DefaultIcon", exe + u",0");
        SetDefault(id + u"\\shell\\open\\command", quoted + u" \"%1\"");
        if (compat)
        {
            SetDefault(id + u"\\shell\\print\\command", quoted + u" /p \"%1\"");
            SetDefault(id + u"\\shell\\printto\\command", quoted + u" /pt \"%1\" \"%2\" \"%3\" \"%4\"");
        }
        // Each extension's key names the type id, which leads the shell to the commands written
        // above.
        for (const CString& ext : Extensions(t))
            SetDefault(ext, id);
    }
}

void CDocManager::UnregisterShellFileTypes()
{
    for (CDocTemplate* t : m_templateList)
    {
        CString id;
        // Skipping a template without an id also keeps the deletes below from running with an
        // empty key name.
        if (!t->GetDocString(id, CDocTemplate::regFileTypeId) || id.IsEmpty()) continue;
        RegDeleteTreeW(HKEY_CLASSES_ROOT, id);
        RegDeleteKeyW(HKEY_CLASSES_ROOT, id);
        // An extension taken over by another program since stays theirs.
        for (const CString& ext : Extensions(t))
            if (GetDefault(ext) == id)
            {
                RegDeleteTreeW(HKEY_CLASSES_ROOT, ext);
                RegDeleteKeyW(HKEY_CLASSES_ROOT, ext);
            }
    }
}

// ---------------------------------------------------------------- the application's side

void CWinApp::AddDocTemplate(CDocTemplate* tmpl)
{
    // The manager is made with the first template. The other forwarding functions accept its
    // absence, so a program without documents needs none.
    if (!m_pDocManager) m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(tmpl);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_pDocManager ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    return m_pDocManager ? m_pDocManager->GetNextDocTemplate(pos) : nullptr;
}

CDocument* CWinApp::OpenDocumentFile(LPCWSTR path)
{
    return OpenDocumentFile(path, TRUE);
}

CDocument* CWinApp::OpenDocumentFile(LPCWSTR path, BOOL addToMru)
{
    return m_pDocManager ? m_pDocManager->OpenDocumentFile(path, addToMru) : nullptr;
}

void CWinApp::OnFileNew()
{
    if (m_pDocManager) m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager) m_pDocManager->OnFileOpen();
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFile, CDocTemplate* tmpl)
{
    return m_pDocManager && m_pDocManager->DoPromptFileName(fileName, titleId, flags, openFile, tmpl);
}

BOOL CWinApp::SaveAllModified()
{
    // Without a manager there is nothing to save, so TRUE lets the caller go on.
    return m_pDocManager ? m_pDocManager->SaveAllModified() : TRUE;
}

void CWinApp::CloseAllDocuments(BOOL endSession)
{
    if (m_pDocManager) m_pDocManager->CloseAllDocuments(endSession);
}

void CWinApp::RegisterShellFileTypes(BOOL compat)
{
    if (m_pDocManager) m_pDocManager->RegisterShellFileTypes(compat);
}

void CWinApp::UnregisterShellFileTypes()
{
    if (m_pDocManager) m_pDocManager->UnregisterShellFileTypes();
}

// Carries out the command given at start. TRUE means that the program should go on running, FALSE
// that the command failed or was the whole task, as with printing and registration.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    BOOL result = TRUE;
    switch (info.m_nShellCommand)
    {
    case CCommandLineInfo::FileNew:
        // The message map is asked first, so a program's own handler for the command takes
        // precedence; the built-in one runs only if nobody took it.
        if (!OnCmdMsg(ID_FILE_NEW, 0, nullptr, nullptr)) OnFileNew();
        // Success is judged by the main window, since neither call reports whether a document was
        // made.
        if (!m_pMainWnd) result = FALSE;
        break;
    case CCommandLineInfo::FileOpen:
        if (!OpenDocumentFile(info.m_strFileName)) result = FALSE;
        break;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
    {
        // Printed without being shown, then the program closes.
        m_nCmdShow = SW_HIDE;
        // Set before the document is opened and cleared after printing, so that it covers both.
        m_bPrintingFromShell = TRUE;
        CDocument* doc = OpenDocumentFile(info.m_strFileName);
        if (doc && !doc->Views().empty())
        {
            if (CFrameWnd* frame = doc->Views().front()->GetParentFrame())
            {
                frame->ShowWindow(SW_HIDE);
                // SendMessage returns only after the command has been handled, so the flag and the
                // window below are not touched while the handler still runs.
                frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
            }
        }
        m_bPrintingFromShell = FALSE;
        // The main window is closed even if the document could not be opened, so a print command
        // does not leave a hidden program behind.
        if (m_pMainWnd && m_pMainWnd->m_hWnd) m_pMainWnd->SendMessage(WM_CLOSE);
        result = FALSE;
        break;
    }
    case CCommandLineInfo::AppRegister:
        RegisterShellFileTypes(TRUE);
        result = FALSE;
        break;
    case CCommandLineInfo::AppUnregister:
        UnregisterShellFileTypes();
        result = FALSE;
        break;
    default:
        break;
    }
    return result;
}
