// Frame windows: creation from resources, the layout of bars and pane, the active view, command
// routing, titles, closing, and the switch into and out of print preview.
#include "platform/mfc/src/mfc_internal.h"
#include "platform/mfc/src/mfc_doc_internal.h"

// Builds a frame window and then keeps its contents, title and commands in step with one active
// view. LoadFrame leads through Create to OnCreate, which makes the client view and runs the first
// layout; InitialUpdateFrame later picks the active view. From then on m_pViewActive steers focus,
// command routing, accelerators and the title. RecalcLayout finds the pane it sizes by the id
// AFX_IDW_PANE_FIRST, and OnSetPreviewMode relies on that when it swaps ids to put another window
// in the pane's place.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// ---------------------------------------------------------------- CWnd's frame queries

CFrameWnd* CWnd::GetParentFrame() const
{
    // The walk starts at the parent, so a frame never gets itself. For a popup ::GetParent gives
    // the owner, so the walk also crosses from an owned popup to its frame. Windows without a
    // permanent object are stepped over.
    if (!m_hWnd) return nullptr;
    for (HWND h = ::GetParent(m_hWnd); h; h = ::GetParent(h))
    {
        CWnd* wnd = CWnd::FromHandlePermanent(h);
        if (wnd && wnd->IsFrameWnd()) return static_cast<CFrameWnd*>(wnd);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (!m_hWnd) return nullptr;
    CFrameWnd* frame = IsFrameWnd() ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this)) : GetParentFrame();
    // From a view in an MDI child the steps are child frame, then main frame, which has no frame
    // above it and ends the loop.
    while (frame)
    {
        CFrameWnd* up = frame->GetParentFrame();
        if (!up) break;
        frame = up;
    }
    return frame;
}

// ---------------------------------------------------------------- CFrameWnd

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_ACTIVATE()
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(WM_DROPFILES, OnDropFiles)
END_MESSAGE_MAP()

CFrameWnd::~CFrameWnd() = default;

LRESULT CFrameWnd::OnDropFiles(WPARAM wParam, LPARAM)
{
    HDROP drop = (HDROP)wParam;
    if (!drop) return 0;
    ::SetActiveWindow(m_hWnd);
    // The names first: opening a document pumps messages, and the drop is freed before that.
    std::vector<CString> files;
    // Index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i)
    {
        // The length leaves out the terminator: a name of 5 characters needs a buffer of 6, cut
        // back to 5 after the call.
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        if (!length) continue;
        std::u16string name(length + 1, u'\0');
        ::DragQueryFileW(drop, i, name.data(), length + 1);
        name.resize(length);
        files.emplace_back(name.c_str());
    }
    ::DragFinish(drop);
    CWinApp* app = AfxGetApp();
    // The window is tested again before each file, because opening one may destroy this frame; the
    // remaining files are then skipped.
    for (const CString& file : files)
        if (app && ::IsWindow(m_hWnd)) app->OpenDocumentFile(file);
    return 0;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class chosen by the caller or an override is kept. In the default one, COLOR_WINDOW + 1 is
    // the form in which Windows takes a system colour in place of a brush handle.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW),
                                           (HBRUSH)(INT_PTR)(COLOR_WINDOW + 1));
    // The frame's own style bits are not the window's.
    if (cs.style & FWS_ADDTOTITLE) cs.style |= FWS_PREFIXTITLE;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                       LPCWSTR, DWORD exStyle, CCreateContext* context)
{
    m_strTitle = windowName;
    // With rectDefault the width is 0 - 0x80000000, which wraps to 0x80000000, CW_USEDEFAULT
    // again, so Windows picks the size as well as the place.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, mfc_internal::RectWidth(rect),
                    mfc_internal::RectHeight(rect), parent ? parent->m_hWnd : nullptr, nullptr, context);
}

CString mfc_internal::FirstPart(UINT id)
{
    // The frame's string holds several parts split by newlines, and the first is the window title:
    // "Draw\nSheet\nFile" gives "Draw". Text without a newline is returned whole.
    CString text;
    text.LoadString(id);
    int nl = text.Find(u'\n');
    return nl >= 0 ? text.Left(nl) : text;
}

