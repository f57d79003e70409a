// The repaint area of a data table's two handles at a view scale: a 20-pixel square ending at the
// table's top-left corner and a 10-pixel one starting at its bottom-right corner, each on the
// page of its layout row.
#include <gtest/gtest.h>
#include "base/zsystem.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/layout/esupdaterect.h"
#include "document/tables/esdatatable.h"

namespace
{
struct Dpi96
{
    Dpi96() { zApiSetDIP(96); }
    ~Dpi96() { zApiSetDIP(0); }
};

// A table of one layout row at (1000, 2000)-(9000, 6000) with edges 100, 200, 300, 400: its own
// corners are (1100, 2200) and (8700, 5600).
struct HandleTable
{
    HandleTable() : column(&columnRect, 0, 0, 0), row(&table, 0, 0)
    {
        row.m_rcRow = zRect(1000, 2000, 9000, 6000);
        row.SetBorder(100, 200, 300, 400);
        row.m_pColumn = &column;
        table.m_pFirstRow = table.m_pLastRow = &row;
    }
    ~HandleTable()
    {
        table.m_pFirstRow = table.m_pLastRow = nullptr;
        row.m_pColumn = nullptr;
    }
    Dpi96 dpi;
    const RECT columnRect{0, 0, 20000, 20000};
    esDataTable table;
    esMainColumn column;
    esTableRow row;
};
} // namespace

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
