#pragma once
// A scroll bar's geometry as Win32 lays it out (60 bytes): the bar's rectangle, the arrow
// buttons' length, the thumb's extent along the bar from the bar's start, and the states of the
// bar and its five parts. Kept apart from the scroll calls until the scroll bar class answers
// for it; skipped when the window layer defines it already.
#include "platform/user/include/winctrl.h"

#ifndef CCHILDREN_SCROLLBAR
#define CCHILDREN_SCROLLBAR 5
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
typedef SCROLLBARINFO* LPSCROLLBARINFO;
#endif
