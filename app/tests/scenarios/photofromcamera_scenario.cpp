// A new user puts a photo frame on a page from the ribbon's Photo button and double-clicks it in
// the editor: the camera dialog opens, "拍一张" takes a picture and OK puts it into the frame,
// which the page then shows; Ctrl+Z empties the frame again. The machine has no camera: the
// program's camera road is given the test pattern, and the default camera format names it.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <set>

#include "app/dialogs/page/epdlgcamerasetup.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/slideshow/xcamerasource.h"
#include "app/view/epdocview.h"
#include "document/brushes/escamera.h"
#include "document/brushes/escameractrl.h"
#include "document/canvas/escanvas.h"
#include "document/edit/estextui.h"
#include "document/segments/essegmedia.h"
#include "document/shapes/esshapeholder.h"
#include "document/tables/esintext.h"
#include "document/text/eschrobj.h"
#include "document/text/estextline.h"

using scenario::Scenario;

namespace
{

// How many of the test pattern's bar colours show in the area.
int BarColours(const ui::Image& shot, const RECT& area)
{
    std::set<int> hues;
    for (int y = (int)area.top + 2; y < (int)area.bottom - 2; y += 2)
        for (int x = (int)area.left + 2; x < (int)area.right - 2; x += 2)
            if (x >= 0 && y >= 0 && x < shot.width() && y < shot.height())
                if (const int h = scenario::BarHue(shot.Pixel(x, y) | 0xFF000000); h > 0) hues.insert(h);
    return (int)hues.size();
}

// The photo frame of a canvas standing in the caret's line.
esShapeHolder* PhotoAtCaret(esTextUI* ui)
{
    esTextLine* line = ui ? ui->caret().Owner() : nullptr;
    for (int i = 0; line && i < line->length(); i++)
        if (esChrObj* obj = line->GetChrObj(i); obj && obj->type() == 64)
            if (esShapeBase* s =
                    scenario::FirstShapeWithSeg(static_cast<esEmbedder*>(obj)->GetCanvas(), esSegPhoto::ID()))
                return static_cast<esShapeHolder*>(s);
    return nullptr;
}
} // namespace

TEST_F(Scenario, PhotoFromCamera)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    HWND viewWnd = ActiveView();
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabInsert));
    ASSERT_TRUE(WaitUntil([&] { return MainToolButton(epcmd::kPhoto) != nullptr; }, 3000));
    ASSERT_TRUE(ClickMainToolButtonFace(epcmd::kPhoto)) << "the Photo button is not there to click";
    session.Advance(400);
    session.PumpUntilIdle();
    esShapeHolder* photo = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (photo = PhotoAtCaret(doc->m_pDocument->GetTextUI())) != nullptr; }, 3000))
        << "the button made no photo frame";
    auto* frame = static_cast<esSegPhoto*>(photo->GetSeg());

    // No camera here: the test pattern stands in for one, at the default format.
    if (!XCameraSource::IsAvailable(1)) GTEST_SKIP() << "GStreamer's test pattern is not installed";
    const esCameraFormat saved = GetDefaultCameraFormat();
    XCameraSource::Install(1);
    esCameraCtrl::SetDeviceLister([](zTypedPtrArray<esCameraDevice>* devices) {
        auto* pattern = new esCameraDevice(u"Test Pattern");
        pattern->AddFormat(320, 240, 24);
        devices->Add(pattern);
    });
    GetDefaultCameraFormat() = esCameraFormat(u"Test Pattern", 320, 240, 24);
    struct Restore
    {
        esCameraFormat format;
        ~Restore()
        {
            GetDefaultCameraFormat() = format;
            esCamera::SetSourceFactory(nullptr);
            esCameraCtrl::SetDeviceLister(nullptr);
        }
    } restore{saved};

    // The frame stands in the text's first line.
    const RECT line = FirstLineOnFrame(doc);
    const RECT onFrame = ViewOnFrame();
    ASSERT_GT(line.right - line.left, 40);
    RECT area{line.left + 4, line.top + 4, line.right - 4, line.bottom - 4};
    EXPECT_EQ(BarColours(Shot("photo-empty"), area), 0) << "the empty frame shows a picture";
    const POINT inside{(line.left + line.right) / 2 - onFrame.left, (line.top + line.bottom) / 2 - onFrame.top};

    // A first click takes the frame's canvas, a second the frame; a double click on it then
    // opens the camera.
    epUIViewAgent* agent = ActiveDocView()->GetAgent();
    for (int i = 0; i < 2; ++i)
    {
        QuickClick(viewWnd, inside);
        session.Advance(1000);
        session.PumpUntilIdle();
    }
    ASSERT_NE(agent->GetActiveCanvas(), nullptr);
    ASSERT_EQ(agent->GetActiveCanvas()->GetActive(), photo) << "two clicks did not select the frame";
    bool asked = false;
    session.OnModal(IDD_CAMERA_SETUP, [&](HWND) {
        asked = true;
        // The dialog came up on the second press: the hand lets the button go first.
        if (ui::InputRoad* road = session.Road())
        {
            POINT at = inside;
            ::ClientToScreen(viewWnd, &at);
            road->Mouse(WM_LBUTTONUP, at, 0);
            road->Settle();
        }
        session.Click(IDC_CAMERA_SHOOT);
        session.Click(IDOK);
    });
    session.DoubleClick(viewWnd, inside);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    ASSERT_TRUE(asked) << "the double click opened no camera dialog";
    ASSERT_NE(frame->GetImage(), nullptr) << "the frame took no picture";
    ui::Image shot;
    EXPECT_TRUE(WaitUntil([&] {
        shot = Shot("photo-taken");
        return BarColours(shot, area) >= 4;
    }, 5000)) << "the page does not show the photo";

    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(frame->GetImage(), nullptr) << "Ctrl+Z left the photo";
    EXPECT_EQ(BarColours(Shot("photo-undone"), area), 0) << "the photo still shows after Ctrl+Z";
    ASSERT_TRUE(SaveAs(UserFile("photo.qrd")));
    EXPECT_EQ(Finish(), 0);
}
