// The stage's input entry: every sample passes its input filter, so a touch's mouse echo opens
// no menu, and the cursor is asked again when mouse mode or the pen's range changes.
#include <gtest/gtest.h>

#include <windows.h>

#include "base/zsystem.h"
#include "document/player/estimestamper.h"
#include "document/player/tests/stagetest.h"

#include <atomic>
#include <string>
#include <vector>

using namespace stagetest;

namespace
{
class StageInput : public ManualClockStageTest
{
protected:
    StageInput() : ManualClockStageTest(300000) {}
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

namespace
{
// The touch log's lines as plain text.
std::vector<std::string> LogLines(esStage& stage)
{
    std::vector<std::string> lines;
    esDebugWriter* log = stage.GetDebugWriter();
    if (!log) return lines;
    const unsigned char* data = log->GetData();
    std::string line;
    for (LONG i = 0; i < log->GetUnitCount(); ++i)
    {
        const char c = (char)data[(size_t)i * 2];
        if (c == '\r') continue;
        if (c == '\n')
        {
            lines.push_back(line);
            line.clear();
        }
        else
            line += c;
    }
    return lines;
}

// The flags of the last logged sample.
unsigned LastFlags(esStage& stage)
{
    const std::vector<std::string> lines = LogLines(stage);
    if (lines.empty()) return 0xFFFFFFFF;
    const size_t at = lines.back().find("flags:");
    return at == std::string::npos ? 0xFFFFFFFF : (unsigned)std::stoul(lines.back().substr(at + 6, 8), nullptr, 16);
}

void LeftClick(esStage& stage, POINT at)
{
    stage.OnMouseEvent(at, WM_LBUTTONDOWN, MK_LBUTTON);
    stage.OnMouseEvent(at, WM_LBUTTONUP, 0);
}
} // namespace

// Every mouse message becomes the sample its table row says; a move carries one button, the
// left before the right before the middle; other messages make no sample.
TEST_F(StageInput, MouseMessagesBecomeTheirSamples)
{
    Host h;
    h.stage.OpenLongFile(0);
    struct Case
    {
        UINT message;
        int keys;
        unsigned flags;
    };
    const Case cases[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON, 0x2201}, {WM_LBUTTONUP, 0, 0x2301}, {WM_LBUTTONDBLCLK, 0, 0x2401},
        {WM_RBUTTONDOWN, 0, 0x2202},          {WM_RBUTTONUP, 0, 0x2302}, {WM_RBUTTONDBLCLK, 0, 0x2402},
        {WM_MBUTTONDOWN, 0, 0x2210},          {WM_MBUTTONUP, 0, 0x2310}, {WM_MBUTTONDBLCLK, 0, 0x2410},
        {WM_MOUSELEAVE, 0, 0x2700},           {WM_MOUSEMOVE, 0, 0x2100}, {WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, 0x2101},
        {WM_MOUSEMOVE, MK_RBUTTON | MK_MBUTTON, 0x2102}, {WM_MOUSEMOVE, MK_MBUTTON, 0x2110},
    };
    int x = 0;
    for (const Case& c : cases)
    {
        // A new place each time: a repeated move would not be logged again.
        h.stage.OnMouseEvent(POINT{++x, 5}, c.message, c.keys);
        EXPECT_EQ(c.flags, LastFlags(h.stage)) << std::hex << c.message << " " << c.keys;
    }
    const size_t lines = LogLines(h.stage).size();
    h.stage.OnMouseEvent(POINT{1, 1}, WM_KEYDOWN, 0);
    EXPECT_EQ(lines, LogLines(h.stage).size()) << "no sample for other messages";
}

// The log line of a sample, exactly; a move repeated with the same flags is logged once, one
// with another button state again.
TEST_F(StageInput, TheTouchLogWritesEachSampleOnce)
{
    Host h;
    h.stage.OpenLongFile(0);
    h.stage.OnMouseEvent(POINT{12, 34}, WM_LBUTTONDOWN, MK_LBUTTON);
    const std::vector<std::string> lines = LogLines(h.stage);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("WM_DN <OK> flags:00002201, ID:00000000, type:0, time:" + std::to_string(GetTickCount()) + ", xy(12,34)",
              lines[0]);
    h.stage.OnMouseEvent(POINT{13, 34}, WM_MOUSEMOVE, MK_LBUTTON);
    h.stage.OnMouseEvent(POINT{14, 34}, WM_MOUSEMOVE, MK_LBUTTON);
    h.stage.OnMouseEvent(POINT{15, 34}, WM_MOUSEMOVE, 0);
    std::vector<std::string> now = LogLines(h.stage);
    ASSERT_EQ(3u, now.size());
    EXPECT_EQ(0u, now[1].find("WM_MV "));
    EXPECT_NE(std::string::npos, now[2].find("flags:00002100"));
}

// At the end page only a left release does something: it ends the show; a right click does not.
TEST_F(StageInput, AtTheEndPageALeftReleaseEndsTheShow)
{
    Host h;
    h.stage.SetPlayState(ePlayEndPage);
    RightClick(h.stage);
    EXPECT_EQ(0, h.window.ended.load());
    EXPECT_EQ(0, h.window.menus.load());
    h.stage.OnMouseEvent(POINT{20, 20}, WM_LBUTTONDOWN, MK_LBUTTON);
    EXPECT_EQ(0, h.window.ended.load()) << "a press alone";
    h.stage.OnMouseEvent(POINT{20, 20}, WM_LBUTTONUP, 0);
    EXPECT_EQ(1, h.window.ended.load());
}

// A left click on the page advances the show (command 10) with a ripple; one followed within
// 200 ms by another press is the start of a double click and does not.
TEST_F(StageInput, ALeftClickAdvancesUnlessAPressFollows)
{
    Host h;
    h.scene.options.rippleColour = 0x00FF00;
    Playing(h);
    ASSERT_EQ(ePlayPlaying, h.stage.GetState());
    h.scene.mouseFollows = 1;
    LeftClick(h.stage, POINT{30, 20});
    EXPECT_EQ(0, AnyClicks(h.stage));
    h.scene.mouseFollows = 0;
    PlatformClockAdvance(1000);
    LeftClick(h.stage, POINT{30, 20});
    EXPECT_EQ(1, AnyClicks(h.stage));
    const std::vector<esStage::Ripple> ripples = h.stage.GetRipples();
    ASSERT_EQ(1u, ripples.size());
    EXPECT_EQ(30, ripples[0].centre.x);
    EXPECT_EQ(0x00FF00u, ripples[0].colour);
    // A press held past the tap's 200 ms is no click.
    PlatformClockAdvance(1000);
    h.stage.OnMouseEvent(POINT{30, 20}, WM_LBUTTONDOWN, MK_LBUTTON);
    PlatformClockAdvance(250);
    h.stage.OnMouseEvent(POINT{30, 20}, WM_LBUTTONUP, 0);
    EXPECT_EQ(1, AnyClicks(h.stage));
}

// A click on a click area goes to the area and advances nothing; a click followed by another
// press within 200 ms does not reach the area either.
TEST_F(StageInput, AClickOnAnItemIsTheItemsUnlessAPressFollows)
{
    Host h;
    Playing(h);
    h.scene.itemHere = 1;
    h.scene.mouseFollows = 1;
    LeftClick(h.stage, POINT{30, 20});
    EXPECT_EQ(0, h.scene.taps.load());
    h.scene.mouseFollows = 0;
    PlatformClockAdvance(1000);
    LeftClick(h.stage, POINT{30, 20});
    EXPECT_EQ(1, h.scene.taps.load());
    EXPECT_EQ(0, AnyClicks(h.stage));
}

// The second button: a short drag is a click (eraser back to the tool before it, a line tool to
// the pen, the cursor the menu); with the cursor a longer drag draws the zoom rectangle and its
// release zooms onto it.
TEST_F(StageInput, TheSecondButtonClicksOrDrawsTheZoomRectangle)
{
    Host h;
    Playing(h);
    const int shortDrag = zPixel(10);
    struct Case
    {
        int before;
        int tool;
        int expected;
        int menus;
    };
    const Case cases[] = {{5, 7, 5, 0}, {0, 2, 5, 0}, {0, 0, 0, 1}};
    for (const Case& c : cases)
    {
        h.stage.esScriptWorkshop::SetBaton(c.before);
        h.stage.esScriptWorkshop::SetBaton(c.tool);
        const int menus = h.window.menus.load();
        PlatformClockAdvance(1000);
        h.stage.OnMouseEvent(POINT{20, 20}, WM_RBUTTONDOWN, MK_RBUTTON);
        h.stage.OnMouseEvent(POINT{20 + shortDrag, 20}, WM_MOUSEMOVE, MK_RBUTTON);
        h.stage.OnMouseEvent(POINT{20 + shortDrag, 20}, WM_RBUTTONUP, 0);
        EXPECT_EQ(c.expected, h.stage.GetBaton()) << c.tool;
        EXPECT_EQ(menus + c.menus, h.window.menus.load()) << c.tool;
    }
    h.stage.esScriptWorkshop::SetBaton(0);
    h.stage.GetHoldPoint().SetMinArea(4);
    PlatformClockAdvance(1000);
    h.stage.OnMouseEvent(POINT{5, 5}, WM_RBUTTONDOWN, MK_RBUTTON);
    h.stage.OnMouseEvent(POINT{5 + shortDrag + 1, 5}, WM_MOUSEMOVE, MK_RBUTTON);
    h.stage.OnMouseEvent(POINT{40, 30}, WM_MOUSEMOVE, MK_RBUTTON);
    h.stage.OnMouseEvent(POINT{40, 30}, WM_RBUTTONUP, 0);
    EXPECT_EQ(0, h.window.menus.load() - 1) << "a drag opens no menu";
    const RECT zoomed = h.scene.zoomedTo;
    EXPECT_EQ(5 + shortDrag + 1, zoomed.left);
    EXPECT_EQ(40, zoomed.right);
    EXPECT_EQ(30, zoomed.bottom);
}

// A middle click removes the page's zoom; on an unzoomed page it advances the show.
TEST_F(StageInput, AMiddleClickLeavesTheZoomElseAdvances)
{
    Host h;
    Playing(h);
    h.scene.pageScale = 2.0f;
    h.stage.OnMButtonDown(POINT{10, 10}, 0);
    EXPECT_EQ(1.0f, h.scene.pageScale.load());
    EXPECT_EQ(0, AnyClicks(h.stage));
    h.stage.OnMButtonDown(POINT{10, 10}, 0);
    EXPECT_EQ(1, AnyClicks(h.stage));
}

// The touch message's contacts as samples: client pixels from hundredths, the contact area
// only when the mask says so, the primary bit, the kind, one time stamp; a contact of no kind
// is skipped.
TEST_F(StageInput, TouchContactsBecomeSamples)
{
    TOUCHINPUT in[4] = {Contact(1, TOUCHEVENTF_DOWN | TOUCHEVENTF_PRIMARY, 5550, 12345),
                        Contact(2, TOUCHEVENTF_MOVE, 1000, 2000), Contact(3, 0, 1000, 2000),
                        Contact(4, TOUCHEVENTF_UP | TOUCHEVENTF_DOWN, 1000, 2000)};
    in[0].dwMask = TOUCHINPUTMASKF_CONTACTAREA;
    in[0].cxContact = 250;
    in[0].cyContact = 99;
    in[1].cxContact = 250; // no mask: no area
    std::vector<TOUCHPOINT> out;
    esInputChecker::EnumInputs(zPoint(1000, 2000), 4, in, [&](TOUCHPOINT& tp) { out.push_back(tp); });
    ASSERT_EQ(3u, out.size());
    EXPECT_FLOAT_EQ(45.5f, out[0].x);
    EXPECT_FLOAT_EQ(103.45f, out[0].y);
    EXPECT_EQ(0x2201, out[0].flags);
    EXPECT_FLOAT_EQ(3.0f, out[0].cx);
    EXPECT_FLOAT_EQ(1.0f, out[0].cy);
    EXPECT_EQ(0x0101, out[1].flags);
    EXPECT_FLOAT_EQ(0.0f, out[1].cx);
    EXPECT_EQ(4u, out[2].id);
    EXPECT_EQ(0x0301, out[2].flags) << "an up before a down";
    EXPECT_EQ(GetTickCount(), out[0].time);
    EXPECT_EQ(out[0].time, out[2].time);
}

// A second finger's tap is marked only when its own up comes within 300 ms of its own down
// while the first finger stays down.
TEST_F(StageInput, OnlyAQuickSecondFingerTapIsMarked)
{
    struct Case
    {
        DWORD held;
        bool otherFinger;
        bool marked;
    };
    const Case cases[] = {{299, false, true}, {300, false, false}, {100, true, false}};
    for (const Case& c : cases)
    {
        esInputChecker checker;
        checker.Unlock();
        auto feed = [&](DWORD id, int flags) {
            TOUCHPOINT p{};
            p.id = id;
            p.flags = flags;
            p.time = GetTickCount();
            checker.SetTouchPoint(p);
            return checker.GetInput().flags;
        };
        feed(1, 0x2201);
        feed(2, 0x0201);
        if (c.otherFinger) feed(3, 0x0201);
        PlatformClockAdvance(c.held);
        const int flags = feed(2, 0x0301);
        EXPECT_EQ(c.marked, (flags & esInputChecker::kSecondTap) != 0) << c.held << " " << c.otherFinger;
    }
}

// A second finger within 500 ms of the first drags the page; one at 501 ms does not.
TEST_F(StageInput, ASecondFingerSoonAfterTheFirstDragsThePage)
{
    for (DWORD gap : {500u, 501u})
    {
        Host h;
        Playing(h);
        esInputTracker& tracker = h.stage.GetTracker();
        tracker.Unlock();
        TOUCHPOINT first{};
        first.id = 1;
        first.x = 10;
        first.y = 10;
        first.flags = 0x2201;
        first.time = GetTickCount();
        ASSERT_EQ(1, tracker.SetTouchPoint(first));
        TOUCHPOINT second = first;
        second.id = 2;
        second.flags = 0x0201;
        second.time = first.time + gap;
        ASSERT_EQ(1, tracker.SetTouchPoint(second));
        EXPECT_EQ(gap <= 500 ? 1 : 0, tracker.TakeOverPage()) << gap;
        EXPECT_EQ(gap <= 500 ? esInputTracker::kPage : esInputTracker::kIdle, tracker.GetState()) << gap;
    }
}

// The pens draw wider on a zoomed page; the cursor's width stays.
TEST_F(StageInput, PenWidthsFollowThePageZoom)
{
    Host h;
    Playing(h);
    h.stage.SetPenSize(100);
    h.scene.pageScale = 2.0f;
    EXPECT_EQ(200u, h.stage.GetPenWidth(5));
    EXPECT_EQ(40u, h.stage.GetPenWidth(0));
    h.scene.pageScale = 1.0f;
    EXPECT_EQ(100u, h.stage.GetPenWidth(5));
}

// An eraser stroke gives way to the tool used before the eraser.
TEST_F(StageInput, AnEraserStrokeReturnsToThePreviousTool)
{
    Host h;
    Playing(h);
    h.scene.view = RECT{0, 0, 64, 48};
    h.stage.esScriptWorkshop::SetBaton(5);
    h.stage.esScriptWorkshop::SetBaton(7);
    PlatformClockAdvance(1000);
    h.stage.OnMouseEvent(POINT{10, 10}, WM_LBUTTONDOWN, MK_LBUTTON);
    PlatformClockAdvance(50);
    h.stage.OnMouseEvent(POINT{30, 10}, WM_MOUSEMOVE, MK_LBUTTON);
    PlatformClockAdvance(50);
    h.stage.OnMouseEvent(POINT{30, 10}, WM_LBUTTONUP, 0);
    EXPECT_EQ(5, h.stage.GetBaton());
}

// A press beside the page drags the whole page and its release clicks nothing; a press on the
// page is a click.
// A drag beside the page moves the whole page, up and down only; when the button is let go
// the page is told to settle back, and the Player thread's frames let it.
TEST_F(StageInput, ADragBesideThePageMovesItUpAndDownAndLetsItSettle)
{
    Host h;
    h.scene.pageArea = RECT{16, 0, 48, 48};
    Playing(h);
    PlatformClockAdvance(1000);
    const int frames = h.scene.settleFrames.load();
    h.stage.OnMouseEvent(POINT{5, 20}, WM_LBUTTONDOWN, MK_LBUTTON);
    ASSERT_EQ(esInputTracker::kPage, h.stage.GetTracker().GetState());
    EXPECT_GE(h.scene.dragStarts.load(), 1) << "the gesture starts from the page's matrix";
    PlatformClockAdvance(10);
    h.stage.OnMouseEvent(POINT{9, 30}, WM_MOUSEMOVE, MK_LBUTTON);
    PlatformClockAdvance(10);
    h.stage.OnMouseEvent(POINT{13, 50}, WM_MOUSEMOVE, MK_LBUTTON);
    EXPECT_GE(h.scene.drags.load(), 1) << "the page did not move";
    EXPECT_FLOAT_EQ(0, h.scene.dragDx.load()) << "not sideways";
    EXPECT_FLOAT_EQ(30, h.scene.dragDy.load());
    EXPECT_EQ(0, h.scene.dragEnds.load());
    h.stage.OnMouseEvent(POINT{13, 50}, WM_LBUTTONUP, 0);
    EXPECT_EQ(1, h.scene.dragEnds.load()) << "let go: the page settles";
    EXPECT_EQ(esInputTracker::kIdle, h.stage.GetTracker().GetState());
    EXPECT_EQ(0, AnyClicks(h.stage));
    EXPECT_TRUE(WaitUntil([&] {
        PlatformClockAdvance(5);
        return h.scene.settleFrames.load() > frames;
    })) << "the frames do not move a settling page";
}

// A quick flick of the page core hands the scene its movement to carry on with; a slow drag
// hands it none. (The core alone, on the manual clock with no thread moving it, so that the
// samples' times are the test's.)
TEST_F(StageInput, AFlickOfThePageCarriesItOn)
{
    Host h;
    esPageCore& core = h.stage.GetTracker().GetPageCore();
    auto finger = [](float y, int kind, DWORD time) {
        TOUCHPOINT s{};
        s.id = 1;
        s.x = 5;
        s.y = y;
        s.flags = kind | 0x1;
        s.time = time;
        return s;
    };
    DWORD now = GetTickCount();
    core.DownEvent(finger(4, 0x200, now));
    core.CheckMovement();
    for (int i = 1; i <= 4; i++)
    {
        PlatformClockAdvance(1);
        core.MoveEvent(finger(4.0f + 10 * i, 0x100, ++now));
        core.CheckMovement();
    }
    core.UpEvent(finger(44, 0x300, now));
    ASSERT_EQ(1, h.scene.dragEnds.load());
    EXPECT_GT(h.scene.flickDy.load(), 40.0f) << "carried on downwards";
    EXPECT_GE(h.scene.flickMs.load(), 200u);

    PlatformClockAdvance(1000);
    now = GetTickCount();
    core.DownEvent(finger(20, 0x200, now));
    core.CheckMovement();
    PlatformClockAdvance(10);
    core.MoveEvent(finger(22, 0x100, now + 10));
    core.CheckMovement();
    PlatformClockAdvance(300);
    core.UpEvent(finger(22, 0x300, now + 310));
    ASSERT_EQ(2, h.scene.dragEnds.load());
    EXPECT_FLOAT_EQ(0, h.scene.flickDy.load()) << "a slow drag is not carried on";
    EXPECT_EQ(0u, h.scene.flickMs.load());
}

TEST_F(StageInput, APressBesideThePageDragsItAndOnThePageClicks)
{
    Host h;
    h.scene.pageArea = RECT{16, 0, 48, 48};
    Playing(h);
    PlatformClockAdvance(1000);
    h.stage.OnMouseEvent(POINT{5, 20}, WM_LBUTTONDOWN, MK_LBUTTON);
    EXPECT_EQ(esInputTracker::kPage, h.stage.GetTracker().GetState());
    h.stage.OnMouseEvent(POINT{5, 20}, WM_LBUTTONUP, 0);
    EXPECT_EQ(esInputTracker::kIdle, h.stage.GetTracker().GetState());
    EXPECT_EQ(0, AnyClicks(h.stage));
    PlatformClockAdvance(1000);
    h.stage.OnMouseEvent(POINT{30, 20}, WM_LBUTTONDOWN, MK_LBUTTON);
    EXPECT_EQ(esInputTracker::kIdle, h.stage.GetTracker().GetState());
    h.stage.OnMouseEvent(POINT{30, 20}, WM_LBUTTONUP, 0);
    EXPECT_EQ(1, AnyClicks(h.stage));
}

// A press on the page itself goes to the scene's page core, every sample of that contact, while
// the press stays a click; a press beside the page, another finger or a pen's stroke does not.
TEST_F(StageInput, APressOnThePageItselfIsFollowedByThePageCore)
{
    Host h;
    h.scene.pageArea = RECT{16, 0, 48, 48};
    Playing(h);
    PlatformClockAdvance(1000);
    h.stage.OnMouseEvent(POINT{30, 20}, WM_LBUTTONDOWN, MK_LBUTTON);
    EXPECT_EQ(esInputTracker::kIdle, h.stage.GetTracker().GetState()) << "the press stays the stage's";
    h.stage.OnMouseEvent(POINT{30, 20}, WM_LBUTTONUP, 0);
    EXPECT_EQ((std::vector<int>{0x200, 0x300}), h.scene.PageSamples());
    EXPECT_EQ(1, AnyClicks(h.stage)) << "a tap on the page is still its click";

    PlatformClockAdvance(1000);
    h.stage.OnMouseEvent(POINT{40, 20}, WM_LBUTTONDOWN, MK_LBUTTON);
    for (int x = 38; x >= 20; x -= 6)
    {
        PlatformClockAdvance(10);
        h.stage.OnMouseEvent(POINT{x, 20}, WM_MOUSEMOVE, MK_LBUTTON);
    }
    h.stage.OnMouseEvent(POINT{20, 20}, WM_LBUTTONUP, 0);
    EXPECT_EQ((std::vector<int>{0x200, 0x300, 0x200, 0x100, 0x100, 0x100, 0x100, 0x300}), h.scene.PageSamples());
    EXPECT_EQ(0, h.scene.drags.load()) << "the margins' page drag is not the page core's";

    const std::vector<int> seen = h.scene.PageSamples();
    // Beside the page: the margins' drag, not the page core.
    PlatformClockAdvance(1000);
    h.stage.OnMouseEvent(POINT{5, 20}, WM_LBUTTONDOWN, MK_LBUTTON);
    h.stage.OnMouseEvent(POINT{5, 20}, WM_LBUTTONUP, 0);
    // A pen writes on the page: no page core either.
    h.stage.SetBaton(5);
    PlatformClockAdvance(1000);
    h.stage.OnMouseEvent(POINT{30, 20}, WM_LBUTTONDOWN, MK_LBUTTON);
    PlatformClockAdvance(10);
    h.stage.OnMouseEvent(POINT{25, 20}, WM_MOUSEMOVE, MK_LBUTTON);
    h.stage.OnMouseEvent(POINT{25, 20}, WM_LBUTTONUP, 0);
    EXPECT_EQ(seen, h.scene.PageSamples());
}

// A contact the tracker drops before it lifts (a new press with no up before it, a reset) is
// dropped by the page core too, which puts the page back.
TEST_F(StageInput, APageContactDroppedHalfWayIsDroppedByThePageCore)
{
    Host h;
    Playing(h);
    PlatformClockAdvance(1000);
    h.stage.OnMouseEvent(POINT{30, 20}, WM_LBUTTONDOWN, MK_LBUTTON);
    PlatformClockAdvance(10);
    h.stage.OnMouseEvent(POINT{30, 30}, WM_MOUSEMOVE, MK_LBUTTON);
    EXPECT_EQ(0, h.scene.pageCancels.load());
    h.stage.GetTracker().Reset();
    EXPECT_EQ(1, h.scene.pageCancels.load());
    PlatformClockAdvance(10);
    h.stage.OnMouseEvent(POINT{30, 40}, WM_MOUSEMOVE, MK_LBUTTON);
    EXPECT_EQ((std::vector<int>{0x200, 0x100}), h.scene.PageSamples()) << "nothing after the drop";
    h.stage.GetTracker().Reset();
    EXPECT_EQ(1, h.scene.pageCancels.load()) << "nothing followed, nothing dropped";
}

// The page core's finished page-turn shift becomes the stage's page command, carried out by the
// Player thread as for the keys: to the next page (the kept command 13 of the fixture) when the
// stage's page commands allow it; refused, the page is put back in place.
TEST_F(StageInput, AFinishedPageTurnGoesThroughThePageCommands)
{
    struct Case
    {
        int turn;
        DWORD state;     // the page state's bits: 9 a next page, 8 a previous one
        int homes;       // the page put back
        WORD command;    // the command the Player thread runs, 0 for none
    };
    const Case cases[] = {
        {4, 1u << 9, 0, 13},
        {4, 0, 1, 0},
        {5, 0, 1, 0},
    };
    for (const Case& c : cases)
    {
        Host h;
        Playing(h);
        h.scene.active = 0;
        h.scene.state = c.state;
        const size_t before = h.stage.RunCount();
        h.scene.pageTurn = c.turn;
        ASSERT_TRUE(WaitUntil([&] {
            PlatformClockAdvance(5);
            return h.scene.pageTurn.load() == 0;
        })) << "no frame asked the page core";
        // The frame that asked posts the page command before it ends: wait for a frame after it.
        const int seen = h.stage.GetFramesMade();
        ASSERT_TRUE(WaitUntil([&] {
            PlatformClockAdvance(5);
            return h.stage.GetFramesMade() >= seen + 2;
        }));
        h.stage.PostCommand(999);
        int turned = 0;
        for (const tag_TCOMMAND& run : h.stage.WaitFor(before + 1))
            turned += c.command && run.command == c.command ? 1 : 0;
        EXPECT_EQ(c.command ? 1 : 0, turned) << c.turn << " " << c.state;
        EXPECT_EQ(c.homes, h.scene.pageHomes.load()) << c.turn << " " << c.state;
    }
}

// A release that starts a page turn is no click on the page, even when quick enough for a tap.
TEST_F(StageInput, AReleaseThatTurnsThePageIsNoClick)
{
    Host h;
    Playing(h);
    PlatformClockAdvance(1000);
    h.stage.OnMouseEvent(POINT{30, 20}, WM_LBUTTONDOWN, MK_LBUTTON);
    h.scene.pageAnswer = 0x3;
    h.stage.OnMouseEvent(POINT{30, 20}, WM_LBUTTONUP, 0);
    EXPECT_EQ(0, AnyClicks(h.stage));
}

// A pen's tap between strokes is due 300 ms later on the Renderer thread, which hands it to the
// play window's thread as a message: only there does it click (the tracker is that thread's).
// A single tap advances the show with the play option 0x1000.
TEST_F(StageInput, APensTapBetweenStrokesClicksOnTheWindowsThread)
{
    // The Renderer thread's passes need a shown stage with a presenter.
    struct Lamp : PagePresenter
    {
        int DrawPage(D2DRenderTarget*, WORD) override { return 0; }
    } lamp;
    Host h;
    h.stage.Draw(&h.device);
    h.stage.SetCurPresenter(&lamp);
    Playing(h);
    h.stage.SetBaton(5);
    h.scene.options.playOption = 0x1000;
    LeftClick(h.stage, POINT{30, 20});
    EXPECT_EQ(0, AnyClicks(h.stage)) << "not before it is due, nor on the Renderer thread";
    std::vector<TestWindow::Posted> posts;
    ASSERT_TRUE(WaitUntil([&] {
        PlatformClockAdvance(20);
        posts.clear();
        for (const TestWindow::Posted& p : h.window.Posts())
            if (p.message == esStage::kWritingTapMessage) posts.push_back(p);
        return !posts.empty();
    })) << "the due tap was not handed to the window";
    ASSERT_EQ(1u, posts.size());
    EXPECT_EQ(0x100u, posts[0].w) << "a single tap";
    EXPECT_EQ(30, (SHORT)LOWORD(posts[0].l));
    EXPECT_EQ(20, (SHORT)HIWORD(posts[0].l));
    EXPECT_EQ(0, AnyClicks(h.stage));
    h.stage.OnWritingTapMessage(posts[0].w, posts[0].l);
    EXPECT_EQ(1, AnyClicks(h.stage)) << "the tap on the window's thread advances the show";
    h.stage.Exit();
    h.stage.SetCurPresenter(nullptr);
}

// The focusing gesture: a double click or a click brings the marked subject under it in front,
// or lets the subject in front go back, instead of advancing the show; while a zoom runs neither
// does anything; a zoom topic's subject leaves clicks as they are.
TEST_F(StageInput, ADoubleClickBringsASubjectInFrontAndAClickLetsItGo)
{
    Host h;
    Playing(h);
    h.scene.focusTaken = 1;
    struct Case
    {
        int state;
        UINT message;
        int begins;
        int exits;
        int clicks;
    };
    const Case cases[] = {
        {0, WM_LBUTTONDBLCLK, 1, 0, 0}, {2, WM_LBUTTONDBLCLK, 0, 1, 0}, {1, WM_LBUTTONDBLCLK, 0, 0, 0},
        {3, WM_LBUTTONDBLCLK, 0, 0, 0}, {2, WM_LBUTTONUP, 0, 1, 0},     {1, WM_LBUTTONUP, 0, 0, 0},
        {-1, WM_LBUTTONUP, 0, 0, 1},    {0, WM_LBUTTONUP, 1, 0, 0},
    };
    // The show's advance clicks so far (the count runs on).
    int clicks = 0;
    for (const Case& c : cases)
    {
        PlatformClockAdvance(1000);
        h.scene.focusState = c.state;
        h.scene.focusBegins = 0;
        h.scene.focusExits = 0;
        if (c.message == WM_LBUTTONDBLCLK)
        {
            h.stage.OnMouseEvent(POINT{30, 20}, WM_LBUTTONDBLCLK, MK_LBUTTON);
            h.stage.OnMouseEvent(POINT{30, 20}, WM_LBUTTONUP, 0);
        }
        else
            LeftClick(h.stage, POINT{30, 20});
        const std::string what = std::to_string(c.state) + (c.message == WM_LBUTTONUP ? " click" : " double click");
        EXPECT_EQ(c.begins, h.scene.focusBegins.load()) << what;
        EXPECT_EQ(c.exits, h.scene.focusExits.load()) << what;
        clicks += c.clicks;
        EXPECT_EQ(clicks, AnyClicks(h.stage)) << what;
    }
    // A double click or a click where nothing is marked to come in front is left to the rest of
    // the chain: the click advances the show.
    PlatformClockAdvance(1000);
    h.scene.focusState = 0;
    h.scene.focusTaken = 0;
    h.scene.focusBegins = 0;
    h.stage.OnMouseEvent(POINT{30, 20}, WM_LBUTTONDBLCLK, MK_LBUTTON);
    h.stage.OnMouseEvent(POINT{30, 20}, WM_LBUTTONUP, 0);
    EXPECT_EQ(1, h.scene.focusBegins.load());
    PlatformClockAdvance(1000);
    LeftClick(h.stage, POINT{30, 20});
    EXPECT_EQ(2, h.scene.focusBegins.load());
    EXPECT_EQ(0, h.scene.focusExits.load());
    EXPECT_EQ(clicks + 1, AnyClicks(h.stage));
}

namespace
{
// Every reading of the frame clock is a whole frame on: frames are due at once, so the show's
// threads never sleep, which on the manual clock would move it under the taps.
std::atomic<INT64> g_tapFrames{5000000};
INT64 TapFrames()
{
    return g_tapFrames.fetch_add(esTimeStamper::kInterval + 1);
}
struct DueFrames
{
    DueFrames() { esTimeStamper::SetClockSource(TapFrames); }
    ~DueFrames() { esTimeStamper::SetClockSource(nullptr); }
};

void Tap(esStage& stage, DWORD id, POINT at)
{
    const TOUCHINPUT down = Contact(id, TOUCHEVENTF_DOWN | TOUCHEVENTF_PRIMARY, at.x * 100, at.y * 100);
    stage.OnTouchInput(zPoint(0, 0), 1, &down);
    PlatformClockAdvance(50);
    const TOUCHINPUT up = Contact(id, TOUCHEVENTF_UP | TOUCHEVENTF_PRIMARY, at.x * 100, at.y * 100);
    stage.OnTouchInput(zPoint(0, 0), 1, &up);
}
} // namespace

// A double tap reaches the double-tap actions once, at its second release; what they take
// neither advances the show nor clicks an item; a subject marked to come in front comes there,
// or the one in front goes back; what they leave is the second tap's click as before.
TEST_F(StageInput, ADoubleTapRunsTheDoubleTapActions)
{
    struct Case
    {
        const char* what;
        int answer;
        int focus;
        int item;
        // The second tap comes this long after the first one's release.
        DWORD gap;
        size_t asked;
        int begins, exits, ripples, taps;
    };
    const Case cases[] = {
        // A click asks the focus gesture too (begins 1) and then advances.
        {"nothing there", esStageScene::kDoubleTapNothing, 0, 0, 100, 1, 1, 0, 2, 0},
        {"a sound rewound", esStageScene::kDoubleTapMediaRewound, 0, 0, 100, 1, 0, 0, 1, 0},
        {"a marked subject", esStageScene::kDoubleTapFocusSubject, 0, 0, 100, 1, 1, 0, 1, 0},
        {"the subject in front", esStageScene::kDoubleTapFocusSubject, 2, 0, 100, 1, 0, 1, 1, 0},
        {"a zoom under way", esStageScene::kDoubleTapFocusSubject, 1, 0, 100, 1, 0, 0, 1, 0},
        {"on an item", esStageScene::kDoubleTapMediaRewound, 0, 1, 100, 1, 0, 0, 2, 0},
        {"on an item, nothing taken", esStageScene::kDoubleTapNothing, 0, 1, 100, 1, 0, 0, 2, 0},
        {"too slow for a double tap", esStageScene::kDoubleTapMediaRewound, 0, 0, 700, 0, 1, 0, 2, 0},
    };
    for (const Case& c : cases)
    {
        DueFrames due;
        Host h;
        // Clicks step the page's act: none turns the page (which would lock the input).
        h.scene.SetSteps(0, 10);
        h.scene.options.rippleColour = 0x00FF00;
        Playing(h);
        h.scene.doubleTapAnswer = c.answer;
        h.scene.itemHere = c.item;
        Tap(h.stage, 1, POINT{30, 20});
        // The first tap's click has run on the Player thread before the second tap comes.
        const size_t ran = h.stage.RunCount();
        h.stage.PostCommand(999);
        h.stage.WaitFor(ran + 1);
        h.scene.focusState = c.focus;
        h.scene.focusBegins = 0;
        h.scene.focusExits = 0;
        const int firstTaps = h.scene.taps.load();
        PlatformClockAdvance(c.gap);
        Tap(h.stage, 2, POINT{31, 21});
        const std::vector<POINT> asked = h.scene.DoubleTaps();
        ASSERT_EQ(c.asked, asked.size()) << c.what;
        if (!asked.empty())
        {
            EXPECT_EQ(31, asked[0].x) << c.what;
        }
        EXPECT_EQ(c.begins, h.scene.focusBegins.load()) << c.what;
        EXPECT_EQ(c.exits, h.scene.focusExits.load()) << c.what;
        // Both taps' ripples: a click that advances the show leaves one, as does a press on an
        // item; the first tap clicked as it always did.
        EXPECT_EQ((size_t)c.ripples, h.stage.GetRipples().size()) << c.what;
        EXPECT_EQ(c.taps, h.scene.taps.load() - firstTaps) << c.what;
        EXPECT_EQ(0, (int)h.stage.GetTracker().GetState()) << c.what;
    }
}

// A mouse double click reaches the double-tap actions at its release; a locked tracker (a page
// switch under way) takes none.
TEST_F(StageInput, ADoubleClickRunsTheDoubleTapActionsUnlessInputIsLocked)
{
    DueFrames due;
    Host h;
    Playing(h);
    h.scene.doubleTapAnswer = esStageScene::kDoubleTapMediaRewound;
    LeftClick(h.stage, POINT{30, 20});
    h.stage.OnMouseEvent(POINT{30, 20}, WM_LBUTTONDBLCLK, MK_LBUTTON);
    h.stage.OnMouseEvent(POINT{30, 20}, WM_LBUTTONUP, 0);
    EXPECT_EQ(1u, h.scene.DoubleTaps().size());
    EXPECT_EQ(1, AnyClicks(h.stage)) << "only the first click advances";

    PlatformClockAdvance(1000);
    h.stage.GetTracker().Lock();
    h.stage.OnMouseEvent(POINT{30, 20}, WM_LBUTTONDBLCLK, MK_LBUTTON);
    h.stage.OnMouseEvent(POINT{30, 20}, WM_LBUTTONUP, 0);
    EXPECT_EQ(1u, h.scene.DoubleTaps().size());
    h.stage.GetTracker().Unlock();
}

// A long press runs the double-tap actions where the option word gives them that action (the
// cursor's action 3, the pen's 4), and clicks or selects another tool for the other actions.
TEST_F(StageInput, ALongPressRunsTheDoubleTapActionsWhereTheOptionsSaySo)
{
    struct Case
    {
        DWORD option;
        int tool;
        size_t asked;
        int tapped;
    };
    // With 0x8000: bits 16-17 give the cursor's action (v + 2, 0 for 2), bits 18-19 the pen's
    // (w + 2, 0 for 3).
    const Case cases[] = {
        {0x8000 | (1u << 16), 0, 1, 0},
        {0x8000 | (2u << 18), 5, 1, 0},
        {0x8000 | (1u << 18), 5, 0, 1},
        {0x8000 | (2u << 18), 0, 0, 0},
        {0xFE8013, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        Host h;
        h.scene.options.playOption = c.option;
        Playing(h);
        h.stage.OnClientSized();
        h.stage.esScriptWorkshop::SetBaton(c.tool);
        h.scene.doubleTapAnswer = esStageScene::kDoubleTapMediaRewound;
        h.scene.itemHere = 1;
        TOUCHPOINT press{};
        press.x = 30;
        press.y = 20;
        press.flags = 0x2301;
        press.time = GetTickCount();
        EXPECT_EQ(1, h.stage.OnLongPress(press));
        EXPECT_EQ(c.asked, h.scene.DoubleTaps().size()) << std::hex << c.option << " tool " << c.tool;
        EXPECT_EQ(c.tapped, h.scene.taps.load()) << std::hex << c.option << " tool " << c.tool;
        h.stage.esScriptWorkshop::SetBaton(0);
    }
}

// A click on a hot zone triggers its act on the Player thread (command 26 with the act); a
// click on another item triggers nothing, and a click that a following press makes the start of
// a double click does not reach the zone.
TEST_F(StageInput, AClickOnAHotZoneTriggersItsAct)
{
    DueFrames due;
    Host h;
    Playing(h);
    int act = 0;
    h.scene.itemHere = 1;
    auto triggers = [&] {
        const size_t before = h.stage.RunCount();
        h.stage.PostCommand(999);
        std::vector<void*> acts;
        for (const tag_TCOMMAND& c : h.stage.WaitFor(before + 1))
            if (c.command == 26) acts.push_back(c.pParam);
        return acts;
    };
    LeftClick(h.stage, POINT{30, 20});
    EXPECT_TRUE(triggers().empty()) << "an item that is no hot zone";
    h.scene.hotAct = &act;
    PlatformClockAdvance(1000);
    h.scene.mouseFollows = 1;
    LeftClick(h.stage, POINT{30, 20});
    EXPECT_TRUE(triggers().empty()) << "the start of a double click";
    h.scene.mouseFollows = 0;
    PlatformClockAdvance(1000);
    LeftClick(h.stage, POINT{30, 20});
    EXPECT_EQ(std::vector<void*>{&act}, triggers());
    EXPECT_EQ(0, AnyClicks(h.stage)) << "the zone's click does not advance the show";
}
