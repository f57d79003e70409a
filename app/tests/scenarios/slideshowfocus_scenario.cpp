// A teacher plays a page with a green bar that is marked to be brought in front: F5, a double
// click (through the X server a long press) on the bar zooms it until it fills the height of the
// view while the rest of the white page darkens to black; the same gesture beside it lets it go
// back, and the page is white again around the bar at its own place. Escape ends the show. Every
// picture is read from the screen.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/slideshow/epplayview.h"
#include "app/tests/scenarios/colourbox.h"
#include "app/view/epdocview.h"
#include "document/brushes/esbrush.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/shapes/esshapepath.h"

using scenario::Box;
using scenario::Scenario;
using scenario::Where;

namespace
{
const DWORD kBar = 0xFF10A040;

bool Greenish(DWORD p)
{
    return testsupport::NearColor(p, kBar, 40);
}

// Every channel below 0x20: the darkened surround.
bool Dark(DWORD p)
{
    return ((p >> 16) & 0xFF) < 0x20 && ((p >> 8) & 0xFF) < 0x20 && (p & 0xFF) < 0x20;
}

bool White(DWORD p)
{
    return testsupport::NearColor(p | 0xFF000000, 0xFFFFFFFF, 24);
}

// The share of the area's pixels (every fourth) for which `is` holds.
template <class F> double Share(const ui::Image& shot, const RECT& area, F is)
{
    long hit = 0, all = 0;
    for (int y = std::max(0, (int)area.top); y < std::min(shot.height(), (int)area.bottom); y += 4)
        for (int x = std::max(0, (int)area.left); x < std::min(shot.width(), (int)area.right); x += 4)
        {
            ++all;
            hit += is(shot.Pixel(x, y) | 0xFF000000) ? 1 : 0;
        }
    return all ? (double)hit / all : 0;
}

int FocusState(epPlayView* play)
{
    elfPPage* page = play->GetActivePage();
    return page ? page->GetFocusState() : -9;
}
} // namespace

