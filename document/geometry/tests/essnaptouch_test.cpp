// The circle touching three picked objects: points, lines and circles in any mix, picked one
// after another as a construction picks them (two saved, the third under the pointer).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/geometry/essnapcircel.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/tests/snapprobe_fixture.h"

using Gdiplus::PointF;
using snaptest::ExpectNear;

namespace
{
// One pick: a point, a line a-b or a circle about a of radius r, picked at `at`.
struct Pick
{
    enum Kind
    {
        Point,
        Line,
        Circle
    } kind;
    POINT at;
    POINT a{0, 0}, b{0, 0};
    float r = 0;
};

// The snap type that picks the kind.
WORD TypeOf(Pick::Kind kind)
{
    return kind == Pick::Point ? 1 : kind == Pick::Line ? 0x10 : 0x20;
}

// The cycle of one pick: its target offered under the pointer.
void PickCycle(esSnapManager& mgr, const Pick& p)
{
    mgr.SetSnapType(TypeOf(p.kind), ES_SAVE_NONE);
    mgr.Initialize(nullptr, nullptr, zPoint(p.at), 0, PointF(), 0);
    mgr.OnBeginSnap(10);
    if (p.kind == Pick::Line)
    {
        const POINT pts[2] = {p.a, p.b};
        mgr.SnapLines(pts, 2, ES_SNAP_OUTLINE);
    }
    else if (p.kind == Pick::Circle)
        mgr.AddObjectLine(new esSnapCircel(PointF((float)p.a.x, (float)p.a.y), p.r, nullptr));
    mgr.OnEndSnap(zRect(), 0, nullptr);
}

// The first two picks saved in order, the third picked in the current cycle.
int Touching(esSnapManager& mgr, const std::vector<Pick>& picks, PointF& centre, float& r)
{
    mgr.InitSnap(1, 0);
    for (size_t i = 0; i < picks.size(); i++)
    {
        PickCycle(mgr, picks[i]);
        if (i + 1 < picks.size())
        {
            EXPECT_EQ(mgr.SetSnapType(TypeOf(picks[i].kind), ES_SAVE_END), 1) << i;
        }
    }
    return mgr.Get3QCircle(centre, r, nullptr);
}
} // namespace

// Each case is a circle the user can check by eye: the incircle of a right triangle, a circle
// through two points that rests on a line, the circle in the gap between three equal circles,
// one in a corner touching a circle, and three points.
TEST(SnapTouchingCircle, TheCircleTouchesEachOfThreePickedObjects)
{
    struct Case
    {
        const char* what;
        std::vector<Pick> picks;
        PointF centre;
        float r;
    };
    const double in = 100 - 100 / std::sqrt(2.0);
    const double gap = 200 / std::sqrt(3.0) - 50;
    const double corner = (250 * std::sqrt(2.0) - 50) / (std::sqrt(2.0) + 1);
    const Case cases[] = {
        {"incircle",
         {{Pick::Line, {30, 2}, {0, 0}, {100, 0}},
          {Pick::Line, {52, 50}, {100, 0}, {0, 100}},
          {Pick::Line, {2, 30}, {0, 100}, {0, 0}}},
         PointF((float)in, (float)in),
         (float)in},
        {"two points on a line",
         {{Pick::Point, {-50, -50}}, {Pick::Line, {10, 2}, {-200, 0}, {200, 0}}, {Pick::Point, {50, -50}}},
         PointF(0, -50),
         50},
        {"between three circles",
         {{Pick::Circle, {50, 2}, {0, 0}, {0, 0}, 50},
          {Pick::Circle, {150, 2}, {200, 0}, {0, 0}, 50},
          {Pick::Circle, {100, 125}, {100, 173}, {0, 0}, 50}},
         PointF(100, 57.7f),
         (float)gap},
        {"corner and circle",
         {{Pick::Line, {100, 2}, {0, 0}, {400, 0}},
          {Pick::Line, {2, 100}, {0, 0}, {0, 400}},
          {Pick::Circle, {250, 250 - 50}, {250, 250}, {0, 0}, 50}},
         PointF((float)corner, (float)corner),
         (float)corner},
        {"three points",
         {{Pick::Point, {100, 0}}, {Pick::Point, {0, 100}}, {Pick::Point, {-100, 0}}},
         PointF(0, 0),
         100},
    };
    esSnapManager::SetSnapOption(0x0FFFFFFE);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        esSnapManager mgr;
        PointF centre(-1, -1);
        float r = -1;
        ASSERT_EQ(Touching(mgr, c.picks, centre, r), 1);
        ExpectNear(centre, c.centre, 0.3);
        EXPECT_NEAR(r, c.r, 0.3);
        // Whatever the mix, the circle touches each object: a point on its rim, a line at its
        // foot, a circle from outside.
        for (const Pick& p : c.picks)
        {
            const double to = std::hypot(centre.X - p.at.x, centre.Y - p.at.y);
            if (p.kind == Pick::Point)
                EXPECT_NEAR(to, r, 0.2);
            else if (p.kind == Pick::Circle)
                EXPECT_NEAR(std::hypot(centre.X - p.a.x, centre.Y - p.a.y), r + p.r, 0.2);
            else
            {
                const double dx = (double)p.b.x - p.a.x, dy = (double)p.b.y - p.a.y;
                const double across = std::fabs((centre.X - p.a.x) * dy - (centre.Y - p.a.y) * dx) / std::hypot(dx, dy);
                EXPECT_NEAR(across, r, 0.2);
            }
        }
    }
}

// No circle touches three parallel lines: the last circle found stays.
TEST(SnapTouchingCircle, WithoutACircleTheLastOneStays)
{
    esSnapManager::SetSnapOption(0x0FFFFFFE);
    esSnapManager mgr;
    PointF centre;
    float r = 0;
    ASSERT_EQ(Touching(mgr, {{Pick::Point, {100, 0}}, {Pick::Point, {0, 100}}, {Pick::Point, {-100, 0}}}, centre, r), 1);
    centre = PointF(7, 7);
    r = 3;
    EXPECT_EQ(Touching(mgr,
                       {{Pick::Line, {100, 2}, {0, 0}, {400, 0}},
                        {Pick::Line, {100, 98}, {0, 100}, {400, 100}},
                        {Pick::Line, {100, 198}, {0, 200}, {400, 200}}},
                       centre, r),
              0);
    ExpectNear(centre, PointF(0, 0), 1e-3);
    EXPECT_NEAR(r, 100, 1e-3);
}
