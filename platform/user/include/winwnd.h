#pragma once
// Windows, window classes, message queues, timers, painting and hooks: the user side of the
// platform, as the framework and the program's own windows call it.
//
// Every window is an HWND of one process-wide table: an index plus a generation, so a handle
// of a destroyed window stays dead even after its slot is reused. Each thread that creates a
// window or asks for messages has one queue; a window belongs to the thread that created it,
// and its procedure always runs on that thread (a send from another thread waits there until
// the owner serves it). No lock is held while a procedure runs, so procedures may create,
// destroy, send and run nested message loops freely.
//
// Only top-level windows own a drawing surface; a child paints into its top-level window's
// surface, with the origin at its client area and clipped to its visible part. Drawing goes
// through platform/gdi. W names only.
#include "wintypes.h"
#include "winuser.h"

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
DECLARE_HANDLE(HHOOK);
typedef LRESULT(CALLBACK* HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------- messages

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
// Sent when the keyboard cues of a window change; the default procedure does nothing with it.
#define WM_UPDATEUISTATE 0x0128
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_SETCURSOR 0x0020
#define WM_GETMINMAXINFO 0x0024
#define WM_FONTCHANGE 0x001D
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_KEYLAST 0x0109
#define WM_COMMAND 0x0111
#define WM_CONTEXTMENU 0x007B
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
#define WM_MOUSEHWHEEL 0x020E
#define WM_MOUSELAST 0x020E
#define WM_PARENTNOTIFY 0x0210
#define WM_CAPTURECHANGED 0x0215
#define WM_USER 0x0400
#define WM_APP 0x8000

// Key state flags of mouse messages.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// WM_SIZE kinds.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// WM_NCHITTEST results.
#define HTERROR (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTMINBUTTON 8
#define HTMAXBUTTON 9
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18
#define HTCLOSE 20

struct MSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
    DWORD lPrivate;
};
typedef MSG* LPMSG;
typedef MSG* PMSG;

// ---------------------------------------------------------------- classes

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

struct WNDCLASSW
{
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};
struct WNDCLASSEXW
{
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
    HICON hIconSm;
};
typedef WNDCLASSW WNDCLASS;
typedef WNDCLASSEXW WNDCLASSEX;

// A class name is a string (compared without regard to case) or the atom RegisterClass gave.
// 0 (ERROR_CLASS_ALREADY_EXISTS) when the name is taken, (ERROR_INVALID_PARAMETER) without a
// procedure or a name, or with negative extra sizes.
ATOM WINAPI RegisterClassW(const WNDCLASSW* wc);
ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* wc);
#define RegisterClass RegisterClassW
#define RegisterClassEx RegisterClassExW
// FALSE (ERROR_CLASS_DOES_NOT_EXIST) for an unknown class, (ERROR_CLASS_HAS_WINDOWS) while
// windows of the class exist.
BOOL WINAPI UnregisterClassW(LPCWSTR className, HINSTANCE hInstance);
#define UnregisterClass UnregisterClassW
BOOL WINAPI GetClassInfoExW(HINSTANCE hInstance, LPCWSTR className, WNDCLASSEXW* wc);
// The same without the extended fields.
BOOL WINAPI GetClassInfoW(HINSTANCE hInstance, LPCWSTR className, WNDCLASSW* wc);
#define GetClassInfoEx GetClassInfoExW
int WINAPI GetClassNameW(HWND hwnd, LPWSTR name, int maxCount);
#define GetClassName GetClassNameW

#define GCLP_HBRBACKGROUND (-10)
#define GCLP_HCURSOR (-12)
#define GCLP_WNDPROC (-24)
#define GCL_STYLE (-26)
ULONG_PTR WINAPI GetClassLongPtrW(HWND hwnd, int index);
ULONG_PTR WINAPI SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value);
#define GetClassLongPtr GetClassLongPtrW
#define SetClassLongPtr SetClassLongPtrW

// ---------------------------------------------------------------- windows

#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_CHILDWINDOW WS_CHILD
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L
#define WS_EX_LAYERED 0x00080000L
#define WS_EX_COMPOSITED 0x02000000L
#define WS_EX_OVERLAPPEDWINDOW (WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE)

