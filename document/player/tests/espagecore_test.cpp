// The page core: one finger drags the whole page up and down only, two fingers do not move it,
// and the move so far survives a change of fingers.
#include <gtest/gtest.h>

#include <windows.h>

#include "document/player/esinputtracker.h"
#include "document/testing/touch_fixture.h"

namespace
{
using touchtest::Finger;

// GetElements fills the array as m11, m12, m21, m22, dx, dy. Index 4 is thus the sideways shift, 5
// the shift up or down, 0 the horizontal scale, and 1 becomes nonzero with a turn.
float Element(const esCoreBase& core, int i)
{
    float e[6];
    core.GetMatrix().GetElements(e);
    return e[i];
}

// The manual clock keeps the time seen by the core independent of how fast the test runs.
class PageCore : public ::testing::Test
{
protected:
    void SetUp() override { PlatformClockSetManual(200000); }
    void TearDown() override { PlatformClockSetReal(); }
    esPageCore core;
};
} // namespace

TEST_F(PageCore, OneFingerMovesThePageUpAndDownOnly)
{
    EXPECT_EQ(1, core.GetCoreType());
    core.DownEvent(Finger(1, 100, 100, 0x200, 1000));
    EXPECT_EQ(0, core.GetMode());
    // The first call after the down reports no movement but switches the mode from 0 to 1, so it
    // has to come before the move. The move is then (60, 40), of which 60 is dropped.
    EXPECT_EQ(0, core.CheckMovement()) << "not moved yet";
    EXPECT_EQ(1, core.GetMode()) << "one finger on the page drags it";
    core.MoveEvent(Finger(1, 160, 140, 0x100, 1010));
    EXPECT_EQ(1, core.CheckMovement());
    EXPECT_FLOAT_EQ(0, Element(core, 4)) << "no sideways move";
    EXPECT_FLOAT_EQ(40, Element(core, 5));
    EXPECT_FLOAT_EQ(1, Element(core, 0));
    EXPECT_FLOAT_EQ(0, Element(core, 1)) << "no turn";
    core.UpEvent(Finger(1, 160, 140, 0x300, 1020));
    EXPECT_EQ(0, core.GetMode()) << "idle once the finger has left";
}

TEST_F(PageCore, TwoFingersDoNotMoveThePage)
{
    core.DownEvent(Finger(1, 0, 500, 0x200, 1000));
    core.DownEvent(Finger(2, 1000, 500, 0x200, 1000));
    core.CheckMovement();
    // Spread apart and moved down together.
    core.MoveEvent(Finger(1, -250, 600, 0x100, 1010));
    core.MoveEvent(Finger(2, 1250, 600, 0x100, 1010));
    EXPECT_EQ(0, core.CheckMovement());
    EXPECT_TRUE(core.GetMatrix().IsIdentity()) << "neither pinched, turned nor moved";
}

TEST_F(PageCore, ASecondFingerLiftedLeavesTheFirstDraggingFromWhereItIs)
{
    core.DownEvent(Finger(1, 100, 100, 0x200, 1000));
    core.CheckMovement();
    core.MoveEvent(Finger(1, 100, 130, 0x100, 1010));
    EXPECT_EQ(1, core.CheckMovement());
    core.DownEvent(Finger(2, 400, 100, 0x200, 1020));
    core.CheckMovement();
    core.MoveEvent(Finger(2, 400, 200, 0x100, 1030));
    core.CheckMovement();
    // Finger 1 stood at y 130 when the pair changed, so its move to 150 counts 20, not the 50 from
    // its down at 100. The 100 that finger 2 travelled adds nothing.
    core.UpEvent(Finger(2, 400, 200, 0x300, 1040));
    core.CheckMovement();
    core.MoveEvent(Finger(1, 100, 150, 0x100, 1050));
    EXPECT_EQ(1, core.CheckMovement());
    EXPECT_FLOAT_EQ(0, Element(core, 4));
    EXPECT_FLOAT_EQ(20, Element(core, 5)) << "measured from where the finger was when the pair changed";
}
