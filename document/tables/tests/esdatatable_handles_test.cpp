// The repaint area of a data table's two handles at a view scale: a 20-pixel square ending at the
// table's top-left corner and a 10-pixel one starting at its bottom-right corner, each on the
// page of its layout row.
#include <gtest/gtest.h>
#include "base/zsystem.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/layout/esupdaterect.h"
#include "document/tables/esdatatable.h"
#include "document/testing/handletable_fixture.h"

using tabletest::HandleTable;

TEST(DataTableHandles, TheSquaresGrowAsTheViewZoomsOut)
{
    HandleTable t;
    struct Case
    {
        const char* what;
        int scale;
        RECT want;
    };
    const Case cases[] = {
        {"at 100%", 10000, {1100 - 20, 2200 - 20, 8700 + 10, 5600 + 10}},
        {"at 50% the squares are twice as large", 5000, {1100 - 40, 2200 - 40, 8700 + 20, 5600 + 20}},
        {"at 400%", 40000, {1100 - 5, 2200 - 5, 8700 + 2, 5600 + 2}},
    };
    for (const Case& c : cases)
    {
        esUpdateRect update(0, 0);
        EXPECT_EQ(t.table.UnionHandleRect(&update, c.scale), 1) << c.what;
        ASSERT_NE(update.GetBounding(), nullptr) << c.what;
        const RECT& got = *update.GetBounding();
        EXPECT_EQ(got.left, c.want.left) << c.what;
        EXPECT_EQ(got.top, c.want.top) << c.what;
        EXPECT_EQ(got.right, c.want.right) << c.what;
        EXPECT_EQ(got.bottom, c.want.bottom) << c.what;
    }
}

// Nothing without rows, for a first row without a column, or for a scale that is not positive
// (no division by it).
TEST(DataTableHandles, NothingWithoutRowsColumnsOrAScale)
{
    HandleTable t;
    for (int scale : {0, -100})
    {
        esUpdateRect update(0, 0);
        EXPECT_EQ(t.table.UnionHandleRect(&update, scale), 0) << scale;
        EXPECT_EQ(update.GetBounding(), nullptr) << scale;
    }
    t.row.m_pColumn = nullptr;
    esUpdateRect loose(0, 0);
    EXPECT_EQ(t.table.UnionHandleRect(&loose, 10000), 0);
    EXPECT_EQ(loose.GetBounding(), nullptr);
    esDataTable empty;
    EXPECT_EQ(empty.UnionHandleRect(&loose, 10000), 0);
    EXPECT_EQ(t.table.UnionHandleRect(nullptr, 10000), 0);
}
