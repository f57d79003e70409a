// The circle tools' creation modes driven click by click through a scripted snap manager: each
// stage's pick, the snap set the next stage asks for, and the circle the last click completes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/geometry/essnapmanager.h"
#include "document/geometry/essnapobj.h"
#include "document/testing/scriptedsnap_fixture.h"
#include "document/segments/essegbase.h"
#include "document/segments/essegcircel.h"

using Gdiplus::PointF;
using snaptest::ScriptedSnap;

namespace
{
// The two points only fix a direction and a position: LineOff measures to the endless line through
// them, so a circle may touch it outside the stretch from a to b.
struct Line
{
    PointF a, b;
};

// One click: the pointer, and the line under it when the stage picks one.
struct Click
{
    // Click is an aggregate that OnPoint and OnLine fill by position, so a new field or a changed
    // order has to be followed in both helpers.
    POINT at;
    bool onLine = false;
    Line line{};
    int answer = ES_CREATE_TAKEN_ADVANCE;
};

Click OnPoint(LONG x, LONG y, int answer = ES_CREATE_TAKEN_ADVANCE)
{
    return Click{POINT{x, y}, false, Line{}, answer};
}

Click OnLine(LONG x, LONG y, Line l, int answer = ES_CREATE_TAKEN_ADVANCE)
{
    return Click{POINT{x, y}, true, l, answer};
}

// Perpendicular distance: the cross product of the line's direction with the vector from a to p,
// divided by the line's length. For kSlant and p = (292.893, 292.893) that is 414214 / 1414.21,
// about 292.893. Points a and b must differ, or the division is by zero.
double LineOff(const Line& l, PointF p)
{
    const double dx = (double)l.b.X - l.a.X, dy = (double)l.b.Y - l.a.Y;
    return std::fabs(dy * (p.X - l.a.X) - dx * (p.Y - l.a.Y)) / std::hypot(dx, dy);
}

const Line kAlongX{PointF(-2000, 0), PointF(2000, 0)};
const Line kAlongY{PointF(0, -2000), PointF(0, 2000)};
const Line kSlant{PointF(1000, 0), PointF(0, 1000)};
} // namespace

