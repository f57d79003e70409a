// The asynchronous key state and key injection, in their least form: a table of pressed keys
// that keybd_event keeps, delivering the keys through the back end's input road.
#include "platform/win32/user/src/user_internal.h"

namespace user
{
namespace
{
std::atomic<bool> g_keyDown[256];

// The side a generic modifier stands for when it is pressed by its generic code.
BYTE Sided(BYTE vk)
{
    switch (vk)
    {
    case VK_SHIFT: return VK_LSHIFT;
    case VK_CONTROL: return VK_LCONTROL;
    case VK_MENU: return VK_LMENU;
    default: return vk;
    }
}

bool Down(int vk)
{
    return g_keyDown[vk & 0xFF].load(std::memory_order_acquire);
}
} // namespace
} // namespace user

using namespace user;

SHORT WINAPI GetAsyncKeyState(int vKey)
{
    if (vKey <= 0 || vKey > 0xFF) return 0;
    bool down;
    switch (vKey)
    {
    case VK_SHIFT: down = Down(VK_LSHIFT) || Down(VK_RSHIFT); break;
    case VK_CONTROL: down = Down(VK_LCONTROL) || Down(VK_RCONTROL); break;
    case VK_MENU: down = Down(VK_LMENU) || Down(VK_RMENU); break;
    default: down = Down(vKey);
    }
    return down ? (SHORT)0x8000 : 0;
}

void WINAPI keybd_event(BYTE bVk, BYTE, DWORD dwFlags, ULONG_PTR)
{
    bool up = (dwFlags & KEYEVENTF_KEYUP) != 0;
    g_keyDown[Sided(bVk)].store(!up, std::memory_order_release);
    // Releasing Alt itself is still a system key.
    bool altKey = Sided(bVk) == VK_LMENU || bVk == VK_RMENU;
    bool alt = GetAsyncKeyState(VK_MENU) != 0 || (up && altKey);
    bool sys = alt && GetAsyncKeyState(VK_CONTROL) == 0;
    UINT message = up ? (sys ? WM_SYSKEYUP : WM_KEYUP) : (sys ? WM_SYSKEYDOWN : WM_KEYDOWN);
    PlatformInjectKey(message, bVk, 0);
}
