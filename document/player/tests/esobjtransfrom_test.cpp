// The gesture transform: its matrix at a progress, with and without the overshoot, and the
// inertia and shift animations on the manual program clock.
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>

#include "document/player/touch/esobjtransfrom.h"

namespace
{
// The clock is frozen at 100000, so GetTickCount moves only when a test calls PlatformClockAdvance
// and animation times can be compared exactly. The real clock is put back afterwards for tests
// that do not use this fixture.
class ObjTransfrom : public ::testing::Test
{
protected:
    void SetUp() override { PlatformClockSetManual(100000); }
    void TearDown() override { PlatformClockSetReal(); }
};

// TransformPoints overwrites the point it is given, so a local copy is mapped and returned.
Gdiplus::PointF Map(const Gdiplus::Matrix& m, float x, float y)
{
    Gdiplus::PointF p(x, y);
    m.TransformPoints(&p, 1);
    return p;
}

// The radius is passed on its own and not worked out from centre and point, so a test can change
// the pinch without moving the reference finger.
CIRCLEEX Circle(DWORD time, int cx, int cy, int px, int py, int radius)
{
    CIRCLEEX c;
    c.time = time;
    c.center = zPoint(cx, cy);
    c.point = zPoint(px, py);
    c.radius = radius;
    return c;
}
} // namespace

TEST_F(ObjTransfrom, StartsReset)
{
    esObjTransfrom t;
    EXPECT_EQ(t.IsIdentity(), 1);
    EXPECT_EQ(t.m_nState, 0);
    EXPECT_EQ(t.m_dwStartTick, 0u);
    EXPECT_FLOAT_EQ(t.GetProgress(), 1.0f);
    // The matrix goes in with scale 2 and offset 5 and must come out as identity. ApplyToMatrix
    // replaces what it is given even when it answers 0, rather than multiplying into it.
    Gdiplus::Matrix m(2, 0, 0, 2, 5, 5);
    EXPECT_EQ(t.ApplyToMatrix(m, 1.0f, 0), 0);
    EXPECT_TRUE(m.IsIdentity());
}

TEST_F(ObjTransfrom, HalfOfAQuarterTurnAboutTheOrigin)
{
    esObjTransfrom t;
    t.m_fOriginX = t.m_fOriginY = 100;
    t.m_fRotation = 90;
    Gdiplus::Matrix m;
    // Progress 0.5 of 90 degrees is 45 degrees. The point (200, 100) lies 100 to the right of the
    // origin and moves to (170.71, 170.71); as y grows downwards, a larger y means clockwise.
    EXPECT_EQ(t.ApplyToMatrix(m, 0.5f, 0), 1);
    const Gdiplus::PointF centre = Map(m, 100, 100);
    EXPECT_NEAR(centre.X, 100, 1e-3);
    EXPECT_NEAR(centre.Y, 100, 1e-3);
    const Gdiplus::PointF right = Map(m, 200, 100);
    const float r = (float)(100 / std::sqrt(2.0));
    EXPECT_NEAR(right.X, 100 + r, 1e-3);
    EXPECT_NEAR(right.Y, 100 + r, 1e-3) << "clockwise on the screen";
}

TEST_F(ObjTransfrom, ScaleOvershootPeaksAtTwoThirdsAndLandsOnTheScale)
{
    esObjTransfrom t;
    t.m_fScaleX = t.m_fScaleY = 2;
    t.m_fDx = 10;
    struct Case
    {
        float t;
        int overshoot;
        double scale;
        double dx;
    };
    // The overshoot works on the change of scale, not on the shift. At two thirds the change of 1
    // is multiplied by the square root of 2, giving 2.414, while dx is a plain 10 * 2/3 = 6.667.
    // Without overshoot both are linear: at 0.5 the scale is 1.5 and dx is 5.
    const Case cases[] = {
        {2.0f / 3.0f, 1, 1 + std::sqrt(2.0), 10 * 2.0 / 3.0},
        {1.0f, 1, 2.0, 10},
        {0.5f, 0, 1.5, 5},
        {0.0f, 1, 1.0, 0},
    };
    for (const Case& c : cases)
    {
        Gdiplus::Matrix m;
        // The answer is 1 in the row for t 0 too, though its matrix has scale 1 and no shift. It
        // follows the record, not the resulting matrix.
        EXPECT_EQ(t.ApplyToMatrix(m, c.t, c.overshoot), 1);
        float e[6];
        m.GetElements(e);
        EXPECT_NEAR(e[0], c.scale, 1e-3) << "t " << c.t;
        EXPECT_NEAR(e[3], c.scale, 1e-3) << "t " << c.t;
        EXPECT_NEAR(e[4], c.dx, 1e-3) << "t " << c.t;
    }
}

