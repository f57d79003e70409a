// The main frame base: loading and its window class, the stored placement, layout, show modes,
// message pre-translation for the popup and bar hooks, idle command updates, closing and the
// stack of modal dialogs.
#include "ui/frame/xmdiframewnd.h"
#include <afxdialog.h>
#include "base/zui.h"
#include "ui/controls/xprofile.h"
#include "ui/controls/xwinapp.h"
#include "ui/controls/xwndtooltip.h"
#include "ui/frame/xbarsupport.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xcaptionbar.h"
#include "ui/frame/xmenubar.h"
#include "ui/frame/xpanellist.h"
#include "ui/frame/xpopupmenu.h"

// Runs an MDI main frame from loading to closing. LoadFrame registers the window class, creates
// the window and loads the accelerators, whose handle then also marks that bars may be laid out.
// Size changes and show modes lead into RecalcLayout or AdjustDockingLayout, where a start panel,
// the menu bar or the dock manager fills the client area; AdjustClientArea fits the MDI client
// into what the docked bars leave. Mouse and key messages pass PreTranslateMessage first, where
// m_impl may swallow them. The minimised, maximised, destroying and in-layout flags are shared by
// these paths and decide whether a layout runs.
IMPLEMENT_DYNCREATE(xMDIFrameWnd, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(xMDIFrameWnd, CMDIFrameWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_WM_CLOSE()
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_MOUSEMOVE()
ON_WM_ERASEBKGND()
ON_WM_WINDOWPOSCHANGING()
ON_WM_DESTROY()
ON_WM_TIMER()
// The border strip's sizing codes while the caption bar replaces the system caption.
ON_WM_NCHITTEST()
END_MESSAGE_MAP()

DWORD xMDIFrameWnd::m_dwUIOption = 3;
DWORD xMDIFrameWnd::m_dwTabDelay = 150;
DWORD xMDIFrameWnd::m_dwButtonDelay = 250;

namespace
{
// The presentation mode covers the whole monitor when this bit of "PlayOptions" is set.
const UINT kCoverMonitor = 0x10;
// Bit 30 of a key-down's lParam is set when the key was already down, which tells auto-repeats
// from the first press.
const LPARAM kRepeatBit = 0x40000000;
} // namespace

xMDIFrameWnd::xMDIFrameWnd() : m_impl(this)
{
    m_delay.Setup(this);
}

xMDIFrameWnd::~xMDIFrameWnd()
{
    delete m_pToolTip;
    delete m_pBeginingPanel;
}

xMDIFrameWnd* xMDIFrameWnd::GetMainFrame(CWnd* wnd)
{
    // GetParent gives the owner for an owned popup window, so a dialog owned by the frame finds it
    // too. FromHandlePermanent makes no temporary wrappers; a window without a lasting MFC object
    // is stepped over.
    for (HWND h = wnd ? wnd->GetSafeHwnd() : nullptr; h; h = ::GetParent(h))
        if (auto* frame = DYNAMIC_DOWNCAST(xMDIFrameWnd, CWnd::FromHandlePermanent(h))) return frame;
    CWinApp* app = AfxGetApp();
    return app ? DYNAMIC_DOWNCAST(xMDIFrameWnd, app->m_pMainWnd) : nullptr;
}

// ---------------------------------------------------------------- loading and creation

LPCWSTR xMDIFrameWnd::GetIconWndClassEx(DWORD style, UINT id, BOOL* failed)
{
    *failed = FALSE;
    HINSTANCE module = AfxGetResourceHandle();
    HICON icon = ::LoadIconW(module, MAKEINTRESOURCEW(id));
    // A null result with *failed still FALSE means "use the default class", so a missing icon does
    // not stop the load.
    if (!icon) return nullptr;
    CREATESTRUCT cs{};
    cs.style = (LONG)style;
    // The qualified call fills this scratch structure with MFC's default class only; the frame's
    // own override, which touches the dock manager and the stored placement, is not run.
    CMDIFrameWnd::PreCreateWindow(cs);
    WNDCLASSW base{};
    if (!cs.lpszClass || !::GetClassInfoW(AfxGetInstanceHandle(), cs.lpszClass, &base) || base.hIcon == icon)
        return nullptr;
    LPCWSTR name = GetAppWndClassName();
    if (!name) return AfxRegisterWndClass(base.style, base.hCursor, base.hbrBackground, icon);
    WNDCLASSW existing{};
    // A class already registered under the name is reused as it stands, including the icon it was
    // first given. Registering the name again would fail.
    if (::GetClassInfoW(AfxGetInstanceHandle(), name, &existing)) return name;
    WNDCLASSW wc{};
    wc.style = base.style;
    // MFC puts its own window procedure in place while the window is being created, so the class
    // needs only the default one.
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = icon;
    wc.hCursor = base.hCursor;
    wc.hbrBackground = base.hbrBackground;
    wc.lpszClassName = name;
    if (!::RegisterClassW(&wc))
    {
        *failed = TRUE;
        return nullptr;
    }
    return name;
}

BOOL xMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD style, CWnd* parent, CCreateContext* context)
{
    m_nIDHelp = nIDResource;
    if (!DYNAMIC_DOWNCAST(xWinApp, AfxGetApp())) return FALSE;
    CString title;
    title.LoadString(nIDResource);
    // Only the part before the first line feed becomes the title: "Studio\nDoc" gives "Studio". A
    // string without one is used whole.
    int nl = title.Find(u'\n');
    if (nl >= 0) title = title.Left(nl);
    BOOL failed = FALSE;
    LPCWSTR className = GetIconWndClassEx(style, nIDResource, &failed);
    // The framework throws nothing: a class that cannot be registered fails the load.
    if (failed) return FALSE;
    if (!Create(className, title, style, rectDefault, parent, MAKEINTRESOURCEW(nIDResource), 0, context)) return FALSE;
    // Loaded after Create on purpose: while the handle is null, AdjustDockingLayout skips the
    // bars, so size messages sent during creation do not lay them out.
    m_hAccelTable = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
    xKeyboardManager::LoadMainAccelTable(m_hAccelTable);
    // A caller that passes a context gets no initial update from here and has to see to it itself.
    if (!context) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

BOOL xMDIFrameWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                          LPCWSTR, DWORD exStyle, CCreateContext* context)
{
    m_strTitle = windowName;
    // Wrapping arithmetic: the default rectangle holds CW_USEDEFAULT, which stays the marker it is.
    const int width = (int)((unsigned)rect.right - (unsigned)rect.left);
    // With top at 0x80000000 and bottom at 0, the unsigned difference is 0x80000000 again, so
    // Windows still chooses the height.
    const int height = (int)((unsigned)rect.bottom - (unsigned)rect.top);
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, width, height,
                    parent ? parent->GetSafeHwnd() : nullptr, nullptr, context);
}

