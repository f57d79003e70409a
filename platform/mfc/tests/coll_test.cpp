// The word-keyed hash map: look-ups, replacement, removal and the walk over its entries, across
// the table's growth and the recycling of entries.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <map>

namespace
{
// Every pair the walk visits, with a count of visits per key.
std::map<WORD, std::pair<void*, int>> Walk(const CMapWordToPtr& map)
{
    std::map<WORD, std::pair<void*, int>> seen;
    POSITION pos = map.GetStartPosition();
    while (pos)
    {
        WORD key = 0;
        void* value = nullptr;
        map.GetNextAssoc(pos, key, value);
        seen[key].first = value;
        seen[key].second++;
    }
    return seen;
}

void* Ptr(UINT_PTR v)
{
    return reinterpret_cast<void*>(v);
}
} // namespace

TEST(WordMap, SetAtReplacesLookupFindsAndRemovedKeysAreGone)
{
    CMapWordToPtr map(10);
    void* value = Ptr(99);
    EXPECT_FALSE(map.Lookup(0, value));
    EXPECT_EQ(map.GetStartPosition(), nullptr);

    // Key 0 and the largest key are ordinary keys.
    map.SetAt(0, Ptr(1));
    map.SetAt(0xFFFF, Ptr(2));
    map.SetAt(0, Ptr(3)); // replaces
    EXPECT_EQ(map.GetCount(), 2);
    ASSERT_TRUE(map.Lookup(0, value));
    EXPECT_EQ(value, Ptr(3));
    ASSERT_TRUE(map.Lookup(0xFFFF, value));
    EXPECT_EQ(value, Ptr(2));
    EXPECT_EQ(map[7], nullptr); // entered with null
    EXPECT_EQ(map.GetCount(), 3);

    EXPECT_TRUE(map.RemoveKey(0));
    EXPECT_FALSE(map.RemoveKey(0));
    EXPECT_FALSE(map.Lookup(0, value));
    EXPECT_EQ(map.GetCount(), 2);

    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_FALSE(map.Lookup(0xFFFF, value));
    map.SetAt(5, Ptr(5)); // usable again after RemoveAll
    ASSERT_TRUE(map.Lookup(5, value));
    EXPECT_EQ(value, Ptr(5));
}

TEST(WordMap, TheWalkVisitsEveryEntryOnceAsTheTableGrowsAndEntriesAreRecycled)
{
    // Ids in a run, ids sharing their low bits and ids spread over the range, across many
    // blocks of 10 and several doublings of the table.
    CMapWordToPtr map(10);
    std::map<WORD, void*> expected;
    for (UINT i = 0; i < 3000; ++i)
    {
        WORD key = (WORD)(i < 1000 ? 32768 + i : (i < 2000 ? (i - 1000) * 64 : i * 21));
        map.SetAt(key, Ptr(key + 1u));
        expected[key] = Ptr(key + 1u);
    }
    EXPECT_EQ(map.GetCount(), (INT_PTR)expected.size());
    EXPECT_GE(map.GetHashTableSize(), (UINT)expected.size());
    // Removing half and adding new keys reuses the freed entries.
    int n = 0;
    for (auto it = expected.begin(); it != expected.end();)
        if (n++ % 2)
        {
            EXPECT_TRUE(map.RemoveKey(it->first));
            it = expected.erase(it);
        }
        else
            ++it;
    for (WORD key = 1; key < 200; key += 2)
    {
        map.SetAt(key, Ptr(7));
        expected[key] = Ptr(7);
    }

    auto seen = Walk(map);
    ASSERT_EQ(seen.size(), expected.size());
    for (const auto& [key, value] : expected)
    {
        ASSERT_EQ(seen.count(key), 1u) << key;
        EXPECT_EQ(seen[key].first, value) << key;
        EXPECT_EQ(seen[key].second, 1) << key;
        void* found = nullptr;
        ASSERT_TRUE(map.Lookup(key, found));
        EXPECT_EQ(found, value);
    }
}

TEST(WordMap, AGivenTableSizeIsTakenOnlyWhileEmpty)
{
    CMapWordToPtr map;
    map.InitHashTable(100);
    EXPECT_EQ(map.GetHashTableSize(), 128u);
    map.SetAt(1, Ptr(1));
    map.InitHashTable(4); // ignored: the entry stays where it is
    EXPECT_EQ(map.GetHashTableSize(), 128u);
    void* value = nullptr;
    EXPECT_TRUE(map.Lookup(1, value));
}
