#pragma once
// Internals of the X11 screen: the connection, the X window of each top-level window, the
// pump that turns X events into the window layer's input.
//
// Locking: `lock` guards the window maps and images; it is never held while the window layer
// is called (the window layer calls us while it holds its own lock, in CreateSurface). The
// pump lock makes one thread at a time read and handle events, in the server's order; the
// handlers call the window layer without `lock`. Xlib runs with XInitThreads, so requests may
// come from any thread.
#include "platform/x11/include/x11_backend.h"
#include "platform/x11/src/x11_pen.h"
#include "platform/x11/src/x11_touch.h"
#include "platform/x11/src/x11_toucharea.h"
#include "windiag.h"
#include "winwnd.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <atomic>
#include <map>
#include <memory>
#include <vector>
#include <mutex>
#include <set>
#include <string>

namespace x11
{

class XServer;

// One window's composition as the input method draws it (on-the-spot), in code points as XIM
// counts them; handed to the window layer's input-method entry as it changes.
struct Preedit
{
    XServer* server = nullptr;
    HWND hwnd = nullptr;
    std::u32string text;
    std::vector<BYTE> attributes;
    int caret = 0;
    bool active = false; // the window layer has a composition open
    bool ending = false; // the input method ended it; a commit may still follow
    // The program dropped the composition: what the input method still sends of it is
    // ignored until its preedit is empty again or it starts or ends one.
    bool dropped = false;
};

// One top-level window's X side.
struct XWin
{
    Window xw = 0;
    RECT rect{};
    bool mapped = false;
    XImage* image = nullptr; // the staging image, the size of the last presented surface
    XShmSegmentInfo shm{};   // its memory when `shared`
    bool shared = false;
    bool lastShared = false;         // the last present went through shared memory
    cairo_surface_t* last = nullptr; // the last presented surface (a reference), for Expose
    XIC xic = nullptr;
    std::shared_ptr<Preedit> preedit;
    unsigned long moveSerial = 0; // the request that last moved or sized it
    std::vector<Atom> states;     // the _NET_WM_STATE atoms the window manager was last told
    bool xFocused = false;        // the X focus is in this window
    bool imeWanted = true;        // the window layer's focus window here has an input-method context
    bool icFocused = false;       // `xic` was last given the input method's focus
    // Over the spot: where the composition goes (the caret, window coordinates) and the font
    // set it is drawn in, ours to free once no context uses it.
    XPoint spot{};
    bool spotTaken = false; // the context took `spot`
    XFontSet fontSet = nullptr;
    int converting = -1; // what the program last asked (-1 never), for a context made later
    bool iconic = false;          // the window manager was asked to iconify it (or did)
};

// What a drag over one of our windows has said so far.
struct DragState
{
    Window source = 0;
    Window target = 0;     // our X window under the drag
    bool uriList = false;  // the source offers text/uri-list
    Atom text = 0;         // else the text type it offers that we read, or 0
    bool textOver = false; // the in-process target was told of the text drag
    bool textTaken = false; // and its last answer took it
    HWND accepter = nullptr;
    POINT at{};
};

// Text dropped and read, waiting for the target's drop after the pump.
struct TextDrop
{
    Window source = 0;
    Window target = 0;
    POINT at{};
    std::u16string text;
};

class Waiter;

class XServer : public PlatformUserBackend
{
public:
    explicit XServer(Display* dpy);
    ~XServer() override;
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    cairo_surface_t* CreateSurface(HWND topLevel, int width, int height) override;
    void WindowChanged(HWND topLevel, const RECT& screenRect, BOOL visible) override;
    void Present(HWND topLevel, cairo_surface_t* surface, const RECT& changed) override;
    // The server moves the window's pixels itself (XCopyArea); what it cannot copy comes back
    // as GraphicsExpose and is sent from the surface.
    void PresentMove(HWND topLevel, cairo_surface_t* surface, const RECT* moved, int count, int dx, int dy) override;
    void SetCursor(HCURSOR cursor) override;
    // Whether the X window shows one of this process's windows.
    bool IsOwnWindow(Window xw) { return HwndOf(xw) != nullptr; }
    void SetGrab(HWND topLevel) override;
    int GetMonitors(PLATFORM_MONITOR* monitors, int max) override;
    // The screen's XRandR modes, one per size, at the screen's pixel size in bits.
    int GetDisplayModes(PLATFORM_DISPLAYMODE* modes, int max) override;
    void SetImePosition(HWND hwnd, POINT caret) override;
    std::unique_ptr<PlatformWaiter> CreateWaiter() override;
    void WarpPointer(POINT screen) override;
    // An input-only window over the rectangle, lowest of the root's children, is the
    // confine-to window of our pointer grab.
    void ConfinePointer(const RECT* screen) override;
    void Activated(HWND topLevel) override;
    BOOL BeginMoveSize(HWND topLevel, UINT hitTest, POINT screen) override;
    void StateChanged(HWND topLevel) override;
    void ImeFocus(HWND topLevel, BOOL focused) override;
    // Resets the window's input context: the input method's preedit is dropped unread.
    void ImeCancel(HWND topLevel) override;
    // FALSE while an input method that draws its own composition serves the program.
    BOOL ImeAtCaret() override;
    // The preedit font set of an over-the-spot context, from the font's face and size.
    void SetImeFont(HWND hwnd, const LOGFONTW& font) override;
    // The context's preedit state, where the server keeps one; kept for the window otherwise.
    void SetImeConverting(HWND hwnd, BOOL converting) override;
    int ImeConverting(HWND hwnd) override;
    // What the window's context holds, read back from it (the test road).
    bool PreeditSpot(HWND topLevel, POINT* spot);
    std::string PreeditFontNames(HWND topLevel);
    int PreeditState(HWND topLevel);
    std::atomic<bool> refuseOnTheSpot{false};
    std::atomic<bool> keepsPreeditState{false}; // the server took a preedit state
    XIMStyle Style() const { return m_style.load(); }
    // From the server's key map and pointer.
    int KeyStateNow(int virtualKey) override;
    WCHAR KeyLetterOf(UINT scan, BOOL extended) override;
    BOOL ReadScreen(const RECT& area, cairo_surface_t* into) override
    {
        ReadScreenInto(into, area.left, area.top);
        return TRUE;
    }
    // TRUE while the input method serves the window: the X focus and a context are there, and
    // the window's input context (where it has one) was given the input method's focus.
    bool IcFocused(HWND topLevel);

