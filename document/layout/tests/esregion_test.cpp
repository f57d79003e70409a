#include <gtest/gtest.h>
#include <utility>
#include <vector>
#include "document/layout/esregion.h"

namespace
{
typedef std::vector<std::pair<int, int>> Spaces;

// Every space of the line from the first one on, as [start, end).
Spaces AllSpaces(esLineRegion& region)
{
    Spaces out;
    region.EnumSpace([&](int, int x, int w) {
        out.push_back({x, x + w});
        return 0;
    });
    return out;
}

const RECT kLine{0, 1000, 10000, 2000};

// A triangle with its apex up: narrow near the top, wide near the base.
esRgn* Triangle(WORD mode)
{
    const POINT pts[] = {{5000, 0}, {8000, 6000}, {2000, 6000}};
    return new esRgn(pts, 3, mode);
}
} // namespace

// One rectangle across the middle of the line, by wrap mode: what text may keep of the line.
TEST(LineRegionSpaces, EachWrapModeOfARectangleLeavesItsOwnSpaces)
{
    struct Case
    {
        WORD mode;
        int result;
        Spaces spaces;
    } cases[] = {
        {0, 0, {}},
        {1, 0, {}},
        {2, 1, {{0, 3000}}},
        {3, 1, {{5000, 10000}}},
        {4, 1, {{0, 3000}, {5000, 10000}}},
    };
    for (const Case& c : cases)
    {
        esLineRegion region;
        region.Add(new esRgn(3000, 500, 5000, 3000, c.mode));
        EXPECT_EQ(c.result, region.TackeSpace(&kLine)) << "mode " << c.mode;
        EXPECT_EQ(c.spaces, AllSpaces(region)) << "mode " << c.mode;
        EXPECT_EQ(0, region.IsEntireSpace());
        // The rectangle began above the line: retry below it.
        EXPECT_EQ(3000, region.GetNextY()) << "mode " << c.mode;
        // A blocking object leaves nothing to offer, not even an empty list.
        EXPECT_EQ(c.mode == 1 ? 0 : 1, region.IsValid()) << "mode " << c.mode;
    }
}

TEST(LineRegionSpaces, TwoObjectsSideBySideLeaveOneSpaceAtEachEnd)
{
    esLineRegion region;
    region.Add(new esRgn(1000, 0, 5000, 4000, 4));
    region.Add(new esRgn(5000, 1500, 9000, 2500, 4));
    ASSERT_EQ(1, region.TackeSpace(&kLine));
    EXPECT_EQ((Spaces{{0, 1000}, {9000, 10000}}), AllSpaces(region));
    // The second object changes the outline first, at its top.
    EXPECT_EQ(1500, region.GetNextY());
}

TEST(LineRegionSpaces, ABandThatTouchesNoRegionIsOneFullSpaceRetriedTwoHundredBelow)
{
    esLineRegion region;
    region.Add(new esRgn(0, 3000, 10000, 4000, 0)); // below the line
    region.Add(new esRgn(0, 0, 10000, 1000, 0));    // ends where the line starts
    ASSERT_EQ(1, region.TackeSpace(&kLine));
    EXPECT_EQ((Spaces{{0, 10000}}), AllSpaces(region));
    EXPECT_EQ(1, region.IsEntireSpace());
    EXPECT_EQ(1200, region.GetNextY());

    esLineRegion none;
    ASSERT_EQ(1, none.TackeSpace(&kLine));
    EXPECT_EQ((Spaces{{0, 10000}}), AllSpaces(none));
    EXPECT_EQ(1200, none.GetNextY());
}

// The triangle's extent in the band comes from its slanted edges, so the spaces shrink line by
// line as the triangle widens; modes 2 and 3 keep only one side.
TEST(LineRegionSpaces, ATriangleLeavesWiderSpacesWhereItIsNarrow)
{
    struct Case
    {
        WORD mode;
        RECT line;
        Spaces spaces;
    } cases[] = {
        {0, {0, 1000, 10000, 2000}, {{0, 4000}, {6000, 10000}}},
        {0, {0, 4000, 10000, 5000}, {{0, 2500}, {7500, 10000}}},
        {4, {0, 4000, 10000, 5000}, {{0, 2500}, {7500, 10000}}},
        {2, {0, 1000, 10000, 2000}, {{0, 4000}}},
        {3, {0, 1000, 10000, 2000}, {{6000, 10000}}},
        // A band that holds the apex: the edges inside it count whole.
        {0, {0, -500, 10000, 600}, {{0, 4700}, {5300, 10000}}},
    };
    for (const Case& c : cases)
    {
        esLineRegion region;
        region.Add(Triangle(c.mode));
        EXPECT_EQ(1, region.TackeSpace(&c.line));
        EXPECT_EQ(c.spaces, AllSpaces(region)) << "mode " << c.mode << " top " << c.line.top;
        // The next corner below the band's top is the base.
        EXPECT_EQ(c.line.top < 0 ? 0 : 6000, region.GetNextY());
    }
}