TEST_F(ObjTransfrom, InertiaContinuesAFreshMomentumAndDropsShortOnes)
{
    struct Case
    {
        float dx;
        DWORD duration;
        DWORD age;
        int state;
        float expectDx;
        DWORD expectDuration;
        bool runs;
    };
    // First row: 40 in 20 ms is 2 per ms; the target is 1200 times that, 2400, and the time a
    // tenth of the target, 240 ms. Last row: -900 in 20 ms is -45 per ms, so the target is -54000;
    // a tenth would be 5400 ms, which the limit of 1500 passed to Start cuts, while the target
    // stays whole.
    const Case cases[] = {
        {40, 20, 5, 1, 2400, 240, true},
        {40, 20, 30, 1, 0, 0, false},   // stale
        {4, 40, 10, 1, 0, 0, false},    // 120 in 12 ms: too short
        {40, 1, 5, 1, 0, 0, false},     // measured over less than 2 ms
        {40, 60, 5, 1, 0, 0, false},    // longer than the sample window
        {40, 20, 5, 0, 0, 0, false},    // not tracking
        {-900, 20, 5, 1, -54000, 1500, true}, // capped at the longest time
    };
    for (const Case& c : cases)
    {
        esObjTransfrom t;
        t.m_fDx = c.dx;
        t.m_fScaleX = t.m_fScaleY = 1.3f;
        t.m_dwDuration = c.duration;
        // The clock keeps running on from row to row, so the stamp is taken anew here, and the
        // advance by c.age is exactly the time between the last movement and Start.
        t.m_dwTime = GetTickCount();
        t.m_nState = c.state;
        PlatformClockAdvance(c.age);
        t.Start(1500, 1, 1);
        EXPECT_FLOAT_EQ(t.m_fDx, c.expectDx) << c.dx << " " << c.age;
        EXPECT_EQ(t.m_dwDuration, c.expectDuration) << c.dx << " " << c.age;
        EXPECT_EQ(t.IsRunning(), c.runs ? 1 : 0) << c.dx << " " << c.age;
        // A refused start leaves state 0 with shift and duration cleared, so nothing of the short
        // movement is left to play.
        EXPECT_EQ(t.m_nState, c.runs ? 3 : 0);
        if (c.runs)
        {
            EXPECT_FLOAT_EQ(t.m_fScaleX, 1.0f) << "inertia does not keep pinching";
            EXPECT_EQ(t.m_dwStartTick, GetTickCount());
        }
    }
}

TEST_F(ObjTransfrom, ReleaseStartsOnlyWhenPrepared)
{
    esObjTransfrom t;
    t.m_fDx = 3000;
    t.m_dwDuration = 77;
    t.Start(1000, 0, 0);
    // The old duration of 77 must not survive a refused start. m_fDx does survive it, so setting
    // state 2 is all the second call needs: 3000 then runs for a tenth, 300 ms, below the limit of
    // 1000.
    EXPECT_EQ(t.m_dwDuration, 0u);
    EXPECT_EQ(t.IsRunning(), 0);
    t.m_nState = 2;
    t.Start(1000, 0, 0);
    EXPECT_EQ(t.m_nState, 4);
    EXPECT_EQ(t.m_dwDuration, 300u);
    EXPECT_EQ(t.IsRunning(), 1);
    EXPECT_FLOAT_EQ(t.m_fDx, 3000) << "a release keeps its target";
}

TEST_F(ObjTransfrom, ShiftsRunATenthOfTheirDistanceUpToFourHundredMilliseconds)
{
    struct Case
    {
        int dx;
        bool back;
        DWORD duration;
    };
    // 2500 gives 250 ms, and 9000 would give 900 but is cut to 400. A distance of 5 gives 0 in
    // whole milliseconds, so nothing runs. The sign must fit the call: StartShift wants a positive
    // distance, StartShiftBack a negative one, and the wrong sign gives 0 as well.
    const Case cases[] = {
        {2500, false, 250}, {9000, false, 400}, {5, false, 0}, {-2500, false, 0},
        {-2500, true, 250}, {-9000, true, 400}, {2500, true, 0}, {-5, true, 0},
    };
    for (const Case& c : cases)
    {
        esObjTransfrom t;
        t.m_fRotation = 30;
        if (c.back) t.StartShiftBack(c.dx);
        else t.StartShift(c.dx);
        EXPECT_EQ(t.m_fRotation, 0) << "a shift starts from the reset record";
        EXPECT_EQ(t.m_dwDuration, c.duration) << c.dx;
        EXPECT_EQ(t.IsRunning(), c.duration ? 1 : 0) << c.dx;
        if (c.duration)
        {
            EXPECT_FLOAT_EQ(t.m_fDx, (float)c.dx);
            EXPECT_EQ(t.m_nState, 3);
        }
    }
}

