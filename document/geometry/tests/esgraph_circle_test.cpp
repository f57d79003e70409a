// Circles from conditions: through three points, touching three lines, touching three picked
// targets, and of a given radius touching two; the crossing of two targets that feeds them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "document/geometry/esentersect.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapbezier3.h"
#include "document/geometry/essnapcircel.h"
#include "document/geometry/essnapitem.h"
#include "document/geometry/essnapobj.h"
#include "document/testing/scriptedsnap_fixture.h"
#include "document/geometry/tests/snapprobe_fixture.h"

using Gdiplus::PointF;
using snaptest::ExpectNear;
using snaptest::ScriptedSnap;

namespace
{
// Hands back a bare pointer from new, so whoever calls it decides the ownership: the tests pass it
// straight to a ScriptedSnap or wrap it in a unique_ptr.
esSnapObj* LineTarget(float x0, float y0, float x1, float y1)
{
    return new esSnapLine(PointF(x0, y0), PointF(x1, y1), nullptr);
}

// A target whose contact point lies at its own distance from any centre, in its own direction:
// the three distances never agree, so the refinement never settles.
class Unsettled : public esSnapObj
{
public:
    // The counter is borrowed, not owned, so it must outlive the target; the test declares it
    // before the snap manager for that reason.
    Unsettled(int* calls, float dist, float angle) : esSnapObj(0), m_calls(calls), m_dist(dist), m_angle(angle) {}
    void OnDraw(eg_graphics::egGraphics*) override {}
    int IsEqual(esSnapObj*) const override { return 0; }
    // The contact is computed from the centre handed in, so moving the centre moves the contact by
    // the same amount and the distance stays m_dist. Counting through the pointer lets this const
    // method record each request.
    int GetContactPoint(PointF c, PointF& out, Gdiplus::Matrix*) const override
    {
        ++*m_calls;
        out = PointF(c.X + m_dist * std::cos(m_angle), c.Y + m_dist * std::sin(m_angle));
        return 1;
    }
    // The copy shares the counter pointer, so contact requests made to a clone still land in the
    // same total.
    esSnapObj* Clone(Gdiplus::Matrix*) const override { return new Unsettled(*this); }
    int GetWidenGraphs(zTypedPtrArray<esSnapObj>&, float) override { return 0; }

private:
    int* m_calls;
    float m_dist, m_angle;
};
} // namespace

TEST(CircleConstruction, TheCircleThroughThreePoints)
{
    struct Case
    {
        const char* what;
        PointF p[3];
        int found;
        PointF centre;
    };
    // Where two points coincide, the two distinct ones left are taken as a diameter: (0,0) and
    // (10,4) give the midpoint (5, 2). The right-angled rows also have their centre at a midpoint,
    // that of the hypotenuse, such as (5, 5).
    const Case cases[] = {
        {"a right angle", {PointF(0, 0), PointF(10, 0), PointF(0, 10)}, 1, PointF(5, 5)},
        {"three in line", {PointF(0, 0), PointF(10, 0), PointF(20, 0)}, 0, PointF(-1, -1)},
        {"the first two coincide", {PointF(0, 0), PointF(0, 0), PointF(10, 0)}, 1, PointF(5, 0)},
        {"the last two coincide", {PointF(0, 0), PointF(10, 4), PointF(10, 4)}, 1, PointF(5, 2)},
        {"the outer two coincide", {PointF(2, 2), PointF(10, 0), PointF(2, 2)}, 1, PointF(6, 1)},
        {"a far triangle", {PointF(1000, 1000), PointF(1100, 1000), PointF(1000, 1100)}, 1, PointF(1050, 1050)},
    };
    for (const Case& c : cases)
    {
        // The collinear row expects (-1, -1) back, so this start value also proves that a refusal
        // leaves the centre unwritten.
        PointF centre(-1, -1);
        EXPECT_EQ(esGraph::GetCircleOrg_For3P(c.p, centre), c.found) << c.what;
        ExpectNear(centre, c.centre, 1e-3);
    }
}

