// A new user puts a photo frame on a page from the ribbon's Photo button, plays the page, taps
// the frame's camera button, sees the camera's live picture in the frame, and takes the photo
// with the shutter: the shutter goes and the picture stays. The machine has no camera: the
// program's camera road is given the test pattern, and the default camera format names it.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <set>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/page/epdlgcamerasetup.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/slideshow/epplayview.h"
#include "app/slideshow/xcamerasource.h"
#include "app/tests/scenarios/colourbox.h"
#include "app/view/epdocview.h"
#include "document/brushes/escamera.h"
#include "document/canvas/escanvas.h"
#include "document/edit/estextui.h"
#include "document/tables/esintext.h"
#include "document/text/eschrobj.h"
#include "document/text/estextline.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/segments/essegmedia.h"
#include "document/shapes/esshapeholder.h"

using namespace scenario;

namespace
{

// How many different bar colours show in the box.
int BarColours(const ui::Image& shot, const Box& box)
{
    std::set<int> hues;
    for (int y = box.top + 4; y < box.bottom - 4; y += 3)
        for (int x = box.left + 4; x < box.right - 4; x += 3)
            if (const int h = scenario::BarHue(shot.Pixel(x, y) | 0xFF000000); h > 0) hues.insert(h);
    return (int)hues.size();
}

// The frame's outline around the page's middle: from a point a little beside the middle (where
// the empty frame's camera button is), out to the first dark pixel each way.
Box FrameAround(const ui::Image& shot, const zRect& page)
{
    const int cx = (int)(page.left + page.right) / 2 + 60, cy = (int)(page.top + page.bottom) / 2 + 60;
    const auto dark = [&](int x, int y) {
        const DWORD p = shot.Pixel(x, y);
        return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 128;
    };
    Box b;
    if (dark(cx, cy)) return b;
    b.left = b.right = cx;
    b.top = b.bottom = cy;
    while (b.left > page.left && !dark(b.left - 1, cy)) b.left--;
    while (b.right < page.right && !dark(b.right + 1, cy)) b.right++;
    while (b.top > page.top && !dark(cx, b.top - 1)) b.top--;
    while (b.bottom < page.bottom && !dark(cx, b.bottom + 1)) b.bottom++;
    b.n = 1;
    return b;
}

esShapeHolder* FirstPhoto(esCanvas* canvas)
{
    return static_cast<esShapeHolder*>(scenario::FirstShapeWithSeg(canvas, esSegPhoto::ID()));
}

// The photo frame of a canvas standing in the caret's line (the controller's own, whether or
// not it is the active one).
esShapeHolder* PhotoAtCaret(esTextUI* ui)
{
    esTextLine* line = ui ? ui->caret().Owner() : nullptr;
    for (int i = 0; line && i < line->length(); i++)
        if (esChrObj* obj = line->GetChrObj(i); obj && obj->type() == 64)
            if (esShapeHolder* photo = FirstPhoto(static_cast<esEmbedder*>(obj)->GetCanvas()))
                return photo;
    return nullptr;
}
} // namespace

TEST_F(Scenario, SlideshowCamera)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    epUIViewAgent* agent = view->GetAgent();
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabInsert));
    // The Photo button puts the frame at the caret of the new document's text, on a canvas of
    // its own.
    ASSERT_TRUE(WaitUntil([&] { return MainToolButton(epcmd::kPhoto) != nullptr; }, 3000));
    // The button's upper face runs it; its lower part opens the camera set-up menu.
    ASSERT_TRUE(ClickMainToolButtonFace(epcmd::kPhoto)) << "the Photo button is not there to click";
    session.Advance(400);
    session.PumpUntilIdle();
    // The new canvas is focused, so the text's own controller is asked where its caret is.
    ASSERT_TRUE(WaitUntil([&] { return PhotoAtCaret(doc->m_pDocument->GetTextUI()) != nullptr; }, 3000))
        << "the button made no photo frame";
    EXPECT_EQ(agent->GetActiveTool(), 0u);
    Key(VK_ESCAPE);
    session.PumpUntilIdle();

    // No camera here: the test pattern stands in for one, at the default format.
    const esCameraFormat saved = GetDefaultCameraFormat();
    GetDefaultCameraFormat() = esCameraFormat(u"Test Pattern", 320, 240, 24);
    if (!XCameraSource::IsAvailable(1)) GTEST_SKIP() << "GStreamer's test pattern is not installed";
    XCameraSource::Install(1);
    struct Restore
    {
        esCameraFormat format;
        ~Restore()
        {
            GetDefaultCameraFormat() = format;
            esCamera::SetSourceFactory(nullptr);
        }
    } restore{saved};

    epPlayView* const play = StartShow();
    ASSERT_NE(play, nullptr) << "no show started";
    const HWND show = play->m_hWnd;
    zRect page = play->GetStage()->GetCurLamp()->GetPageRectOnView();
    ASSERT_GT(page.Height(), 0);
    page.DeflateRect(6, 6);
    // A tall page shows its top part: the frame stands there, at the text's start.
    {
        RECT shown{};
        ::GetClientRect(play->m_hWnd, &shown);
        page.bottom = std::min<LONG>(page.bottom, shown.bottom - 2);
        page.right = std::min<LONG>(page.right, shown.right - 2);
    }
    // The empty frame: its outline on the page, the camera button in its middle.
    ui::Image shot;
    Box frame;
    ASSERT_TRUE(WaitUntil(
        [&] {
            shot = Shot("camera-empty-frame", show);
            frame = FrameAround(shot, page);
            return frame.Width() > 100 && frame.Height() > 60 && frame.left > page.left && frame.right < page.right;
        },
        10000))
        << "no frame on the played page: " << frame.Width() << " x " << frame.Height() << " page " << page.left << ","
        << page.top << "-" << page.right << "," << page.bottom << " shot " << shot.width() << "x" << shot.height() << " px "
        << std::hex << shot.Pixel((page.left + page.right) / 2 + 60, (page.top + page.bottom) / 2 + 60);
    EXPECT_EQ(BarColours(shot, frame), 0) << "the empty frame shows no picture yet";

    // A tap on the camera button in the frame's middle opens the camera into the frame.
    const POINT button{frame.CentreX(), (frame.top + frame.bottom) / 2};
    const bool live = TapShowUntil(show, button, "camera-live", shot,
                                   [&](const ui::Image& seen) { return BarColours(seen, frame) >= 4; });
    ASSERT_TRUE(live) << "the camera's picture did not come into the frame";
    esStage* stage = play->GetStage();
    const POINT shutter = stage->GetShutter().centre;
    EXPECT_LT(shot.Pixel(shutter.x, shutter.y) & 0xFF, 0x90u) << "the dark shutter shows while the camera runs";

    // The shutter takes the photo: the camera closes, the shutter goes, the picture stays.
    const bool taken = TapShowUntil(
        show, shutter, "camera-photo", shot,
        [&](const ui::Image& seen)
        { return (seen.Pixel(shutter.x + stage->GetShutter().radius / 2, shutter.y) & 0xFF) > 0xE0; });
    EXPECT_TRUE(taken) << "the shutter is still shown";
    EXPECT_GE(BarColours(shot, frame), 4) << "the photo stays in the frame";

    EndShow();
}
