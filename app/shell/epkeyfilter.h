#pragma once
// The Space-chord keys: while Space is held down in a focused document view, the other keys
// typed go to that view's key handling as chords and nowhere else, so that neither they nor
// their characters reach the window as plain typing.
//
// The platform has no desktop-wide keyboard hook. The program filters the keys of its own
// user-interface thread instead, as they leave the message queue in any loop (modal loops
// included), and gives each to KeyHookProc in the record form a low-level hook receives. A key
// it swallows becomes WM_NULL. User-interface thread only.
#include <windows.h>

#include "platform/user/include/winkeyhook.h"

// One key event (message, KBDLLHOOKSTRUCT*): 1 when it went to the focused document view as a
// chord and is swallowed, 0 when it passes on.
LRESULT CALLBACK KeyHookProc(int code, WPARAM message, LPARAM record);

// The filter on the calling thread: TRUE when it is in place afterwards (install) or gone
// (remove). Removing clears the Space-held state.
BOOL epInstallKeyFilter();
BOOL epRemoveKeyFilter();
BOOL epIsKeyFilterInstalled();
