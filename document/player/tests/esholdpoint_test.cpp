// The hold detector on the program's manual clock: the option word's long-press actions, taps and
// double taps, the hold's timing, the ring's frames, the zoom rectangle, the write time and the
// taps between strokes; the ring drawn on a play window; and its two threads sharing it.
#include <gtest/gtest.h>

#include <user_backend.h>
#include <windows.h>

#include <cairo.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "base/zsystem.h"
#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/esholdpoint.h"
#include "document/testing/playwindow_fixture.h"
#include "testsupport/testsupport.h"

namespace
{
class HoldPoint : public ::testing::Test
{
protected:
    void SetUp() override { PlatformClockSetManual(500000); }
    void TearDown() override { PlatformClockSetReal(); }
};

TOUCHPOINT Sample(int kind, int x, int y, int buttons = 0x1, bool primary = true)
{
    TOUCHPOINT p{};
    p.x = (float)x;
    p.y = (float)y;
    p.flags = kind | buttons | (primary ? 0x2000 : 0);
    p.time = GetTickCount();
    return p;
}

// Feeds a sample now; the detector's answer.
int Feed(esHoldPoint& h, int kind, int x, int y, int baton = 0, int* flags = nullptr)
{
    TOUCHPOINT p = Sample(kind, x, y);
    const int r = h.OnInput(p, baton);
    if (flags) *flags = p.flags;
    return r;
}

int Tap(esHoldPoint& h, int x, int y, DWORD holdMs)
{
    Feed(h, 0x200, x, y);
    PlatformClockAdvance(holdMs);
    int flags = 0;
    Feed(h, 0x300, x, y, 0, &flags);
    return flags;
}
} // namespace

// What the option word makes of the long-press actions and the extra bits: the default both 0
// with the zoom allowed, without 0x8000 both 1, and the cursor's two bits reading 5 as 1.
TEST_F(HoldPoint, TheOptionWordDecidesTheLongPressActions)
{
    struct Case
    {
        DWORD option;
        WORD options;
        int cursor;
        int pen;
    };
    const Case cases[] = {
        {0xFE8013, 0x0060, 0, 0},
        {0xFE0013, 0x1160, 1, 1},
        {0x008000, 0x2200, 2, 2}, // v 0 and w 0 give 2
        {0x0F9000, 0x0580, 1, 0}, // v 3 gives 5, read back through two bits as 1; 0x1000 adds 0x80
    };
    for (const Case& c : cases)
    {
        esHoldPoint h(c.option);
        SCOPED_TRACE(c.option);
        EXPECT_EQ(c.options, h.GetOptions());
        EXPECT_EQ(c.cursor, h.GetLongPressAction(0));
        EXPECT_EQ(c.pen, h.GetLongPressAction(1));
    }
}

// A down and up within 200 ms is a tap; at 200 ms it is not.
TEST_F(HoldPoint, ATapIsAnUpWithin200Ms)
{
    esHoldPoint h;
    EXPECT_NE(0, Tap(h, 10, 10, 199) & esHoldPoint::kTap);
    PlatformClockAdvance(1000);
    EXPECT_EQ(0, Tap(h, 10, 10, 200) & esHoldPoint::kTap);
}

// A second tap within 600 ms and twice the tap slop of the first is a double tap; farther or
// later it is a single tap again.
TEST_F(HoldPoint, DoubleTapsNeedTimeAndPlace)
{
    const int slop = zPixel(5);
    struct Case
    {
        DWORD gap;
        int dx;
        bool doubled;
    };
    const Case cases[] = {
        {300, 0, true}, {300, 2 * slop - 1, true}, {300, 2 * slop, false}, {599, 0, true}, {600, 0, false},
    };
    for (const Case& c : cases)
    {
        esHoldPoint h;
        PlatformClockAdvance(5000);
        Tap(h, 100, 100, 50);
        PlatformClockAdvance(c.gap - 100); // the second up lands gap ms after the first
        const int flags = Tap(h, 100 + c.dx, 100, 100);
        EXPECT_NE(0, flags & esHoldPoint::kTap) << c.gap << " " << c.dx;
        EXPECT_EQ(c.doubled, (flags & esHoldPoint::kDoubleTap) != 0) << c.gap << " " << c.dx;
    }
}

