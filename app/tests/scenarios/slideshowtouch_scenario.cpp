// A user opens a document whose first page holds a red square marked for touch (move, scale and
// turn), plays it with F5 and drags the square 200 pixels to the right with the pointer (the X
// server's pointer on the X11 screen: the show takes its samples through the same input filter
// as fingers). The square's red is then read from the screen at the new place and is gone from
// the old one; the page stays the first. Then the page is flicked leftwards where it is empty: a
// slow or short drag leaves it, a fast one turns to the blue second page. Escape ends the show.
#include "app/tests/scenarios/scenario.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include <user_backend.h>

#include "app/slideshow/epplayview.h"
#include "app/tests/scenarios/colourbox.h"
#include "base/zlock.h"
#include "document/scene/elfcorelist.h"
#include "document/scene/elfpage.h"

using scenario::Box;
using scenario::Scenario;

namespace
{
const DWORD kSquare = 0xFFE01010, kSecond = 0xFF0000FF;
const int kDrag = 200, kFlick = 600;

Box RedOf(const ui::Image& shot)
{
    return scenario::Where(shot, [](DWORD p) { return testsupport::NearColor(p, kSquare, 40); });
}

// The pointer's message at the client point: through the X server on the X11 screen, else
// into the headless input layer.
void SendMouse(ui::Session& session, HWND wnd, UINT message, POINT client)
{
    ::ClientToScreen(wnd, &client);
    const UINT keys = message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
    if (ui::InputRoad* road = session.Road())
        road->Mouse(message, client, keys);
    else
        PlatformInjectMouse(message, client, keys);
}
} // namespace

