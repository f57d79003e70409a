#pragma once
// Translating keys by an accelerator table (the tables themselves are module resources,
// winresource.h).
#include "wintypes.h"
#include "winuser.h"
#include "winresource.h"

struct MSG;

// For WM_KEYDOWN / WM_SYSKEYDOWN, an entry with FVIRTKEY whose key and Shift, Ctrl and Alt
// states all match exactly; for WM_CHAR / WM_SYSCHAR, an entry without FVIRTKEY for that
// character (Alt must match). A match sends WM_COMMAND (wParam MAKEWPARAM(cmd, 1), lParam 0) to
// hwnd and gives TRUE: the caller then neither translates nor dispatches the message.
int WINAPI TranslateAcceleratorW(HWND hwnd, HACCEL table, MSG* msg);
#define TranslateAccelerator TranslateAcceleratorW
