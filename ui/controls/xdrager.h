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

private:
    HWND m_hWnd;
    POINT m_pt{0, 0};
    BOOL m_bActive;
};
