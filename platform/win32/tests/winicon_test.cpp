// Icons and cursors in the icon table: the drawn system icons, a module's RT_ICON / RT_CURSOR
// resources in their stored form, damaged stored forms, and the cursor the back end hears of.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

namespace
{

HMODULE TestModule()
{
    static int anchor;
    return reinterpret_cast<HMODULE>(&anchor);
}

void Put16(std::vector<BYTE>& b, int v)
{
    b.push_back((BYTE)v);
    b.push_back((BYTE)(v >> 8));
}

void Put32(std::vector<BYTE>& b, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back((BYTE)(v >> (8 * i)));
}

// The stored form: an info header for twice the height, a colour table, the rows bottom-up,
// then the AND mask's rows.
std::vector<BYTE> Dib(int width, int height, int bitCount, const std::vector<DWORD>& palette,
                      const std::vector<BYTE>& rows, const std::vector<BYTE>& maskRows)
{
    std::vector<BYTE> b;
    Put32(b, 40);
    Put32(b, (DWORD)width);
    Put32(b, (DWORD)(height * 2));
    Put16(b, 1);
    Put16(b, bitCount);
    for (int i = 0; i < 6; ++i)
        Put32(b, 0);
    for (DWORD c : palette)
        Put32(b, c);
    b.insert(b.end(), rows.begin(), rows.end());
    b.insert(b.end(), maskRows.begin(), maskRows.end());
    return b;
}

// A 2 x 2 cursor with alpha: bottom row blue (opaque) and half-transparent red, top row clear
// and opaque green; hot spot (1, 0).
std::vector<BYTE> AlphaCursor()
{
    std::vector<BYTE> b;
    Put16(b, 1);
    Put16(b, 0);
    std::vector<BYTE> rows;
    for (DWORD px : {0xFF0000FFu, 0x80FF0000u, 0x00000000u, 0xFF00FF00u}) // bottom row first
        Put32(rows, px);
    std::vector<BYTE> dib = Dib(2, 2, 32, {}, rows, std::vector<BYTE>(8, 0));
    b.insert(b.end(), dib.begin(), dib.end());
    return b;
}

// A 3 x 2 icon of one bit a pixel: black and white from the palette, the AND mask hiding the
// top-left pixel.
std::vector<BYTE> MonoIcon()
{
    std::vector<BYTE> rows = {0b10100000, 0, 0, 0,  // bottom row: white, black, white
                              0b01000000, 0, 0, 0}; // top row: black, white, black
    std::vector<BYTE> mask = {0, 0, 0, 0, 0b10000000, 0, 0, 0};
    return Dib(3, 2, 1, {0x000000, 0xFFFFFF}, rows, mask);
}

TEST(Icons, SystemIconsAreDrawnSharedAndNeverDestroyed)
{
    HICON seen[5];
    for (int i = 0; i < 5; ++i)
    {
        seen[i] = LoadIconW(nullptr, MAKEINTRESOURCEW(32512 + i));
        ASSERT_NE(seen[i], nullptr) << i;
        EXPECT_EQ(seen[i], LoadIconW(nullptr, MAKEINTRESOURCEW(32512 + i))) << "shared";
        PLATFORM_ICON_PIXELS p{};
        ASSERT_TRUE(PlatformGetIconPixels(seen[i], &p));
        EXPECT_EQ(p.width, 32);
        EXPECT_EQ(p.height, 32);
        EXPECT_EQ(p.argb[0], 0u) << "the corner is clear";
        EXPECT_FALSE(DestroyIcon(seen[i]));
    }
    PLATFORM_ICON_PIXELS error{}, warning{};
    PlatformGetIconPixels(LoadIconW(nullptr, IDI_ERROR), &error);
    PlatformGetIconPixels(LoadIconW(nullptr, IDI_WARNING), &warning);
    EXPECT_EQ(error.argb[16 * 32 + 4], 0xFFD02020u) << "a red disc";
    EXPECT_EQ(error.argb[16 * 32 + 16], 0xFFFFFFFFu) << "crossed in white";
    EXPECT_EQ(warning.argb[25 * 32 + 16], 0xFF000000u) << "the dot under the bar";
    EXPECT_EQ(warning.argb[28 * 32 + 6], 0xFFF0C020u) << "on yellow";
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(32600)), nullptr);
}

