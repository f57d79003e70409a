// Key names for shortcut texts: the US layout's names by scan code and the extended bit.
#include <gtest/gtest.h>

#include <string>

#include "wininput.h"

namespace
{
std::u16string NameOf(UINT vk, bool extended)
{
    // The scan code alone doesn't tell the grey keys from the keypad: VK_INSERT gives 0x52 for
    // both Insert and Num 0, so the caller passes the extended bit separately.
    const UINT scan = MapVirtualKeyExW(vk, MAPVK_VK_TO_VSC, GetKeyboardLayout(0));
    WCHAR buffer[51] = {};
    // Packed like a key message's lParam: repeat count 1 in the low word, scan code from bit 16,
    // extended flag in bit 24. An extended VK_INSERT becomes 0x01520001.
    const int n = GetKeyNameTextW((LONG)((scan << 16) | (extended ? 0x01000000u : 0u) | 1u), buffer, 50);
    // The returned length leaves out the terminator, so it must equal the length of the string in
    // the buffer.
    EXPECT_EQ(n, (int)std::u16string(buffer).size());
    return buffer;
}
} // namespace

TEST(KeyNames, TheUsLayoutNamesKeysByScanCodeAndExtendedBit)
{
    const struct
    {
        UINT vk;
        bool extended;
        const char16_t* name;
    } cases[] = {
        {VK_CONTROL, false, u"Ctrl"},   {VK_SHIFT, false, u"Shift"},    {VK_MENU, false, u"Alt"},
        {'S', false, u"S"},             {'1', false, u"1"},             {VK_OEM_COMMA, false, u","},
        {VK_INSERT, true, u"Insert"},   {VK_INSERT, false, u"Num 0"},   {VK_NEXT, true, u"Page Down"},
        {VK_DELETE, true, u"Delete"},   {VK_F12, false, u"F12"},        {VK_ESCAPE, false, u"Esc"},
        {VK_RETURN, false, u"Enter"},   {VK_SPACE, false, u"Space"},    {VK_HOME, false, u"Num 7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameOf(c.vk, c.extended), c.name) << c.vk;
}

TEST(KeyNames, ABufferTakesWhatFitsAndAnUnknownKeyHasNoName)
{
    const UINT scan = MapVirtualKeyW(VK_NEXT, MAPVK_VK_TO_VSC);
    WCHAR small[5] = {u'x', u'x', u'x', u'x', u'x'};
    // The size of 5 counts the terminator, so "Page Down" is cut to four characters.
    EXPECT_EQ(GetKeyNameTextW((LONG)((scan << 16) | 0x01000000u), small, 5), 4);
    EXPECT_EQ(std::u16string(small), u"Page");
    WCHAR none[8] = {u'x'};
    EXPECT_EQ(GetKeyNameTextW((LONG)(0x7Fu << 16), none, 8), 0);
    EXPECT_EQ(none[0], 0);
    EXPECT_EQ(GetKeyNameTextW(0, nullptr, 8), 0);
}
