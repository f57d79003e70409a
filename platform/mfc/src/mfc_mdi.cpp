// The multiple-document frame over the platform's "MDIClient", and its document windows.
#include "platform/mfc/src/mfc_internal.h"
#include "platform/mfc/src/mfc_doc_internal.h"

// Hosts document windows in the platform's MDIClient control. That control knows which child is
// active, so the main frame keeps no pointer of its own and asks through MDIGetActive each time.
// Commands, keys and the query for the active document go to that child first, then to the plain
// frame behaviour. Children are created, activated, maximised and destroyed by messages to the
// client, which keeps its own list right. Titles travel upward: a child sets its caption, then has
// the main frame rebuild its own.
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

// ---------------------------------------------------------------- CMDIFrameWnd

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD style, CWnd* parent, CCreateContext* context)
{
    return CFrameWnd::LoadFrame(nIDResource, style, parent, context);
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT cs, CCreateContext*)
{
    // The context is not used, since the main frame holds the MDI client where a plain frame holds
    // a view.
    return CreateClient(cs, nullptr);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, void* windowMenu)
{
    // Windows numbers the child windows from this id upward. A null menu means the client keeps no
    // list of windows in a menu.
    CLIENTCREATESTRUCT ccs{windowMenu, AFX_IDM_FIRST_MDICHILD};
    // The client takes the first pane's id, so RecalcLayout sizes it like a view; that is why it
    // can start with no size.
    m_hWndMDIClient = ::CreateWindowExW(WS_EX_CLIENTEDGE, WC_MDICLIENTW, nullptr,
                                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                                        m_hWnd, (HMENU)(UINT_PTR)AFX_IDW_PANE_FIRST, AfxGetInstanceHandle(), &ccs);
    return m_hWndMDIClient != nullptr;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const
{
    BOOL max = FALSE;
    // Before the client exists there is no active child, and the handle stays null.
    HWND h = m_hWndMDIClient ? (HWND)::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)&max) : nullptr;
    // The flag describes the child returned, so without one it is FALSE.
    if (maximized) *maximized = h ? max : FALSE;
    return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(h));
}

void CMDIFrameWnd::MDIActivate(CWnd* child)
{
    if (child) ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)child->m_hWnd, 0);
}

void CMDIFrameWnd::MDINext()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

// This is the message MDINext sends; a last parameter of 1 in place of 0 reverses the direction.
void CMDIFrameWnd::MDIPrev()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 1);
}

void CMDIFrameWnd::MDIMaximize(CWnd* child)
{
    if (child) ::SendMessageW(m_hWndMDIClient, WM_MDIMAXIMIZE, (WPARAM)child->m_hWnd, 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* child)
{
    if (child) ::SendMessageW(m_hWndMDIClient, WM_MDIRESTORE, (WPARAM)child->m_hWnd, 0);
}

void CMDIFrameWnd::MDICascade()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
}

// MDITILE_VERTICAL sets the windows side by side.
void CMDIFrameWnd::MDITile()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDITILE, MDITILE_VERTICAL, 0);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* child = MDIGetActive();
    // With no child open the main frame stands in for it, so the result is never null.
    return child ? static_cast<CFrameWnd*>(child) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE) && !addToTitle) return;
    BOOL maximized = FALSE;
    CMDIChildWnd* child = MDIGetActive(&maximized);
    // The main title names the application, then the active document window when maximised.
    if (child && maximized)
    {
        CString text;
        child->GetWindowText(text);
        // A title "Editor" and a maximised child captioned "Letter:2" give "Editor - [Letter:2]".
        // The child's caption must therefore be set before this runs.
        CString title = m_strTitle + u" - [" + text + u"]";
        CString now;
        GetWindowText(now);
        if (now != title) SetWindowText(title);
        return;
    }
    // A child that is not maximised shows its own caption, so the main title is the bare
    // m_strTitle.
    UpdateFrameTitleForDocument(nullptr);
}