TEST(Icons, ModuleCursorsAndIconsComeFromItsResourceTable)
{
    std::vector<BYTE> cursor = AlphaCursor(), icon = MonoIcon();
    const PlatformResource table[] = {
        {RT_CURSOR, MAKEINTRESOURCEW(7), cursor.data(), (DWORD)cursor.size()},
        {RT_ICON, u"Logo", icon.data(), (DWORD)icon.size()},
    };
    ASSERT_TRUE(PlatformRegisterResources(TestModule(), table, 2));

    HCURSOR c = LoadCursorW(TestModule(), MAKEINTRESOURCEW(7));
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, LoadCursorW(TestModule(), MAKEINTRESOURCEW(7))) << "a new handle each time";
    PLATFORM_ICON_PIXELS p{};
    ASSERT_TRUE(PlatformGetIconPixels(c, &p));
    EXPECT_FALSE(p.icon);
    EXPECT_EQ(p.hotspot.x, 1);
    EXPECT_EQ(p.hotspot.y, 0);
    // Top row first, premultiplied.
    EXPECT_EQ(p.argb[0], 0u);
    EXPECT_EQ(p.argb[1], 0xFF00FF00u);
    EXPECT_EQ(p.argb[2], 0xFF0000FFu);
    EXPECT_EQ(p.argb[3], 0x80800000u);
    EXPECT_EQ(PlatformCursorId(c), 0u) << "not a system cursor";

    HICON i = LoadIconW(TestModule(), u"LOGO");
    ASSERT_NE(i, nullptr);
    ASSERT_TRUE(PlatformGetIconPixels(i, &p));
    EXPECT_TRUE(p.icon);
    ASSERT_EQ(p.width, 3);
    ASSERT_EQ(p.height, 2);
    const DWORD expected[] = {0, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(p.argb[k], expected[k]) << k;

    HICON copy = CopyIcon(i);
    EXPECT_TRUE(DestroyIcon(i));
    EXPECT_FALSE(PlatformGetIconPixels(i, &p)) << "destroyed";
    EXPECT_FALSE(DestroyIcon(i)) << "twice";
    EXPECT_TRUE(PlatformGetIconPixels(copy, &p)) << "the copy stays";
    EXPECT_TRUE(DestroyIcon(copy));
    EXPECT_TRUE(DestroyCursor(c));
    EXPECT_EQ(LoadCursorW(TestModule(), MAKEINTRESOURCEW(8)), nullptr);
    EXPECT_EQ(LoadIconW(TestModule(), MAKEINTRESOURCEW(7)), nullptr) << "a cursor is not an icon";
    PlatformUnregisterResources(TestModule());
}

// Stored bytes are checked against every size they claim: each damage gives null, no crash.
TEST(Icons, DamagedStoredFormsGiveNoPicture)
{
    std::vector<BYTE> good = MonoIcon();
    struct Case
    {
        const char* what;
        size_t at;   // byte to change (or the size to cut to, for `cut`)
        BYTE value;
        bool cut;
    } cases[] = {
        {"cut inside the header", 20, 0, true},
        {"cut inside the mask", 56, 0, true},
        {"odd doubled height", 8, 3, false},
        {"zero width", 4, 0, false},
        {"width past 256", 5, 0x10, false},
        {"unknown bit count", 14, 7, false},
        {"compressed", 16, 1, false},
        {"header larger than the data", 1, 0x10, false},
    };
    ASSERT_NE(CreateIconFromResourceEx(good.data(), (DWORD)good.size(), TRUE, 0x30000, 0, 0, 0), nullptr);
    for (const Case& c : cases)
    {
        std::vector<BYTE> bad = good;
        if (c.cut)
            bad.resize(c.at);
        else
            bad[c.at] = c.value;
        EXPECT_EQ(CreateIconFromResourceEx(bad.data(), (DWORD)bad.size(), TRUE, 0x30000, 0, 0, 0), nullptr)
            << c.what;
    }
    BYTE hotspotOnly[4] = {1, 0, 1, 0};
    EXPECT_EQ(CreateIconFromResourceEx(hotspotOnly, 4, FALSE, 0x30000, 0, 0, 0), nullptr);
    EXPECT_EQ(CreateIconFromResourceEx(hotspotOnly, 2, FALSE, 0x30000, 0, 0, 0), nullptr);
}

std::vector<HCURSOR> g_shown;

TEST(Icons, TheBackEndHearsOfEachNewCursorOnce)
{
    PlatformSetCursorNotifier([](HCURSOR c) { g_shown.push_back(c); });
    HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT), arrow = LoadCursorW(nullptr, IDC_ARROW);
    SetCursor(wait);
    g_shown.clear();
    SetCursor(wait);
    SetCursor(arrow);
    SetCursor(nullptr);
    PlatformSetCursorNotifier(nullptr);
    SetCursor(wait);
    EXPECT_EQ(g_shown, (std::vector<HCURSOR>{arrow, nullptr}));
}

} // namespace