TEST_F(Scenario, SlideshowTouch)
{
    ASSERT_TRUE(Start());
    epDoc* doc = OpenShowCopy("touch-square.qrd", "touch-square.qrd");
    ASSERT_NE(doc, nullptr) << "the show document did not open";
    session.PumpUntilIdle();

    epPlayView* const play = StartShow();
    ASSERT_NE(play, nullptr) << "no show started";
    const HWND show = play->m_hWnd;
    elfPPage* page = play->GetActivePage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetCoreObjectList()->GetCount(), 1) << "the square is not draggable on the played page";

    ui::Image shot;
    Box before;
    ASSERT_TRUE(WaitUntil(
        [&] {
            shot = Shot("touch-before", show);
            before = RedOf(shot);
            return before.n > 400;
        },
        10000))
        << "the red square is not on the screen";
    ASSERT_GT(shot.width(), before.right + kDrag + 20) << "no room to drag the square";
    const int midY = (before.top + before.bottom) / 2;
    const POINT from{before.CentreX(), midY};
    // A hand's drag: the first move at once, then one every 20 ms on the program clock, and the
    // finger rests before it lifts, so that the square is put down there and not flicked on.
    auto drag = [&] {
        session.MoveTo(show, from);
        SendMouse(session, show, WM_LBUTTONDOWN, from);
        for (int i = 1; i <= 20; i++)
        {
            SendMouse(session, show, WM_MOUSEMOVE, POINT{from.x + kDrag * i / 20, from.y});
            session.Advance(20);
        }
        session.Advance(300);
        SendMouse(session, show, WM_LBUTTONUP, POINT{from.x + kDrag, from.y});
        session.PumpUntilIdle();
    };
    auto movedOn = [&](Box& seen) {
        return WaitUntil(
            [&] {
                shot = Shot("touch-after", show);
                seen = RedOf(shot);
                return seen.n > 400 && std::abs(seen.left - (before.left + kDrag)) <= 6;
            },
            3000);
    };
    Box after;
    drag();
    bool moved = movedOn(after);
    // The program clock runs on while other threads sleep: under a heavy load the press can
    // stay still past the long-press time before the first move is handled, and the long press
    // takes the touch. Such a drag is made again (three times at most) from where the square
    // stands, so a square that did move never counts twice.
    for (int again = 0; again < 2 && !moved && std::abs(after.left - before.left) <= 6; again++)
    {
        drag();
        moved = movedOn(after);
    }
    EXPECT_TRUE(moved) << "the square shows at " << after.left << "-" << after.right << " (was " << before.left << "-"
                       << before.right << ", " << after.n << " red pixels)";
    EXPECT_NEAR(after.Width(), before.Width(), 4) << "the drag neither scales nor turns it";
    EXPECT_NEAR(after.top, before.top, 4) << "the drag went straight across";
    // Where the square's left part was, the page shows: no red left behind.
    const int oldX = before.left + 4;
    EXPECT_FALSE(testsupport::NearColor(shot.Pixel(oldX, midY) | 0xFF000000, kSquare, 40))
        << std::hex << shot.Pixel(oldX, midY);
    EXPECT_EQ(play->GetActivePage()->GetPPage(), 0) << "a drag on the square does not turn the page";

    // Flicks leftwards over the empty upper part of the page: a slow drag and a short one leave
    // the page where it is; a fast one (600 pixels in 80 ms) turns to the blue second page.
    shot = Shot("touch-flick-before", show);
    const Box white = scenario::Where(shot, [](DWORD p) { return testsupport::NearColor(p, 0xFFFFFFFF, 8); });
    ASSERT_GT(white.Width(), kFlick + 40) << "no room to flick the page";
    // Halfway between the page's top and the square, clear of the toolbar at the foot.
    const POINT start{white.right - 100, (white.top + after.top) / 2};
    ASSERT_LT(start.y, after.top - 10) << "the flick would start on the square";
    auto flick = [&](int length, int steps, DWORD ms, bool frames = true) {
        session.MoveTo(show, start);
        SendMouse(session, show, WM_LBUTTONDOWN, start);
        for (int i = 1; i <= steps; i++)
        {
            session.Advance(ms);
            SendMouse(session, show, WM_MOUSEMOVE, POINT{start.x - length * i / steps, start.y});
        }
        SendMouse(session, show, WM_LBUTTONUP, POINT{start.x - length, start.y});
        session.PumpUntilIdle();
        // The frames of whatever the flick started.
        for (int i = 0; frames && i < 40; i++) session.Advance(25);
    };
    auto blueAtCentre = [&](const char* name) {
        shot = Shot(name, show);
        const int x = (white.left + white.right) / 2, y = (white.top + white.bottom) / 2;
        return testsupport::NearColor(shot.Pixel(x, y) | 0xFF000000, kSecond, 40);
    };
    auto shown = [&] {
        elfPPage* now = play->GetActivePage();
        return now ? now->GetPPage() : -1;
    };
    struct Flick
    {
        const char* name;
        int length, steps;
        DWORD ms;
    };
    const Flick still[] = {
        {"touch-flick-slow", kFlick, 30, 50},  // 600 pixels over one and a half seconds
        {"touch-flick-short", 40, 10, 40},     // 40 pixels over 400 ms
    };
    for (const Flick& f : still)
    {
        flick(f.length, f.steps, f.ms);
        EXPECT_FALSE(blueAtCentre(f.name)) << f.name << ": the second page shows";
        EXPECT_EQ(shown(), 0) << f.name << " turned the page";
    }
    // The show's threads move the program clock on while the X server is waited for: the
    // show's frames stand still while the fast flick is made (the clock stopped first), so that
    // it takes its 80 ms. A flick taken for something else on a loaded machine is made again
    // (three times at most) while the first page stays.
    auto clockStill = [] {
        DWORD last = GetTickCount();
        for (int same = 0, i = 0; same < 4 && i < 400; i++)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const DWORD now = GetTickCount();
            same = now == last ? same + 1 : 0;
            last = now;
        }
    };
    bool turned = false;
    for (int attempt = 0; attempt < 3 && !turned && shown() == 0; attempt++)
    {
        {
            zSectionLocker still(&play->GetStage()->GetPlayLock());
            clockStill();
            flick(kFlick, 8, 10, false);
        }
        for (int i = 0; i < 40; i++) session.Advance(25);
        turned = WaitUntil([&] { return blueAtCentre("touch-flick-fast"); }, 3000);
    }
    EXPECT_TRUE(turned) << "a fast flick does not show the second page";
    EXPECT_EQ(shown(), 1) << "a fast flick does not turn to the second page";
    // The second page may still be coming in when its centre turns blue: the first page's square
    // goes once the transition has ended.
    int stillRed = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            session.Advance(25);
            shot = Shot("touch-flick-fast", show);
            stillRed = RedOf(shot).n;
            return stillRed < 40;
        },
        5000))
        << "the first page's square shows on the second page: " << stillRed << " red pixels";

    EndShow();
}
