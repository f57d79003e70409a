#pragma once
// A local mouse loop for a drag inside one window: the window takes the capture, and the caller
// asks for the mouse messages one by one until the drag ends. Messages that are not the drag's
// are dispatched as usual, so timers and paints go on while the button is held.
#include <windows.h>

class xDrager
{
public:
    // Takes the mouse capture for hwnd (borrowed). flags are reserved.
    xDrager(HWND hwnd, int flags);
    // Releases the capture when it is still held.
    ~xDrager();
    xDrager(const xDrager&) = delete;
    xDrager& operator=(const xDrager&) = delete;

    // 1 for a mouse move (GetPoint is then its client position), 0 when the drag ends: the left
    // button came up, Escape was pressed, the capture went elsewhere, or the program quits.
    int GetMouseMsg();
    POINT GetPoint() const { return m_pt; }
    void Release();

    // 1 while a drag is active.
    static int IsActive() { return s_pActive != nullptr; }
    // The view scrolled under a resting pointer: the active drag takes the pointer's client
    // position, and its next GetMouseMsg reports it as a move. Nothing without a drag.
    static void SetMouseMoveFlags();

private:
    HWND m_hWnd;
    POINT m_pt{0, 0};
    BOOL m_bActive;
    BOOL m_bMoved = FALSE;
    // The drag that runs now (the innermost one), and the one it interrupted.
    xDrager* m_pOuter = nullptr;
    static xDrager* s_pActive;
};
