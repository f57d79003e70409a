#pragma once
// A mouse drag as a polling loop: while it lasts the window's procedure is replaced, the mouse is
// captured and the window's mouse messages are eaten; the caller polls GetMouseMsg until the
// drag's button comes up. The state is process-wide: one drag at a time, a new one ends the old.
#include <windows.h>

#include "base/zgeometry.h"
#include "base/znocopy.h"

class xDrager
{
public:
    // Starts a drag on hwnd (borrowed) with the left button (left not 0) or the right one.
    xDrager(HWND hwnd, int left);
    // Ends the drag when one is active.
    ~xDrager();
    Z_NO_COPY(xDrager);

    // Pumps the queue, then 0 when the drag is over, 1 when the pointer moved (GetPoint is its
    // client position), 2 when nothing happened (after a short wait on the program clock).
    UINT GetMouseMsg();
    const zPoint& GetPoint() const { return m_point; }
    void Release();

    // 1 while a drag is active.
    static int IsActive() { return m_hWnd != nullptr; }
    // The view scrolled under a resting pointer: the active drag takes the pointer's client
    // position, and its next GetMouseMsg reports it as a move. Nothing without a drag.
    static void SetMouseMoveFlags();

protected:
    // A framework dialog holding the drag window stops erasing its background while it lasts.
    static void OnActive(int active);
    static void ReleaseWnd();
    static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    // 1 left, 2 right: both the virtual key and the key-state bit of mouse messages.
    static UINT m_uButton;
    static HWND m_hWnd;
    static WNDPROC m_lpfnOldProc;
    static zPoint m_point;
    static int m_bMoved;
};
