// The X11 screen: X windows for top-level windows, presenting their surfaces, the waiters that
// sleep on the connection, and PlatformUseDisplay.
#include "platform/x11/src/x11_internal.h"
#include "platform/user/include/winsyscmd.h"
#include "gdi_surface.h"
#include "winicon.h"
#include "wintext.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrender.h>
#include <X11/extensions/Xrandr.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace x11
{

namespace
{

std::atomic<int> g_lastError{0};

int OnXError(Display*, XErrorEvent* e)
{
    g_lastError.store(e->error_code);
    return 0;
}

// The connection is lost (the session ended, the server died): nothing can be shown any more.
// Xlib's own handler exits through the exit handlers, whose thread ends wait on the screen's
// lock that the failing call may hold, and the program would never end.
int OnXConnectionLost(Display*)
{
    static const char kWord[] = "plumera: the connection to the X server was lost\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kWord, sizeof kWord - 1);
    _exit(1);
}

std::atomic<XServer*> g_screen{nullptr};

} // namespace

// Sleeps on the wake descriptor and the X connection; X events that arrive meanwhile are
// handled here, by whichever thread sleeps, and the sleep goes on until a wake or the time-out.
class Waiter : public PlatformWaiter
{
public:
    explicit Waiter(XServer& s) : m_screen(s), m_fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
        s.AddWaiter(this);
    }
    ~Waiter() override
    {
        m_screen.RemoveWaiter(this);
        close(m_fd);
    }
    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;

    void Wait(DWORD timeoutMs) override
    {
        using Clock = std::chrono::steady_clock;
        auto end = Clock::now() + std::chrono::milliseconds(timeoutMs == INFINITE ? 0 : timeoutMs);
        for (;;)
        {
            // Events Xlib already read (during another thread's request) no longer show on the
            // descriptor: handle them before sleeping.
            if (XEventsQueued(m_screen.display(), QueuedAlready) > 0) m_screen.Pump();
            int wait = -1;
            if (timeoutMs != INFINITE)
            {
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
                if (left <= 0) return;
                wait = (int)left;
            }
            pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_screen.fd(), POLLIN, 0}};
            int n = poll(fds, 2, wait);
            if (n < 0 && errno != EINTR) return;
            if (fds[1].revents & POLLIN) m_screen.Pump();
            if (fds[0].revents & POLLIN)
            {
                uint64_t v;
                if (read(m_fd, &v, sizeof v) < 0)
                {
                } // a lost race with another read is harmless
                return;
            }
            if (fds[1].revents & (POLLHUP | POLLERR)) return; // the server is gone
        }
    }
    void Poll() override
    {
        if (XEventsQueued(m_screen.display(), QueuedAfterReading) > 0) m_screen.Pump();
    }
    void Wake() override
    {
        uint64_t one = 1;
        if (write(m_fd, &one, sizeof one) < 0)
        {
        } // the counter is already set: still woken
    }

private:
    XServer& m_screen;
    int m_fd;
};

const Atoms& A(Display* dpy)
{
    static Atoms a = [dpy]
    {
        Atoms t{};
        struct
        {
            Atom* atom;
            const char* name;
        } names[] = {{&t.wmProtocols, "WM_PROTOCOLS"},
                     {&t.wmDeleteWindow, "WM_DELETE_WINDOW"},
                     {&t.motifHints, "_MOTIF_WM_HINTS"},
                     {&t.netWmName, "_NET_WM_NAME"},
                     {&t.utf8String, "UTF8_STRING"},
                     {&t.netWmWindowType, "_NET_WM_WINDOW_TYPE"},
                     {&t.typeNormal, "_NET_WM_WINDOW_TYPE_NORMAL"},
                     {&t.typeDialog, "_NET_WM_WINDOW_TYPE_DIALOG"},
                     {&t.typePopup, "_NET_WM_WINDOW_TYPE_POPUP_MENU"},
                     {&t.netWmState, "_NET_WM_STATE"},
                     {&t.stateModal, "_NET_WM_STATE_MODAL"},
                     {&t.stateAbove, "_NET_WM_STATE_ABOVE"},
                     {&t.stateFullscreen, "_NET_WM_STATE_FULLSCREEN"},
                     {&t.netActiveWindow, "_NET_ACTIVE_WINDOW"},
                     {&t.netWmMoveResize, "_NET_WM_MOVERESIZE"},
                     {&t.netSupported, "_NET_SUPPORTED"},
                     {&t.netWmOpacity, "_NET_WM_WINDOW_OPACITY"},
                     {&t.netWorkarea, "_NET_WORKAREA"},
                     {&t.xdndAware, "XdndAware"},
                     {&t.xdndEnter, "XdndEnter"},
                     {&t.xdndPosition, "XdndPosition"},
                     {&t.xdndStatus, "XdndStatus"},
                     {&t.xdndLeave, "XdndLeave"},
                     {&t.xdndDrop, "XdndDrop"},
                     {&t.xdndFinished, "XdndFinished"},
                     {&t.xdndSelection, "XdndSelection"},
                     {&t.xdndTypeList, "XdndTypeList"},
                     {&t.xdndActionCopy, "XdndActionCopy"},
                     {&t.uriList, "text/uri-list"},
                     {&t.dropData, "PLATFORM_DROP_DATA"},
                     {&t.wmName, "WM_NAME"},
                     {&t.wmIconName, "WM_ICON_NAME"},
                     {&t.netWmIconName, "_NET_WM_ICON_NAME"},
                     {&t.netWmPid, "_NET_WM_PID"},
                     {&t.netWmPing, "_NET_WM_PING"},
                     {&t.netWmIcon, "_NET_WM_ICON"},
                     {&t.stateMaximizedVert, "_NET_WM_STATE_MAXIMIZED_VERT"},
                     {&t.stateMaximizedHorz, "_NET_WM_STATE_MAXIMIZED_HORZ"},
                     {&t.wmChangeState, "WM_CHANGE_STATE"},
                     {&t.wmState, "WM_STATE"}};
        for (auto& n : names)
            *n.atom = XInternAtom(dpy, n.name, False);
        return t;
    }();
    return a;
}

