#pragma once
// Documents, their templates and the document manager. Included by afxwin.h; not on its own.
//
// A document owns its data and knows its views (borrowed: each view is owned by its window and
// leaves the list when it goes). A template makes documents of one kind, with their frames and
// views, and keeps the open ones; the application's document manager owns the templates.
// A document with m_bAutoDelete deletes itself when its last view closes (OnCloseDocument).
//
// Saving goes through the platform's atomic save: the document is written to memory, then a
// temporary file beside the target replaces it, so a failed save leaves the old file whole.

class CView;
class CFrameWnd;
class CDocTemplate;
class CFileDialog;

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const CString& GetTitle() const { return m_strTitle; }
    // Sets the title and updates the frames showing it.
    virtual void SetTitle(LPCWSTR title);
    const CString& GetPathName() const { return m_strPathName; }
    // The document's file; the title becomes the file's name and the path joins the recent list.
    virtual void SetPathName(LPCWSTR path, BOOL addToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& pos) const;
    const std::vector<CView*>& Views() const { return m_viewList; }
    // OnUpdate to every view but the sender.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    virtual void DeleteContents() {}
    virtual BOOL OnNewDocument();
    // Reads the file through Serialize; FALSE (the user told) when it cannot be read.
    virtual BOOL OnOpenDocument(LPCWSTR path);
    // Writes through Serialize and the atomic save; FALSE (the user told) on a failure.
    virtual BOOL OnSaveDocument(LPCWSTR path);
    // Closes every frame showing the document, then deletes it when m_bAutoDelete.
    virtual void OnCloseDocument();
    virtual void PreCloseFrame(CFrameWnd*) {}
    // Asks to save a modified document (Yes, No, Cancel with its title); FALSE for Cancel or a
    // failed save.
    virtual BOOL SaveModified();
    // Whether the frame may close: when it is the document's last frame, SaveModified decides.
    virtual BOOL CanCloseFrame(CFrameWnd* frame);
    // Saves to path, or asks for one (Save As) when path is null or `replace` asks for a new one.
    virtual BOOL DoSave(LPCWSTR path, BOOL replace = TRUE);
    virtual BOOL DoFileSave();
    virtual void ReportSaveLoadException(LPCWSTR path, CException* e, BOOL saving, UINT defaultPromptId);
    // A new file opened on the path (the caller gives it back through ReleaseFile); null, with
    // the cause in `error`, when it cannot be opened.
    virtual CFile* GetFile(LPCWSTR path, UINT flags, CFileException* error);
    // Closes the file (abort: without raising) and deletes it.
    virtual void ReleaseFile(CFile* file, BOOL abort);
    // The key table the frame translates with while this document is active; null: the frame's.
    virtual HACCEL GetDefaultAccelerator() { return nullptr; }
    virtual void Serialize(CArchive&) override {}

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo) override;
    virtual void OnChangedViewList();
    virtual void UpdateFrameCounts();

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_viewList;
    BOOL m_bModified = FALSE;
    BOOL m_bAutoDelete = TRUE;
    BOOL m_bEmbedded = FALSE;

    afx_msg void OnFileClose();
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();

protected:
    DECLARE_MESSAGE_MAP()
};

class CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The parts of the template's string resource, separated by '\n'.
    enum DocStringIndex
    {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };
    enum Confidence
    {
        noAttempt,
        maybeAttemptForeign,
        maybeAttemptNative,
        yesAttemptForeign,
        yesAttemptNative,
        yesAlreadyOpen
    };

    ~CDocTemplate() override;
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    virtual BOOL GetDocString(CString& text, DocStringIndex index) const;
    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& pos) const = 0;
    virtual void AddDocument(CDocument* doc);
    virtual void RemoveDocument(CDocument* doc);
    // yesAlreadyOpen (and the document) for an open path, yesAttemptNative for a matching
    // extension (without regard to case), yesAttemptForeign otherwise.
    virtual Confidence MatchDocType(LPCWSTR path, CDocument*& match);
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL endSession);
    // A new document for null; the file's document otherwise (null when it cannot be read).
    virtual CDocument* OpenDocumentFile(LPCWSTR path, BOOL makeVisible = TRUE) = 0;
    // "Untitled"-style names: the template's file-new name with a number.
    virtual void SetDefaultTitle(CDocument* doc) = 0;
    virtual void LoadTemplate();

    // The resources of the OLE roles: in-place container, embedded server and in-place server.
    // Objects are served in-process only, so these only name the frames' resources.
    void SetContainerInfo(UINT idOleInPlaceContainer) { m_nIDOleInPlaceContainer = idOleInPlaceContainer; }
    void SetServerInfo(UINT idOleEmbedding, UINT idOleInPlaceServer = 0, CRuntimeClass* inPlaceFrameClass = nullptr,
                       CRuntimeClass* serverViewClass = nullptr)
    {
        m_nIDServerResource = idOleEmbedding;
        m_nIDServerResourceInPlace = idOleInPlaceServer;
        m_pOleFrameClass = inPlaceFrameClass;
        m_pOleViewClass = serverViewClass;
    }
    UINT m_nIDOleInPlaceContainer = 0;
    UINT m_nIDServerResource = 0;
    UINT m_nIDServerResourceInPlace = 0;
    CRuntimeClass* m_pOleFrameClass = nullptr;
    CRuntimeClass* m_pOleViewClass = nullptr;

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
    BOOL m_bAutoDelete = TRUE;

protected:
    CDocTemplate(UINT nIDResource, CRuntimeClass* docClass, CRuntimeClass* frameClass, CRuntimeClass* viewClass);
};

class CMultiDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                      CRuntimeClass* viewClass);
    ~CMultiDocTemplate() override;

    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& pos) const override;
    void AddDocument(CDocument* doc) override;
    void RemoveDocument(CDocument* doc) override;
    CDocument* OpenDocumentFile(LPCWSTR path, BOOL makeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* doc) override;

    std::vector<CDocument*> m_docList; // borrowed: documents delete themselves
    UINT m_nUntitledCount = 0;
};

class CSingleDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                       CRuntimeClass* viewClass);
    ~CSingleDocTemplate() override;

    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& pos) const override;
    void AddDocument(CDocument* doc) override;
    void RemoveDocument(CDocument* doc) override;
    CDocument* OpenDocumentFile(LPCWSTR path, BOOL makeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* doc) override;

    CDocument* m_pOnlyDoc = nullptr;
};

// The application's templates (owned) and the operations over all open documents.
class CDocManager : public CObject
{
    DECLARE_DYNAMIC(CDocManager)
public:
    CDocManager() = default;
    ~CDocManager() override;
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    virtual void AddDocTemplate(CDocTemplate* tmpl);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    int GetDocumentCount() const;
    // The open documents of every template (the same count, under the framework's name).
    int GetOpenDocumentCount() const { return GetDocumentCount(); }
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL endSession);
    // An open path only activates its frame; otherwise the best-matching template opens it.
    virtual CDocument* OpenDocumentFile(LPCWSTR path, BOOL addToMru = TRUE);
    virtual void OnFileNew();
    virtual void OnFileOpen();
    // The file dialog for open (openFile) or save, filtered by the template's types.
    virtual BOOL DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFile, CDocTemplate* tmpl);
    // HKEY_CLASSES_ROOT entries for every template's type (the per-user file registry; nothing
    // asks for elevated rights), and their removal.
    virtual void RegisterShellFileTypes(BOOL compat);
    virtual void UnregisterShellFileTypes();

    std::vector<CDocTemplate*> m_templateList;
};

// Ours: the text ReportSaveLoadException shows for the exception (the exception's own message,
// else the default prompt, the path in front); empty for a user exception, whose user was told
// already. For documents that show it through another message box.
CString AFXAPI PlatformSaveLoadPrompt(LPCWSTR path, CException* e, UINT defaultPromptId);

// The wait cursor for the object's lifetime; the cursor before it comes back after.
class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();

private:
    HCURSOR m_old;
};