TEST(CircleConstruction, TheCircleTouchingThreeLinesOnTheSideOfTheGuess)
{
    // Two points per line, not three corners: the x axis, the slope x + y = 100 and the y axis.
    const PointF sides[6] = {PointF(0, 0),   PointF(100, 0), PointF(100, 0),
                             PointF(0, 100), PointF(0, 100), PointF(0, 0)};
    // A circle touching both axes has its centre at (r, r). Setting its distance to the slope,
    // (100 − 2r)/√2, equal to r gives r = 100/(2 + √2), about 29.29.
    const float in = 100 / (2 + std::sqrt(2.0f));
    struct Case
    {
        const char* what;
        PointF guess;
        int found;
        PointF centre;
        float r;
    };
    const Case cases[] = {
        {"the incircle", PointF(20, 20), 1, PointF(in, in), in},
        // Beyond the long side: the excircle there, centre (r, r) with r = 100 + 50·√2.
        {"the excircle beyond the long side", PointF(90, 90), 1, PointF(170.71f, 170.71f), 170.71f},
    };
    for (const Case& c : cases)
    {
        // The centre is both input and output: the guess goes in and selects which of the touching
        // circles comes out.
        PointF centre = c.guess;
        float r = -1;
        ASSERT_EQ(esGraph::GetCircle_Fro3Line(sides, centre, r), c.found) << c.what;
        ExpectNear(centre, c.centre, 0.05);
        EXPECT_NEAR(r, c.r, 0.05) << c.what;
    }

    // A triangle whose incircle is smaller than 10 is refused; so are degenerate and parallel sets.
    const PointF small[6] = {PointF(0, 0), PointF(20, 0), PointF(20, 0), PointF(0, 20), PointF(0, 20), PointF(0, 0)};
    // The first line is given by two equal points and so has no direction.
    const PointF degenerate[6] = {PointF(0, 0), PointF(0, 0), PointF(100, 0), PointF(0, 100), PointF(0, 100), PointF(0, 0)};
    const PointF parallel[6] = {PointF(0, 0), PointF(100, 0), PointF(0, 50), PointF(100, 50), PointF(0, 100), PointF(100, 100)};
    const PointF* refused[] = {small, degenerate, parallel};
    for (const PointF* lines : refused)
    {
        // Only the return value and the radius are checked after a refusal; the centre is just a
        // starting guess here.
        PointF centre(4, 4);
        float r = -1;
        EXPECT_EQ(esGraph::GetCircle_Fro3Line(lines, centre, r), 0);
        EXPECT_EQ(r, -1);
    }
}

TEST(CircleConstruction, ARadiusTouchingTwoTargetsIsACrossingOfTheirOffsets)
{
    struct Case
    {
        const char* what;
        std::vector<esSnapObj*> targets;
        PointF guess;
        int found;
        PointF centre;
    };
    // With radius 10 the two crossing lines have offsets at x = ±10 and y = ±10, which meet in
    // four corners; the guess picks one, so (12, 9) leads to (10, 10). In the circle row the outer
    // offset has radius 20 + 10 = 30, while the inner one, radius 10, reaches down only to y = 25
    // and misses the line's offsets.
    Case cases[] = {
        {"two crossing lines", {LineTarget(-100, 0, 100, 0), LineTarget(0, -100, 0, 100)}, PointF(12, 9), 1,
         PointF(10, 10)},
        {"the nearest corner wins", {LineTarget(-100, 0, 100, 0), LineTarget(0, -100, 0, 100)}, PointF(-30, 8), 1,
         PointF(-10, 10)},
        // The facing offsets coincide and the others run parallel: no crossing.
        {"parallel lines 20 apart", {LineTarget(-100, 0, 100, 0), LineTarget(-100, 20, 100, 20)}, PointF(0, 10), 0,
         PointF(0, 10)},
        // 10 above the line and 30 from the circle's centre (0, 35): x² + 25² = 30².
        {"a line and a circle", {LineTarget(-100, 0, 100, 0), new esSnapCircel(PointF(0, 35), 20, nullptr)},
         PointF(25, 5), 1, PointF(std::sqrt(275.0f), 10)},
        {"one target only", {LineTarget(-100, 0, 100, 0)}, PointF(3, 3), 0, PointF(3, 3)},
    };
    for (Case& c : cases)
    {
        ScriptedSnap mgr;
        // The targets of a row are all stored with the same point, so the guess alone tells the
        // corners apart.
        for (esSnapObj* t : c.targets) mgr.Save(t, PointF(0, 0));
        esSnapObjs set(&mgr, nullptr);
        PointF centre = c.guess;
        EXPECT_EQ(esGraph::Get2QCircle_(&set, centre, 10), c.found) << c.what;
        // Refused rows list their own guess as the centre, so this also checks that a failed call
        // does not move it.
        ExpectNear(centre, c.centre, 0.05);
    }
}

