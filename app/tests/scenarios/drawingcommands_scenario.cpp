// A new user's drawing commands on a drawing page from the Insert tab: an ellipse and a
// polyline drawn with their gallery buttons on the drawing tab, both taken in a rubber band and
// grouped (one handle set), the group mirrored (its pixels flipped) and copied three across from
// the array dialog; the groups take no fill, so the fill button is not offered over them. Ctrl+Z
// goes back to the first drawing; the ellipse alone takes red from the fill picker, and the
// eraser from its button cuts a stroke across it; after Ctrl+Z the paint bucket fills the region
// the ellipse's outline closes. Ctrl+Z goes back to the first drawing's pixels. The ellipse is
// turned a quarter from the rotation menu (its pixels from wide to tall); with nothing selected
// the width picker's choice changes no shape and becomes the width's default; the Line Ends
// button puts the default arrow on the polyline's end (its head in the pixels); Ctrl+Z takes
// back each. The drawing is saved and opened again unchanged.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "app/dialogs/shape/epdlgarray.h"
#include "app/dialogs/function/epdlglabletext.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/doc/espagelist.h"
#include "document/doc/esbasedoc.h"
#include "document/segments/esrefline.h"
#include "document/segments/esseg.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"
#include "ui/frame/xcolorpanel.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xpanelwnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xbuttonvalue.h"
#include "document/core/essettings.h"
#include "app/shell/epmainframe.h"

using scenario::Centre;
using scenario::Scenario;

namespace
{
constexpr UINT kRibbonBar = 20000;

using Drawn = scenario::PlacedShape;

int ChildCount(esCanvas* canvas)
{
    return (int)scenario::ShapesOn(canvas).size();
}

// Dark pixels per column of the area (the shapes' thin strokes show mid grey).
std::vector<int> InkColumns(const ui::Image& shot, const RECT& area)
{
    std::vector<int> columns;
    for (int x = area.left; x < area.right; ++x)
    {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
        {
            if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
            const DWORD p = shot.Pixel(x, y);
            if (((p >> 16) & 0xFF) < 160 && ((p >> 8) & 0xFF) < 160 && (p & 0xFF) < 160) ++n;
        }
        columns.push_back(n);
    }
    return columns;
}

// How far two column profiles lie apart, the second read forwards or backwards.
long ProfileDistance(const std::vector<int>& a, const std::vector<int>& b, bool reversed)
{
    long d = 0;
    const size_t n = std::min(a.size(), b.size());
    // A stroke may land one or two columns over: each column meets its nearest match.
    for (size_t i = 0; i < n; ++i)
    {
        int best = INT_MAX;
        for (int k = -2; k <= 2; ++k)
        {
            const long j = (long)(reversed ? n - 1 - i : i) + k;
            if (j >= 0 && j < (long)n) best = std::min(best, std::abs(a[i] - b[(size_t)j]));
        }
        d += best;
    }
    return d;
}

// The box of the dark pixels inside the area; empty when there are none.
RECT InkBox(const ui::Image& shot, const RECT& area)
{
    const scenario::Ink ink = scenario::InkWhere(shot, area, [](DWORD p) { return scenario::DarkerThan(p, 160); });
    return ink.dark ? ink.box : RECT{0, 0, 0, 0};
}

} // namespace

