// Arrays: growth, editing, and the string and typed-pointer arrays.
#include "base/zarray.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Shows the capacity, which the growth rules fix.
template <class A> struct Probe : A
{
    using A::A;
    unsigned Capacity() const { return this->m_nCapacity; }
    bool HasBlock() const { return this->m_pItems != nullptr; }
};
typedef Probe<zArrayBase<int>> IntBase;
typedef Probe<zArray<int>> IntArray;

std::vector<int> Items(const zArrayBase<int>& a)
{
    std::vector<int> v;
    for (unsigned i = 0; i < a.GetCount(); i++)
        v.push_back(a.GetAt(i));
    return v;
}

void Fill(zArrayBase<int>& a, unsigned n)
{
    for (unsigned i = 0; i < n; i++)
        a.Add((int)i);
}

// Counts its deletions, so ownership can be seen.
struct Tracked
{
    explicit Tracked(int* counter) : deletions(counter) {}
    ~Tracked() { ++*deletions; }
    int* deletions;
};

std::u16string Str(const WCHAR* p)
{
    return p ? std::u16string(p) : std::u16string(u"<null>");
}

std::vector<std::u16string> Texts(const zWstrArray& a)
{
    std::vector<std::u16string> v;
    for (unsigned i = 0; i < a.GetCount(); i++)
        v.push_back(Str(a.GetAt((int)i)));
    return v;
}
} // namespace

TEST(zArrayGrowth, FirstAddOnEmptyArrayAllocates256)
{
    IntBase a(0);
    EXPECT_FALSE(a.HasBlock());
    EXPECT_EQ(a.Capacity(), 0u);
    EXPECT_EQ(a.Add(7), 0u);
    EXPECT_EQ(a.Capacity(), 256u);
    EXPECT_EQ(a.GetCount(), 1u);
}

TEST(zArrayGrowth, GrowthRulesTable)
{
    struct Case
    {
        const char* name;
        unsigned capacity;
        unsigned count;
        unsigned add; // copies appended with Add(v, n); 1 means the single Add
        bool single;
        unsigned expected;
    };
    const Case cases[] = {
        {"single add into full 64", 64, 64, 1, true, 320},
        {"single add with room", 64, 10, 1, true, 64},
        {"ten copies past 320", 320, 315, 10, false, 581},
        {"five copies fit exactly", 320, 315, 5, false, 320},
        {"zero copies", 320, 320, 0, false, 320},
    };
    for (const Case& c : cases)
    {
        IntArray a(c.capacity);
        Fill(a, c.count);
        ASSERT_EQ(a.Capacity(), c.capacity) << c.name;
        if (c.single)
            a.Add(99);
        else
            a.Add(99, c.add);
        EXPECT_EQ(a.Capacity(), c.expected) << c.name;
        EXPECT_EQ(a.GetCount(), c.count + c.add) << c.name;
        if (c.add)
        {
            EXPECT_EQ(a.GetAt(a.GetCount() - 1), 99) << c.name;
        }
    }
}

TEST(zArrayGrowth, AppendArrayGrowsByCountPlusNPlus256)
{
    IntArray a(4);
    Fill(a, 4);
    int more[3] = {10, 11, 12};
    a.AppendArray(more, 3);
    EXPECT_EQ(a.Capacity(), 4u + 3u + 256u);
    EXPECT_EQ(Items(a), (std::vector<int>{0, 1, 2, 3, 10, 11, 12}));
}

