#pragma once
// The window layer's messages handled for the X11 suites until a condition holds.
#include <windows.h>

#include <chrono>
#include <functional>

namespace x11test
{
// Handles the window layer's messages until `done` holds, within a bound of real time.
inline bool PumpUntil(const std::function<bool()>& done, int ms = 5000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    UINT_PTR timer = SetTimer(nullptr, 0, 20, nullptr); // bounds each wait: the clock is real
    bool ok = false;
    while (!(ok = done()) && std::chrono::steady_clock::now() < end)
    {
        MSG m;
        if (!GetMessageW(&m, nullptr, 0, 0)) break;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    KillTimer(nullptr, timer);
    return ok;
}
} // namespace x11test
