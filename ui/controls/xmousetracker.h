#pragma once
// The one window whose mouse-leave notification was asked for last, so that a control may ask on
// every mouse move without asking twice. After WM_MOUSELEAVE the window calls EndTrack.
#include <windows.h>

class xMouseTracker
{
public:
    // Asks for WM_MOUSELEAVE on hwnd and remembers it; nothing when hwnd is remembered already.
    // A second window replaces the first without ending the first's tracking.
    static void StartTrack(HWND hwnd);
    // Forgets hwnd when it is the one remembered.
    static void EndTrack(HWND hwnd);
    static int IsActive(HWND hwnd) { return hwnd == m_hWnd; }
    // Whether the pointer is over the window's client area now (a hover kept after a timer or
    // a change the window did not see the pointer leave for).
    static bool IsCursorInClient(HWND hwnd);

private:
    static HWND m_hWnd;
};
