// The slideshow view, its play window and its player: creation, starting and ending a show,
// the display options, painting, input and commands.
#include "app/slideshow/epplayview.h"

#include <afxres.h>

#include <new>

#include "app/dialogs/page/epdlgcamerasetup.h"
#include "app/shell/services/eptouch.h"
#include "app/shell/services/epuifunc.h"
#include "app/slideshow/epwndtimeline.h"
#include "app/slideshow/xcamerasource.h"
#include "app/slideshow/xvideoplayer.h"
#include "app/shell/services/epgcmdui.h"
#include "app/shell/services/epkeytable.h"
#include "base/ztime.h"
#include "base/zui.h"
#include "document/core/epinput.h"
#include "document/core/essettings.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/espagelist.h"
#include "document/doc/esplayscene.h"
#include "document/scene/elfpage.h"
#include "ui/controls/xmousetracker.h"
#include "ui/controls/xprofile.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/controls/xwinapp.h"

// ---------------------------------------------------------------- the key table

namespace
{
// Each row is a key, its modifier flags and the command it sends. Ctrl+Z and Ctrl+Y reach
// OnInkUndo and OnInkRedo through the view's message map, Escape reaches OnEndShow.
constexpr epKeyRow kPlayRows[] = {
    {VK_ESCAPE, 0, 34787}, {VK_PAUSE, 0, 34917}, {VK_RETURN, 0, 34980},
    {'Z', FCONTROL, 33029}, {'Y', FCONTROL, 33031},
};
// The resource row below points into this array, so it must not become a local or a temporary.
constexpr auto kPlayAccelKeys = epStoredKeys(kPlayRows);
const PlatformResource kPlayKeyResources[] = {
    {RT_ACCELERATOR, MAKEINTRESOURCEW(kPlayAccelTable), kPlayAccelKeys.data(), sizeof(kPlayAccelKeys)},
};

// One pointer remembered for the whole program: the id of the primary pointer that last went
// down with a button, and that button's bit. User-interface thread only.
DWORD g_pointerId = 0;
int g_pointerButton = 0;
} // namespace

// The static's initialiser does the registration, so it happens once however many views ask.
// OnInitialUpdate calls this before it loads the table.
void epRegisterPlayKeys()
{
    static const BOOL registered = PlatformRegisterResources(nullptr, kPlayKeyResources, 1);
    (void)registered;
}

// ---------------------------------------------------------------- epPlayWindow

const WCHAR epPlayWindow::class_name[] = u"epPlayWindow";

// Gives the class the identity that GetCameraFormat tests before it casts an esPlayWindow down to
// this type.
ZOBJECT_IDENTITY(epPlayWindow, esPlayWindow)

void epPlayWindow::EndShow()
{
    // Posted, not called: the command runs from the message loop after the caller has returned, so
    // ExitPlay does not end the stage underneath the call that asked for it.
    if (m_pView && m_pView->m_hWnd) ::PostMessageW(m_pView->m_hWnd, WM_COMMAND, 34787, 0);
}

void epPlayWindow::UpdateCursor()
{
    if (m_pView) m_pView->UpdateCursor();
}

// The timer sits on the view's window. The result is the id itself when the timer runs and 0 when
// it could not be set, so a caller can keep it as the id of the live timer.
unsigned epPlayWindow::SetTimer(unsigned id, unsigned ms)
{
    if (!m_pView || !m_pView->m_hWnd) return 0;
    return ::SetTimer(m_pView->m_hWnd, id, ms, nullptr) ? id : 0;
}

// The counterpart of SetTimer: 0 once the timer is gone, the unchanged id when it could not be
// killed. Assigning the result back to the kept id therefore leaves it correct either way.
unsigned epPlayWindow::KillTimer(unsigned id)
{
    if (!m_pView || !m_pView->m_hWnd) return id;
    return ::KillTimer(m_pView->m_hWnd, id) ? 0 : id;
}

int epPlayWindow::GetClientRect(RECT* rect)
{
    // Answers with the play area, which is the client area less the margins that ApplyPlayOptions
    // set, not with the plain client rectangle.
    return m_pView ? m_pView->GetPlayRect(rect) : 0;
}

void epPlayWindow::ClientToScreen(POINT* point)
{
    // No margin is added here: GetPlayRect only moves the edges inward, so its coordinates already
    // count from the client area's corner.
    if (m_pView && m_pView->m_hWnd && point) ::ClientToScreen(m_pView->m_hWnd, point);
}

void epPlayWindow::ScreenToClient(POINT* point)
{
    if (m_pView && m_pView->m_hWnd && point) ::ScreenToClient(m_pView->m_hWnd, point);
}

void epPlayWindow::ShowContextMenu(POINT point)
{
    if (m_pView) m_pView->ShowContextMenu(point);
}

void epPlayWindow::PostMessage(unsigned message, WPARAM w, LPARAM l)
{
    if (m_pView && m_pView->m_hWnd) ::PostMessageW(m_pView->m_hWnd, message, w, l);
}

// ---------------------------------------------------------------- epStage

epStage::epStage(epPlayWindow* window, esBaseDoc* doc, esPlayScene* scene) : esStage(window, doc, scene)
{
    if (scene) scene->Attach(this);
}

