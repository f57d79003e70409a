#pragma once
// Our own seam between the window layer and the screen it shows on (not a platform API).
//
// One back end is chosen when the window layer starts (the first window, queue or timer): the
// one installed with PlatformSetUserBackend before that, or the headless one, a virtual
// 1920 x 1080 screen at 96 dpi whose top-level surfaces are plain image surfaces. A back end
// gives top-level windows their surfaces, is told what was painted, sets the cursor and the
// pointer grab, reports monitors, positions the input method, and makes waiting threads sleep
// until their queue has something or another thread wakes them. Input comes back through
// PlatformInjectKey and PlatformInjectMouse, the same road for X events and for tests.
#include "platform/win32/user/include/winwnd.h"

#include <cairo.h>
#include <memory>

// A sleeping place for one thread. Wake may come from any thread, before or during Wait; a
// wake that comes before Wait makes the next Wait return at once.
class PlatformWaiter
{
public:
    virtual ~PlatformWaiter() = default;
    // Returns when woken, or after timeoutMs of real time (INFINITE: only when woken).
    virtual void Wait(DWORD timeoutMs) = 0;
    virtual void Wake() = 0;
};

class PlatformUserBackend
{
public:
    virtual ~PlatformUserBackend() = default;
    // A new ARGB32 image surface for a top-level window of that size (the caller owns the
    // reference). Its pixels start white.
    virtual cairo_surface_t* CreateSurface(HWND topLevel, int width, int height) = 0;
    // The window is shown, hidden, moved or gone (surface null when it is gone).
    virtual void WindowChanged(HWND topLevel, const RECT& screenRect, BOOL visible) = 0;
    // Pixels of the top-level surface within `changed` (surface coordinates) were painted.
    virtual void Present(HWND topLevel, cairo_surface_t* surface, const RECT& changed) = 0;
    virtual void SetCursor(HCURSOR cursor) = 0;
    // The pointer goes to this top-level window until released (null releases it).
    virtual void SetGrab(HWND topLevel) = 0;
    // Fills the monitors (at most `max`) and returns their count; 0 keeps the headless screen.
    virtual int GetMonitors(PLATFORM_MONITOR* monitors, int max) = 0;
    // The input method's composition window belongs near this point of the window's client area.
    virtual void SetImePosition(HWND hwnd, POINT caret) = 0;
    virtual std::unique_ptr<PlatformWaiter> CreateWaiter() = 0;
};

// Installs the back end before the window layer starts (FALSE once it has started). The
// back end is borrowed: it must outlive the process's windows.
BOOL PlatformSetUserBackend(PlatformUserBackend* backend);
// The headless back end's records, for tests: the rectangles presented since the last call,
// united per top-level window, and the surface of a top-level window (borrowed; null before
// its first paint).
RECT PlatformHeadlessTakePresented(HWND topLevel);
cairo_surface_t* PlatformWindowSurface(HWND topLevel);

// Input as the screen delivers it. A key goes to the focus window (the foreground window when
// nothing has the focus); `character`, when not 0, is what TranslateMessage makes of a key
// down. A mouse message goes to the capture window, or to the window under the screen point;
// the point reaches the window in its client coordinates. FALSE when no window takes it.
BOOL PlatformInjectKey(UINT message, UINT virtualKey, WCHAR character);
BOOL PlatformInjectMouse(UINT message, POINT screen, WPARAM keys);
