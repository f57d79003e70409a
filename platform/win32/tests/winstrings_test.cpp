// Languages, string tables and accelerator tables among the module resources.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace
{

HMODULE TestModule()
{
    static int anchor;
    return reinterpret_cast<HMODULE>(&anchor);
}

HINSTANCE TestInstance()
{
    return reinterpret_cast<HINSTANCE>(TestModule());
}

std::u16string Load(UINT id)
{
    WCHAR buffer[64];
    int n = LoadStringW(TestInstance(), id, buffer, 64);
    return std::u16string(buffer, n);
}

// Restores the thread's language and forgets the test module's resources.
struct Scope
{
    ~Scope()
    {
        SetThreadUILanguage(0);
        PlatformUnregisterResources(TestModule());
    }
};

} // namespace

// The thread's language first, then English, then any: every string of a table finds the best
// language that has it.
TEST(StringTables, LanguagesAreTriedInOrder)
{
    Scope scope;
    const PlatformString english[] = {{7, u"seven"}, {16, u"sixteen"}, {40, u"forty"}};
    const PlatformString chinese[] = {{7, u"七"}};
    const PlatformString korean[] = {{99, u"구십구"}};
    ASSERT_TRUE(PlatformRegisterStrings(TestModule(), LANGID_ENGLISH_US, english, 3));
    ASSERT_TRUE(PlatformRegisterStrings(TestModule(), LANGID_CHINESE_SIMPLIFIED, chinese, 1));
    ASSERT_TRUE(PlatformRegisterStrings(TestModule(), LANGID_KOREAN, korean, 1));

    struct Case
    {
        LANGID thread;
        UINT id;
        std::u16string text;
    } cases[] = {
        {0, 7, u"seven"},
        {LANGID_CHINESE_SIMPLIFIED, 7, u"七"},
        {LANGID_CHINESE_SIMPLIFIED, 16, u"sixteen"}, // English for what Chinese lacks
        {LANGID_CHINESE_SIMPLIFIED, 99, u"구십구"},  // any language as the last resort
        {LANGID_KOREAN, 40, u"forty"},
        {0, 8, u""}, // a missing string of an existing block
        {0, 500, u""},
    };
    for (const Case& c : cases)
    {
        SetThreadUILanguage(c.thread);
        EXPECT_EQ(c.text, Load(c.id)) << c.thread << " " << c.id;
    }
}

TEST(StringTables, LoadStringFollowsWin32)
{
    Scope scope;
    const PlatformString strings[] = {{33, u"a longer text"}};
    ASSERT_TRUE(PlatformRegisterStrings(TestModule(), 0, strings, 1));
    // The block of ids 32..47 is stored the Windows way: 16 counted strings.
    HRSRC block = FindResourceW(TestModule(), MAKEINTRESOURCEW(3), RT_STRING);
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(2u * 16 + 2 * 13, SizeofResource(TestModule(), block));

    WCHAR small[5];
    EXPECT_EQ(4, LoadStringW(TestInstance(), 33, small, 5));
    EXPECT_EQ(std::u16string(u"a lo"), small);
    const WCHAR* direct = nullptr;
    EXPECT_EQ(13, LoadStringW(TestInstance(), 33, (LPWSTR)&direct, 0));
    EXPECT_EQ(std::u16string(u"a longer text"), std::u16string(direct, 13));

    // A later table adds to the block and replaces only what it names.
    const PlatformString more[] = {{34, u"next"}};
    ASSERT_TRUE(PlatformRegisterStrings(TestModule(), 0, more, 1));
    EXPECT_EQ(u"a longer text", Load(33));
    EXPECT_EQ(u"next", Load(34));
    EXPECT_FALSE(PlatformRegisterStrings(TestModule(), 0, nullptr, 1));
}

TEST(StringTables, FindResourceExTakesOnlyTheLanguageAsked)
{
    Scope scope;
    static const char kData[] = "bytes";
    const PlatformResource table[] = {{RT_RCDATA, MAKEINTRESOURCEW(5), kData, 5, LANGID_KOREAN}};
    ASSERT_TRUE(PlatformRegisterResources(TestModule(), table, 1));
    EXPECT_NE(nullptr, FindResourceExW(TestModule(), RT_RCDATA, MAKEINTRESOURCEW(5), LANGID_KOREAN));
    EXPECT_EQ(nullptr, FindResourceExW(TestModule(), RT_RCDATA, MAKEINTRESOURCEW(5), LANGID_ENGLISH_US));
    EXPECT_EQ((DWORD)ERROR_RESOURCE_LANG_NOT_FOUND, GetLastError());
    EXPECT_NE(nullptr, FindResourceW(TestModule(), MAKEINTRESOURCEW(5), RT_RCDATA));
}

TEST(Accelerators, TablesFromResourcesAndFromEntries)
{
    Scope scope;
    static const ACCELTABLEENTRY stored[] = {
        {FVIRTKEY | FCONTROL, 'S', 0xE103, 0},
        {FVIRTKEY | FCONTROL | FSHIFT | 0x80, 'S', 0xE104, 0},
    };
    const PlatformResource table[] = {{RT_ACCELERATOR, MAKEINTRESOURCEW(128), stored, sizeof stored}};
    ASSERT_TRUE(PlatformRegisterResources(TestModule(), table, 1));
    HACCEL loaded = LoadAcceleratorsW(TestInstance(), MAKEINTRESOURCEW(128));
    ASSERT_NE(nullptr, loaded);
    ASSERT_EQ(2, CopyAcceleratorTableW(loaded, nullptr, 0));
    ACCEL entries[2];
    ASSERT_EQ(2, CopyAcceleratorTableW(loaded, entries, 2));
    EXPECT_EQ(FVIRTKEY | FCONTROL | FSHIFT, entries[1].fVirt); // the end mark is not a flag
    EXPECT_EQ(0xE104, entries[1].cmd);

    HACCEL copy = CreateAcceleratorTableW(entries, 1);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(1, CopyAcceleratorTableW(copy, nullptr, 0));
    EXPECT_TRUE(DestroyAcceleratorTable(copy));
    EXPECT_FALSE(DestroyAcceleratorTable(copy));
    EXPECT_EQ(0, CopyAcceleratorTableW(copy, nullptr, 0));
    EXPECT_EQ(nullptr, LoadAcceleratorsW(TestInstance(), MAKEINTRESOURCEW(129)));
    DestroyAcceleratorTable(loaded);
}
