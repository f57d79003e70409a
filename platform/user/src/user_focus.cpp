// Activation and the focus messages: the input-focus state (winfocus.h) keeps who has the
// focus and who is active; this side sends WM_KILLFOCUS / WM_SETFOCUS and WM_NCACTIVATE /
// WM_ACTIVATE around its changes.
#include "platform/user/src/user_internal.h"
#include "winfocus.h"
#include "winsync.h"

namespace user
{

namespace
{

bool Minimized(HWND hwnd)
{
    return (GetWindowLongW(hwnd, GWL_STYLE) & WS_MINIMIZE) != 0;
}

// The focus may go to a window once its top level is active (activating it first, as Win32
// does); the CBT hook may refuse.
BOOL AllowFocus(HWND hwnd)
{
    if (!FindOwn(hwnd)) return TRUE; // another thread's window: the state decides
    if (S().hookCount.load(std::memory_order_acquire) > 0 &&
        CallHooks(WH_CBT, HCBT_SETFOCUS, (WPARAM)hwnd, (LPARAM)GetFocus()))
        return FALSE;
    HWND top = GetAncestor(hwnd, GA_ROOT);
    if (top && top != GetActiveWindow()) ActivateTop(top, WA_ACTIVE);
    return IsWindow(hwnd);
}

void FocusChanged(HWND lost, HWND gained)
{
    // The screen's input method follows the focus: it serves a window that has a context.
    HWND lostTop = lost ? GetAncestor(lost, GA_ROOT) : nullptr, gainedTop = gained ? GetAncestor(gained, GA_ROOT) : nullptr;
    if (lostTop && lostTop != gainedTop) Backend().ImeFocus(lostTop, FALSE);
    if (gainedTop) Backend().ImeFocus(gainedTop, ImmGetContext(gained) ? TRUE : FALSE);
    if (gained) ImeFocusMoved(gained);
    if (lost && IsWindow(lost)) Send(lost, WM_KILLFOCUS, (WPARAM)gained, 0);
    if (gained && IsWindow(gained)) Send(gained, WM_SETFOCUS, (WPARAM)lost, 0);
}

void Foreground(HWND hwnd)
{
    // Only a window of the calling thread is activated here: another thread's window is
    // activated by its own thread when it takes input.
    if (FindOwn(hwnd) && GetAncestor(hwnd, GA_ROOT) == hwnd) ActivateTop(hwnd, WA_ACTIVE);
}

const PLATFORM_FOCUS_HOOKS kHooks = {&AllowFocus, &FocusChanged, &Foreground};

} // namespace

void InstallFocusHooks()
{
    PlatformSetFocusHooks(&kHooks);
}

HWND ActivateTop(HWND top, WORD how)
{
    HWND old = GetActiveWindow();
    if (old == top || !FindOwn(top)) return old;
    if (S().hookCount.load(std::memory_order_acquire) > 0)
    {
        CBTACTIVATESTRUCT cbt{how == WA_CLICKACTIVE, old};
        if (CallHooks(WH_CBT, HCBT_ACTIVATE, (WPARAM)top, (LPARAM)&cbt)) return old;
    }
    PlatformSetThreadActive(top);
    SetForegroundWindow(top); // its hook finds the window active already
    Backend().Activated(top);
    if (old && FindOwn(old))
    {
        Send(old, WM_NCACTIVATE, FALSE, 0);
        Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, Minimized(old)), (LPARAM)top);
        // The focus does not stay in a window that is no longer active.
        HWND focus = GetFocus();
        if (focus && (focus == old || IsChild(old, focus))) SetFocus(nullptr);
    }
    if (!IsWindow(top)) return old;
    Send(top, WM_NCACTIVATE, TRUE, 0);
    Send(top, WM_ACTIVATE, MAKEWPARAM(how, Minimized(top)), (LPARAM)old);
    return old;
}

} // namespace user

using namespace user;

HWND WINAPI GetActiveWindow()
{
    return PlatformGetThreadActive(PlatformCurrentThreadId());
}

HWND WINAPI SetActiveWindow(HWND hwnd)
{
    if (!FindOwn(hwnd)) return Fail(ERROR_INVALID_WINDOW_HANDLE, (HWND) nullptr);
    HWND top = GetAncestor(hwnd, GA_ROOT);
    return ActivateTop(top, WA_ACTIVE);
}