void CMDIFrameWnd::RecalcLayout(BOOL notify)
{
    CFrameWnd::RecalcLayout(notify);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // The active document window routes for its view first (view, document, itself, the
    // application); then this frame's own route.
    if (CMDIChildWnd* child = MDIGetActive())
        if (child->OnCmdMsg(nID, nCode, pExtra, handlerInfo)) return TRUE;
    // The child's route ends with the application, so with a child open an application handler is
    // found before one in this frame.
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, handlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST)
    {
        if (CMDIChildWnd* child = MDIGetActive())
            if (child->PreTranslateMessage(msg)) return TRUE;
        // The order settles who gets a key: the child's table, then the MDI system keys such as
        // Ctrl+F6, then this frame's table through the base class.
        if (::TranslateMDISysAccel(m_hWndMDIClient, msg)) return TRUE;
    }
    return CFrameWnd::PreTranslateMessage(msg);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The size of the client is this frame's layout, not the default's.
    if (message == WM_SIZE) return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
    // A window built on a class with its own procedure keeps that one as its default. Otherwise
    // DefFrameProc is used, which needs the client's handle to pass on commands that pick a child
    // window.
    if (m_pfnSuper && m_pfnSuper != &::DefWindowProcW)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefFrameProcW(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

// ---------------------------------------------------------------- CMDIChildWnd

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivate)
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CHILD;
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                          CMDIFrameWnd* parent, CCreateContext* context)
{
    // Without a parent the application's main window is tried; if that is no MDI frame, or its
    // client is not made yet, creation fails.
    if (!parent) parent = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!parent || !parent->m_hWndMDIClient) return FALSE;
    // PreCreateWindow works on a CREATESTRUCT, but WM_MDICREATE takes another structure. The
    // values are gathered here, where an override can change them, and then copied across.
    CREATESTRUCT cs{};
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = (LONG)style;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = mfc_internal::RectWidth(rect);
    cs.cy = mfc_internal::RectHeight(rect);
    cs.hwndParent = parent->m_hWndMDIClient;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = context;
    if (!PreCreateWindow(cs))
    {
        // No window was made, so no last window message will arrive to trigger this clean-up. It
        // may delete the object, so no member is used afterwards.
        PostNcDestroy();
        return FALSE;
    }
    m_strTitle = windowName;
    MDICREATESTRUCTW mcs{};
    mcs.szClass = cs.lpszClass;
    mcs.szTitle = cs.lpszName;
    mcs.hOwner = cs.hInstance;
    mcs.x = cs.x;
    mcs.y = cs.y;
    // A size of 0 counts as default only beside a default position: x of CW_USEDEFAULT with cx 0
    // gives CW_USEDEFAULT, while x of 10 with cx 0 stays 0.
    mcs.cx = cs.cx == 0 && cs.x == CW_USEDEFAULT ? CW_USEDEFAULT : cs.cx;
    mcs.cy = cs.cy == 0 && cs.y == CW_USEDEFAULT ? CW_USEDEFAULT : cs.cy;
    // The child starts hidden and unmaximised, and ActivateFrame shows it later. The FWS bits
    // belong to the framework and do not reach the window, so the child's title code goes by its
    // argument and not by the style.
    mcs.style = (DWORD)cs.style & ~(WS_MAXIMIZE | WS_VISIBLE | FWS_ADDTOTITLE | FWS_PREFIXTITLE);
    mcs.lParam = (LPARAM)context;
    // The client makes the window, not this code, so the scope must be alive during the send for
    // the new window to be attached to this object.
    mfc_internal::CreationScope scope(this);
    HWND hwnd = (HWND)::SendMessageW(parent->m_hWndMDIClient, WM_MDICREATE, 0, (LPARAM)&mcs);
    return hwnd != nullptr;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD style, CWnd* parent, CCreateContext* context)
{
    m_nIDHelp = nIDResource;
    // A parent that is null or no MDI frame becomes null in the cast, and Create then falls back
    // to the main window.
    if (!Create(mfc_internal::FrameClass(nIDResource), mfc_internal::FirstPart(nIDResource), style, rectDefault,
                dynamic_cast<CMDIFrameWnd*>(parent), context))
        return FALSE;
    if (!m_hAccelTable) m_hAccelTable = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
    // Unlike the base version, no initial update is sent here, even without a context.
    return TRUE;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // The main frame is two levels up: the child's parent is the MDI client, and the client's
    // parent is the frame.
    HWND client = ::GetParent(m_hWnd);
    return client ? dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(client))) : nullptr;
}

void CMDIChildWnd::MDIActivate()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIACTIVATE, (WPARAM)m_hWnd, 0);
}

