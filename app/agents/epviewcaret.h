#pragma once
// The one caret all agents share: the text caret shown for one window at a time. This share
// shows the plain system caret over the outline's bounding box; slanted carets drawn as a
// bitmap join with the drawing of rotated pages.
#include <windows.h>

class CDC;

class epViewCaret
{
public:
    epViewCaret() = delete;

    // Shows the caret for the window over the outline (client coordinates: top-left,
    // top-right, bottom-right, bottom-left); kinds 0 to 2 are line carets of that width (0: the
    // system's), wider kinds as wide as the outline. A window that showed it loses it first.
    static void Show(HWND hwnd, CDC* dc, const POINT points[4], int kind);
    // Hides and destroys the caret when that window shows it; otherwise nothing.
    static void Hide(HWND hwnd);
    // The window that shows the caret, or null.
    static HWND GetWindow() { return m_hWnd; }

private:
    static HWND m_hWnd;
};
