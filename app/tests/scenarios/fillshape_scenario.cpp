// A new user fills a rectangle with a hatch: the rectangle drawn with its tool, the object
// property dialog opened on it, the fill picker's brush entry leading to the fill dialog, a hatch
// swatch picked with the mouse, the fill's transparency typed as 37, OK: the rectangle shows the
// hatch see-through, and one Ctrl+Z gives back the empty rectangle. Cancel and Escape in the fill
// dialog change nothing. Then the same hatch again, its transparency chosen this time on the
// transparency field's drop-down scale with a drag of the mouse: the scale shows on the screen
// with its shadow, the release sets the field, and the rectangle shows the hatch at that alpha.
// Before the hatch, a gradient: the fill dialog's Gradient tab, the fourth preset clicked, OK:
// the rectangle runs from dark at its left to light at its right; one Ctrl+Z empties it again.
// Then a picture: the Picture tab's "Other Image" chooses a PNG in the file dialog, OK: the
// rectangle shows the picture's colour; one Ctrl+Z gives the fill before back. Last, the
// textures the program ships: the Texture tab lists and shows them all on this first start, and
// the bricks picked with a wrap mode fill the rectangle; one Ctrl+Z again.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/colourpanelentry.h"

#include <algorithm>
#include <filesystem>

#include "app/dialogs/page/epbrushbutton.h"
#include "app/dialogs/shape/epdlgbrush.h"
#include "app/dialogs/shape/epdlgobjproperty.h"
#include "app/dialogs/shape/eptabbrushgradual.h"
#include "app/dialogs/shape/eptabbrushhach.h"
#include "app/dialogs/shape/eptabbrushpicture.h"
#include "app/dialogs/shape/eptabbrushtexture.h"
#include "app/dialogs/shape/eptabgrapprop.h"
#include "app/shell/epcommandids.h"
#include "app/shell/services/epbrushbuttonvalue.h"
#include "app/view/epdocview.h"
#include "base/zsystem.h"
#include "document/brushes/esbrush.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esimage.h"
#include "document/doc/espagelist.h"
#include "document/segments/esrefline.h"
#include "document/core/esbrushinfo.h"
#include "document/shapes/esshapepath.h"
#include "ui/controls/wqhelpers.h"
#include "graphics/render/egimageaide.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xtransbutton.h"

#include <fstream>

using scenario::Scenario;

namespace
{
esShapePath* RectangleOn(esCanvas* canvas)
{
    return dynamic_cast<esShapePath*>(scenario::FirstShapeOfKind(canvas, 0x4281));
}

// The kind and alpha of the shape's fill; kind 0 for none.
esBrushInfo FillOf(esShapePath* shape)
{
    esBrushInfo info;
    info.Clear();
    if (shape && shape->GetBrush()) shape->GetBrush()->LoadProp(&info);
    return info;
}

// Pixels of the area that are neither the paper nor black: the see-through hatch.
int Tinted(const ui::Image& shot, const RECT& area)
{
    return scenario::PixelsWhere(shot, area,
                                 [](DWORD argb)
                                 {
                                     const int low = (int)std::min({(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF});
                                     return low < 235 && low > 20;
                                 });
}

POINT Centre(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A one-colour PNG file of w x h pixels; false when it could not be written.
bool WritePicture(const std::string& path, int w, int h, Gdiplus::ARGB colour)
{
    Gdiplus::Bitmap bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) bitmap.SetPixel(x, y, Gdiplus::Color(colour));
    HGLOBAL block = eg_gi::ImageAide::GetBitmapData(&bitmap, 7, 90, 0);
    if (!block) return false;
    const char* p = (const char*)GlobalLock(block);
    std::ofstream out(path, std::ios::binary);
    out.write(p, (std::streamsize)GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return (bool)out;
}

// The mean lightness of a column band of the area.
int MeanLuma(const ui::Image& shot, const RECT& area, int fromX, int toX)
{
    long sum = 0, n = 0;
    for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, shot.height()); ++y)
        for (int x = std::max(fromX, 0); x < std::min(toX, shot.width()); ++x)
        {
            const DWORD argb = shot.Pixel(x, y);
            const long r = (long)((argb >> 16) & 0xFF), g = (long)((argb >> 8) & 0xFF), b = (long)(argb & 0xFF);
            sum += (r * 30 + g * 59 + b * 11) / 100;
            ++n;
        }
    return n ? (int)(sum / n) : 0;
}
} // namespace

