// The stage's way to the played page's draggable objects: a press on one with the cursor gives
// the tracker's object state and every sample of that contact to the object, the release goes
// to the object as its drop, and the frames step the objects only while something changed.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <thread>
#include <vector>

#include "base/zsystem.h"
#include "document/player/tests/stagetest.h"

using namespace stagetest;

namespace
{
class StageObjects : public ManualClockStageTest
{
protected:
    StageObjects() : ManualClockStageTest(400000) {}
};

void DragAcross(esStage& stage, POINT from, int dx)
{
    stage.OnMouseEvent(from, WM_LBUTTONDOWN, MK_LBUTTON);
    for (int i = 1; i <= 3; i++)
    {
        PlatformClockAdvance(20);
        stage.OnMouseEvent(POINT{from.x + dx * i / 3, from.y}, WM_MOUSEMOVE, MK_LBUTTON);
    }
    PlatformClockAdvance(20);
    stage.OnMouseEvent(POINT{from.x + dx, from.y}, WM_LBUTTONUP, 0);
}
} // namespace

TEST_F(StageObjects, APressOnAnObjectDragsItAndItsReleaseIsNoClick)
{
    struct Case
    {
        int release;
    };
    // A drop, a plain release of an object still moving, a plain release at rest.
    const Case cases[] = {{2}, {1}, {0}};
    for (const Case& c : cases)
    {
        Host h;
        h.scene.objectArea = RECT{10, 10, 30, 30};
        h.scene.releaseAnswer = c.release;
        Playing(h);
        PlatformClockAdvance(1000);
        h.stage.OnMouseEvent(POINT{20, 20}, WM_LBUTTONDOWN, MK_LBUTTON);
        EXPECT_EQ(esInputTracker::kObjects, h.stage.GetTracker().GetState()) << c.release;
        for (int i = 1; i <= 3; i++)
        {
            PlatformClockAdvance(20);
            h.stage.OnMouseEvent(POINT{20 + 5 * i, 20}, WM_MOUSEMOVE, MK_LBUTTON);
        }
        PlatformClockAdvance(20);
        h.stage.OnMouseEvent(POINT{35, 20}, WM_LBUTTONUP, 0);
        EXPECT_EQ(esInputTracker::kIdle, h.stage.GetTracker().GetState());
        EXPECT_EQ((std::vector<int>{0x200, 0x100, 0x100, 0x100, 0x300}), h.scene.ObjectSamples()) << c.release;
        EXPECT_EQ(1, h.scene.releases.load());
        EXPECT_EQ(0, AnyClicks(h.stage)) << "a drag on an object never advances the show";
    }
}

TEST_F(StageObjects, OnlyTheCursorTakesObjects)
{
    Host h;
    h.scene.objectArea = RECT{10, 10, 30, 30};
    Playing(h);
    h.stage.SetBaton(5);
    PlatformClockAdvance(1000);
    DragAcross(h.stage, POINT{20, 20}, 15);
    EXPECT_TRUE(h.scene.ObjectSamples().empty()) << "the pen writes over objects";
    EXPECT_EQ(0, h.scene.releases.load());
}

TEST_F(StageObjects, APressBesideTheObjectLeavesItAlone)
{
    Host h;
    h.scene.objectArea = RECT{10, 10, 30, 30};
    h.scene.pageArea = RECT{0, 0, 64, 48};
    Playing(h);
    PlatformClockAdvance(1000);
    DragAcross(h.stage, POINT{50, 40}, -15);
    EXPECT_TRUE(h.scene.ObjectSamples().empty()) << "the drag began beside it and passed over it";
    EXPECT_EQ(0, h.scene.releases.load());
}

// The objects' step count once the frames stopped stepping: the Player thread runs frames of its
// own, and one of its steps may still be under way when a frame of the test's finds nothing to do.
namespace
{
int SettledSteps(Host& h, esInputTracker& tracker)
{
    int steps = -1;
    EXPECT_TRUE(WaitUntil([&] {
        const int before = h.scene.objectSteps.load();
        tracker.OnFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        steps = h.scene.objectSteps.load();
        return steps == before;
    }));
    return steps;
}
} // namespace

TEST_F(StageObjects, FramesStepTheObjectsOnlyWhileSomethingChanged)
{
    Host h;
    h.scene.objectArea = RECT{10, 10, 30, 30};
    Playing(h);
    esInputTracker& tracker = h.stage.GetTracker();
    const int steps = SettledSteps(h, tracker);
    for (int i = 0; i < 3; i++) tracker.OnFrame();
    EXPECT_EQ(steps, h.scene.objectSteps.load()) << "nothing changed: no step";
    h.scene.stepAnswer = 1;
    // A drag makes the frames step the objects. The program clock runs on while other threads
    // sleep, so a press can now and then outlast the long-press time, which drops the touch:
    // such a drag is made again.
    EXPECT_TRUE(WaitUntil([&] {
        PlatformClockAdvance(1000);
        DragAcross(h.stage, POINT{20, 20}, 15);
        tracker.OnFrame();
        return h.scene.objectSteps.load() > steps;
    }));
    // Whichever thread's frame comes next steps the moving objects again.
    const int moving = h.scene.objectSteps.load();
    EXPECT_TRUE(WaitUntil([&] {
        tracker.OnFrame();
        return h.scene.objectSteps.load() > moving;
    })) << "still moving: stepped again";
    h.scene.stepAnswer = 0;
    // At rest the steps stop.
    const int rest = SettledSteps(h, tracker);
    for (int i = 0; i < 3; i++) tracker.OnFrame();
    EXPECT_EQ(rest, h.scene.objectSteps.load()) << "at rest: no step";
}
