#pragma once
// A press at a screen point, a move to another and the release there: queued with the press, or
// with hold only once the view waits for messages again after the press (a timer due at once
// runs only when a loop takes messages), with Escape before the release when asked. The mouse
// tests of the view share it to tell a click from a held drag.
#include <windows.h>

#include "platform/testing/uidriver.h"

namespace viewtest
{
class HeldPress
{
public:
    static void Inject(ui::Session& session, POINT at, POINT to, bool hold, bool escape)
    {
        s_to = to;
        s_escape = escape;
        if (!hold)
        {
            PlatformInjectMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
            PlatformInjectMouse(WM_MOUSEMOVE, to, MK_LBUTTON);
            PlatformInjectMouse(WM_LBUTTONUP, to, 0);
            return;
        }
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 1, &HeldPress::OnTimer);
        PlatformInjectMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
        session.PumpUntilIdle();
        ::KillTimer(nullptr, timer);
    }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD)
    {
        ::KillTimer(nullptr, id);
        PlatformInjectMouse(WM_MOUSEMOVE, s_to, MK_LBUTTON);
        // Escape before the release cancels the drag; the release then ends the press.
        if (s_escape) PlatformInjectKey(WM_KEYDOWN, VK_ESCAPE, 0);
        PlatformInjectMouse(WM_LBUTTONUP, s_to, 0);
    }
    static inline POINT s_to{};
    static inline bool s_escape = false;
};
} // namespace viewtest
