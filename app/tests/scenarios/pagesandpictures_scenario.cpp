// A user works with a picture on a drawing page: a grey picture pasted onto the page, the Graphics
// tab's brightness slider dragged to the right makes its pixels lighter and one Ctrl+Z brings
// them back; the Drawing tab's reference-line drop-down sets the kind chosen there; Q saves the
// page as a PNG through the save and picture-options dialogs, and the file decodes to the page's
// size.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/dialogs/page/epdlgimagesaveoption.h"
#include "app/shell/eptoolbartabs.h"
#include "app/tests/scenarios/clippicture.h"
#include "app/view/epdocview.h"
#include "base/zsystem.h"
#include "document/brushes/esimagemodifiers.h"
#include "document/canvas/escanvas.h"
#include "document/doc/espagelist.h"
#include "document/segments/esrefline.h"
#include "document/shapes/esshapebase.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xprofile.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
constexpr UINT kMainBar = 20000;
constexpr UINT kBrightness = 1084;
constexpr UINT kAdjust = 1095;
constexpr UINT kReferenceLines = 1129;
constexpr UINT kReferenceKind1 = 1134;
constexpr BYTE kGrey = 110;

std::unique_ptr<Gdiplus::Bitmap> GreyPicture()
{
    auto picture = std::make_unique<Gdiplus::Bitmap>(160, 100, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 160; ++x) picture->SetPixel(x, y, Gdiplus::Color(255, kGrey, kGrey, kGrey));
    return picture;
}

// The picture shape on the canvas (the first child whose modifiers bind), or null.
esShapeBase* PictureOn(esCanvas* canvas)
{
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        if (esImageModifiers(s).IsValid()) return s;
    return nullptr;
}

// The mean level of the pixels inside the area, which the picture covers (0 when it is empty).
int GreyLevel(const ui::Image& shot, const RECT& area)
{
    long sum = 0, n = 0;
    for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, shot.height()); ++y)
        for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, shot.width()); ++x)
        {
            const DWORD p = shot.Pixel(x, y);
            sum += (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
            ++n;
        }
    return n ? (int)(sum / n) : 0;
}
} // namespace

TEST_F(Scenario, PagesAndPictures)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(NewDocument(), nullptr);
    esCanvas* canvas = AddDrawingSection();
    ASSERT_NE(canvas, nullptr);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    epUIViewAgent* agent = view->GetAgent();

    // The picture pasted onto the drawing page.
    const std::unique_ptr<Gdiplus::Bitmap> grey = GreyPicture();
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ASSERT_NE(::SetClipboardData(CF_DIB, scenario::DibOf(grey.get())), nullptr);
    ::CloseClipboard();
    ::SetFocus(view->GetSafeHwnd());
    Key('V', ui::kCtrl);
    ASSERT_TRUE(WaitUntil([&] { return PictureOn(agent->GetActiveCanvas()) != nullptr; }, 5000))
        << "Ctrl+V put no picture on the drawing page";
    canvas = agent->GetActiveCanvas();
    esShapeBase* picture = PictureOn(canvas);
    ASSERT_NE(picture, nullptr);
    session.PumpUntilIdle();
    ASSERT_TRUE(canvas->IsSelected(picture)) << "the pasted picture is selected";
    const RECT onFrame = DocRectOnFrame(agent, picture->GetSolidRect(1));
    const LONG dx = (onFrame.right - onFrame.left) / 5, dy = (onFrame.bottom - onFrame.top) / 5;
    const RECT inner{onFrame.left + dx, onFrame.top + dy, onFrame.right - dx, onFrame.bottom - dy};
    const ui::Image before = Shot("picture-pasted");
    ASSERT_TRUE(before.valid());
    const int levelBefore = GreyLevel(before, inner);
    EXPECT_NEAR(levelBefore, kGrey, 20) << "the pasted picture shows its grey";

    // The brightness slider dragged to the right on the Graphics tab.
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabGraphics));
    // The sliders stand under Adjust: a click on it opens its buttons in the bar.
    xToolbarButton* tune = MainToolButton(kBrightness);
    HWND bar = main->GetDockManager()->GetDockBar(kMainBar)->GetPanelWnd()->GetSafeHwnd();
    if (!tune)
    {
        ASSERT_TRUE(ClickMainToolButton(kAdjust));
        WaitUntil([&] { return MainToolButton(kBrightness) != nullptr; }, 3000);
        tune = MainToolButton(kBrightness);
    }
    Shot("adjust-open");
    ASSERT_NE(tune, nullptr) << "the brightness slider shows";
    ASSERT_TRUE(WaitUntil([&] { return !(tune->GetFlags() & 0x4); }, 3000)) << "the slider stays disabled";
    Shot("graphics-tab");
    const zRect face = tune->GetButtonRect();
    const int centre = face.right - zPixel(32) - (100 + zPixel(6)) / 2;
    const int y = (face.top + face.bottom) / 2;
    HeldDrag(bar, POINT{centre, y}, {{centre + 4, y}, {centre + 8, y}, {centre + 12, y}, {centre + 16, y}}, 300);
    session.PumpUntilIdle();
    EXPECT_GE(esImageModifiers(picture).GetBright(), 10) << "the drag lightened the picture";
    const ui::Image lighter = Shot("picture-lighter");
    ASSERT_TRUE(lighter.valid());
    EXPECT_GT(GreyLevel(lighter, inner), levelBefore + 20) << "the picture's pixels are lighter";
    EXPECT_TRUE(lighter.SavePng(testsupport::OutputDir() + "/picture-adjusted.png"));

    // One Ctrl+Z takes the whole drag back.
    ::SetFocus(view->GetSafeHwnd());
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(esImageModifiers(picture).GetBright(), 0);
    const ui::Image undone = Shot("picture-undone");
    EXPECT_NEAR(GreyLevel(undone, inner), levelBefore, 3) << "one undo restores the pixels";

    // The reference-line drop-down sets the kind chosen in it.
    esRefLine* lines = agent->GetPageList()->GetRefLine();
    ASSERT_NE(lines, nullptr);
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabDrawing));
    EXPECT_TRUE(ChooseInMainToolMenu(kReferenceLines, kReferenceKind1));
    session.PumpUntilIdle();
    EXPECT_EQ((lines->GetRefLine() & ES_REFLINE_MODE) >> 8, 1u) << "kind 1 chosen";

    // With nothing selected Q saves the page as a PNG through both dialogs; the file is the
    // page's size.
    ClickAwayFromShapes(view->GetSafeHwnd(), POINT{600, 400});
    ASSERT_EQ(canvas->GetActive(), nullptr) << "the click dropped the selection";
    const std::string path = UserFile("page.png");
    xProfile().WriteInt(u"Settings", u"ImgDpi", 100);
    std::unique_ptr<Gdiplus::Bitmap> page(agent->GetPageList()->CreateBitmap(-1, 100, 1));
    ASSERT_NE(page, nullptr);
    session.AnswerFileDialog([&](HWND dialog) { session.FileDialogChoose(dialog, testsupport::U16(path)); });
    session.OnModal(IDD_IMAGE_SAVE_OPTION, [&](HWND) { session.Click(IDOK); });
    ::SetFocus(view->GetSafeHwnd());
    Key('Q');
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    std::unique_ptr<Gdiplus::Image> saved(Gdiplus::Image::FromFile(testsupport::U16(path).c_str()));
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->GetLastStatus(), Gdiplus::Ok) << "the saved file decodes";
    EXPECT_EQ(saved->GetWidth(), page->GetWidth());
    EXPECT_EQ(saved->GetHeight(), page->GetHeight());

    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