void InstallErrorHandler()
{
    XSetErrorHandler(&OnXError);
    XSetIOErrorHandler(&OnXConnectionLost);
}

int TakeLastError()
{
    return g_lastError.exchange(0);
}

RECT ClipTo(const RECT& r, int width, int height)
{
    RECT c{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, width),
           std::min<LONG>(r.bottom, height)};
    if (c.right < c.left) c.right = c.left;
    if (c.bottom < c.top) c.bottom = c.top;
    return c;
}

XServer::XServer(Display* dpy)
    : m_dpy(dpy), m_fd(ConnectionNumber(dpy)), m_screen(DefaultScreen(dpy)),
      m_root(RootWindow(dpy, m_screen)), m_visual(DefaultVisual(dpy, m_screen)),
      m_depth(DefaultDepth(dpy, m_screen)), m_gc(XCreateGC(dpy, m_root, 0, nullptr)),
      m_shmAvailable(XShmQueryExtension(dpy) == True)
{
    A(dpy);
    int error = 0;
    if (XRRQueryExtension(dpy, &m_randrEvent, &error))
        XRRSelectInput(dpy, m_root,
                       RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask |
                           RRResourceChangeNotifyMask);
    else
        m_randrEvent = -1;
    // A new owner of the clipboard is news for the clipboard's viewers.
    if (XFixesQueryExtension(dpy, &m_fixesEvent, &error))
        XFixesSelectSelectionInput(dpy, m_root, XInternAtom(dpy, "CLIPBOARD", False),
                                   XFixesSetSelectionOwnerNotifyMask);
    else
        m_fixesEvent = -1;
    // A held key repeats as presses alone, so that a repeat reaches the window as a key that
    // was already down (not as a release and a new press).
    Bool detectable = False;
    XkbSetDetectableAutoRepeat(dpy, True, &detectable);
    // Property changes of the root carry _NET_WORKAREA and the X resources; a settings
    // manager announces itself to the root's structure listeners.
    XSelectInput(dpy, m_root, PropertyChangeMask | StructureNotifyMask);
    OpenTouch();
    WatchSettingsManager();
    OpenInputMethod();
    RefreshMonitors(false);
}

XServer::~XServer()
{
    // The screen lives as long as the process's windows; a program that ends leaves the
    // connection to the exit.
}

cairo_surface_t* XServer::CreateSurface(HWND, int width, int height)
{
    return PlatformCreateBlankSurface(width, height);
}

void XServer::CreateX(HWND hwnd, XWin& w, const RECT& r)
{
    LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    HWND owner = GetWindow(hwnd, GW_OWNER);
    XSetWindowAttributes attrs{};
    attrs.background_pixmap = None; // our own pixels come at the first present: no flash of grey
    attrs.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                       PointerMotionMask | StructureNotifyMask | FocusChangeMask | EnterWindowMask |
                       LeaveWindowMask | PropertyChangeMask;
    // Popups without an owner (menus, tips) are placed by us alone: no window manager moves them.
    attrs.override_redirect = ((style & WS_POPUP) && owner) ? True : False;
    int width = std::max<LONG>(1, r.right - r.left), height = std::max<LONG>(1, r.bottom - r.top);
    w.xw = XCreateWindow(m_dpy, m_root, r.left, r.top, width, height, 0, m_depth, InputOutput, m_visual,
                         CWBackPixmap | CWEventMask | CWOverrideRedirect, &attrs);
    w.rect = r;
    SelectTouch(w.xw);
    SetHints(hwnd, w.xw);
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (m_cursor) XDefineCursor(m_dpy, w.xw, m_cursor);
    }
    if (m_xim && InputMethodAlive()) w.xic = CreateIc(w, hwnd);
    if (owner)
        if (Window ox = WindowOf(owner)) XSetTransientForHint(m_dpy, w.xw, ox);
}

void XServer::SetHints(HWND hwnd, Window xw)
{
    const Atoms& a = A(m_dpy);
    LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    SetIdentity(xw);
    // Undecorated: the window draws its own frame and caption.
    long motif[5] = {2 /* decorations given */, 0, 0, 0, 0};
    XChangeProperty(m_dpy, xw, a.motifHints, a.motifHints, 32, PropModeReplace, (unsigned char*)motif, 5);
    Atom type = (style & WS_POPUP) ? (GetWindow(hwnd, GW_OWNER) ? a.typePopup : a.typeDialog) : a.typeNormal;
    XChangeProperty(m_dpy, xw, a.netWmWindowType, XA_ATOM, 32, PropModeReplace, (unsigned char*)&type, 1);
    std::vector<Atom> states = StatesOf(hwnd);
    XChangeProperty(m_dpy, xw, a.netWmState, XA_ATOM, 32, PropModeReplace, (unsigned char*)states.data(),
                    (int)states.size());
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_windows.find(hwnd);
        if (it != m_windows.end()) it->second.states = states;
    }
    SetOpacity(hwnd, xw);
    SetName(hwnd, xw);
    SetIcon(hwnd, xw);
    long version = 5;
    XChangeProperty(m_dpy, xw, a.xdndAware, XA_ATOM, 32, PropModeReplace, (unsigned char*)&version, 1);
}

