// The remembered window and its leave request.
#include "ui/controls/xmousetracker.h"

// Keeps one window handle for the whole program, which StartTrack sets and EndTrack clears, so
// that repeated mouse moves over one window make a single leave request.
HWND xMouseTracker::m_hWnd = nullptr;

void xMouseTracker::StartTrack(HWND hwnd)
{
    if (hwnd == m_hWnd) return;
    // Kept whether or not the request succeeds.
    m_hWnd = hwnd;
    if (!hwnd) return;
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = hwnd;
    ::TrackMouseEvent(&track);
}

void xMouseTracker::EndTrack(HWND hwnd)
{
    // A late leave message from a window already replaced does not clear its successor.
    if (hwnd == m_hWnd) m_hWnd = nullptr;
}

bool xMouseTracker::IsCursorInClient(HWND hwnd)
{
    POINT cursor;
    ::GetCursorPos(&cursor);
    ::ScreenToClient(hwnd, &cursor);
    RECT client;
    ::GetClientRect(hwnd, &client);
    // The right and bottom edges are outside.
    return cursor.x >= client.left && cursor.x < client.right && cursor.y >= client.top && cursor.y < client.bottom;
}
