#pragma once
// User-side services: cursors, monitors and message boxes.
// Without a display the platform runs on one virtual 1920 x 1080 screen at 96 dpi;
// a display back end replaces that screen with its own monitors.
#include "wintypes.h"
#include "winlogfont.h"

#ifndef MAKEINTRESOURCEW
#define MAKEINTRESOURCEW(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
#endif
#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#endif
#ifndef IS_INTRESOURCE
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
#endif

// ---------------------------------------------------------------- cursors

#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
#define IDC_CROSS MAKEINTRESOURCEW(32515)
#define IDC_UPARROW MAKEINTRESOURCEW(32516)
#define IDC_SIZENWSE MAKEINTRESOURCEW(32642)
#define IDC_SIZENESW MAKEINTRESOURCEW(32643)
#define IDC_SIZEWE MAKEINTRESOURCEW(32644)
#define IDC_SIZENS MAKEINTRESOURCEW(32645)
#define IDC_SIZEALL MAKEINTRESOURCEW(32646)
#define IDC_NO MAKEINTRESOURCEW(32648)
#define IDC_HAND MAKEINTRESOURCEW(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEW(32650)
#define IDC_HELP MAKEINTRESOURCEW(32651)

// The system cursors are shared objects: loading the same id twice gives the same handle.
// With a module, its RT_CURSOR resource of that name (see winicon.h), a new handle each time;
// anything else gives null.
HCURSOR WINAPI LoadCursorW(HINSTANCE hInstance, LPCWSTR name);
#define LoadCursor LoadCursorW
// Makes the cursor current (null hides it) and returns the previous one.
HCURSOR WINAPI SetCursor(HCURSOR cursor);
HCURSOR WINAPI GetCursor();
// The IDC_* id of a system cursor handle (0 for null or a foreign handle); for tests and back ends.
UINT PlatformCursorId(HCURSOR cursor);

// ---------------------------------------------------------------- monitors

#define MONITOR_DEFAULTTONULL 0x00000000
#define MONITOR_DEFAULTTOPRIMARY 0x00000001
#define MONITOR_DEFAULTTONEAREST 0x00000002

#define MONITORINFOF_PRIMARY 0x00000001
#define CCHDEVICENAME 32

struct MONITORINFO
{
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
};
typedef MONITORINFO* LPMONITORINFO;

struct MONITORINFOEXW : MONITORINFO
{
    WCHAR szDevice[CCHDEVICENAME];
};
typedef MONITORINFOEXW* LPMONITORINFOEXW;

typedef BOOL(CALLBACK* MONITORENUMPROC)(HMONITOR, HDC, LPRECT, LPARAM);

HMONITOR WINAPI MonitorFromPoint(POINT pt, DWORD flags);
HMONITOR WINAPI MonitorFromRect(LPCRECT rect, DWORD flags);
HMONITOR WINAPI MonitorFromWindow(HWND hwnd, DWORD flags);
// Fills a MONITORINFO (cbSize 40) or a MONITORINFOEXW (cbSize 104); FALSE for an unknown
// handle or another cbSize.
BOOL WINAPI GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info);
#define GetMonitorInfo GetMonitorInfoW
// Calls proc for every monitor that meets the clip rectangle (all of them without one),
// primary first; stops early when proc returns FALSE. hdc is passed through unchanged.
BOOL WINAPI EnumDisplayMonitors(HDC hdc, LPCRECT clip, MONITORENUMPROC proc, LPARAM data);

#define DISPLAY_DEVICE_ATTACHED_TO_DESKTOP 0x00000001
#define DISPLAY_DEVICE_PRIMARY_DEVICE 0x00000004

struct DISPLAY_DEVICEW
{
    DWORD cb;
    WCHAR DeviceName[32];
    WCHAR DeviceString[128];
    DWORD StateFlags;
    WCHAR DeviceID[128];
    WCHAR DeviceKey[128];
};
typedef DISPLAY_DEVICEW* PDISPLAY_DEVICEW;

// The display adapters, one per monitor, indexed from 0; FALSE past the last one.
BOOL WINAPI EnumDisplayDevicesW(LPCWSTR device, DWORD index, PDISPLAY_DEVICEW info, DWORD flags);
#define EnumDisplayDevices EnumDisplayDevicesW