// The client does the destroying, so it can drop the window from its list and activate another.
void CMDIChildWnd::MDIDestroy()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIDESTROY, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::MDIMaximize()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIMAXIMIZE, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::MDIRestore()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIRESTORE, (WPARAM)m_hWnd, 0);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (!m_hWnd) return FALSE;
    // The frame is looked up first, because the search needs this window's handle.
    CMDIFrameWnd* frame = GetMDIFrame();
    MDIDestroy(); // this object may be gone from here on
    // The next window's activation names it in the title; after the last one nothing else
    // would take the closed document's name out of it.
    if (frame && ::IsWindow(frame->m_hWnd) && !frame->MDIGetActive()) frame->OnUpdateFrameTitle(TRUE);
    return TRUE;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    // A child is maximised through the client. The value -1 is neither maximise nor hide, so it
    // shows a hidden child and activates it; SW_SHOWNA shows without activating, which is left to
    // MDIActivate.
    if (nCmdShow == SW_SHOWMAXIMIZED || nCmdShow == SW_MAXIMIZE)
        MDIMaximize();
    else if (nCmdShow != SW_HIDE && !IsWindowVisible())
        ShowWindow(SW_SHOWNA);
    if (nCmdShow != SW_HIDE) MDIActivate();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    CDocument* doc = GetActiveDocument();
    if (addToTitle && doc)
    {
        // The caption holds only the document's name and window number, such as "Letter:2",
        // without the application's name.
        CString title = doc->GetTitle();
        if (m_nWindow > 0)
        {
            CString n;
            n.Format(u":%d", m_nWindow);
            title += n;
        }
        CString now;
        GetWindowText(now);
        if (now != title) SetWindowText(title);
    }
    // This comes after the caption is set, because the main frame copies that text when the child
    // is maximised.
    if (CMDIFrameWnd* frame = GetMDIFrame()) frame->OnUpdateFrameTitle(addToTitle);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* msg)
{
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST)
    {
        // The document's table for the focused window, else the child's own; the commands go
        // to the main frame, which routes them to the active view first.
        HACCEL accel = GetDefaultAccelerator();
        CMDIFrameWnd* frame = GetMDIFrame();
        if (accel && frame && ::TranslateAcceleratorW(frame->m_hWnd, accel, msg)) return TRUE;
    }
    // The base class is not called: the main frame asks the child first and goes on with its own
    // handling when it gets FALSE.
    return FALSE;
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // As in the main frame, a class's own procedure comes first; DefMDIChildProc otherwise
    // supplies the child's MDI behaviour, such as maximising inside the client.
    if (m_pfnSuper && m_pfnSuper != &::DefWindowProcW)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefMDIChildProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CMDIChildWnd::OnMDIActivate(WPARAM deactivated, LPARAM activated)
{
    // The window losing activation and the one gaining it both get this message with the same pair
    // of handles, so comparing the second tells which one this is.
    BOOL activate = (HWND)activated == m_hWnd;
    CView* view = GetActiveView();
    // The view is passed as both new and old, since the active view within this frame does not
    // change.
    if (view) view->OnActivateView(activate, view, view);
    if (activate)
        if (CMDIFrameWnd* frame = GetMDIFrame()) frame->OnUpdateFrameTitle(TRUE);
    (void)deactivated;
    return 0;
}

int CMDIChildWnd::OnMouseActivate(CWnd* top, UINT hitTest, UINT message)
{
    // The result, which decides whether the click is also delivered, comes from the base; a click
    // anywhere in the child then activates it.
    int result = CFrameWnd::OnMouseActivate(top, hitTest, message);
    MDIActivate();
    return result;
}

// ---------------------------------------------------------------- CMiniFrameWnd

BOOL CMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A tool window has a narrow caption and no taskbar button.
    cs.dwExStyle |= WS_EX_TOOLWINDOW;
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMiniFrameWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                           UINT id)
{
    // Named through its own signature: with CWnd's overload in scope (it adds a defaulted
    // parameter) the plain call is ambiguous to clang.
    BOOL (CMiniFrameWnd::*own)(DWORD, LPCWSTR, LPCWSTR, DWORD, const RECT&, CWnd*, UINT) = &CMiniFrameWnd::CreateEx;
    return (this->*own)(0, className, windowName, style, rect, parent, id);
}

BOOL CMiniFrameWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                             CWnd* parent, UINT id)
{
    m_strTitle = windowName;
    // A popup is owned by the window given; a child is placed in it with the id.
    HMENU menu = (style & WS_CHILD) ? (HMENU)(UINT_PTR)id : nullptr;
    // The last null is the creation context, so the frame's default OnCreateClient makes no view.
    return CWnd::CreateEx(exStyle, className, windowName, style, rect.left, rect.top, mfc_internal::RectWidth(rect),
                          mfc_internal::RectHeight(rect), parent ? parent->m_hWnd : nullptr, menu, nullptr);
}
