#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "base/zarray.h"
#include "document/text/escaret.h"
#include "document/testing/eseq_fixture.h"

using namespace eqtest;

namespace
{
std::vector<int> Lefts(const esEQLine& line)
{
    std::vector<int> x;
    const tag_ZABC* r = line.GetLayoutRecords();
    for (int i = 0; r && i <= line.length(); i++) x.push_back(r[i].x);
    return x;
}
} // namespace

TEST(EquationLineCells, CharacterClassesMakeEveryCharacterACell)
{
    EXPECT_EQ(esEQLine::GetCharClass('a'), 16);
    EXPECT_EQ(esEQLine::GetCharClass(' '), 16);
    EXPECT_EQ(esEQLine::GetCharClass(8), 16);
    EXPECT_EQ(esEQLine::GetCharClass(9), 4096);
    EXPECT_EQ(esEQLine::GetCharClass(13), 0);
    EXPECT_EQ(esEQLine::IsSegmentBreak(16, 16), 1);
    EXPECT_EQ(esEQLine::IsSegmentBreak(0, 4096), 1);
}

// Measuring over lines of different cell widths keeps each column's larger width; the leading
// spaces are counted, not measured.
TEST(EquationLineCells, SegmentSizesKeepTheWiderCellOfEachColumn)
{
    MeasuredLine a(u"ab", std::vector<int>{10, 30}, 8, 2);
    MeasuredLine b(u"  cde", std::vector<int>{4, 4, 20, 5, 7}, 8, 2);
    zArray<int> sizes;
    EXPECT_EQ(a.GetSegmentSizes(0, sizes, 0), 0);
    EXPECT_EQ(b.GetSegmentSizes(0, sizes, 0), 2);
    ASSERT_EQ(sizes.GetCount(), 3u);
    EXPECT_EQ(sizes[0], 20);
    EXPECT_EQ(sizes[1], 30);
    EXPECT_EQ(sizes[2], 7);

    // The second metric field belongs to a cell's size.
    MeasuredLine c(u"x", 10, 8, 2);
    const_cast<tag_ZABC*>(c.GetLayoutRecords())[0].y = 15;
    c.GetSegmentSizes(1, sizes, 0);
    EXPECT_EQ(sizes[1], 30);
    c.GetSegmentSizes(2, sizes, 0);
    EXPECT_EQ(sizes[2], 25);

    MeasuredLine empty(u"", 10, 8, 2);
    zArray<int> none;
    EXPECT_EQ(empty.GetSegmentSizes(0, none, 0), 0);
    EXPECT_EQ(none.GetCount(), 0u);
}

// Placing: the first cell sets the lead offset and starts at 0; each later cell ends on its
// column's right edge, less the lead offset.
TEST(EquationLineCells, SegmentPlacingEndsCellsOnColumnEdges)
{
    MeasuredLine a(u"ab", std::vector<int>{10, 30}, 8, 2);
    zArray<int> edges;
    edges.Add(20);
    edges.Add(50);
    a.GetSegmentSizes(0, edges, 1);
    EXPECT_EQ(a.m_nLeadOffset, 10);
    EXPECT_EQ(Lefts(a), (std::vector<int>{0, 10, 40}));
    EXPECT_EQ(a.m_nWidth, 40);

    // Starting at a later column reads that column's edge; columns beyond the table stay.
    MeasuredLine b(u"pqr", 10, 8, 2);
    b.GetSegmentSizes(1, edges, 1);
    EXPECT_EQ(b.m_nLeadOffset, 40);
    EXPECT_EQ(Lefts(b), (std::vector<int>{0, 10, 20, 30}));
}

// Vertical arithmetic: 1, 2, point, 5 on a grid of 500 with a point of 250. The point lands in
// the right part of the 2's grid cell, the 5 in the next one.
TEST(EquationLineCells, VerticalArithmeticPutsThePointInThePreviousGridCell)
{
    MeasuredLine line(u"12.5", std::vector<int>{500, 480, 250, 500}, 8, 2);
    int blanks = 0, cell = 0, point = 0;
    line.ViertAlign(blanks, cell, point, 0);
    EXPECT_EQ(blanks, 0);
    EXPECT_EQ(cell, 500);
    EXPECT_EQ(point, 250);

    line.ViertAlign(blanks, cell, point, 1);
    const std::vector<int> x = Lefts(line);
    EXPECT_EQ(x, (std::vector<int>{125, 635, 1000, 1125, 1750}));
    EXPECT_EQ(line.m_nWidth, 1750);
    // The 2's grid cell runs from 750 to 1250 (the digit centred in its left part, the point
    // filling its right part); the 5 is centred in the next one.
    EXPECT_GE(x[2], 750);
    EXPECT_LE(x[2] + 250, 1250);
    EXPECT_EQ(x[1] + 480 / 2, 750 + (500 - 250) / 2);
    EXPECT_EQ(x[3] + 500 / 2, 1250 + (500 - 250) / 2);
}

// Leading blanks are counted in both modes; a point before another point takes a grid cell of
// its own; a point at the end is tucked into the cell before it.
TEST(EquationLineCells, VerticalArithmeticBlanksAndPoints)
{
    struct Case
    {
        std::u16string text;
        std::vector<int> widths;
        int blanks;
        std::vector<int> lefts;
    };
    const Case cases[] = {
        {u" \t7", {40, 60, 100}, 2, {0, 100}},
        {u"1..", {100, 20, 20}, 0, {10, 150, 200, 220}},
        {u"3.", {100, 20}, 0, {10, 100, 120}},
    };
    for (const Case& c : cases)
    {
        MeasuredLine line(c.text, c.widths, 8, 2);
        int blanks = 0, cell = 0, point = 0;
        line.ViertAlign(blanks, cell, point, 0);
        EXPECT_EQ(blanks, c.blanks);
        line.ViertAlign(blanks, cell, point, 1);
        EXPECT_EQ(blanks, 2 * c.blanks);
        const std::vector<int> x = Lefts(line);
        EXPECT_EQ(std::vector<int>(x.begin() + c.blanks, x.end()), c.lefts) << (int)c.text.size();
    }
    MeasuredLine empty(u"", 10, 8, 2);
    int blanks = 3, cell = 1, point = 1;
    empty.ViertAlign(blanks, cell, point, 1);
    EXPECT_EQ(blanks, 3);
}

// The nearest boundary wins, ties keep the earlier one, right of the end lands on the end; a
// best distance left over from an earlier search does not block a new one.
TEST(EquationLineCells, CaretGoesToTheNearestBoundary)
{
    MeasuredLine line(u"abc", 10, 8, 2);
    const int cases[][2] = {{-20, 0}, {4, 0}, {6, 1}, {15, 1}, {16, 2}, {29, 3}, {100, 3}};
    for (const auto& c : cases)
    {
        esCaret caret;
        caret.m_nBestDist = 0;
        line.SetCaret(zPoint(c[0], 0), &caret);
        EXPECT_EQ(caret.Owner(), &line) << c[0];
        EXPECT_EQ(caret.Pos(), c[1]) << c[0];
        EXPECT_EQ(caret.GetTrim(), ES_TRIM_NORMAL) << c[0];
        EXPECT_EQ(caret.m_nBestDist, std::labs(c[0] - 10 * c[1])) << c[0];
    }
}
