#pragma once
// Mouse-leave tracking for a window: after StartTrack the window gets WM_MOUSELEAVE once the
// pointer leaves it. One window at a time is tracked, as the system does.
#include <windows.h>

class xMouseTracker
{
public:
    // Asks for WM_MOUSELEAVE on hwnd; nothing when it is tracked already.
    static void StartTrack(HWND hwnd);
    // Cancels the tracking of hwnd (after WM_MOUSELEAVE it has ended anyway).
    static void EndTrack(HWND hwnd);
    static BOOL IsActive(HWND hwnd);
};
