// Key names as the US layout gives them, for the shortcut texts of menus and tips.
#include "platform/user/src/user_internal.h"
#include "wininput.h"

#include <algorithm>
#include <string>

namespace
{

struct KeyName
{
    BYTE scan;
    bool extended;
    const char16_t* name;
};

// Keys whose name is not the character they type.
constexpr KeyName kNames[] = {
    {0x01, false, u"Esc"},         {0x0E, false, u"Backspace"},  {0x0F, false, u"Tab"},
    {0x1C, false, u"Enter"},       {0x1D, false, u"Ctrl"},       {0x2A, false, u"Shift"},
    {0x36, false, u"Right Shift"}, {0x37, false, u"Num *"},      {0x38, false, u"Alt"},
    {0x39, false, u"Space"},       {0x3A, false, u"Caps Lock"},  {0x3B, false, u"F1"},
    {0x3C, false, u"F2"},          {0x3D, false, u"F3"},         {0x3E, false, u"F4"},
    {0x3F, false, u"F5"},          {0x40, false, u"F6"},         {0x41, false, u"F7"},
    {0x42, false, u"F8"},          {0x43, false, u"F9"},         {0x44, false, u"F10"},
    {0x45, false, u"Pause"},       {0x46, false, u"Scroll Lock"}, {0x47, false, u"Num 7"},
    {0x48, false, u"Num 8"},       {0x49, false, u"Num 9"},      {0x4A, false, u"Num -"},
    {0x4B, false, u"Num 4"},       {0x4C, false, u"Num 5"},      {0x4D, false, u"Num 6"},
    {0x4E, false, u"Num +"},       {0x4F, false, u"Num 1"},      {0x50, false, u"Num 2"},
    {0x51, false, u"Num 3"},       {0x52, false, u"Num 0"},      {0x53, false, u"Num Del"},
    {0x57, false, u"F11"},         {0x58, false, u"F12"},        {0x1C, true, u"Num Enter"},
    {0x1D, true, u"Right Ctrl"},   {0x35, true, u"Num /"},       {0x37, true, u"Prnt Scrn"},
    {0x38, true, u"Right Alt"},    {0x45, true, u"Num Lock"},    {0x47, true, u"Home"},
    {0x48, true, u"Up"},           {0x49, true, u"Page Up"},     {0x4B, true, u"Left"},
    {0x4D, true, u"Right"},        {0x4F, true, u"End"},         {0x50, true, u"Down"},
    {0x51, true, u"Page Down"},    {0x52, true, u"Insert"},      {0x53, true, u"Delete"},
    {0x5B, true, u"Left Windows"}, {0x5C, true, u"Right Windows"}, {0x5D, true, u"Application"},
};

// The character a main-block key types unshifted in the US layout, upper case for letters; 0
// for none.
WCHAR TypedBy(UINT scan)
{
    const UINT vk = MapVirtualKeyW(scan, MAPVK_VSC_TO_VK);
    const UINT ch = vk ? MapVirtualKeyW(vk, MAPVK_VK_TO_CHAR) : 0;
    if (ch < 0x20 || ch >= 0x7F) return 0;
    return (WCHAR)(ch >= u'a' && ch <= u'z' ? ch - 0x20 : ch);
}

} // namespace

UINT WINAPI MapVirtualKeyExW(UINT code, UINT mapType, HKL)
{
    return MapVirtualKeyW(code, mapType);
}

int WINAPI GetKeyNameTextW(LONG lParam, LPWSTR buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    const UINT scan = ((UINT)lParam >> 16) & 0xFF;
    const bool extended = ((UINT)lParam >> 24) & 1;
    std::u16string name;
    for (const KeyName& k : kNames)
        if (k.scan == scan && k.extended == extended) name = k.name;
    if (name.empty() && !extended)
    {
        // The screen's keymap names the letter keys where it keeps one (another layout).
        const WCHAR letter = user::Backend().KeyLetterOf(scan, FALSE);
        const WCHAR ch = letter ? letter : TypedBy(scan);
        if (ch) name.assign(1, ch);
    }
    buffer[0] = 0;
    if (name.empty()) return 0;
    const int n = (int)std::min<size_t>(name.size(), (size_t)(size - 1));
    name.copy(buffer, (size_t)n);
    buffer[n] = 0;
    return n;
}