TEST(CircleConstruction, ATargetWithoutOffsetsIsTouchedByRefinement)
{
    // A curve has no offsets: the centre is refined until it lies 30 from the curve and from the
    // line across its start.
    const PointF arch[4] = {PointF(0, 0), PointF(100, -30), PointF(200, -30), PointF(300, 0)};
    ScriptedSnap mgr;
    // The curve's controls are evenly spaced in x, so x = 300t and y = −90t(1 − t); at t = 0.05
    // that is (15, −4.3), right below the guess.
    mgr.Save(new esSnapBezier3(arch, nullptr), PointF(15, -4));
    mgr.Save(LineTarget(-20, -200, -20, 200), PointF(-20, 25));
    esSnapObjs set(&mgr, nullptr);
    PointF centre(15, 25);
    ASSERT_EQ(esGraph::Get2QCircle_(&set, centre, 30), 1);
    // The contact is asked for again from the final centre, so the distance is measured against
    // the curve itself and not against a precomputed position.
    PointF onCurve = centre;
    ASSERT_TRUE(set.GetObj(0)->GetContactPoint(centre, onCurve, nullptr));
    EXPECT_NEAR(std::hypot(centre.X - onCurve.X, centre.Y - onCurve.Y), 30, 0.2);
    // The line is x = −20, and leaving out the absolute value also requires the centre to stay on
    // its right, near x = 10.
    EXPECT_NEAR(centre.X + 20, 30, 0.2);

    // The guess on the curve itself gives no direction to move in: no circle, and no division
    // by the zero distance.
    ScriptedSnap on;
    on.Save(new esSnapBezier3(arch, nullptr), PointF(0, 0));
    on.Save(LineTarget(-20, -200, -20, 200), PointF(-20, 25));
    esSnapObjs onSet(&on, nullptr);
    PointF start(0, 0);
    EXPECT_EQ(esGraph::Get2QCircle_(&onSet, start, 30), 0);
    EXPECT_TRUE(std::isfinite(start.X) && std::isfinite(start.Y));
}

TEST(CircleConstruction, TheThreeTargetRefinementSettlesOrStopsWithin101Rounds)
{
    int calls = 0;
    ScriptedSnap mgr;
    // The stored points are the rounded contacts seen from the origin: distance 20 at angle 2.1,
    // for instance, gives about (−10, 17).
    mgr.Save(new Unsettled(&calls, 10, 0), PointF(10, 0));
    mgr.Save(new Unsettled(&calls, 20, 2.1f), PointF(-10, 17));
    mgr.Pointer(POINT{-15, -26});
    // The third target is the current pick and not a saved one; the count of 3 below shows that
    // the set includes both kinds.
    mgr.Pick(new Unsettled(&calls, 30, 4.2f), PointF(-15, -26));
    esSnapObjs set(&mgr, nullptr);
    ASSERT_EQ(set.GetCount(), 3);
    PointF centre;
    float r = -1;
    EXPECT_EQ(esGraph::Get3QCircle(&set, centre, r), 0);
    // One request per target and round: 3 × 101 = 303. A changed round limit or an extra request
    // per round shows up here.
    EXPECT_EQ(calls, 3 * 101);
    EXPECT_EQ(r, -1);

    // Two lines and a point: the circle touching both lines through the point.
    ScriptedSnap corner;
    corner.Save(LineTarget(0, 0, 200, 0), PointF(30, 0));
    corner.Save(LineTarget(0, 0, 0, 200), PointF(0, 30));
    corner.Pointer(POINT{50, 50});
    corner.Pick(new esSnapPoint(PointF(50, 50), 0), PointF(50, 50));
    esSnapObjs three(&corner, nullptr);
    ASSERT_EQ(esGraph::Get3QCircle(&three, centre, r), 1);
    // Touching both axes puts the centre at (r, r), and passing through (50, 50) then needs √2·|50
    // − r| = r. Both solutions, r ≈ 29.29 and r ≈ 170.71, satisfy these checks.
    EXPECT_NEAR(centre.Y, r, 0.2);
    EXPECT_NEAR(centre.X, r, 0.2);
    EXPECT_NEAR(std::hypot(centre.X - 50, centre.Y - 50), r, 0.2);
    // The stored points became the contact points.
    EXPECT_NEAR(three.GetPoint(0).Y, 0, 0.2);
    EXPECT_NEAR(three.GetPoint(1).X, 0, 0.2);

    ScriptedSnap two;
    two.Save(LineTarget(0, 0, 200, 0), PointF(30, 0));
    two.Save(LineTarget(0, 0, 0, 200), PointF(0, 30));
    esSnapObjs pair(&two, nullptr);
    // The successful call above wrote a radius, so the marker is set again before testing that a
    // refusal leaves it alone.
    r = -1;
    EXPECT_EQ(esGraph::Get3QCircle(&pair, centre, r), 0);
    EXPECT_EQ(r, -1);
}