epStage::~epStage()
{
    // The threads call the overrides: they end while this part still exists.
    Exit();
}

void epStage::SetTimeline(epWndTimeLine* timeline)
{
    // The handle goes in before the pointer, and OnUpdateTimeline reads them in the opposite
    // order, so a reader that sees a newly linked pointer sees its handle too. On unlinking,
    // either null is enough to stop the reader.
    m_hTimeline.store(timeline ? timeline->m_hWnd : nullptr);
    m_pTimeline.store(timeline);
}

void epStage::OnUpdateTimeline(elfPPage* page, int force)
{
    esStage::OnUpdateTimeline(page, force);
    epWndTimeLine* timeline = m_pTimeline.load();
    const HWND hwnd = m_hTimeline.load();
    // The handle is tested without touching the timeline object, whose window may already be
    // destroyed.
    if (!timeline || !hwnd || !::IsWindow(hwnd)) return;
    // The page is handed over before the follow message is posted, so the timeline has it when the
    // message arrives.
    timeline->SetPlayPage(page, force);
    ::PostMessageW(hwnd, epPlayView::kTimelineFollow, 0, 0);
}

void epStage::OnStage_EnterMainLooping()
{
    esStage::OnStage_EnterMainLooping();
}

void epStage::OnStage_ExitMainLooping()
{
    esStage::OnStage_ExitMainLooping();
}

HWND epStage::GetPlayHwnd()
{
    // The stage knows its window only as the base type; another kind of play window, or none,
    // gives a null handle.
    auto* window = dynamic_cast<epPlayWindow*>(GetWindow());
    epPlayView* view = window ? window->GetView() : nullptr;
    return view ? view->m_hWnd : nullptr;
}

// ---------------------------------------------------------------- epPlayView

IMPLEMENT_DYNCREATE(epPlayView, xTopMostView)

BEGIN_MESSAGE_MAP(epPlayView, xTopMostView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_SETFOCUS()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_RBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_MBUTTONDOWN()
ON_WM_MOUSEWHEEL()
ON_WM_KEYUP()
ON_MESSAGE(WM_POINTERDOWN, OnPointerDown)
ON_MESSAGE(WM_POINTERUPDATE, OnPointerUpdate)
ON_MESSAGE(WM_POINTERUP, OnPointerUp)
ON_MESSAGE(WM_POINTERENTER, OnPointerEnter)
ON_MESSAGE(WM_POINTERLEAVE, OnPointerLeave)
ON_MESSAGE(WM_POINTERACTIVATE, OnPointerActivate)
ON_MESSAGE(WM_POINTERCAPTURECHANGED, OnPointerCaptureChanged)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(epPlayView::kCameraEvent, OnCameraEvent)
ON_MESSAGE(epPlayView::kTakeFocus, OnTakeFocus)
ON_MESSAGE(esStage::kWritingTapMessage, OnWritingTap)
ON_COMMAND(34787, OnEndShow)
ON_COMMAND(34900, OnEndShow)
ON_COMMAND_RANGE(34788, 34790, OnStageCommandRange)
ON_COMMAND_RANGE(34834, 34834, OnStageCommandRange)
ON_COMMAND(34939, OnRollback)
ON_COMMAND(33029, OnInkUndo)
ON_COMMAND(33031, OnInkRedo)
ON_COMMAND_RANGE(34899, 34899, OnStageCommandRange)
ON_COMMAND_RANGE(34901, 34903, OnStageCommandRange)
ON_COMMAND_RANGE(34917, 34917, OnStageCommandRange)
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnCloseCommand)
ON_UPDATE_COMMAND_UI_RANGE(34787, 34790, OnUpdateStageCommand)
ON_UPDATE_COMMAND_UI(34834, OnUpdateStageCommand)
ON_UPDATE_COMMAND_UI(34917, OnUpdateStageCommand)
ON_UPDATE_COMMAND_UI(34939, OnUpdateRollback)
ON_UPDATE_COMMAND_UI_RANGE(34899, 34903, OnUpdatePreviewBar)
END_MESSAGE_MAP()

epPlayView::epPlayView() : m_playWindow(this) {}

// The stage goes first because it was given pointers to both the scene and the device. Freeing
// either of those earlier would leave it with a dangling pointer while it shuts down.
epPlayView::~epPlayView()
{
    if (m_pStage)
    {
        // Covers a view that is destroyed while its stage is still valid, without ExitPlay having
        // run.
        if (m_pStage->IsValid()) m_pStage->Exit();
        // The stage deletes its video player and tells the document the show is over.
        delete m_pStage;
        m_pStage = nullptr;
    }
    m_pScene.reset();
    m_device.Destroy();
}

// ---------------------------------------------------------------- the camera format