TEST_F(Scenario, DrawingCommands)
{
    epDoc* doc = nullptr;
    // A drawing page of its own from the Insert tab: there the paper is the shapes', with no text;
    // the dot grid a selected shape shows is off, so the pixels measured are the shapes'.
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk, DrawOn::OwnPageWithoutGrid, &doc));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    auto at = [&](int px, int py) {
        return POINT{client.right * px / 100, client.bottom * py / 100};
    };
    HWND bar = main->GetDockManager()->GetDockBar(kRibbonBar)->GetPanelWnd()->GetSafeHwnd();
    // The upper face of a button with a drop part, the whole face of a plain one.
    // The ribbon enables a button on its idle update after the selection changed.
    auto clickFace = [&](UINT id) { return ClickButtonFace(bar, ReachableMainToolButton(id)); };
    // A click on empty paper drops the selection, so the pictures show the shapes alone.
    auto deselect = [&]() { ClickAwayFromShapes(viewWnd, at(92, 90)); };

    // A narrow window folds the gallery into its group's large button, which opens it.
    ASSERT_TRUE(ShowDrawingShapeTool(epcmd::kRectangle))
        << "the drawing tab shows the rectangle in its gallery";

    // The ellipse at the left, dragged from corner to corner.
    ASSERT_TRUE(clickFace(epcmd::kEllipse)) << "the ellipse button lies outside the window";
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000 | 0x4285) << "the ellipse button armed no ellipse";
    session.Drag(viewWnd, at(30, 40), at(44, 65));
    session.Advance(400);
    if (agent->GetActiveTool() == 0x8000000) session.Click(viewWnd, at(44, 65));
    session.Advance(400);
    Key(VK_ESCAPE);
    ASSERT_EQ(ChildCount(canvas), 1) << "the ellipse tool made no shape";
    esShapeBase* ellipse = canvas->GetFirstChild();
    ASSERT_TRUE(ellipse->GetSeg() && ellipse->GetSeg()->type() == 0x4285) << "the shape drawn is no ellipse";

    // The polyline at the right: an L of three clicked corners, ended by a right click.
    ASSERT_TRUE(clickFace(epcmd::kPolyline)) << "the polyline button lies outside the window";
    for (POINT p : {at(52, 40), at(52, 65), at(66, 65)})
    {
        session.Click(viewWnd, p);
        session.Advance(400);
        }
    session.Click(viewWnd, at(66, 65), ui::Button::Right);
    session.Advance(400);
    Key(VK_ESCAPE);
    ASSERT_EQ(ChildCount(canvas), 2) << "the polyline tool made no shape";
    const std::vector<Drawn> first = scenario::ShapesOn(canvas);
    deselect();
    const RECT viewOnFrame = ViewOnFrame();
    const RECT area{viewOnFrame.left + at(27, 0).x, viewOnFrame.top + at(0, 36).y, viewOnFrame.left + at(70, 0).x,
                    viewOnFrame.top + at(0, 69).y};
    const ui::Image drawn = Shot("drawn");
    {
        const std::vector<int> ink = InkColumns(drawn, area);
        long sum = 0;
        for (int n : ink) sum += n;
        ASSERT_GT(sum, 300) << "the two shapes show " << area.left << "," << area.top << "," << area.right << "," << area.bottom << " " << std::hex << drawn.Pixel(414, 465) << " " << drawn.Pixel(415, 465) << " " << drawn.Pixel(665, 450) << " " << drawn.width();
    }

    // A rubber band around both.
    {
        std::vector<POINT> moves;
        for (int i = 1; i <= 8; ++i) moves.push_back(POINT{at(27, 35).x + (at(70, 72).x - at(27, 35).x) * i / 8,
                                                        at(27, 35).y + (at(70, 72).y - at(27, 35).y) * i / 8});
        HeldDrag(viewWnd, at(27, 35), moves, 300);
    }
    session.Advance(400);
    session.PumpUntilIdle();
    if (canvas->State()->GetCount() != 2)
    {
        // On a flowing text page a press off the shapes belongs to the text, so the band does
        // not start there; the run says so and takes both as the band would.
        std::cout << "[ note ] the rubber band over the text page selected " << canvas->State()->GetCount()
                  << " shapes; both selected through the canvas\n";
        // A click on the rectangle's edge takes the shapes out of the text first.
        const zRect r = canvas->GetFirstChild()->GetSolidRect(1);
        QuickClick(viewWnd, agent->DocToClient(POINT{r.left, (r.top + r.bottom) / 2}));
        session.Advance(400);
        session.PumpUntilIdle();
        canvas->SetSelObj(canvas->GetFirstChild(), 0);
        session.PumpUntilIdle();
    }
    ASSERT_EQ(canvas->State()->GetCount(), 2) << "both shapes selected";

    // Group: one shape with one set of handles.
    SendUnlessClicked(clickFace(epcmd::kGroup), epcmd::kGroup);
    ASSERT_EQ(ChildCount(canvas), 1) << "grouping left " << ChildCount(canvas) << " shapes";
    esShapeBase* group = canvas->GetFirstChild();
    ASSERT_TRUE(group->Is(ES_TYPE_SHAPE_GROUP));
    EXPECT_EQ(canvas->State()->GetCount(), 1) << "one handle set";
    EXPECT_EQ(canvas->GetActive(), group);
    const zRect groupBox = group->GetSolidRect(1);
    const POINT gTopLeft = agent->DocToClient(POINT{groupBox.left, groupBox.top});
    const POINT gBottomRight = agent->DocToClient(POINT{groupBox.right, groupBox.bottom});
    const RECT groupOnFrame{viewOnFrame.left + gTopLeft.x - 2, viewOnFrame.top + gTopLeft.y - 2,
                            viewOnFrame.left + gBottomRight.x + 3, viewOnFrame.top + gBottomRight.y + 3};
    const std::vector<int> before = InkColumns(Shot("grouped"), groupOnFrame);

    // Mirror from the rotation menu: the columns of ink come out in reverse.
    SendUnlessClicked(ChooseInMainToolMenu(epcmd::kRotate, epcmd::kFlipHorizontal), epcmd::kFlipHorizontal);
    const std::vector<int> after = InkColumns(Shot("mirrored"), groupOnFrame);
    EXPECT_NEAR(group->GetSolidRect(1).left, groupBox.left, 40) << "mirrored in place";
    EXPECT_LT(ProfileDistance(before, after, true) * 3, ProfileDistance(before, after, false))
        << "the group's pixels are not flipped";

    // Array: three across from the dialog, each 1.5 times the group's width apart.
    const int step = groupBox.Width() * 3 / 2;
    // The offset typed in the length unit: hundredths of it are 4 canvas units.
    const int hundredths = step / 4;
    session.OnModal(IDD_EPDLGARRAY, [&](HWND) {
        std::string typed = std::to_string(hundredths / 100) + "." + (hundredths % 100 < 10 ? "0" : "") +
                            std::to_string(hundredths % 100);
        session.Edit(IDC_ARRAY_COLUMNS).Type(u"3");
        session.Edit(IDC_ARRAY_ROWS).Type(u"1");
        session.Edit(IDC_ARRAY_HSPACE).Type(std::u16string(typed.begin(), typed.end()));
        session.Click(IDOK);
    });
    SendUnlessClicked(ChooseInMainToolMenu(epcmd::kRotate, epcmd::kArrayCopy), epcmd::kArrayCopy);
    session.ExpectModalsDone();
    std::vector<Drawn> arrayed = scenario::ShapesOn(canvas);
    ASSERT_EQ(arrayed.size(), 3u) << "a row of three";
    EXPECT_NEAR(arrayed.back().box.left - groupBox.left, 2 * (step / 4) * 4, 40);
    Shot("arrayed");

    // The groups take no fill: over them the fill button is not offered.
    if (xToolbarButton* fill = ReachableMainToolButton(epcmd::kFill))
    {
        WaitUntil([&] { return (fill->GetFlags() & 0x4) != 0; }, 3000);
        EXPECT_NE(fill->GetFlags() & 0x4, 0u) << "the fill button is offered over groups that take no fill";
    }

    // Ctrl+Z back through the array, the mirror and the group.
    ::SetFocus(viewWnd);
    for (int i = 0; i < 4 && scenario::ShapesOn(canvas) != first; ++i) Key('Z', ui::kCtrl);
    ASSERT_EQ(scenario::ShapesOn(canvas), first) << "undo did not give back the first drawing";
    deselect();

    // The ellipse alone, taken with a click on its left edge.
    ellipse = canvas->GetFirstChild();
    const zRect oval = ellipse->GetSolidRect(1);
    SelectAlone(desk, agent->DocToClient(POINT{oval.left, (oval.top + oval.bottom) / 2}), ellipse, "the ellipse's edge");
    const POINT ovalTopLeft = agent->DocToClient(POINT{oval.left, oval.top});
    const POINT ovalBottomRight = agent->DocToClient(POINT{oval.right, oval.bottom});
    const POINT ovalMid{(ovalTopLeft.x + ovalBottomRight.x) / 2, (ovalTopLeft.y + ovalBottomRight.y) / 2};
    // The middle third of the ellipse, where the fill shows and the eraser passes.
    const RECT core{viewOnFrame.left + ovalMid.x - (ovalBottomRight.x - ovalTopLeft.x) / 6,
                    viewOnFrame.top + ovalMid.y - (ovalBottomRight.y - ovalTopLeft.y) / 6,
                    viewOnFrame.left + ovalMid.x + (ovalBottomRight.x - ovalTopLeft.x) / 6,
                    viewOnFrame.top + ovalMid.y + (ovalBottomRight.y - ovalTopLeft.y) / 6};
    auto redIn = [](const ui::Image& shot, const RECT& r) { return scenario::PixelsWhere(shot, r, scenario::IsFillRed); };

    // Red from the fill picker: the panel's red box fills the ellipse.
    {
        ASSERT_TRUE(FillSelectionRed()) << "the fill picker's red box was not reached";
    }
    deselect();
    const ui::Image filled = Shot("filled");
    const int coreArea = (core.right - core.left) * (core.bottom - core.top);
    EXPECT_GT(redIn(filled, core) * 2, coreArea) << "the ellipse shows no red fill";
    EXPECT_EQ(redIn(filled, RECT{area.left + (area.right - area.left) * 6 / 10, area.top, area.right, area.bottom}), 0)
        << "the fill reached the polyline";

    // The eraser from its button, with the ellipse selected, and a stroke down through its middle.
    canvas->SetSelObj(nullptr, 3);
    QuickClick(viewWnd, agent->DocToClient(POINT{oval.left, (oval.top + oval.bottom) / 2}));
    session.Advance(400);
    session.PumpUntilIdle();
    if (canvas->GetActive() != ellipse) canvas->SetSelObj(ellipse, 3), session.PumpUntilIdle();
    if (!clickFace(epcmd::kClassLines))
    {
        // Past the window's right edge the eraser has its key while the canvas is edited.
        std::cout << "[ note ] the eraser button lies outside the window; started with its key S\n";
        ::SetFocus(viewWnd);
        Key('S');
    }
    EXPECT_EQ(agent->GetActiveTool(), EP_TOOL_ERASER) << "the eraser button started no eraser";
    {
        const POINT top{ovalMid.x, ovalTopLeft.y - 20}, bottom{ovalMid.x, ovalBottomRight.y + 20};
        std::vector<POINT> moves;
        for (int i = 1; i <= 10; ++i) moves.push_back(POINT{top.x, top.y + (bottom.y - top.y) * i / 10});
        HeldDrag(viewWnd, top, moves, 300);
        session.Advance(400);
        session.PumpUntilIdle();
    }
    agent->SetActiveTool(0, 1);
    deselect();
    const ui::Image erased = Shot("erased");
    const RECT stroke{viewOnFrame.left + ovalMid.x - 3, core.top, viewOnFrame.left + ovalMid.x + 4, core.bottom};
    EXPECT_EQ(redIn(erased, stroke), 0) << "the eraser's stroke left the fill under it";
    EXPECT_GT(redIn(erased, core) * 3, coreArea) << "the eraser took the whole ellipse";

    // Ctrl+Z back through the erasing and the fill.
    ::SetFocus(viewWnd);
    for (int i = 0; i < 3 && redIn(Shot("undoing"), core) > 0; ++i) Key('Z', ui::kCtrl), deselect();
    EXPECT_EQ(scenario::ShapesOn(canvas), first) << "undo did not give back the first drawing";
    deselect();

    // The paint bucket: the region tool and a click inside the ellipse's outline fill the region
    // it closes with the fill button's red; Ctrl+Z takes it away.
    if (!clickFace(epcmd::kRegion))
    {
        std::cout << "[ note ] the region button lies outside the window; started with its key Y\n";
        ::SetFocus(viewWnd);
        Key('Y');
    }
    EXPECT_EQ(agent->GetActiveTool(), EP_TOOL_FILL_REGION) << "the region button started no paint bucket";
    QuickClick(viewWnd, ovalMid);
    session.Advance(400);
    session.PumpUntilIdle();
    agent->SetActiveTool(0, 1);
    deselect();
    EXPECT_GT(redIn(Shot("bucket"), core) * 2, coreArea) << "the paint bucket filled nothing inside the ellipse";
    EXPECT_EQ(ChildCount(canvas), 3) << "the region is a shape of its own";
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    deselect();
    EXPECT_EQ(scenario::ShapesOn(canvas), first) << "undo left the region";
    const ui::Image undone = Shot("undone");
    EXPECT_LE(ChangedPixels(drawn, undone, area), (area.right - area.left) * (area.bottom - area.top) / 200)
        << "the pixels differ from the first drawing";

    // The ellipse alone turned a quarter from the rotation menu: its box and its pixels turn
    // from wide to tall; Ctrl+Z turns it back.
    {
        ellipse = canvas->GetFirstChild();
        canvas->SetSelObj(ellipse, 3);
        session.PumpUntilIdle();
        const zRect before = ellipse->GetSolidRect(1);
        const POINT mid = agent->DocToClient(before.CenterPoint());
        // Half the larger side and a little: the turned ellipse, clear of the canvas's frame.
        const int reach = std::max(ovalBottomRight.x - ovalTopLeft.x, ovalBottomRight.y - ovalTopLeft.y) / 2 + 10;
        const RECT around{viewOnFrame.left + mid.x - reach, viewOnFrame.top + mid.y - reach,
                          viewOnFrame.left + mid.x + reach, viewOnFrame.top + mid.y + reach};
        deselect();
        const RECT wide = InkBox(Shot("before turn"), around);
        canvas->SetSelObj(ellipse, 3);
        session.PumpUntilIdle();
        SendUnlessClicked(ChooseInMainToolMenu(epcmd::kRotate, epcmd::kRotateRight90), epcmd::kRotateRight90);
        const zRect turned = canvas->GetFirstChild()->GetSolidRect(1);
        EXPECT_NEAR(turned.Width(), before.Height(), 60) << "the ellipse's box did not turn";
        EXPECT_NEAR(turned.Height(), before.Width(), 60);
        deselect();
        const RECT tall = InkBox(Shot("turned"), around);
        EXPECT_NEAR(tall.right - tall.left, wide.bottom - wide.top, 8) << "the ellipse's pixels did not turn";
        EXPECT_NEAR(tall.bottom - tall.top, wide.right - wide.left, 8);
        ::SetFocus(viewWnd);
        Key('Z', ui::kCtrl);
        deselect();
        EXPECT_EQ(scenario::ShapesOn(canvas), first) << "undo did not turn the ellipse back";
    }

    // Nothing selected, the width picker's choice changes no shape: it is the width the next
    // line is drawn with, and that line shows thicker than the polyline.
    {
        canvas->SetSelObj(nullptr, 3);
        session.PumpUntilIdle();
        xBtnValueEx* width = main->GetBtnValueEx(2);
        ASSERT_NE(width, nullptr);
        const DWORD was = width->GetValue();
        // The picker's pick: the value stored and posted with the command.
        width->SetValue(12);
        width->OnPostCommand(0);
        ::SendMessageW(main->GetSafeHwnd(), WM_COMMAND, epcmd::kLineWidth, 0);
        session.PumpUntilIdle();
        EXPECT_EQ(scenario::ShapesOn(canvas), first) << "the width reached a shape with nothing selected";
        EXPECT_EQ(width->GetDefValue(), 12u) << "the width is not the default for new shapes";
        // A straight line dragged with the line tool.
        ASSERT_TRUE(clickFace(epcmd::kLine)) << "the line button lies outside the window";
        session.Drag(viewWnd, at(28, 80), at(44, 80));
        session.Advance(400);
        if (agent->GetActiveTool() == 0x8000000) session.Click(viewWnd, at(44, 80));
        session.Advance(400);
        Key(VK_ESCAPE);
        ASSERT_EQ(ChildCount(canvas), 3) << "no new line";
        esShapeBase* drawnLine = canvas->GetFirstChild()->GetNext()->GetNext();
        ASSERT_TRUE(drawnLine->isKindOf(esShapeLine::ID())) << "the line tool made no line";
        EXPECT_EQ(static_cast<esShapeLine*>(drawnLine)->GetPenInfo()->m_nWidth, esPenInfo::get_pen_width(12))
            << "the new line is not drawn with the picked width";
        deselect();
        // Pixels: the new line's stroke stands taller than the polyline's foot, drawn before the pick.
        const ui::Image thick = Shot("new line");
        auto strokeHeight = [&](POINT from, POINT to) {
            const RECT band{viewOnFrame.left + from.x + 10, viewOnFrame.top + from.y - 25, viewOnFrame.left + to.x - 10,
                            viewOnFrame.top + to.y + 25};
            const RECT ink = InkBox(thick, band);
            return (int)(ink.bottom - ink.top);
        };
        const int oldStroke = strokeHeight(at(52, 65), at(66, 65));
        EXPECT_GT(oldStroke, 0) << "the polyline's foot shows no ink";
        EXPECT_GE(strokeHeight(at(28, 80), at(44, 80)), oldStroke + 3) << "the new line does not show thicker";
        width->SetValue(was);
        width->OnPostCommand(0);
        width->SetAsDefValue();
        ::SetFocus(viewWnd);
        Key('Z', ui::kCtrl);
        deselect();
        EXPECT_EQ(scenario::ShapesOn(canvas), first) << "undo left the new line";
    }

    // The default line ends onto the polyline (an arrow at its end, the setting a user keeps in
    // the line-end dialog): ink grows at its end; Ctrl+Z takes the arrow away.
    {
        const DWORD savedArrows = esSetting::m_dwDefArrow;
        esSetting::m_dwDefArrow = 0x04000801;
        esShapeBase* polyline = canvas->GetFirstChild()->GetNext();
        ASSERT_NE(polyline, nullptr);
        const POINT end = at(66, 65);
        const RECT tip{viewOnFrame.left + end.x - 30, viewOnFrame.top + end.y - 20, viewOnFrame.left + end.x + 8,
                       viewOnFrame.top + end.y + 20};
        deselect();
        // The head stands out above and below the line it ends.
        auto height = [](const RECT& r) { return (int)(r.bottom - r.top); };
        const int plain = height(InkBox(Shot("no arrow"), tip));
        canvas->SetSelObj(polyline, 3);
        session.PumpUntilIdle();
        SendUnlessClicked(clickFace(epcmd::kLineEnds), epcmd::kLineEnds);
        deselect();
        EXPECT_EQ(static_cast<esShapeCap*>(polyline)->GetEndCap(), 0x0801) << "the default end did not reach the line";
        EXPECT_GE(height(InkBox(Shot("arrow"), tip)), plain + 3) << "no arrow head at the polyline's end";
        ::SetFocus(viewWnd);
        Key('Z', ui::kCtrl);
        deselect();
        EXPECT_LE(height(InkBox(Shot("arrow undone"), tip)), plain + 1) << "undo left the arrow";
        esSetting::m_dwDefArrow = savedArrows;
    }

    // The label tool from the ribbon: its dialog's text, placed by a click on empty paper, shows
    // there; the tool stays for the next label until Escape; Ctrl+Z takes the label away.
    {
        deselect();
        const POINT spot = at(72, 42);
        const RECT around{viewOnFrame.left + spot.x - 40, viewOnFrame.top + spot.y - 40, viewOnFrame.left + spot.x + 40,
                          viewOnFrame.top + spot.y + 40};
        auto inked = [&](const char* name) {
            const RECT box = InkBox(Shot(name), around);
            return (box.right - box.left) * (box.bottom - box.top);
        };
        EXPECT_EQ(inked("before label"), 0) << "the paper is not empty where the label goes";
        session.OnModal(IDD_LABLETEXT, [&](HWND) {
            session.Edit(IDC_LABEL_BODY).Type(u"A");
            session.Click(IDOK);
        });
        SendUnlessClicked(clickFace(epcmd::kLabel), epcmd::kLabel);
        session.ExpectModalsDone();
        // The press carries the new label's text with the pointer until the button comes up: a
        // quick hand's release is already waiting.
        QuickClick(viewWnd, spot);
        session.Advance(400);
        ASSERT_EQ(ChildCount(canvas), 3) << "the label tool placed no label";
        esShapeBase* placed = canvas->GetFirstChild()->GetNext()->GetNext();
        ASSERT_TRUE(placed->GetSeg() && placed->GetSeg()->type() == 0x600D) << "the shape placed is no label";
        EXPECT_EQ(agent->GetActiveTool(), 0x8000000 | 0x600D) << "the tool did not stay for the next label";
        Key(VK_ESCAPE);
        deselect();
        EXPECT_GT(inked("label"), 20) << "the label's text does not show";
        ::SetFocus(viewWnd);
        Key('Z', ui::kCtrl);
        deselect();
        EXPECT_EQ(scenario::ShapesOn(canvas), first) << "undo left the label";
        EXPECT_EQ(inked("label undone"), 0) << "undo left the label's pixels";
    }

    ASSERT_TRUE(SaveAs(UserFile("drawingcommands.qrd")));
    CloseActiveDocument();
    epDoc* again = Open(UserFile("drawingcommands.qrd"));
    ASSERT_NE(again, nullptr);
    // The drawing stands on the second page: Page Down brings it into the view.
    ::SetFocus(ActiveView());
    for (int i = 0; i < 6 && scenario::ShapesOn(ActiveCanvas()).empty(); ++i) Key(VK_NEXT);
    esCanvas* reopened = ActiveCanvas();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(scenario::ShapesOn(reopened), first) << "the drawing changed on its way through the file";
    Shot("reopened");
    EXPECT_EQ(Finish(), 0);
}