BOOL xMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    m_dockManager.Create(this);
    m_impl.SetDockManager(&m_dockManager);
    // Works on cs before the window is made: whatever position it holds on return is used instead
    // of the rectangle given to Create.
    m_impl.RestoreWindowPlacement(cs);
    return CMDIFrameWnd::PreCreateWindow(cs);
}

int xMDIFrameWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    // Called again now that the window handle exists, which it did not in PreCreateWindow. The
    // answer -1 makes Windows abandon the creation.
    if (!m_dockManager.Create(this)) return -1;
    return 0;
}

BOOL xMDIFrameWnd::OnCreateClient(LPCREATESTRUCT cs, CCreateContext*)
{
    // The null menu means MFC keeps no list of child windows in a Window menu.
    if (!CreateClient(cs, nullptr)) return FALSE;
    m_wndClientArea.SubclassWindow(m_hWndMDIClient);
    LONG ex = ::GetWindowLongW(m_hWndMDIClient, GWL_EXSTYLE);
    ::SetWindowLongW(m_hWndMDIClient, GWL_EXSTYLE, ex & ~WS_EX_CLIENTEDGE);
    return TRUE;
}

void xMDIFrameWnd::OnDestroy()
{
    // Set before anything else is torn down, so that layouts asked for from here on return at
    // once.
    m_bDestroying = TRUE;
    // Child windows are destroyed after their parent's WM_DESTROY, so the client's handle is still
    // valid here and can be released from its C++ object.
    if (m_wndClientArea.GetSafeHwnd()) m_wndClientArea.UnsubclassWindow();
    CMDIFrameWnd::OnDestroy();
}

// ---------------------------------------------------------------- layout