int epStage::GetCameraFormat(esCameraFormat& format, int ask) const
{
    // With ask at zero a valid default format is taken silently. An invalid default falls through
    // to the dialog, and a non-zero ask goes straight there.
    if (!ask)
    {
        format = GetDefaultCameraFormat();
        if (format.IsValid()) return 1;
    }
    CWnd* parent = nullptr;
    esPlayWindow* window = GetWindow();
    // The kind is checked before the static cast; for another kind of window the dialog simply
    // opens without a parent.
    if (window && window->isKindOf(epPlayWindow::ID())) parent = static_cast<epPlayWindow*>(window)->GetView();
    epDlgCameraSetup dialog(epDlgCameraSetup::kSetupMode, parent);
    const INT_PTR answer = RunModalDialog(&dialog);
    // The dialog took the keys: Escape and the arrows must reach the show again.
    if (parent && parent->GetSafeHwnd()) ::PostMessageW(parent->GetSafeHwnd(), epPlayView::kTakeFocus, 0, 0);
    // After a cancel format must not be used: it may hold the default that was just found invalid.
    if (answer != IDOK) return 0;
    format = dialog.GetFormat();
    return format.IsValid();
}

// Null when memory runs out. OnCreate still succeeds then and the view stays open without a
// player, which is why the handlers test m_pStage before using it.
epStage* epPlayView::CreateStage(epPlayWindow* window, esBaseDoc* doc, esPlayScene* scene)
{
    return new (std::nothrow) epStage(window, doc, scene);
}

void epPlayView::Attach(esBaseDoc* doc, int topMost)
{
    // Must be set before the window is created, because OnCreate builds the scene and the stage
    // from this document.
    m_pDoc = doc;
    SetTopMost(topMost);
}

namespace
{
// The show option that a full-screen show hides the task bar, read where the main frame reads
// it when it takes the show mode (covering its monitor, or else maximised).
bool ShowHidesTaskbar()
{
    // The default value has bit 0x10 set, so the task bar is hidden until a stored setting says
    // otherwise.
    return (xProfile().GetInt(u"Settings", u"PlayOptions", 0xFE8013) & 0x10) != 0;
}

// The monitor the main frame shows on (the window's own without a main frame): the whole of it,
// or its work area when the show leaves the task bar in sight.
RECT MonitorOf(CWnd* near)
{
    // The main frame, when there is one, takes precedence over the root of the given window.
    HWND top = near && near->GetSafeHwnd() ? ::GetAncestor(near->GetSafeHwnd(), GA_ROOT) : nullptr;
    if (xMDIFrameWnd* main = xMDIFrameWnd::GetMainFrame(near))
        if (main->GetSafeHwnd()) top = main->GetSafeHwnd();
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (::GetMonitorInfoW(::MonitorFromWindow(top, MONITOR_DEFAULTTONEAREST), &info))
        return ShowHidesTaskbar() ? info.rcMonitor : info.rcWork;
    // Without monitor information the primary screen's size has to do.
    return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}
} // namespace

// Makes a popup that stays hidden until ShowOnScreen displays it. OnCreate runs inside CreateEx,
// so Attach has to be called first.
BOOL epPlayView::CreateOnScreen(CFrameWnd* frame, CCreateContext* context)
{
    // Top-most as the show mode's frame is: nothing of the program's normal windows shows above.
    if (!CreateEx(WS_EX_TOPMOST, nullptr, nullptr, WS_POPUP, MonitorOf(frame), frame, 0, context)) return FALSE;
    // A popup's owner is the top level of the window it is made for; the show's is the document's
    // frame itself, which then finds the view as its own (GetParentFrame) as it finds a pane.
    if (frame) ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, (LONG_PTR)frame->GetSafeHwnd());
    return TRUE;
}

void epPlayView::ShowOnScreen()
{
    // A view made as a child lives in a pane, and its frame places and shows it.
    if (!m_hWnd || (GetStyle() & WS_CHILD)) return;
    // Where it was made: the monitor the frame was on when the show began, whatever the show
    // mode has done with the frame since.
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetFocus(m_hWnd);
}

BOOL epPlayView::PreCreateWindow(CREATESTRUCT& cs)
{
    const BOOL done = xTopMostView::PreCreateWindow(cs);
    // Applied after the base class has chosen its styles, so these have the last word. Clipping
    // keeps the view from painting over child and sibling windows, and without the client edge the
    // picture reaches the border.
    cs.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return done;
}

int epPlayView::OnCreate(LPCREATESTRUCT cs)
{
    // Any -1 from here makes the window's creation fail.
    if (xTopMostView::OnCreate(cs) == -1) return -1;
    if (!dynamic_cast<xWinApp*>(AfxGetApp())) return -1;
    // Touch is registered only when epTouchPoints is at least 2. If it is refused, the view is not
    // created at all.
    if (epTouchPoints >= 2 && !::RegisterTouchWindow(m_hWnd, 0)) return -1;
    // A stage that already exists is kept, together with its scene, instead of being replaced and
    // lost.
    if (m_pStage) return 0;
    // The scene comes first: the stage's constructor takes it and attaches itself to it. The view
    // keeps the scene and lends the stage a plain pointer.
    m_pScene = std::make_unique<esPlayScene>(m_pDoc);
    m_pStage = CreateStage(&m_playWindow, m_pDoc, m_pScene.get());
    // The media player, owned by the stage from here on (none if it cannot be made).
    if (m_pStage) m_pStage->SetVideoPlayer(new (std::nothrow) XVideoPlayer(m_pStage));
    // The camera of photo frames reads the computer's cameras, unless a road was given.
    if (!esCamera::HasSourceFactory()) XCameraSource::Install(0);
    return 0;
}

