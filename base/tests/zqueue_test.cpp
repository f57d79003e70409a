// The ring buffer: order across the wrap and across growth, the empty pop, and a clear that
// keeps the storage.
#include <gtest/gtest.h>

#include "base/zqueue.h"

TEST(RingQueue, ValuesComeOutInTheOrderTheyWentInAcrossTheWrapAndGrowth)
{
    zQueue<int> q;
    EXPECT_TRUE(q.IsEmpty());
    // Move the head forward so that the ring wraps before it grows.
    for (int i = 0; i < 200; ++i) q.Push(-1);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(-1, q.Pop());
    for (int i = 0; i < 600; ++i) q.Push(i);
    EXPECT_EQ(768, q.GetCapacity());
    EXPECT_EQ(600, q.GetCount());
    for (int i = 0; i < 600; ++i) ASSERT_EQ(i, q.Pop());
    EXPECT_TRUE(q.IsEmpty());
}

TEST(RingQueue, PopOfAnEmptyQueueGivesZeroAndClearKeepsTheStorage)
{
    zQueue<int> q;
    EXPECT_EQ(0, q.Pop());
    for (int i = 1; i <= 300; ++i) q.Push(i);
    q.Clear();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(0, q.Pop());
    EXPECT_EQ(512, q.GetCapacity());
    q.Push(7);
    EXPECT_EQ(7, q.Pop());
}