TEST_F(Scenario, FillShape)
{
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    // The dot grid a selected shape shows is off: the pixels measured here are the shape's.
    ASSERT_TRUE(ViewMarksOff());

    const POINT from{client.right * 35 / 100, client.bottom * 40 / 100};
    const POINT to{client.right * 60 / 100, client.bottom * 80 / 100};
    DrawWithTool(viewWnd, epcmd::kRectangle, from, to);
    esShapePath* rect = RectangleOn(canvas);
    ASSERT_NE(rect, nullptr) << "the rectangle tool made no rectangle";
    if (canvas->GetActive() != rect) canvas->SetSelObj(rect, 3);
    ASSERT_EQ(canvas->GetActive(), rect);
    const BYTE kindBefore = FillOf(rect).m_byType;

    const RECT viewOnFrame = ViewOnFrame();
    const RECT inside{viewOnFrame.left + from.x + (to.x - from.x) / 4, viewOnFrame.top + from.y + (to.y - from.y) / 4,
                      viewOnFrame.left + to.x - (to.x - from.x) / 4, viewOnFrame.top + to.y - (to.y - from.y) / 4};
    const int tintedBefore = Tinted(Shot("rectangle"), inside);

    // The fill road: the picker's panel, its brush entry, the fill dialog; `inFill` runs there,
    // `inPage` on the graphic page once the fill dialog is gone.
    const auto fillRoad = [&](std::function<void(HWND fill)> inFill, bool typeTransparency, int endButton,
                              std::function<void(HWND graphic)> inPage = nullptr)
    {
        session.OnModal(IDD_EPDLGOBJPROPERTY,
                        [&](HWND)
                        {
                            // The shape's own page may come first; the user goes to the first tab.
                            if (!session.Page(IDD_EPTABGRAPPROP)) session.Tab(IDC_OBJPROP_TAB).Select(0);
                            HWND graphic = session.Page(IDD_EPTABGRAPPROP);
                            ASSERT_NE(graphic, nullptr);
                            session.OnModal(IDD_EPDLGBRUSH, [&](HWND fill) { inFill(fill); });
                            HWND picker = ::GetDlgItem(graphic, IDC_GRAP_BRUSH);
                            RECT r;
                            ::GetClientRect(picker, &r);
                            session.Click(picker, Centre(r));
                            // The picker drops the colour panel; its last entry opens the fill dialog.
                            EXPECT_TRUE(testpanel::ChooseColourPanelEntry(session, EP_PANEL_BRUSH)) << "no brush entry in the panel";
                            if (typeTransparency)
                                ui::EditControl(session, ::GetDlgItem(graphic, IDC_GRAP_FILLTRANS)).Type(u"37");
                            if (inPage) inPage(graphic);
                            session.Click(endButton);
                        });
        ::SendMessage(frame, WM_COMMAND, epcmd::kObjectProperties, 0);
        session.ExpectModalsDone();
        session.PumpUntilIdle();
    };

    // Escape keeps the fill dialog open and Cancel ends it; the property dialog's OK then has
    // nothing of the fill to write.
    fillRoad(
        [&](HWND)
        {
            session.Key(VK_ESCAPE);
            EXPECT_NE(session.Page(IDD_EPTABBRUSHHACH), nullptr) << "Escape closed the fill dialog";
            session.Click(IDCANCEL);
        },
        false, IDOK);
    EXPECT_EQ(FillOf(rect).m_byType, kindBefore);

    // A gradient: the fourth preset, dark at its left end and light at its right.
    int previewLeft = 0, previewRight = 0;
    fillRoad(
        [&](HWND)
        {
            session.Tab(IDC_EPBRUSH_TAB).Select(1);
            HWND page = session.Page(IDD_EPTABBRUSHGRADUAL);
            ASSERT_NE(page, nullptr) << "no gradient tab";
            auto* gradient = dynamic_cast<epTabBrushGradual*>(CWnd::FromHandlePermanent(page));
            ASSERT_NE(gradient, nullptr);
            EXPECT_FALSE(gradient->IsComplete()) << "a solid fill counts as a chosen gradient";
            session.Click(page, Centre(gradient->GetPresetRect(3)));
            EXPECT_TRUE(gradient->IsComplete());
            // The dialog's preview, as the screen shows it: dark at the left, light at the right.
            HWND fill = ::GetParent(::GetParent(page));
            auto* dialog = dynamic_cast<epDlgBrush*>(CWnd::FromHandlePermanent(fill));
            ASSERT_NE(dialog, nullptr);
            const ui::Image shown = session.Snapshot(fill);
            RECT window{};
            ::GetWindowRect(fill, &window);
            POINT origin{0, 0};
            ::ClientToScreen(fill, &origin);
            RECT preview = dialog->GetPreviewRect();
            const int dx = origin.x - window.left, dy = origin.y - window.top;
            preview = RECT{preview.left + dx + 3, preview.top + dy + 3, preview.right + dx - 3, preview.bottom + dy - 3};
            const int band = (preview.right - preview.left) / 4;
            previewLeft = MeanLuma(shown, preview, preview.left, preview.left + band);
            previewRight = MeanLuma(shown, preview, preview.right - band, preview.right);
            session.Click(IDOK);
        },
        false, IDOK);
    EXPECT_LT(previewLeft + 30, previewRight) << "the fill dialog's preview is not darker at its left";
    const esBrushInfo graded = FillOf(rect);
    EXPECT_EQ(graded.m_byType, ES_BRUSH_GRADIENT);
    EXPECT_EQ(graded.m_crStops[0], 0xFF04u | 0x990000);
    EXPECT_EQ(graded.m_byAlpha, 255) << "a first fill of an empty shape is opaque";
    const ui::Image ramp = Shot("gradient");
    const int third = (inside.right - inside.left) / 3;
    const int leftLuma = MeanLuma(ramp, inside, inside.left, inside.left + third);
    const int rightLuma = MeanLuma(ramp, inside, inside.right - third, inside.right);
    EXPECT_LT(leftLuma + 30, rightLuma) << "the rectangle's left is not darker than its right";
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    EXPECT_EQ(FillOf(rect).m_byType, kindBefore) << "one undo did not give the empty rectangle back";
    EXPECT_LE(Tinted(Shot("gradient-undone"), inside), tintedBefore + 10);

    const auto pickHatch = [&](HWND)
    {
        HWND page = session.Page(IDD_EPTABBRUSHHACH);
        ASSERT_NE(page, nullptr);
        auto* hatch = dynamic_cast<epTabBrushHach*>(CWnd::FromHandlePermanent(page));
        ASSERT_NE(hatch, nullptr);
        session.Click(::GetDlgItem(page, IDC_HACH_BITMAP), POINT{4, 6});
        RECT cell{};
        ASSERT_TRUE(hatch->GetBitmapCell(7, &cell));
        session.Click(page, Centre(cell));
        session.Click(IDOK);
    };
    fillRoad(pickHatch, true, IDOK);
    const esBrushInfo filled = FillOf(rect);
    EXPECT_EQ(filled.m_byType, ES_BRUSH_HATCH);
    EXPECT_EQ(filled.m_byAlpha, 161) << "37 % transparency";
    const int tintedAfter = Tinted(Shot("hatched"), inside);
    EXPECT_GT(tintedAfter, tintedBefore + 50) << "the hatch does not show see-through in the rectangle";

    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    EXPECT_EQ(FillOf(rect).m_byType, kindBefore);
    EXPECT_EQ(RectangleOn(canvas), rect) << "one undo took more than the fill";
    EXPECT_LE(Tinted(Shot("undone"), inside), tintedBefore + 10);

    // The same hatch, its transparency dragged on the drop-down scale: from 10 % to 60 %.
    int scaleDark = 0, shadowed = 0;
    fillRoad(pickHatch, false, IDOK,
             [&](HWND graphic)
             {
                 HWND field = ::GetDlgItem(graphic, IDC_GRAP_FILLTRANS);
                 auto* trans = dynamic_cast<xTransButton*>(CWnd::FromHandlePermanent(field));
                 ASSERT_NE(trans, nullptr);
                 RECT r;
                 ::GetClientRect(field, &r);
                 session.Click(field, POINT{r.right + wqGetComboBoxWidth() / 2, (r.top + r.bottom) / 2});
                 xWndPopupTrans* popup = trans->GetPopup();
                 ASSERT_NE(popup, nullptr) << "the drop button opened no scale";
                 HWND scale = popup->GetSafeHwnd();
                 const int w = xWndPopupTrans::Width(), h = xWndPopupTrans::Height();
                 const int y = (h - zPixel(100)) / 2;
                 // What the user sees of the open scale: its ticks and the shadow at its side.
                 ui::Image shot = session.Snapshot(scale);
                 EXPECT_TRUE(shot.valid() && shot.SavePng(PicturePath("scale")));
                 for (int x = zPixel(10); x <= zPixel(10) + zPixel(99); ++x)
                     if ((shot.Pixel(x, h - zPixel(100)) & 0xFFFFFF) == 0) ++scaleDark;
                 // It opens at the fill's transparency, marked under the scale.
                 EXPECT_EQ(popup->GetValue(), trans->GetValue());
                 EXPECT_GT(trans->GetValue(), 0) << "the field does not show the hatch's transparency";
                 const int markX = zPixel(10) + zPixel(xTransButton::PercentFromAlpha(trans->GetValue()));
                 EXPECT_EQ(shot.Pixel(markX, h - zPixel(100) + zPixel(3)) & 0xFFFFFF, 0u) << "no mark under the value";
                 for (int yy = h / 4; yy < h * 3 / 4; ++yy)
                 {
                     const DWORD strip = shot.Pixel(w + 1, yy), body = shot.Pixel(w - 2, yy);
                     if ((strip & 0xFF) + 8 < (body & 0xFF)) ++shadowed;
                 }
                 session.Drag(scale, POINT{zPixel(10) + zPixel(10), y}, POINT{zPixel(10) + zPixel(60), y});
                 EXPECT_EQ(trans->GetPopup(), popup) << "the drag closed the scale";
                 EXPECT_EQ(trans->GetValue(), xTransButton::AlphaFromPercent(60));
                 // A click into the field's text closes the scale and keeps the value.
                 session.Click(field, POINT{3, (r.top + r.bottom) / 2});
                 EXPECT_EQ(trans->GetPopup(), nullptr) << "the scale stayed open";
                 EXPECT_EQ(trans->GetValue(), xTransButton::AlphaFromPercent(60));
             });
    EXPECT_GT(scaleDark, zPixel(90)) << "the scale's line does not show on the screen";
    EXPECT_GT(shadowed, xWndPopupTrans::Height() / 4) << "the scale casts no shadow on the screen";
    const esBrushInfo dragged = FillOf(rect);
    EXPECT_EQ(dragged.m_byType, ES_BRUSH_HATCH);
    EXPECT_EQ(dragged.m_byAlpha, xTransButton::AlphaFromPercent(60)) << "60 % from the scale";
    const int tintedDragged = Tinted(Shot("scaled"), inside);
    EXPECT_GT(tintedDragged, tintedBefore + 50) << "the hatch does not show see-through in the rectangle";

    // The tool bar's fill button: the brush it holds goes onto the selected rectangle by its
    // command, and one undo gives the hatch back. (The button's value is the frame's; the tab
    // showing the button is built apart, so the value is entered here when it is missing.)
    auto* mainFrame = dynamic_cast<epMainFrame*>(CWnd::FromHandlePermanent(frame));
    ASSERT_NE(mainFrame, nullptr);
    auto* value = dynamic_cast<epBrushButtonValue*>(mainFrame->GetValueManager()->Find(4));
    if (!value)
    {
        value = new epBrushButtonValue(4, 0xFF02);
        mainFrame->GetValueManager()->AddNew(value);
    }
    value->SetSolidColour(0xFF00A000);
    ::SendMessage(frame, WM_COMMAND, epcmd::kFill, 0);
    session.PumpUntilIdle();
    const esBrushInfo green = FillOf(rect);
    EXPECT_EQ(green.m_byType, ES_BRUSH_SOLID);
    EXPECT_EQ(green.m_crSolid & 0xFFFFFF, 0x00A000u);
    const ui::Image solid = Shot("button-fill");
    const POINT mid = Centre(inside);
    const DWORD shown = solid.Pixel(mid.x, mid.y);
    EXPECT_TRUE(((shown >> 16) & 0xFF) < 24 && ((shown >> 8) & 0xFF) > 140 && ((shown >> 8) & 0xFF) < 180 && (shown & 0xFF) < 24)
        << std::hex << shown << ": the rectangle does not show the button's fill";
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    EXPECT_EQ(FillOf(rect).m_byType, ES_BRUSH_HATCH) << "one undo did not give the hatch back";

    // A picture from a file: the Picture tab's Other Image, the file chosen in the dialog.
    const std::string picture = UserFile("orange.png");
    ASSERT_TRUE(WritePicture(picture, 48, 32, 0xFFF08010));
    fillRoad(
        [&](HWND)
        {
            session.Tab(IDC_EPBRUSH_TAB).Select(3);
            HWND page = session.Page(IDD_EPTABBRUSHPICTURE);
            ASSERT_NE(page, nullptr) << "no picture tab";
            bool asked = false;
            session.AnswerFileDialog([&](HWND files) {
                asked = true;
                session.FileDialogChoose(files, testsupport::U16(picture));
            });
            session.Click(::GetDlgItem(page, IDC_EPPIC_OTHER), POINT{8, 8});
            EXPECT_TRUE(asked) << "Other Image showed no file dialog";
            EXPECT_NE(epTabBrushPicture::GetPicture(), nullptr) << "the chosen file gave no picture";
            Shot("picture-fill-dialog", ::GetParent(::GetParent(page)));
            session.Click(IDOK);
        },
        false, IDOK);
    EXPECT_EQ(FillOf(rect).m_byType, ES_BRUSH_PICTURE);
    const ui::Image pictured = Shot("picture-fill");
    const DWORD centre = pictured.Pixel(mid.x, mid.y);
    EXPECT_TRUE(((centre >> 16) & 0xFF) > 200 && ((centre >> 8) & 0xFF) > 100 && ((centre >> 8) & 0xFF) < 160 &&
                (centre & 0xFF) < 60)
        << std::hex << centre << ": the rectangle does not show the picture";
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    EXPECT_EQ(FillOf(rect).m_byType, ES_BRUSH_HATCH) << "one undo did not give the hatch back";

    // The textures the program ships: on this first start the Texture tab lists every picture
    // of the data folder's "Maps" and shows each in its cell; the first (the bricks, by name)
    // clicked, OK: the rectangle shows its red.
    size_t shipped = 0;
    for (const auto& file : std::filesystem::directory_iterator(user.DataFolder() + "/Maps"))
        shipped += file.is_regular_file() ? 1 : 0;
    EXPECT_GE(shipped, 4u) << "the data folder ships too few textures";
    fillRoad(
        [&](HWND fill)
        {
            session.Tab(IDC_EPBRUSH_TAB).Select(2);
            HWND page = session.Page(IDD_EPTABBRUSHTEXTURE);
            ASSERT_NE(page, nullptr) << "no texture tab";
            auto* texture = dynamic_cast<epTabBrushTexture*>(CWnd::FromHandlePermanent(page));
            ASSERT_NE(texture, nullptr);
            ASSERT_NE(texture->GetList(), nullptr);
            EXPECT_EQ((size_t)texture->GetList()->GetCount(), shipped) << "the list lacks shipped textures";
            const ui::Image shown = Shot("texture-list", fill);
            RECT window{};
            ::GetWindowRect(fill, &window);
            int drawn = 0;
            for (int i = 0; i < (int)std::min<size_t>(shipped, epTabBrushTexture::kColumns * epTabBrushTexture::kRows); ++i)
            {
                RECT cell = texture->GetCellRect(i);
                ::MapWindowPoints(page, nullptr, (POINT*)&cell, 2);
                cell = RECT{cell.left - window.left + 3, cell.top - window.top + 3, cell.right - window.left - 3,
                            cell.bottom - window.top - 3};
                drawn += Tinted(shown, cell) > (cell.right - cell.left) * (cell.bottom - cell.top) / 4 ? 1 : 0;
            }
            EXPECT_EQ((size_t)drawn, std::min<size_t>(shipped, 20)) << "cells show no picture";
            session.Click(page, Centre(texture->GetCellRect(0)));
            EXPECT_EQ(texture->GetSelected(), 0);
            // The wrap list's first entry, as the list tells the page when the user picks it.
            HWND wrap = ::GetDlgItem(page, IDC_EPTEX_WRAP);
            ::SendMessageW(wrap, CB_SETCURSEL, 0, 0);
            ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_EPTEX_WRAP, CBN_SELCHANGE), (LPARAM)wrap);
            session.PumpUntilIdle();
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(fill, IDOK))) << "a texture and its wrap leave OK disabled";
            session.Click(IDOK);
        },
        false, IDOK);
    EXPECT_EQ(FillOf(rect).m_byType, ES_BRUSH_TEXTURE);
    const ui::Image bricks = Shot("texture-fill");
    int red = 0, area = 0;
    for (int y = inside.top; y < inside.bottom && y < bricks.height(); y += 2)
        for (int x = inside.left; x < inside.right && x < bricks.width(); x += 2)
        {
            const DWORD c = bricks.Pixel(x, y);
            ++area;
            red += ((c >> 16) & 0xFF) > ((c >> 8) & 0xFF) + 40 && ((c >> 16) & 0xFF) > (c & 0xFF) + 40 ? 1 : 0;
        }
    EXPECT_GT(red * 3, area) << "the rectangle does not show the bricks";
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    EXPECT_EQ(FillOf(rect).m_byType, ES_BRUSH_HATCH) << "one undo did not give the hatch back";
}