// Interval cuts: inside a space, over its left or right part, over it whole.
TEST(LineRegionSpaces, CutsSplitShortenOrRemoveSpaces)
{
    esLineRegion region;
    region.Add(new esRgn(2000, 0, 3000, 5000, 4)); // splits the line
    region.Add(new esRgn(2500, 0, 4000, 5000, 4)); // shortens the right part at its start
    region.Add(new esRgn(9000, 0, 12000, 5000, 4)); // shortens it at its end
    region.Add(new esRgn(-500, 0, 1000, 5000, 4));  // takes the left part whole
    ASSERT_EQ(1, region.TackeSpace(&kLine));
    EXPECT_EQ((Spaces{{1000, 2000}, {4000, 9000}}), AllSpaces(region));

    region.Add(new esRgn(500, 0, 9500, 5000, 4));
    EXPECT_EQ(0, region.TackeSpace(&kLine));
    EXPECT_EQ(1, region.IsValid());
    EXPECT_EQ(0, region.GetSpaceCount());
}

TEST(LineRegionSpaces, EnumSpaceKeepsTheAcceptedSpaceAndGetNextSpaceWalksOn)
{
    esLineRegion region;
    region.Add(new esRgn(1000, 0, 2000, 5000, 4));
    region.Add(new esRgn(3000, 0, 4000, 5000, 4));
    ASSERT_EQ(1, region.TackeSpace(&kLine));
    std::vector<int> firsts;
    EXPECT_EQ(1, region.EnumSpace([&](int first, int x, int w) {
        firsts.push_back(first);
        return x == 2000 && w == 1000;
    }));
    EXPECT_EQ((std::vector<int>{1, 0}), firsts);

    int x = 0;
    LONG w = 0;
    ASSERT_EQ(1, region.GetNextSpace(x, w));
    EXPECT_EQ(4000, x);
    EXPECT_EQ(6000, w);
    // Off the end: the spaces are cleared.
    EXPECT_EQ(0, region.GetNextSpace(x, w));
    EXPECT_EQ(0, region.IsValid());
    EXPECT_EQ(0, region.GetNextSpace(x, w));

    ASSERT_EQ(1, region.TackeSpace(&kLine));
    EXPECT_EQ(0, region.EnumSpace([](int, int, int) { return 0; }));
    EXPECT_EQ(0, region.GetNextSpace(x, w));
}

TEST(LineRegionLines, ANewLineForgetsRegionsEndingAtOrAboveIt)
{
    esLineRegion region;
    region.Add(new esRgn(0, 0, 1000, 2000, 4));
    region.Add(new esRgn(5000, 1000, 6000, 3000, 4));
    region.Add(new esRgn(2000, 500, 3000, 2500, 4));
    EXPECT_EQ(0, region.GetRegBox().left);
    EXPECT_EQ(3000, region.GetRegBox().bottom);
    ASSERT_EQ(1, region.TackeSpace(&kLine));

    region.OnStartNewLine(2000);
    EXPECT_EQ(0, region.IsValid());
    std::vector<LONG> lefts;
    region.EnumItems([&](esRgn* r) {
        lefts.push_back(r->m_left);
        return 0;
    });
    EXPECT_EQ((std::vector<LONG>{5000, 2000}), lefts);
    EXPECT_EQ(2000, region.GetRegBox().left);
    EXPECT_EQ(500, region.GetRegBox().top);
    EXPECT_EQ(6000, region.GetRegBox().right);

    region.OnStartNewLine(3000);
    EXPECT_EQ(1, region.IsEmpty());
    EXPECT_EQ(5, region.GetWrapMode());
}

TEST(LineRegionLines, TouchingEdgesDoNotIntersect)
{
    esLineRegion region;
    region.Add(new esRgn(1000, 1000, 2000, 2000, 4));
    const RECT right{2000, 1000, 3000, 2000}, below{0, 2000, 3000, 3000}, corner{1999, 1999, 3000, 3000};
    EXPECT_EQ(0, region.CheckIntersect(&right));
    EXPECT_EQ(0, region.CheckIntersect(&below));
    EXPECT_EQ(1, region.CheckIntersect(&corner));
    EXPECT_EQ(0, region.CheckIntersect(nullptr));
}