void epPlayView::OnDestroy()
{
    // Nothing can have switched the screen (the platform never changes it), but a successful
    // switch is undone all the same.
    if (m_lDisplayChange == 0) ::ChangeDisplaySettingsW(nullptr, 0);
    // Zero is the system's code for a successful switch, so any other value means that none is in
    // force.
    m_lDisplayChange = 1;
    if (m_hAccel) ::DestroyAcceleratorTable(m_hAccel);
    // With the handle cleared, PreTranslateMessage lets every later message pass.
    m_hAccel = nullptr;
    xTopMostView::OnDestroy();
}

void epPlayView::OnClose()
{
    // A close asked of the show's own window (Alt+F4 over a full-screen show) ends the show, so
    // that the document's frame gets its pane and show mode back; the view never goes alone.
    if (m_hWnd) ExitPlay();
}

void epPlayView::OnInitialUpdate()
{
    xTopMostView::OnInitialUpdate();
    // An initial update can come more than once; the table is loaded once and kept until
    // OnDestroy.
    if (m_hAccel) return;
    epRegisterPlayKeys();
    m_hAccel = ::LoadAcceleratorsW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kPlayAccelTable));
}

void epPlayView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    // Detaches the input method from the window, so that keys arrive as plain key messages and do
    // not start a composition. OnSetFocus repeats this whenever the keyboard comes back.
    if (activate && m_hWnd) ::ImmAssociateContext(m_hWnd, nullptr);
    xTopMostView::OnActivateView(activate, activateView, deactiveView);
}

BOOL epPlayView::PreTranslateMessage(MSG* msg)
{
    // Without a table the keys go on unchanged.
    if (!m_hAccel || !m_hWnd) return FALSE;
    // A matching key press is sent to this view as a command and goes no further. Releases are not
    // translated, so OnKeyUp still receives them.
    return ::TranslateAcceleratorW(m_hWnd, m_hAccel, msg) ? TRUE : FALSE;
}

// ---------------------------------------------------------------- starting

void epPlayView::ApplyPlayOptions()
{
    if (!m_pDoc) return;
    // A show of 1024 × 768 is stored as 0x04000300. A zero width or height means that no size is
    // asked for, and the screen is left alone.
    const tag_EPPLAYOPTIONS& options = m_pDoc->GetPlayOptions();
    // The first word holds the height (low) and the width (high); the second word's low bits the
    // flags.
    const DWORD height = options.dwOptions1 & 0xFFFF, width = options.dwOptions1 >> 16;
    const DWORD flags = options.dwOptions2 & 0xFFFF;
    if (!width || !height) return;
    DEVMODEW current{};
    current.dmSize = sizeof(DEVMODEW);
    if (!::EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &current)) return;
    // The screen already has the wanted size: no switch, and the margins stay 0.
    if (current.dmPelsWidth == width && current.dmPelsHeight == height) return;
    // Looks for the deepest colour mode, from 8 to 32 bits, that the screen offers at the wanted
    // size. If the depth is still 0 afterwards the size is not offered, and neither a switch nor
    // margins follow.
    DWORD depth = 0;
    DEVMODEW mode{};
    mode.dmSize = sizeof(DEVMODEW);
    for (DWORD i = 0; ::EnumDisplaySettingsW(nullptr, i, &mode); i++)
        if (mode.dmPelsWidth == width && mode.dmPelsHeight == height && mode.dmBitsPerPel >= 8 &&
            mode.dmBitsPerPel <= 32 && mode.dmBitsPerPel > depth)
            depth = mode.dmBitsPerPel;
    if (!depth) return;
    if (flags & 1)
    {
        DEVMODEW wanted = current;
        wanted.dmPelsWidth = width;
        wanted.dmPelsHeight = height;
        wanted.dmBitsPerPel = depth;
        wanted.dmSize = 220;
        // Only the fields named here are applied; the others copied from the current mode, such as
        // the refresh rate, are ignored.
        wanted.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
        m_lDisplayChange = ::ChangeDisplaySettingsW(&wanted, 0);
        // A refused switch is followed by a return to the screen's stored settings.
        if (m_lDisplayChange != 0) ::ChangeDisplaySettingsW(nullptr, 0);
    }
    // Reached when no switch was asked for or it failed: the show is centred at its own size
    // instead. On a 1920 × 1080 screen a 1280 × 720 show gets margins of 320 and 180; a side
    // larger than the screen gets 0.
    if (m_lDisplayChange != 0)
    {
        m_nMarginX = current.dmPelsWidth > width ? (int)(current.dmPelsWidth - width) / 2 : 0;
        m_nMarginY = current.dmPelsHeight > height ? (int)(current.dmPelsHeight - height) / 2 : 0;
    }
}

