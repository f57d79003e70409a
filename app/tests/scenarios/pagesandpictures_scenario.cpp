// A user works with a picture on a drawing page: a grey picture pasted onto the page, the Graphics
// tab's brightness slider dragged to the right makes its pixels lighter and one Ctrl+Z brings
// them back; the Drawing tab's reference-line drop-down sets the kind chosen there; Q saves the
// page as a PNG through the save and picture-options dialogs, and the file decodes to the page's
// size and pixels. On the View tab the user switches snapping to guides on, adds a guide through
// its dialog and drops the picture next to it: the picture's edge lands on the guide. A text box
// drawn with its tool opens its editor on a double click. The Page tab's colour scheme with its
// colours exchanged recolours the paper; last its format-page mode brings the master pages'
// pane forward, and pressed again the page list's.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/dialogs/page/epdlgaddguides.h"
#include "app/dialogs/page/epdlgimagesaveoption.h"
#include "app/dialogs/shape/epdlgcolorscheme.h"
#include "app/dialogs/shape/eptabtextbox.h"
#include "app/panes/eppagebars.h"
#include "app/shell/epmainframe.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/tests/scenarios/clippicture.h"
#include "app/view/epdocview.h"
#include "base/zsystem.h"
#include "document/brushes/esimagemodifiers.h"
#include "document/canvas/escanvas.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegtext.h"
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
#include "ui/frame/xtoolbarcontainer.h"

using scenario::Scenario;

namespace
{
constexpr UINT kMainBar = 20000;
constexpr BYTE kGrey = 110;
constexpr DWORD kGuideSnapBit = 1024;
constexpr DWORD kGridSnapBit = 0x4000000;
constexpr UINT kGridPoints = 34701;
constexpr DWORD kGridPointsBit = 2048;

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

// The share of sampled pixels (every third in each direction) whose channels differ by more
// than 24 levels; 1 when the sizes differ.
double DifferingShare(Gdiplus::Bitmap& a, Gdiplus::Bitmap& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return 1;
    long differ = 0, n = 0;
    for (UINT y = 0; y < a.GetHeight(); y += 3)
        for (UINT x = 0; x < a.GetWidth(); x += 3)
        {
            Gdiplus::Color p, q;
            a.GetPixel((INT)x, (INT)y, &p);
            b.GetPixel((INT)x, (INT)y, &q);
            ++n;
            if (std::abs(p.GetR() - q.GetR()) > 24 || std::abs(p.GetG() - q.GetG()) > 24 ||
                std::abs(p.GetB() - q.GetB()) > 24)
                ++differ;
        }
    return n ? (double)differ / (double)n : 1;
}

// The first text box on the canvas, or null.
esSegText* TextBoxOn(esCanvas* canvas)
{
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        if (s->GetSeg() && s->GetSeg()->type() == ES_SEG_TEXT) return static_cast<esSegText*>(s->GetSeg());
    return nullptr;
}

bool NearWhite(DWORD p)
{
    return ((p >> 16) & 0xFF) > 235 && ((p >> 8) & 0xFF) > 235 && (p & 0xFF) > 235;
}
} // namespace

