// The undo step of a plain field and the slot table the segments' Undo overrides read.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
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
