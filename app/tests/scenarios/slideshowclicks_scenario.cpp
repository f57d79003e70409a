// A teacher plays a document of three pages and moves on with the mouse: F5 shows the first
// page, a left click in the middle of the page is the show's advance click and, as the page has
// no step left, shows the second page; Page Down turns on to the third and Page Up back to the
// second; Ctrl and the wheel zoom the page about the pointer, each notch gliding, so the page
// number written on it grows on the screen while the page point under the pointer stays there; a
// middle click leaves the zoom and the page comes back to its size; Escape ends the show. Every
// picture is read from the screen.
#include "app/tests/scenarios/scenario.h"

#include "app/shell/epdocument.h"
#include "app/slideshow/epplayview.h"
#include "document/doc/espagelist.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfpagefocalizer.h"

using scenario::Scenario;

namespace
{
// Dark pixels (every channel below 0x50) within the area: the text written on the page.
int DarkPixels(const ui::Image& shot, const RECT& area)
{
    return scenario::PixelsWhere(shot, area, [](DWORD p) { return scenario::DarkerThan(p, 0x50); });
}

int ActiveIndex(epPlayView* play)
{
    elfPPage* page = play->GetActivePage();
    return page ? page->GetPPage() : -1;
}

float ActiveScale(epPlayView* play)
{
    elfPPage* page = play->GetActivePage();
    return page ? page->GetScale() : 0.0f;
}
} // namespace

TEST_F(Scenario, SlideshowClicks)
{
    ASSERT_TRUE(Start());
    epDocument* document = NewPagedDocument(3);
    ASSERT_NE(document, nullptr);
    session.PumpUntilIdle();

    epPlayView* const play = StartShow();
    ASSERT_NE(play, nullptr) << "no show started";
    const HWND show = play->m_hWnd;
    RECT client{};
    ::GetClientRect(show, &client);
    const POINT middle{client.right / 2, client.bottom / 2};

    // A left click in the middle of the page is the show's advance click (its ripple marks the
    // spot). The program clock moves while the show's other threads sleep: through the X server
    // a press and its release can reach the stage further apart than a tap (or than the hold
    // time, a long press), and then the stage makes no click of it. So the press and the
    // release go to the server back to back, and the stage handles one right after the other;
    // a click that still left no ripple is sent again, a click the stage took never twice.
    auto showClick = [&](POINT at) {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            session.Advance(attempt ? 800 : 1000);
            const size_t before = play->GetStage()->GetRipples().size();
            HandClick(show, at);
            if (WaitUntil([&] { return play->GetStage()->GetRipples().size() > before; }, 8000)) return true;
        }
        return false;
    };
    ASSERT_TRUE(showClick(middle)) << "the click did not reach the show";
    const std::vector<esStage::Ripple> ripples = play->GetStage()->GetRipples();
    ASSERT_FALSE(ripples.empty());
    EXPECT_EQ(middle.x, ripples.front().centre.x);
    EXPECT_EQ(middle.y, ripples.front().centre.y);
    EXPECT_TRUE(WaitUntil([&] { return play->GetStage()->GetTracker().GetState() == 0; }, 5000))
        << "the click dragged or wrote";
    // The first page has no step left: the click turns to the second page.
    EXPECT_TRUE(WaitUntil([&] { return ActiveIndex(play) == 1; }, 10000))
        << "the click did not turn the page: " << ActiveIndex(play);
    // The page keys turn pages: Page Down on to the third, Page Up back to the second.
    Key(VK_NEXT);
    EXPECT_TRUE(WaitUntil([&] { return ActiveIndex(play) == 2; }, 10000))
        << "Page Down did not turn to the third page: " << ActiveIndex(play);
    Key(VK_PRIOR);
    EXPECT_TRUE(WaitUntil([&] { return ActiveIndex(play) == 1; }, 10000))
        << "Page Up did not turn back to the second page: " << ActiveIndex(play);
    const zRect onView = play->GetStage()->GetCurLamp()->GetPageRectOnView();
    ASSERT_GT(onView.Height(), 0);
    const RECT top = PlayedPageTop(show, onView, 4);
    ui::Image shown;
    int before = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shown = Shot("clicks-second-page", show);
            before = DarkPixels(shown, top);
            return before > 20;
        },
        10000))
        << "the second page's number is not on the screen";

    // Ctrl and the wheel at the text: the page grows about the pointer, and the text with it.
    const POINT at{(top.left + top.right) / 2, (top.top + top.bottom) / 2};
    elfLamp* lamp = play->GetStage()->GetCurLamp();
    const zPoint pageAt = lamp->VtoP(at);
    // Each notch glides over a second; the next is taken once the page has settled.
    session.KeyDown(VK_CONTROL);
    for (int notch = 0; notch < 4; ++notch)
    {
        session.Advance(100);
        session.Wheel(show, at, WHEEL_DELTA);
        EXPECT_TRUE(WaitUntil(
            [&] {
                session.Advance(50);
                return !play->GetActivePage()->GetFocalizer()->IsBusy();
            },
            10000))
            << "notch " << notch << " did not settle";
    }
    session.KeyUp(VK_CONTROL);
    session.PumpUntilIdle();
    const float zoomed = ActiveScale(play);
    EXPECT_GT(zoomed, 1.3f) << "Ctrl and the wheel did not zoom";
    EXPECT_LE(zoomed, 1.1f * 1.1f * 1.1f * 1.1f + 0.01f) << "a notch zooms by a tenth";
    const zPoint stays = lamp->VtoP(at);
    EXPECT_LE(std::abs(stays.x - pageAt.x) + std::abs(stays.y - pageAt.y), 4 * std::max(1.0f, 1000.0f / onView.Width()))
        << "the page point under the pointer moved";
    const RECT around{at.x - (top.right - top.left) / 2, top.top - 10, at.x + (top.right - top.left) / 2,
                      top.bottom + (top.bottom - top.top)};
    int grown = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shown = Shot("clicks-zoomed", show);
            grown = DarkPixels(shown, around);
            return grown > before * 3 / 2;
        },
        10000))
        << "the text did not grow on the screen: " << before << " then " << grown;

    // A middle click leaves the zoom: the page comes back to its size, and the show stays on
    // the second page.
    session.Advance(1000);
    session.Click(show, middle, ui::Button::Middle);
    EXPECT_TRUE(WaitUntil(
        [&] {
            session.Advance(50);
            return std::fabs(ActiveScale(play) - 1.0f) < 0.01f;
        },
        10000))
        << "the zoom stays: " << ActiveScale(play);
    EXPECT_EQ(1, ActiveIndex(play)) << "the middle click on a zoomed page turned the page";
    EXPECT_TRUE(WaitUntil(
        [&] {
            shown = Shot("clicks-unzoomed", show);
            return std::abs(DarkPixels(shown, top) - before) <= before / 5;
        },
        10000))
        << "the text is not back to its size: " << before << " then " << DarkPixels(shown, top);

    EndShow();
    EXPECT_EQ(0, document->IsPlaying());
}