#define CW_USEDEFAULT ((int)0x80000000)

// Special window handles: HWND_BROADCAST reaches every top-level window of this process.
#define HWND_BROADCAST ((HWND)(ULONG_PTR)0xFFFF)
#define HWND_DESKTOP ((HWND)0)
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)(LONG_PTR)-1)
#define HWND_NOTOPMOST ((HWND)(LONG_PTR)-2)
#define HWND_MESSAGE ((HWND)(LONG_PTR)-3)

struct CREATESTRUCTW
{
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};
typedef CREATESTRUCTW* LPCREATESTRUCTW;
typedef CREATESTRUCTW CREATESTRUCT;
typedef CREATESTRUCTW* LPCREATESTRUCT;

struct MINMAXINFO
{
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};
typedef MINMAXINFO* LPMINMAXINFO;

struct WINDOWPOS
{
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};
typedef WINDOWPOS* LPWINDOWPOS;

struct NCCALCSIZE_PARAMS
{
    RECT rgrc[3];
    WINDOWPOS* lppos;
};
typedef NCCALCSIZE_PARAMS* LPNCCALCSIZE_PARAMS;

// Creation sends, in this order: WM_GETMINMAXINFO (overlapped and popup windows with a frame),
// WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY to the parent (a
// child without WS_EX_NOPARENTNOTIFY), then shows the window when WS_VISIBLE is set. Null when
// WM_NCCREATE answers FALSE or WM_CREATE answers -1 (the window is destroyed again), for an
// unknown class (ERROR_CLASS_DOES_NOT_EXIST) or a child without a valid parent
// (ERROR_INVALID_WINDOW_HANDLE). hMenu is a child's id.
HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
#define CreateWindowEx CreateWindowExW
inline HWND CreateWindowW(LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width, int height,
                          HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    return CreateWindowExW(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}
#define CreateWindow CreateWindowW

// Destroys the owned windows first, sends WM_PARENTNOTIFY to the parent, hides the window,
// sends WM_DESTROY to it and then to its children (parents first) and WM_NCDESTROY to the
// children before the window (children first). Only the owning thread may destroy a window
// (ERROR_ACCESS_DENIED otherwise).
BOOL WINAPI DestroyWindow(HWND hwnd);
BOOL WINAPI IsWindow(HWND hwnd);
BOOL WINAPI IsWindowVisible(HWND hwnd);
BOOL WINAPI IsWindowEnabled(HWND hwnd);
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable);

// The opacity of a WS_EX_LAYERED top-level window as the screen composes it (LWA_ALPHA: 0
// transparent .. 255 opaque). The window keeps the values; a screen with a compositor shows
// them. FALSE (ERROR_INVALID_PARAMETER) for a window without WS_EX_LAYERED, a child window or
// flags other than LWA_ALPHA and LWA_COLORKEY; the getter also fails before the first set.
#define LWA_COLORKEY 0x00000001
#define LWA_ALPHA 0x00000002
BOOL WINAPI SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags);
BOOL WINAPI GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags);
BOOL WINAPI IsChild(HWND parent, HWND hwnd);
HWND WINAPI GetParent(HWND hwnd);
HWND WINAPI SetParent(HWND child, HWND newParent);
HWND WINAPI GetDesktopWindow();

#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
// Siblings are kept in z-order, the topmost first.
HWND WINAPI GetWindow(HWND hwnd, UINT cmd);
#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3
HWND WINAPI GetAncestor(HWND hwnd, UINT flags);
HWND WINAPI GetTopWindow(HWND hwnd);

#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
#define GWLP_ID (-12)
// Pointer-sized here, as their GWLP_ names say.
#define GWL_WNDPROC GWLP_WNDPROC
#define GWL_USERDATA GWLP_USERDATA
#define GWL_ID GWLP_ID
#define GWL_HWNDPARENT GWLP_HWNDPARENT
#define GWL_HINSTANCE GWLP_HINSTANCE

