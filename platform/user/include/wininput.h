#pragma once
// Keyboard and mouse input, activation and the caret: how input reaches windows.
//
// Input enters only through the back end (PlatformInjectKey / PlatformInjectMouse in
// user_backend.h); SendInput, keybd_event and mouse_event feed that same entry, inside this
// process only. Two key states exist, as in Win32: the asynchronous one follows input as it is
// injected (GetAsyncKeyState), the synchronous one of each thread follows the key and mouse
// messages the thread has retrieved (GetKeyState, GetKeyboardState), so a handler sees the
// modifiers as they were when its message was typed.
//
// Mouse messages are made when the thread retrieves them: WM_NCHITTEST decides the area,
// WM_SETCURSOR the cursor (parent first), a press on an inactive window asks WM_MOUSEACTIVATE,
// and a second press within the double-click time and box becomes a double click for classes
// with CS_DBLCLKS. Moves coalesce while they wait. Disabled windows get no input.
//
// One caret per thread, blinking on the program clock; it is drawn by inverting pixels of the
// top-level surface and is hidden while its window paints, so painting leaves no trace.
#include "platform/user/include/winwnd.h"

// ---------------------------------------------------------------- messages

#define WM_ACTIVATEAPP 0x001C
#define WM_MOUSEACTIVATE 0x0021
#define WM_NCACTIVATE 0x0086
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCRBUTTONUP 0x00A5
#define WM_NCRBUTTONDBLCLK 0x00A6
#define WM_NCMBUTTONDOWN 0x00A7
#define WM_NCMBUTTONUP 0x00A8
#define WM_NCMBUTTONDBLCLK 0x00A9
#define WM_SYSDEADCHAR 0x0107
#define WM_UNICHAR 0x0109
#define WM_MOUSEHOVER 0x02A1
#define WM_MOUSELEAVE 0x02A3

#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

#define MA_ACTIVATE 1
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3
#define MA_NOACTIVATEANDEAT 4

#define WHEEL_DELTA 120
#define GET_WHEEL_DELTA_WPARAM(w) ((short)HIWORD(w))
#define GET_KEYSTATE_WPARAM(w) (LOWORD(w))

// ---------------------------------------------------------------- virtual keys

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
#define VK_LWIN 0x5B
#define VK_RWIN 0x5C
#define VK_APPS 0x5D
#define VK_NUMPAD0 0x60
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE
#define VK_PROCESSKEY 0xE5
#define VK_PACKET 0xE7

// ---------------------------------------------------------------- keyboard

// Negative (the high bit set) while the key is down as of the last key or mouse message the
// thread retrieved; the low bit is its toggle (Caps Lock on, or pressed an odd number of times).
SHORT WINAPI GetKeyState(int virtualKey);
// The same state for all 256 keys (0x80 down, 0x01 toggled).
BOOL WINAPI GetKeyboardState(PBYTE keyState);
BOOL WINAPI SetKeyboardState(const BYTE* keyState);
// 0x8000 while the key is down now (as injected), plus 0x0001 when it was pressed since the
// last call.
SHORT WINAPI GetAsyncKeyState(int virtualKey);

#define MAPVK_VK_TO_VSC 0
#define MAPVK_VSC_TO_VK 1
#define MAPVK_VK_TO_CHAR 2
#define MAPVK_VSC_TO_VK_EX 3
// Through the one keyboard layout here (US): set-1 scan codes and unshifted characters.
UINT WINAPI MapVirtualKeyW(UINT code, UINT mapType);
#define MapVirtualKey MapVirtualKeyW

// The key that types a character in the layout: the virtual key in the low byte, the shift
// state in the high byte (1 Shift, 2 Ctrl, 4 Alt); -1 when no key types it.
SHORT WINAPI VkKeyScanW(WCHAR ch);
#define VkKeyScan VkKeyScanW

DECLARE_HANDLE(HKL);
// The input language of the screen: Chinese (PRC), 0x0804, until PlatformSetInputLanguage
// changes it (a screen's input method does with its locale's language); the layout's low and
// high words are the language identifier. Keys map through
// the one US layout whatever the language.
HKL WINAPI GetKeyboardLayout(DWORD threadId);

// Key names for shortcut texts. MapVirtualKeyExW maps through the one US layout whatever the
// layout handle; GetKeyNameTextW names the key of a key message's lParam (set-1 scan code in
// bits 16-23, extended in bit 24) as the US layout names it ("Ctrl", "Page Down", "Num 0"; the
// letter keys by the screen's keymap where it keeps one), copying at most size - 1 characters
// and a terminator; 0 for an unknown key.
UINT WINAPI MapVirtualKeyExW(UINT code, UINT mapType, HKL layout);
#define MapVirtualKeyEx MapVirtualKeyExW
int WINAPI GetKeyNameTextW(LONG lParam, LPWSTR buffer, int size);
#define GetKeyNameText GetKeyNameTextW