    // Reads and handles what the server has sent; false when another thread is at it.
    bool Pump();
    Display* display() const { return m_dpy; }
    int fd() const { return m_fd; }
    void AddWaiter(Waiter* w);
    void RemoveWaiter(Waiter* w);
    // Wakes the waiters when Xlib has queued events that the descriptor no longer shows.
    void WakeIfQueued();

    std::atomic<bool> forcePlain{false};
    // Events read and handled so far (the test road's way to tell a quiet server).
    std::atomic<unsigned> handled{0};
    // Key events handed to the window layer so far (an input method's own included).
    std::atomic<unsigned> keysHandled{0};
    // Copies the server made of a window's own pixels for a scroll so far.
    std::atomic<unsigned> movesCopied{0};
    Window WindowOf(HWND hwnd);
    bool LastShared(HWND hwnd);
    cairo_surface_t* ReadScreen(const RECT& area);
    // Fills the image surface with the screen's pixels from (left, top) on.
    void ReadScreenInto(cairo_surface_t* out, int left, int top);
    void RefreshMonitors(bool announce);

private:
    // The X cursor showing a cursor handle, made at its first use.
    Cursor CursorOf(HCURSOR cursor);
    void Handle(XEvent& ev);
    void HandleKey(XKeyEvent& ev, HWND hwnd);
    void HandleButton(XButtonEvent& ev);
    // XInput2's events; touch contacts become WM_TOUCH for touch windows, else the left button.
    void HandleGeneric(XEvent& ev);
    void HandleTouch(int type, const XIDeviceEvent& e);
    // A pen's own device events become pointer messages of the window under it.
    void HandlePen(int type, const XIDeviceEvent& e);
    bool IsPen(int device) const;
    // How the touch device gives its contacts' sizes, asked of the server once per device.
    const XTouchAxes& TouchAxes(int device);
    // The touch samples the pump gathered, sent once it is done (a touch window may run a loop).
    void RunTouches();
    void SelectTouch(Window xw);
    // Touch events come with XInput 2.2.
    void OpenTouch();
    void HandleClientMessage(XClientMessageEvent& ev, HWND hwnd);
    void HandleSelection(XSelectionEvent& ev);
    // The window manager moved or sized one of our windows: the window layer follows.
    void HandleConfigure(XConfigureEvent& ev);
    // A request of the window-manager protocol about our window, sent to the root.
    void SendToWindowManager(Window xw, Atom type, long l0, long l1, long l2, long l3, long l4);
    void Reexpose(HWND hwnd, const RECT& area);
    HWND HwndOf(Window xw);
    void CreateX(HWND hwnd, XWin& w, const RECT& r);
    void SetHints(HWND hwnd, Window xw);
    // The _NET_WM_STATE atoms the window's styles and place call for.
    std::vector<Atom> StatesOf(HWND hwnd);
    // WM_NAME, WM_ICON_NAME, _NET_WM_NAME and _NET_WM_ICON_NAME from the window's text.
    void SetName(HWND hwnd, Window xw);
    // What a desktop knows a program's window by: WM_CLASS, WM_CLIENT_MACHINE, _NET_WM_PID,
    // WM_HINTS (takes the focus), WM_PROTOCOLS (deletion and pings).
    void SetIdentity(Window xw);
    // _NET_WM_ICON from the window class's icons (none without one).
    void SetIcon(HWND hwnd, Window xw);
    // The _NET_WM_STATE atoms of a maximised window.
    std::vector<Atom> MaximizedStatesOf(HWND hwnd);
    // A shown window minimised or restored by the program: the window manager is asked to
    // iconify it, or it is mapped again.
    void UpdateIconic(HWND hwnd);
    // Whether a window manager runs that lists the feature in _NET_SUPPORTED.
    bool WindowManagerSupports(Atom feature);
    // The window manager iconified or restored our window (its WM_STATE changed).
    void HandleWmState(HWND hwnd, Window xw);
    // _NET_WM_WINDOW_OPACITY from the window's layered attributes (none when opaque).
    void SetOpacity(HWND hwnd, Window xw);
    // A shown window's states changed: the window manager is asked to add and remove them.
    void UpdateStates(HWND hwnd);
    // Gives or takes the input context's focus as the X focus and the window layer say.
    void ApplyIcFocus(HWND hwnd);
    void DropImage(XWin& w);
    bool EnsureImage(XWin& w, int width, int height);
    // A client message of the drag protocol to the source (data.l[0] is our window).
    void SendToDragSource(Atom type, long l1, long l2, long l4);
    void SendXdndStatus(bool accept);
    void FinishDrop(bool accepted);
    // The text type offered among types, in our order of preference; 0 for none.
    Atom TextTypeOf(const Atom* types, unsigned long count);
    // The text drag's answer from the in-process target at the drag's point.
    bool TextDragOver();
    void TextDragLeave();
    // The converted text, kept for the target's drop once the pump is done (the drop may run
    // a modal loop); false when refused at once.
    bool TakeDropText(XSelectionEvent& ev);
    void RunTextDrop();
    void SendXdndFinished(Window source, Window target, bool accepted);
    void OpenInputMethod();
    bool TryOpenInputMethod();
    XIC CreateIc(XWin& w, HWND hwnd);
    // A font set for the names (null when the server has no font for any of them).
    XFontSet MakeFontSet(const std::string& names);
    // Sets one preedit attribute of the window's context; false without a live one.
    bool SetPreedit(HWND topLevel, const char* name, void* value);
    // The locale's language the input method was opened in, for the pump to announce (0 none).
    std::atomic<WORD> m_imLanguage{0};
    // The window's input context (null without one).
    XIC IcOf(HWND hwnd);
    static void InputMethodAppeared(Display*, XPointer self, XPointer);
    static void InputMethodGone(XIM, XPointer self, XPointer);
    // Opens the input method that appeared, or waits for the next after one went away.
    void InputMethodChanged();
    std::atomic<bool> m_imChanged{false}; // acted on by the pump thread
    bool m_imGone = false;    // pump thread only: the contexts died with the input method
    // Whether the input method's server still holds its selection, asked of the X server (a
    // bounded round trip) before any call Xlib would wait on the input method's answer for.
    // A server found gone is dropped as if it had said so, without talking to it.
    bool InputMethodAlive();
    std::atomic<Atom> m_imSelection{0}; // "@server=<name>"; 0 for Xlib's own (local) method
    std::atomic<Window> m_imOwner{0};   // its owner when the method was opened
    // A method found gone before Xlib said so: its contexts are no longer called (Xlib would
    // wait on them) and their callbacks' data is kept until Xlib has let go of them.
    XIM m_deadXim = nullptr;                        // under m_lock
    std::vector<std::shared_ptr<Preedit>> m_deadPreedits; // under m_lock
    std::atomic<bool> m_imDead{false};