// Indices >= 0 address the class's cbWndExtra bytes (ERROR_INVALID_INDEX past them).
// Changing GWLP_WNDPROC subclasses the window: the old procedure is returned for
// CallWindowProcW.
LONG_PTR WINAPI GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR WINAPI SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
LONG WINAPI GetWindowLongW(HWND hwnd, int index);
LONG WINAPI SetWindowLongW(HWND hwnd, int index, LONG value);
#define GetWindowLongPtr GetWindowLongPtrW
#define SetWindowLongPtr SetWindowLongPtrW
#define GetWindowLong GetWindowLongW
#define SetWindowLong SetWindowLongW
int WINAPI GetDlgCtrlID(HWND hwnd);
HWND WINAPI GetDlgItem(HWND parent, int id);

LRESULT WINAPI CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
#define CallWindowProc CallWindowProcW
// Text, closing, erasing with the class brush, WM_MOVE/WM_SIZE from WM_WINDOWPOSCHANGED, the
// non-client size, hit test and frame from the styles, WM_GETMINMAXINFO from the screen.
LRESULT WINAPI DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
#define DefWindowProc DefWindowProcW

BOOL WINAPI SetWindowTextW(HWND hwnd, LPCWSTR text);
int WINAPI GetWindowTextW(HWND hwnd, LPWSTR text, int maxCount);
int WINAPI GetWindowTextLengthW(HWND hwnd);
#define SetWindowText SetWindowTextW
#define GetWindowText GetWindowTextW
#define GetWindowTextLength GetWindowTextLengthW

// Non-client size from the styles.
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);

// ---------------------------------------------------------------- position and visibility

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOSENDCHANGING 0x0400

// Returns whether the window was visible before.
BOOL WINAPI ShowWindow(HWND hwnd, int cmd);

// Where a top-level window stands and where it returns to when restored (screen coordinates:
// this platform has no taskbar offset between work-area and screen coordinates).
#define WPF_SETMINPOSITION 0x0001
#define WPF_RESTORETOMAXIMIZED 0x0002
struct WINDOWPLACEMENT
{
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};
typedef WINDOWPLACEMENT* LPWINDOWPLACEMENT;
// showCmd is SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED or SW_SHOWNORMAL; rcNormalPosition is the
// window rectangle, or the one it had before it was maximised or minimised.
BOOL WINAPI GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
// The restored rectangle becomes rcNormalPosition and the window is shown with showCmd.
BOOL WINAPI SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);
// Sends WM_WINDOWPOSCHANGING (which may change the position), WM_NCCALCSIZE on a size or frame
// change, and WM_WINDOWPOSCHANGED (whose default sends WM_MOVE and WM_SIZE). Positions are in
// the parent's client coordinates (screen coordinates for top-level windows).
BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// Gives the window a shape (window coordinates; the window takes the region over, null for the
// whole rectangle): it paints and is hit only inside it. 0 for a bad window.
int WINAPI SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
// A copy of the shape into region; ERROR when the window has none.
int WINAPI GetWindowRgn(HWND hwnd, HRGN region);
BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// A batch of SetWindowPos calls: DeferWindowPos records one (null for a null batch or an invalid
// window, and the batch is then freed), EndDeferWindowPos applies them in order and frees it.
struct PLATFORM_DEFER_BATCH;
typedef PLATFORM_DEFER_BATCH* HDWP;
HDWP WINAPI BeginDeferWindowPos(int count);
HDWP WINAPI DeferWindowPos(HDWP batch, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL WINAPI EndDeferWindowPos(HDWP batch);
BOOL WINAPI BringWindowToTop(HWND hwnd);
// The window rectangle in screen coordinates; the client rectangle from (0, 0).
BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect);
BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect);
BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point);
BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point);
int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
// The deepest visible, enabled window at the screen point, or null.
HWND WINAPI WindowFromPoint(POINT point);

// The capture window of the process (mouse input goes there while set).
HWND WINAPI SetCapture(HWND hwnd);
BOOL WINAPI ReleaseCapture();
HWND WINAPI GetCapture();
BOOL WINAPI GetCursorPos(LPPOINT point);

// ---------------------------------------------------------------- message queues

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

