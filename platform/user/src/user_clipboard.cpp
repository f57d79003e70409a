// The clipboard's viewers: the viewer chain and the format listeners, told of every change of
// the contents the clipboard store reports (this process's own, or another client's through
// the screen's bridge).
#include "platform/win32/src/win32_clipboard_internal.h"
#include "platform/user/src/user_internal.h"
#include "winclipfmt.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace user
{

namespace
{

std::mutex g_viewerLock;
HWND g_firstViewer = nullptr;
std::vector<HWND> g_listeners;

void TellViewers()
{
    HWND first;
    std::vector<HWND> listeners;
    {
        std::lock_guard<std::mutex> hold(g_viewerLock);
        first = g_firstViewer;
        listeners = g_listeners;
    }
    // Sent unlocked: a viewer opens the clipboard and may change the chain while it answers.
    if (first && IsWindow(first)) SendMessageW(first, WM_DRAWCLIPBOARD, 0, 0);
    for (HWND h : listeners)
        if (IsWindow(h)) PostMessageW(h, WM_CLIPBOARDUPDATE, 0, 0);
}

// A live window starts watching: the store tells the viewers from now on.
bool Watches(HWND hwnd)
{
    if (!IsWindow(hwnd))
    {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    win32_clipboard::SetViewerNotifier(&TellViewers);
    return true;
}

} // namespace

} // namespace user

HWND WINAPI SetClipboardViewer(HWND viewer)
{
    using namespace user;
    if (!Watches(viewer)) return nullptr;
    HWND previous;
    {
        std::lock_guard<std::mutex> hold(g_viewerLock);
        previous = g_firstViewer;
        g_firstViewer = viewer;
    }
    // A new viewer draws what is there now.
    SendMessageW(viewer, WM_DRAWCLIPBOARD, 0, 0);
    return previous;
}

HWND WINAPI GetClipboardViewer()
{
    std::lock_guard<std::mutex> hold(user::g_viewerLock);
    return user::g_firstViewer;
}

BOOL WINAPI ChangeClipboardChain(HWND remove, HWND next)
{
    using namespace user;
    HWND first;
    {
        std::lock_guard<std::mutex> hold(g_viewerLock);
        first = g_firstViewer;
        if (first == remove)
        {
            g_firstViewer = next;
            return TRUE;
        }
    }
    if (first && IsWindow(first)) SendMessageW(first, WM_CHANGECBCHAIN, (WPARAM)remove, (LPARAM)next);
    return TRUE;
}

BOOL WINAPI AddClipboardFormatListener(HWND hwnd)
{
    using namespace user;
    if (!Watches(hwnd)) return FALSE;
    std::lock_guard<std::mutex> hold(g_viewerLock);
    if (std::find(g_listeners.begin(), g_listeners.end(), hwnd) != g_listeners.end())
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    g_listeners.push_back(hwnd);
    return TRUE;
}

BOOL WINAPI RemoveClipboardFormatListener(HWND hwnd)
{
    using namespace user;
    std::lock_guard<std::mutex> hold(g_viewerLock);
    auto it = std::find(g_listeners.begin(), g_listeners.end(), hwnd);
    if (it == g_listeners.end())
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    g_listeners.erase(it);
    return TRUE;
}