TEST(SegmentCircleCreation, EachModeCompletesTheCircleItsClicksDescribe)
{
    struct Case
    {
        const char* what;
        WORD code;
        // The snap set the tool starts with.
        WORD snapSet;
        // Goes to the snap manager's parameter before the tool is made; the modes that take no
        // radius run with 0.
        long radius;
        std::vector<Click> clicks;
        // The finished circle passes through these points and touches these lines.
        std::vector<PointF> through;
        std::vector<Line> touches;
        // Expected radius, or 0 to skip that check. Through (200, 200) and touching both axes
        // there are two circles, of radius 117.16 and 682.84, so that case relies on the distances
        // alone.
        float r;
    };
    // The expected radii follow from the picks. The three points form a right triangle with
    // hypotenuse 1414.214, half of which is 707.107. The three lines enclose a triangle whose
    // inscribed circle has radius (1000 + 1000 - 1414.214) / 2 = 292.893.
    const Case cases[] = {
        {"through three points", 0xE281, 1, 0,
         {OnPoint(0, 0), OnPoint(1000, 0), OnPoint(0, 1000, ES_CREATE_DONE)},
         {PointF(0, 0), PointF(1000, 0), PointF(0, 1000)}, {}, 707.107f},
        {"touching three lines", 0xE289, 112, 0,
         {OnLine(300, 40, kAlongX), OnLine(40, 300, kAlongY), OnLine(520, 520, kSlant, ES_CREATE_DONE)},
         {}, {kAlongX, kAlongY, kSlant}, 292.893f},
        {"through a point, touching two lines", 0xE284, 1, 0,
         {OnPoint(200, 200), OnLine(300, 40, kAlongX), OnLine(40, 300, kAlongY, ES_CREATE_DONE)},
         {PointF(200, 200)}, {kAlongX, kAlongY}, 0},
        {"two points and a radius", 0xE282, 1, 100,
         {OnPoint(0, 0), OnPoint(120, 0), OnPoint(60, 70, ES_CREATE_DONE)},
         {PointF(0, 0), PointF(120, 0)}, {}, 100},
        {"two lines and a radius", 0xE288, 112, 100,
         {OnLine(300, 40, kAlongX), OnLine(40, 300, kAlongY), OnPoint(110, 90, ES_CREATE_DONE)},
         {}, {kAlongX, kAlongY}, 100},
        {"a point, a line and a radius", 0xE283, 1, 100,
         {OnPoint(0, 50), OnLine(300, 40, kAlongX), OnPoint(90, 110, ES_CREATE_DONE)},
         {PointF(0, 50)}, {kAlongX}, 100},
        {"a centre and the line it touches", 0xE287, 1, 0,
         {OnPoint(100, 100), OnLine(300, 40, kAlongX, ES_CREATE_DONE)},
         {PointF(100, 0)}, {kAlongX}, 100},
        {"a diameter from a point to a line", 0xE286, 1, 0,
         {OnPoint(100, 100), OnLine(300, 40, kAlongX, ES_CREATE_DONE)},
         {PointF(100, 100), PointF(100, 0)}, {kAlongX}, 50},
    };
    // The parameter is static and shared by all managers, so the old value is kept for the end of
    // the test.
    const long saved = esSnapManager::Getparam();
    for (const Case& c : cases)
    {
        esSnapManager::SetParam(c.radius);
        ScriptedSnap mgr;
        mgr.InitSnap(c.snapSet, 0);
        // The tool is constructed at the first click's position, and the same click is then sent
        // again as stage 1.
        esSegCircel circle(zPoint(c.clicks[0].at), c.code);
        for (size_t i = 0; i < c.clicks.size(); i++)
        {
            const Click& k = c.clicks[i];
            mgr.Pointer(k.at);
            if (k.onLine) mgr.Pick(new esSnapLine(k.line.a, k.line.b, nullptr), PointF((float)k.at.x, (float)k.at.y));
            // Stages count from 1 and 0x10 marks the release that commits a pick. A wrong answer
            // ends the test at once, because the following clicks build on this stage.
            ASSERT_EQ(circle.SetPointPos(&mgr, (int)i + 1, 0x10, nullptr), k.answer) << c.what << " click " << i;
        }
        // Completion replaces the creation mode's code with that of the ordinary circle.
        EXPECT_EQ(circle.type(), 0x4284) << c.what;
        const PointF centre = circle.m_ptCenter;
        const float r = circle.m_fRadius;
        if (c.r > 0)
        {
            EXPECT_NEAR(r, c.r, 0.5) << c.what;
        }
        for (const PointF& p : c.through)
            EXPECT_NEAR(std::hypot(centre.X - p.X, centre.Y - p.Y), r, 0.5) << c.what << " through " << p.X << "," << p.Y;
        // A line touches the circle exactly when its distance from the centre equals the radius.
        for (const Line& l : c.touches) EXPECT_NEAR(LineOff(l, centre), r, 0.5) << c.what << " touching";
    }
    esSnapManager::SetParam(saved);
}

TEST(SegmentCircleCreation, AClickThatDescribesNoCircleWaits)
{
    // Three points in line: the third click finds no circle and the tool waits.
    ScriptedSnap mgr;
    mgr.InitSnap(1, 0);
    esSegCircel circle(zPoint(0, 0), 0xE281);
    const POINT clicks[3] = {{0, 0}, {500, 0}, {1000, 0}};
    const int answers[3] = {ES_CREATE_TAKEN_ADVANCE, ES_CREATE_TAKEN_ADVANCE, ES_CREATE_TAKEN};
    for (int i = 0; i < 3; i++)
    {
        mgr.Pointer(clicks[i]);
        EXPECT_EQ(circle.SetPointPos(&mgr, i + 1, 0x10, nullptr), answers[i]) << i;
    }
    // The mode's code is still in place, so the circle has not been completed.
    EXPECT_EQ(circle.type(), 0xE281);

    // Moving without a release only follows the pointer; the stage stays.
    ScriptedSnap follow;
    follow.InitSnap(112, 0);
    esSegCircel touching(zPoint(0, 0), 0xE289);
    follow.Pointer(POINT{300, 40});
    follow.Pick(new esSnapLine(kAlongX.a, kAlongX.b, nullptr), PointF(300, 40));
    EXPECT_EQ(touching.SetPointPos(&follow, 1, 0, nullptr), ES_CREATE_TAKEN);
    // Without the release the picked line is not kept as a stage's item.
    EXPECT_EQ(follow.GetSnapItem(1), nullptr);
    // The pointer is 40 away from the x axis and the circle shown while following has half of that
    // as its radius.
    EXPECT_NEAR(touching.m_fRadius, 20, 1e-3);
}
