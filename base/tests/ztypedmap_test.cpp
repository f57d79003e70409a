// Typed maps and typed pointer lists, also under concurrent use.
#include "base/ztypedmap.h"
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// Each destructor run adds one to an int that belongs to the test, so a deletion made by a list
// can still be counted once the object is gone. The int must outlive every Counted that points at
// it.
struct Counted
{
    explicit Counted(int* counter) : deletions(counter) {}
    virtual ~Counted() { ++*deletions; }
    int* deletions;
};

// Walks the list from both ends and requires the same order, so a wrong back link is caught even
// when the forward links are right. GetNext and GetPrev hand back the item at pos and move pos on,
// to null past the last node, which is why the loop headers have no step.
template <class T> std::vector<T*> Items(zTypedPtrList<T>& list)
{
    std::vector<T*> forward;
    for (auto* pos = list.GetHeadPosition(); pos;)
        forward.push_back(list.GetNext(pos));
    std::vector<T*> backward;
    for (auto* pos = list.GetTailPosition(); pos;)
        backward.insert(backward.begin(), list.GetPrev(pos));
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(forward.size(), list.GetCount());
    return forward;
}
} // namespace

TEST(zTypedMap, InsertKeepsSetAtReplaces)
{
    zMapIntToInt m;
    m.Insert(5, 50);
    // Insert leaves a key that is already present alone, so 51 is dropped and 50 stays; SetAt
    // below overwrites.
    m.Insert(5, 51);
    EXPECT_EQ(m.Find(5, -1), 50);
    m.SetAt(5, 52);
    EXPECT_EQ(m.GetAt(5), 52);
    m.SetAt(6, 60);
    EXPECT_EQ(m.GetCount(), 2u);
    EXPECT_EQ(m.IsContain(6), 1);
}

TEST(zTypedMap, AbsentKeys)
{
    zMapIntToInt m;
    EXPECT_EQ(m.IsEmpty(), 1);
    m.SetAt(1, 10);
    int value = 77;
    EXPECT_EQ(m.Lookup(2, value), 0);
    // A failed Lookup does not touch the out parameter, so a caller may preset it with a default.
    EXPECT_EQ(value, 77);
    EXPECT_EQ(m.Lookup(1, value), 1);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(m.Find(2, -5), -5);
    EXPECT_EQ(m.RemoveKey(2), 0);
    EXPECT_EQ(m.RemoveKey(1), 1);
    EXPECT_EQ(m.IsContain(1), 0);
    // For a missing key GetAt throws, while Find returns the default passed to it.
    EXPECT_THROW(m.GetAt(1), std::out_of_range);
}

TEST(zTypedMap, EnumAndWalkInAscendingOrder)
{
    zMapStringToDWord m;
    // Keys sort by code unit, not alphabetically: capital A (0x41) comes before small a (0x61),
    // and "ab" comes before "apple" because b is less than p.
    for (const WCHAR* key : {u"pear", u"Apple", u"apple", u"b", u"ab"})
        m.SetAt(key, (DWORD)std::u16string(key).size());
    std::vector<std::u16string> keys;
    m.Enum([&](const zwstr& k, const DWORD&) { keys.push_back(k.GetString()); });
    EXPECT_EQ(keys, (std::vector<std::u16string>{u"Apple", u"ab", u"apple", u"b", u"pear"}));

    zMapIntToInt n;
    for (int k : {30, -4, 12, 0})
        n.SetAt(k, k * 2);
    std::vector<std::pair<int, int>> walked;
    // Plain auto copies the position, so this walk does not depend on the one that
    // GetStartPosition shares between maps.
    auto pos = n.GetStartPosition();
    int k, v;
    // The call returns 0 once no pair is left, so k and v are read only after a success; they
    // start uninitialized.
    while (n.GetNextAssoc(pos, k, v))
        walked.emplace_back(k, v);
    EXPECT_EQ(walked, (std::vector<std::pair<int, int>>{{-4, -8}, {0, 0}, {12, 24}, {30, 60}}));
}

TEST(zTypedMap, StartPositionIsSharedPerType)
{
    zMapIntToInt a, b;
    a.SetAt(1, 1);
    a.SetAt(2, 2);
    b.SetAt(9, 9);
    auto& first = a.GetStartPosition();
    // Both calls return a reference to the same position object, so this one also moves first over
    // to b. Walks over two maps of one type cannot be interleaved through these references.
    auto& second = b.GetStartPosition();
    EXPECT_EQ(&first, &second);
    int k, v;
    EXPECT_EQ(b.GetNextAssoc(second, k, v), 1);
    EXPECT_EQ(k, 9);
    EXPECT_EQ(b.GetNextAssoc(second, k, v), 0);
}

TEST(zTypedMap, CopyHoldsItsOwnPairs)
{
    zMapStringToString a;
    a.SetAt(u"k", u"v");
    zMapStringToString b(a);
    a.SetAt(u"k", u"changed");
    a.RemoveAllItems();
    EXPECT_EQ(b.GetCount(), 1u);
    EXPECT_EQ(std::u16string(b.GetAt(u"k").GetString()), u"v");
}

