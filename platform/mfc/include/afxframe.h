#pragma once
// Frame windows: the top-level frame that lays out its panes and routes commands to the active
// view, the multiple-document frame over the platform's "MDIClient" and its document windows,
// and small tool frames. Included by afxwin.h; not on its own.
//
// Command routing is the framework's: a frame offers a command to its active view (which offers
// it to its document, which offers it to its template), then to itself, then to the
// application. The multiple-document frame first asks its active child frame, which does all of
// that for its own view, and only then runs the route for itself.
//
// Frames and views delete themselves after their window is destroyed (PostNcDestroy): create
// them with new and never delete them while their window lives.

class CDocument;
class CDocTemplate;
class CView;
class CFrameWnd;
struct CPrintPreviewState;

// Control ids of the framework's panes and bars.
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF
#define AFX_IDW_HSCROLL_FIRST 0xEA00
#define AFX_IDW_VSCROLL_FIRST 0xEA10
#define AFX_IDW_SIZE_BOX 0xEA20
#define AFX_IDW_PANE_SAVE 0xEA21
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_PREVIEW_BAR 0xE805
#define AFX_IDM_FIRST_MDICHILD 0xFF00

// Frame styles (in the window style's low bits, which frames do not pass to the window).
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00002000L
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)

// What a frame needs to make its view: the view's class and document, and the template.
// Everything is borrowed.
struct CCreateContext
{
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// WM_SIZEPARENT's data: each bar takes its room from rect (or adds its size to sizeTotal when
// hDWP is null, to ask how much room the bars need).
struct AFX_SIZEPARENTPARAMS
{
    HANDLE hDWP; // non-null: the bars move; null: they only add up their sizes
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch;
};

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    static const CRect rectDefault;

    // The title is the text given (LoadFrame: the first part of string resource nIDResource).
    virtual BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* parent = nullptr, LPCWSTR menuName = nullptr,
                        DWORD exStyle = 0, CCreateContext* context = nullptr);
    // The frame from its resources: title from the string nIDResource (up to its first '\n'),
    // icon and accelerators of the same id when the module has them.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Lays out the bars (WM_SIZEPARENT) and then the pane within m_rectBorder of what is left.
    virtual void RecalcLayout(BOOL notify = TRUE);
    // Makes the context's view as pane AFX_IDW_PANE_FIRST.
    virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
    // Activates the first pane when nothing is active, sends WM_INITIALUPDATE to every view and
    // shows the frame.
    void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    void UpdateFrameTitleForDocument(LPCWSTR docName);

    CView* GetActiveView() const { return m_pViewActive; }
    // Makes the view active (the old one is told first); notify FALSE only records it.
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();
    // The frame whose view has the user's attention: the active child for an MDI frame.
    virtual CFrameWnd* GetActiveFrame() { return this; }
    // The active document's table when it offers one, else the frame's own.
    virtual HACCEL GetDefaultAccelerator();
    BOOL IsFrameWnd() const override { return TRUE; }
    virtual void OnSetPreviewMode(BOOL preview, CPrintPreviewState* state);
    // The frame's own title and the document part of it.
    void SetTitle(LPCWSTR title) { m_strTitle = title; }
    CString GetTitle() const { return m_strTitle; }
    // Whether the frame is in print preview.
    BOOL IsInPreview() const { return m_pPreviewState != nullptr; }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    HACCEL m_hAccelTable = nullptr;
    UINT m_nIDHelp = 0;
    BOOL m_bAutoMenuEnable = TRUE;
    BOOL m_bInRecalcLayout = FALSE;
    // Called with the frame before it closes, when set.
    void (*m_lpfnCloseProc)(CFrameWnd* frame) = nullptr;
    CRect m_rectBorder;
    UINT m_nIDLastMessage = 0;
    int m_nWindow = -1; // the ":n" of a document shown in several frames; -1 for none
    CString m_strTitle;

protected:
    void PostNcDestroy() override { delete this; }
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg LRESULT OnSetMessageString(WPARAM id, LPARAM text);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    // Files dropped on a frame that accepts them (DragAcceptFiles): the frame comes to the
    // front and each file opens through the application; the drop is freed.
    afx_msg LRESULT OnDropFiles(WPARAM drop, LPARAM);

    CView* m_pViewActive = nullptr;
    CPrintPreviewState* m_pPreviewState = nullptr; // borrowed from the preview while it runs
    DECLARE_MESSAGE_MAP()

private:
    friend class CView;
};

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd() = default;

    HWND m_hWndMDIClient = nullptr;

    BOOL LoadFrame(UINT nIDResource, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    // Makes the "MDIClient" window (pane AFX_IDW_PANE_FIRST).
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
    virtual BOOL CreateClient(LPCREATESTRUCT cs, void* windowMenu);

    // The active child (its maximised state in *maximized); null when there is none.
    CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
    void MDIActivate(CWnd* child);
    void MDINext();
    void MDIPrev();
    void MDIMaximize(CWnd* child);
    void MDIRestore(CWnd* child);
    void MDICascade();
    void MDITile();

    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    void RecalcLayout(BOOL notify = TRUE) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CMDIChildWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd() = default;

    // Made through the MDI client of `parent` (the main window when null).
    virtual BOOL Create(LPCWSTR className, LPCWSTR windowName,
                        DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CMDIFrameWnd* parent = nullptr, CCreateContext* context = nullptr);
    BOOL LoadFrame(UINT nIDResource, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* parent = nullptr, CCreateContext* context = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CMDIFrameWnd* GetMDIFrame() const;

    void MDIActivate();
    void MDIDestroy();
    void MDIMaximize();
    void MDIRestore();
    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL DestroyWindow() override;

protected:
    afx_msg LRESULT OnMDIActivate(WPARAM deactivated, LPARAM activated);
    afx_msg int OnMouseActivate(CWnd* top, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};

// A small tool frame (a thin caption or none), owned by the window given.
class CMiniFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd() = default;
    BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent = nullptr,
                UINT id = 0);
    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent = nullptr, UINT id = 0);
    using CWnd::CreateEx;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
};
