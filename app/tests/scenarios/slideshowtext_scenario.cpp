// A user types a line, pastes a picture another program copied (on the X server a separate
// client owns the clipboard with a PNG; headless the picture lies on the clipboard as a DIB) and
// plays the page with F5: the show's window holds the picture's colour and the text's ink where
// the page holds them; Escape brings the editor back.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "app/shell/epdocument.h"
#include "app/slideshow/epplayview.h"
#include "app/tests/scenarios/clippicture.h"
#include "app/tests/scenarios/xclipowner.h"
#include "app/view/epdocview.h"
#include "document/para/espara.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "graphics/render/egimageaide.h"
#include "ui/frame/xmdiframewnd.h"

using scenario::Scenario;

namespace
{
// Pixels of the picture's strong red, and dark ink pixels, in the area.
int ShowCount(const ui::Image& shot, const RECT& area, bool red)
{
    return scenario::PixelsWhere(shot, area,
                                 [&](DWORD p) { return red ? scenario::IsPictureRed(p) : scenario::DarkerThan(p, 0x50); });
}
} // namespace

TEST_F(Scenario, SlideshowText)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"Played line ");
    ASSERT_TRUE(OfferRedPictureFromOtherProgram());
    Key('V', ui::kCtrl);
    ASSERT_TRUE(WaitUntil([doc] { return scenario::HoldsPicture(doc); }, 5000))
        << "Ctrl+V put no picture into the text";
    otherProgram.reset();
    session.PumpUntilIdle();
    Shot("editor");

    epPlayView* const play = StartShow();
    ASSERT_NE(play, nullptr) << "no show started";
    const HWND show = play->m_hWnd;
    // The page's top quarter inside the window, where the line and the picture are.
    RECT page{};
    ASSERT_TRUE(PlayedPageTop(play, 4, page));
    ui::Image shown;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shown = Shot("show-text-and-picture", show);
            return ShowCount(shown, page, true) >
                       scenario::kRedPictureWidth * scenario::kRedPictureHeight / 8 &&
                   ShowCount(shown, page, false) > 20;
        },
        10000))
        << "the picture (" << ShowCount(shown, page, true) << " red) or the text (" << ShowCount(shown, page, false)
        << " ink) is not on the screen";
    // The text's ink lies left of the picture, as in the editor.
    int inkLeft = INT_MAX, redLeft = INT_MAX;
    for (int y = page.top; y < std::min<int>(page.bottom, shown.height()); ++y)
        for (int x = page.left; x < std::min<int>(page.right, shown.width()); ++x)
        {
            const RECT one{x, y, x + 1, y + 1};
            if (ShowCount(shown, one, false)) inkLeft = std::min(inkLeft, x);
            if (ShowCount(shown, one, true)) redLeft = std::min(redLeft, x);
        }
    EXPECT_LT(inkLeft, redLeft) << "the typed line comes before the picture";

    EndShow();
    session.PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(show)) << "the show's window stays";
    EXPECT_EQ(0, doc->GetDocument()->IsPlaying());
    Shot("editor-after-show");
}
