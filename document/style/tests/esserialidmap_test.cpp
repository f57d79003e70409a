/*
 * Tests the map that replaces stored IDs with new ones. After Reset(1) Acquire records each new ID
 * under its stored one, so that Remap can find it; after Reset(0) nothing is shared.
 */
#include <gtest/gtest.h>
#include <set>
#include "document/style/esserialidmap.h"

TEST(SerialIdMap, StoredIdsMapOnceWhileActiveAndFreshOtherwise)
{
    esSerialIdMap map;
    map.Reset(1);
    const WORD seven = map.Acquire(7);
    EXPECT_EQ(map.Acquire(7), seven) << "two pages that stored 7 in one pass share the new ID";
    // A stored 0 means no ID: Acquire still hands out a new one, but Remap(0) stays 0.
    const WORD fresh = map.Acquire(0);
    EXPECT_NE(fresh, seven);
    EXPECT_EQ(map.Remap(0), 0);
    EXPECT_EQ(map.Remap(7), seven);

    map.Reset(0);
    const WORD a = map.Acquire(7);
    const WORD b = map.Acquire(7);
    EXPECT_NE(a, b) << "an inactive map hands out a fresh ID each time";
    EXPECT_NE(a, seven);
}

TEST(SerialIdMap, CapacityGrowsInBlocksOfSixtyFourUpToTheLastId)
{
    struct Row
    {
        WORD id;
        unsigned capacity;
    };
    // The capacity is the next multiple of 64 above the ID: 63 fits in 64, while 64 needs 128. For
    // 0xFFFF it is 0x10000, too large for a WORD.
    const Row rows[] = {{1, 64}, {63, 64}, {64, 128}, {100, 128}, {0xFFBF, 0xFFC0}, {0xFFC0, 0x10000}, {0xFFFF, 0x10000}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.id);
        esSerialIdMap map;
        map.Reset(1);
        const WORD first = map.Acquire(row.id);
        EXPECT_EQ(map.GetCapacity(), row.capacity);
        EXPECT_EQ(map.Acquire(row.id), first) << "recorded, so found again";
    }
    // Growing keeps what was recorded below.
    esSerialIdMap map;
    map.Reset(1);
    const WORD low = map.Acquire(5);
    const WORD high = map.Acquire(0xFFFF);
    EXPECT_EQ(map.Acquire(5), low);
    EXPECT_EQ(map.Acquire(0xFFFF), high);
    EXPECT_EQ(map.Acquire(0xFFC0), map.Acquire(0xFFC0));
}

TEST(SerialIdMap, FreshIdsAreNeverZeroAfterTheCounterWraps)
{
    esSerialIdMap map;
    std::set<WORD> seen;
    for (int i = 0; i < 0x10000 + 10; i++)
    {
        const WORD id = map.Acquire(0);
        ASSERT_NE(id, 0) << "after " << i << " IDs";
        // Later IDs may repeat, since all 65535 non-zero values are used up.
        if (i < 0xFFFF)
        {
            EXPECT_TRUE(seen.insert(id).second);
        }
    }
    EXPECT_EQ(seen.size(), 0xFFFFu) << "every non-zero ID once before the counter wraps";
}
