// A data table sized and moved as a whole, without a layout: the columns rescaled to a new
// width within the least column width, the y offset moved in steps of 4.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/tables/esdatatable.h"
#include "document/tables/tests/table_pictures.h"

namespace
{
std::unique_ptr<esDataTable> MakeTable(const std::vector<int>& widths)
{
    auto table = std::make_unique<esDataTable>();
    table->SetGrid((WORD)widths.size(), 2);
    for (size_t i = 0; i < widths.size(); i++)
        table->SetColWidth((int)i, widths[i]);
    table->ResetColPos(0);
    return table;
}

using tablepic::Widths;
} // namespace

TEST(TableMove, ANewWidthRescalesTheColumnsWithinTheLeastWidth)
{
    // Least column width: margins 800 + 800, spacing 0, plus 800.
    const struct
    {
        std::vector<int> widths;
        int width;
        int result;
        std::vector<int> expected;
    } cases[] = {
        {{3000, 3000, 6000}, 12000, 0, {3000, 3000, 6000}},
        {{3000, 3000, 6000}, 18000, 1, {4500, 4500, 9000}},
        {{3000, 3000, 6000}, 6000, 1, {2400, 2400, 3000}},
        {{3000, 4000}, 7001, 1, {3000, 4000}},
        {{3000, 4000}, 10000, 1, {4285, 5714}},
    };
    for (const auto& c : cases)
    {
        auto table = MakeTable(c.widths);
        const int result = table->ResetTableWidth(c.width);
        // A width whose truncated columns equal the stored ones changes nothing.
        const int expect = c.expected == c.widths ? 0 : c.result;
        EXPECT_EQ(result, expect) << c.width;
        EXPECT_EQ(Widths(*table), c.expected) << c.width;
        bool clamped = false;
        for (int w : c.expected)
            clamped = clamped || w == table->GetMinColWidth();
        // The edges are laid out over the new width, the truncation's remainder included.
        if (result && !clamped)
        {
            EXPECT_EQ(table->GetWidth(), c.width) << c.width;
        }
    }
}

TEST(TableMove, AnAutomaticWidthTakesTheWidthsWithoutMovingTheEdges)
{
    auto table = MakeTable({3000, 3000});
    table->m_dwFlags |= 0x20000;
    ASSERT_EQ(table->ResetTableWidth(12000), 1);
    EXPECT_EQ(Widths(*table), (std::vector<int>{6000, 6000}));
    EXPECT_EQ(table->GetWidth(), 6000) << "the next layout places the edges";
}

TEST(TableMove, TheOffsetMovesTheYOffsetInStepsOfFourAndWithoutRowsLeavesX)
{
    const struct
    {
        int dy;
        int changed;
        int y;
    } cases[] = {{0, 0, 100}, {3, 0, 100}, {-1, 1, 96}, {4, 1, 104}, {-8, 1, 92}};
    for (const auto& c : cases)
    {
        auto table = MakeTable({3000});
        table->m_nY = 100;
        table->m_nX = 40;
        EXPECT_EQ(table->OffsetTable(0, c.dy), c.changed) << c.dy;
        EXPECT_EQ(table->m_nY, c.y) << c.dy;
        EXPECT_EQ(table->m_nX, 40) << c.dy;
    }
}

TEST(TableMove, WithoutALayoutThereIsNoHeightOrAreaToChange)
{
    auto table = MakeTable({3000, 3000});
    EXPECT_EQ(table->GetGridHeight(), 0);
    EXPECT_EQ(table->ResetTableHeight(5000), 0);
    RECT rc{};
    EXPECT_EQ(table->GetTableRectOnPage(0, 0, &rc), 0);
}

TEST(TableMove, AZeroCurrentWidthOrHeightIsNotDividedByAndChangesNothing)
{
    // A damaged file can leave every edge at one place: the scale would divide by zero.
    auto table = MakeTable({3000, 3000});
    table->m_colPos.assign(3, 500);
    table->m_rowPos.assign(3, 700);
    table->EraseModifyFlags(0);
    ASSERT_EQ(table->IsModified(), 0);
    EXPECT_EQ(table->ResetTableWidth(12000), 0);
    EXPECT_EQ(Widths(*table), (std::vector<int>{3000, 3000}));
    EXPECT_EQ(table->m_colPos, (std::vector<int>{500, 500, 500}));
    const int heights[2] = {table->GetRowHeight(0), table->GetRowHeight(1)};
    EXPECT_EQ(table->ResetTableHeight(5000), 0);
    EXPECT_EQ(table->GetRowHeight(0), heights[0]);
    EXPECT_EQ(table->GetRowHeight(1), heights[1]);
    EXPECT_EQ(table->IsModified(), 0) << "nothing marked for a layout";
}