void epPlayView::StartPlay(int page)
{
    if (!m_pStage) return;
    zWaitCursor wait;
    // Cleared before ApplyPlayOptions, which returns early in several cases and would otherwise
    // leave the state of the previous show in force.
    m_lDisplayChange = 1;
    m_nMarginX = m_nMarginY = 0;
    // Only a top-most show may switch the screen or take margins; in a pane it fills the client
    // area.
    if (IsTopMost()) ApplyPlayOptions();
    // The frame is laid out before the first frame is drawn.
    epDoEvent(-1);
    zApiSleepMS(0);
    if (m_hWnd) UpdateWindow();
    // A paint handled among these messages may already create the device in OnDraw, which is why
    // its validity is tested again below.
    epDoEvent(-1);
    m_pStage->OnInitialUpdate();
    if (!m_device.IsValid() && m_hWnd) m_device.Create(m_hWnd, 96);
    if (!m_pStage->IsVisible()) m_pStage->Draw(&m_device);
    esPageList* list = m_pDoc ? m_pDoc->get_ppl() : nullptr;
    // Without a device or a page list the view stays open but nothing plays.
    if (!m_device.IsValid() || !list) return;
    // A page number outside the list, such as -1, starts the show at the document's active page.
    if (page < 0 || page >= list->GetPaperCount()) page = list->GetActivePPage();
    m_pStage->GetWorkshop()->SetBaton(0);
    m_pStage->DoPlay(&m_device, page);
}

// ---------------------------------------------------------------- ending

void epPlayView::ExitPlay()
{
    if (!m_pStage) return;
    // Cleared first, so that a show with a linked timeline leaves no page behind; only the branch
    // without one records it again.
    esStage::m_pLastPPL = nullptr;
    if (epWndTimeLine* timeline = m_pStage->GetTimeline())
    {
        // Unlinked before the page is cleared: a late OnUpdateTimeline from the running show then
        // finds no timeline and cannot put its page back.
        m_pStage->SetTimeline(nullptr);
        if (::IsWindow(timeline->m_hWnd))
        {
            timeline->SetPlayPage(nullptr, 0);
            // Sent, not posted, so the timeline has dealt with the cleared page before the stage
            // ends and the view closes.
            timeline->SendMessage(kTimelineFollow, 0, 0);
        }
    }
    else if (m_pDoc)
    {
        // Recorded before Exit, while the stage can still name its active page; -1 stands for
        // none.
        esStage::m_pLastPPL = m_pDoc->get_ppl();
        elfPPage* page = m_pStage->GetActivePage();
        esStage::m_nLastPPage = page ? page->GetPPage() : -1;
    }
    // The player's threads end here, before the window they draw into is closed.
    m_pStage->Exit();
    OnCloseCommand();
}

void epPlayView::OnCloseCommand()
{
    // The preview's close command arrives here directly, without ExitPlay, so the link is cut here
    // as well. After ExitPlay this changes nothing.
    if (m_pStage) m_pStage->SetTimeline(nullptr);
    // The main frame is found and its show mode undone while this view still has its window; the
    // base class closes the view afterwards.
    if (xMDIFrameWnd* main = xMDIFrameWnd::GetMainFrame(this)) main->CheckRecoverShowMode();
    xTopMostView::OnPreviewClose();
}

int epPlayView::CloseForAppExit()
{
    if (!m_pStage) return 0;
    // The stage is told of the close before ExitPlay ends it. The result is 0 with or without a
    // stage.
    m_pStage->OnClose();
    ExitPlay();
    return 0;
}

void epPlayView::OnEndShow()
{
    if (m_hWnd) ExitPlay();
}

// ---------------------------------------------------------------- other panes' entries

void epPlayView::LinkTimeline(epWndTimeLine* timeline)
{
    // A null timeline removes the link.
    if (m_pStage) m_pStage->SetTimeline(timeline);
}

elfPPage* epPlayView::GetActivePage()
{
    return m_pStage ? m_pStage->GetActivePage() : nullptr;
}

esBaseDoc* epPlayView::GetDocument() const
{
    // Asked of the page list instead of returning m_pDoc, so a document without a page list gives
    // null.
    esPageList* list = m_pDoc ? m_pDoc->get_ppl() : nullptr;
    return list ? list->GetDocument() : nullptr;
}

void epPlayView::GotoPage(int page)
{
    if (m_pStage) m_pStage->GotoPage(page);
}

void epPlayView::GotoActivePara(void* para)
{
    if (m_pStage) m_pStage->GotoActivePara(para);
}

int epPlayView::GetPlayRect(RECT* rect)
{
    if (!rect || !m_hWnd || !::GetClientRect(m_hWnd, rect)) return 0;
    // Both sides lose the same amount: 1920 × 1080 with margins 320 and 180 leaves (320, 180) to
    // (1600, 900).
    rect->left += m_nMarginX;
    rect->right -= m_nMarginX;
    rect->top += m_nMarginY;
    rect->bottom -= m_nMarginY;
    return 1;
}

// ---------------------------------------------------------------- painting and the cursor

void epPlayView::OnDraw(CDC* dc)
{
    // Creating the device below may cause another paint; the flag makes that nested call return at
    // once instead of creating a second device.
    if (m_bPainting) return;
    // Black at once: the player's first frame comes later, and until then the screen would keep
    // whatever lay under the new window.
    if (dc)
    {
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, RGB(0, 0, 0));
    }
    if (m_pStage && !m_device.IsValid())
    {
        m_bPainting = 1;
        if (m_hWnd && m_device.Create(m_hWnd, 96)) m_device.Resize(1);
        m_bPainting = 0;
    }
}

BOOL epPlayView::OnEraseBkgnd(CDC*)
{
    // Nothing is erased, because OnDraw blackens the area itself and a background fill would flash
    // between the player's frames.
    return FALSE;
}

