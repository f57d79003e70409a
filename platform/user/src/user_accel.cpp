// Accelerator translation: the key message against the table's entries and the key states the
// thread has seen.
#include "winaccel.h"
#include "winerror.h"
#include "winwnd.h"
#include "wininput.h"

#include <vector>

namespace
{
// Only the high bit says the key is held; the low bit is the toggle state, so it is masked away.
bool Down(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}
} // namespace

int WINAPI TranslateAcceleratorW(HWND hwnd, HACCEL table, MSG* msg)
{
    if (!msg || !table)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    bool key = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    bool character = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (!key && !character) return 0;
    // A null buffer asks only for the entry count, which sizes the vector for the copy.
    int n = CopyAcceleratorTableW(table, nullptr, 0);
    if (n <= 0) return 0;
    std::vector<ACCEL> entries((size_t)n);
    CopyAcceleratorTableW(table, entries.data(), n);
    // Virtual-key entries need exactly these modifiers: Ctrl+Shift+S does not fire a Ctrl+S entry.
    // Character entries compare Alt alone.
    BYTE held =
        (Down(VK_SHIFT) ? FSHIFT : 0) | (Down(VK_CONTROL) ? FCONTROL : 0) | (Down(VK_MENU) ? FALT : 0);
    for (const ACCEL& a : entries)
    {
        bool match;
        if (a.fVirt & FVIRTKEY)
            match = key && a.key == (WORD)msg->wParam && (a.fVirt & (FSHIFT | FCONTROL | FALT)) == held;
        else
            match =
                character && a.key == (WORD)msg->wParam && ((a.fVirt & FALT) != 0) == ((held & FALT) != 0);
        if (!match) continue;
        // The 1 in the high word marks an accelerator as the source. The first match wins.
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}
