// The gesture core: pans, pinches and turns from one, two and three fingers, the re-base when the
// fingers change, the momentum, the swipe, the bounded contacts and the rectangular core.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "document/player/touch/escorebase.h"
#include "document/testing/touch_fixture.h"

namespace
{
using touchtest::Finger;

class Core : public esCoreBase
{
public:
    using esCoreBase::GetCircle;
    int changes = 0;
    int ended = 0;
    void OnContactPointChange() override
    {
        changes++;
        esCoreBase::OnContactPointChange();
    }
    void OnEndTouch() override
    {
        ended++;
        esCoreBase::OnEndTouch();
    }
};

class GestureCore : public ::testing::Test
{
protected:
    void SetUp() override { PlatformClockSetManual(200000); }
    void TearDown() override { PlatformClockSetReal(); }
    Core core;
};
} // namespace

TEST_F(GestureCore, OneFingerPansFromWhereTheGestureWasTakenUp)
{
    core.DownEvent(Finger(1, 100, 100, 0x200, 1000));
    EXPECT_EQ(core.IsModified(), 1);
    EXPECT_EQ(core.CheckMovement(), 0);
    EXPECT_EQ(core.IsModified(), 0);
    EXPECT_EQ(core.CheckMovement(), 0) << "nothing new";
    core.MoveEvent(Finger(1, 130, 140, 0x100, 1010));
    EXPECT_NE(core.CheckMovement(), 0);
    const esObjTransfrom& t = core.GetTransfrom();
    EXPECT_FLOAT_EQ(t.m_fDx, 30);
    EXPECT_FLOAT_EQ(t.m_fDy, 40);
    EXPECT_FLOAT_EQ(t.m_fScaleX, 1);
    EXPECT_FLOAT_EQ(t.m_fRotation, 0);
    float e[6];
    core.GetMatrix().GetElements(e);
    EXPECT_FLOAT_EQ(e[4], 30);
    EXPECT_FLOAT_EQ(e[5], 40);
    EXPECT_EQ(core.GetMoment().m_nState, 1) << "a fresh movement is worth continuing";
    EXPECT_FLOAT_EQ(core.GetMoment().m_fDx, 30);
}

TEST_F(GestureCore, WithoutTheFirstComputationTheFingerIsRebasedOnItsNewestSample)
{
    core.DownEvent(Finger(1, 100, 100, 0x200, 1000));
    core.MoveEvent(Finger(1, 130, 140, 0x100, 1010));
    EXPECT_EQ(core.CheckMovement(), 0);
    EXPECT_FLOAT_EQ(core.GetTransfrom().m_fDx, 0);
    EXPECT_FLOAT_EQ(core.GetTransfrom().m_fDy, 0);
}

TEST_F(GestureCore, TwoFingersPinchOnlyWhenFarApartAndNotPanning)
{
    struct Case
    {
        const char* name;
        float a0, b0, a1, b1;
        float scale;
        float rotation;
    };
    const Case cases[] = {
        {"spread about a fixed centre", 0, 1000, -250, 1250, 1.5f, 0},
        {"moving together while growing by 50", 0, 1000, 175, 1225, 1.0f, 0},
        {"500 apart", 0, 500, -500, 1000, 1.0f, 0},
    };
    for (const Case& c : cases)
    {
        Core two;
        two.DownEvent(Finger(1, c.a0, 500, 0x200, 1000));
        two.DownEvent(Finger(2, c.b0, 500, 0x200, 1000));
        two.CheckMovement();
        two.MoveEvent(Finger(1, c.a1, 500, 0x100, 1010));
        two.MoveEvent(Finger(2, c.b1, 500, 0x100, 1010));
        two.CheckMovement();
        EXPECT_FLOAT_EQ(two.GetTransfrom().m_fScaleX, c.scale) << c.name;
        EXPECT_FLOAT_EQ(two.GetTransfrom().m_fRotation, c.rotation) << c.name;
    }
}