void xMDIFrameWnd::RecalcLayout(BOOL notify)
{
    // A frame on its way out lays nothing out: its document windows go one by one and ask for
    // layouts, while its bars (and the descriptions their buttons show) may already be gone.
    if (m_bInRecalcLayout || m_bMinimized || m_bDestroying) return;
    if (m_dockManager.IsOLEContainerMode())
    {
        // CFrameWnd::RecalcLayout uses this same flag as its own guard and would do nothing while
        // it is set.
        m_bInRecalcLayout = FALSE;
        CFrameWnd::RecalcLayout(notify);
        AdjustClientArea();
    }
    else
        AdjustDockingLayout(nullptr);
    zUI::UpdateCommandUI(TRUE);
}

void xMDIFrameWnd::AdjustDockingLayout(void* hdwp)
{
    if (m_bInRecalcLayout) return;
    m_bInRecalcLayout = TRUE;
    zRect client;
    GetClientRect(&client);
    xMenuBar* menuBar = GetMainMenuBar();
    // One of three layouts runs, in this order of precedence: the start panel, a visible menu bar,
    // the docked bars. The first two take the whole client rectangle and leave the MDI client
    // where it is.
    if (m_pBeginingPanel)
    {
        m_pBeginingPanel->RecalcLayout(client, 0);
        m_pBeginingPanel->Reposition(nullptr, SWP_NOACTIVATE, nullptr);
        m_dockManager.SetClientAreaBounds(client);
    }
    else if (menuBar && menuBar->IsBarVisible())
    {
        menuBar->RecalcLayout(client, 0);
        menuBar->Reposition(nullptr, SWP_NOZORDER | SWP_NOACTIVATE, nullptr);
        if (xPanelWnd* wnd = menuBar->GetPanelWnd(); wnd && ::IsWindow(wnd->GetSafeHwnd()))
            wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    // The accelerators are set only at the end of loading: no bar layout while the window is made.
    else if (m_hAccelTable && !m_dockManager.IsInAdjustLayout())
    {
        ::LockWindowUpdate(m_hWnd);
        m_dockManager.AdjustDockingLayout(hdwp);
        AdjustClientArea();
        ::LockWindowUpdate(nullptr);
    }
    // Every branch above must reach this line; an early return would leave the flag set and block
    // all later layouts.
    m_bInRecalcLayout = FALSE;
}

void xMDIFrameWnd::AdjustClientArea()
{
    CWnd* client = GetClientWindow();
    if (!client) return;
    zRect rect = m_dockManager.GetClientAreaBounds();
    // The print preview's bar, a framework bar the dock manager does not lay out, takes its
    // height from the top of the client area, above the preview and below the frame's own bars.
    if (HWND bar = ::GetDlgItem(m_hWnd, AFX_IDW_PREVIEW_BAR); bar && ::IsWindowVisible(bar))
    {
        // With the deferred-position handle left at zero, MFC's bar only reports the space it
        // needs by shrinking layout.rect. A top of 60 and a bar 30 high give 90.
        AFX_SIZEPARENTPARAMS layout{};
        layout.rect = rect;
        ::SendMessageW(bar, WM_SIZEPARENT, 0, (LPARAM)&layout);
        rect.top = layout.rect.top;
    }
    // m_rectBorder holds four thicknesses, not a rectangle: 4 at the left and 4 at the right make
    // the client 8 narrower.
    rect.left += m_rectBorder.left;
    rect.top += m_rectBorder.top;
    rect.right -= m_rectBorder.right;
    rect.bottom -= m_rectBorder.bottom;
    // The clipping styles and the bottom place in the z-order keep the client from painting over
    // the bars beside it and its own children.
    client->ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    ::SetWindowPos(client->GetSafeHwnd(), HWND_BOTTOM, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_NOACTIVATE);
}

void xMDIFrameWnd::OnSize(UINT type, int cx, int cy)
{
    CMDIFrameWnd::OnSize(type, cx, cy);
    // Updated only after the base handler, so when the frame comes back from minimised a
    // RecalcLayout asked for in there still returns early; the code below does that layout.
    m_bMinimized = type == SIZE_MINIMIZED;
    if (!m_bMinimized && type != SIZE_MAXIMIZED && !m_bMaximized)
    {
        m_dockManager.m_bFrameSizing = TRUE;
        AdjustDockingLayout(nullptr);
        m_dockManager.m_bFrameSizing = FALSE;
        // Stays TRUE when the system query fails, and the extra layout is then left out.
        BOOL full = TRUE;
        ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &full, 0);
        if (!full) RecalcLayout(TRUE);
    }
    else
    {
        // m_bMaximized still holds the previous state here, which is how a return from maximised
        // is recognised. It must be updated after this test: maximise, then restore, gives one
        // layout for each step.
        if (type == SIZE_MAXIMIZED || (type == SIZE_RESTORED && m_bMaximized)) RecalcLayout(TRUE);
        m_bMaximized = type == SIZE_MAXIMIZED;
    }
}

