// Accelerator translation against the key states the thread has seen.
#include "platform/testing/uidriver.h"
#include "spy.h"

#include <gtest/gtest.h>
#include <windows.h>

// Ctrl+S sends the command with 1 in the high word; with Shift also held it is another key.
TEST(Accelerators, CtrlSGivesItsCommandAndCtrlShiftSDoesNot)
{
    ui::Session session;
    // Without FVIRTKEY the second entry matches the character code of a WM_CHAR, case included, so
    // 'q' hits it and 'Q' does not.
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'S', 0xE103}, {0, 'q', 0x77}};
    HACCEL table = CreateAcceleratorTableW(entries, 2);
    ASSERT_NE(nullptr, table);
    HWND w = spy::Shown(0, 0, 100, 100);

    struct Case
    {
        std::vector<UINT> held;
        UINT message;
        WPARAM key;
        int translated;
    } cases[] = {
        {{VK_CONTROL}, WM_KEYDOWN, 'S', 1},
        {{VK_CONTROL, VK_SHIFT}, WM_KEYDOWN, 'S', 0},
        {{}, WM_KEYDOWN, 'S', 0},
        {{VK_CONTROL}, WM_KEYUP, 'S', 0},
        {{}, WM_CHAR, 'q', 1},
        {{}, WM_CHAR, 'Q', 0},
    };
    for (const auto& c : cases)
    {
        // The hand-built message carries no modifiers; translation has to find them in the key
        // state these presses leave.
        for (UINT k : c.held)
            session.KeyDown(k);
        spy::Log().clear();
        MSG m{w, c.message, c.key, 1, 0, {0, 0}, 0};
        EXPECT_EQ(c.translated, TranslateAcceleratorW(w, table, &m)) << c.message << " " << c.key;
        std::vector<spy::Entry> sent = spy::Filtered({WM_COMMAND});
        // Released before the next row, which would otherwise start with Ctrl or Shift still down.
        for (UINT k : c.held)
            session.KeyUp(k);
        // The expected result doubles as the count of WM_COMMANDs, and stopping here on a mismatch
        // keeps sent[0] in range.
        ASSERT_EQ((size_t)c.translated, sent.size());
        if (c.translated)
        {
            // 0x1E103 is 1 << 16 | 0xE103.
            EXPECT_EQ(c.message == WM_KEYDOWN ? (WPARAM)0x1E103 : (WPARAM)0x10077, sent[0].wParam);
        }
    }
    DestroyAcceleratorTable(table);
    DestroyWindow(w);
}
