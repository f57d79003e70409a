// Mouse-leave tracking through TrackMouseEvent.
#include "ui/controls/xmousetracker.h"

void xMouseTracker::StartTrack(HWND hwnd)
{
    if (!hwnd || IsActive(hwnd)) return;
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = hwnd;
    ::TrackMouseEvent(&track);
}

void xMouseTracker::EndTrack(HWND hwnd)
{
    if (!hwnd || !IsActive(hwnd)) return;
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE | TME_CANCEL;
    track.hwndTrack = hwnd;
    ::TrackMouseEvent(&track);
}

BOOL xMouseTracker::IsActive(HWND hwnd)
{
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_QUERY;
    if (!::TrackMouseEvent(&track)) return FALSE;
    return (track.dwFlags & TME_LEAVE) && track.hwndTrack == hwnd ? TRUE : FALSE;
}
