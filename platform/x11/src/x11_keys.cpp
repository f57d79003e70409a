// Keys as the X server reports them: keysyms to virtual keys, key codes to set-1 scan codes.
#include "platform/x11/src/x11_internal.h"
#include "wininput.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace x11
{

namespace
{

struct KeysymVk
{
    KeySym sym;
    BYTE vk;
};

// Keys whose keysym does not spell their virtual key. Letters and digits are read off the
// keysym itself; the keysym looked up is the key's unshifted one, so "!" never arrives here
// for the 1 key, but the shifted punctuation is listed too for keyboards that report it.
constexpr KeysymVk kKeysyms[] = {
    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},
    {XK_Clear, VK_CLEAR},
    {XK_Return, VK_RETURN},
    {XK_KP_Enter, VK_RETURN},
    {XK_Pause, VK_PAUSE},
    {XK_Scroll_Lock, VK_SCROLL},
    {XK_Escape, VK_ESCAPE},
    {XK_Delete, VK_DELETE},
    {XK_Home, VK_HOME},
    {XK_Left, VK_LEFT},
    {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},
    {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_End, VK_END},
    {XK_Print, VK_SNAPSHOT},
    {XK_Insert, VK_INSERT},
    {XK_Menu, VK_APPS},
    {XK_Num_Lock, VK_NUMLOCK},
    {XK_Caps_Lock, VK_CAPITAL},
    {XK_space, VK_SPACE},
    {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},
    {XK_ISO_Level3_Shift, VK_MENU},
    {XK_Super_L, VK_LWIN},
    {XK_Super_R, VK_RWIN},
    {XK_KP_Home, VK_HOME},
    {XK_KP_Left, VK_LEFT},
    {XK_KP_Up, VK_UP},
    {XK_KP_Right, VK_RIGHT},
    {XK_KP_Down, VK_DOWN},
    {XK_KP_Prior, VK_PRIOR},
    {XK_KP_Next, VK_NEXT},
    {XK_KP_End, VK_END},
    {XK_KP_Begin, VK_CLEAR},
    {XK_KP_Insert, VK_INSERT},
    {XK_KP_Delete, VK_DELETE},
    {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},
    {XK_KP_Separator, VK_SEPARATOR},
    {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},
    {XK_semicolon, VK_OEM_1},
    {XK_colon, VK_OEM_1},
    {XK_equal, VK_OEM_PLUS},
    {XK_plus, VK_OEM_PLUS},
    {XK_comma, VK_OEM_COMMA},
    {XK_less, VK_OEM_COMMA},
    {XK_minus, VK_OEM_MINUS},
    {XK_underscore, VK_OEM_MINUS},
    {XK_period, VK_OEM_PERIOD},
    {XK_greater, VK_OEM_PERIOD},
    {XK_slash, VK_OEM_2},
    {XK_question, VK_OEM_2},
    {XK_grave, VK_OEM_3},
    {XK_asciitilde, VK_OEM_3},
    {XK_bracketleft, VK_OEM_4},
    {XK_braceleft, VK_OEM_4},
    {XK_backslash, VK_OEM_5},
    {XK_bar, VK_OEM_5},
    {XK_bracketright, VK_OEM_6},
    {XK_braceright, VK_OEM_6},
    {XK_apostrophe, VK_OEM_7},
    {XK_quotedbl, VK_OEM_7},
};

// Keys behind the E0 prefix, by evdev code: their set-1 code is not the evdev code.
struct EvdevScan
{
    unsigned evdev;
    UINT scan;
};
constexpr EvdevScan kExtended[] = {
    {96, 0x1C},  {97, 0x1D},  {98, 0x35},  {99, 0x37},  {100, 0x38}, {102, 0x47},
    {103, 0x48}, {104, 0x49}, {105, 0x4B}, {106, 0x4D}, {107, 0x4F}, {108, 0x50},
    {109, 0x51}, {110, 0x52}, {111, 0x53}, {125, 0x5B}, {126, 0x5C}, {127, 0x5D},
};

} // namespace

} // namespace x11

using namespace x11;

UINT PlatformX11KeysymToVk(unsigned long sym)
{
    if (sym >= XK_a && sym <= XK_z) return (UINT)('A' + (sym - XK_a));
    if (sym >= XK_A && sym <= XK_Z) return (UINT)('A' + (sym - XK_A));
    if (sym >= XK_0 && sym <= XK_9) return (UINT)('0' + (sym - XK_0));
    if (sym >= XK_KP_0 && sym <= XK_KP_9) return (UINT)(VK_NUMPAD0 + (sym - XK_KP_0));
    if (sym >= XK_F1 && sym <= XK_F24) return (UINT)(VK_F1 + (sym - XK_F1));
    for (const KeysymVk& k : kKeysyms)
        if (k.sym == sym) return k.vk;
    return 0;
}

unsigned long PlatformX11VkToKeysym(UINT vk)
{
    if (vk >= 'A' && vk <= 'Z') return XK_a + (vk - 'A');
    if (vk >= '0' && vk <= '9') return XK_0 + (vk - '0');
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return XK_KP_0 + (vk - VK_NUMPAD0);
    if (vk >= VK_F1 && vk < VK_F1 + 24) return XK_F1 + (vk - VK_F1);
    // The first keysym listed for a key is its unshifted, main-block one.
    for (const KeysymVk& k : kKeysyms)
        if (k.vk == vk) return k.sym;
    return 0;
}

UINT PlatformX11ScanOf(unsigned int keycode, BOOL* extended)
{
    if (extended) *extended = FALSE;
    if (keycode < 8) return 0;
    unsigned evdev = keycode - 8;
    for (const EvdevScan& e : kExtended)
        if (e.evdev == evdev)
        {
            if (extended) *extended = TRUE;
            return e.scan;
        }
    // Below the E0 block the evdev code is the set-1 code (F11 and F12 included).
    return evdev < 0x60 ? evdev : 0;
}

WCHAR x11::XServer::KeyLetterOf(UINT scan, BOOL extended)
{
    if (!m_dpy) return 0;
    int first = 0, last = 0;
    XDisplayKeycodes(m_dpy, &first, &last);
    for (int code = first; code <= last; ++code)
    {
        BOOL ext = FALSE;
        if (PlatformX11ScanOf((unsigned)code, &ext) != scan || ext != extended) continue;
        const KeySym sym = XkbKeycodeToKeysym(m_dpy, (KeyCode)code, 0, 0);
        if (sym >= XK_a && sym <= XK_z) return (WCHAR)(u'A' + (sym - XK_a));
        if (sym >= XK_A && sym <= XK_Z) return (WCHAR)(u'A' + (sym - XK_A));
        return 0;
    }
    return 0;
}
