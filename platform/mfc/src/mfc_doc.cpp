// Documents: views, titles and paths, new, open, save (through the atomic save), close, and
// the ask-to-save step before anything is lost.
#include "platform/mfc/src/mfc_internal.h"
#include "platform/mfc/src/mfc_doc_internal.h"

#include <algorithm>

// Keeps a document's views, title, path and modified flag in step, and carries it through new,
// open, save and close. Views join and leave by AddView and RemoveView, which end in
// OnChangedViewList: that renumbers the frames or, once the last view has gone, closes an
// automatic document. Saving runs from the menu commands or SaveModified through DoFileSave and
// DoSave to OnSaveDocument. OnCloseDocument may delete the object, so code that can reach it,
// RemoveView included, must not touch the document afterwards.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CString mfc_internal::FileNameOf(const CString& path)
{
    // ReverseFind gives -1 for a missing separator. With neither kind present slash is -1, and
    // Mid(0) returns the whole text.
    int slash = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
    return path.Mid(slash + 1);
}

// Several views in one frame, as in a split window, count once.
int mfc_internal::FrameCount(CDocument* doc)
{
    std::vector<CFrameWnd*> frames;
    for (CView* view : doc->Views())
    {
        CFrameWnd* frame = view->GetParentFrame();
        if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end()) frames.push_back(frame);
    }
    return (int)frames.size();
}

CDocument::~CDocument()
{
    // Views outliving their document must not reach back into it.
    for (CView* view : m_viewList)
        view->m_pDocument = nullptr;
    // The template still holds a pointer to this document and has to drop it.
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCWSTR title)
{
    m_strTitle = title;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCWSTR path, BOOL addToMRU)
{
    m_strPathName = path;
    // The title follows the path, and SetTitle also refreshes the captions of the frames.
    SetTitle(mfc_internal::FileNameOf(m_strPathName));
    CWinApp* app = AfxGetApp();
    if (addToMRU && app) app->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* view)
{
    if (!view || std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end()) return;
    m_viewList.push_back(view);
    // The link back is set before the notification, so that OnChangedViewList meets a view that
    // already knows its document.
    view->m_pDocument = this;
    OnChangedViewList();
}