LPCWSTR mfc_internal::FrameClass(UINT id)
{
    HICON icon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
    return AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW), (HBRUSH)(INT_PTR)(COLOR_WINDOW + 1), icon);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD style, CWnd* parent, CCreateContext* context)
{
    // One id serves the help context, the class icon, the title string and the accelerator table.
    m_nIDHelp = nIDResource;
    if (!Create(mfc_internal::FrameClass(nIDResource), mfc_internal::FirstPart(nIDResource), style, rectDefault, parent,
                nullptr, 0, context))
        return FALSE;
    // A table that is already set is kept, so a second load does not replace it.
    if (!m_hAccelTable) m_hAccelTable = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
    // Without a context the views get their initial update here. With one, InitialUpdateFrame
    // sends it, once the active view is chosen.
    if (!context) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs)
{
    auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
    // An MDI child gets its context through the client's creation data.
    if (GetExStyle() & WS_EX_MDICHILD)
    {
        auto* mcs = static_cast<MDICREATESTRUCTW*>(cs->lpCreateParams);
        context = mcs ? reinterpret_cast<CCreateContext*>(mcs->lParam) : nullptr;
    }
    // Returning -1 makes Windows abandon the window, so a failed client fails the whole creation.
    // The layout comes last because it needs the pane to exist.
    if (CWnd::OnCreate(cs) == -1) return -1;
    if (!OnCreateClient(cs, context)) return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    // A missing context or view class is no failure: the frame simply starts without a view.
    if (context && context->m_pNewViewClass)
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    if (!context || !context->m_pNewViewClass) return nullptr;
    CObject* object = context->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(object);
    // The cast rejects a class that is not a window. Its object has no other owner, so it is
    // deleted here; a null object takes the same path, as deleting null does nothing.
    if (!view)
    {
        delete object;
        return nullptr;
    }
    // A view that fails deletes itself in PostNcDestroy.
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, id, context)) return nullptr;
    // The view draws the sunken edge: the frame drops its own, keeping its border and caption.
    if (view->GetExStyle() & WS_EX_CLIENTEDGE) ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return view;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving the children can lead back here through size messages; the flag turns such a nested
    // call into a no-op.
    if (m_bInRecalcLayout || !m_hWnd) return;
    m_bInRecalcLayout = TRUE;
    CRect client;
    GetClientRect(client);
    // Bars take their room first; the pane fills what is left inside the border.
    AFX_SIZEPARENTPARAMS layout{};
    // The rectangle is passed from child to child, and each bar cuts its own strip from it. In a
    // client of 800 by 600, a 30 high bar on top and a 20 high one below leave 0,30 to 800,580 for
    // the pane.
    layout.rect = client;
    layout.bStretch = TRUE;
    // This is a non-null mark, not a handle from BeginDeferWindowPos, so it must not be passed to
    // DeferWindowPos.
    layout.hDWP = reinterpret_cast<HANDLE>(1);
    HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
    // Children are asked in z-order, so a bar higher in it takes its strip first.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (child != pane) ::SendMessageW(child, WM_SIZEPARENT, 0, (LPARAM)&layout);
    if (pane)
    {
        CRect r = layout.rect;
        r.left += m_rectBorder.left;
        r.top += m_rectBorder.top;
        r.right -= m_rectBorder.right;
        r.bottom -= m_rectBorder.bottom;
        // A border wider than the room left would give a negative size: left 10 and right 5 become
        // a width of 0, not -5.
        if (r.right < r.left) r.right = r.left;
        if (r.bottom < r.top) r.bottom = r.top;
        ::MoveWindow(pane, r.left, r.top, r.Width(), r.Height(), TRUE);
    }
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // A minimised window has no useful client area, and laying it out would squeeze the pane to
    // nothing.
    if (type != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible)
{
    // A view already made active is kept. Otherwise the one found is set without notice, because
    // it must get its initial update before it hears of its activation.
    if (!GetActiveView())
    {
        // A first pane that holds its own first pane (a splitter) gives way to it: the view
        // sits at the bottom of the chain.
        HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
        for (HWND inner = pane; inner; inner = ::GetDlgItem(pane, AFX_IDW_PANE_FIRST))
            pane = inner;
        if (auto* view = dynamic_cast<CView*>(CWnd::FromHandlePermanent(pane))) SetActiveView(view, FALSE);
    }
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (makeVisible)
    {
        CWinApp* app = AfxGetApp();
        // -1 leaves the choice to ActivateFrame; the main window uses the show command the program
        // was started with.
        int show = -1;
        if (app && app->m_pMainWnd == this) show = app->m_nCmdShow;
        ActivateFrame(show);
        if (CView* view = GetActiveView()) view->OnActivateView(TRUE, view, view);
    }
    // The title can show m_nWindow, so the document's frame counts are refreshed before it is
    // built.
    if (doc) doc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // SW_SHOW leaves the size and state of a visible window alone, where SW_SHOWNORMAL would
    // restore a maximised one.
    if (nCmdShow == -1) nCmdShow = IsWindowVisible() ? SW_SHOW : SW_SHOWNORMAL;
    ShowWindow(nCmdShow);
    // A child window cannot be the active window, so it is only shown.
    if (nCmdShow != SW_HIDE && !(GetStyle() & WS_CHILD)) ::SetActiveWindow(m_hWnd);
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* old = m_pViewActive;
    if (view == old) return;
    // The new view is stored before either notice, so a handler that asks for the active view
    // already gets the new one. The old view is told first.
    m_pViewActive = view;
    if (notify && old) old->OnActivateView(FALSE, view, old);
    if (notify && view) view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE) && !addToTitle) return;
    CDocument* doc = GetActiveDocument();
    UpdateFrameTitleForDocument(addToTitle && doc ? (LPCWSTR)doc->GetTitle() : nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCWSTR docName)
{
    CString title;
    if (docName && *docName)
    {
        CString name(docName);
        if (m_nWindow > 0)
        {
            CString n;
            n.Format(u":%d", m_nWindow);
            name += n;
        }
        // With the document "Letter", window 2 and the frame title "Editor" the result is
        // "Letter:2 - Editor".
        title = m_strTitle.IsEmpty() ? name : name + u" - " + m_strTitle;
    }
    else
    {
        title = m_strTitle;
    }
    CString now;
    GetWindowText(now);
    // The idle handler comes here again and again; comparing first avoids repainting an unchanged
    // caption.
    if (now != title) SetWindowText(title);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // The view (and through it the document and template), the frame, then the application.
    if (CView* view = GetActiveView())
        if (view->OnCmdMsg(nID, nCode, pExtra, handlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, handlerInfo)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, handlerInfo);
}

