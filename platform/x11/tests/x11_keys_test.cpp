// The X11 screen's tables, which need no server: keysyms, scan codes, dropped-file lists.
#include "platform/x11/include/x11_backend.h"

#include <windows.h>

// Before Xlib, whose None and Bool macros would meet gtest's names.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <unistd.h>

namespace
{

TEST(X11Keys, KeysymsNameTheirVirtualKeys)
{
    // Letters of either case, digits, function and keypad keys by range; the rest by the table,
    // shifted punctuation included; keys without a virtual key give 0.
    const struct
    {
        unsigned long sym;
        UINT vk;
    } cases[] = {
        {XK_a, 'A'},
        {XK_Z, 'Z'},
        {XK_1, '1'},
        {XK_F1, VK_F1},
        {XK_F12, VK_F12},
        {XK_KP_0, VK_NUMPAD0},
        {XK_KP_9, VK_NUMPAD0 + 9},
        {XK_Return, VK_RETURN},
        {XK_KP_Enter, VK_RETURN},
        {XK_Right, VK_RIGHT},
        {XK_KP_Right, VK_RIGHT},
        {XK_Shift_R, VK_SHIFT},
        {XK_Control_R, VK_CONTROL},
        {XK_Alt_L, VK_MENU},
        {XK_Super_L, VK_LWIN},
        {XK_Menu, VK_APPS},
        {XK_semicolon, VK_OEM_1},
        {XK_colon, VK_OEM_1},
        {XK_bracketleft, VK_OEM_4},
        {XK_apostrophe, VK_OEM_7},
        {XK_ISO_Left_Tab, VK_TAB},
        {XK_KP_Divide, VK_DIVIDE},
        {XK_Print, VK_SNAPSHOT},
        {XK_eacute, 0},
        {XK_VoidSymbol, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlatformX11KeysymToVk(c.sym), c.vk) << "keysym 0x" << std::hex << c.sym;
}

TEST(X11Keys, KeyCodesGiveSetOneScanCodesWithTheExtendedFlag)
{
    // An X key code is the evdev code + 8; below the E0 block the evdev code is the scan code.
    const struct
    {
        unsigned keycode;
        UINT scan;
        BOOL extended;
    } cases[] = {
        {9, 0x01, FALSE},  // Escape
        {36, 0x1C, FALSE}, // Return
        {38, 0x1E, FALSE}, // A
        {50, 0x2A, FALSE}, // left Shift
        {95, 0x57, FALSE}, // F11
        {104, 0x1C, TRUE}, // keypad Enter
        {105, 0x1D, TRUE}, // right Control
        {108, 0x38, TRUE}, // right Alt
        {114, 0x4D, TRUE}, // Right
        {119, 0x53, TRUE}, // Delete
        {133, 0x5B, TRUE}, // left Windows
        {7, 0, FALSE},     // below the first key code
        {255, 0, FALSE},   // no scan code
    };
    for (const auto& c : cases)
    {
        BOOL extended = 2;
        EXPECT_EQ(PlatformX11ScanOf(c.keycode, &extended), c.scan) << "key code " << c.keycode;
        EXPECT_EQ(extended, c.extended) << "key code " << c.keycode;
    }
}

TEST(X11DroppedFiles, OnlyLocalFilesArePercentDecoded)
{
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    // Each list and the files it gives: other schemes, other hosts, relative and broken
    // escapes are left out; comments and CRLF belong to the format.
    const struct
    {
        std::string list;
        std::vector<std::u16string> files;
    } cases[] = {
        {"file:///home/u/a%20b.qrd\r\nhttp://x\r\n", {u"/home/u/a b.qrd"}},
        {"# a comment\r\nfile://localhost/tmp/x.qrd\nfile://" + std::string(host) + "/tmp/y.qrd\n",
         {u"/tmp/x.qrd", u"/tmp/y.qrd"}},
        {"file://elsewhere.example/tmp/z.qrd\r\n", {}},
        {"file:relative.qrd\r\nfile:///a%2\r\nfile:///nul%00.qrd\r\n", {}},
        {"file:///%E4%B8%AD%E6%96%87.qrd", {u"/\u4E2D\u6587.qrd"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlatformX11FilesOfUriList(c.list), c.files) << c.list;
}

TEST(X11DroppedFiles, ADropStopsAtItsLimit)
{
    std::string list;
    for (int i = 0; i < 10; ++i)
        list += "file:///tmp/f" + std::to_string(i) + "\r\n";
    EXPECT_EQ(PlatformX11FilesOfUriList(list, 4).size(), 4u);
    EXPECT_EQ(PlatformX11FilesOfUriList(list).size(), 10u);
}

} // namespace