namespace
{
HCURSOR ProgramCursor(UINT id)
{
    HCURSOR cursor = AfxGetApp() ? AfxGetApp()->LoadCursor(id) : nullptr;
    // The program's pictures may be missing: the arrow stands in.
    return cursor ? cursor : ::LoadCursorW(nullptr, IDC_ARROW);
}
} // namespace

void epPlayView::UpdateCursor()
{
    ::SetCursor(ProgramCursor(2216));
    // The cursor set above stays in place when there is no stage and for ids without a case below.
    const int id = m_pStage ? m_pStage->GetCursorID(0) : 0;
    switch (id)
    {
    case 1:
    case 2: ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW)); break;
    case 3: ::SetCursor(ProgramCursor(2214)); break;
    case 4: ::SetCursor(ProgramCursor(2215)); break;
    case 5: ::SetCursor(ProgramCursor(1111)); break;
    case 6: ::SetCursor(::LoadCursorW(nullptr, IDC_HAND)); break;
    default: break;
    }
}

BOOL epPlayView::OnSetCursor(CWnd*, UINT, UINT)
{
    UpdateCursor();
    // TRUE ends the handling, so default processing does not put the class cursor back.
    return TRUE;
}

void epPlayView::OnSetFocus(CWnd* old)
{
    xTopMostView::OnSetFocus(old);
    if (m_hWnd) ::ImmAssociateContext(m_hWnd, nullptr);
}

void epPlayView::OnSize(UINT type, int cx, int cy)
{
    xTopMostView::OnSize(type, cx, cy);
    // Sizes also arrive before OnCreate has made the stage.
    if (!m_pStage) return;
    CFrameWnd* frame = GetParentFrame();
    // A minimised frame has no useful size, so the device keeps its old one.
    if (!frame || ::IsIconic(frame->m_hWnd) || !m_device.IsValid()) return;
    // The stage is asked first; the device is resized here only when it answers 0.
    if (!m_pStage->OnSize()) m_device.Resize(1);
}

// ---------------------------------------------------------------- the popup menu

void epPlayView::ShowContextMenu(POINT clientPoint)
{
    // One popup menu at a time: a request while another is open is dropped.
    if (!m_pStage || xPopupMenu::GetActiveMenu()) return;
    CFrameWnd* frame = GetParentFrame();
    if (!frame) return;
    auto* panel = new xPopupMenuPanel(frame, 1);
    panel->AddButton(34917, 0, 0, 0);
    panel->AddButton(34939, 0, 0, 0);
    panel->AddButton(34834, 0, 0, 0);
    panel->InsertSeparator();
    panel->AddButton(34788, 0, 0, 0);
    panel->AddButton(34789, 0, 0, 0);
    panel->AddButton(34790, 0, 0, 0);
    panel->InsertSeparator();
    panel->AddButton(34787, 0, 0, 0);
    // The caller gives client coordinates, but the menu opens at a screen position.
    POINT screen = clientPoint;
    ::ClientToScreen(m_hWnd, &screen);
    xPopupMenu::OpenAt(frame, panel, zPoint(screen.x, screen.y));
}

// ---------------------------------------------------------------- mouse, wheel and keys

void epPlayView::MouseEvent(CPoint point, UINT message, UINT flags)
{
    // Button events and moves pass through here to the stage before the base class gets them. The
    // flags are the message's own key and button bits.
    if (m_pStage) m_pStage->OnMouseEvent(point, message, (int)flags);
}

void epPlayView::OnLButtonDown(UINT flags, CPoint point)
{
    MouseEvent(point, WM_LBUTTONDOWN, flags);
    xTopMostView::OnLButtonDown(flags, point);
}

void epPlayView::OnLButtonUp(UINT flags, CPoint point)
{
    MouseEvent(point, WM_LBUTTONUP, flags);
    xTopMostView::OnLButtonUp(flags, point);
}

void epPlayView::OnLButtonDblClk(UINT flags, CPoint point)
{
    MouseEvent(point, WM_LBUTTONDBLCLK, flags);
    xTopMostView::OnLButtonDblClk(flags, point);
}

void epPlayView::OnRButtonDown(UINT flags, CPoint point)
{
    MouseEvent(point, WM_RBUTTONDOWN, flags);
    xTopMostView::OnRButtonDown(flags, point);
}

void epPlayView::OnRButtonUp(UINT flags, CPoint point)
{
    MouseEvent(point, WM_RBUTTONUP, flags);
    xTopMostView::OnRButtonUp(flags, point);
}

void epPlayView::OnRButtonDblClk(UINT flags, CPoint point)
{
    MouseEvent(point, WM_RBUTTONDBLCLK, flags);
    xTopMostView::OnRButtonDblClk(flags, point);
}

void epPlayView::OnMouseMove(UINT flags, CPoint point)
{
    // Windows reports the mouse leaving only to a window that asked for it, so each move asks
    // again.
    xMouseTracker::StartTrack(m_hWnd);
    MouseEvent(point, WM_MOUSEMOVE, flags);
    xTopMostView::OnMouseMove(flags, point);
}

void epPlayView::OnMouseLeave()
{
    xMouseTracker::EndTrack(m_hWnd);
    if (m_pStage)
    {
        // The leave message carries no position, so the cursor's present one is used; it can lie
        // outside the client area.
        POINT p{0, 0};
        ::GetCursorPos(&p);
        ::ScreenToClient(m_hWnd, &p);
        m_pStage->OnMouseEvent(p, 675, 0);
    }
    xTopMostView::OnMouseLeave();
}

