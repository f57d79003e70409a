// A dialog hands an item's measuring and drawing to the listed control of the id, and to no
// other; one that waits for its window gets nothing before it has one.
#include <gtest/gtest.h>
#include <afxwin.h>

#include "app/dialogs/controls/epchilditems.h"

namespace
{
struct FakeList
{
    HWND window = nullptr;
    int measured = 0;
    int drawn = 0;
    HWND GetSafeHwnd() const { return window; }
    void MeasureItem(LPMEASUREITEMSTRUCT item)
    {
        measured++;
        item->itemHeight = 17;
    }
    void DrawItem(LPDRAWITEMSTRUCT) { drawn++; }
};

struct FakeCombo : FakeList
{
};

TEST(ChildItems, TheControlOfTheIdMeasuresAndNoOtherDoes)
{
    FakeList list;
    FakeCombo combo;
    MEASUREITEMSTRUCT item{};
    EXPECT_TRUE(epMeasureChildItem(12, &item, epChild(11, list), epChild(12, combo)));
    EXPECT_EQ(list.measured, 0);
    EXPECT_EQ(combo.measured, 1);
    EXPECT_EQ(item.itemHeight, 17u);
    EXPECT_FALSE(epMeasureChildItem(13, &item, epChild(11, list), epChild(12, combo)))
        << "an id no control is listed for is the dialog's own";
    EXPECT_EQ(list.measured + combo.measured, 1);
}

TEST(ChildItems, AControlThatWaitsForItsWindowIsPassedOverUntilItHasOne)
{
    FakeList list;
    DRAWITEMSTRUCT item{};
    EXPECT_FALSE(epDrawChildItem(5, &item, epAttachedChild(5, list)));
    EXPECT_EQ(list.drawn, 0);
    list.window = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234));
    EXPECT_TRUE(epDrawChildItem(5, &item, epAttachedChild(5, list)));
    EXPECT_EQ(list.drawn, 1);
    list.window = nullptr;
    EXPECT_TRUE(epDrawChildItem(5, &item, epChild(5, list))) << "one that needs no window is asked at once";
    EXPECT_EQ(list.drawn, 2);
}
} // namespace