TEST(zArrayGrowth, InsertArrayRoundsToNextMultipleOf256)
{
    struct Case
    {
        unsigned inserted;
        unsigned expected;
    };
    const Case cases[] = {{10, 512}, {6, 256}, {262, 768}};
    for (const Case& c : cases)
    {
        IntArray a(256);
        Fill(a, 250);
        zArray<int> other;
        for (unsigned i = 0; i < c.inserted; i++)
            other.Add(1000 + (int)i);
        EXPECT_EQ(a.InsertArray(100, other), 1);
        EXPECT_EQ(a.Capacity(), c.expected) << c.inserted;
        ASSERT_EQ(a.GetCount(), 250u + c.inserted);
        EXPECT_EQ(a.GetAt(99), 99);
        EXPECT_EQ(a.GetAt(100), 1000);
        EXPECT_EQ(a.GetAt(100 + c.inserted - 1), 1000 + (int)c.inserted - 1);
        EXPECT_EQ(a.GetAt(100 + c.inserted), 100);
        EXPECT_EQ(a.GetAt(a.GetCount() - 1), 249);
    }
}

TEST(zArrayGrowth, CopyConstructorTakesNextMultipleOf64AboveCount)
{
    const unsigned counts[][2] = {{0, 64}, {1, 64}, {63, 64}, {64, 128}, {300, 320}};
    for (const auto& c : counts)
    {
        IntArray a(0);
        Fill(a, c[0]);
        IntArray copy(a);
        EXPECT_EQ(copy.Capacity(), c[1]) << c[0];
        EXPECT_EQ(Items(copy), Items(a));
    }
}

TEST(zArrayGrowth, ExactSizingOperations)
{
    IntArray a(4);
    a.SetCount(10);
    EXPECT_EQ(a.Capacity(), 10u);
    EXPECT_EQ(Items(a), std::vector<int>(10, 0));

    IntArray small(2);
    small.CopyFrom(&a);
    EXPECT_EQ(small.Capacity(), 10u);
    EXPECT_EQ(small.GetCount(), 10u);

    // Shrinking keeps the block.
    a.SetCount(3);
    EXPECT_EQ(a.Capacity(), 10u);

    a.ReInit(5);
    EXPECT_EQ(a.Capacity(), 5u);
    EXPECT_EQ(a.GetCount(), 0u);
    a.ReInit(0);
    EXPECT_FALSE(a.HasBlock());

    a.Reset();
    EXPECT_EQ(a.Capacity(), 256u);
    EXPECT_EQ(a.GetCount(), 0u);

    a.SetAtEx(5, 1);
    EXPECT_EQ(a.Capacity(), 256u);
    IntArray b(0);
    b.SetAtEx(300, 1);
    EXPECT_EQ(b.Capacity(), 557u);
}