TEST_F(Scenario, SlideshowFocus)
{
    DrawingDesk desk;
    epDoc* doc = nullptr;
    ASSERT_TRUE(StartDrawingDesk(desk, DrawOn::FirstPage, &doc));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    // A tall green bar in the middle of the view, as the canvas's internal points.
    const RECT r = CanvasRectAt(agent, canvas, client, {46, 35}, {54, 60});
    auto* bar = scenario::NewRectanglePath(r);
    bar->GetPenInfo()->m_crColor = 0;
    bar->SetBrush(new esSolidBrush(kBar, 255));
    // In a group whose presentation value brings it in front when played.
    auto* group = new esShapeGroup();
    group->SetRectObject();
    group->Append(bar);
    canvas->AddItem(group, 1);
    WORD present = 0x5000, code = ES_UNDO_GROUP_PRESENT;
    int size = sizeof present;
    group->Undata(code, &present, size);
    ASSERT_EQ(0x5000, group->GetPresentFlags());
    bar->RecalcLayout();
    group->RecalcLayout();
    doc->SetModifiedFlag(TRUE);
    agent->Invalidate();
    session.PumpUntilIdle();
    Shot("editor");

    epPlayView* const play = StartShow();
    ASSERT_NE(play, nullptr) << "no show started";
    const HWND show = play->m_hWnd;
    // The part of the played page on the screen (a tall page fills the width and shows its top),
    // and a band of it at its left edge, away from the bar.
    // (Laid out again once the window has its full size.)
    RECT shown{}, visible{}, paper{};
    int visibleHeight = 0;
    auto band = [&](int right) {
        return RECT{visible.left + 10, visible.top + visibleHeight / 4, right, visible.bottom - visibleHeight / 4};
    };
    auto measure = [&] {
        ::GetClientRect(show, &shown);
        const zRect onView = play->GetStage()->GetCurLamp()->GetPageRectOnView();
        visible = RECT{std::max(onView.left, shown.left), std::max(onView.top, shown.top), std::min(onView.right, shown.right),
                       std::min(onView.bottom, shown.bottom)};
        visibleHeight = visible.bottom - visible.top;
        paper = band(visible.left + (visible.right - visible.left) / 10);
    };
    // The page is laid out in the full-screen window (the same place twice running), then on the
    // screen: white paper in the band and the bar.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const RECT was = visible;
            measure();
            return shown.right >= GetSystemMetrics(SM_CXSCREEN) && visibleHeight > 0 && std::memcmp(&was, &visible, sizeof was) == 0;
        },
        10000))
        << "the page was not laid out";
    // The bar where the picture before had it, as the show draws it.
    ui::Image shot;
    Box home, before;
    ASSERT_TRUE(WaitUntil(
        [&] {
            shot = Shot("show-bar", show);
            before = home;
            home = Where(shot, Greenish);
            // One solid bar (a pointer drawn over it aside), not the editor's seen beside it.
            const bool solid = home.n > 100 && home.n >= (long)home.Width() * home.Height() * 95 / 100;
            return solid && Share(shot, paper, White) > 0.95 && home.left == before.left && home.top == before.top &&
                   home.right == before.right && home.bottom == before.bottom;
        },
        30000))
        << "the page with the bar did not settle on the screen";
    ASSERT_LT(paper.right, home.left);

    // The focusing gesture on the bar: it zooms to the front over a darkened page. Headless it is
    // a double click; the show's threads move the program clock while they wait, so two clicks
    // are one double click only for a user whose double-click time is long. Through the X server
    // one click, which is the focusing gesture too (two clicks would be two gestures).
    // Unloaded, the press and release of one click can also reach the stage further apart than a
    // tap and nearer than a long press, and then the stage makes nothing of them: through the X
    // server they go back to back, and a click that left the state as it was is sent again
    // (three times at most; a click the stage took is never sent twice).
    const UINT doubleClickTime = GetDoubleClickTime();
    auto gesture = [&](POINT at) {
        session.Advance(1000);
        if (session.Road())
        {
            const int was = FocusState(play);
            for (int attempt = 0; attempt < 3; ++attempt)
            {
                HandClick(show, at);
                if (WaitUntil([&] { return FocusState(play) != was; }, 3000)) return;
                session.Advance(800);
            }
            return;
        }
        SetDoubleClickTime(60000);
        session.DoubleClick(show, at);
        SetDoubleClickTime(doubleClickTime);
    };
    gesture(POINT{home.CentreX(), (home.top + home.bottom) / 2});
    EXPECT_TRUE(WaitUntil([&] { return FocusState(play) == elfHover::kFront; }, 10000))
        << "the bar did not come in front: state " << FocusState(play);
    Box front;
    double dark = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = Shot("show-in-front", show);
            front = Where(shot, Greenish);
            dark = Share(shot, paper, Dark);
            return dark > 0.95 && front.Height() > visibleHeight * 9 / 10;
        },
        10000))
        << "dark share " << dark << ", bar height " << front.Height() << " of " << visibleHeight;
    EXPECT_GT(front.Width(), home.Width() * 2) << "the bar is zoomed";
    EXPECT_NEAR(front.CentreX(), (shown.left + shown.right) / 2, shown.right / 50 + 2) << "in the middle of the view";
    // All of the page the bar leaves uncovered is dark, not only the band at its edge.
    if (front.left > paper.right + 20)
    {
        EXPECT_GT(Share(shot, band(front.left - 10), Dark), 0.95);
    }

    // The same gesture beside it lets it go: it zooms back and the page is white around it again.
    // (In the middle of the band: the page's side bands are for dragging the page.)
    gesture(POINT{(paper.left + paper.right) / 2, (paper.top + paper.bottom) / 2});
    EXPECT_TRUE(WaitUntil([&] { return FocusState(play) == elfHover::kIdle; }, 10000))
        << "the bar did not go back: state " << FocusState(play);
    Box back;
    double white = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = Shot("show-back", show);
            back = Where(shot, Greenish);
            white = Share(shot, paper, White);
            return white > 0.95 && std::abs(back.Height() - home.Height()) <= 2;
        },
        10000))
        << "white share " << white << ", bar height " << back.Height() << " against " << home.Height();
    EXPECT_NEAR(back.left, home.left, 2) << "back at its place";
    EXPECT_NEAR(back.top, home.top, 2);

    EndShow();
}