void XServer::SetName(HWND hwnd, Window xw)
{
    const Atoms& a = A(m_dpy);
    WCHAR title[512];
    int len = GetWindowTextW(hwnd, title, 512);
    std::string name = PlatformToUtf8(title, (size_t)std::max(0, len));
    for (Atom property : {a.netWmName, a.netWmIconName})
        XChangeProperty(m_dpy, xw, property, a.utf8String, 8, PropModeReplace, (const unsigned char*)name.data(),
                        (int)name.size());
    // The older names for desktops and tools that read only them: Latin-1 where the title is,
    // else compound text (Xlib's choice for the text).
    char* list[] = {name.data()};
    XTextProperty text{};
    if (Xutf8TextListToTextProperty(m_dpy, list, 1, XStdICCTextStyle, &text) >= Success && text.value)
    {
        XSetWMName(m_dpy, xw, &text);
        XSetWMIconName(m_dpy, xw, &text);
        XFree(text.value);
    }
}

void XServer::SetIdentity(Window xw)
{
    const Atoms& a = A(m_dpy);
    std::string name, cls;
    ClassHint(name, cls);
    XClassHint hint{name.data(), cls.data()};
    XSetClassHint(m_dpy, xw, &hint);
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0 && host[0])
    {
        char* hosts[] = {host};
        XTextProperty machine{};
        if (XStringListToTextProperty(hosts, 1, &machine))
        {
            XSetWMClientMachine(m_dpy, xw, &machine);
            XFree(machine.value);
        }
    }
    long pid = (long)getpid();
    XChangeProperty(m_dpy, xw, a.netWmPid, XA_CARDINAL, 32, PropModeReplace, (unsigned char*)&pid, 1);
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(m_dpy, xw, &hints);
    Atom protocols[] = {a.wmDeleteWindow, a.netWmPing};
    XSetWMProtocols(m_dpy, xw, protocols, 2);
}

void XServer::SetIcon(HWND hwnd, Window xw)
{
    // The class's large and small icons, as a task bar picks the size it wants.
    WCHAR className[256] = {};
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    HICON icons[2] = {nullptr, nullptr};
    if (GetClassNameW(hwnd, className, 256) > 0 &&
        GetClassInfoExW((HINSTANCE)GetWindowLongPtrW(hwnd, GWLP_HINSTANCE), className, &wc))
    {
        icons[0] = wc.hIcon;
        icons[1] = wc.hIconSm != wc.hIcon ? wc.hIconSm : nullptr;
    }
    std::vector<unsigned long> data = IconProperty(icons, 2);
    Atom icon = A(m_dpy).netWmIcon;
    if (data.empty())
        XDeleteProperty(m_dpy, xw, icon);
    else
        XChangeProperty(m_dpy, xw, icon, XA_CARDINAL, 32, PropModeReplace, (unsigned char*)data.data(),
                        (int)data.size());
}

std::vector<Atom> XServer::StatesOf(HWND hwnd)
{
    const Atoms& a = A(m_dpy);
    LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    LONG exStyle = GetWindowLongW(hwnd, GWL_EXSTYLE);
    std::vector<Atom> states;
    if (exStyle & WS_EX_TOPMOST) states.push_back(a.stateAbove);
    // An owned window whose owner is disabled is a modal dialog.
    HWND owner = GetWindow(hwnd, GW_OWNER);
    if (owner && !IsWindowEnabled(owner)) states.push_back(a.stateModal);
    // A popup without a caption that covers its whole monitor is full-screen.
    RECT r{};
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if ((style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION && GetWindowRect(hwnd, &r) &&
        GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &mi) && memcmp(&r, &mi.rcMonitor, sizeof r) == 0)
        states.push_back(a.stateFullscreen);
    for (Atom s : MaximizedStatesOf(hwnd))
        states.push_back(s);
    return states;
}

std::vector<Atom> XServer::MaximizedStatesOf(HWND hwnd)
{
    if (!(GetWindowLongW(hwnd, GWL_STYLE) & WS_MAXIMIZE)) return {};
    return {A(m_dpy).stateMaximizedVert, A(m_dpy).stateMaximizedHorz};
}

void XServer::UpdateIconic(HWND hwnd)
{
    const bool iconic = IsIconic(hwnd) != FALSE;
    Window xw = 0;
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_windows.find(hwnd);
        if (it == m_windows.end() || !it->second.mapped || it->second.iconic == iconic) return;
        it->second.iconic = iconic;
        xw = it->second.xw;
    }
    if (iconic)
    {
        // Only a window manager iconifies (and gives the window back from its task bar); without
        // one the window stays as it is, and so does the window layer.
        char name[16];
        snprintf(name, sizeof name, "WM_S%d", m_screen);
        if (XGetSelectionOwner(m_dpy, XInternAtom(m_dpy, name, False)) == None)
        {
            PostMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
            return;
        }
        XIconifyWindow(m_dpy, xw, m_screen); // WM_CHANGE_STATE to the window manager
    }
    else
    {
        // Mapping an iconic window is how a program restores it.
        XMapRaised(m_dpy, xw);
        SendToWindowManager(xw, A(m_dpy).netActiveWindow, 1, CurrentTime, 0, 0, 0);
    }
    XFlush(m_dpy);
}

