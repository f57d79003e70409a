// New GUIDs: random, version 4 with the RFC's variant, never the same twice.
#include <gtest/gtest.h>

#include "ole2.h"

#include <set>
#include <tuple>

TEST(CoCreateGuid, GivesDistinctVersionFourIdentifiers)
{
    std::set<std::tuple<DWORD, WORD, WORD, unsigned long long>> seen;
    for (int i = 0; i < 1000; ++i)
    {
        GUID g{};
        ASSERT_EQ(CoCreateGuid(&g), S_OK);
        EXPECT_EQ(g.Data3 >> 12, 4) << "version";
        EXPECT_EQ(g.Data4[0] >> 6, 2) << "variant";
        unsigned long long tail = 0;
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
