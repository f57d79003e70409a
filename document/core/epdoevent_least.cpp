// The message pump that long operations (saving) call so that the user interface stays alive:
// mode 1 switches pumping on; any other mode, while it is on, dispatches every pending message
// of the calling thread. The result is the switch's state.
#include <windows.h>

namespace
{
int g_bPumping = 0;
} // namespace

int epDoEvent(int mode)
{
    if (mode == 1)
    {
        g_bPumping = 1;
        return 1;
    }
    if (!g_bPumping) return 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return g_bPumping;
}
