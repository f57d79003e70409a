// The polyline collector: which points it keeps (merging short steps of one kind, dropping
// repeats, growing past its first block) and its rubber band, which a second draw takes away.
#include <gtest/gtest.h>

#include <vector>

#include "document/shapes/espointlist.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
// One AddPoint call. The stored type is the inverse of newFigure: the expected rows pair a kept
// point added with 1 with type 0, and one added with 0 with type 1.
struct Added
{
    POINT pt;
    int newFigure;
};

// Copies the points out, so the result stays valid after the list changes or frees its array.
std::vector<POINT> CollectedPoints(const esPointList& list)
{
    return std::vector<POINT>(list.GetPts(), list.GetPts() + list.GetPtsCount());
}

// Copies the whole surface at four bytes per pixel, with no gap between rows. The cast widens the
// product before it is multiplied.
std::vector<BYTE> CollectorPixels(const testsupport::DibSurface& s)
{
    return std::vector<BYTE>(s.bits(), s.bits() + (size_t)s.width() * s.height() * 4);
}
} // namespace

TEST(PointCollector, KeepsPointsByTheToleranceTheKindAndRepeats)
{
    // Each row: a tolerance, the points added, and the points kept.
    struct Case
    {
        const char* what;
        int tolerance;
        std::vector<Added> added;
        std::vector<POINT> kept;
        std::vector<BYTE> types;
    };
    const std::vector<Case> cases = {
        {"no tolerance merges nothing", 0, {{{0, 0}, 1}, {{1, 0}, 0}, {{2, 0}, 0}}, {{0, 0}, {1, 0}, {2, 0}}, {0, 1, 1}},
        {"a short last step moves", 10, {{{0, 0}, 1}, {{20, 0}, 0}, {{25, 0}, 0}, {{30, 0}, 0}},
         {{0, 0}, {20, 0}, {30, 0}}, {0, 1, 1}},
        {"a repeat is dropped", 0, {{{5, 5}, 1}, {{5, 5}, 0}, {{5, 5}, 1}}, {{5, 5}}, {0}},
        {"a press is never merged into a drag step", 10, {{{0, 0}, 1}, {{20, 0}, 0}, {{24, 0}, 1}},
         {{0, 0}, {20, 0}, {24, 0}}, {0, 1, 0}},
        {"a long step is kept", 10, {{{0, 0}, 1}, {{20, 0}, 0}, {{40, 0}, 0}}, {{0, 0}, {20, 0}, {40, 0}}, {0, 1, 1}},
    };
    for (const Case& c : cases)
    {
        esPointList list;
        // Set before any point goes in, because merging is decided as each point is added.
        list.SetWuca(c.tolerance);
        for (const Added& a : c.added) list.AddPoint(zPoint(a.pt), a.newFigure);
        const std::vector<POINT> got = CollectedPoints(list);
        // Stops the test on a size mismatch, since the loop below indexes kept and types by the
        // size of got.
        ASSERT_EQ(got.size(), c.kept.size()) << c.what;
        for (size_t i = 0; i < got.size(); i++)
        {
            EXPECT_EQ(got[i].x, c.kept[i].x) << c.what << " point " << i;
            EXPECT_EQ(got[i].y, c.kept[i].y) << c.what << " point " << i;
            EXPECT_EQ(list.GetPtType()[i], c.types[i]) << c.what << " point " << i;
        }
    }
}

TEST(PointCollector, GrowsPastItsFirstBlockKeepingEveryPoint)
{
    esPointList list;
    // No tolerance is set, so the default must not merge these steps of (1, 2).
    for (int i = 0; i < 1100; i++) list.AddPoint(zPoint(i, 2 * i), i == 0);
    ASSERT_EQ(list.GetPtsCount(), 1100);
    for (int i = 0; i < 1100; i++)
    {
        ASSERT_EQ(list.GetPts()[i].x, i);
        ASSERT_EQ(list.GetPts()[i].y, 2 * i);
        ASSERT_EQ(list.GetPtType()[i], i == 0 ? 0 : 1);
    }
    list.RemoveAllItems();
    EXPECT_EQ(list.GetPtsCount(), 0);
    EXPECT_EQ(list.GetPts(), nullptr);
}

TEST(PointCollector, TheRubberBandGoesAwayWhenDrawnAgainAndOnePointDrawsNoStep)
{
    testsupport::DibSurface s(80, 80);
    s.Fill(0xFF336699);
    eg_gui::GDC dc(s.dc());
    const std::vector<BYTE> before = CollectorPixels(s);

    esPointList list;
    list.AddPoint(zPoint(10, 10), 1);
    list.DrawLastLine(&dc);
    EXPECT_EQ(CollectorPixels(s), before) << "one point has no step";
    // Drawing the same band twice must restore every pixel, so both calls need the same end point.
    list.DrawTmpLine(&dc, zPoint(70, 40));
    EXPECT_NE(CollectorPixels(s), before);
    list.DrawTmpLine(&dc, zPoint(70, 40));
    EXPECT_EQ(CollectorPixels(s), before);

    // The last step drawn, then moved by a merge: the next draw erases the old step first.
    list.SetWuca(50);
    list.AddPoint(zPoint(50, 10), 0);
    list.DrawLastLine(&dc);
    // (30, 10) is the midpoint of the step from (10, 10) to (50, 10).
    EXPECT_NE(s.Pixel(30, 10), 0xFF336699u);
    list.AddPoint(zPoint(50, 40), 0);
    ASSERT_EQ(list.GetPtsCount(), 2) << "a step of 40 is below 50: its end moved";
    list.DrawLastLine(&dc);
    EXPECT_EQ(s.Pixel(30, 10), 0xFF336699u) << "the old step is gone";
    // (30, 25) is the midpoint of the moved step, from (10, 10) to (50, 40).
    EXPECT_NE(s.Pixel(30, 25), 0xFF336699u) << "the moved one is drawn";
}