TEST(zArrayEdit, InsertTable)
{
    struct Case
    {
        unsigned pos;
        int result;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {0, 1, {9, 0, 1, 2}},
        {1, 1, {0, 9, 1, 2}},
        {3, 1, {0, 1, 2, 9}},
        {4, 0, {0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        zArray<int> a;
        Fill(a, 3);
        EXPECT_EQ(a.Insert(c.pos, 9), c.result) << c.pos;
        EXPECT_EQ(Items(a), c.expected) << c.pos;
    }
}

TEST(zArrayEdit, InsertOwnElementUsesValueBeforeShift)
{
    // Full, so the block moves as well as shifts.
    IntArray a(3);
    a.Add(10);
    a.Add(20);
    a.Add(30);
    EXPECT_EQ(a.Insert(0, a.GetAt(2)), 1);
    EXPECT_EQ(Items(a), (std::vector<int>{30, 10, 20, 30}));

    zArray<int> b;
    Fill(b, 3);
    EXPECT_EQ(b.Insert(0, b[2]), 1);
    EXPECT_EQ(Items(b), (std::vector<int>{2, 0, 1, 2}));
}

TEST(zArrayEdit, AddOwnElementWhileGrowing)
{
    IntArray a(2);
    a.Add(5);
    a.Add(6);
    a.Add(a.GetAt(0));
    a.Add(a.GetAt(1), 3);
    EXPECT_EQ(Items(a), (std::vector<int>{5, 6, 5, 6, 6, 6}));
}

TEST(zArrayEdit, InsertArrayEdges)
{
    zArray<int> a;
    Fill(a, 3);
    zArray<int> empty;
    IntArray noBlock(0);
    EXPECT_EQ(a.InsertArray(1, empty), 1);
    EXPECT_EQ(a.InsertArray(1, noBlock), 1);
    EXPECT_EQ(a.InsertArray(4, a), 0);
    EXPECT_EQ(a.InsertArray(3, a), 1);
    EXPECT_EQ(Items(a), (std::vector<int>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(a.InsertArray(1, a), 1);
    EXPECT_EQ(Items(a), (std::vector<int>{0, 0, 1, 2, 0, 1, 2, 1, 2, 0, 1, 2}));
}

TEST(zArrayEdit, SafeAddFindDetach)
{
    zArray<int> a;
    a.Add(4);
    a.Add(5);
    a.Add(4);
    EXPECT_EQ(a.SafeAdd(4), 0u);
    EXPECT_EQ(a.GetCount(), 3u);
    EXPECT_EQ(a.SafeAdd(6), 3u);
    EXPECT_EQ(a.Find(5), 1);
    EXPECT_EQ(a.Find(7), -1);
    EXPECT_EQ(a.IsPlaced(1, 5), 1);
    EXPECT_EQ(a.IsPlaced(4, 5), 0);
    EXPECT_EQ(a.Detach(4), 1);
    EXPECT_EQ(Items(a), (std::vector<int>{5, 4, 6}));
    EXPECT_EQ(a.Detach(9), 0);
}

TEST(zArrayEdit, SetAtAndSetAtEx)
{
    zArray<int> a;
    EXPECT_EQ(a.SetAt(0, 1), 0);
    a.SetAtEx(5, 7);
    EXPECT_EQ(Items(a), (std::vector<int>{0, 0, 0, 0, 0, 7}));
    EXPECT_EQ(a.SetAt(2, 3), 1);
    a.SetAtEx(1, 8);
    EXPECT_EQ(Items(a), (std::vector<int>{0, 8, 3, 0, 0, 7}));
}

TEST(zArrayEdit, GetAtOutOfRangeGivesFirst)
{
    zArray<int> a;
    Fill(a, 3);
    a.SetAt(0, 42);
    EXPECT_EQ(a.GetAt(3), 42);
    EXPECT_EQ(a[100], 42);
}

TEST(zArrayEdit, EqualityIsByteWise)
{
    zArray<int> a, b;
    Fill(a, 5);
    Fill(b, 5);
    EXPECT_EQ(a.IsEqual(&b), 1);
    EXPECT_EQ(a != b, 0);
    b.SetAt(4, -1);
    EXPECT_EQ(a != b, 1);
    b.SetCount(4);
    EXPECT_EQ(a.IsEqual(&b), 0);
}

TEST(zArrayEdit, DetachAndTransferHandOverTheBlock)
{
    IntArray a(8);
    Fill(a, 3);
    int* block = a.Detach();
    EXPECT_EQ(a.GetCount(), 0u);
    EXPECT_FALSE(a.HasBlock());
    EXPECT_EQ(block[2], 2);

    IntArray b(4);
    b.TransferFrom(block, 3);
    EXPECT_EQ(b.Capacity(), 3u);
    EXPECT_EQ(Items(b), (std::vector<int>{0, 1, 2}));

    IntArray c(10);
    c.TransferFrom(&b);
    EXPECT_EQ(Items(c), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(b.GetCount(), 0u);
    EXPECT_FALSE(b.HasBlock());

    IntArray moved(std::move(c));
    EXPECT_EQ(Items(moved), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(c.HasBlock());
}

TEST(zArrayEdit, ResetFromSourceOrZero)
{
    zArray<int> a;
    Fill(a, 5);
    int src[2] = {8, 9};
    a.Reset(src, 2);
    EXPECT_EQ(Items(a), (std::vector<int>{8, 9}));
    a.Reset(nullptr, 3);
    EXPECT_EQ(Items(a), (std::vector<int>{0, 0, 0}));
    a.Reset(src, 0);
    EXPECT_EQ(a.GetCount(), 0u);
}

TEST(zArrayEdit, ReverseAndSort)
{
    zArray<int> a;
    for (int v : {3, 1, 2, 5})
        a.Add(v);
    a.ReverseOder();
    EXPECT_EQ(Items(a), (std::vector<int>{5, 2, 1, 3}));
    a.Sort([](const void* x, const void* y) { return *(const int*)x - *(const int*)y; });
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 3, 5}));
}

TEST(zArrayEdit, RemoveAtAndRange)
{
    struct Case
    {
        unsigned first, end;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {1, 3, {0, 3, 4}}, {3, 3, {0, 1, 2, 3, 4}}, {2, 6, {0, 1, 2, 3, 4}}, {0, 5, {}}, {3, 5, {0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        zArray<int> a;
        Fill(a, 5);
        a.RemoveRange(c.first, c.end);
        EXPECT_EQ(Items(a), c.expected) << c.first << "-" << c.end;
    }
    zArray<int> a;
    Fill(a, 3);
    EXPECT_EQ(a.RemoveAt(3), 0);
    EXPECT_EQ(a.RemoveAt(0), 1);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2}));
}

TEST(zArrayEdit, InitZeroBuffer)
{
    IntArray a(4);
    Fill(a, 4);
    a.InitZeroBuffer(2);
    EXPECT_EQ(a.Capacity(), 4u);
    EXPECT_EQ(Items(a), (std::vector<int>{0, 0}));
    a.InitZeroBuffer(9);
    EXPECT_EQ(a.Capacity(), 9u);
    EXPECT_EQ(Items(a), std::vector<int>(9, 0));
}

TEST(zArrayEdit, PlainStructElements)
{
    struct Metric
    {
        int a, b, c;
    };
    zArray<Metric> a;
    a.Add(Metric{1, 2, 3});
    a.SetAtEx(2, Metric{7, 8, 9});
    EXPECT_EQ(a.GetCount(), 3u);
    EXPECT_EQ(a.GetAt(1).a, 0);
    EXPECT_EQ(a.GetAt(2).c, 9);
    EXPECT_EQ(a.Find(Metric{7, 8, 9}), 2);
}

TEST(zTypedPtrArray, OwnershipTable)
{
    int deleted = 0;
    zTypedPtrArray<Tracked> a;
    Tracked* items[4];
    for (auto*& p : items)
    {
        p = new Tracked(&deleted);
        a.Add(p);
    }
    a.Add(nullptr);

    EXPECT_EQ(a.Remove(0), 1);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(a.Remove(10), 0);

    Tracked* out = a.DetachAt(0);
    EXPECT_EQ(out, items[1]);
    EXPECT_EQ(deleted, 1);
    delete out;

    EXPECT_EQ(a.RemoveItem(items[3]), 1);
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(a.RemoveItem(items[3]), 0);
    EXPECT_EQ(a.DetachAt(9), nullptr);

    // Deletes the last object and skips the null.
    a.Clear();
    EXPECT_EQ(deleted, 4);
    EXPECT_EQ(a.GetCount(), 0u);
    EXPECT_EQ(a.GetPointer(0), nullptr);
}

TEST(zTypedPtrArray, DestructorAndTransferDelete)
{
    int deleted = 0;
    {
        zTypedPtrArray<Tracked> a;
        a.Add(new Tracked(&deleted));
        a.Add(new Tracked(&deleted));
        zTypedPtrArray<Tracked> b;
        b.Add(new Tracked(&deleted));
        b.TransferFrom(&a);
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(b.GetCount(), 2u);
        EXPECT_EQ(a.GetCount(), 0u);
    }
    EXPECT_EQ(deleted, 3);
}

TEST(zTypedPtrArray, BaseOverwritesDoNotDelete)
{
    int deleted = 0;
    Tracked keep(&deleted);
    {
        zTypedPtrArray<Tracked> a;
        a.Add(&keep);
        Tracked* other = new Tracked(&deleted);
        a.SetAt(0, other);
        EXPECT_EQ(deleted, 0);
        a.SetCount(0);
        EXPECT_EQ(deleted, 0);
        delete other;
    }
    EXPECT_EQ(deleted, 1);
}

TEST(zWstrArray, SplitTable)
{
    struct Case
    {
        const WCHAR* text;
        std::vector<std::u16string> expected;
    };
    const Case cases[] = {
        {u"a,,b", {u"a", u"", u"b"}},
        {u",a", {u"a"}},
        {u"a,", {u"a"}},
        {u",", {}},
        {u",,", {}},
        {u"", {}},
        {u"abc", {u"abc"}},
        {u"a,b,c", {u"a", u"b", u"c"}},
        {u",a,,,b,", {u"a", u"", u"", u"b"}},
        {nullptr, {}},
    };
    for (const Case& c : cases)
    {
        zWstrArray a(c.text, u',');
        EXPECT_EQ(Texts(a), c.expected)
            << (c.text ? std::string(c.text, c.text + Str(c.text).size()) : "null");
    }
}

TEST(zWstrArray, LoadTakesTabEndedPieces)
{
    zWstrArray a;
    a.Load(u"a\tb\tc");
    EXPECT_EQ(Texts(a), (std::vector<std::u16string>{u"a", u"b"}));
    zWstrArray b;
    b.Load(u"\tx\t\t");
    EXPECT_EQ(Texts(b), (std::vector<std::u16string>{u"", u"x", u""}));
}

TEST(zWstrArray, LoadGoesThroughVirtualAdd)
{
    struct Upper : zWstrArray
    {
        unsigned Add(const WCHAR* text) override
        {
            std::u16string s(text);
            for (auto& ch : s)
                if (ch >= u'a' && ch <= u'z') ch = (WCHAR)(ch - 32);
            return zWstrArray::Add(s.c_str());
        }
    } a;
    a.Load(u"ab\tcd\t");
    EXPECT_EQ(Texts(a), (std::vector<std::u16string>{u"AB", u"CD"}));
}

TEST(zWstrArray, EditingKeepsPrivateCopies)
{
    zWstrArray a;
    WCHAR text[] = u"one";
    a.Add(text);
    text[0] = u'X';
    a.Append(u"twofold", 3);
    a.Insert(0, u"zero");
    a.Insert(9, u"lost");
    EXPECT_EQ(Texts(a), (std::vector<std::u16string>{u"zero", u"one", u"two"}));
    EXPECT_EQ(a.SetAt(1, u"uno"), 1);
    EXPECT_EQ(a.SetAt(3, u"none"), 0);
    a.Reset(2, u"dos");
    EXPECT_EQ(Texts(a), (std::vector<std::u16string>{u"zero", u"uno", u"dos"}));
    EXPECT_EQ(Str(a.GetAt(7)), u"zero");
    EXPECT_EQ(Str(a.GetAt(-1)), u"zero");
}

TEST(zWstrArray, CopiesAreDeep)
{
    zWstrArray a(u"x,y", u',');
    zWstrArray b(a);
    a.SetAt(0, u"changed");
    EXPECT_EQ(Texts(b), (std::vector<std::u16string>{u"x", u"y"}));
    zWstrArray c;
    c.Add(u"old");
    c = b;
    EXPECT_EQ(Texts(c), (std::vector<std::u16string>{u"x", u"y"}));
    EXPECT_NE(c.GetAt(0), b.GetAt(0));
}

TEST(zStrArray, AddCopiesAndCopyIsDeep)
{
    zStrArray a;
    char text[] = "abc";
    a.Add(text);
    text[0] = 'z';
    a.Add("");
    zStrArray b(a);
    EXPECT_STREQ(b.GetAt(0), "abc");
    EXPECT_STREQ(b.GetAt(1), "");
    EXPECT_NE(b.GetAt(0), a.GetAt(0));
}