void epPlayView::OnMButtonDown(UINT flags, CPoint point)
{
    // Unlike the other buttons, the middle one reaches the stage only while a show is playing.
    if (m_pStage && m_pStage->IsPlaying(0)) m_pStage->OnMButtonDown(point, (int)flags);
    xTopMostView::OnMButtonDown(flags, point);
}

BOOL epPlayView::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    // The wheel message gives its point in screen coordinates, not client ones, and it is passed
    // on as it came.
    if (m_pStage && m_pStage->IsValid()) m_pStage->OnMouseWheel(flags, delta, zPoint(point.x, point.y));
    return xTopMostView::OnMouseWheel(flags, delta, point);
}

void epPlayView::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    if (m_pStage)
    {
        // Acting on the release gives one command per key stroke, since a held key repeats its
        // press but not its release. -1 marks a key without a setting.
        int setting = -1;
        switch (key)
        {
        case VK_BACK: setting = esSetting::m_key_back; break;
        case VK_RETURN: setting = esSetting::m_key_return; break;
        case VK_SPACE: setting = esSetting::m_key_space; break;
        case VK_PRIOR: setting = esSetting::m_key_pgup; break;
        case VK_NEXT: setting = esSetting::m_key_pgdn; break;
        case VK_LEFT: setting = esSetting::m_key_left; break;
        case VK_UP: setting = esSetting::m_key_up; break;
        case VK_RIGHT: setting = esSetting::m_key_right; break;
        case VK_DOWN: setting = esSetting::m_key_down; break;
        default: break;
        }
        // Indexed by the key's setting: a value of 2 sends stage command 9, the same one as view
        // command 34788. Settings outside 0-3 leave the key without effect.
        static const WORD kCommand[4] = {4, 5, 9, 8};
        if (setting >= 0 && setting < 4) m_pStage->OnStageCommand(kCommand[setting]);
    }
    xTopMostView::OnKeyUp(key, repeat, flags);
}

// ---------------------------------------------------------------- pointers and touch

LRESULT epPlayView::OnPointer(WPARAM wParam, LPARAM lParam, int eventCode)
{
    // The signed casts matter on a monitor left of or above the primary one: a screen x of -10
    // would otherwise read as 65526.
    POINT p{(LONG)(SHORT)LOWORD(lParam), (LONG)(SHORT)HIWORD(lParam)};
    ::ScreenToClient(m_hWnd, &p);
    const DWORD id = LOWORD(wParam);
    const DWORD pointerFlags = HIWORD(wParam);
    // The event code is the base and the other bits are added to it: a primary pointer going down
    // with the first button gives 0x2201, its release 0x2301. Other pointers pass with the bare
    // event code.
    int flags = eventCode;
    if (pointerFlags & POINTER_FLAG_PRIMARY)
    {
        flags |= 0x2000;
        if (eventCode == 0x300)
        {
            // On release the message no longer tells which button was down, so the remembered one
            // is added, provided the same pointer is lifted.
            if (g_pointerId == id) flags |= g_pointerButton;
        }
        else if (eventCode == 0x100 || eventCode == 0x200)
        {
            // With several buttons down the first match wins, in the order first, second, third.
            int button = 0;
            if (pointerFlags & POINTER_FLAG_FIRSTBUTTON)
                button = 1;
            else if (pointerFlags & POINTER_FLAG_SECONDBUTTON)
                button = 2;
            else if (pointerFlags & POINTER_FLAG_THIRDBUTTON)
                button = 0x10;
            if (button)
            {
                flags |= button;
                // Updates store the button as well, so a change during contact is the one the
                // release reports.
                g_pointerId = id;
                g_pointerButton = button;
            }
            // A primary pen touching down without a button is no press.
            else if (eventCode == 0x200)
                return 0;
        }
    }
    if (m_pStage)
    {
        TOUCHPOINT tp{};
        tp.id = id;
        tp.x = (float)p.x;
        tp.y = (float)p.y;
        tp.flags = flags;
        tp.time = GetTickCount();
        m_pStage->OnInput(tp, 2);
    }
    // Returning without default processing also keeps Windows from turning the same touch into
    // mouse messages, which would reach the stage a second time.
    return 0;
}

LRESULT epPlayView::OnPointerDown(WPARAM wParam, LPARAM lParam)
{
    // The close is posted, so the press still goes on to the stage and the menu disappears
    // afterwards.
    if (xPopupMenu* menu = xPopupMenu::GetActiveMenu()) menu->PostMessage(WM_CLOSE);
    return OnPointer(wParam, lParam, 0x200);
}

LRESULT epPlayView::OnPointerUpdate(WPARAM wParam, LPARAM lParam)
{
    return OnPointer(wParam, lParam, 0x100);
}

LRESULT epPlayView::OnPointerUp(WPARAM wParam, LPARAM lParam)
{
    return OnPointer(wParam, lParam, 0x300);
}

LRESULT epPlayView::OnPointerEnter(WPARAM wParam, LPARAM lParam)
{
    return OnPointer(wParam, lParam, 0x600);
}