void XServer::HandleWmState(HWND hwnd, Window xw)
{
    const Atoms& a = A(m_dpy);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long state = -1;
    if (XGetWindowProperty(m_dpy, xw, a.wmState, 0, 2, False, a.wmState, &type, &format, &items, &after, &data) ==
            Success &&
        data)
    {
        if (format == 32 && items >= 1) state = reinterpret_cast<long*>(data)[0];
        XFree(data);
    }
    if (state != NormalState && state != IconicState) return;
    const bool iconic = state == IconicState;
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_windows.find(hwnd);
        if (it == m_windows.end()) return;
        it->second.iconic = iconic; // what the window layer is told next is no news to the server
    }
    if (iconic && !IsIconic(hwnd))
        ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
    else if (!iconic && IsIconic(hwnd))
        ShowWindow(hwnd, SW_RESTORE);
}

void XServer::SetOpacity(HWND hwnd, Window xw)
{
    Atom opacity = A(m_dpy).netWmOpacity;
    BYTE alpha = 255;
    DWORD flags = 0;
    if ((GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) &&
        GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags) && (flags & LWA_ALPHA) && alpha != 255)
    {
        // The compositor's scale: 0xFFFFFFFF is opaque.
        long value = (long)((unsigned long)alpha * 0xFFFFFFFFul / 255);
        XChangeProperty(m_dpy, xw, opacity, XA_CARDINAL, 32, PropModeReplace, (unsigned char*)&value, 1);
    }
    else
        XDeleteProperty(m_dpy, xw, opacity);
}

void XServer::UpdateStates(HWND hwnd)
{
    std::vector<Atom> now = StatesOf(hwnd), was;
    Window xw = 0;
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_windows.find(hwnd);
        if (it == m_windows.end() || !it->second.mapped) return;
        xw = it->second.xw;
        was = it->second.states;
        it->second.states = now;
    }
    Atom state = A(m_dpy).netWmState;
    // The protocol's actions: 0 removes, 1 adds; source 1 is a normal application.
    for (Atom s : was)
        if (std::find(now.begin(), now.end(), s) == now.end()) SendToWindowManager(xw, state, 0, (long)s, 0, 1, 0);
    for (Atom s : now)
        if (std::find(was.begin(), was.end(), s) == was.end()) SendToWindowManager(xw, state, 1, (long)s, 0, 1, 0);
}

void XServer::StateChanged(HWND hwnd)
{
    std::vector<HWND> shown;
    {
        std::lock_guard<std::mutex> g(m_lock);
        for (const auto& [h, w] : m_windows)
            if (w.mapped) shown.push_back(h);
    }
    for (HWND h : shown)
        if (h == hwnd || GetWindow(h, GW_OWNER) == hwnd) UpdateStates(h);
    UpdateIconic(hwnd);
    if (Window xw = WindowOf(hwnd))
    {
        SetOpacity(hwnd, xw);
        SetName(hwnd, xw);
        XFlush(m_dpy);
    }
}