    // The program gained or lost the X focus since it last said so: every top-level window is
    // told with WM_ACTIVATEAPP once the events read together are handled.
    void AppActivation();
    std::atomic<bool> m_focusMoved{false}; // set where a focused window goes, read by the pump
    // Activated before it showed on the server: the window manager is asked once it maps.
    HWND m_activateOnMap = nullptr; // under m_lock

    bool m_appActive = false;  // pump thread only: what the windows were last told

    // The desktop's look: the X resources (RESOURCE_MANAGER on the root) and the settings
    // manager's XSETTINGS. A change of either tells the windows that the system colours may
    // have changed. The manager's window is watched from its announcement (MANAGER on the root).
    void WatchSettingsManager();
    // True for an event of these (handled).
    bool HandleLookChange(const XEvent& ev);
    Atom m_settingsSelection = 0; // _XSETTINGS_S<screen>
    Atom m_settingsAtom = 0;      // _XSETTINGS_SETTINGS
    Atom m_resourcesAtom = 0;     // RESOURCE_MANAGER
    Atom m_managerAtom = 0;       // MANAGER
    Window m_settingsOwner = 0;   // pump thread only; 0 without a manager
    bool Commit(HWND hwnd, const std::u16string& text);
    void FlushEndedPreedits();

public:
    // The input method's steps for the window layer: the composition as drawn, or its end.
    void PreeditStep(Preedit& p, bool cancel, const std::u16string& result);
    BOOL InputMethodOpen() const { return m_xim ? TRUE : FALSE; }
    // The key the input method took last: the composition's steps arrive as that key.
    UINT imeKey = 0;

private:
    Display* m_dpy;
    int m_fd;
    int m_screen;
    Window m_root;
    Visual* m_visual;
    int m_depth;
    GC m_gc;
    bool m_shmAvailable;
    // Read by any thread; set on the pump thread as input methods come and go.
    std::atomic<XIM> m_xim{nullptr};
    std::atomic<XIMStyle> m_style{0};
    int m_randrEvent = -1;
    int m_fixesEvent = -1;
    // XInput2's major opcode when the server speaks 2.2 (touch), else -1.
    int m_xiOpcode = -1;
    // Pump thread only.
    XTouchContacts m_touch;
    std::map<int, XTouchAxes> m_touchAxes;
    // The pens found when the connection opened (their device ids), and their strokes.
    std::vector<int> m_penDevices;
    XPenStrokes m_pens;
    struct QueuedTouch
    {
        HWND target;
        TOUCHINPUT input;
    };
    std::vector<QueuedTouch> m_touches;