LRESULT epPlayView::OnPointerLeave(WPARAM wParam, LPARAM lParam)
{
    return OnPointer(wParam, lParam, 0x700);
}

LRESULT epPlayView::OnPointerActivate(WPARAM wParam, LPARAM lParam)
{
    return OnPointer(wParam, lParam, 0x500);
}

LRESULT epPlayView::OnPointerCaptureChanged(WPARAM wParam, LPARAM lParam)
{
    // Only the default handling: the stage is not told of a lost capture.
    return ::DefWindowProcW(m_hWnd, WM_POINTERCAPTURECHANGED, wParam, lParam);
}

BOOL epPlayView::OnTouchInputs(UINT count, PTOUCHINPUT inputs)
{
    // FALSE reports the touch as not handled.
    if (!m_pStage || m_pStage->IsInvalid()) return FALSE;
    POINT origin{0, 0};
    ::ClientToScreen(m_hWnd, &origin);
    // Touch input comes in hundredths of a pixel on the screen, so the client corner is scaled to
    // match: a window at x = 1920 passes 192000.
    m_pStage->OnTouchInput(zPoint(origin.x * 100, origin.y * 100), count, inputs);
    return TRUE;
}

LRESULT epPlayView::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    if (m_pStage) m_pStage->OnIdleUpdateCmdUI((UINT)wParam, (LONG)lParam);
    return 0;
}

// GetCameraFormat posts this message after its dialog, so the focus is taken on the thread that
// owns the window.
LRESULT epPlayView::OnTakeFocus(WPARAM, LPARAM)
{
    // The show's window comes forward again and takes the keyboard.
    if (CWnd* top = GetTopLevelParent())
    {
        ::SetForegroundWindow(top->GetSafeHwnd());
        ::SetActiveWindow(top->GetSafeHwnd());
    }
    // Comes last, because activating the top-level window can give the focus to some other window.
    SetFocus();
    return 0;
}

// This message and the writing tap only bring a call to the window's thread; the work itself is
// the stage's.
LRESULT epPlayView::OnCameraEvent(WPARAM, LPARAM)
{
    if (m_pStage) m_pStage->OnCameraEvent();
    return 0;
}

LRESULT epPlayView::OnWritingTap(WPARAM wParam, LPARAM lParam)
{
    if (m_pStage) m_pStage->OnWritingTapMessage(wParam, lParam);
    return 0;
}

// ---------------------------------------------------------------- commands

namespace
{
// The stage command of a view command; 0 for none.
WORD StageCommandOf(UINT id)
{
    // Several view commands share a stage command: 34788 and 34899 both give 9, while 34917, 34901
    // and 34902 all give 6. The way back from a stage command is therefore not unique.
    switch (id)
    {
    case 34787: return 11;
    case 34788: return 9;
    case 34789: return 8;
    case 34790: return 10;
    case 34834: return 7;
    case 34917: return 6;
    case 34899: return 9;
    case 34901: return 6;
    case 34902: return 6;
    case 34903: return 8;
    default: return 0;
    }
}
} // namespace

void epPlayView::OnStageCommandRange(UINT id)
{
    // An id without a case above gives 0 and is dropped here.
    if (const WORD command = StageCommandOf(id))
        if (m_pStage) m_pStage->OnStageCommand(command);
}

void epPlayView::OnRollback()
{
    if (m_pStage) m_pStage->OnRollback(0);
}

void epPlayView::OnInkUndo()
{
    if (m_pStage) m_pStage->OnUndo(0);
}

void epPlayView::OnInkRedo()
{
    if (m_pStage) m_pStage->OnRedo(0);
}

void epPlayView::OnUpdateStageCommand(CCmdUI* cmdUI)
{
    if (!m_pStage || !cmdUI) return;
    // Wraps the framework's object for the length of this call, so the stage can set the state
    // through its own interface.
    epGCmdUI ui(cmdUI);
    m_pStage->OnUpdateCommandUI(StageCommandOf(cmdUI->m_nID), &ui);
}

void epPlayView::OnUpdateRollback(CCmdUI* cmdUI)
{
    if (cmdUI) cmdUI->Enable(FALSE);
}

void epPlayView::OnUpdatePreviewBar(CCmdUI* cmdUI)
{
    if (!cmdUI) return;
    // The bar's commands belong to a show linked to a timeline; without that link all of them are
    // disabled.
    if (!m_pStage || !m_pStage->IsTimelineLinked())
    {
        cmdUI->Enable(FALSE);
        return;
    }
    epGCmdUI ui(cmdUI);
    switch (cmdUI->m_nID)
    {
    case 34900: cmdUI->Enable(TRUE); break;
    case 34901:
        // Off while the show plays. Clicking 34901 or 34902 sends the same stage command 6, so
        // their states are asked for separately, as 12 and 13.
        if (m_pStage->IsPlaying(0))
            cmdUI->Enable(FALSE);
        else
            m_pStage->OnUpdateCommandUI(12, &ui);
        break;
    case 34902: m_pStage->OnUpdateCommandUI(13, &ui); break;
    // Takes the remaining ids of the range, 34899 and 34903, whose state is that of the command
    // they send.
    default: m_pStage->OnUpdateCommandUI(StageCommandOf(cmdUI->m_nID), &ui); break;
    }
}
