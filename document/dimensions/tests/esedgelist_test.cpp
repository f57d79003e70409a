// Named edge styles and the predefined heads: adding a known name, finding, the stored forms
// in order, replacing items, resetting and reading the heads.
#include <gtest/gtest.h>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/dimensions/esedgelist.h"
#include "document/dimensions/esedgestyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esrecord_fixture.h"

namespace
{
// The list's stored bytes and a read over them, as the record tests take them.
using estest::ReadBytes;
using estest::StoredBytes;

// Gives each x1 its own body, from x1 to x1 + 400, so styles made with different values do not
// compare equal. The caller gets a bare pointer and hands it on to an esEdgeItem.
esEdgeStyle* ListStyle(int x1)
{
    auto* style = new esEdgeStyle;
    style->m_nX1 = x1;
    style->m_nX2 = x1 + 400;
    return style;
}
} // namespace

TEST(EdgeList, AKnownNameKeepsTheCountAndTakesTheNewStyle)
{
    esEdgeList list;
    list.SafeAdd(new esEdgeItem(u"badge", ListStyle(10)));
    list.SafeAdd(new esEdgeItem(u"banner", ListStyle(20)));
    esEdgeItem* held = list.Find(u"badge");
    // Kept to compare by address below: the listed item must end up with this very object, not a
    // copy of it.
    esEdgeStyle* fresh = ListStyle(30);
    list.SafeAdd(new esEdgeItem(u"badge", fresh));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Find(u"badge"), held) << "the listed item stays in its place";
    EXPECT_EQ(held->GetStyle(), fresh);
    EXPECT_EQ(list.Find(u"ribbon"), nullptr);
    // Names are matched by exact case.
    EXPECT_EQ(list.Find(u"Badge"), nullptr);
    // With two items, 2 is the first index past the end; it and -1 answer null.
    EXPECT_EQ(list.GetAt(2), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);

    esEdgeItem unnamed(ListStyle(5));
    EXPECT_TRUE(unnamed.GetName().IsEmpty());
    // Replace overwrites both parts, so a null style in the new item clears the style held before.
    unnamed.Replace(new esEdgeItem(u"star", nullptr));
    EXPECT_EQ(unnamed.GetName(), zwstr(u"star"));
    EXPECT_EQ(unnamed.GetStyle(), nullptr);
}

TEST(EdgeList, AStoredListReadsBackInOrderWithEqualStyles)
{
    esEdgeList list;
    // Deliberately not in alphabetical order, so a list that sorted its names would fail the
    // comparison by index.
    const char16_t* names[] = {u"c", u"a", u"b"};
    for (int i = 0; i < 3; i++)
        list.SafeAdd(new esEdgeItem(names[i], ListStyle(100 * (i + 1))));
    const std::string bytes = StoredBytes([&](zArchive& ar) { list.Serialize(ar, nullptr); });
    esEdgeList back;
    ReadBytes(bytes, [&](zArchive& ar) { back.Serialize(ar, nullptr); });
    ASSERT_EQ(back.GetCount(), 3);
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(back.GetAt(i)->GetName(), zwstr(names[i]));
        EXPECT_TRUE(back.GetAt(i)->GetStyle()->IsEqual(list.GetAt(i)->GetStyle())) << i;
    }
    // Moving the items over keeps equal names as they are.
    esEdgeList again;
    ReadBytes(bytes, [&](zArchive& ar) { again.Serialize(ar, nullptr); });
    // SafeAdd would match the three names and leave the count at 3; TakeFrom appends without
    // looking at names, so 3 + 3 gives 6 and the source is emptied.
    back.TakeFrom(again);
    EXPECT_EQ(back.GetCount(), 6);
    EXPECT_EQ(again.GetCount(), 0);
}

TEST(HeadList, ResetAnswersWhetherTheIndexesChangedAndGetAtStopsAtTheCount)
{
    esHeadList heads;
    const WORD three[] = {4, 9, 2};
    const WORD four[] = {4, 9, 2, 7};
    EXPECT_EQ(heads.Reset(nullptr, 0), 0);
    EXPECT_EQ(heads.Reset(three, 3), 1);
    EXPECT_EQ(heads.Reset(three, 3), 0);
    // The first three indexes equal those held, so the longer count alone makes this a change.
    EXPECT_EQ(heads.Reset(four, 4), 1);
    EXPECT_EQ(heads.GetCount(), 4);
    EXPECT_EQ(heads.GetAt(3), 7);
    EXPECT_EQ(heads.GetAt(4), 0);
    EXPECT_EQ(heads.GetAt(100000), 0);
    // A count of 0 empties the list even though the pointer is valid.
    EXPECT_EQ(heads.Reset(four, 0), 1);
    EXPECT_EQ(heads.GetCount(), 0);
}

TEST(HeadList, StoredFormIsTheCountAndTheIndexesAndDamageKeepsTheList)
{
    esHeadList heads;
    const WORD three[] = {4, 9, 0x1234};
    heads.Reset(three, 3);
    const std::string bytes = StoredBytes([&](zArchive& ar) { heads.Serialize(ar, nullptr); });
    // Each value is a WORD with its low byte first, so 0x1234 ends the data as 34 12. The length 8
    // is passed because the zero bytes would otherwise end the string early.
    EXPECT_EQ(bytes, std::string("\x03\x00\x04\x00\x09\x00\x34\x12", 8));
    esHeadList back;
    ReadBytes(bytes, [&](zArchive& ar) { back.Serialize(ar, nullptr); });
    EXPECT_TRUE(back.IsSame(three, 3));
    // A count the bytes cannot fill raises and leaves what was held.
    esHeadList held;
    held.Reset(three, 2);
    // The count claims nine indexes, 18 bytes, but just one index follows.
    EXPECT_ANY_THROW(
        ReadBytes(std::string("\x09\x00\x01\x00", 4), [&](zArchive& ar) { held.Serialize(ar, nullptr); }));
    EXPECT_TRUE(held.IsSame(three, 2));
}
