// The undo step of a plain field and the slot table the segments' Undo overrides read.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/segments/esundofield.h"

namespace
{
// What an undo record holds of one field once its code has been read: the value.
template <class T> void Record(zMemory& block, T value)
{
    zArchive ar(&block, 0);
    ar << value;
}

// Reads back what a swap wrote: the code and the field's old value.
template <class T> std::pair<WORD, T> Written(zMemory& block)
{
    zArchive ar(&block, 1);
    WORD code = 0;
    T value{};
    ar >> code >> value;
    return {code, value};
}
} // namespace

TEST(UndoField, TheSlotWithTheCodeSwapsItsFieldAndTheOthersStay)
{
    BYTE flags = 3;
    WORD unit = 40;
    int start = -7;
    zMemory record, written;
    Record(record, (WORD)90);
    {
        zArchive in(&record, 1), out(&written, 0);
        EXPECT_TRUE(esSwapUndoSlots((WORD)12, out, in, esSlot(11, flags), esSlot(12, unit), esSlot(13, start)));
    }
    EXPECT_EQ(unit, 90);
    EXPECT_EQ(flags, 3);
    EXPECT_EQ(start, -7);
    const auto [code, old] = Written<WORD>(written);
    EXPECT_EQ(code, 12);
    EXPECT_EQ(old, 40);
}

TEST(UndoField, ACodeNoSlotHasIsLeftToTheBaseUntouched)
{
    int value = 5;
    zMemory record, written;
    Record(record, 77);
    {
        zArchive in(&record, 1), out(&written, 0);
        EXPECT_FALSE(esSwapUndoSlots((WORD)9, out, in, esSlot(2, value)));
    }
    EXPECT_EQ(value, 5);
    EXPECT_EQ(written.GetLength(), 0u);
}

TEST(UndoField, TwoCodesMayNameOneField)
{
    int param = 1;
    zMemory record, written;
    Record(record, 8);
    {
        zArchive in(&record, 1), out(&written, 0);
        EXPECT_TRUE(esSwapUndoSlots((WORD)21, out, in, esSlot(20, param), esSlot(21, param)));
    }
    EXPECT_EQ(param, 8);
}

TEST(UndoField, AFiniteSlotKeepsANonNumberOutAndAPlainOneTakesIt)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float kept = 1.5f, plain = 1.5f;
    for (float* field : {&kept, &plain})
    {
        zMemory record, written;
        Record(record, nan);
        zArchive in(&record, 1), out(&written, 0);
        if (field == &kept)
            EXPECT_TRUE(esSwapUndoSlots((WORD)4, out, in, esFiniteSlot(4, *field)));
        else
            EXPECT_TRUE(esSwapUndoSlots((WORD)4, out, in, esSlot(4, *field)));
    }
    EXPECT_EQ(kept, 1.5f);
    EXPECT_TRUE(std::isnan(plain));
}

namespace
{
// A drag of one slot's field without a history: the bracket stores it, the drag sets it to
// DRAGGED, the bracket loads. What the bracket wrote, what it answered and the field after.
template <class T> struct Bracketed
{
    std::vector<unsigned char> stored;
    bool changed;
    T field;
};
template <class T> Bracketed<T> DragWithoutHistory(T before, T dragged, bool finite)
{
    T field = before;
    const esUndoSlot<T> slot{7, field, finite};
    zMemory block;
    {
        zArchive out(&block, 0);
        EXPECT_FALSE(esMoveUndoSlot(nullptr, out, slot));
    }
    const LONG length = block.GetLength();
    std::vector<unsigned char> stored(block.GetData(), block.GetData() + length);
    field = dragged;
    zArchive in(&block, 1);
    const bool changed = esMoveUndoSlot(nullptr, in, slot);
    return {stored, changed, field};
}
} // namespace

// The bracket stores the field at its own width, little-endian; loading without a history puts
// back a value the drag changed and says so, and answers false for an unchanged one.
TEST(UndoField, ADragBracketStoresTheFieldAndWithoutAHistoryTakesItBack)
{
    ASSERT_EQ(esObject::GetUndo(), nullptr);
    const auto bytes = DragWithoutHistory<BYTE>(0x5A, 0x01, false);
    EXPECT_EQ(bytes.stored, (std::vector<unsigned char>{0x5A}));
    EXPECT_TRUE(bytes.changed);
    EXPECT_EQ(bytes.field, 0x5A);
    const auto word = DragWithoutHistory<WORD>(0x1234, 0x0001, false);
    EXPECT_EQ(word.stored, (std::vector<unsigned char>{0x34, 0x12}));
    EXPECT_TRUE(word.changed);
    EXPECT_EQ(word.field, 0x1234);
    const auto number = DragWithoutHistory<int>(-2, 40, false);
    EXPECT_EQ(number.stored, (std::vector<unsigned char>{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(number.changed);
    EXPECT_EQ(number.field, -2);
    const auto same = DragWithoutHistory<int>(9, 9, false);
    EXPECT_FALSE(same.changed);
    EXPECT_EQ(same.field, 9);
}

// A finite slot keeps a stored non-number out: the dragged value stays; a plain slot takes it.
TEST(UndoField, WithAFiniteSlotTheBracketKeepsTheDraggedValueOverANonNumber)
{
    ASSERT_EQ(esObject::GetUndo(), nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto kept = DragWithoutHistory<float>(nan, 2.5f, true);
    EXPECT_FALSE(kept.changed);
    EXPECT_EQ(kept.field, 2.5f);
    const auto plain = DragWithoutHistory<float>(nan, 2.5f, false);
    EXPECT_TRUE(plain.changed);
    EXPECT_TRUE(std::isnan(plain.field));
    const auto scale = DragWithoutHistory<float>(1.5f, 2.5f, true);
    EXPECT_EQ(scale.stored, (std::vector<unsigned char>{0x00, 0x00, 0xC0, 0x3F}));
    EXPECT_TRUE(scale.changed);
    EXPECT_EQ(scale.field, 1.5f);
}
