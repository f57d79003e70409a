// Linked lists and the wide-string list, also under concurrent use.
#include "base/zlist.h"
#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Counts its own destruction through an optional outside counter, so a test can tell a deleted
// item from one that was merely unlinked. The counter has to outlive the nodes that point to it.
struct Node : zItem<Node>
{
    Node(int v, int* deletions = nullptr) : value(v), deleted(deletions) {}
    ~Node() override
    {
        if (deleted) ++*deleted;
    }
    int value;
    int* deleted;
};

// Adds a self-check to the list under test: comparing Values() with the expected numbers also
// checks parents, back links, count and emptiness, so tests use it even where only the contents
// seem to matter.
struct NodeList : zList<Node>
{
    // The links read both ways must agree with head, tail and count.
    std::vector<int> Values() const
    {
        std::vector<int> forward;
        for (Node* n = GetHead(); n; n = n->Next())
        {
            // Catches an item that is linked here but names another list, or none, as its parent.
            EXPECT_EQ(n->GetParent(), this);
            forward.push_back(n->value);
        }
        // Putting each value at the front turns the tail-to-head walk around, so intact links give
        // {1, 2, 3} both ways. A bad back link shows up as a shorter or different vector.
        std::vector<int> backward;
        for (Node* n = GetTail(); n; n = n->Back())
            backward.insert(backward.begin(), n->value);
        EXPECT_EQ(forward, backward);
        EXPECT_EQ(forward.size(), GetCount());
        EXPECT_EQ(IsEmpty(), forward.empty() ? 1 : 0);
        if (GetHead())
        {
            EXPECT_EQ(GetHead()->Back(), nullptr);
        }
        if (GetTail())
        {
            EXPECT_EQ(GetTail()->Next(), nullptr);
        }
        return forward;
    }
};

// GetNext() returns the text at pos and moves pos on, to null behind the last entry, which is why
// the loop has no step of its own.
std::vector<std::u16string> Walk(zWstrList& list)
{
    std::vector<std::u16string> v;
    for (__zPos* pos = list.GetHeadPosition(); pos;)
        v.push_back(list.GetNext(pos).GetString());
    return v;
}
} // namespace

TEST(zList, AppendPrependInsertTable)
{
    struct Case
    {
        const char* name;
        int whereIndex; // -1: null
        int after;
        std::vector<int> expected;
    };
    // The start is always {1, 2, 3} and the new value 9. With no neighbour, "after" means behind
    // nothing, so the head, and "before" means in front of nothing, so the tail.
    const Case cases[] = {
        {"null after puts at head", -1, 1, {9, 1, 2, 3}},
        {"null before puts at tail", -1, 0, {1, 2, 3, 9}},
        {"after head", 0, 1, {1, 9, 2, 3}},
        {"before head", 0, 0, {9, 1, 2, 3}},
        {"after tail", 2, 1, {1, 2, 3, 9}},
        {"before tail", 2, 0, {1, 2, 9, 3}},
    };
    for (const Case& c : cases)
    {
        NodeList list;
        Node* nodes[3] = {new Node(1), new Node(2), new Node(3)};
        // Built from the middle outwards: Append gives {2}, >> puts 1 at the head and << puts 3 at
        // the tail. The array index therefore matches the place in the list.
        list.Append(nodes[1]);
        list >> nodes[0];
        list << nodes[2];
        list.Insert(c.whereIndex < 0 ? nullptr : nodes[c.whereIndex], new Node(9), c.after);
        EXPECT_EQ(list.Values(), c.expected) << c.name;
        if (c.expected.back() == 9)
        {
            EXPECT_EQ(list.GetTail()->value, 9) << c.name;
        }
        if (c.expected.front() == 9)
        {
            EXPECT_EQ(list.GetHead()->value, 9) << c.name;
        }
    }
}

TEST(zList, RemoveDeletesOnlyOwnItems)
{
    int deleted = 0;
    NodeList a, b;
    Node* x = new Node(1, &deleted);
    Node* y = new Node(2, &deleted);
    a.Append(x);
    b.Append(y);
    // y is linked in b, so a must refuse it. Neither list nor the counter may change, and a null
    // item is refused the same way.
    EXPECT_FALSE(a.Remove(y));
    EXPECT_FALSE(a.Remove(nullptr));
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(a.Values(), std::vector<int>{1});
    EXPECT_EQ(b.Values(), std::vector<int>{2});
    EXPECT_TRUE(a.Remove(x));
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(a.Values(), std::vector<int>{});
}