#define WM_INPUTLANGCHANGEREQUEST 0x0050
#define WM_INPUTLANGCHANGE 0x0051

#define KEYEVENTF_EXTENDEDKEY 0x0001
#define KEYEVENTF_KEYUP 0x0002
#define KEYEVENTF_UNICODE 0x0004
#define KEYEVENTF_SCANCODE 0x0008

#define MOUSEEVENTF_MOVE 0x0001
#define MOUSEEVENTF_LEFTDOWN 0x0002
#define MOUSEEVENTF_LEFTUP 0x0004
#define MOUSEEVENTF_RIGHTDOWN 0x0008
#define MOUSEEVENTF_RIGHTUP 0x0010
#define MOUSEEVENTF_MIDDLEDOWN 0x0020
#define MOUSEEVENTF_MIDDLEUP 0x0040
#define MOUSEEVENTF_WHEEL 0x0800
#define MOUSEEVENTF_ABSOLUTE 0x8000

#define INPUT_MOUSE 0
#define INPUT_KEYBOARD 1
#define INPUT_HARDWARE 2

struct MOUSEINPUT
{
    LONG dx;
    LONG dy;
    DWORD mouseData;
    DWORD dwFlags;
    DWORD time;
    ULONG_PTR dwExtraInfo;
};
struct KEYBDINPUT
{
    WORD wVk;
    WORD wScan;
    DWORD dwFlags;
    DWORD time;
    ULONG_PTR dwExtraInfo;
};
struct HARDWAREINPUT
{
    DWORD uMsg;
    WORD wParamL;
    WORD wParamH;
};
struct INPUT
{
    DWORD type;
    union
    {
        MOUSEINPUT mi;
        KEYBDINPUT ki;
        HARDWAREINPUT hi;
    };
};
typedef INPUT* LPINPUT;

// Feeds the events to this process's input, in order; returns how many went in (0 with
// ERROR_INVALID_PARAMETER for a wrong cbSize). A KEYEVENTF_UNICODE event types wScan as one
// UTF-16 unit (VK_PACKET). Mouse moves are relative unless MOUSEEVENTF_ABSOLUTE, whose 0..65535
// span the primary screen.
UINT WINAPI SendInput(UINT count, LPINPUT inputs, int cbSize);
void WINAPI keybd_event(BYTE virtualKey, BYTE scan, DWORD flags, ULONG_PTR extraInfo);
void WINAPI mouse_event(DWORD flags, DWORD dx, DWORD dy, DWORD data, ULONG_PTR extraInfo);

// ---------------------------------------------------------------- mouse

// The double-click time on the program clock (500 ms unless set).
UINT WINAPI GetDoubleClickTime();
BOOL WINAPI SetDoubleClickTime(UINT ms);
// Moves the pointer as the user would: the window under it gets a mouse move.
BOOL WINAPI SetCursorPos(int x, int y);
// Confines the pointer to the rectangle (screen coordinates, right and bottom excluded), null
// frees it. Every position that arrives afterwards, injected or from the X server, and every
// SetCursorPos is clamped into it; a pointer outside is moved in at once.
BOOL WINAPI ClipCursor(const RECT* rect);
// The confining rectangle, or the whole screen when the pointer is free.
BOOL WINAPI GetClipCursor(RECT* rect);

#define TME_HOVER 0x00000001
#define TME_LEAVE 0x00000002
#define TME_QUERY 0x40000000
#define TME_CANCEL 0x80000000
#define HOVER_DEFAULT 0xFFFFFFFF

struct TRACKMOUSEEVENT
{
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};
typedef TRACKMOUSEEVENT* LPTRACKMOUSEEVENT;
// TME_LEAVE: one WM_MOUSELEAVE is posted when the pointer leaves the window (at once when it is
// not over it). TME_HOVER: one WM_MOUSEHOVER once the pointer has rested dwHoverTime ms of the
// program clock (HOVER_DEFAULT: 400) within a 4 x 4 pixel box over the window. TME_CANCEL ends
// the tracking asked for; TME_QUERY fills the structure. One tracked window per process.
BOOL WINAPI TrackMouseEvent(LPTRACKMOUSEEVENT track);

// ---------------------------------------------------------------- activation

// The active top-level window of the calling thread's input state, or null.
HWND WINAPI GetActiveWindow();
// Activates a top-level window of the calling thread: the window losing activation gets
// WM_NCACTIVATE and WM_ACTIVATE (WA_INACTIVE), the new one WM_NCACTIVATE and WM_ACTIVATE, whose
// default gives it the focus. Returns the previously active window.
HWND WINAPI SetActiveWindow(HWND hwnd);

