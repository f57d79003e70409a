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
#include "platform/user/include/winimm.h"
#include "platform/user/include/winwnd.h"

#include <cairo.h>
#include <memory>
#include <string>
#include <vector>

// A sleeping place for one thread. Wake may come from any thread, before or during Wait; a
// wake that comes before Wait makes the next Wait return at once.
class PlatformWaiter
{
public:
    virtual ~PlatformWaiter() = default;
    // Returns when woken, or after timeoutMs of real time (INFINITE: only when woken).
    virtual void Wait(DWORD timeoutMs) = 0;
    virtual void Wake() = 0;
    // Takes in, without sleeping, the input a display has ready for the process: a thread that
    // only peeks at its queue (a polling drag loop) still sees the pointer move.
    virtual void Poll() {}
};

// One display mode of the primary screen.
struct PLATFORM_DISPLAYMODE
{
    DWORD width;
    DWORD height;
    DWORD bitsPerPel;
    DWORD frequency;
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
    // Pixels of the top-level surface moved by (dx, dy): the rectangles (surface coordinates)
    // now hold what lay (dx, dy) before them, and the screen showed those pixels. A screen that
    // keeps the window's pixels moves them itself; the default presents them again.
    virtual void PresentMove(HWND topLevel, cairo_surface_t* surface, const RECT* moved, int count, int dx, int dy)
    {
        (void)dx;
        (void)dy;
        for (int i = 0; i < count; ++i) Present(topLevel, surface, moved[i]);
    }
    virtual void SetCursor(HCURSOR cursor) = 0;
    // The pointer goes to this top-level window until released (null releases it).
    virtual void SetGrab(HWND topLevel) = 0;
    // Fills the monitors (at most `max`) and returns their count; 0 keeps the headless screen.
    virtual int GetMonitors(PLATFORM_MONITOR* monitors, int max) = 0;
    // The primary screen's display modes (at most `max`, one per size): their count; 0 when the
    // screen lists none (then its present size at 32 bits is the only mode).
    virtual int GetDisplayModes(PLATFORM_DISPLAYMODE* modes, int max)
    {
        (void)modes;
        (void)max;
        return 0;
    }
    // The input method's composition window belongs near this point of the window's client area.
    virtual void SetImePosition(HWND hwnd, POINT caret) = 0;
    virtual std::unique_ptr<PlatformWaiter> CreateWaiter() = 0;
    // SetCursorPos moved the pointer to this screen point (a screen that has a pointer warps it).
    virtual void WarpPointer(POINT) {}
    // ClipCursor confined the pointer to this screen rectangle (right and bottom excluded), or
    // freed it (null): a screen that has a pointer holds its own pointer there too.
    virtual void ConfinePointer(const RECT* /*screen*/) {}
    // The window layer made this top-level window the active one (a screen with a window
    // manager asks it to raise and focus the window too).
    virtual void Activated(HWND) {}
    // A press on the caption (HTCAPTION) or a sizing border (HTLEFT..HTBOTTOMRIGHT) of a
    // top-level window at the screen point: TRUE when the screen took it (its window manager
    // moves or sizes the window from here on, or the press is already over), FALSE when nothing
    // does (the window layer then moves or sizes the window itself).
    virtual BOOL BeginMoveSize(HWND, UINT /*hitTest*/, POINT) { return FALSE; }
    // The styles, enabled state, layered attributes or text of this top-level window changed;
    // what follows from them (modal, full-screen, opacity, its name on the screen) may change
    // for it and the windows it owns.
    virtual void StateChanged(HWND) {}
    // The focus window of this top-level window took (TRUE) or lost (FALSE) an input-method
    // context: the screen's input method serves the window only while it has one.
    virtual void ImeFocus(HWND, BOOL /*focused*/) {}
    // The program ended a composition of this top-level window itself (took the context away,
    // cancelled, completed or closed it): the screen's input method drops what it was composing
    // there, so that the ended text never comes back with the next key.
    virtual void ImeCancel(HWND /*topLevel*/) {}
    // Whether the screen's input method leaves the composition to the program, drawn at the
    // caret (IME_PROP_AT_CARET); FALSE when it draws its own composition window at the point
    // SetImePosition names.
    virtual BOOL ImeAtCaret() { return TRUE; }
    // The font the program chose for the window's composition, for an input method that draws
    // the composition itself.
    virtual void SetImeFont(HWND /*hwnd*/, const LOGFONTW& /*font*/) {}
    // The program opened or closed the window's context or changed its conversion mode:
    // TRUE when the input method is to convert keys (open, native mode), FALSE for plain keys.
    virtual void SetImeConverting(HWND /*hwnd*/, BOOL /*converting*/) {}
    // That state as the screen's input method holds it for the window now: 1 converting,
    // 0 plain keys, -1 when it keeps no such state (the context's own is the answer).
    virtual int ImeConverting(HWND /*hwnd*/) { return -1; }
    // Whether the key or mouse button is down on the screen right now (1 down, 0 up), for
    // GetAsyncKeyState: a loop that waits for a release must not hang on a release the program
    // never received. -1 when the screen keeps no state of its own (the injected state answers).
    virtual int KeyStateNow(int /*virtualKey*/) { return -1; }
    // The letter the screen's keymap puts on the key of this set-1 scan code (upper case), for
    // key names; 0 when the screen keeps no keymap or the key types no letter.
    virtual WCHAR KeyLetterOf(UINT /*scan*/, BOOL /*extended*/) { return 0; }
    // Copies what the screen shows at area (other programs' windows among it) into the ARGB32
    // surface of the area's size: TRUE. FALSE for a screen that is only this process's windows
    // stacked, which shows nothing of its own.
    virtual BOOL ReadScreen(const RECT& /*area*/, cairo_surface_t* /*into*/) { return FALSE; }
};