    std::mutex m_lock;
    std::map<HWND, XWin> m_windows;
    std::map<Window, HWND> m_byX;
    std::vector<PLATFORM_MONITOR> m_monitors;
    std::map<HCURSOR, Cursor> m_cursors;
    Cursor m_cursor = 0; // the one every window shows
    Window m_keyboardGrab = 0;   // the window moved or sized by hand that has the keyboard
    bool m_keyboardArmed = false; // its move has not grabbed the pointer yet
    // Pointer confinement: the top-level holding the grab (0 none), the confine-to window
    // (0 free); RegrabPointer grabs, changes or ends the grab from both.
    Window m_grabTop = 0;
    Window m_confine = 0;
    void RegrabPointer();

    std::mutex m_pumpLock;
    DragState m_drag;
    std::vector<TextDrop> m_textDrops; // read under the pump lock, dropped after it

    std::mutex m_waitersLock;
    std::set<Waiter*> m_waiters;
};

// The X11 screen once PlatformUseDisplay installed it (null before).
XServer* TheServer();

// The atoms the screen speaks, interned once.
struct Atoms
{
    Atom wmProtocols, wmDeleteWindow, motifHints, netWmName, utf8String, netWmWindowType, typeNormal,
        typeDialog, typePopup, netWmState, stateModal, stateAbove, stateFullscreen, netActiveWindow,
        netWmMoveResize, netSupported, netWmOpacity, netWorkarea, xdndAware,
        xdndEnter, xdndPosition, xdndStatus, xdndLeave, xdndDrop, xdndFinished, xdndSelection, xdndTypeList,
        xdndActionCopy, uriList, dropData, wmName, wmIconName, netWmIconName, netWmPid, netWmPing, netWmIcon,
        stateMaximizedVert, stateMaximizedHorz, wmChangeState, wmState;
};
const Atoms& A(Display* dpy);

// Makes the X server's CLIPBOARD selection this process's clipboard, on a connection of its
// own to `display`; false (the clipboard stays in the process) when it cannot connect.
bool StartClipboardBridge(const char* display);
// Makes this process's drags reach other programs' windows as an XDND source, on a connection
// of its own to `display`; false (drags stay in the process) when it cannot connect.
bool StartDragSource(const char* display);

// The WM_CLASS of the program's windows: PlatformX11SetClassHint's, else the program's file
// name and the same with a capital first letter (the convention for a class).
void ClassHint(std::string& name, std::string& cls);
// _NET_WM_ICON's data for the icons (null ones left out): for each, its width and height, then
// its pixels as non-premultiplied ARGB, top row first, one long each (the 32-bit property's
// items are longs on the client side). Empty when none has pixels.
std::vector<unsigned long> IconProperty(const HICON* icons, int count);

// The screen's own error handler records the last error instead of ending the process.
void InstallErrorHandler();
int TakeLastError();

// The rectangle of an image's dirty area, clipped to both sizes.
RECT ClipTo(const RECT& r, int width, int height);

} // namespace x11