// What WH_CBT's HCBT_ACTIVATE points to.
struct CBTACTIVATESTRUCT
{
    BOOL fMouse;
    HWND hWndActive;
};

// ---------------------------------------------------------------- caret

// One caret per thread. Width or height 0 is the border width (one pixel); a bitmap gives the
// shape (its lit pixels invert), (HBITMAP)1 a grey caret. It starts hidden: ShowCaret as many
// times as HideCaret was called (plus once after creation) shows it.
BOOL WINAPI CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL WINAPI DestroyCaret();
BOOL WINAPI ShowCaret(HWND hwnd);
BOOL WINAPI HideCaret(HWND hwnd);
// In the owning window's client coordinates.
BOOL WINAPI SetCaretPos(int x, int y);
BOOL WINAPI GetCaretPos(LPPOINT point);
// 530 ms unless set; INFINITE stops the blinking.
UINT WINAPI GetCaretBlinkTime();
BOOL WINAPI SetCaretBlinkTime(UINT ms);

// ---------------------------------------------------------------- touch and pen

#define WM_TOUCH 0x0240

#define TOUCHEVENTF_MOVE 0x0001
#define TOUCHEVENTF_DOWN 0x0002
#define TOUCHEVENTF_UP 0x0004
// Which optional fields of a contact hold values.
#define TOUCHINPUTMASKF_TIMEFROMSYSTEM 0x0001
#define TOUCHINPUTMASKF_EXTRAINFO 0x0002
#define TOUCHINPUTMASKF_CONTACTAREA 0x0004

#define TWF_FINETOUCH 0x00000001
#define TWF_WANTPALM 0x00000002

DECLARE_HANDLE(HTOUCHINPUT);

// One contact of a WM_TOUCH message; x and y in hundredths of a screen pixel.
struct TOUCHINPUT
{
    LONG x;
    LONG y;
    HANDLE hSource;
    DWORD dwID;
    DWORD dwFlags;
    DWORD dwMask;
    DWORD dwTime;
    ULONG_PTR dwExtraInfo;
    DWORD cxContact;
    DWORD cyContact;
};
typedef TOUCHINPUT* PTOUCHINPUT;

// A window gets WM_TOUCH instead of mouse messages made from touch once registered; FALSE for a
// window that is not one.
BOOL WINAPI RegisterTouchWindow(HWND hwnd, ULONG flags);
BOOL WINAPI UnregisterTouchWindow(HWND hwnd);
BOOL WINAPI IsTouchWindow(HWND hwnd, ULONG* flags);
// The contacts behind a WM_TOUCH's lParam; FALSE for a handle already closed.
BOOL WINAPI GetTouchInputInfo(HTOUCHINPUT input, UINT count, PTOUCHINPUT inputs, int size);
BOOL WINAPI CloseTouchInputHandle(HTOUCHINPUT input);

// The extra information of the input message retrieved last on this thread: mouse messages
// made from pen or touch carry a signature there (0xFF515700 under the mask 0xFFFFFF00).
LPARAM WINAPI GetMessageExtraInfo();

// Ours: the back ends deliver pen and touch as their own messages, so the extra information is
// 0 unless a test sets what the next mouse messages carry. PlatformSendTouchInput sends one
// WM_TOUCH with a handle over a copy of the contacts, closed after the window handled it
// unless the window closed it first; the window's answer.
void PlatformSetMessageExtraInfo(LPARAM extra);
LRESULT PlatformSendTouchInput(HWND hwnd, const TOUCHINPUT* inputs, UINT count);

// ---------------------------------------------------------------- pointer messages
// The platform's pointer messages: wParam's low word the pointer id, its high word the pointer
// flags; lParam the screen point (signed words). No back end makes them; tests and the UI
// driver inject them with SendMessage.
#define TOUCHEVENTF_PRIMARY 0x0010
#define WM_POINTERUPDATE 0x0245
#define WM_POINTERDOWN 0x0246
#define WM_POINTERUP 0x0247
#define WM_POINTERENTER 0x0249
#define WM_POINTERLEAVE 0x024A
#define WM_POINTERACTIVATE 0x024B
#define WM_POINTERCAPTURECHANGED 0x024C
#define POINTER_FLAG_NEW 0x00000001
#define POINTER_FLAG_INRANGE 0x00000002
#define POINTER_FLAG_INCONTACT 0x00000004
#define POINTER_FLAG_FIRSTBUTTON 0x00000010
#define POINTER_FLAG_SECONDBUTTON 0x00000020
#define POINTER_FLAG_THIRDBUTTON 0x00000040
#define POINTER_FLAG_PRIMARY 0x00002000
#define GET_POINTERID_WPARAM(w) ((UINT)LOWORD(w))
#define IS_POINTER_FLAG_SET_WPARAM(w, flag) (((DWORD)HIWORD(w) & (flag)) == (flag))