// A top-level window of a CS_SAVEBITS class keeps the screen under it from the moment it is
// shown until it is hidden or moved: a screen with pixels of its own is read before the window
// appears on it, any other gets the windows below stacked. A new bitmap of the part of those
// bits under `screenRect` (screen coordinates), or null when the window keeps none there.
HBITMAP PlatformCopySavedBits(HWND topLevel, const RECT* screenRect);
// A new bitmap of what the screen shows in `screenRect` (screen coordinates): the display's own
// pixels where the back end has them, else this process's visible windows stacked over the
// desktop colour. Null for an empty rectangle or when no bitmap can be made.
HBITMAP PlatformCopyScreen(const RECT& screenRect);

// A new ARGB32 image surface of that size with white pixels, as CreateSurface gives them.
cairo_surface_t* PlatformCreateBlankSurface(int width, int height);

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
// Keys carry Win32's lParam (repeat count, set-1 scan code, extended, context, previous state,
// transition); WM_KEYDOWN becomes WM_SYSKEYDOWN while Alt is held (and for F10), as WM_KEYUP
// does. Without a character, TranslateMessage takes it from the layout and the thread's key
// state. For a mouse message, `keys` adds to the MK_* flags the injected state gives (its high
// word is the wheel's delta); the wheel goes to the focus window at the screen point.
// The display modes EnumDisplaySettingsW lists from now on, in place of the screen's; a count
// below 0 goes back to the screen's.
void PlatformSetDisplayModes(const PLATFORM_DISPLAYMODE* modes, int count);
BOOL PlatformInjectKey(UINT message, UINT virtualKey, WCHAR character);
// The key's state as the injected input left it (GetAsyncKeyState's bits), whatever the
// screen says now.
SHORT PlatformInjectedKeyState(int virtualKey);
BOOL PlatformInjectMouse(UINT message, POINT screen, WPARAM keys);
// A key with the set-1 scan code and extended flag the screen reported (0: the layout's own).
BOOL PlatformInjectKeyScan(UINT message, UINT virtualKey, WCHAR character, UINT scan, BOOL extended);
// The program gained (TRUE) or lost the user to another program: every top-level window is
// told with WM_ACTIVATEAPP (wParam the new state, lParam 0), posted as the screen's events are.
void PlatformInjectAppActivation(BOOL active);
// Forgets the injected key and button state, mouse tracking, and the calling thread's key
// state and last click: a test session starts and ends with every key up.
void PlatformResetInput();

// One step of the screen's input method, as it arrives with a key. An empty
// composition with neither result nor cancel leaves the composition as it is.
struct PLATFORM_IME_STEP
{
    std::u16string composition;    // the text being composed after this key
    std::vector<BYTE> attributes;  // ATTR_* per unit (empty: all ATTR_INPUT)
    std::vector<DWORD> clauses;    // clause starts and the end (empty: one clause)
    int cursor = -1;               // unit index (-1: after the composition)
    int candidates = 0;            // +1 opens the candidate window, -1 closes it
    std::u16string result;         // not empty: the composition ends with this text
    bool cancel = false;           // the composition ends without a result
};
// The screen switched its input language: GetKeyboardLayout answers the new layout, and the
// focus window (the foreground window when nothing has the focus) receives WM_INPUTLANGCHANGE
// with the language's character set and the layout. FALSE when no window takes it.
BOOL PlatformSetInputLanguage(WORD languageId);
// The headless screen's record of where the input method's window was last asked to go for
// this window (client coordinates); FALSE when it never was.
BOOL PlatformHeadlessImePosition(HWND hwnd, POINT* at);
// How often the headless screen's input method was told to drop a composition of this
// top-level window since the last call; the count starts again at 0.
int PlatformHeadlessTakeImeCancels(HWND topLevel);
// The language identifier of a POSIX locale name, "zh_CN.UTF-8" 0x0804 (language and
// territory, then the language alone); 0 for a locale that names no language (C, POSIX) or
// one not in the table.
WORD PlatformLanguageOfLocale(const char* locale);
// The headless screen's record of what its input method was last told for this window: the
// composition's font (FALSE when never) and whether to convert (-1 when never).
BOOL PlatformHeadlessImeFont(HWND hwnd, LOGFONTW* font);
int PlatformHeadlessImeConverting(HWND hwnd);
// The headless input method draws its own composition window (FALSE) or leaves the
// composition to the program (TRUE, the start), as a screen's input method styles do.
void PlatformHeadlessSetImeAtCaret(BOOL atCaret);
// Delivers a key of the composition to the focus window. When that window has no context the
// key arrives plain (its own virtual key) and the step is dropped. FALSE when no window takes it.
BOOL PlatformInjectImeKey(UINT virtualKey, const PLATFORM_IME_STEP& step);
