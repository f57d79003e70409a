#pragma once
// The geometry of a scroll bar control (SBM_GETSCROLLBARINFO; cbSize must be 60): the bar's
// rectangle on the screen, the arrow length, and the thumb's span from the bar's leading edge
// (both 0 when there is nothing to scroll). rgstate[0] is the bar's, 1 to 5 its parts'.
// Included by name, not through windows.h.
#include "platform/win32/include/wintypes.h"

#define SBM_GETSCROLLBARINFO 0x00EB
#define CCHILDREN_SCROLLBAR 5
#define STATE_SYSTEM_UNAVAILABLE 0x00000001
#define STATE_SYSTEM_INVISIBLE 0x00008000

struct SCROLLBARINFO
{
    DWORD cbSize;
    RECT rcScrollBar;
    int dxyLineButton;
    int xyThumbTop;
    int xyThumbBottom;
    int reserved;
    DWORD rgstate[CCHILDREN_SCROLLBAR + 1];
};
typedef SCROLLBARINFO* PSCROLLBARINFO;
static_assert(sizeof(SCROLLBARINFO) == 60, "SCROLLBARINFO keeps its stored size");

// Which bar GetScrollBarInfo reads: a window's own vertical or horizontal bar (its
// non-client area; rcScrollBar on the screen, the thumb from the bar's leading edge), or a
// scroll bar control itself.
// The WM_NCHITTEST answers on a window's own bars (beside the others in winwnd.h; here so that
// adding them rebuilt only the bars' users).
#define HTHSCROLL 6
#define HTVSCROLL 7
#define OBJID_CLIENT ((LONG)0xFFFFFFFC)
#define OBJID_VSCROLL ((LONG)0xFFFFFFFB)
#define OBJID_HSCROLL ((LONG)0xFFFFFFFA)
BOOL WINAPI GetScrollBarInfo(HWND hwnd, LONG idObject, PSCROLLBARINFO info);
