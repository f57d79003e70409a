// Cubic Bézier primitives of the kernel on the arch (0,0), (0,100), (100,100), (100,0), whose
// middle is (50, 75): splitting, trimming, hit tests and the exact bounds of typed paths.
#include <gtest/gtest.h>

#include <memory>
#include "document/geometry/esgraph.h"

using Gdiplus::PointF;

namespace
{
const POINT kArch[] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
const tag_POINTD kArchD[] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
} // namespace

TEST(BezierPrimitives, TheArchSplitsIntoItsSevenPointsAtTheMiddle)
{
    const POINT c = esGraph::GetBezierCenter(kArch);
    EXPECT_EQ(c.x, 50);
    EXPECT_EQ(c.y, 75);
    const tag_POINTD m = esGraph::GetPtForBezier(kArchD, 0.5);
    EXPECT_EQ(m.x, 50);
    EXPECT_EQ(m.y, 75);
    const PointF archF[] = {PointF(0, 0), PointF(0, 100), PointF(100, 100), PointF(100, 0)};
    EXPECT_EQ(esGraph::GetPtForBezier(archF, 0.5).Y, 75);

    const tag_POINTD want[7] = {{0, 0}, {0, 50}, {25, 75}, {50, 75}, {75, 75}, {100, 50}, {100, 0}};
    std::unique_ptr<tag_POINTD[]> seven(esGraph::SegmentBezier(kArchD, 0.5));
    tag_POINTD split[7];
    esGraph::SplitBezier(kArchD, split);
    for (int i = 0; i < 7; i++)
    {
        EXPECT_EQ(seven[i].x, want[i].x) << i;
        EXPECT_EQ(seven[i].y, want[i].y) << i;
        EXPECT_EQ(split[i].x, want[i].x) << i;
        EXPECT_EQ(split[i].y, want[i].y) << i;
    }
    // The integer split truncates each level before the next one reads it.
    const POINT odd[] = {{0, 0}, {3, 3}, {6, -3}, {9, 0}};
    const POINT wantOdd[7] = {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {5, -1}, {7, -2}, {9, 0}};
    std::unique_ptr<POINT[]> halves(esGraph::SegmentBezier(odd, 0.5));
    for (int i = 0; i < 7; i++)
    {
        EXPECT_EQ(halves[i].x, wantOdd[i].x) << i;
        EXPECT_EQ(halves[i].y, wantOdd[i].y) << i;
    }
}

TEST(BezierPrimitives, CentreAndAfterPartsKeepStraightCurvesStraight)
{
    const POINT straight[] = {{0, 0}, {0, 0}, {10, 5}, {10, 5}};
    POINT out[3];
    esGraph::GetCenterBezier(straight, out);
    for (const POINT& p : out)
    {
        EXPECT_EQ(p.x, 5);
        EXPECT_EQ(p.y, 2);
    }
    // Upright controls but not straight: the general construction.
    const POINT bent[] = {{0, 0}, {0, 10}, {10, 20}, {10, 0}};
    esGraph::GetCenterBezier(bent, out);
    EXPECT_EQ(out[0].x, 2);
    EXPECT_EQ(out[0].y, 10);
    EXPECT_EQ(out[1].x, 4);
    EXPECT_EQ(out[1].y, 11);
    EXPECT_EQ(out[2].x, 7);
    EXPECT_EQ(out[2].y, 12);

    const struct
    {
        double t;
        POINT want[4];
    } rows[] = {
        {0, {{0, 0}, {0, 100}, {100, 100}, {100, 0}}},
        {-1, {{0, 0}, {0, 100}, {100, 100}, {100, 0}}},
        {0.5, {{50, 75}, {75, 75}, {100, 50}, {100, 0}}},
        {1.5, {{100, 0}, {100, 0}, {100, 0}, {100, 0}}},
    };
    for (const auto& r : rows)
    {
        POINT bz[4] = {kArch[0], kArch[1], kArch[2], kArch[3]};
        esGraph::GetAfterBezier(bz, r.t);
        for (int i = 0; i < 4; i++)
        {
            EXPECT_EQ(bz[i].x, r.want[i].x) << r.t << " " << i;
            EXPECT_EQ(bz[i].y, r.want[i].y) << r.t << " " << i;
        }
    }
}

