/*
 * Drives a stack of owned pointers with heap objects that count their own deaths, so an object
 * handed back can be told from one the stack deleted. Each test shares one death counter among its
 * objects and checks it around the steps that may free them. The counter is declared before the
 * stacks because their destructors may still write to it.
 */
#include <gtest/gtest.h>
#include "base/zptrstack.h"

namespace
{
// Counts its own destruction.
struct Counted
{
    Counted(int id, int* deaths) : id(id), deaths(deaths) {}
    ~Counted() { ++*deaths; }
    int id;
    int* deaths;
};
} // namespace

TEST(PtrStack, PopHandsTheNewestObjectToTheCallerAndClearDeletesTheRest)
{
    int deaths = 0;
    {
        zPtrStack<Counted> stack(2);
        EXPECT_EQ(stack.Pop(), nullptr);
        EXPECT_EQ(stack.Top(), nullptr);
        for (int i = 0; i < 5; i++) stack.Push(new Counted(i, &deaths));
        // A null push is ignored: the count stays at 5 and Top() still gives object 4.
        stack.Push(nullptr);
        ASSERT_EQ(stack.GetCount(), 5u);
        EXPECT_EQ(stack.GetAt(0)->id, 0);
        EXPECT_EQ(stack.Top()->id, 4);
        EXPECT_EQ(stack.GetAt(5), nullptr);

        Counted* top = stack.Pop();
        EXPECT_EQ(top->id, 4);
        // Pop gave up ownership, so the one death counted below comes from this delete and not
        // from the stack.
        delete top;
        EXPECT_EQ(stack.GetCount(), 4u);
        EXPECT_EQ(deaths, 1);

        stack.Clear();
        EXPECT_EQ(deaths, 5);
        EXPECT_TRUE(stack.IsEmpty());
        stack.Push(new Counted(9, &deaths));
    }
    // The destructor deletes what is still held.
    EXPECT_EQ(deaths, 6);
}

TEST(PtrStack, AppendMovesEveryObjectOverInItsOrder)
{
    int deaths = 0;
    zPtrStack<Counted> a;
    zPtrStack<Counted> b;
    a.Push(new Counted(1, &deaths));
    b.Push(new Counted(2, &deaths));
    b.Push(new Counted(3, &deaths));
    a.Append(b);
    // Appending a stack to itself must neither lose nor double its three objects.
    a.Append(a);
    EXPECT_EQ(b.GetCount(), 0u);
    ASSERT_EQ(a.GetCount(), 3u);
    EXPECT_EQ(a.GetAt(1)->id, 2);
    EXPECT_EQ(a.Top()->id, 3);
    b.Clear();
    EXPECT_EQ(deaths, 0);
    a.Clear();
    EXPECT_EQ(deaths, 3);
}

// Clearing and moving keep the blocks: a stack cleared for every searched line does not give its
// room back and make it again.
TEST(PtrStack, ClearAndAppendKeepTheBlocks)
{
    int deaths = 0;
    zPtrStack<Counted> a(4), b(4);
    for (int i = 0; i < 40; i++) a.Push(new Counted(i, &deaths));
    const unsigned room = a.GetCapacity();
    ASSERT_GE(room, 40u);
    a.Clear();
    EXPECT_EQ(deaths, 40);
    EXPECT_EQ(a.GetCount(), 0u);
    EXPECT_EQ(a.GetCapacity(), room);
    for (int i = 0; i < 40; i++) a.Push(new Counted(i, &deaths));
    EXPECT_EQ(a.GetCapacity(), room);

    b.Append(a);
    EXPECT_EQ(a.GetCount(), 0u);
    EXPECT_EQ(a.GetCapacity(), room);
    EXPECT_EQ(b.GetCount(), 40u);
    EXPECT_EQ(deaths, 40) << "moved, not deleted";
    // The emptied source stays usable and shares nothing with b, whose top is still 39.
    a.Push(new Counted(99, &deaths));
    EXPECT_EQ(a.Top()->id, 99);
    EXPECT_EQ(b.Top()->id, 39);
}