// The hold is due once, after 600 ms of a still contact; a move beyond the slop (half of it
// with a line tool) takes it away.
TEST_F(HoldPoint, TheHoldIsDueAfter600MsOfAStillContact)
{
    {
        esHoldPoint h;
        Feed(h, 0x200, 50, 50);
        PlatformClockAdvance(600);
        EXPECT_EQ(0, h.HoldDue(0));
        PlatformClockAdvance(1);
        EXPECT_EQ(1, h.HoldDue(0));
        EXPECT_EQ(0, h.HoldDue(0)) << "once";
    }
    const int slop = zPixel(5);
    struct Case
    {
        int baton;
        int dx;
        bool held;
    };
    const Case cases[] = {{0, slop, true}, {0, slop + 1, false}, {5, slop + 1, false}, {0, slop / 2 + 1, true}};
    for (const Case& c : cases)
    {
        esHoldPoint h;
        Feed(h, 0x200, 50, 50, c.baton);
        int flags = 0;
        Feed(h, 0x100, 50 + c.dx, 50, c.baton, &flags);
        EXPECT_EQ(!c.held, (flags & esHoldPoint::kMoved) != 0);
        PlatformClockAdvance(700);
        EXPECT_EQ(c.held ? 1 : 0, h.HoldDue(c.baton)) << c.baton << " " << c.dx;
    }
    // A line tool's distance counts double, and the option word lets it hold (0x20).
    esHoldPoint line;
    Feed(line, 0x200, 50, 50, 2);
    int flags = 0;
    Feed(line, 0x100, 50 + slop / 2 + 1, 50, 2, &flags);
    EXPECT_NE(0, flags & esHoldPoint::kMoved);
}

// Without a zoom or a long-press action, the cursor may not hold at all.
TEST_F(HoldPoint, ACursorWithoutActionsNeverHolds)
{
    esHoldPoint h(0xBE8013); // both actions 0 and no zoom
    Feed(h, 0x200, 50, 50);
    PlatformClockAdvance(700);
    EXPECT_EQ(0, h.HoldDue(0));
    EXPECT_EQ(0, h.IsArmed());
    // Erasers keep the hold armed whatever the options.
    esHoldPoint e(0xBE8013);
    Feed(e, 0x200, 50, 50, 7);
    PlatformClockAdvance(700);
    EXPECT_EQ(1, e.HoldDue(7));
}

// Ten drawn frames fill the ring: released then it is a long press (1), earlier the hold only
// consumes the contact (3). The ring then shrinks back to nothing.
TEST_F(HoldPoint, TenFramesFillTheRing)
{
    for (int frames : {10, 9})
    {
        esHoldPoint h;
        Feed(h, 0x200, 50, 50);
        PlatformClockAdvance(700);
        ASSERT_EQ(1, h.HoldDue(0));
        h.HoldReached();
        int last = 0;
        for (int i = 0; i < frames; ++i)
        {
            const esHoldPoint::RingFrame f = h.StepRing();
            EXPECT_GE(f.radius, last) << "the ring grows";
            last = f.radius;
        }
        EXPECT_EQ(frames == 10 ? 2 : 1, h.GetRingState());
        EXPECT_EQ(frames == 10 ? zPixel(15) : last, h.GetRingRadius());
        EXPECT_EQ(frames == 10 ? 1 : 3, Feed(h, 0x300, 50, 50)) << frames;
        EXPECT_EQ(3, h.GetRingState()) << "shrinking";
        for (int i = 0; i < 10; ++i) h.StepRing();
        EXPECT_EQ(0, h.GetRingState());
        EXPECT_EQ(0, h.GetRingRadius());
    }
}