// A view that is not in the list is ignored. Removing the last view of an automatic document
// deletes the document within this call.
void CDocument::RemoveView(CView* view)
{
    auto it = std::find(m_viewList.begin(), m_viewList.end(), view);
    if (it == m_viewList.end()) return;
    m_viewList.erase(it);
    view->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    // The last view gone: an automatic document closes itself.
    if (m_viewList.empty() && m_bAutoDelete)
    {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts()
{
    std::vector<CFrameWnd*> frames;
    for (CView* view : m_viewList)
    {
        CFrameWnd* frame = view->GetParentFrame();
        if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end()) frames.push_back(frame);
    }
    // A document in one frame has no window number; in several, each frame gets ":n".
    int n = 1;
    for (CFrameWnd* frame : frames)
    {
        frame->m_nWindow = frames.size() > 1 ? n++ : 0;
        if (frame->m_hWnd) frame->OnUpdateFrameTitle(TRUE);
    }
}

// Positions are indexes into the list, so adding or removing views during a walk makes it skip or
// repeat some; UpdateAllViews walks a copy for that reason.
POSITION CDocument::GetFirstViewPosition() const
{
    return mfc_internal::FirstPosition(m_viewList);
}

CView* CDocument::GetNextView(POSITION& pos) const
{
    return mfc_internal::NextAt(m_viewList, pos);
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    std::vector<CView*> views = m_viewList; // a view may close while it updates
    // The second search skips views that left during the loop: their pointers are only compared,
    // not followed. A null sender leaves no view out.
    for (CView* view : views)
        if (view != sender && std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end())
            view->OnUpdate(sender, hint, hintObject);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    // With the path empty, the next save asks for a file name.
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCWSTR path)
{
    CFileException fe;
    CFile file;
    // Opened before anything is deleted, so a file that cannot be opened leaves the current
    // contents in place.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &fe))
    {
        ReportSaveLoadException(path, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(TRUE); // dirty while half read
    try
    {
        // The flag keeps the archive's destructor from flushing while an exception unwinds; on
        // success the explicit Close below does that work.
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        Serialize(ar);
        ar.Close();
    }
    catch (CException* e)
    {
        // Abort closes the file without throwing, which matters inside this handler.
        file.Abort();
        DeleteContents();
        // The message is taken from e, so e may be deleted only afterwards.
        ReportSaveLoadException(path, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCWSTR path)
{
    // Written to memory first: the file on disk is replaced only by a complete new one.
    CMemFile memory;
    try
    {
        CArchive ar(&memory, CArchive::store | CArchive::bNoFlushOnDelete);
        Serialize(ar);
        ar.Close();
    }
    catch (CException* e)
    {
        ReportSaveLoadException(path, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
    // The length must be read before Detach, which takes the buffer away from the memory file.
    UINT size = (UINT)memory.GetLength();
    BYTE* data = memory.Detach();
    BOOL saved = PlatformAtomicSaveFile(path, data, size);
    // Fetched at once, since free could change the last error.
    DWORD error = GetLastError();
    // Detach passed the buffer to this function, so it is freed here on success and on failure.
    free(data);
    if (!saved)
    {
        CFileException fe(CFileException::genericException, (LONG)error, path);
        ReportSaveLoadException(path, &fe, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    // Reached only after the file is in place; a failed save keeps the document marked as
    // modified.
    SetModifiedFlag(FALSE);
    return TRUE;
}

CString AFXAPI PlatformSaveLoadPrompt(LPCWSTR path, CException* e, UINT defaultPromptId)
{
    if (e && e->IsKindOf(RUNTIME_CLASS(CUserException))) return CString(); // the user was told already
    CString prompt;
    WCHAR text[512];
    if (e && e->GetErrorMessage(text, 512))
        prompt = text;
    else
        prompt.LoadString(defaultPromptId);
    // The path goes on a line of its own above the message, unless the message already contains
    // it.
    if (path && *path && prompt.Find(path) < 0) prompt = CString(path) + u"\n" + prompt;
    return prompt;
}

void CDocument::ReportSaveLoadException(LPCWSTR path, CException* e, BOOL, UINT defaultPromptId)
{
    CString prompt = PlatformSaveLoadPrompt(path, e, defaultPromptId);
    // An empty prompt means that the user has already been told, so no second box appears.
    if (!prompt.IsEmpty()) AfxMessageBox(prompt, MB_ICONEXCLAMATION);
}

void CDocument::OnCloseDocument()
{
    // Frames first (each destroys its views, which leave the list); the document stays alive
    // until all are gone, whatever m_bAutoDelete says.
    BOOL autoDelete = m_bAutoDelete;
    // Without this, the last view to leave would call OnCloseDocument again from OnChangedViewList
    // and delete the document in the middle of the loop.
    m_bAutoDelete = FALSE;
    while (!m_viewList.empty())
    {
        // The front is fetched anew each round, because destroying one frame can remove several
        // views.
        CView* view = m_viewList.front();
        CFrameWnd* frame = view->GetParentFrame();
        if (frame && frame->m_hWnd)
        {
            PreCloseFrame(frame);
            frame->DestroyWindow();
        }
        else if (view->m_hWnd)
        {
            view->DestroyWindow();
        }
        // A view whose window would not go leaves the list here, so the loop ends.
        if (!m_viewList.empty() && m_viewList.front() == view) RemoveView(view);
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    // Must stay the last statement.
    if (m_bAutoDelete) delete this;
}

BOOL CDocument::SaveModified()
{
    // TRUE means that the caller may go on and discard the contents, FALSE that it must stop.
    if (!IsModified()) return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : mfc_internal::FileNameOf(m_strPathName);
    if (name.IsEmpty()) name.LoadString(AFX_IDS_UNTITLED);
    CString prompt;
    AfxFormatString1(prompt, AFX_IDP_ASK_TO_SAVE, name);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE))
    {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // A save that fails, or whose file dialog is cancelled, also stops the caller.
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* frame)
{
    // Another frame still shows the document: nothing is lost by closing this one.
    for (CView* view : m_viewList)
        if (view->GetParentFrame() != frame) return TRUE;
    return SaveModified();
}

BOOL CDocument::DoFileSave()
{
    // A path whose file does not exist yields INVALID_FILE_ATTRIBUTES. That value has all bits set
    // and would pass for read-only, hence the separate test below, which lets such a path be
    // written directly.
    DWORD attributes = m_strPathName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(m_strPathName);
    if (m_strPathName.IsEmpty() || (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

BOOL CDocument::DoSave(LPCWSTR path, BOOL replace)
{
    // A null or empty path means that the user is asked for one; a given path is written without a
    // question.
    CString name = path ? CString(path) : CString();
    if (name.IsEmpty())
    {
        name = m_strPathName;
        if (replace && name.IsEmpty())
        {
            name = m_strTitle;
            CString ext;
            if (m_pDocTemplate && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty())
            {
                int semi = ext.Find(u';');
                // The first extension of the filter serves: title "Plan" with filter ".a;.b"
                // suggests "Plan.a". A title that already has a dot is left alone.
                if (semi >= 0) ext = ext.Left(semi);
                if (name.Find(u'.') < 0) name += ext.Left(1) == u"." ? ext : CString(u".") + ext;
            }
        }
        CWinApp* app = AfxGetApp();
        if (!app || !app->DoPromptFileName(name, replace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                                           OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT, FALSE,
                                           m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(name)) return FALSE;
    // The new path is adopted only after the write succeeded; without replace the document keeps
    // its old one.
    if (replace) SetPathName(name);
    return TRUE;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // The document's own handlers come first, and the template gets what they leave.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, handlerInfo)) return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, handlerInfo);
}

void CDocument::OnFileClose()
{
    if (!SaveModified()) return;
    OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}

// The caller owns the returned file and gives it back through ReleaseFile; null means that it
// could not be opened.
CFile* CDocument::GetFile(LPCWSTR path, UINT flags, CFileException* error)
{
    auto* file = new CFile;
    if (!file->Open(path, flags, error))
    {
        delete file;
        return nullptr;
    }
    return file;
}

void CDocument::ReleaseFile(CFile* file, BOOL abort)
{
    if (!file) return;
    if (abort)
    {
        file->Abort();
    }
    else
    {
        try
        {
            file->Close();
        }
        catch (CException*)
        {
            // A failing Close must not leak the object, so it is deleted before the same exception
            // goes on.
            delete file;
            throw;
        }
    }
    delete file;
}

CWaitCursor::CWaitCursor() : m_old(SetCursor(LoadCursorW(nullptr, IDC_WAIT)))
{
}

CWaitCursor::~CWaitCursor()
{
    // If there was no cursor before, the arrow is set.
    SetCursor(m_old ? m_old : LoadCursorW(nullptr, IDC_ARROW));
}

void CWaitCursor::Restore()
{
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}