#define QS_KEY 0x0001
#define QS_MOUSEMOVE 0x0002
#define QS_MOUSEBUTTON 0x0004
#define QS_POSTMESSAGE 0x0008
#define QS_TIMER 0x0010
#define QS_PAINT 0x0020
#define QS_SENDMESSAGE 0x0040
#define QS_MOUSE (QS_MOUSEMOVE | QS_MOUSEBUTTON)
#define QS_INPUT (QS_MOUSE | QS_KEY)
#define QS_ALLEVENTS (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT)
#define QS_ALLINPUT (QS_ALLEVENTS | QS_SENDMESSAGE)

// Messages of other threads' sends are served first, then come the posted messages, input,
// WM_QUIT, WM_PAINT and WM_TIMER (the last two made when due). hwnd null takes messages of
// every window of the thread and thread messages, (HWND)-1 only thread messages.
BOOL WINAPI PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits for a message; 0 for WM_QUIT, -1 for an invalid window filter.
BOOL WINAPI GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL WINAPI TranslateMessage(const MSG* msg);
LRESULT WINAPI DispatchMessageW(const MSG* msg);
#define PeekMessage PeekMessageW
#define GetMessage GetMessageW
#define DispatchMessage DispatchMessageW
// Waits until the queue has something new (serving sends meanwhile).
BOOL WINAPI WaitMessage();
// Waits at most `milliseconds` of the program clock for a message of the QS_* kinds in wakeMask
// to be in the queue (serving sends meanwhile): WAIT_OBJECT_0 + count when one is there, else
// WAIT_TIMEOUT. Only the queue is waited for here: count must be 0 (else WAIT_FAILED). While the
// clock is manual and nothing is there, the clock moves on by the time-out, as Sleep does, so a
// polling loop in a test ends instead of waiting for time that never comes.
DWORD WINAPI MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                       DWORD wakeMask);
// High word: the kinds of messages in the queue; low word: those added since the last look.
DWORD WINAPI GetQueueStatus(UINT flags);
DWORD WINAPI GetMessageTime();
DWORD WINAPI GetMessagePos();

// A send to a window of another thread waits until that thread serves it; meanwhile the sender
// serves sends addressed to itself, so two threads sending to each other do not deadlock.
// 0 when the window is or becomes invalid (its thread ends before answering).
LRESULT WINAPI SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
#define SendMessage SendMessageW
// Posted queues hold at most 10 000 messages (ERROR_NOT_ENOUGH_QUOTA past that).
BOOL WINAPI PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL WINAPI PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
#define PostMessage PostMessageW
#define PostThreadMessage PostThreadMessageW
void WINAPI PostQuitMessage(int exitCode);
BOOL WINAPI InSendMessage();

#define ERROR_NOT_ENOUGH_QUOTA 1816L
#define ERROR_CLASS_HAS_WINDOWS 1412L
#define ERROR_INVALID_THREAD_ID 1444L
#define ERROR_INVALID_HOOK_HANDLE 1404L

// ---------------------------------------------------------------- timers

#define USER_TIMER_MINIMUM 0x0000000A
#define USER_TIMER_MAXIMUM 0x7FFFFFFF
// On the program clock; the elapse is clamped to 10 ms .. USER_TIMER_MAXIMUM. A window timer
// (hwnd of the calling thread) returns its id; a thread timer (hwnd null) returns a new id.
// At most one WM_TIMER per timer waits in the queue; the next is due an elapse after the last
// was taken.
UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id);

// ---------------------------------------------------------------- painting

