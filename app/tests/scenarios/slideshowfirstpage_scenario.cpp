// A user plays a two-page document whose first page, too, is set to come in with a crossfade:
// F5 starts the show on its blank picture, and the red first page fades in over it, the middle
// of the screen going from dark through deeper and deeper reds, never back and never white or
// another colour, and then staying red. Every pixel is read from the screen.
#include "app/tests/scenarios/scenario.h"

#include <filesystem>
#include <vector>

#include "app/shell/epdoc.h"
#include "app/shell/epdocument.h"
#include "app/slideshow/epplayview.h"
#include "document/animation/esslideinfo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/scene/elfpage.h"

using scenario::BlueOf;
using scenario::GreenOf;
using scenario::RedOf;
using scenario::Scenario;

TEST_F(Scenario, SlideshowFirstPage)
{
    ASSERT_TRUE(Start());
    epDoc* doc = OpenShowCopy("twopages-fade.qrd", "firstpage-fade.qrd");
    ASSERT_NE(doc, nullptr) << "the show document did not open";
    // The first page takes the second page's transition, as page setup stores it.
    esPageList* pages = doc->GetDocument()->get_ppl();
    esDocPage* first = pages->GetFirstPage();
    esDocPage* second = first ? first->GetNext() : nullptr;
    ASSERT_NE(second, nullptr);
    ASSERT_NE(0, second->GetSlideInfo()->wEffect & 0xFF);
    tag_SLIDEINFO info = *first->GetSlideInfo();
    info.wEffect = second->GetSlideInfo()->wEffect;
    first->SetSlideInfo(&info, 0);
    session.PumpUntilIdle();

    // F5 alone: the reads begin at once, without the whole-screen check a step makes, which
    // would outlast the transition.
    session.Key(VK_F5);
    epPlayView* play = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (play = ActivePlayView()) != nullptr; }, 10000)) << "no show started";
    const HWND show = play->m_hWnd;
    const RECT placed = WindowRectOf(show);
    const POINT middle{(placed.right - placed.left) / 2, (placed.bottom - placed.top) / 2};
    auto centre = [&]() { return ShownPixel(show, placed, middle); };
    int settled = 0;
    const std::vector<DWORD> seen = SamplesUntilSettled(
        centre, [](DWORD p) { return RedOf(p) > 240 && GreenOf(p) < 15 && BlueOf(p) < 15; }, settled);
    Shot("first-page", show);
    ASSERT_GE(settled, 8) << "the middle did not settle on the first page's red";
    int between = 0;
    for (size_t i = 0; i < seen.size(); i++)
    {
        const int r = RedOf(seen[i]);
        between += r > 30 && r < 225 ? 1 : 0;
        // Only the red comes in: never back towards dark, no white, no other colour.
        if (i > 0)
        {
            EXPECT_GE(r, RedOf(seen[i - 1]) - 6) << "sample " << i << std::hex << " " << seen[i];
        }
        EXPECT_LT(GreenOf(seen[i]), 16) << "sample " << i << std::hex << " " << seen[i];
        EXPECT_LT(BlueOf(seen[i]), 16) << "sample " << i << std::hex << " " << seen[i];
    }
    EXPECT_GT(between, 0) << "the first page cut in: " << seen.size() << " samples";
    elfPPage* now = play->GetActivePage();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(0, now->GetPPage());

    EndShow();
}