// ---------------------------------------------------------------- show modes

BOOL xMDIFrameWnd::SetShowMode(eShowMode mode)
{
    // Resolved before the comparison, so asking to restore while already in the remembered mode
    // answers FALSE and changes nothing.
    if (mode == eShowRestore) mode = m_nRestoreMode;
    if (mode == m_nShowMode) return FALSE;
    // The default 0xFE8013 has bit 0x10 set, so without a stored setting the presentation covers
    // the monitor.
    BOOL cover = (xProfile().GetInt(u"Settings", u"PlayOptions", 0xFE8013) & kCoverMonitor) != 0;
    ::LockWindowUpdate(m_hWnd);
    eShowMode old = m_nShowMode;
    if (old == eShowPresentation)
    {
        // Switched off before the placement changes, because moving the window sends
        // WM_WINDOWPOSCHANGING, which OnWindowPosChanging passes to m_impl.
        m_impl.SetFullScreen(FALSE);
        ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::SetWindowPlacement(m_hWnd, &m_wpSaved);
    }
    if (mode == eShowMaximized)
    {
        ::SetForegroundWindow(m_hWnd);
        ShowWindow(SW_SHOWMAXIMIZED);
    }
    else if (mode == eShowPresentation)
    {
        // Taken before the frame is resized; this is the placement put back when the presentation
        // ends.
        m_wpSaved = WINDOWPLACEMENT{};
        m_wpSaved.length = sizeof(m_wpSaved);
        ::GetWindowPlacement(m_hWnd, &m_wpSaved);
        ::SetForegroundWindow(m_hWnd);
        if (cover)
            FullScreent();
        else
            ShowWindow(SW_SHOWMAXIMIZED);
    }
    // Only the two normal modes are remembered. Going from normal to preview to presentation and
    // then restoring leads back to normal, not to preview.
    if (old == eShowNormal || old == eShowNormal2) m_nRestoreMode = old;
    // Must precede OnShowModeChange, which reads the new mode from this member.
    m_nShowMode = mode;
    OnShowModeChange();
    zUI::UpdateCommandUI(TRUE);
    // Needed although OnShowModeChange ends in a layout, as that method can return before reaching
    // it.
    RecalcLayout(TRUE);
    ::LockWindowUpdate(nullptr);
    return TRUE;
}

void xMDIFrameWnd::CheckRecoverShowMode()
{
    if (m_nShowMode == eShowPreview || m_nShowMode == eShowPresentation || m_nShowMode == eShowMenuBar)
        SetShowMode(eShowRestore);
}

