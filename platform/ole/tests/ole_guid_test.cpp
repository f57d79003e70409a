// New GUIDs: random, version 4 with the RFC's variant, never the same twice.
#include <gtest/gtest.h>

#include "ole2.h"

#include <cstring>
#include <set>
#include <tuple>

// Checks the fixed bits of each id and then that 1000 ids are all different. Of 128 bits 122 are
// random, so a repeat means a broken generator and not bad luck.
TEST(CoCreateGuid, GivesDistinctVersionFourIdentifiers)
{
    std::set<std::tuple<DWORD, WORD, WORD, unsigned long long>> seen;
    for (int i = 0; i < 1000; ++i)
    {
        GUID g{};
        ASSERT_EQ(CoCreateGuid(&g), S_OK);
        // The version is the top four bits of Data3 and the variant the top two of Data4[0]:
        // 0x4ABC >> 12 is 4, and 0x80 to 0xBF shifted by 6 give 2.
        EXPECT_EQ(g.Data3 >> 12, 4) << "version";
        EXPECT_EQ(g.Data4[0] >> 6, 2) << "variant";
        unsigned long long tail = 0;
        // Packs the eight bytes into one number, so the set compares the whole id.
        for (BYTE b : g.Data4)
            tail = tail << 8 | b;
        seen.emplace(g.Data1, g.Data2, g.Data3, tail);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(CoCreateGuid, RefusesANullPlace)
{
    EXPECT_EQ(CoCreateGuid(nullptr), E_INVALIDARG);
}

// What the table proves: only the registry's braced form of 38 characters reads, in either
// letter case; anything else is refused with the class id zeroed.
TEST(CLSIDFromString, ReadsOnlyTheBracedRegistryForm)
{
    const CLSID expected = {0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
    // The refused rows break one rule at a time. The one with seven digits in its first group
    // still has 38 characters, so a length check alone would accept it.
    const struct
    {
        const char16_t* text;
        HRESULT result;
    } cases[] = {
        {u"{12345678-9ABC-DEF0-0123-456789ABCDEF}", S_OK},
        {u"{12345678-9abc-def0-0123-456789abcdef}", S_OK},
        {u"12345678-9ABC-DEF0-0123-456789ABCDEF", CO_E_CLASSSTRING},
        {u"{12345678-9ABC-DEF0-0123-456789ABCDEF", CO_E_CLASSSTRING},
        {u"{12345678-9ABC-DEF0-0123-456789ABCDEF}x", CO_E_CLASSSTRING},
        {u"{12345678-9ABC-DEF0-0123-456789ABCDEG}", CO_E_CLASSSTRING},
        {u"{12345678+9ABC-DEF0-0123-456789ABCDEF}", CO_E_CLASSSTRING},
        {u"{1234567-89ABC-DEF0-0123-456789ABCDEF}", CO_E_CLASSSTRING},
        {u"Some.ProgID", CO_E_CLASSSTRING},
        {u"", CO_E_CLASSSTRING},
        {nullptr, CO_E_CLASSSTRING},
    };
    for (const auto& c : cases)
    {
        CLSID read;
        // Filled with a pattern, so that an id left unwritten differs from both the expected and
        // the zero one.
        std::memset(&read, 0xAA, sizeof read);
        EXPECT_EQ(CLSIDFromString(c.text, &read), c.result) << (c.text ? "text" : "null");
        const CLSID zero{};
        EXPECT_EQ(std::memcmp(&read, c.result == S_OK ? &expected : &zero, sizeof read), 0);
    }
    EXPECT_EQ(CLSIDFromString(u"{12345678-9ABC-DEF0-0123-456789ABCDEF}", nullptr), E_INVALIDARG);
}