TEST_F(GestureCore, CloseFingersTakeNoTurn)
{
    core.DownEvent(Finger(1, 250, 0, 0x200, 1000));
    core.DownEvent(Finger(2, 250, 500, 0x200, 1000));
    core.CheckMovement();
    // A quarter turn of fingers 500 apart (radius 250).
    core.MoveEvent(Finger(1, 500, 250, 0x100, 1010));
    core.MoveEvent(Finger(2, 0, 250, 0x100, 1010));
    core.CheckMovement();
    EXPECT_FLOAT_EQ(core.GetTransfrom().m_fRotation, 0);
    EXPECT_FLOAT_EQ(core.GetTransfrom().m_fScaleX, 1);

    Core wide;
    wide.DownEvent(Finger(1, 500, 0, 0x200, 1000));
    wide.DownEvent(Finger(2, 500, 1000, 0x200, 1000));
    wide.CheckMovement();
    wide.MoveEvent(Finger(1, 1000, 500, 0x100, 1010));
    wide.MoveEvent(Finger(2, 0, 500, 0x100, 1010));
    wide.CheckMovement();
    EXPECT_FLOAT_EQ(wide.GetTransfrom().m_fRotation, 90) << "the same turn 1000 apart";
}

TEST_F(GestureCore, ThreeFingersUseTheFarthestPairAndLiftingOneRestarts)
{
    core.DownEvent(Finger(1, 0, 0, 0x200, 1000));
    core.DownEvent(Finger(2, 100, 0, 0x200, 1000));
    core.DownEvent(Finger(3, 2000, 0, 0x200, 1000));
    core.CheckMovement();
    CIRCLEEX c = core.GetCircle(enmPosNewest);
    EXPECT_EQ(c.radius, 1000) << "fingers 1 and 3";
    EXPECT_EQ(c.center.x, 1000);
    EXPECT_EQ(c.point.x, 0);
    const int changes = core.changes;

    core.MoveEvent(Finger(1, 50, 0, 0x100, 1010));
    core.MoveEvent(Finger(3, 1950, 30, 0x100, 1010));
    EXPECT_NE(core.CheckMovement(), 0);
    EXPECT_EQ(core.changes, changes);

    core.UpEvent(Finger(3, 1950, 30, 0x300, 1020));
    EXPECT_EQ(core.GetTochPointCount(), 2);
    EXPECT_EQ(core.CheckMovement(), 0) << "the remaining fingers start from the identity";
    EXPECT_EQ(core.changes, changes + 1);
    EXPECT_TRUE(core.GetMatrix().IsIdentity());
    EXPECT_EQ(core.GetTransfrom().IsIdentity(), 1);
    c = core.GetCircle(enmPosReference);
    EXPECT_EQ(c.center.x, 75) << "fingers 1 and 2 from where they are now";
    EXPECT_EQ(core.ended, 0);
}

TEST_F(GestureCore, AFastLongStrokeIsASwipe)
{
    struct Case
    {
        float step;
        DWORD every;
        bool swipe;
    };
    // Nine samples each: 8 steps; the history keeps the last 50 ms.
    const Case cases[] = {{150, 10, true}, {100, 10, false}, {150, 30, false}};
    for (const Case& c : cases)
    {
        Core one;
        DWORD t = 1000;
        one.DownEvent(Finger(1, 100, 300, 0x200, t));
        float x = 100;
        for (int i = 0; i < 8; i++)
        {
            x += c.step;
            t += c.every;
            one.MoveEvent(Finger(1, x, 300, 0x100, t));
            one.CheckMovement();
        }
        one.UpEvent(Finger(1, x, 300, 0x300, t));
        EXPECT_EQ(one.IsSwipe(), c.swipe ? 1 : 0) << c.step << " every " << c.every;
        EXPECT_EQ(one.ended, 1);
        EXPECT_EQ(one.GetTochPointCount(), 0);
    }
}