TEST(WrapRegion, APolygonIsClosedAndBoundedByItsPoints)
{
    const POINT open[] = {{0, 0}, {4000, 1000}, {1000, 3000}};
    esRgn poly(open, 3, 0);
    EXPECT_EQ(1, poly.IsPolygon());
    ASSERT_EQ(4, poly.GetPointCount());
    EXPECT_EQ(0, poly.GetPoints()[3].x);
    EXPECT_EQ(0, poly.GetPoints()[3].y);
    EXPECT_EQ(4000, poly.m_right);
    EXPECT_EQ(3000, poly.m_bottom);

    const POINT closed[] = {{0, 0}, {4000, 1000}, {1000, 3000}, {0, 0}};
    EXPECT_EQ(4, esRgn(closed, 4, 0).GetPointCount());

    // Two points are only a rectangle; none at all an empty one.
    esRgn line(open, 2, 4);
    EXPECT_EQ(0, line.IsPolygon());
    EXPECT_EQ(4000, line.m_right);
    EXPECT_EQ(1000, line.m_bottom);
    esRgn nothing(nullptr, 5, 4);
    EXPECT_EQ(0, nothing.m_right);
    EXPECT_EQ(0, nothing.GetPointCount());
}

TEST(WrapRegion, NextYFollowsCornersOrTheRectangleEdges)
{
    const POINT pts[] = {{0, 0}, {4000, 1000}, {1000, 3000}};
    esRgn poly(pts, 3, 0);
    EXPECT_EQ(1000, poly.NextY(0));
    EXPECT_EQ(3000, poly.NextY(1000));
    EXPECT_EQ(3000, poly.NextY(3000));

    esRgn rect(0, 1000, 100, 2000, 4);
    EXPECT_EQ(1000, rect.NextY(500));
    EXPECT_EQ(2000, rect.NextY(1500));
    EXPECT_EQ(2500, rect.NextY(2500));
    EXPECT_EQ(1, esRgn(0, 0, 1, 1, 1).IsBlocking());
    EXPECT_EQ(0, rect.IsBlocking());
}

TEST(WrapRegion, ACloneOwnsItsPointsAndMovesAlone)
{
    esRgn* poly = Triangle(0);
    esRgn* copy = poly->Clone();
    poly->Offset(100, 200);
    EXPECT_EQ(5100, poly->GetPoints()[0].x);
    EXPECT_EQ(5000, copy->GetPoints()[0].x);
    EXPECT_EQ(0, copy->GetPoints()[0].y);
    EXPECT_EQ(2100, poly->m_left);
    EXPECT_EQ(6200, poly->m_bottom);
    EXPECT_EQ(2000, copy->m_left);
    EXPECT_EQ(nullptr, copy->m_pNext);
    delete poly;
    delete copy;
}

TEST(WrapRegionList, CombineJoinsTheRegionsTheMovedProbeMeets)
{
    esRegion list;
    list.Add(new esRgn(0, 0, 1000, 1000, 4));
    list.Add(new esRgn(2000, 500, 3000, 4000, 4));
    list.Add(new esRgn(8000, 0, 9000, 1000, 4));
    esRgn probe(0, 0, 1000, 1000, 4);
    RECT u{-1, -1, -1, -1};
    ASSERT_EQ(1, list.Combine(&probe, 500, 200, &u));
    EXPECT_EQ(0, u.left);
    EXPECT_EQ(0, u.top);
    EXPECT_EQ(1000, u.right);
    EXPECT_EQ(1000, u.bottom);
    esRgn wide(0, 0, 2500, 1000, 4);
    ASSERT_EQ(1, list.Combine(&wide, 500, 200, &u));
    EXPECT_EQ(0, u.left);
    EXPECT_EQ(3000, u.right);
    EXPECT_EQ(4000, u.bottom);
    RECT untouched{7, 7, 7, 7};
    EXPECT_EQ(0, list.Combine(&probe, 4000, 0, &untouched));
    EXPECT_EQ(7, untouched.left);

    esRgn* first = list.Take();
    EXPECT_EQ(0, first->m_left);
    delete first;
    EXPECT_EQ(4, list.GetWrapMode());
    list.Clear();
    EXPECT_EQ(1, list.IsEmpty());
    EXPECT_EQ(nullptr, list.Take());
}