TEST(CircleConstruction, TwoTargetsCrossInEitherOrder)
{
    auto line = std::unique_ptr<esSnapObj>(LineTarget(-100, 10, 100, 10));
    auto circle = std::unique_ptr<esSnapObj>(new esSnapCircel(PointF(0, 0), 20, nullptr));
    std::vector<PointF> forward, backward;
    // The crossings are reached only through the callback's argument, so the points are copied out
    // while it runs.
    esGraph::GetIntersect_(line.get(), circle.get(), [&](const esEntersect& e) {
        for (unsigned i = 0; i < e.GetCount(); i++) forward.push_back(e.GetResult(i));
    });
    esGraph::GetIntersect_(circle.get(), line.get(), [&](const esEntersect& e) {
        for (unsigned i = 0; i < e.GetCount(); i++) backward.push_back(e.GetResult(i));
    });
    // These must stop the test on failure, because the loop below indexes both vectors up to 2.
    ASSERT_EQ(forward.size(), 2u);
    ASSERT_EQ(backward.size(), 2u);
    for (size_t i = 0; i < 2; i++)
    {
        // Exact equality on purpose: swapping the targets must give the same points in the same
        // order, not merely close ones.
        EXPECT_EQ(forward[i].X, backward[i].X);
        EXPECT_EQ(forward[i].Y, backward[i].Y);
        // At y = 10 the circle of radius 20 has x = ±√(400 − 100), about ±17.32; the absolute
        // value leaves open which side comes first.
        EXPECT_NEAR(std::fabs(forward[i].X), std::sqrt(300.0f), 0.01);
        EXPECT_NEAR(forward[i].Y, 10, 0.01);
    }

    // Segments cross within both; two curves are not computed; lines apart give no call.
    const PointF bz[4] = {PointF(0, 0), PointF(10, 10), PointF(20, 10), PointF(30, 0)};
    auto a = std::unique_ptr<esSnapObj>(new esSnapBezier3(bz, nullptr));
    auto b = std::unique_ptr<esSnapObj>(new esSnapBezier3(bz, nullptr));
    auto across = std::unique_ptr<esSnapObj>(LineTarget(15, -50, 15, 50));
    auto apart = std::unique_ptr<esSnapObj>(LineTarget(500, -50, 500, 50));
    struct Pair
    {
        esSnapObj* a;
        esSnapObj* b;
        int calls;
    };
    // The upright line x = 15 meets the horizontal one at (15, 10) and the curve at its middle,
    // (15, 7.5). The line at x = 500 lies beyond the horizontal segment's end at 100, so although
    // the endless lines would cross, no call is expected.
    const Pair pairs[] = {{a.get(), b.get(), 0}, {across.get(), line.get(), 1}, {apart.get(), line.get(), 0},
                          {across.get(), a.get(), 1}, {a.get(), across.get(), 1}};
    for (const Pair& p : pairs)
    {
        int calls = 0;
        // This counts callbacks, not points: a pair with several crossings, like the line and
        // circle above, may report them in one call.
        esGraph::GetIntersect_(p.a, p.b, [&calls](const esEntersect&) { calls++; });
        EXPECT_EQ(calls, p.calls) << p.a->type() << " " << p.b->type();
    }
}
