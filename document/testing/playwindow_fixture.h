#pragma once
// A visible popup window of a given client size that the slideshow's device context can present
// into, for the player and presenter tests.
#include <windows.h>

namespace playtest
{
inline LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM w, LPARAM l)
{
    return DefWindowProcW(hwnd, message, w, l);
}

inline HWND PlayWindow(int width, int height)
{
    static bool registered = false;
    if (!registered)
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = u"PlayWindowTest";
        RegisterClassW(&wc);
        registered = true;
    }
    return CreateWindowExW(0, u"PlayWindowTest", u"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                           nullptr, nullptr);
}
} // namespace playtest
