// Display modes: the present mode, the listed modes (the screen's or a test's), and mode changes
// that never happen.
#include <gtest/gtest.h>

#include <cstddef>

#include <user_backend.h>
#include <windows.h>

namespace
{
// Reads display modes through EnumDisplaySettingsW and asks ChangeDisplaySettingsW for modes it
// must refuse. Each record starts from Mode, zeroed and with dmSize filled in, as the Windows
// interface asks of its callers. A list given to PlatformSetDisplayModes stays in force between
// calls, so the list test ends by putting the screen's own back.
DEVMODEW Mode()
{
    DEVMODEW m{};
    m.dmSize = sizeof m;
    return m;
}
} // namespace

TEST(DisplayModes, TheRecordKeepsThePlatformsSizeAndDisplayFieldsAtTheirPlace)
{
    EXPECT_EQ(220u, sizeof(DEVMODEW));
    // Two-byte characters give this place: 64 bytes of device name, 12 of sizes and flags, 16 of
    // the union, 10 of shorts, 64 of form name and 2 of dmLogPixels make 168.
    EXPECT_EQ(168u, offsetof(DEVMODEW, dmBitsPerPel));
    EXPECT_EQ(172u, offsetof(DEVMODEW, dmPelsWidth));
    EXPECT_EQ(176u, offsetof(DEVMODEW, dmPelsHeight));
}

TEST(DisplayModes, TheHeadlessScreenListsItsOwnSizeAndATestsListReplacesIt)
{
    DEVMODEW m = Mode();
    ASSERT_TRUE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &m));
    EXPECT_EQ(1920u, m.dmPelsWidth);
    EXPECT_EQ(1080u, m.dmPelsHeight);
    EXPECT_EQ(32u, m.dmBitsPerPel);
    EXPECT_EQ((DWORD)(DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT), m.dmFields & (DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT));
    DEVMODEW first = Mode();
    ASSERT_TRUE(EnumDisplaySettingsW(nullptr, 0, &first));
    EXPECT_EQ(1920u, first.dmPelsWidth);
    EXPECT_FALSE(EnumDisplaySettingsW(nullptr, 1, &first)) << "one mode only";
    EXPECT_FALSE(EnumDisplaySettingsW(nullptr, 0, nullptr));

    const PLATFORM_DISPLAYMODE list[] = {{1920, 1080, 32, 60}, {1024, 768, 16, 75}};
    PlatformSetDisplayModes(list, 2);
    DEVMODEW second = Mode();
    ASSERT_TRUE(EnumDisplaySettingsW(nullptr, 1, &second));
    EXPECT_EQ(1024u, second.dmPelsWidth);
    EXPECT_EQ(768u, second.dmPelsHeight);
    EXPECT_EQ(16u, second.dmBitsPerPel);
    EXPECT_EQ(75u, second.dmDisplayFrequency);
    EXPECT_FALSE(EnumDisplaySettingsW(nullptr, 2, &second));
    PlatformSetDisplayModes(nullptr, 0);
    EXPECT_FALSE(EnumDisplaySettingsW(nullptr, 0, &second)) << "an empty list lists nothing";
    // A negative count drops the test's list, while the 0 above is a real list without entries.
    PlatformSetDisplayModes(nullptr, -1);
    EXPECT_TRUE(EnumDisplaySettingsW(nullptr, 0, &second)) << "the screen's again";
}

TEST(DisplayModes, NoModeIsEverSetAndGoingBackAlwaysSucceeds)
{
    DEVMODEW m = Mode();
    ASSERT_TRUE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &m));
    m.dmPelsWidth = 800;
    m.dmPelsHeight = 600;
    EXPECT_EQ(DISP_CHANGE_FAILED, ChangeDisplaySettingsW(&m, 0));
    EXPECT_EQ(DISP_CHANGE_FAILED, ChangeDisplaySettingsW(&m, CDS_FULLSCREEN));
    // A null mode asks for the default one, which succeeds even though no change came before it.
    EXPECT_EQ(DISP_CHANGE_SUCCESSFUL, ChangeDisplaySettingsW(nullptr, 0));
    DEVMODEW now = Mode();
    ASSERT_TRUE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &now));
    EXPECT_EQ(1920u, now.dmPelsWidth) << "the screen kept its size";
}