TEST_F(GestureCore, UnknownIdsAreIgnoredAndASixteenthContactIsRefused)
{
    core.MoveEvent(Finger(4, 1, 1, 0x100, 1000));
    core.UpEvent(Finger(4, 1, 1, 0x300, 1000));
    EXPECT_EQ(core.IsModified(), 0);
    EXPECT_EQ(core.ended, 0);
    for (DWORD id = 1; id <= 16; id++) core.DownEvent(Finger(id, (float)id * 10, 0, 0x200, 1000));
    EXPECT_EQ(core.GetTochPointCount(), esCoreBase::kMaxContacts);
    core.CheckMovement();
    EXPECT_EQ(core.GetCircle(enmPosNewest).radius, 70) << "the farthest of the fifteen: 10 and 150";
    core.DownEvent(Finger(3, 5, 5, 0x200, 1000));
    EXPECT_EQ(core.GetTochPointCount(), 15) << "a known id replaces its contact";
    core.RemoveTochPoint(3);
    EXPECT_EQ(core.GetTochPointCount(), 14);
    core.Reset();
    EXPECT_EQ(core.GetTochPointCount(), 0);
    EXPECT_TRUE(core.GetMatrix().IsIdentity());
}

TEST_F(GestureCore, TheMomentumComesFromTheRecentWindow)
{
    core.DownEvent(Finger(1, 0, 0, 0x200, 1000));
    core.CheckMovement();
    for (DWORD i = 1; i <= 10; i++)
    {
        core.MoveEvent(Finger(1, (float)i * 20, 0, 0x100, 1000 + i * 10));
        core.CheckMovement();
    }
    // The samples of the last 50 ms: from 1050 (x 100) to 1100 (x 200).
    EXPECT_FLOAT_EQ(core.GetMoment().m_fDx, 100);
    EXPECT_EQ(core.GetMoment().m_dwDuration, 50u);
    EXPECT_EQ(core.GetMoment().m_nState, 1);
    EXPECT_FLOAT_EQ(core.GetTransfrom().m_fDx, 200);
}

TEST(CoreObject, RectangleAndIdentity)
{
    esCoreObject object(10, 10, 100, 50);
    struct Case
    {
        int x, y, in;
    };
    const Case cases[] = {{110, 60, 1}, {111, 60, 0}, {10, 10, 1}, {9, 10, 0}, {110, 61, 0}, {50, 9, 0}};
    for (const Case& c : cases) EXPECT_EQ(object.InRegion(c.x, c.y), c.in) << c.x << "," << c.y;
    EXPECT_TRUE(object.isOf(esCoreObject::ID()));
    EXPECT_TRUE(object.isKindOf(u"esCoreBase"));
    EXPECT_TRUE(object.isKindOf(u"zObject"));
    EXPECT_FALSE(object.isOf(u"esCoreBase"));
    EXPECT_EQ(std::u16string(object.className()), u"esCoreBase");
    esCoreBase base;
    EXPECT_EQ(std::u16string(base.className()), u"zObject");
    EXPECT_EQ(base.InRegion(-5, 99999), 1);
    EXPECT_EQ(base.OnInitialize(), 1);
}

TEST_F(GestureCore, TheLastFingerUpIsAChangeOfFingersForTheNextComputation)
{
    core.DownEvent(Finger(1, 100, 100, 0x200, 1000));
    core.CheckMovement();
    core.MoveEvent(Finger(1, 160, 100, 0x100, 1010));
    core.CheckMovement();
    const int changes = core.changes;
    core.UpEvent(Finger(1, 160, 100, 0x300, 1020));
    EXPECT_EQ(core.ended, 1);
    EXPECT_FLOAT_EQ(core.GetTransfrom().m_fDx, 60) << "the transform stays for the owner to commit";
    EXPECT_EQ(core.CheckMovement(), 0);
    EXPECT_EQ(core.changes, changes + 1) << "even if a new contact were made where the old one was";
    core.DownEvent(Finger(2, 10, 10, 0x200, 1100));
    core.CheckMovement();
    EXPECT_EQ(core.changes, changes + 2);
}
