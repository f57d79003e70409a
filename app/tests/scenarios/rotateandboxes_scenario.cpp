// A new user turns a rectangle on a drawing page through the rotation dialog (Alt+R, 90 typed,
// OK): its pixels stand upright, and Ctrl+Z lays it down again. From the drawing tab's canvas
// menu the rectangle goes into a box of its own and back onto the page's layer, standing where it
// stood; a second rectangle goes into a box too, and in canvas mode (the same menu's button) a
// click on the first box's frame merges the two boxes, both rectangles where they were; Ctrl+Z
// parts them again.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "app/dialogs/shape/epdlgrotate.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/doc/espagelist.h"
#include "document/segments/esrefline.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapebase.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xpanelwnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Centre;
using scenario::Scenario;

namespace
{
constexpr UINT kBoxesRibbon = 20000;

// The canvases of the list that holds this one.
int BoxCount(esCanvas* any)
{
    esCanvas* c = any;
    while (c && c->GetPrev()) c = c->GetPrev();
    int n = 0;
    for (; c; c = c->GetNext()) n++;
    return n;
}
} // namespace

TEST_F(Scenario, RotateAndBoxes)
{
    ASSERT_NE(StartWithNewDocument(), nullptr);
    HWND viewWnd = ActiveView();
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    epUIViewAgent* agent = view->GetAgent();
    // A drawing page of its own from the Insert tab: there boxes may float above the page's layer.
    ASSERT_TRUE(ShowMainToolPage(9821));
    // The Insert tab's Drawing Section button makes the graphics page.
    ASSERT_TRUE(WaitUntil([&] { return MainToolButton(epcmd::kDrawingSection) != nullptr; }, 3000));
    ASSERT_TRUE(ClickMainToolButton(epcmd::kDrawingSection));
    session.Advance(1000);
    session.PumpUntilIdle();
    auto onDrawingPage = [&] {
        esCanvas* c = ActiveCanvas();
        return c && c->GetParent() && c->GetParent()->type() == ES_TYPE_CANVASLIST;
    };
    // The new page follows the text's: Page Down brings it into the view.
    ::SetFocus(viewWnd);
    for (int i = 0; i < 4 && !onDrawingPage(); ++i) Key(VK_NEXT);
    esCanvas* layer = ActiveCanvas();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->GetParent(), nullptr);
    ASSERT_EQ(layer->GetParent()->type(), ES_TYPE_CANVASLIST) << "the new page is no drawing page";
    auto* list = static_cast<esCanvasList*>(layer->GetParent());
    // The dot grid is off: the pixels measured are the shapes'.
    ASSERT_TRUE(ViewMarksOff());

    RECT client;
    ::GetClientRect(viewWnd, &client);
    auto at = [&](int px, int py) { return POINT{client.right * px / 100, client.bottom * py / 100}; };
    HWND bar = main->GetDockManager()->GetDockBar(kBoxesRibbon)->GetPanelWnd()->GetSafeHwnd();
    auto deselect = [&]() { ClickAwayFromShapes(viewWnd, at(95, 95)); };
    const RECT onFrame = ViewOnFrame();
    auto frameRect = [&](POINT a, POINT b) {
        return RECT{onFrame.left + a.x, onFrame.top + a.y, onFrame.left + b.x, onFrame.top + b.y};
    };
    // A shape taken with clicks on its left edge; through the canvas when the clicks missed it.
    auto take = [&](esCanvas* canvas, esShapeBase* shape) {
        const zRect r = shape->GetSolidRect(1);
        RECT onPage = r;
        canvas->ToExternal(&onPage);
        // A box not yet active takes the first click itself, a later one gives the shape.
        for (int i = 0; i < 3 && (agent->GetActiveCanvas() != canvas || canvas->GetActive() != shape); ++i)
        {
            QuickClick(viewWnd, agent->DocToClient(POINT{onPage.left, (onPage.top + onPage.bottom) / 2}));
            session.Advance(1000);
            session.PumpUntilIdle();
        }
        if (agent->GetActiveCanvas() != canvas || canvas->GetActive() != shape)
        {
            std::cout << "[ note ] the click on the shape's edge did not take it; taken through the canvas (" << (canvas == layer ? "layer" : "box") << ", active " << (agent->GetActiveCanvas() == canvas) << ")\n";
            list->SetActiveCanvas(canvas);
            canvas->SetSelObj(shape, 3);
            session.PumpUntilIdle();
        }
    };

    ASSERT_TRUE(ShowDrawingShapeTool(epcmd::kRectangle));
    // A wide, low rectangle at the left.
    auto place = [&](POINT from, POINT to) {
        ASSERT_TRUE(ClickButtonFace(bar, ReachableMainToolButton(epcmd::kRectangle))) << "the rectangle button lies outside the window";
        session.Drag(viewWnd, from, to);
        EndShape(viewWnd, to);
    };
    place(at(20, 45), at(45, 55));
    ASSERT_EQ(layer->GetShapeCount(), 1) << "the rectangle tool made no shape";
    esShapeBase* wide = layer->GetFirstChild();
    deselect();
    const RECT area = frameRect(at(10, 8), at(55, 92));
    const ui::Image drawn = Shot("drawn");
    const scenario::Ink lying = InkIn(drawn, area);
    ASSERT_GT(lying.width(), lying.height() * 3 / 2) << "the rectangle does not lie wide";

    // Alt+R: the rotation dialog; 90 degrees clockwise.
    take(layer, wide);
    ASSERT_EQ(layer->State()->GetCount(), 1);
    session.OnModal(IDD_EPDLGROTATE, [&](HWND dialog) {
        ::CheckRadioButton(dialog, IDC_ROTATE_CLOCKWISE, IDC_ROTATE_COUNTERCLOCKWISE, IDC_ROTATE_CLOCKWISE);
        session.Edit(IDC_ROTATE_ANGLE).Type(u"90");
        Shot("rotation-dialog", dialog);
        session.Click(IDC_ROTATE_OK);
    });
    ::SetFocus(viewWnd);
    Key('R', ui::kAlt);
    session.ExpectModalsDone();
    deselect();
    const scenario::Ink standing = InkIn(Shot("turned"), area);
    EXPECT_GT(standing.height(), standing.width() * 3 / 2) << "the turned rectangle does not stand upright";
    EXPECT_NEAR((standing.box.left + standing.box.right) / 2, (lying.box.left + lying.box.right) / 2, 4)
        << "the turn went round another centre";
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    deselect();
    EXPECT_LE(ChangedPixels(drawn, Shot("untouched"), area), (area.right - area.left) * (area.bottom - area.top) / 200)
        << "Ctrl+Z did not lay the rectangle down again";

    // Into a box of its own from the canvas menu, then back onto the page's layer.
    if (!ReachableMainToolButton(epcmd::kCanvasMode))
    {
        ASSERT_TRUE(ShowMainToolPage(eptabs::kTabDrawing));
    }
    take(layer, layer->GetFirstChild());
    SendUnlessClicked(ChooseInMainToolMenu(epcmd::kCanvasMode, epcmd::kDetachCanvas), epcmd::kDetachCanvas);
    ASSERT_EQ(BoxCount(layer), 2) << "no box was split off";
    esCanvas* box = layer->GetNext();
    ASSERT_EQ(box->GetShapeCount(), 1);
    EXPECT_EQ(layer->GetShapeCount(), 0);
    deselect();
    EXPECT_LE(ChangedPixels(drawn, Shot("in-a-box"), area), (area.right - area.left) * (area.bottom - area.top) / 100)
        << "the rectangle moved on its way into the box";
    take(box, box->GetFirstChild());
    SendUnlessClicked(ChooseInMainToolMenu(epcmd::kCanvasMode, epcmd::kAttachCanvas), epcmd::kAttachCanvas);
    ASSERT_EQ(BoxCount(layer), 1) << "the box was not attached";
    EXPECT_EQ(layer->GetShapeCount(), 1);
    deselect();
    EXPECT_LE(ChangedPixels(drawn, Shot("attached"), area), (area.right - area.left) * (area.bottom - area.top) / 100)
        << "the rectangle moved on its way back";

    // Two boxes: the first rectangle's and a second one's at the right.
    place(at(60, 45), at(85, 55));
    ASSERT_EQ(layer->GetShapeCount(), 2);
    take(layer, layer->GetFirstChild());
    SendUnlessClicked(ChooseInMainToolMenu(epcmd::kCanvasMode, epcmd::kDetachCanvas), epcmd::kDetachCanvas);
    take(layer, layer->GetFirstChild());
    SendUnlessClicked(ChooseInMainToolMenu(epcmd::kCanvasMode, epcmd::kDetachCanvas), epcmd::kDetachCanvas);
    ASSERT_EQ(BoxCount(layer), 3) << "two boxes above the page's layer";
    esCanvas* first = layer->GetNext();
    esCanvas* second = first->GetNext();
    deselect();
    const RECT both = frameRect(at(10, 20), at(95, 80));
    const ui::Image boxed = Shot("two-boxes");

    // Canvas mode from the menu's button, with the second box's rectangle taken.
    take(second, second->GetFirstChild());
    SendUnlessClicked(ClickButtonFace(bar, ReachableMainToolButton(epcmd::kCanvasMode)), epcmd::kCanvasMode);
    ASSERT_EQ(agent->GetEditMode(0xFF), 32u) << "canvas mode did not start";
    const RECT outline = first->GetOutlineRect();
    const int outside = 1050 * 100 / std::max(agent->GetZoom(), 1);
    QuickClick(viewWnd, agent->DocToClient(POINT{outline.left - outside, (outline.top + outline.bottom) / 2}));
    session.Advance(400);
    session.PumpUntilIdle();
    ASSERT_EQ(BoxCount(layer), 2) << "the click on the first box's frame merged nothing";
    EXPECT_EQ(layer->GetNext(), second);
    EXPECT_EQ(second->GetShapeCount(), 2);
    EXPECT_EQ(agent->GetEditMode(0xFF), 1u) << "nothing left to merge, yet canvas mode goes on";
    deselect();
    EXPECT_LE(ChangedPixels(boxed, Shot("merged"), both), (both.right - both.left) * (both.bottom - both.top) / 100)
        << "a rectangle moved in the merge";
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(BoxCount(layer), 3) << "Ctrl+Z did not part the boxes";

    // Saved and opened again: the page's layer and the two boxes with a rectangle each.
    ASSERT_TRUE(SaveAs(UserFile("rotateandboxes.qrd")));
    CloseActiveDocument();
    ASSERT_NE(Open(UserFile("rotateandboxes.qrd")), nullptr);
    ::SetFocus(ActiveView());
    for (int i = 0; i < 4 && !onDrawingPage(); ++i) Key(VK_NEXT);
    esCanvas* reopened = ActiveCanvas();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(BoxCount(reopened), 3) << "the boxes changed on their way through the file";
    Shot("reopened");
    EXPECT_EQ(Finish(), 0);
}
