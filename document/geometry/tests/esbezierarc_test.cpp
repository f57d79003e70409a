// Arcs as Bézier chains: the full circle, quarter pieces both ways round, an elliptic half and a
// count that does not match.
#include <gtest/gtest.h>

#include <vector>

#include "document/geometry/esbezierarc.h"

namespace
{
std::vector<POINT> Chain(const esBezierArc& arc, int rx, int ry)
{
    std::vector<POINT> out((size_t)arc.GetPtCount());
    EXPECT_EQ(arc.GetPts(out.data(), (int)out.size(), rx, ry), 1);
    return out;
}

void ExpectChain(const std::vector<POINT>& got, const std::vector<POINT>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); i++)
    {
        EXPECT_NEAR(got[i].x, want[i].x, 1) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1) << "point " << i;
    }
}
} // namespace

TEST(BezierArc, TheFullCircleStartsAtTheTopInFourQuarters)
{
    const esBezierArc arc(POINT{0, 0});
    EXPECT_EQ(arc.GetPtCount(), 13);
    ExpectChain(Chain(arc, 5000, 5000), {{0, -5000},
                                         {2761, -5000},
                                         {5000, -2761},
                                         {5000, 0},
                                         {5000, 2761},
                                         {2761, 5000},
                                         {0, 5000},
                                         {-2761, 5000},
                                         {-5000, 2761},
                                         {-5000, 0},
                                         {-5000, -2761},
                                         {-2761, -5000},
                                         {0, -5000}});
}

// One quarter clockwise; the same angles counter-clockwise run the long way and still start at
// the caller's first angle.
TEST(BezierArc, QuarterArcsBothWaysRound)
{
    const esBezierArc cw(POINT{100, 100}, 0.0, EP_PI_2, 1);
    ExpectChain(Chain(cw, 1000, 1000), {{100, -900}, {652, -900}, {1100, -452}, {1100, 100}});
    const esBezierArc ccw(POINT{100, 100}, 0.0, EP_PI_2, 0);
    EXPECT_EQ(ccw.GetPtCount(), 10);
    const std::vector<POINT> pts = Chain(ccw, 1000, 1000);
    ExpectChain({pts[0], pts[3], pts[6], pts[9]}, {{100, -900}, {-900, 100}, {100, 1100}, {1100, 100}});
    // A hair over a quarter takes two pieces; a tenth of a radian one.
    EXPECT_EQ(esBezierArc(POINT{0, 0}, 0.0, EP_PI_2 + 0.1, 1).GetPtCount(), 7);
    EXPECT_EQ(esBezierArc(POINT{0, 0}, 0.0, 0.1, 1).GetPtCount(), 4);
    // From and to as points: the same quarter.
    ExpectChain(Chain(esBezierArc(POINT{100, 100}, POINT{100, 0}, POINT{300, 100}, 1), 1000, 1000),
                {{100, -900}, {652, -900}, {1100, -452}, {1100, 100}});
}

TEST(BezierArc, RadiiScaleEachAxisAndAWrongCountWritesNothing)
{
    ExpectChain(Chain(esBezierArc(POINT{0, 0}, 0.0, EP_PI, 1), 100, 50),
                {{0, -50}, {55, -50}, {100, -28}, {100, 0}, {100, 28}, {55, 50}, {0, 50}});
    std::vector<POINT> out(13, POINT{7, 7});
    EXPECT_EQ(esBezierArc(POINT{0, 0}).GetPts(out.data(), 12, 5000, 5000), 0);
    for (const POINT& p : out)
        EXPECT_TRUE(p.x == 7 && p.y == 7);
}