// The rectangle after a hold: a side of exactly the minimum does not zoom, one pixel more does.
TEST_F(HoldPoint, TheZoomRectangleMustExceedTheMinimum)
{
    for (int side : {40, 41})
    {
        esHoldPoint h; // the default lets a hold draw the rectangle
        h.SetMinArea(40);
        Feed(h, 0x200, 100, 100);
        PlatformClockAdvance(700);
        ASSERT_EQ(1, h.HoldDue(0));
        h.HoldReached();
        Feed(h, 0x100, 100 + side - 1, 100 + side - 1);
        Feed(h, 0x100, 100 + side, 100 + side);
        EXPECT_EQ(1, h.GetState() & 0x1) << "partial-area mode";
        EXPECT_EQ(side > 40 ? 1 : 0, h.IsAreaLarge());
        EXPECT_EQ(side > 40 ? 2 : 3, Feed(h, 0x300, 100 + side, 100 + side)) << side;
    }
    // The second button's rectangle reports its mode and leaves the decision to the rectangle.
    esHoldPoint r;
    r.SetMinArea(40);
    r.BeginArea(POINT{10, 10});
    r.MoveArea(POINT{51, 60});
    RECT area{};
    EXPECT_EQ(1, r.GetAreaRect(&area));
    EXPECT_EQ(10, area.left);
    EXPECT_EQ(51, area.right);
    EXPECT_EQ(1, r.EndArea());
    r.MoveArea(POINT{50, 60});
    EXPECT_EQ(0, r.GetAreaRect(&area)) << "exactly the minimum wide";
}

// A stroke's end is remembered for 600 ms: a down within it keeps it (the strokes continue), a
// later down drops it; the pen dot follows it.
TEST_F(HoldPoint, TheWriteTimeLastsForTheNextStroke)
{
    esHoldPoint h;
    EXPECT_EQ(2, h.GetPenDotState()) << "no stroke yet: the small dot";
    h.SetWriteTime(5, GetTickCount());
    EXPECT_EQ(0, h.HasRecentWrite()) << "only writing counts";
    h.SetWriteTime(4, GetTickCount());
    EXPECT_EQ(1, h.HasRecentWrite());
    EXPECT_EQ(0, h.GetPenDotState());
    PlatformClockAdvance(599);
    Feed(h, 0x200, 10, 10, 5);
    EXPECT_EQ(1, h.HasRecentWrite());
    PlatformClockAdvance(50);
    int flags = 0;
    Feed(h, 0x300, 10, 10, 5, &flags);
    EXPECT_EQ(0, flags & esHoldPoint::kTap) << "a quick follow-up is no tap";
    EXPECT_EQ(GetTickCount(), h.GetWriteTime()) << "the sequence continues";
    PlatformClockAdvance(600);
    Feed(h, 0x200, 10, 10, 5);
    EXPECT_EQ(0, h.HasRecentWrite());

    esHoldPoint later;
    later.SetWriteTime(4, GetTickCount());
    PlatformClockAdvance(601);
    EXPECT_EQ(6, later.GetPenDotState()) << "both dots once the stroke is old";
    EXPECT_EQ(0, later.HasRecentWrite());
}

// A tap between strokes is handed out once 300 ms have passed, as a tap or a double tap.
TEST_F(HoldPoint, APendingTapIsDueAfter300Ms)
{
    esHoldPoint h;
    TOUCHPOINT tap = Sample(0x300, 5, 5);
    h.NoteWritingTap(tap);
    EXPECT_EQ(0, h.GetPenDotState()) << "a pending tap hides the dot";
    PlatformClockAdvance(300);
    EXPECT_EQ(0, h.TakePendingTap());
    PlatformClockAdvance(1);
    EXPECT_EQ(0x100, h.TakePendingTap());
    EXPECT_EQ(0, h.TakePendingTap()) << "once";
    tap.flags |= esHoldPoint::kDoubleTap;
    h.NoteWritingTap(tap);
    PlatformClockAdvance(301);
    EXPECT_EQ(0x200, h.TakePendingTap());
}

