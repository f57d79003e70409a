#pragma once
// Icons and cursors: pictures of premultiplied ARGB pixels with a hot spot, handles in a table
// of the process. The system's own icons (IDI_*) are drawn here in code; a module's icons and
// cursors come from its resource table (PlatformRegisterResources) as RT_ICON and RT_CURSOR
// entries in the stored form: a packed DIB of twice the picture's height (the colour rows, then
// the 1-bit AND mask), a cursor's preceded by its hot spot (two WORDs). Handles are never reused,
// so that a back end may keep what it made of one.
//
// The window layer draws them (DrawIconEx) and makes them from bitmaps (CreateIconIndirect);
// those calls are declared here and defined there, since they stand on GDI.
#include "winuser.h"

#define IDI_APPLICATION MAKEINTRESOURCEW(32512)
#define IDI_HAND MAKEINTRESOURCEW(32513)
#define IDI_QUESTION MAKEINTRESOURCEW(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEW(32515)
#define IDI_ASTERISK MAKEINTRESOURCEW(32516)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

#define RT_GROUP_CURSOR MAKEINTRESOURCEW(12)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)

// A system icon (hInstance null, an IDI_* id: shared, the same handle each time) or the
// module's RT_ICON resource of that name (a new handle each time). Null for anything else.
HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR name);
#define LoadIcon LoadIconW
// An icon or cursor from the stored form of an RT_ICON / RT_CURSOR resource (`icon` says
// which); cx/cy are ignored (no scaling on load). Null for damaged bytes.
HICON WINAPI CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL icon, DWORD version, int cx, int cy,
                                      UINT flags);
// A new handle with the same picture.
HICON WINAPI CopyIcon(HICON icon);
// FALSE for system icons and cursors (shared, never destroyed) and for unknown handles.
BOOL WINAPI DestroyIcon(HICON icon);
BOOL WINAPI DestroyCursor(HCURSOR cursor);

// ---------------------------------------------------------------- ours: the pixels

// A picture's pixels: width x height premultiplied ARGB, top row first.
struct PLATFORM_ICON_PIXELS
{
    BOOL icon;
    int width;
    int height;
    POINT hotspot;
    const DWORD* argb; // valid while the handle lives
};
// FALSE for null, unknown handles and the system cursors (whose shapes the screen draws).
BOOL PlatformGetIconPixels(HICON icon, PLATFORM_ICON_PIXELS* pixels);
// A new icon or cursor from premultiplied ARGB pixels (copied); null for a bad size.
HICON PlatformCreateIconFromPixels(BOOL icon, int width, int height, POINT hotspot, const DWORD* argb);
// Called with each cursor SetCursor makes current (the display back end shows it).
typedef void (*PLATFORM_CURSOR_PROC)(HCURSOR cursor);
void PlatformSetCursorNotifier(PLATFORM_CURSOR_PROC proc);

// ---------------------------------------------------------------- the window layer's

struct ICONINFO
{
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};
typedef ICONINFO* PICONINFO;

#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_DEFAULTSIZE 0x0008

// From a monochrome mask (white: transparent) and a colour bitmap (32-bit with alpha, or any
// depth where the mask says what shows); without a colour bitmap the mask is twice as tall
// (AND rows, then the image rows). The bitmaps stay the caller's. Null for a missing mask.
HICON WINAPI CreateIconIndirect(PICONINFO info);
// New bitmaps the caller deletes: a 32-bit colour bitmap (straight alpha) and its mask.
BOOL WINAPI GetIconInfo(HICON icon, PICONINFO info);
// Draws at (x, y), scaled to cx x cy (0: the picture's size, or 32 x 32 with DI_DEFAULTSIZE),
// first filling that area with `background` when given. DI_NORMAL blends; DI_IMAGE alone
// copies the colours; DI_MASK alone draws the mask (black shows, white does not).
BOOL WINAPI DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH background,
                       UINT flags);
BOOL WINAPI DrawIcon(HDC hdc, int x, int y, HICON icon);