TEST_F(ObjTransfrom, ProgressEasesAndEndsTheAnimation)
{
    esObjTransfrom t;
    t.StartShift(2000);
    ASSERT_EQ(t.m_dwDuration, 200u);
    EXPECT_FLOAT_EQ(t.GetProgress(), 0.0f);
    PlatformClockAdvance(50);
    // 50 of 200 ms is a quarter of the time. The value is the sine of a quarter of a right angle,
    // sin(22.5 degrees) = 0.383, so the movement starts faster than the linear 0.25 and slows
    // towards the end.
    EXPECT_NEAR(t.GetProgress(), 0.383, 1e-3);
    PlatformClockAdvance(150);
    EXPECT_FLOAT_EQ(t.GetProgress(), 1.0f);
    EXPECT_EQ(t.IsRunning(), 0);
    EXPECT_EQ(t.m_nState, 3) << "the owner resets it";
}

TEST_F(ObjTransfrom, GestureFormRoundsThePinchAndTheTurn)
{
    // Both fingers 1000 apart; the reference finger turns by 90 degrees about the fixed centre.
    esObjTransfrom t;
    // Seen from the centre (500, 500) the finger goes from the left to the top, which is 90
    // degrees clockwise with y pointing down. The duration is the difference of the two times, 20,
    // and the ratio 501 / 500 = 1.002 rounds to 1.00.
    t.CalcFromCircles(Circle(1000, 500, 500, 0, 500, 500), Circle(1020, 500, 500, 500, 0, 501));
    EXPECT_EQ(t.m_nState, 1);
    EXPECT_EQ(t.m_dwDuration, 20u);
    EXPECT_FLOAT_EQ(t.m_fScaleX, 1.0f) << "a radius change of 1 is within two decimals";
    EXPECT_FLOAT_EQ(t.m_fRotation, 90.0f);

    // The other way round the turn stays in 0..360.
    t.Reset();
    // From the left to the bottom is 90 degrees the other way, reported as 270. The ratio 777 /
    // 500 = 1.554 rounds to 1.55.
    t.CalcFromCircles(Circle(1000, 500, 500, 0, 500, 500), Circle(1020, 500, 500, 500, 1000, 777));
    EXPECT_FLOAT_EQ(t.m_fRotation, 270.0f);
    EXPECT_FLOAT_EQ(t.m_fScaleX, 1.55f);

    // No Reset comes before this call, so the clean record checked below is the work of
    // CalcFromCircles itself.
    t.CalcFromCircles(Circle(1000, 0, 0, 0, 0, 0), Circle(990, 0, 0, 0, 0, 0));
    EXPECT_EQ(t.m_nState, 0) << "figures out of order reset";
    EXPECT_EQ(t.IsIdentity(), 1);
}

TEST_F(ObjTransfrom, MomentAndFitFoldTheTurnIntoHalfCircles)
{
    esObjTransfrom t;
    // The same turn that CalcFromCircles reports as 270 comes out as -90 here, and the state stays
    // 0 instead of becoming 1.
    t.CalcMoment(Circle(1000, 500, 500, 0, 500, 500), Circle(1020, 500, 500, 500, 1000, 750));
    EXPECT_EQ(t.m_nState, 0);
    EXPECT_FLOAT_EQ(t.m_fScaleX, 1.5f);
    EXPECT_NEAR(t.m_fRotation, -90.0f, 1e-4);

    esObjTransfrom fit;
    fit.m_dwTime = 7;
    // The shift is the way between the centres, (30, 40), and the scale is 20 / 10. The point goes
    // from left of its centre to 20 above it, a clockwise quarter turn.
    fit.CalcFit(Circle(1000, 0, 0, -10, 0, 10), Circle(2000, 30, 40, 30, 20, 20));
    EXPECT_FLOAT_EQ(fit.m_fDx, 30);
    EXPECT_FLOAT_EQ(fit.m_fDy, 40);
    EXPECT_FLOAT_EQ(fit.m_fScaleX, 2.0f);
    EXPECT_NEAR(fit.m_fRotation, 90.0f, 1e-4);
    EXPECT_EQ(fit.m_dwTime, 7u) << "a fit keeps the times";
}