void xMDIFrameWnd::FullScreent()
{
    // Told first, so that m_impl already knows the mode when the size changes below come through
    // OnWindowPosChanging.
    m_impl.SetFullScreen(TRUE);
    zRect whole;
    zMonitor(m_hWnd).GetDesktopRect(&whole);
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    wp.showCmd = SW_SHOWNORMAL;
    wp.rcNormalPosition = whole;
    // A maximised frame is restored first, so that it takes the monitor's rectangle.
    ::SetWindowPlacement(m_hWnd, &wp);
    if (GetStyle() & WS_MAXIMIZE) ::SetWindowPlacement(m_hWnd, &wp);
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void xMDIFrameWnd::OnShowModeChange()
{
    xMenuBar* menuBar = GetMainMenuBar();
    if (menuBar)
    {
        xPanelWnd* wnd = menuBar->GetPanelWnd();
        // When a menu bar exists but its window does not, the method ends here and the visibility
        // of the bars and the client stays as it was.
        if (!wnd || !::IsWindow(wnd->GetSafeHwnd())) return;
        if (auto* caption = dynamic_cast<xBaseDockingBar*>(GetCaptionBar()))
            if (const WCHAR* title = caption->GetDocumentTitle(); title && *title) menuBar->SetDocumentTitle(title);
        if (m_nShowMode == eShowMenuBar)
            ::SetWindowPos(wnd->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        menuBar->ShowBar(m_nShowMode == eShowMenuBar, TRUE);
    }
    m_dockManager.ShowWindows(m_nShowMode);
    if (CWnd* client = GetClientWindow())
        client->ShowWindow(m_nShowMode == eShowMenuBar || m_nShowMode == eShowNoClient ? SW_HIDE : SW_SHOWNOACTIVATE);
    RecalcLayout(TRUE);
}

void xMDIFrameWnd::OnSetPreviewMode(BOOL preview, CPrintPreviewState*)
{
    // Leaving the preview goes to m_nRestoreMode, whatever mode was shown just before it.
    SetShowMode(preview ? eShowPreview : eShowRestore);
}

// ---------------------------------------------------------------- messages

LRESULT xMDIFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A theme-change notice of the original platform; answered without processing.
    if (message == 0xAE) return 0;
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

BOOL xMDIFrameWnd::PreTranslateMessage(MSG* msg)
{
    // The casts through short keep the sign: a low word of 0xFFF6 is -10, as happens on a monitor
    // left of the primary one. Client messages carry client coordinates and the non-client ones
    // screen coordinates; both are passed on unconverted.
    const int x = (short)LOWORD(msg->lParam), y = (short)HIWORD(msg->lParam);
    switch (msg->message)
    {
    case WM_KEYDOWN:
    {
        if (!(msg->lParam & kRepeatBit))
        {
            zUI::UpdateCommandUI(TRUE);
            CheckHideToolTip(msg->message);
        }
        // F1 without Shift, Ctrl or Alt skips the key hook and goes straight to MFC's translation.
        // GetKeyState is negative while a key is held.
        bool plainF1 = msg->wParam == VK_F1 && !(msg->lParam & kRepeatBit) && ::GetKeyState(VK_SHIFT) >= 0 &&
                       ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0;
        if (!plainF1)
        {
            BOOL goOn = TRUE;
            if (m_impl.OnKeyHook((UINT)msg->wParam, &goOn)) return TRUE;
            // The hook did not consume the key but wants no further translation: FALSE lets it
            // reach the focused window without the accelerators being tried.
            if (!goOn) return FALSE;
        }
        break;
    }
    case WM_SYSKEYDOWN:
    case WM_CONTEXTMENU:
        CheckHideToolTip(msg->message);
        if (m_impl.OnKeyHook((UINT)msg->wParam, nullptr)) return TRUE;
        break;
    case WM_SYSKEYUP:
        zUI::UpdateCommandUI(TRUE);
        // The release of a system key concerns the hook only while a popup menu is open.
        if (xPopupMenu::GetActiveMenu() && m_impl.OnKeyHook((UINT)msg->wParam, nullptr)) return TRUE;
        break;
    case WM_KEYUP:
        if (msg->wParam == VK_ESCAPE && OnSECKey()) return TRUE;
        break;
    case WM_MOUSEMOVE:
        // Only observed: unlike the button messages below, a move is never swallowed here.
        m_impl.OnMouseMoveHook(x, y, msg->hwnd);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        zUI::UpdateCommandUI(TRUE);
        CheckHideToolTip(msg->message);
        // A TRUE from the hook swallows the click, so the window under the pointer never receives
        // it.
        if (m_impl.OnButtonHook(msg->message, x, y, msg->hwnd)) return TRUE;
        break;
    default:
        break;
    }
    return CMDIFrameWnd::PreTranslateMessage(msg) ? TRUE : FALSE;
}

LRESULT xMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    // Idle messages arrive constantly; unless an update was requested, the pass ends with this
    // check.
    if (zUI::UpdateCommandUI(FALSE)) m_dockManager.OnIdleUpdateCmdUI(wParam, lParam);
    return 0;
}

BOOL xMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    BOOL done = CMDIFrameWnd::OnCommand(wParam, lParam);
    if (::IsWindow(m_hWnd)) zUI::UpdateCommandUI(TRUE);
    return done;
}

