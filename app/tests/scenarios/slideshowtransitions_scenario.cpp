// A user opens a two-page document whose second page comes in with a crossfade (the red page,
// then the blue one) and plays it with F5; Page Down turns to the second page, and the middle
// of the screen goes from red to blue over the transition's frames, through colours of both,
// never back, and then stays blue. Every pixel is read from the screen.
#include "app/tests/scenarios/scenario.h"

#include <filesystem>
#include <vector>

#include "app/slideshow/epplayview.h"
#include "document/scene/elfpage.h"

using scenario::BlueOf;
using scenario::RedOf;
using scenario::Scenario;

TEST_F(Scenario, SlideshowTransitions)
{
    ASSERT_TRUE(Start());
    epDoc* doc = OpenShowCopy("twopages-fade.qrd", "twopages-fade.qrd");
    ASSERT_NE(doc, nullptr) << "the show document did not open";
    session.PumpUntilIdle();

    epPlayView* const play = StartShow();
    ASSERT_NE(play, nullptr) << "no show started";
    const HWND show = play->m_hWnd;
    const RECT placed = WindowRectOf(show);
    const POINT middle{(placed.right - placed.left) / 2, (placed.bottom - placed.top) / 2};
    // The middle pixel as the screen shows it.
    auto centre = [&]() { return ShownPixel(show, placed, middle); };
    EXPECT_TRUE(WaitUntil([&] { return RedOf(centre()) > 240 && BlueOf(centre()) < 15; }, 10000))
        << "the first page is not on the screen: " << std::hex << centre();
    Shot("first-page", show);

    // Page Down: the second page fades in over the first. The key goes alone: the reads begin at
    // once, without the whole-screen check a step makes, which would outlast the transition.
    session.Key(VK_NEXT);
    int settled = 0;
    const std::vector<DWORD> seen =
        SamplesUntilSettled(centre, [](DWORD p) { return BlueOf(p) > 240 && RedOf(p) < 15; }, settled);
    Shot("second-page", show);
    ASSERT_GE(settled, 8) << "the middle did not settle on the second page's blue";
    int between = 0;
    for (size_t i = 0; i < seen.size(); i++)
    {
        const int r = RedOf(seen[i]), b = BlueOf(seen[i]);
        between += r > 30 && r < 225 && b > 30 && b < 225 ? 1 : 0;
        // The page left fades out and the new one in: never back towards red.
        if (i > 0)
        {
            EXPECT_LE(r, RedOf(seen[i - 1]) + 6) << "sample " << i << std::hex << " " << seen[i];
            EXPECT_GE(b, BlueOf(seen[i - 1]) - 6) << "sample " << i << std::hex << " " << seen[i];
        }
        // Only the two pages' colours mix: no green, and no black between the pages.
        EXPECT_LT((int)((seen[i] >> 8) & 0xFF), 16) << "sample " << i;
        EXPECT_GT(r + b, 150) << "sample " << i << std::hex << " " << seen[i];
    }
    EXPECT_GT(between, 0) << "the pages switched at once: " << seen.size() << " samples";
    elfPPage* now = play->GetActivePage();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(1, now->GetPPage());

    EndShow();
}
