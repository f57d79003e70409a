#pragma once
// The framework's scroll bar: a standard scroll bar whose owner hands it the scroll requests it
// receives (WM_HSCROLL / WM_VSCROLL), and which moves itself by the usual steps. The standard
// control clamps the position to its range, so an owner only repaints afterwards.
#include <afxctrls.h>

class xScrollBar : public CScrollBar
{
    DECLARE_DYNAMIC(xScrollBar)
public:
    xScrollBar() = default;

    // One line for the arrows, one page for the track, the track position while the thumb is
    // dragged; other codes (the end of a drag, the end of scrolling) leave the position.
    // Answers the new position.
    int OnScroll(int code);
};
