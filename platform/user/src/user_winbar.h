#pragma once
// A window's own scroll bars (WS_VSCROLL, WS_HSCROLL) in its non-client area: where they lie,
// how they are drawn in the plain look, what a press on them asks the window (WM_VSCROLL and
// WM_HSCROLL to the window itself), and their geometry for GetScrollBarInfo.
//
// A press on an arrow or beside the thumb asks once and ends with SB_ENDSCROLL at the release;
// a press on the thumb drags it (SB_THUMBTRACK on each move, SB_THUMBPOSITION at the release).
// As with the caption, the window takes the capture and the raw mouse input goes to the
// tracking until the left button comes up; nothing waits in a loop of its own.
#include "platform/user/src/user_internal.h"
#include "platform/user/include/winscrollbar.h"

namespace user
{
// Where a bar's parts lie along it, for a scroll bar control and a window's own bar alike: the
// arrows' length and the thumb's span from the leading edge, for a bar `length` long and `thick`
// across over the range min..max with its page and position.
struct BarSpan
{
    int arrow = 0, from = 0, to = 0;
};
BarSpan ScrollBarSpan(int length, int thick, int min, int max, UINT page, int pos);
// The position a dragged thumb stands for when its leading edge lies `edge` pixels along the bar.
int ScrollBarPositionAt(const BarSpan& span, int length, int min, int max, UINT page, int edge);

// The bar's rectangle in the window's own coordinates (its non-client origin); false when the
// style has no such bar.
bool WindowBarRect(HWND hwnd, int bar, RECT* inWindow);
// HTVSCROLL or HTHSCROLL for a point in window coordinates on one of the bars, else 0.
LRESULT WindowBarAt(HWND hwnd, DWORD style, POINT inWindow);
// Draws the window's bars (the style's) onto its window DC.
void DrawWindowBars(HWND hwnd, HDC windowDC, DWORD style);
// DefWindowProc's left press on HTVSCROLL or HTHSCROLL; true when it was a bar's.
bool WindowBarPress(HWND hwnd, WPARAM hit, LPARAM screen);
// Raw mouse input while a bar press is tracked: true when the tracking took it.
bool TrackWindowBarInput(const MSG& m);
// A move or release cooked before the tracking began (DefWindowProc passes them).
bool TrackWindowBarCooked(HWND hwnd, UINT message, LPARAM lParam);
// The window lost the capture: its tracking ends there.
void WindowBarCaptureChanged(HWND hwnd);
} // namespace user
