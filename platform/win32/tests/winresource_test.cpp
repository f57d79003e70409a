// Module resources from registered tables: lookup by number and by name in any case, the
// module they belong to, replacement, and handles that outlive their table.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace
{

// Registers small tables of resources under a module handle and reads them back through the Win32
// resource calls. Registered puts the usual table in place for the length of a test and withdraws
// it at the end, while Bytes follows a found handle to its contents. Tables belong to the process,
// not to a test, so whatever a test registers must be withdrawn again or later tests would find
// it.
const char kLogo[] = "\x89PNG tiny";
const char kText[] = "plain words";
const char kOther[] = "other module";

// A module handle of our own for these tests, so that the program's table is left alone.
HMODULE TestModule()
{
    // Only the address matters: it is unique and stays the same for the whole run. The number
    // itself is not used.
    static int anchor;
    return reinterpret_cast<HMODULE>(&anchor);
}

struct Registered
{
    Registered()
    {
        // This array is gone when the constructor returns, so later lookups must work without it;
        // the bytes it points to are static. Sizes leave out the terminator, and the "Logo" entry
        // takes just the first 4 bytes.
        const PlatformResource table[] = {
            {RT_RCDATA, MAKEINTRESOURCEW(101), kLogo, sizeof(kLogo) - 1},
            {u"PNG", u"Logo", kLogo, 4},
            {RT_RCDATA, u"Words", kText, sizeof(kText) - 1},
        };
        EXPECT_TRUE(PlatformRegisterResources(TestModule(), table, 3));
    }
    ~Registered() { PlatformUnregisterResources(TestModule()); }
};

std::string Bytes(HMODULE module, HRSRC r)
{
    HGLOBAL loaded = LoadResource(module, r);
    const char* p = static_cast<const char*>(LockResource(loaded));
    return p ? std::string(p, SizeofResource(module, r)) : std::string("<none>");
}

// Each lookup of the registered table and what it finds.
TEST(ModuleResources, FindByNumberOrByNameWithoutRegardToCase)
{
    Registered registered;
    struct Case
    {
        LPCWSTR name;
        LPCWSTR type;
        const char* bytes; // null: not found
        DWORD error;
    };
    // A type with no entries gives the type error; a known type without that name gives the name
    // error. "Logo" exists only under "PNG", so asking for it as RT_RCDATA is the second case.
    const Case cases[] = {
        {MAKEINTRESOURCEW(101), RT_RCDATA, "\x89PNG tiny", 0},
        {u"LOGO", u"png", "\x89PNG", 0},
        {u"words", RT_RCDATA, "plain words", 0},
        {MAKEINTRESOURCEW(102), RT_RCDATA, nullptr, ERROR_RESOURCE_NAME_NOT_FOUND},
        {u"Logo", RT_RCDATA, nullptr, ERROR_RESOURCE_NAME_NOT_FOUND},
        {MAKEINTRESOURCEW(101), RT_BITMAP, nullptr, ERROR_RESOURCE_TYPE_NOT_FOUND},
    };
    for (const Case& c : cases)
    {
        // A successful call need not reset the last error, so it is cleared to keep one case from
        // passing on another's.
        SetLastError(0);
        HRSRC r = FindResourceW(TestModule(), c.name, c.type);
        if (!c.bytes)
        {
            EXPECT_EQ(nullptr, r);
            EXPECT_EQ(c.error, GetLastError());
            continue;
        }
        ASSERT_NE(nullptr, r);
        EXPECT_EQ(c.bytes, Bytes(TestModule(), r));
        // FreeResource reports success as FALSE.
        EXPECT_FALSE(FreeResource(LoadResource(TestModule(), r)));
    }
}

TEST(ModuleResources, ResourcesBelongToTheModuleThatRegisteredThem)
{
    Registered registered;
    // The program's own module (null) has none of the test module's resources.
    EXPECT_EQ(nullptr, FindResourceW(nullptr, MAKEINTRESOURCEW(101), RT_RCDATA));
    // The same type and number as in the test module's table, so only the module tells the two
    // apart.
    const PlatformResource own[] = {{RT_RCDATA, MAKEINTRESOURCEW(101), kOther, sizeof(kOther) - 1}};
    ASSERT_TRUE(PlatformRegisterResources(nullptr, own, 1));
    HRSRC mine = FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101), RT_RCDATA);
    ASSERT_NE(nullptr, mine);
    EXPECT_EQ("other module", Bytes(nullptr, mine));
    // A handle is only good with its own module.
    EXPECT_EQ(nullptr, LoadResource(TestModule(), mine));
    EXPECT_EQ(0u, SizeofResource(TestModule(), mine));
    // Registered withdraws only the test module's table, so this one has to be removed here.
    PlatformUnregisterResources(nullptr);
}

TEST(ModuleResources, RegisteringAgainReplacesAndUnregisteringInvalidatesHandles)
{
    Registered registered;
    HRSRC old = FindResourceW(TestModule(), u"Words", RT_RCDATA);
    // The name differs from the first table's only in case and so replaces it. Size 5 cuts "other
    // module" to "other".
    const PlatformResource again[] = {{RT_RCDATA, u"WORDS", kOther, 5}};
    ASSERT_TRUE(PlatformRegisterResources(TestModule(), again, 1));
    EXPECT_EQ(nullptr, LoadResource(TestModule(), old));
    HRSRC now = FindResourceW(TestModule(), u"words", RT_RCDATA);
    EXPECT_EQ("other", Bytes(TestModule(), now));

    // The destructor of registered does this once more at the end, so withdrawing an absent table
    // must do no harm.
    PlatformUnregisterResources(TestModule());
    EXPECT_EQ(nullptr, LoadResource(TestModule(), now));
    EXPECT_EQ(0u, SizeofResource(TestModule(), now));
    EXPECT_EQ(nullptr, FindResourceW(TestModule(), u"words", RT_RCDATA));
    EXPECT_EQ(nullptr, LockResource(nullptr));
}

TEST(ModuleResources, BadTablesAreRefusedWhole)
{
    // The first entry is good and the second has a size but no data. Finding number 7 afterwards
    // would mean that half the table was taken.
    const PlatformResource broken[] = {{RT_RCDATA, MAKEINTRESOURCEW(7), kText, 3},
                                       {RT_RCDATA, MAKEINTRESOURCEW(8), nullptr, 3}};
    SetLastError(0);
    EXPECT_FALSE(PlatformRegisterResources(TestModule(), broken, 2));
    EXPECT_EQ((DWORD)ERROR_INVALID_PARAMETER, GetLastError());
    EXPECT_EQ(nullptr, FindResourceW(TestModule(), MAKEINTRESOURCEW(7), RT_RCDATA));
    EXPECT_FALSE(PlatformRegisterResources(TestModule(), nullptr, 1));
    // With a count of 0 there is nothing to read, so a null table is accepted, unlike the count of
    // 1 above.
    EXPECT_TRUE(PlatformRegisterResources(TestModule(), nullptr, 0));
    EXPECT_EQ(nullptr, FindResourceW(TestModule(), nullptr, RT_RCDATA));
}

} // namespace
