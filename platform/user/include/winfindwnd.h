#pragma once
// Finding top-level windows by class and title, and handing data to another instance of the
// program with WM_COPYDATA. W names only.
//
// Across processes: FindWindowExW(NULL, NULL, class, NULL) that finds no window of the class in
// the process looks at "$XDG_RUNTIME_DIR/plumera/<class>" (a Unix socket in a folder only the
// user can open) and returns a proxy window that takes only WM_COPYDATA: sending it carries the
// data to the listening window, where it arrives as a real WM_COPYDATA on that window's thread,
// and the send returns that window's answer. A process whose look finds the class nowhere is its
// first instance, and only it listens: its first unowned top-level window of the class, then
// the next one while it has any; of first instances started together, one. A receiver takes
// only a peer of the same user and at most 64 KiB, each peer within its own deadline; a refusal,
// a malformed or oversized request, a silent peer or a time-out answer 1 (declined), so that
// the second instance can start on its own. Without XDG_RUNTIME_DIR nothing listens and nothing
// is looked up.
#include "wintypes.h"
#include "winuser.h"

#define WM_COPYDATA 0x004A

typedef struct tagCOPYDATASTRUCT
{
    ULONG_PTR dwData;
    DWORD cbData;
    PVOID lpData;
} COPYDATASTRUCT, *PCOPYDATASTRUCT;

// The first window after `childAfter` among the children of `parent` (the top-level windows
// when null) whose class (and title, when given) match, without regard to case.
HWND WINAPI FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName);
HWND WINAPI FindWindowW(LPCWSTR className, LPCWSTR windowName);
#define FindWindowEx FindWindowExW
#define FindWindow FindWindowW

// Ours: the hand-over's deadline in milliseconds, for reading a request and for waiting on an
// answer (10000 unless set).
void PlatformSetInstanceTimeout(DWORD ms);
DWORD PlatformGetInstanceTimeout();
// Ours: the largest request a receiver reads, header included.
const DWORD PLATFORM_INSTANCE_MAX_REQUEST = 64 * 1024;
