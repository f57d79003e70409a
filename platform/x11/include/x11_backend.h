#pragma once
// Our own entry to the X11 screen of the window layer (not a platform API).
//
// A program calls PlatformUseDisplay once at start, before its first window: with DISPLAY set
// the window layer shows its top-level windows on that X server, otherwise it stays on the
// headless screen. Each top-level window becomes an undecorated X window that shows the
// window's cairo surface (through MIT-SHM when the server can attach our memory, plain
// XPutImage otherwise) and tells a desktop what it is (its names, class, process, icon, the
// protocols it answers); maximising, minimising and moving are asked of the window manager
// where one runs. Keys, buttons, the input method, dropped files and monitor changes
// come back through the window layer's own injection road. Xlib stays out of this header so
// that its macros (None, Bool, Status...) never meet the code above.
#include "platform/user/include/user_backend.h"

#include <cairo.h>
#include <string>
#include <vector>

// Installs the X11 back end when DISPLAY names a server that answers; TRUE when it did. FALSE
// leaves the headless screen (no DISPLAY, no server, or the window layer already started).
BOOL PlatformUseDisplay();
// TRUE once the X11 back end is the window layer's screen.
BOOL PlatformX11Active();

// Presents with plain XPutImage even where MIT-SHM attaches (TRUE), or SHM where it can
// (FALSE, the default). Takes effect at the next present of each window.
void PlatformX11ForcePlainImages(BOOL plain);
// TRUE when the window's last present went through shared memory.
BOOL PlatformX11PresentedThroughShm(HWND topLevel);

// TRUE while an input method (XIM server) serves the program's windows. One that starts after
// the program is taken up when it appears.
BOOL PlatformX11InputMethodOpen();
// TRUE while the input method serves the window: it has the X focus and the window layer's
// focus window in it has an input-method context (its input context, if any, is focused).
BOOL PlatformX11InputMethodFocused(HWND topLevel);

// How the input method's composition is drawn: on the spot by the program (preedit
// callbacks; ImmGetProperty reports IME_PROP_AT_CARET), over the spot by the input method at
// the caret (its window at ImmSetCompositionWindow's point, in ImmSetCompositionFontW's font),
// or in the input method's own window elsewhere (root). NONE without an input method.
enum PLATFORM_X11_PREEDIT
{
    PLATFORM_X11_PREEDIT_NONE,
    PLATFORM_X11_PREEDIT_ON_THE_SPOT,
    PLATFORM_X11_PREEDIT_OVER_THE_SPOT,
    PLATFORM_X11_PREEDIT_ROOT,
};
PLATFORM_X11_PREEDIT PlatformX11PreeditStyle();
// Takes no on-the-spot style from the next input method opened (TRUE), as if its server
// offered none; FALSE (the default) takes it first.
void PlatformX11RefuseOnTheSpot(BOOL refuse);
// What the window's input context holds, as read back from it: the spot of an over-the-spot
// composition (FALSE without one), and the base font names of its preedit font set (empty
// without one).
BOOL PlatformX11PreeditSpot(HWND topLevel, POINT* spot);
std::string PlatformX11PreeditFontNames(HWND topLevel);
// Whether the input method converts keys for the window: the input context's preedit state
// where the server keeps one, else what the program last asked; -1 when neither says.
int PlatformX11PreeditState(HWND topLevel);
// TRUE once the input method's server took a preedit state the program set.
BOOL PlatformX11ServerKeepsPreeditState();
// The base font name list of a preedit font set for a font: the face's family as fontconfig
// resolves it at the font's pixel size, then any family at that size, then any font.
std::string PlatformX11FontSetNames(const LOGFONTW& font);

// How many scrolls the server carried out by copying a window's own pixels (XCopyArea).
unsigned PlatformX11MovesCopied();

// The X window id showing a top-level window (0 when it has none yet).
unsigned long PlatformX11WindowOf(HWND topLevel);
// The screen's pixels within `area` (screen coordinates) as a new opaque ARGB32 image
// surface, read with XGetImage of the root window; the caller owns it. Null without the
// X11 back end.
cairo_surface_t* PlatformX11ReadScreen(const RECT& area);
// Waits until the server has handled every request sent so far and hands the window layer
// what it sent back (input, focus, exposures): after it, input that reached the server
// before the call is in the window layer's queue. The number of events it handled.
unsigned PlatformX11Sync();
// Key presses and releases the window layer has been handed from the server so far, those an
// input method handed back included (those it kept for a composition are not).
unsigned PlatformX11KeysHandled();
// Reads the monitors again and, when they changed, tells every top-level window with
// WM_DISPLAYCHANGE (the back end does this itself when the server reports a change).
void PlatformX11RefreshMonitors();

// The WM_CLASS of the program's windows from the next one shown on: the instance name and the
// class name, which desktops' task bars and window rules go by. Without a call: the program's
// file name and the same with a capital first letter.
void PlatformX11SetClassHint(const char* name, const char* cls);
// The _NET_WM_ICON data the screen gives a window whose class has this icon: width, height and
// the non-premultiplied ARGB pixels, one item each (empty for an icon without pixels).
std::vector<unsigned long> PlatformX11IconProperty(HICON icon);

// How long reading another client's clipboard data may take (2000 ms unless set); an owner
// that says nothing within it gives no data.
void PlatformX11SetClipboardBound(DWORD milliseconds);

// The virtual key of an X keysym (0 when the key has none).
UINT PlatformX11KeysymToVk(unsigned long keysym);
// The keysym of a virtual key's key, unshifted and in the main block where the key is in
// several places (0 when no key gives it).
unsigned long PlatformX11VkToKeysym(UINT virtualKey);
// The set-1 scan code of an X key code (evdev code + 8) and whether it is an E0 (extended) key.
UINT PlatformX11ScanOf(unsigned int keycode, BOOL* extended);
// The local files of a text/uri-list: only file: URIs of this host, percent-decoded, at most
// `max`; anything else in the list is left out.
std::vector<std::u16string> PlatformX11FilesOfUriList(const std::string& list, size_t max = 4096);