TEST(zTypedPtrList, OwningAndNonOwningEmptying)
{
    struct Case
    {
        int owns;
        int expectedDeletions;
    };
    const Case cases[] = {{0, 0}, {1, 3}};
    for (const Case& c : cases)
    {
        int deleted = 0;
        std::vector<Counted*> items;
        {
            zTypedPtrList<Counted> list(c.owns);
            for (int i = 0; i < 3; i++)
            {
                items.push_back(new Counted(&deleted));
                list.AddTail(items.back());
            }
            // A null item is a valid entry. The owning list then holds four entries but causes
            // three deletions.
            list.AddTail(nullptr);
            list.RemoveAllItems();
            EXPECT_EQ(list.GetCount(), 0u);
            EXPECT_EQ(list.GetHeadPosition(), nullptr);
            EXPECT_EQ(list.GetTailPosition(), nullptr);
            EXPECT_EQ(deleted, c.expectedDeletions);
            // One item is left for the list's destructor. The owning list deletes it at the end of
            // the scope; for the other list the test deletes it here, so both cases end one
            // deletion higher.
            list.AddHead(new Counted(&deleted));
            if (!c.owns) delete list.GetHead();
        }
        EXPECT_EQ(deleted, c.expectedDeletions + 1);
        if (!c.owns)
            for (Counted* p : items)
                delete p;
    }
}

TEST(zTypedPtrList, InsertTable)
{
    int a = 1, b = 2, x = 9;
    struct Case
    {
        const char* name;
        int where; // 0 head node, 1 tail node, -1 null
        int after;
        std::vector<int*> expected;
    };
    // With after set to 1 the item goes behind the given node, with 0 in front of it. A null node
    // turns this around: 1 puts the item at the head and 0 at the tail.
    const Case cases[] = {
        {"behind tail", 1, 1, {&a, &b, &x}},       {"in front of head", 0, 0, {&x, &a, &b}},
        {"behind head", 0, 1, {&a, &x, &b}},       {"in front of tail", 1, 0, {&a, &x, &b}},
        {"null after: head", -1, 1, {&x, &a, &b}}, {"null before: tail", -1, 0, {&a, &b, &x}},
    };
    for (const Case& c : cases)
    {
        zTypedPtrList<int> list(0);
        auto* head = list.AddHead(&a);
        auto* tail = list.AddTail(&b);
        auto* n = list.Insert(c.where < 0 ? nullptr : (c.where == 0 ? head : tail), &x, c.after);
        EXPECT_EQ(list.GetAt(n), &x) << c.name;
        EXPECT_EQ(Items(list), c.expected) << c.name;
        EXPECT_EQ(list.GetHead(), c.expected.front()) << c.name;
        EXPECT_EQ(list.GetTail(), c.expected.back()) << c.name;
    }
}

TEST(zTypedPtrList, RemovingOneNode)
{
    int deleted = 0;
    zTypedPtrList<Counted> list(1);
    Counted* first = new Counted(&deleted);
    Counted* second = new Counted(&deleted);
    Counted* third = new Counted(&deleted);
    list.AddTail(first);
    auto* pos = list.AddTail(second);
    list.AddTail(third);
    list.RemoveAt(pos);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(Items(list), (std::vector<Counted*>{first, third}));
    EXPECT_EQ(list.Find(third), list.GetTailPosition());
    EXPECT_EQ(list.Find(second), nullptr);
    // DetachAt unlinks the node but leaves the item to the caller even in an owning list, so the
    // count stays at 1 until the explicit delete.
    Counted* out = list.DetachAt(list.GetHeadPosition());
    EXPECT_EQ(out, first);
    EXPECT_EQ(deleted, 1);
    delete out;
    EXPECT_EQ(list.RemoveItem(third), 1);
    EXPECT_EQ(list.RemoveItem(third), 0);
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(list.IsEmpty(), 1);
    // On an empty list, and for a null position, removal does nothing.
    list.RemoveHead();
    list.RemoveTail();
    list.RemoveAt(nullptr);
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST(ConcurrencyTypedPtrList, UsersLockAroundSequences)
{
    zTypedPtrList<int> list(1);
    std::vector<std::thread> pool;
    for (int t = 0; t < 4; t++)
        pool.emplace_back(
            [&list, t]
            {
                for (int i = 0; i < 500; i++)
                {
                    // The list itself is the lock. It is held across both AddTail and RemoveAt, so
                    // no other thread changes the list while n is in use.
                    zSectionLocker lock(&list);
                    auto* n = list.AddTail(new int(t));
                    if (i % 2) list.RemoveAt(n);
                }
            });
    for (auto& th : pool)
        th.join();
    // Each thread removes its item on odd i and so keeps 250 of 500; four threads leave 1000.
    EXPECT_EQ(list.GetCount(), 4u * 250u);
    EXPECT_EQ(Items(list).size(), 1000u);
}