TEST(zList, DeletingAnItemUnlinksIt)
{
    const int victims[] = {0, 1, 2};
    for (int victim : victims)
    {
        NodeList list;
        Node* nodes[3];
        for (int i = 0; i < 3; i++)
            list.Append(nodes[i] = new Node(i));
        // The item is deleted without telling the list, so its destructor has to unlink it.
        // Otherwise Values() would walk into freed memory and the list would delete the node again
        // when it goes out of scope.
        delete nodes[victim];
        std::vector<int> expected;
        for (int i = 0; i < 3; i++)
            if (i != victim) expected.push_back(i);
        EXPECT_EQ(list.Values(), expected) << victim;
    }
}

TEST(zList, DetachHandsItemBack)
{
    NodeList list;
    Node* n = new Node(5);
    list.Append(new Node(4));
    list.Append(n);
    // Detach() returns the list the item was in and leaves the item alive in the caller's hands. A
    // second call finds no list and returns null.
    EXPECT_EQ(n->Detach(), &list);
    EXPECT_EQ(n->GetParent(), nullptr);
    EXPECT_EQ(n->Detach(), nullptr);
    EXPECT_EQ(list.Values(), std::vector<int>{4});
    NodeList other;
    other.Prepend(n);
    EXPECT_EQ(other.Values(), std::vector<int>{5});
    // Deletes the item while it is linked in the second list, which must end up empty.
    n->Delete();
    EXPECT_EQ(other.Values(), std::vector<int>{});
}

TEST(zList, RemoveFirstLastAndAll)
{
    int deleted = 0;
    NodeList list;
    // Removing from an empty list must do nothing.
    list.RemoveFirst();
    list.RemoveLast();
    for (int i = 0; i < 4; i++)
        list.Append(new Node(i, &deleted));
    list.RemoveFirst();
    list.RemoveLast();
    // Of 0, 1, 2, 3 both ends are gone, which leaves {1, 2} and two deletions.
    EXPECT_EQ(list.Values(), (std::vector<int>{1, 2}));
    EXPECT_EQ(deleted, 2);
    list.RemoveAllItems();
    EXPECT_EQ(deleted, 4);
    EXPECT_EQ(list.Values(), std::vector<int>{});
    {
        // Leaving the block destroys a list that still holds two items. Its destructor deletes
        // them, taking the counter from 4 to 6.
        NodeList scoped;
        scoped.Append(new Node(7, &deleted));
        scoped.Append(new Node(8, &deleted));
    }
    EXPECT_EQ(deleted, 6);
}

TEST(zList, StringAndDataLists)
{
    zStringList strings;
    // A length of 5 cuts the text to "hello", an explicit 7 keeps the zero inside "abc\0def", and
    // -1 measures up to the terminator, giving 8.
    zStringItem* a = strings.Add("hello world", 5);
    zStringItem* b = strings.Add(std::string("abc\0def", 7));
    zStringItem* c = strings.Add("measured", -1);
    EXPECT_STREQ(a->data(), "hello");
    EXPECT_EQ(a->length(), 5);
    EXPECT_EQ(b->length(), 7);
    EXPECT_EQ(std::string(b->data(), 7), std::string("abc\0def", 7));
    EXPECT_EQ(b->data()[7], '\0');
    EXPECT_EQ(c->length(), 8);
    EXPECT_EQ(strings.GetCount(), 3u);

    zDataList data;
    const unsigned char bytes[] = {1, 2, 3};
    zDataItem* d = data.Add(bytes, 3);
    // A null source with a negative length still adds an item, an empty one, and it becomes the
    // tail.
    zDataItem* e = data.Add(nullptr, -4);
    EXPECT_EQ(d->length(), 3u);
    EXPECT_EQ(d->buffer()[2], 3);
    EXPECT_EQ(e->length(), 0u);
    EXPECT_EQ(data.GetTail(), e);
}

TEST(zList, CopiedItemIsInNoList)
{
    zStringList list;
    zStringItem* a = list.Add("abc", -1);
    // The copy has its own text buffer and no links. It lives on the stack, so being linked would
    // have the list delete something that was not allocated with new.
    zStringItem copy(*a);
    EXPECT_EQ(copy.GetParent(), nullptr);
    EXPECT_EQ(copy.Next(), nullptr);
    EXPECT_STREQ(copy.data(), "abc");
    EXPECT_NE(copy.data(), a->data());
}