void XServer::WindowChanged(HWND hwnd, const RECT& r, BOOL visible)
{
    // A window destroyed, or made a child of another (whose X window shows it from then on).
    if (!IsWindow(hwnd) || (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
    {
        XWin gone;
        {
            std::lock_guard<std::mutex> g(m_lock);
            auto it = m_windows.find(hwnd);
            if (it == m_windows.end()) return;
            gone = it->second;
            m_windows.erase(it);
            m_byX.erase(gone.xw);
        }
        // The server sends no focus event for a window it destroys: the pump asks where the focus went.
        if (gone.xFocused) m_focusMoved = true;
        // After the callbacks' client data is gone from the map; a context of a method that
        // is gone is not Xlib's to destroy any more (or would wait on the dead server).
        if (gone.xic && InputMethodAlive())
        {
            XDestroyIC(gone.xic);
            if (gone.fontSet) XFreeFontSet(m_dpy, gone.fontSet);
        }
        else if (!gone.xic && gone.fontSet)
            XFreeFontSet(m_dpy, gone.fontSet);
        else if (gone.preedit)
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_deadPreedits.push_back(gone.preedit);
        }
        DropImage(gone);
        if (gone.last) cairo_surface_destroy(gone.last);
        XDestroyWindow(m_dpy, gone.xw);
        XFlush(m_dpy);
        return;
    }
    bool fresh = false;
    XWin created;
    {
        std::lock_guard<std::mutex> g(m_lock);
        fresh = m_windows.find(hwnd) == m_windows.end();
    }
    if (fresh)
    {
        if (!visible) return; // a window that was never shown needs no X window yet
        CreateX(hwnd, created, r);
        std::lock_guard<std::mutex> g(m_lock);
        m_windows[hwnd] = created;
        m_byX[created.xw] = hwnd;
    }
    Window xw = 0;
    bool map = false, unmap = false, move = false;
    {
        std::lock_guard<std::mutex> g(m_lock);
        XWin& w = m_windows[hwnd];
        xw = w.xw;
        move = fresh || memcmp(&w.rect, &r, sizeof r) != 0;
        w.rect = r;
        map = visible && !w.mapped;
        unmap = !visible && w.mapped;
        w.mapped = visible;
    }
    // The window manager hears of a new state before the new place (a maximised window's
    // place is then its to give, and a restored one's is ours again).
    if (move && visible && !map) UpdateStates(hwnd);
    if (move && visible && !fresh && (GetWindowLongW(hwnd, GWL_STYLE) & WS_MAXIMIZE) &&
        WindowManagerSupports(A(m_dpy).stateMaximizedVert))
        move = false;
    if (move)
    {
        {
            // Configure events the server made before this request are older than this place.
            std::lock_guard<std::mutex> g(m_lock);
            m_windows[hwnd].moveSerial = NextRequest(m_dpy);
        }
        XMoveResizeWindow(m_dpy, xw, r.left, r.top, std::max<LONG>(1, r.right - r.left),
                          std::max<LONG>(1, r.bottom - r.top));
    }
    if (map)
    {
        SetHints(hwnd, xw);
        XMapRaised(m_dpy, xw);
        bool activate = false;
        {
            std::lock_guard<std::mutex> g(m_lock);
            activate = m_activateOnMap == hwnd;
            if (activate) m_activateOnMap = nullptr;
        }
        if (activate) SendToWindowManager(xw, A(m_dpy).netActiveWindow, 1, CurrentTime, 0, 0, 0);
    }
    if (unmap) XUnmapWindow(m_dpy, xw);
    XFlush(m_dpy);
}

void XServer::DropImage(XWin& w)
{
    if (!w.image) return;
    if (w.shared)
    {
        XShmDetach(m_dpy, &w.shm);
        XSync(m_dpy, False);
        shmdt(w.shm.shmaddr);
    }
    XDestroyImage(w.image); // frees the plain image's buffer; the shared one is detached above
    w.image = nullptr;
    w.shared = false;
}

bool XServer::EnsureImage(XWin& w, int width, int height)
{
    bool wantShared = m_shmAvailable && !forcePlain.load();
    if (w.image && w.image->width == width && w.image->height == height && w.shared == wantShared)
        return true;
    DropImage(w);
    if (wantShared)
    {
        XImage* image = XShmCreateImage(m_dpy, m_visual, m_depth, ZPixmap, nullptr, &w.shm, width, height);
        if (image)
        {
            w.shm.shmid = shmget(IPC_PRIVATE, (size_t)image->bytes_per_line * height, IPC_CREAT | 0600);
            if (w.shm.shmid >= 0)
            {
                w.shm.shmaddr = image->data = (char*)shmat(w.shm.shmid, nullptr, 0);
                w.shm.readOnly = False;
                TakeLastError();
                bool attached = image->data != (char*)-1 && XShmAttach(m_dpy, &w.shm);
                XSync(m_dpy, False);
                // Marked for removal now: the segment goes when both sides detach, even after a crash.
                shmctl(w.shm.shmid, IPC_RMID, nullptr);
                if (attached && TakeLastError() == 0)
                {
                    w.image = image;
                    w.shared = true;
                    return true;
                }
                // A server on another host cannot attach our memory: plain images from now on.
                if (image->data != (char*)-1) shmdt(image->data);
                m_shmAvailable = false;
            }
            image->data = nullptr;
            XDestroyImage(image);
        }
    }
    char* data = (char*)calloc((size_t)width * height, 4);
    if (!data) return false;
    w.image = XCreateImage(m_dpy, m_visual, m_depth, ZPixmap, 0, data, width, height, 32, width * 4);
    if (!w.image)
    {
        free(data);
        return false;
    }
    return true;
}

void XServer::Present(HWND hwnd, cairo_surface_t* surface, const RECT& changed)
{
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_windows.find(hwnd);
    if (it == m_windows.end() || !surface) return;
    XWin& w = it->second;
    if (w.last != surface)
    {
        if (w.last) cairo_surface_destroy(w.last);
        w.last = cairo_surface_reference(surface);
    }
    int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    RECT c = ClipTo(changed, width, height);
    if (c.right <= c.left || c.bottom <= c.top) return;
    if (!EnsureImage(w, width, height)) return;
    cairo_surface_flush(surface);
    const unsigned char* src = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // ARGB32 in memory is the 24-bit visual's own 32-bit pixel on a little-endian machine.
    for (LONG y = c.top; y < c.bottom; ++y)
        memcpy(w.image->data + (size_t)y * w.image->bytes_per_line + c.left * 4,
               src + (size_t)y * stride + c.left * 4, (size_t)(c.right - c.left) * 4);
    if (w.shared)
    {
        XShmPutImage(m_dpy, w.xw, m_gc, w.image, c.left, c.top, c.left, c.top, c.right - c.left,
                     c.bottom - c.top, False);
        // The server reads the segment after the request: the next copy must wait for it.
        XSync(m_dpy, False);
    }
    else
    {
        XPutImage(m_dpy, w.xw, m_gc, w.image, c.left, c.top, c.left, c.top, c.right - c.left,
                  c.bottom - c.top);
        XFlush(m_dpy);
    }
    w.lastShared = w.shared;
    WakeIfQueued();
}

void XServer::PresentMove(HWND hwnd, cairo_surface_t* surface, const RECT* moved, int count, int dx, int dy)
{
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_windows.find(hwnd);
        if (it == m_windows.end() || !surface) return;
        XWin& w = it->second;
        // Only pixels the server was given from this very surface may be moved there.
        if (w.last == surface)
        {
            const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
            bool copied = false;
            for (int i = 0; i < count; ++i)
            {
                const RECT c = ClipTo(moved[i], width, height);
                if (c.right <= c.left || c.bottom <= c.top) continue;
                XCopyArea(m_dpy, w.xw, w.xw, m_gc, c.left - dx, c.top - dy, c.right - c.left, c.bottom - c.top, c.left,
                          c.top);
                copied = true;
            }
            if (copied)
            {
                XFlush(m_dpy);
                movesCopied.fetch_add(1);
            }
            WakeIfQueued();
            return;
        }
    }
    for (int i = 0; i < count; ++i) Present(hwnd, surface, moved[i]);
}

