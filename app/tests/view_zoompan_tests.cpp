// The zoom and hand drags of the editor view: the zoom follows the pointer's vertical travel
// (200 units down at 100 % doubles it, up never below 10, a step the clamp keeps changes
// nothing), the hand scrolls with the pointer.
#include <gtest/gtest.h>

#include "app/shell/epcommandids.h"
#include "app/tests/textview.h"
#include "app/view/epview.h"

namespace
{
TEST(ViewZoomDrag, StepsFollowTheTravelAndTheClamp)
{
    const struct
    {
        int zoom, dy, expected;
    } cases[] = {
        {100, 200, 200}, {100, -100, 50}, {100, -200, 10}, {20, -1000, 10}, // far up stays at 10
        {100, 1, 100},                                                     // under a unit: no step
        {60, 4, 60},                                                       // 61 clamps back to 60
        {200, 100, 300},
    };
    for (const auto& c : cases)
        EXPECT_EQ(epUIViewAgent::ZoomDragStep(c.zoom, c.dy), c.expected) << c.zoom << " " << c.dy;
}

class ZoomPan : public textview::TextView
{
protected:
    void Drag(POINT from, POINT to)
    {
        session.Advance(1000);
        session.HeldDrag(hwnd, from, {POINT{from.x, (from.y + to.y) / 2}, to});
        session.PumpUntilIdle();
    }
};

TEST_F(ZoomPan, DraggingDownInZoomModeDoublesTheZoomAndUpLowersIt)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(agent->GetZoom(), 100);
    view->SendMessage(WM_COMMAND, epcmd::kZoomDrag);
    ASSERT_EQ(agent->GetEditMode(EP_EDIT_TEMPORARY), 0x2000u);
    // 100 down at 100 %, then 100 down at 150 %: 150, then 225.
    Drag(POINT{200, 100}, POINT{200, 300});
    EXPECT_EQ(agent->GetZoom(), 225);
    EXPECT_EQ(agent->GetMouseLock(), 0) << "not busy after the drag";
    Drag(POINT{200, 300}, POINT{200, 0});
    EXPECT_GE(agent->GetZoom(), 10);
    EXPECT_LT(agent->GetZoom(), 100);
    EXPECT_EQ(agent->GetEditMode(EP_EDIT_TEMPORARY), 0x2000u) << "the zoom mode stays on";
}

TEST_F(ZoomPan, DraggingInHandModeScrollsWithThePointer)
{
    ASSERT_NE(view, nullptr);
    view->SendMessage(WM_COMMAND, epcmd::kPan);
    ASSERT_EQ(agent->GetEditMode(EP_EDIT_TEMPORARY), 0x1000u);
    const int before = view->GetDeviceScrollPosition().y;
    // The pointer up by 60: the pages follow it, the view scrolls down by 60.
    Drag(POINT{200, 300}, POINT{200, 240});
    EXPECT_EQ(view->GetDeviceScrollPosition().y - before, 60);
    Drag(POINT{200, 240}, POINT{200, 300});
    EXPECT_EQ(view->GetDeviceScrollPosition().y, before);
}
} // namespace