TEST_F(Scenario, PagesAndPictures)
{
    ASSERT_NE(StartWithNewDocument(), nullptr);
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
    xToolbarButton* tune = MainToolButton(epcmd::kBrightness);
    HWND bar = main->GetDockManager()->GetDockBar(kMainBar)->GetPanelWnd()->GetSafeHwnd();
    if (!tune)
    {
        ASSERT_TRUE(ClickMainToolButton(epcmd::kAdjust));
        WaitUntil([&] { return MainToolButton(epcmd::kBrightness) != nullptr; }, 3000);
        tune = MainToolButton(epcmd::kBrightness);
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

    // The reference-line drop-down sets the kind chosen in it: Reference Lines 4 is kind 1, the
    // drop-down's own command kind 0.
    esRefLine* lines = agent->GetPageList()->GetRefLine();
    ASSERT_NE(lines, nullptr);
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabDrawing));
    EXPECT_TRUE(ChooseInMainToolMenu(epcmd::kReferenceLines, epcmd::kReferenceLines4));
    session.PumpUntilIdle();
    EXPECT_EQ((lines->GetRefLine() & ES_REFLINE_MODE) >> 8, 1u) << "kind 1 chosen";
    Shot("reference-kind-1");
    // Back to the plain kind, whose guides stand upright.
    // The drop-down now shows kind 1 as its face.
    const UINT dropDown =
        MainToolButton(epcmd::kReferenceLines) ? epcmd::kReferenceLines : epcmd::kReferenceLines4;
    EXPECT_TRUE(ChooseInMainToolMenu(dropDown, epcmd::kReferenceLines));
    session.PumpUntilIdle();
    EXPECT_EQ((lines->GetRefLine() & ES_REFLINE_MODE) >> 8, 0u) << "kind 0 chosen";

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
    {
        Gdiplus::Bitmap file(testsupport::U16(path).c_str());
        ASSERT_EQ(file.GetLastStatus(), Gdiplus::Ok);
        EXPECT_LT(DifferingShare(file, *page), 0.01) << "the file holds the page's pixels";
    }

    // Snapping to guides switched off and on again with the View tab's Guides button.
    HWND viewWnd = view->GetSafeHwnd();
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabView));
    ASSERT_NE(MainToolButton(epcmd::kGuides), nullptr) << "the View tab holds the Guides button";
    if (esSnapManager::GetSnapOption() & kGuideSnapBit)
    {
        ASSERT_TRUE(ClickMainToolButtonFace(epcmd::kGuides));
        ASSERT_FALSE(esSnapManager::GetSnapOption() & kGuideSnapBit) << "the button switched snapping to guides off";
    }
    ASSERT_TRUE(ClickMainToolButtonFace(epcmd::kGuides));
    ASSERT_TRUE(esSnapManager::GetSnapOption() & kGuideSnapBit) << "the button switched snapping to guides on";
    // The grid's snapping and the alignment to grid points off, so that only the guide can
    // pull the picture.
    if (esSnapManager::GetSnapOption() & kGridSnapBit)
    {
        ASSERT_TRUE(ClickMainToolButton(epcmd::kGridSnapping));
        ASSERT_FALSE(esSnapManager::GetSnapOption() & kGridSnapBit) << "the Grid Snapping box switched it off";
    }
    if (esSnapManager::GetSnapOption() & kGridPointsBit)
    {
        SendUnlessClicked(ReachableMainToolButton(kGridPoints) && ClickMainToolButton(kGridPoints), kGridPoints);
        ASSERT_FALSE(esSnapManager::GetSnapOption() & kGridPointsBit) << "the grid points' switch turned them off";
    }

    // A vertical guide at 6.13 cm, off the grid's steps, from the Guides menu's dialog.
    esRefLine* guides = canvas->GetRefLine();
    ASSERT_NE(guides, nullptr);
    const size_t guidesBefore = guides->GetLines(0).size();
    const zRect pictureBox = picture->GetSolidRect(1);
    bool guideAsked = false;
    session.OnModal(IDD_ADD_GUIDES, [&](HWND) {
        guideAsked = true;
        session.Click(IDC_GUIDE_VERTICAL);
        session.Edit(IDC_GUIDE_POSITION).Type(u"6.13");
        session.Click(IDOK);
    });
    if (!ChooseInMainToolMenu(epcmd::kGuides, epcmd::kAddGuides)) SendUnlessClicked(false, epcmd::kAddGuides);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    ASSERT_TRUE(guideAsked) << "the add-guide dialog did not open";
    ASSERT_EQ(guides->GetLines(0).size(), guidesBefore + 1) << "one vertical guide more";
    // The guide stands in the canvas's own coordinates; the picture's box is the page's.
    Gdiplus::Point guideAt(guides->GetLines(0).back(), 0);
    canvas->ToExternal(&guideAt, 1);
    const int guideX = guideAt.X;
    Shot("guide-added");

    // The picture dragged so that its left edge stops three pixels short of the guide: it
    // lands on it.
    const RECT pictureOnFrame = DocRectOnFrame(agent, pictureBox);
    const RECT guideOnFrame = DocRectOnFrame(agent, zRect(guideX, pictureBox.top, guideX + 1, pictureBox.bottom));
    const RECT viewOnFrame = ViewOnFrame();
    const LONG shift = guideOnFrame.left - pictureOnFrame.left - 3;
    const POINT grab{(pictureOnFrame.left + pictureOnFrame.right) / 2 - viewOnFrame.left,
                     (pictureOnFrame.top + pictureOnFrame.bottom) / 2 - viewOnFrame.top};
    std::vector<POINT> moves;
    for (int k = 1; k <= 6; k++) moves.push_back(POINT{grab.x + shift * k / 6, grab.y + k});
    HeldDrag(viewWnd, grab, moves, 300);
    session.PumpUntilIdle();
    const zRect dropped = picture->GetSolidRect(1);
    EXPECT_NE(dropped.left, pictureBox.left) << "the drag moved the picture";
    EXPECT_NEAR(dropped.left, guideX, 2) << "the picture's edge landed on the guide";
    Shot("picture-on-guide");

    // A text box drawn with its tool; a double click inside opens its editor.
    ClickAwayFromShapes(viewWnd, POINT{600, 400});
    RECT client;
    ::GetClientRect(viewWnd, &client);
    const POINT boxFrom{client.right * 55 / 100, client.bottom * 60 / 100};
    const POINT boxTo{client.right * 80 / 100, client.bottom * 72 / 100};
    const POINT boxMiddle{(boxFrom.x + boxTo.x) / 2, (boxFrom.y + boxTo.y) / 2};
    DrawWithTool(viewWnd, epcmd::kText, boxFrom, boxTo);
    esSegText* textBox = TextBoxOn(agent->GetActiveCanvas());
    ASSERT_NE(textBox, nullptr) << "the text box tool made no box";
    bool editorShown = false;
    session.OnModal(IDD_EPDLGTEXTBOX, [&](HWND dialog) {
        // The dialog came up on the second press: the hand lets the button go before it types.
        if (ui::InputRoad* road = session.Road())
        {
            POINT at = boxMiddle;
            ::ClientToScreen(viewWnd, &at);
            road->Mouse(WM_LBUTTONUP, at, 0);
            road->Settle();
        }
        editorShown = true;
        HWND edit = ::GetDlgItem(dialog, IDC_TEXTBOX_TEXT);
        ASSERT_NE(edit, nullptr);
        ui::EditControl(session, edit).Type(u"Scale");
        session.Click(IDOK);
    });
    session.DoubleClick(viewWnd, boxMiddle);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_TRUE(editorShown) << "the double click opened no editor";
    EXPECT_EQ(std::u16string(textBox->text().GetString(), (size_t)textBox->text().GetLength()), u"Scale");

    // The Page tab's colour scheme: a favourite with its dark and bright colours exchanged
    // turns the white paper into the scheme's dark colour.
    ClickAwayFromShapes(viewWnd, POINT{600, 400});
    const POINT paper{(pictureOnFrame.left + pictureOnFrame.right) / 2, pictureOnFrame.bottom + 40};
    const ui::Image plain = Shot("paper-before-scheme");
    ASSERT_TRUE(NearWhite(plain.Pixel(paper.x, paper.y))) << std::hex << plain.Pixel(paper.x, paper.y);
    bool schemeShown = false;
    session.OnModal([](HWND d) { return dynamic_cast<epDlgColorScheme*>(CWnd::FromHandlePermanent(d)) != nullptr; },
                    [&](HWND d) {
                        auto* dialog = dynamic_cast<epDlgColorScheme*>(CWnd::FromHandlePermanent(d));
                        schemeShown = true;
                        const HWND tabs = dialog->m_tab.GetSafeHwnd();
                        RECT item{};
                        ::SendMessageW(tabs, TCM_GETITEMRECT, 2, (LPARAM)&item);
                        session.Click(tabs, scenario::Centre(item));
                        session.PumpUntilIdle();
                        session.Click(::GetDlgItem(dialog->GetEditor()->GetSafeHwnd(), IDC_CSCHEME_SWAP), POINT{4, 6});
                        session.PumpUntilIdle();
                        EXPECT_TRUE(dialog->GetWorkingScheme()->IsSwap()) << "the exchange box ticked";
                        session.Click(IDOK);
                    });
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabPage));
    ASSERT_NO_FATAL_FAILURE(ClickPageTabButton(epcmd::kColourScheme, "Colour Scheme"));
    ASSERT_TRUE(schemeShown) << "the colour scheme dialog did not open";
    const ui::Image recoloured = Shot("paper-after-scheme");
    ASSERT_TRUE(recoloured.valid());
    EXPECT_FALSE(NearWhite(recoloured.Pixel(paper.x, paper.y)))
        << std::hex << recoloured.Pixel(paper.x, paper.y) << ": the paper kept its white";
    EXPECT_TRUE(recoloured.SavePng(testsupport::OutputDir() + "/page-colour-scheme.png"));

    // The Page tab's format-page mode: pressed, the side strip brings the master pages forward;
    // pressed again, the page is written in again and the page list comes forward.
    epFrontPageBar* pageBar = main->GetFrontPageBar();
    epMstPageBar* masterBar = main->GetMasterPageBar();
    ASSERT_NE(pageBar, nullptr);
    ASSERT_NE(masterBar, nullptr);
    auto* strip = dynamic_cast<xToolbarContainer*>(pageBar->GetParent());
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(masterBar->GetParent(), pageBar->GetParent()) << "the two panes share one strip";
    esPageList* modes = view->GetAgent()->GetPageList();
    // While the format page is edited, the Graphics tab's page-shape tool draws a placeholder
    // onto the format page's own canvas, and the page shows it.
    auto drawPlaceholder = [&] {
        esCanvas* formatCanvas = agent->GetActiveCanvas();
        ASSERT_NE(formatCanvas, nullptr) << "the format page offers no canvas";
        auto holders = [&] {
            int n = 0;
            for (esShapeBase* s = formatCanvas->GetFirstChild(); s; s = s->GetNext()) n += s->IsPlaceHolder();
            return n;
        };
        const int before = holders();
        ASSERT_TRUE(ShowMainToolPage(eptabs::kTabGraphics));
        xToolbarButton* shapeButton = MainToolButton(epcmd::kPageShape4);
        ASSERT_NE(shapeButton, nullptr) << "no page-shape button on the Graphics tab";
        WaitUntil([&] { return !(shapeButton->GetFlags() & 0x4); }, 3000);
        SendUnlessClicked(ReachableMainToolButton(epcmd::kPageShape4) && ClickMainToolButton(epcmd::kPageShape4),
                          epcmd::kPageShape4);
        session.PumpUntilIdle();
        ASSERT_EQ(agent->GetActiveTool(), 0x8000000 | 0xAFFF) << "the page-shape tool is not armed";
        const POINT from{client.right * 20 / 100, client.bottom * 20 / 100};
        const POINT to{client.right * 45 / 100, client.bottom * 40 / 100};
        const ui::Image empty = Shot("format-page-empty");
        session.Drag(viewWnd, from, to);
        EndShape(viewWnd, to);
        session.PumpUntilIdle();
        EXPECT_EQ(holders(), before + 1) << "no placeholder on the format page's canvas";
        const ui::Image drawn = Shot("format-page-placeholder");
        ASSERT_TRUE(empty.valid() && drawn.valid());
        const RECT viewOn = ViewOnFrame();
        const int ox = viewOn.left, oy = viewOn.top;
        int changed = 0;
        for (int y = from.y; y <= to.y; ++y)
            for (int x = from.x; x <= to.x; ++x) changed += empty.Pixel(ox + x, oy + y) != drawn.Pixel(ox + x, oy + y);
        EXPECT_GT(changed, 50) << "the placeholder is not drawn";
        // Ctrl+Z takes it off the format page again.
        ClickAwayFromShapes(viewWnd, POINT{600, 400});
        Key('Z', ui::kCtrl);
        session.PumpUntilIdle();
        EXPECT_EQ(holders(), before) << "Ctrl+Z left the placeholder";
    };
    for (int press = 0; press < 2; ++press)
    {
        ClickAwayFromShapes(viewWnd, POINT{600, 400});
        ASSERT_TRUE(ShowMainToolPage(eptabs::kTabPage));
        SendUnlessClicked(ReachableMainToolButton(epcmd::kContinuousPages) &&
                              ClickMainToolButton(epcmd::kContinuousPages),
                          epcmd::kContinuousPages);
        session.PumpUntilIdle();
        EXPECT_EQ(modes->GetPageMode(), press ? 0 : 4) << "press " << press + 1;
        EXPECT_EQ(strip->GetActiveTabPanel(), press ? (xBaseControlPanel*)pageBar : (xBaseControlPanel*)masterBar)
            << "press " << press + 1 << ": the pane brought forward";
        if (press == 0) drawPlaceholder();
    }

    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