// The ring drawn on a play window: half-transparent orange about the down point, nothing beyond
// its radius.
TEST_F(HoldPoint, TheRingIsDrawnOrangeAboutTheDown)
{
    HWND window = playtest::PlayWindow(64, 48);
    D2DDeviceContext device;
    ASSERT_EQ(1, device.Create(window, 96));
    device.Resize(1);
    esHoldPoint h;
    Feed(h, 0x200, 30, 24);
    PlatformClockAdvance(700);
    ASSERT_EQ(1, h.HoldDue(0));
    h.HoldReached();
    for (int i = 0; i < 10; ++i)
    {
        ASSERT_EQ(1, device.BeginDraw());
        device.Clear(D2DColorF((DWORD)0xFF000000));
        h.DrawHoldRing(&device);
        ASSERT_EQ(1, device.EndDraw());
    }
    device.Present();
    cairo_surface_t* s = PlatformWindowSurface(window);
    ASSERT_TRUE(s);
    cairo_surface_flush(s);
    auto pixel = [&](int x, int y) {
        DWORD p;
        std::memcpy(&p, cairo_image_surface_get_data(s) + (size_t)y * cairo_image_surface_get_stride(s) + x * 4, 4);
        return p;
    };
    const DWORD centre = pixel(30, 24);
    EXPECT_NEAR((int)((centre >> 16) & 0xFF), 0x80, 3) << std::hex << centre;
    EXPECT_NEAR((int)((centre >> 8) & 0xFF), 0x40, 3) << std::hex << centre;
    EXPECT_EQ(0u, centre & 0xFF);
    EXPECT_EQ(0xFF000000u, pixel(30 + zPixel(15) + 3, 24)) << "beyond the radius";
    cairo_surface_write_to_png(s, (testsupport::OutputDir() + "/player-hold-ring.png").c_str());
    device.Destroy();
    DestroyWindow(window);
}

// The UI thread feeds samples and rectangles while the Renderer thread checks the hold, draws
// the ring's frames and takes pending taps: the sanitizer sees no race, and the ring never runs
// past its frames.
TEST(ConcurrencyHoldPoint, TheUiAndRendererThreadsShareTheDetector)
{
    esHoldPoint h;
    h.SetMinArea(10);
    std::atomic<bool> stop{false};
    std::atomic<int> worst{0};
    std::thread renderer([&] {
        while (!stop.load())
        {
            if (h.HoldDue(0)) h.HoldReached();
            const esHoldPoint::RingFrame f = h.StepRing();
            if (h.GetRingFrame() > esHoldPoint::kRingFrames) worst.store(h.GetRingFrame());
            (void)f;
            RECT r;
            h.GetAreaRect(&r);
            h.TakePendingTap();
            h.GetPenDotState();
            h.IsRingOrArea();
            h.NeedsRedraw();
            (void)h.GetDownPoint();
        }
    });
    for (int i = 0; i < 2000; ++i)
    {
        TOUCHPOINT p = Sample(0x200, i % 50, i % 30);
        p.time = GetTickCount();
        h.OnInput(p, i % 9);
        p.flags = 0x2101;
        p.x += 20;
        h.OnInput(p, i % 9);
        p.flags = 0x2301;
        h.OnInput(p, i % 9);
        if (i % 7 == 0)
        {
            h.BeginArea(POINT{i % 40, 3});
            h.MoveArea(POINT{i % 40 + 30, 40});
            h.EndArea();
        }
        h.NoteWritingTap(p);
        h.SetWriteTime(4, GetTickCount());
    }
    stop.store(true);
    renderer.join();
    EXPECT_EQ(0, worst.load());
}