#define SPI_GETWORKAREA 0x0030
#define SPI_GETDRAGFULLWINDOWS 0x0026
#define SPI_GETWHEELSCROLLLINES 0x0068
#define SPI_GETNONCLIENTMETRICS 0x0029

// The sizes and fonts of window frames, captions, menus, status bars and message boxes. This
// platform answers one fixed set: every font is "Segoe UI" at -12 pixels (9 points at 96 dpi),
// regular, default character set; the status and message fonts are the same face.
struct NONCLIENTMETRICSW
{
    UINT cbSize;
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONTW lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONTW lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONTW lfMenuFont;
    LOGFONTW lfStatusFont;
    LOGFONTW lfMessageFont;
    int iPaddedBorderWidth;
};
static_assert(sizeof(NONCLIENTMETRICSW) == 504, "NONCLIENTMETRICSW layout");
typedef NONCLIENTMETRICSW NONCLIENTMETRICS;

// SPI_GETWORKAREA: the primary monitor's work area into a RECT. SPI_GETWHEELSCROLLLINES: the
// lines a wheel notch scrolls (3) into a UINT. SPI_GETNONCLIENTMETRICS: the
// record above, whose cbSize (and the size argument, when not 0) must be 504 or 500 (the form
// without iPaddedBorderWidth). SPI_GETDRAGFULLWINDOWS: TRUE into a BOOL (windows are always
// redrawn while they are dragged). Any other action is FALSE.
BOOL WINAPI SystemParametersInfoW(UINT action, UINT param, PVOID data, UINT winIni);
#define SystemParametersInfo SystemParametersInfoW

// One monitor as a display back end reports it.
struct PLATFORM_MONITOR
{
    RECT rcMonitor; // in virtual-screen coordinates
    RECT rcWork;    // the monitor without panels and task bars
    UINT dpi;
};

// Replaces the monitors (the first one is the primary monitor). A count of 0 or a null
// list restores the headless screen. Handles of earlier monitors become unknown.
void PlatformSetMonitors(const PLATFORM_MONITOR* monitors, int count);
// What a display back end posts to the top-level windows after the monitors changed
// (wParam: bits per pixel; lParam: the primary monitor's width and height).
#define WM_DISPLAYCHANGE 0x007E
int PlatformGetMonitorCount();
// The dpi of the primary monitor (96 headless).
UINT PlatformGetPrimaryDpi();

// The window layer tells the monitor functions where a window lies on the screen.
// Without a provider, or when it answers FALSE, a window is treated as lying nowhere.
typedef BOOL (*PLATFORM_WINDOW_RECT_PROC)(HWND hwnd, RECT* rect);
void PlatformSetWindowRectProvider(PLATFORM_WINDOW_RECT_PROC proc);

// ---------------------------------------------------------------- message boxes

#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
#define MB_TYPEMASK 0x0000000FL

#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0L

#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L
#define MB_DEFMASK 0x00000F00L

#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDTRYAGAIN 10
#define IDCONTINUE 11

// Shows a message box and returns the button chosen. An installed answerer answers first; else,
// once the window layer runs, the box is a modal dialog; without either the text goes to
// standard error and the default button (MB_DEFBUTTONn of the box's buttons) is the answer. 0 (ERROR_INVALID_WINDOW_HANDLE) when the
// owner is not null and not a window.
int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
#define MessageBox MessageBoxW

// Answers message boxes instead of the user: the UI back end installs its dialog here,
// tests install a recorder. Null restores the default answer. Returns the previous one.
typedef int (*PLATFORM_MESSAGEBOX_PROC)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, void* context);
PLATFORM_MESSAGEBOX_PROC PlatformSetMessageBoxHandler(PLATFORM_MESSAGEBOX_PROC proc, void* context);
// The window layer installs its dialog here when it starts (null removes it).
typedef int (*PLATFORM_MESSAGEBOX_DIALOG_PROC)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
void PlatformSetMessageBoxDialog(PLATFORM_MESSAGEBOX_DIALOG_PROC proc);
// The button a box of this type answers with when the user just confirms it.
int PlatformMessageBoxDefaultButton(UINT type);

// The system colour table.
#include "winsyscolor.h"