HACCEL CFrameWnd::GetDefaultAccelerator()
{
    CDocument* doc = GetActiveDocument();
    // The document's own table replaces the frame's; the two are not combined.
    HACCEL own = doc ? doc->GetDefaultAccelerator() : nullptr;
    return own ? own : m_hAccelTable;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST)
    {
        HACCEL accel = GetDefaultAccelerator();
        // A translated key has already been sent to this frame as a command, so TRUE keeps it from
        // being dispatched as a key too.
        if (accel && ::TranslateAcceleratorW(m_hWnd, accel, msg)) return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}

void CFrameWnd::OnSetFocus(CWnd* old)
{
    // The frame hands the focus on, so that typing reaches the view.
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(old);
}

void CFrameWnd::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CWnd::OnActivate(state, other, minimized);
    // In an MDI main frame this is the active child, so the child's view hears of the main
    // window's activation.
    CFrameWnd* active = GetActiveFrame();
    if (CView* view = active ? active->GetActiveView() : nullptr)
        view->OnActivateFrame(state, this);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM id, LPARAM)
{
    m_nIDLastMessage = (UINT)id;
    return 0;
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    OnUpdateFrameTitle(TRUE);
    return 0;
}

void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this)
    {
        // The main window: every document is offered for saving; Cancel keeps everything.
        if (!app->SaveAllModified()) return;
        app->CloseAllDocuments(FALSE);
        // While OLE still needs the application, the main window is hidden and not destroyed.
        if (!AfxOleCanExitApp())
        {
            app->HideApplication();
            return;
        }
        DestroyWindow();
        return;
    }
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this)) return;
    // The document's last frame closes the document (which destroys this frame).
    if (doc && doc->m_bAutoDelete && mfc_internal::FrameCount(doc) <= 1)
    {
        // This object may be gone after the call, so nothing of it is touched. With two frames on
        // the document the count is 2, and only this frame closes, below.
        doc->OnCloseDocument();
        return;
    }
    if (doc) doc->PreCloseFrame(this);
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // Children are destroyed after this message, so the pointer is dropped while the view still
    // exists. No notice is sent.
    if (m_pViewActive) SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

void CFrameWnd::OnSetPreviewMode(BOOL preview, CPrintPreviewState* state)
{
    if (!state) return;
    if (preview)
    {
        // The normal pane steps aside (hidden, its id saved) for the preview view.
        HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
        // The id and handle are kept in the caller's state, which must be handed in again when
        // preview ends.
        state->nIDMainPane = AFX_IDW_PANE_FIRST;
        state->hwndMainPane = pane;
        if (pane)
        {
            ::SetWindowLongW(pane, GWL_ID, AFX_IDW_PANE_SAVE);
            ::ShowWindow(pane, SW_HIDE);
        }
        m_pPreviewState = state;
    }
    else
    {
        HWND preview = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
        // The preview window gives up the id before the normal pane takes it back; with two
        // holders, GetDlgItem could find the wrong one.
        if (preview && preview != state->hwndMainPane) ::SetWindowLongW(preview, GWL_ID, 0);
        if (state->hwndMainPane && ::IsWindow(state->hwndMainPane))
        {
            ::SetWindowLongW(state->hwndMainPane, GWL_ID, (LONG)state->nIDMainPane);
            ::ShowWindow(state->hwndMainPane, SW_SHOW);
        }
        m_pPreviewState = nullptr;
    }
    // Whichever window now holds the pane id gets the room; with none, only the bars are placed.
    RecalcLayout();
}