TEST(BezierPrimitives, PointsOnTheCurveAreFoundWithinTheWidth)
{
    EXPECT_EQ(esGraph::TestPtOnBezier(kArch, POINT{50, 75}, 2), 1);
    EXPECT_EQ(esGraph::TestPtOnBezier(kArch, POINT{50, 40}, 2), 0);
    EXPECT_EQ(esGraph::TestPtOnBezier(kArch, POINT{103, 50}, 2), 0);
    EXPECT_EQ(esGraph::TestPtOnBezier(kArchD, tag_POINTD{0.5, 10}, 2), 1);

    double t = -1;
    EXPECT_EQ(esGraph::IsPtOnBezier(POINT{50, 74}, kArch, t, nullptr, 3), 1);
    EXPECT_NEAR(t, 0.5, 1e-3);
    EXPECT_EQ(esGraph::IsPtOnBezier(POINT{50, 40}, kArch, t, nullptr, 3), 0);
    EXPECT_EQ(esGraph::IsPtOnBezier(POINT{-10, 40}, kArch, t, nullptr, 3), 0);
    POINT split[5];
    ASSERT_EQ(esGraph::IsPtOnBezier(POINT{50, 75}, kArch, t, split, 3), 1);
    const POINT want[5] = {{0, 50}, {25, 75}, {50, 75}, {75, 75}, {100, 50}};
    for (int i = 0; i < 5; i++)
    {
        EXPECT_NEAR(split[i].x, want[i].x, 1) << i;
        EXPECT_NEAR(split[i].y, want[i].y, 1) << i;
    }

    // x = 300t² − 200t³, y = 300t − 300t² in power form.
    const double cx[] = {0, 0, 300, -200}, cy[] = {0, 300, -300, 0};
    EXPECT_EQ(esGraph::CheckPtOnBezier(POINT{50, 75}, cx, cy, kArch[0], kArch[3], 0, 1), 1);
    EXPECT_EQ(esGraph::CheckPtOnBezier(POINT{90, 150}, cx, cy, kArch[0], kArch[3], 0, 1), 1);
    EXPECT_EQ(esGraph::CheckPtOnBezier(POINT{50, 500}, cx, cy, kArch[0], kArch[3], 0, 1), 0);

    // One way only: the half lies on the whole curve, not the whole on the half.
    std::unique_ptr<tag_POINTD[]> half(esGraph::SegmentBezier(kArchD, 0.5));
    EXPECT_EQ(esGraph::CheckBezierCongHe(kArchD, kArchD), 1);
    EXPECT_EQ(esGraph::CheckBezierCongHe(kArchD, half.get()), 0);
    EXPECT_EQ(esGraph::CheckBezierCongHe(half.get(), kArchD), 1);
}

TEST(BezierPrimitives, PathBoundsTakeExtremesNotControls)
{
    const BYTE types[] = {0, 3, 3, 3};
    zRect r;
    esGraph::GetPathBounds(kArch, types, 4, r);
    EXPECT_EQ(r, zRect(0, 0, 100, 75));
    const PointF archF[] = {PointF(0, 0), PointF(0, 100), PointF(100, 100), PointF(100, 0)};
    esGraph::GetPathBounds(archF, types, 4, r);
    EXPECT_EQ(r, zRect(0, 0, 100, 75));
    // A line, then the arch upside down and moved.
    const POINT path[] = {{-10, 20}, {0, 0}, {0, -100}, {100, -100}, {100, 0}};
    const BYTE pathTypes[] = {0, 1, 3, 3, 3};
    esGraph::GetPathBounds(path, pathTypes, 5, r);
    EXPECT_EQ(r, zRect(-10, -75, 100, 20));
}

// A Bézier type whose two further points are missing ends the path at the last complete piece:
// the points live in an exact-size heap block, so that a read past them shows under the
// sanitizer.
TEST(BezierPrimitives, ACutFinalBezierIsNeverReadPastItsPoints)
{
    std::unique_ptr<POINT[]> pts(new POINT[6]{{0, 0}, {0, 100}, {100, 100}, {100, 0}, {200, 50}, {300, 300}});
    std::unique_ptr<BYTE[]> types(new BYTE[6]{0, 3, 3, 3, 3, 3});
    zRect r;
    esGraph::GetPathBounds(pts.get(), types.get(), 6, r);
    EXPECT_EQ(r, zRect(0, 0, 100, 75));
    std::unique_ptr<PointF[]> f(new PointF[5]{PointF(0, 0), PointF(0, 100), PointF(100, 100), PointF(100, 0), PointF(9, 900)});
    esGraph::GetPathBounds(f.get(), types.get(), 5, r);
    EXPECT_EQ(r, zRect(0, 0, 100, 75));
}
