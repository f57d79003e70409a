#pragma once
// Keyboard focus and the foreground window: which window receives keyboard input.
// The foreground window is one per process. The focus belongs to an input state: every thread
// has its own, and threads joined by AttachThreadInput share one until they are detached again,
// when each gets back its own (the focus it had before, unless that window lost the focus
// while they shared it). The window layer tells this state which thread created each window;
// only registered windows can take the foreground or the focus.
#include "wintypes.h"

// The messages that go with a change (WM_KILLFOCUS, WM_SETFOCUS, activation) are the window
// layer's: it installs hooks that this state calls outside its lock.

// The process's foreground window, or null.
HWND WINAPI GetForegroundWindow();
// Makes a registered window the foreground window; FALSE (ERROR_INVALID_WINDOW_HANDLE) for an
// unknown one. Activation and the focus it brings are the window layer's business.
BOOL WINAPI SetForegroundWindow(HWND hwnd);

// The focus window of the calling thread's input state (shared while attached), or null.
HWND WINAPI GetFocus();
// Gives the focus to a window of a thread that shares the caller's input state (null takes the
// focus away) and returns the previous focus window. Null on failure: an unknown window
// (ERROR_INVALID_WINDOW_HANDLE) or one of a thread with another input state
// (ERROR_ACCESS_DENIED); the focus is then unchanged.
HWND WINAPI SetFocus(HWND hwnd);

// Attaches (fAttach TRUE) the input of thread idAttach to that of idAttachTo: both then share
// idAttachTo's input state, and whatever either was already attached to. Detaching (FALSE)
// undoes one earlier attachment of the same pair. FALSE (ERROR_INVALID_PARAMETER) for a zero
// id, a thread attached to itself, or a detachment without its attachment.
BOOL WINAPI AttachThreadInput(DWORD idAttach, DWORD idAttachTo, BOOL fAttach);

// The id of the thread that created the window; pid, when given, receives the process id.
// 0 (and a pid of 0) for an unknown window, with ERROR_INVALID_WINDOW_HANDLE.
DWORD WINAPI GetWindowThreadProcessId(HWND hwnd, LPDWORD pid);

// Window layer hooks. A created window is registered with its creating thread (FALSE for a null
// window or thread id); a destroyed one is unregistered, and stops being the foreground or
// focus window.
BOOL PlatformRegisterWindowThread(HWND hwnd, DWORD threadId);
void PlatformUnregisterWindow(HWND hwnd);
// The focus window of that thread's input state (shared while attached), or null; for input
// that arrives from the screen rather than from a thread.
HWND PlatformGetThreadFocus(DWORD threadId);
// The active window of that thread's input state (shared while attached), or null.
HWND PlatformGetThreadActive(DWORD threadId);
// Makes a registered window the active window of its thread's input state and returns the
// previous one; the window layer sends the activation messages around it.
HWND PlatformSetThreadActive(HWND hwnd);

// Installed by the window layer; any may be null. `allowFocus` runs before the focus moves to a
// window (it may activate the window's top level first; FALSE refuses the change),
// `focusChanged` after the focus moved from `lost` to `gained` (either may be null),
// `foreground` after SetForegroundWindow chose a window. The hooks are borrowed: they must stay
// valid for the life of the process.
struct PLATFORM_FOCUS_HOOKS
{
    BOOL (*allowFocus)(HWND hwnd);
    void (*focusChanged)(HWND lost, HWND gained);
    void (*foreground)(HWND hwnd);
};
void PlatformSetFocusHooks(const PLATFORM_FOCUS_HOOKS* hooks);
// A thread ended: its own input state and its attachments go (its windows were unregistered).
void PlatformForgetThreadInput(DWORD threadId);
