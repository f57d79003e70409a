// A teacher puts a video on a page (a red clip kept beside the document), saves, opens it again
// and plays it with F5: the video shows its black cover with the play button's light triangle
// in the middle of the played page; a click on the button plays it, the cover fades out and the
// clip's red picture fills the video's place. Escape ends the show. Pixels are read from the
// screen, on the headless screen and through the X server.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/scenarios/testclip.h"


#include <algorithm>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/slideshow/epplayview.h"
#include "app/tests/scenarios/colourbox.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/segments/essegmedia.h"
#include "document/shapes/esshapeholder.h"

using scenario::Box;
using scenario::BlueOf;
using scenario::GreenOf;
using scenario::RedOf;
using scenario::Scenario;

namespace
{
bool Black(DWORD p)
{
    return RedOf(p) < 12 && GreenOf(p) < 12 && BlueOf(p) < 12;
}
bool Red(DWORD p)
{
    return RedOf(p) > 200 && GreenOf(p) < 60 && BlueOf(p) < 60;
}
} // namespace

TEST_F(Scenario, SlideshowMedia)
{
    ASSERT_TRUE(Start());
    const std::string made = scenario::MakeTestClip(UserFile("clip.mkv"), 50, "red", "appsink");
    if (!made.empty()) GTEST_SKIP() << "the test clip cannot be made: " << made;
    DrawingDesk desk;
    epDoc* doc = nullptr;
    ASSERT_TRUE(NewDrawingDesk(desk, DrawOn::FirstPage, &doc));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    const RECT frame = CanvasRectAt(agent, canvas, client, {30, 30}, {70, 60});
    // The video names its file in the document's folder.
    auto* holder = new esShapeHolder(ES_SEG_HOLDER_VIDEO, 0, &frame);
    canvas->AddItem(holder, 1);
    holder->ConvertToVideo(u"\\clip.mkv");
    holder->RecalcLayout();
    doc->SetModifiedFlag(TRUE);
    agent->Invalidate();
    session.PumpUntilIdle();
    epDoc* again = SaveNewAndReopen(UserFile("media.qrd"));
    ASSERT_NE(again, nullptr);
    session.PumpUntilIdle();

    epPlayView* const play = StartShow();
    ASSERT_NE(play, nullptr) << "no show started";
    const HWND show = play->m_hWnd;
    zRect page = play->GetStage()->GetCurLamp()->GetPageRectOnView();
    ASSERT_GT(page.Height(), 0);
    // Inside the page's edge lines.
    page.DeflateRect(4, 4);
    // The cover: black inside the played page, with the button's light triangle in its middle.
    ui::Image shot;
    Box cover;
    // Black pixels whose neighbours 3 pixels away are black too: the cover, not the page's
    // edge lines.
    auto coverOnPage = [&]() {
        Box found;
        auto black = [&](int x, int y) { return Black(shot.Pixel(x, y) | 0xFF000000); };
        for (int y = std::max(3, (int)page.top); y < std::min(shot.height() - 3, (int)page.bottom); y++)
            for (int x = std::max(3, (int)page.left); x < std::min(shot.width() - 3, (int)page.right); x++)
                if (black(x, y) && black(x - 3, y) && black(x + 3, y) && black(x, y - 3) && black(x, y + 3))
                {
                    found.left = std::min(found.left, x);
                    found.right = std::max(found.right, x);
                    found.top = std::min(found.top, y);
                    found.bottom = std::max(found.bottom, y);
                    found.n++;
                }
        return found;
    };
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = Shot("media-idle", show);
            cover = coverOnPage();
            // Not the whole page (a show may start from black), and with the button drawn.
            if (cover.Width() <= 100 || cover.Height() <= 60 || cover.Width() > page.Width() * 9 / 10) return false;
            return RedOf(shot.Pixel(cover.CentreX(), (cover.top + cover.bottom) / 2) | 0xFF000000) > 90;
        },
        10000))
        << "no cover on the page: " << cover.Width() << " x " << cover.Height();
    ASSERT_FALSE(cover.Empty());
    const POINT centre{cover.CentreX(), (cover.top + cover.bottom) / 2};
    const DWORD button = shot.Pixel(centre.x, centre.y) | 0xFF000000;
    EXPECT_GT(RedOf(button), 90) << "the play button's triangle: " << std::hex << button;
    EXPECT_LT(RedOf(button), 200) << "drawn translucent over the cover";
    EXPECT_EQ(RedOf(button), BlueOf(button)) << "white over black";
    EXPECT_TRUE(Black(shot.Pixel(cover.left + 3, cover.top + 3) | 0xFF000000)) << "the cover's corner";

    // A click on the button plays the clip: its red picture replaces the cover. The show's frame
    // pacing sleeps on the program clock and so moves it: a press and a release sent apart, with
    // the X server's round trip waited for between them, reach the stage as a long press, which
    // plays nothing. A hand's quick click sends both at once.
    // Beside the pointer the stage draws at the click.
    const bool playing = TapShowUntil(show, centre, "media-playing", shot,
                                      [&](const ui::Image& seen)
                                      {
                                          return Red(seen.Pixel(centre.x - 40, centre.y - 40) | 0xFF000000) &&
                                                 Red(seen.Pixel(centre.x + 40, centre.y + 40) | 0xFF000000);
                                      });
    EXPECT_TRUE(playing) << "the clip's picture is not on the screen";

    EndShow();
}