BOOL xMDIFrameWnd::OnFinishToolbarCreate()
{
    if (!m_dockManager.CreateToolbarControls()) return FALSE;
    zUI::UpdateCommandUI(TRUE);
    return TRUE;
}

void xMDIFrameWnd::OnUserInterfaceChange()
{
    RecalcLayout(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    m_dockManager.SendXMessage(3);
    if (CWnd* child = MDIGetActive()) child->RedrawWindow();
}

void xMDIFrameWnd::OnMouseMove(UINT flags, CPoint point)
{
    m_impl.OnClientMouseMove(point.x, point.y);
    CMDIFrameWnd::OnMouseMove(flags, point);
}

BOOL xMDIFrameWnd::OnEraseBkgnd(CDC*)
{
    // Claims the background is erased without painting it, which avoids flicker under the bars and
    // the client.
    return TRUE;
}

void xMDIFrameWnd::OnWindowPosChanging(WINDOWPOS* pos)
{
    // m_impl sees the structure before the base handler, so any change it makes there is what the
    // base handler works with.
    m_impl.OnWindowPosChanging(pos);
    CMDIFrameWnd::OnWindowPosChanging(pos);
}

void xMDIFrameWnd::OnTimer(UINT_PTR id)
{
    if (id == xDelayCallback::kTimerId) m_delay.OnTimer();
    CMDIFrameWnd::OnTimer(id);
}

void xMDIFrameWnd::CheckHideToolTip(UINT)
{
    if (m_pToolTip) m_pToolTip->hid_tips();
}

BOOL xMDIFrameWnd::EnumAllChildren(std::function<BOOL(CFrameWnd*)> fn)
{
    // Children are visited from the top of the z-order down. FALSE means no call of fn answered
    // TRUE, and also that there is no client window.
    CWnd* client = GetClientWindow();
    if (!client) return FALSE;
    HWND next = nullptr;
    for (HWND h = ::GetWindow(client->GetSafeHwnd(), GW_CHILD); h; h = next)
    {
        // Fetched first: fn may close the child.
        next = ::GetWindow(h, GW_HWNDNEXT);
        if (auto* child = DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(h)))
            if (fn(child)) return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------- closing and dialogs

void xMDIFrameWnd::OnPreCloseWindow()
{
    m_impl.SaveWindowPlacement();
}

void xMDIFrameWnd::OnClose()
{
    ClosePro();
}

void xMDIFrameWnd::ClosePro()
{
    // After one refusal further close requests end here, until SetCanClose(TRUE) is called.
    if (!m_bCanClose) return;
    if (m_lpfnCloseProc) m_lpfnCloseProc(this);
    auto* app = DYNAMIC_DOWNCAST(xWinApp, AfxGetApp());
    // Only the active document is asked. When none is active, the question goes to the
    // application's SaveModified instead.
    if (CDocument* doc = GetActiveDocument())
    {
        if (!doc->CanCloseFrame(this))
        {
            m_bCanClose = FALSE;
            return;
        }
    }
    else if (app && !app->SaveModified(this))
    {
        m_bCanClose = FALSE;
        return;
    }
    if (app)
        app->CloseFrame(this);
    else
        DestroyWindow();
}

BOOL xMDIFrameWnd::PushDialog(CDialog* dialog)
{
    m_dialogs.push_back(dialog);
    return TRUE;
}

void xMDIFrameWnd::PopupDialog(CDialog* dialog)
{
    for (auto it = m_dialogs.rbegin(); it != m_dialogs.rend(); ++it)
        if (*it == dialog)
        {
            // A reverse iterator's base lies one past its element: with entries A and B and it at
            // B, it.base() is the end, while std::next(it).base() points at B. The erase
            // invalidates the iterators, hence the return.
            m_dialogs.erase(std::next(it).base());
            return;
        }
}

void xMDIFrameWnd::CancelCloseAllDialogs()
{
    while (!m_dialogs.empty())
    {
        CDialog* top = m_dialogs.back();
        // Removed before it is ended, so a PopupDialog call made by the closing dialog finds no
        // entry and takes away no other.
        m_dialogs.pop_back();
        top->EndDialog(IDCANCEL);
        // Lets the dialog's loop see its end before the next one is ended.
        MSG msg;
        // Messages pumped here are dispatched directly, without PreTranslateMessage, so the key
        // and mouse hooks do not see them.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}
