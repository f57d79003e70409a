// The message pump of a numeric field's spin loop.
#include "ui/controls/xnumedit.h"

#include "platform/win32/include/winidle.h"

BOOL xNumText::PumpSpinMessages(HWND self)
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (msg.message == WM_QUIT)
        {
            // The quit stays for the main loop.
            ::PostQuitMessage((int)msg.wParam);
            return FALSE;
        }
        if (!PlatformRunLoopMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (!::IsWindow(self)) return FALSE;
    }
    return ::IsWindow(self);
}