void XServer::Reexpose(HWND hwnd, const RECT& area)
{
    cairo_surface_t* last = nullptr;
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_windows.find(hwnd);
        if (it == m_windows.end() || !it->second.last) return;
        last = cairo_surface_reference(it->second.last);
    }
    Present(hwnd, last, area);
    cairo_surface_destroy(last);
}

Cursor XServer::CursorOf(HCURSOR cursor)
{
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_cursors.find(cursor);
        if (it != m_cursors.end()) return it->second;
    }
    Cursor made = 0;
    PLATFORM_ICON_PIXELS p{};
    if (!cursor)
    {
        // No cursor: an empty one-pixel shape.
        Pixmap blank = XCreatePixmap(m_dpy, m_root, 1, 1, 1);
        XColor black{};
        made = XCreatePixmapCursor(m_dpy, blank, blank, &black, &black, 0, 0);
        XFreePixmap(m_dpy, blank);
    }
    else if (UINT id = PlatformCursorId(cursor))
    {
        static const struct
        {
            UINT id;
            unsigned int shape;
        } shapes[] = {{32512, XC_left_ptr},          {32513, XC_xterm},
                      {32514, XC_watch},             {32515, XC_crosshair},
                      {32516, XC_sb_up_arrow},       {32642, XC_bottom_right_corner},
                      {32643, XC_bottom_left_corner}, {32644, XC_sb_h_double_arrow},
                      {32645, XC_sb_v_double_arrow}, {32646, XC_fleur},
                      {32648, XC_X_cursor},          {32649, XC_hand2},
                      {32650, XC_watch},             {32651, XC_question_arrow}};
        unsigned int shape = XC_left_ptr;
        for (auto& s : shapes)
            if (s.id == id) shape = s.shape;
        made = XCreateFontCursor(m_dpy, shape);
    }
    else if (PlatformGetIconPixels(cursor, &p))
    {
        // Our own picture, premultiplied ARGB as the render extension takes it.
        XRenderPictFormat* format = XRenderFindStandardFormat(m_dpy, PictStandardARGB32);
        if (format)
        {
            Pixmap pixmap = XCreatePixmap(m_dpy, m_root, (unsigned)p.width, (unsigned)p.height, 32);
            std::vector<DWORD> pixels(p.argb, p.argb + (size_t)p.width * p.height);
            XImage* image = XCreateImage(m_dpy, nullptr, 32, ZPixmap, 0, reinterpret_cast<char*>(pixels.data()),
                                         (unsigned)p.width, (unsigned)p.height, 32, p.width * 4);
            GC gc = XCreateGC(m_dpy, pixmap, 0, nullptr);
            XPutImage(m_dpy, pixmap, gc, image, 0, 0, 0, 0, (unsigned)p.width, (unsigned)p.height);
            XFreeGC(m_dpy, gc);
            image->data = nullptr; // the vector's
            XDestroyImage(image);
            Picture picture = XRenderCreatePicture(m_dpy, pixmap, format, 0, nullptr);
            made = XRenderCreateCursor(m_dpy, picture, (unsigned)p.hotspot.x, (unsigned)p.hotspot.y);
            XRenderFreePicture(m_dpy, picture);
            XFreePixmap(m_dpy, pixmap);
        }
    }
    if (!made) made = XCreateFontCursor(m_dpy, XC_left_ptr);
    std::lock_guard<std::mutex> g(m_lock);
    // Handles are never reused, so what was made of one stays right.
    return m_cursors.emplace(cursor, made).first->second;
}

void XServer::SetCursor(HCURSOR cursor)
{
    Cursor xc = CursorOf(cursor);
    std::vector<Window> windows;
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_cursor = xc;
        for (auto& w : m_windows)
            windows.push_back(w.second.xw);
    }
    for (Window w : windows)
        XDefineCursor(m_dpy, w, xc);
    XFlush(m_dpy);
}

void XServer::SetGrab(HWND topLevel)
{
    // The keyboard goes with the pointer of a move or size: the move's own grab of that window
    // keeps it, any later change of the grab ends the move and gives it back.
    Window keyboard = 0;
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = topLevel ? m_windows.find(topLevel) : m_windows.end();
        if (m_keyboardGrab && m_keyboardArmed && it != m_windows.end() && it->second.xw == m_keyboardGrab)
            m_keyboardArmed = false;
        else
            std::swap(keyboard, m_keyboardGrab);
    }
    if (keyboard) XUngrabKeyboard(m_dpy, CurrentTime);
    Window xw = topLevel ? WindowOf(topLevel) : 0;
    if (topLevel && !xw) return;
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_grabTop = xw;
    }
    RegrabPointer();
}

