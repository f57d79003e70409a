#pragma once
// Changes of the system colours (GetSysColor, GetSysColorBrush) and the message that tells the
// windows of them.
#include "wintypes.h"

// Sent to every top-level window after the system colours changed (SetSysColors, or the
// screen's theme or colour settings); the framework's top-level windows pass it on to their
// descendants. Both parameters 0.
#define WM_SYSCOLORCHANGE 0x0015

// Gives the display elements new colours (the system brushes keep their handles and take the
// new colours), then sends WM_SYSCOLORCHANGE to every top-level window (posts it to those of
// other threads) and repaints the visible ones whole. FALSE (ERROR_INVALID_PARAMETER) for a
// count below 1, missing arrays or an index outside the table; then nothing changes.
BOOL WINAPI SetSysColors(int count, const INT* elements, const COLORREF* values);

// For the screen's back end: its theme or colour settings changed. Every top-level window is
// told with WM_SYSCOLORCHANGE, posted as the screen's events are.
void PlatformInjectSysColorChange();