struct PAINTSTRUCT
{
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

// Rectangles are in client coordinates; null means the whole client area. Any thread may
// invalidate; the owning thread gets WM_PAINT. Children are invalidated with their parent unless
// it has WS_CLIPCHILDREN. A region that is not a rectangle invalidates its bounding box, and
// RDW_VALIDATE validates only rectangular regions (never more than asked).
BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL WINAPI InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect);
BOOL WINAPI RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
int WINAPI GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);
// Sends WM_PAINT at once when the update region is not empty.
BOOL WINAPI UpdateWindow(HWND hwnd);
// Sends WM_NCPAINT and WM_ERASEBKGND when due, validates the update region and gives a device
// context on the top-level window's surface: origin at the client area, clipped to the update
// region and the visible part. EndPaint reports the painted rectangle to the back end.
HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// The whole window (non-client area included); release it with ReleaseDC.
HDC WINAPI GetWindowDC(HWND hwnd);
// One window at a time may be locked while it is rebuilt; locking another fails (FALSE). Null
// unlocks: the window that was locked is invalidated whole, so that it shows what was done
// meanwhile. Painting is not held back during the lock: windows paint only on WM_PAINT here,
// which the rebuilding code does not wait for.
BOOL WINAPI LockWindowUpdate(HWND hwnd);
// Scrolls the client area's pixels (or the scroll rectangle's) by (dx, dy) on the window's
// surface. Only pixels within the clip rectangle (the client area when null) change: those moved
// from the scroll rectangle, whatever part of it was visible, keep their picture; the part of the
// scroll rectangle within the clip rectangle that no valid pixel reaches is "uncovered". Painting
// still due moves with the content. With SW_INVALIDATE the uncovered region joins the update
// region (SW_ERASE: and the background is to be erased); `update` (a region handle, may be null)
// and `updateRect` receive it either way. With SW_SCROLLCHILDREN the child windows that meet the
// scroll rectangle (all of them without one) move by (dx, dy) and are painted again; otherwise
// the children stay and their pixels are left alone. The thread's caret, when in the window,
// is off during the move and moves with the content when it lies in the scrolled area. Answers
// the uncovered region's kind (NULLREGION, SIMPLEREGION, COMPLEXREGION), ERROR for a bad handle.
#define SW_SCROLLCHILDREN 0x0001
#define SW_INVALIDATE 0x0002
#define SW_ERASE 0x0004
int WINAPI ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                          LPRECT updateRect, UINT flags);
// ScrollWindowEx with SW_INVALIDATE and SW_ERASE, and SW_SCROLLCHILDREN without a scroll
// rectangle.
BOOL WINAPI ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);

// ---------------------------------------------------------------- hooks

#define WH_MSGFILTER (-1)
#define WH_GETMESSAGE 3
#define WH_CALLWNDPROC 4
#define WH_CBT 5
#define WH_CALLWNDPROCRET 12
// Low-level keyboard hooks watch the whole desktop's keys: none is installed here
// (SetWindowsHookExW refuses it), so a program filters its own keys in its message loop.
#define WH_KEYBOARD_LL 13

#define HC_ACTION 0
#define HCBT_MOVESIZE 0
#define HCBT_MINMAX 1
#define HCBT_DESTROYWND 4
#define HCBT_ACTIVATE 5
#define HCBT_CREATEWND 3
#define HCBT_SETFOCUS 9

struct CBT_CREATEWNDW
{
    CREATESTRUCTW* lpcs;
    HWND hwndInsertAfter;
};
struct CWPSTRUCT
{
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};
struct CWPRETSTRUCT
{
    LRESULT lResult;
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};

// Whether the window is maximized (WS_MAXIMIZE) or minimized (WS_MINIMIZE); FALSE for a dead one.
BOOL WINAPI IsZoomed(HWND hwnd);
BOOL WINAPI IsIconic(HWND hwnd);

// Which messages lower-privileged processes may send: every process here runs as the same user
// in one session, so nothing is filtered; TRUE for MSGFLT_ADD and MSGFLT_REMOVE.
#define MSGFLT_ADD 1
#define MSGFLT_REMOVE 2
BOOL WINAPI ChangeWindowMessageFilter(UINT message, DWORD action);

// Hooks of this process only: threadId 0 hooks every thread, otherwise that thread. A hook runs
// on the thread that processes the message. WH_CBT answering non-zero to HCBT_CREATEWND or
// HCBT_DESTROYWND stops the creation or destruction.
HHOOK WINAPI SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId);
#define SetWindowsHookEx SetWindowsHookExW
BOOL WINAPI UnhookWindowsHookEx(HHOOK hook);
LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