void XServer::SendToWindowManager(Window xw, Atom type, long l0, long l1, long l2, long l3, long l4)
{
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = xw;
    ev.xclient.message_type = type;
    ev.xclient.format = 32;
    long data[5] = {l0, l1, l2, l3, l4};
    for (int i = 0; i < 5; ++i)
        ev.xclient.data.l[i] = data[i];
    XSendEvent(m_dpy, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    XFlush(m_dpy);
}

void XServer::Activated(HWND topLevel)
{
    Window xw = 0;
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_windows.find(topLevel);
        const bool mapped = it != m_windows.end() && it->second.mapped;
        // A window activated before it shows asks when it maps (the focus cannot go to it before).
        m_activateOnMap = mapped ? nullptr : topLevel;
        if (mapped) xw = it->second.xw;
    }
    if (!xw) return;
    // Source 1: a normal application asking.
    SendToWindowManager(xw, A(m_dpy).netActiveWindow, 1, CurrentTime, 0, 0, 0);
}

BOOL XServer::BeginMoveSize(HWND topLevel, UINT hitTest, POINT p)
{
    Window xw = WindowOf(topLevel);
    if (!xw) return FALSE;
    const Atoms& a = A(m_dpy);
    // The protocol's directions: the eight borders from the top-left corner clockwise, then moving.
    static const struct
    {
        UINT hit;
        long direction;
    } directions[] = {{HTTOPLEFT, 0}, {HTTOP, 1},        {HTTOPRIGHT, 2}, {HTRIGHT, 3}, {HTBOTTOMRIGHT, 4},
                      {HTBOTTOM, 5},  {HTBOTTOMLEFT, 6}, {HTLEFT, 7},     {HTCAPTION, 8}};
    long direction = -1;
    for (auto& d : directions)
        if (d.hit == hitTest) direction = d.direction;
    if (direction < 0) return FALSE;
    // Only a window manager that says it moves windows this way is asked to.
    if (!WindowManagerSupports(a.netWmMoveResize))
    {
        // The window layer moves the window itself with the pointer grabbed: the keyboard comes
        // along until the grab ends, so that Escape reaches the move wherever the X focus is.
        if (XGrabKeyboard(m_dpy, xw, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess)
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_keyboardGrab = xw;
            m_keyboardArmed = true;
        }
        return FALSE;
    }
    // A click already over (a quick click, the first of a double click) moves nothing: a move
    // asked for now would wait for a release that has come and gone.
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    if (XQueryPointer(m_dpy, m_root, &root, &child, &rootX, &rootY, &x, &y, &mask) && !(mask & Button1Mask))
        return TRUE;
    // The press grabbed the pointer for us: the window manager takes it from here.
    XUngrabPointer(m_dpy, CurrentTime);
    SendToWindowManager(xw, a.netWmMoveResize, p.x, p.y, direction, Button1, 1);
    return TRUE;
}

bool XServer::WindowManagerSupports(Atom feature)
{
    const Atoms& a = A(m_dpy);
    Atom type;
    int format;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    bool supported = false;
    if (XGetWindowProperty(m_dpy, m_root, a.netSupported, 0, 4096, False, XA_ATOM, &type, &format, &items, &after,
                           &data) == Success &&
        data)
    {
        const long* atoms = reinterpret_cast<const long*>(data);
        for (unsigned long i = 0; i < items; ++i)
            supported = supported || (Atom)atoms[i] == feature;
        XFree(data);
    }
    return supported;
}

void XServer::HandleConfigure(XConfigureEvent& ev)
{
    HWND hwnd = HwndOf(ev.window);
    if (!hwnd) return;
    // A real event of a reparented window is relative to its frame: ask where it is on the root.
    int x = ev.x, y = ev.y;
    Window child;
    if (!ev.send_event) XTranslateCoordinates(m_dpy, ev.window, m_root, 0, 0, &x, &y, &child);
    RECT r{x, y, x + ev.width, y + ev.height};
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_windows.find(hwnd);
        if (it == m_windows.end() || ev.serial < it->second.moveSerial ||
            memcmp(&it->second.rect, &r, sizeof r) == 0)
            return;
        it->second.rect = r; // what the window layer is told next is no news to the server
    }
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void XServer::WarpPointer(POINT p)
{
    XWarpPointer(m_dpy, None, m_root, 0, 0, 0, 0, p.x, p.y);
    XFlush(m_dpy);
}

std::unique_ptr<PlatformWaiter> XServer::CreateWaiter()
{
    return std::make_unique<Waiter>(*this);
}

void XServer::AddWaiter(Waiter* w)
{
    std::lock_guard<std::mutex> g(m_waitersLock);
    m_waiters.insert(w);
}

void XServer::RemoveWaiter(Waiter* w)
{
    std::lock_guard<std::mutex> g(m_waitersLock);
    m_waiters.erase(w);
}

void XServer::WakeIfQueued()
{
    if (XEventsQueued(m_dpy, QueuedAlready) == 0) return;
    std::lock_guard<std::mutex> g(m_waitersLock);
    for (Waiter* w : m_waiters)
        w->Wake();
}

Window XServer::WindowOf(HWND hwnd)
{
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_windows.find(hwnd);
    return it == m_windows.end() ? 0 : it->second.xw;
}

HWND XServer::HwndOf(Window xw)
{
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_byX.find(xw);
    return it == m_byX.end() ? nullptr : it->second;
}

bool XServer::LastShared(HWND hwnd)
{
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_windows.find(hwnd);
    return it != m_windows.end() && it->second.lastShared;
}

cairo_surface_t* XServer::ReadScreen(const RECT& area)
{
    int width = std::max<LONG>(1, area.right - area.left), height = std::max<LONG>(1, area.bottom - area.top);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    ReadScreenInto(out, area.left, area.top);
    return out;
}