TEST(zWstrList, AddInsertAndWalk)
{
    zWstrList list;
    EXPECT_EQ(list.IsEmpty(), 1);
    __zPos* b = list.AddTail(u"b");
    list.AddHead(u"a");
    // A null position means the tail for InsertBefore() and the head for InsertAfter(). The list
    // grows as a b, then a b d, start a b d, start a b c d, and last with "first" in front.
    list.InsertBefore(nullptr, u"d");
    list.InsertAfter(nullptr, u"start");
    list.InsertAfter(b, u"c");
    list.InsertBefore(list.GetHeadPosition(), u"first");
    EXPECT_EQ(Walk(list), (std::vector<std::u16string>{u"first", u"start", u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(list.GetCount(), 6u);

    std::vector<std::u16string> back;
    for (__zPos* pos = list.GetTailPosition(); pos;)
        back.push_back(list.GetPrev(pos).GetString());
    EXPECT_EQ(back, (std::vector<std::u16string>{u"d", u"c", u"b", u"a", u"start", u"first"}));

    __zPos* pos = list.GetTailPosition();
    list.GetNext(pos);
    EXPECT_EQ(pos, nullptr);
}

TEST(zWstrList, FindAndFindIndex)
{
    zWstrList list;
    for (const WCHAR* t : {u"x", u"y", u"z", u"y"})
        list.AddTail(t);
    EXPECT_EQ(list.FindIndex(0), list.GetHeadPosition());
    // Four entries have indexes 0 to 3, so 4 is one past the end and gives null.
    EXPECT_EQ(list.FindIndex(4), nullptr);
    __zPos* third = list.FindIndex(2);
    EXPECT_EQ(list.Find(u"z"), third);
    // "y" stands at indexes 1 and 3. With the position of index 2 given, the expected hit is index
    // 1, in front of it.
    EXPECT_EQ(list.Find(u"y", third), list.FindIndex(1));
    EXPECT_EQ(list.Find(u"Y"), nullptr);
    list.SetAt(third, u"w");
    EXPECT_EQ(std::u16string(list.GetAt(third).GetString()), u"w");
    list.SetAt(nullptr, u"ignored");
}

TEST(zWstrList, RemoveTailKeepsTextInSpare)
{
    zWstrList list;
    list.AddTail(u"only");
    EXPECT_EQ(list.RemoveTail(), 1);
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
    const zWstrList& constList = list;
    // On the emptied list the two overloads differ: the const one still shows the removed text,
    // the other gives an empty string. The const reference is what selects the first.
    EXPECT_EQ(std::u16string(constList.GetTail().GetString()), u"only");
    EXPECT_EQ(std::u16string(list.GetTail().GetString()), u"");
    EXPECT_EQ(list.RemoveTail(), 0);
    EXPECT_EQ(list.RemoveHead(), 0);
}

TEST(zWstrList, RemoveHeadAtAndAll)
{
    zWstrList list;
    for (const WCHAR* t : {u"a", u"b", u"c", u"d"})
        list.AddTail(t);
    EXPECT_EQ(list.RemoveHead(), 1);
    // With "a" gone the list is b, c, d, so index 1 is "c".
    list.RemoveAt(list.FindIndex(1));
    list.RemoveAt(nullptr);
    EXPECT_EQ(Walk(list), (std::vector<std::u16string>{u"b", u"d"}));
    __zPos* null = nullptr;
    // A null position reads the spare text. It is still "a" from RemoveHead(), although RemoveAt()
    // has taken out "c" since.
    EXPECT_EQ(std::u16string(list.GetNext(null).GetString()), u"a");
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.IsEmpty(), 1);
}

TEST(ConcurrencyWstrList, WritersAndLockedReader)
{
    zWstrList list;
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int t = 0; t < 3; t++)
        writers.emplace_back(
            [&list]
            {
                for (int i = 0; i < 300; i++)
                {
                    // The position stays usable after AddTail() returns because each writer
                    // removes only entries it added itself.
                    __zPos* pos = list.AddTail(u"item");
                    if (i % 3 == 0)
                    {
                        // A caller that holds the lock may call the locking operations.
                        zSectionLocker lock(&list);
                        list.RemoveAt(pos);
                    }
                }
            });
    std::thread reader(
        [&]
        {
            while (!stop)
            {
                // The lock spans the walk and the count together. Locking inside the single calls
                // would let a writer change the list between two steps.
                zSectionLocker lock(&list);
                unsigned n = 0;
                for (__zPos* pos = list.GetHeadPosition(); pos; list.GetNext(pos))
                    n++;
                EXPECT_EQ(n, list.GetCount());
            }
        });
    for (auto& w : writers)
        w.join();
    // Set only after the writers are done, so the reader can run beside them throughout, and
    // before its join, as the reader loops until it sees the flag.
    stop = true;
    reader.join();
    // Each writer adds 300 entries and removes those for i = 0, 3, ... 297, which is 100, so 200
    // remain per writer.
    EXPECT_EQ(list.GetCount(), 3u * 200u);
}
