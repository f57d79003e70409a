// The stage's input entry: every sample passes its input filter, so a touch's mouse echo opens
// no menu, and the cursor is asked again when mouse mode or the pen's range changes.
#include <gtest/gtest.h>

#include <windows.h>

#include "document/player/tests/stagetest.h"

using namespace stagetest;

namespace
{
class StageInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PlatformClockSetManual(300000);
        esInputFilter::SetSharedEcho(0);
    }
    void TearDown() override { PlatformClockSetReal(); }
};

TOUCHINPUT Contact(DWORD id, DWORD flags, LONG x, LONG y)
{
    TOUCHINPUT in{};
    in.dwID = id;
    in.dwFlags = flags;
    in.x = x;
    in.y = y;
    return in;
}

void RightClick(esStage& stage)
{
    stage.OnMouseEvent(POINT{20, 20}, WM_RBUTTONDOWN, MK_RBUTTON);
    stage.OnMouseEvent(POINT{20, 20}, WM_RBUTTONUP, 0);
}
} // namespace

TEST_F(StageInput, ARightClickOpensTheMenuUnlessItEchoesATouch)
{
    Host h;
    RightClick(h.stage);
    EXPECT_EQ(h.window.menus.load(), 1);
    EXPECT_EQ(h.stage.GetInputFilter().IsMouseMode(), 1);
    const int cursor = h.window.cursorUpdates.load();
    EXPECT_GE(cursor, 1) << "entering mouse mode asks for the cursor";

    const TOUCHINPUT down = Contact(7, TOUCHEVENTF_DOWN | TOUCHEVENTF_PRIMARY, 1000, 1000);
    h.stage.OnTouchInput(zPoint(0, 0), 1, &down);
    EXPECT_EQ(h.stage.GetInputFilter().IsPenActive(), 1) << "a contact without a time is stamped";
    EXPECT_EQ(h.stage.GetInputFilter().IsMouseMode(), 0);
    EXPECT_GT(h.window.cursorUpdates.load(), cursor) << "leaving mouse mode asks again";
    const TOUCHINPUT up = Contact(7, TOUCHEVENTF_UP | TOUCHEVENTF_PRIMARY, 1000, 1000);
    h.stage.OnTouchInput(zPoint(0, 0), 1, &up);

    PlatformClockAdvance(100);
    RightClick(h.stage);
    EXPECT_EQ(h.window.menus.load(), 1) << "the echo of the touch";
    PlatformClockAdvance(500);
    RightClick(h.stage);
    EXPECT_EQ(h.window.menus.load(), 2);
}