void XServer::ReadScreenInto(cairo_surface_t* out, int left, int top)
{
    int width = cairo_image_surface_get_width(out), height = cairo_image_surface_get_height(out);
    XSync(m_dpy, False);
    XImage* image = XGetImage(m_dpy, m_root, left, top, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
    WakeIfQueued();
    if (!image) return;
    cairo_surface_flush(out);
    unsigned char* dst = cairo_image_surface_get_data(out);
    int stride = cairo_image_surface_get_stride(out);
    // The 24-bit visual's 32-bit pixels are ARGB32 rows already on a little-endian machine.
    bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst && image->red_mask == 0xFF0000 &&
                  image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
    for (int y = 0; y < height; ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(dst + (size_t)y * stride);
        const auto* src = reinterpret_cast<const uint32_t*>(image->data + (size_t)y * image->bytes_per_line);
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | (direct ? src[x] : (uint32_t)XGetPixel(image, x, y));
    }
    cairo_surface_mark_dirty(out);
    XDestroyImage(image);
}

XServer* TheServer()
{
    return g_screen.load();
}

} // namespace x11

using namespace x11;

BOOL PlatformUseDisplay()
{
    if (g_screen.load()) return TRUE;
    const char* name = getenv("DISPLAY");
    if (!name || !*name) return FALSE;
    XInitThreads();
    Display* dpy = XOpenDisplay(name);
    if (!dpy)
    {
        PlatformDiagnostic("x11", "cannot open display %s: staying headless", name);
        return FALSE;
    }
    InstallErrorHandler();
    // The screen lives as long as the process's windows: it is never freed.
    auto* screen = new XServer(dpy);
    if (!PlatformSetUserBackend(screen))
    {
        delete screen;
        XCloseDisplay(dpy);
        PlatformDiagnostic("x11", "the window layer started before the display was chosen: staying headless");
        return FALSE;
    }
    g_screen.store(screen);
    StartClipboardBridge(name);
    StartDragSource(name);
    // Screen device contexts read what the server shows.
    GdiSetScreenReader([](cairo_surface_t* surface) {
        if (XServer* s = g_screen.load()) s->ReadScreenInto(surface, 0, 0);
    });
    PlatformSetCursorNotifier([](HCURSOR cursor) {
        if (XServer* s = g_screen.load()) s->SetCursor(cursor);
    });
    return TRUE;
}

BOOL PlatformX11Active()
{
    return g_screen.load() ? TRUE : FALSE;
}

void PlatformX11ForcePlainImages(BOOL plain)
{
    if (XServer* s = g_screen.load()) s->forcePlain.store(plain != FALSE);
}

BOOL PlatformX11PresentedThroughShm(HWND topLevel)
{
    XServer* s = g_screen.load();
    return s && s->LastShared(topLevel) ? TRUE : FALSE;
}

unsigned long PlatformX11WindowOf(HWND topLevel)
{
    XServer* s = g_screen.load();
    return s ? s->WindowOf(topLevel) : 0;
}

cairo_surface_t* PlatformX11ReadScreen(const RECT& area)
{
    XServer* s = g_screen.load();
    return s ? s->ReadScreen(area) : nullptr;
}

unsigned PlatformX11MovesCopied()
{
    XServer* s = g_screen.load();
    return s ? s->movesCopied.load() : 0;
}

unsigned PlatformX11KeysHandled()
{
    XServer* s = g_screen.load();
    return s ? s->keysHandled.load() : 0;
}

unsigned PlatformX11Sync()
{
    XServer* s = g_screen.load();
    if (!s) return 0;
    XSync(s->display(), False);
    const unsigned before = s->handled.load();
    s->Pump();
    return s->handled.load() - before;
}

void PlatformX11RefreshMonitors()
{
    if (XServer* s = g_screen.load()) s->RefreshMonitors(true);
}

int x11::XServer::KeyStateNow(int virtualKey)
{
    if (virtualKey == VK_LBUTTON || virtualKey == VK_RBUTTON || virtualKey == VK_MBUTTON)
    {
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;
        if (!XQueryPointer(m_dpy, m_root, &root, &child, &rootX, &rootY, &x, &y, &mask)) return -1;
        const unsigned int button = virtualKey == VK_LBUTTON ? Button1Mask : virtualKey == VK_MBUTTON ? Button2Mask : Button3Mask;
        return (mask & button) ? 1 : 0;
    }
    KeySym syms[2] = {0, 0};
    switch (virtualKey)
    {
    case VK_SHIFT:
        syms[0] = XK_Shift_L;
        syms[1] = XK_Shift_R;
        break;
    case VK_CONTROL:
        syms[0] = XK_Control_L;
        syms[1] = XK_Control_R;
        break;
    case VK_MENU:
        syms[0] = XK_Alt_L;
        syms[1] = XK_Alt_R;
        break;
    default:
        syms[0] = PlatformX11VkToKeysym((UINT)virtualKey);
        break;
    }
    if (!syms[0]) return -1;
    char keys[32] = {};
    XQueryKeymap(m_dpy, keys);
    bool known = false;
    for (KeySym sym : syms)
    {
        const KeyCode code = sym ? XKeysymToKeycode(m_dpy, sym) : 0;
        if (!code) continue;
        known = true;
        if (keys[code >> 3] & (1 << (code & 7))) return 1;
    }
    return known ? 0 : -1;
}
