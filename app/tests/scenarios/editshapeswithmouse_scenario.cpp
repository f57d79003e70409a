// Shapes edited with the mouse: a rectangle drawn with its tool, clicked to select it, dragged by
// its bottom-right corner with Ctrl (it keeps its proportions) and moved by its outline; each edit
// is one undo step; a three-point arc bent by its middle handle; a controller's handle dragged
// drives the rectangle bound to it. What the user sees is read from the screen the program shows on.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/shell/epcommandids.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/segments/essegarc.h"
#include "document/shapes/esctrlpoint.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esshapebase.h"

using scenario::Scenario;

namespace
{
constexpr WORD kRectangleCode = 0x4281;
constexpr WORD kArcCode = 0x4306;
// The handle of a plain controller.
const int kCtrlHandle = 0;

esShapeBase* RectangleOn(esCanvas* canvas)
{
    return scenario::FirstShapeOfKind(canvas, kRectangleCode);
}

// Rows between top and bottom with a drawn (dark) pixel in the column or beside it.
int DarkRows(const ui::Image& shot, int x, int top, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; y++)
        for (int dx = -2; dx <= 2; dx++)
        {
            const DWORD p = shot.Pixel(x + dx, y);
            if (std::min({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}) < 160)
            {
                n++;
                break;
            }
        }
    return n;
}
} // namespace

TEST_F(Scenario, EditShapesWithMouse)
{
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    auto at = [&](int px, int py) {
        return POINT{client.right * px / 100, client.bottom * py / 100};
    };

    DrawWithTool(viewWnd, epcmd::kRectangle, at(30, 40), at(50, 60));
    esShapeBase* rectangle = RectangleOn(canvas);
    ASSERT_NE(rectangle, nullptr) << "the rectangle tool made no rectangle";
    const zRect drawn = rectangle->GetSolidRect(1);
    ASSERT_GT(drawn.right - drawn.left, 0);
    ASSERT_GT(drawn.bottom - drawn.top, 0);

    // A click on its left edge selects it.
    const POINT edge = agent->DocToClient(POINT{drawn.left, (drawn.top + drawn.bottom) / 2});
    session.Click(viewWnd, edge);
    session.Advance(400);
    EXPECT_TRUE(canvas->IsSelected(rectangle)) << "a click on the rectangle's edge did not select it";
    Shot("selected");

    // Its bottom-right corner dragged with Ctrl right and a little down: it grows and keeps its
    // proportions.
    const double aspect = double(drawn.right - drawn.left) / (drawn.bottom - drawn.top);
    const POINT corner = agent->DocToClient(POINT{drawn.right, drawn.bottom});
    session.KeyDown(VK_CONTROL);
    session.Drag(viewWnd, corner, POINT{corner.x + 80, corner.y + 20}, 8);
    session.KeyUp(VK_CONTROL);
    session.Advance(400);
    const zRect scaled = rectangle->GetSolidRect(1);
    EXPECT_GT(scaled.right - scaled.left, drawn.right - drawn.left) << "the corner drag did not enlarge it";
    EXPECT_NEAR(double(scaled.right - scaled.left) / (scaled.bottom - scaled.top), aspect, aspect * 0.03)
        << "the corner drag changed its proportions";
    EXPECT_EQ(scaled.left, drawn.left) << "the opposite corner moved";
    EXPECT_EQ(scaled.top, drawn.top);
    {
        // The new right edge shows where the shape now ends.
        const ui::Image shot = Shot("scaled");
        const RECT onFrame = ViewOnFrame();
        const POINT right = agent->DocToClient(POINT{scaled.right, (scaled.top + scaled.bottom) / 2});
        const POINT top = agent->DocToClient(POINT{scaled.right, scaled.top});
        const POINT bottom = agent->DocToClient(POINT{scaled.right, scaled.bottom});
        const int rows = bottom.y - top.y - 12;
        EXPECT_GT(DarkRows(shot, onFrame.left + right.x, onFrame.top + top.y + 6, onFrame.top + bottom.y - 6), rows * 9 / 10)
            << "no right edge where the scaled rectangle ends";
        // Where the edge stood before, inside the grown rectangle, nothing is drawn now.
        const POINT old = agent->DocToClient(POINT{drawn.right, (drawn.top + drawn.bottom) / 2});
        EXPECT_LT(DarkRows(shot, onFrame.left + old.x, onFrame.top + top.y + 6, onFrame.top + bottom.y - 6), rows / 10)
            << "the old right edge still shows";
    }

    // Dragged by its left edge, away from the edge's handles, 2 cm to the right: it moves whole.
    const int twoCm = 8000;
    const int quarter = scaled.top + (scaled.bottom - scaled.top) / 4;
    const POINT grab = agent->DocToClient(POINT{scaled.left, quarter});
    const POINT drop = agent->DocToClient(POINT{scaled.left + twoCm, quarter});
    session.Drag(viewWnd, grab, drop, 8);
    session.Advance(400);
    const zRect moved = rectangle->GetSolidRect(1);
    EXPECT_NEAR(moved.left, scaled.left + twoCm, 400) << "the rectangle did not follow the mouse";
    EXPECT_EQ(moved.right - moved.left, scaled.right - scaled.left) << "the move changed its size";
    EXPECT_EQ(moved.top, scaled.top);
    Shot("moved");

    // Each edit is one step: two undos bring the drawn rectangle back.
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    EXPECT_EQ(rectangle->GetSolidRect(1), scaled) << "the first undo did not take the move back";
    Key('Z', ui::kCtrl);
    EXPECT_EQ(rectangle->GetSolidRect(1), drawn) << "the second undo did not take the scaling back";
    Shot("undone");

    // A three-point arc drawn along its chord with its tool, clicked, and its middle handle dragged off
    // the chord: the arc bends through the handle.
    DrawWithTool(viewWnd, epcmd::kJoinedArc, at(30, 80), at(55, 80));
    esShapeBase* arcShape = nullptr;
    for (esShapeBase* s = canvas->GetFirstChild(); s; s = s->GetNext())
        if (s->GetShapeType() == kArcCode) arcShape = s;
    ASSERT_NE(arcShape, nullptr) << "the arc tool made no arc";
    auto* arc = static_cast<esSegArc*>(arcShape->GetSeg());
    POINT three[3];
    arc->Get3Points(three);
    arc->TransformPoints(three, 3);
    const POINT onChord = agent->DocToClient(POINT{(3 * three[0].x + three[2].x) / 4, (3 * three[0].y + three[2].y) / 4});
    session.Click(viewWnd, onChord);
    session.Advance(400);
    EXPECT_TRUE(canvas->IsSelected(arcShape)) << "a click on the arc did not select it";
    const POINT middle = agent->DocToClient(three[1]);
    session.Drag(viewWnd, middle, POINT{middle.x, middle.y - 40}, 8);
    session.Advance(400);
    POINT bent[3];
    arc->Get3Points(bent);
    arc->TransformPoints(bent, 3);
    EXPECT_NE(arc->m_fRadius, 0) << "the arc is still its chord";
    EXPECT_LT(bent[1].y, three[1].y - 3000) << "the arc's middle did not follow the handle";
    EXPECT_NEAR(bent[0].x, three[0].x, 50) << "the arc's ends moved";
    EXPECT_NEAR(bent[2].x, three[2].x, 50);
    Shot("arc-bent");

    // A plain controller bound to the rectangle: its handle clicked, then dragged 2 cm to the
    // right, drives the rectangle along.
    auto* control = new esShapeControl();
    const zRect before = rectangle->GetSolidRect(1);
    control->Insert(new esCtrlPoint(zPoint(before.right + 3000, (before.top + before.bottom) / 2)), nullptr, 0);
    canvas->AddItem(control, 1);
    control->GetCtrl()->AddCtrlPoint(rectangle, -1, 0x1000);
    canvas->CancelAllSelect();
    agent->Invalidate();
    session.PumpUntilIdle();
    const POINT handle = agent->DocToClient(control->GetCtrl()->GetCtrlPoint(kCtrlHandle));
    session.Click(viewWnd, handle);
    // Not so soon that the press is a double click, which opens the controller's settings.
    session.Advance(1000);
    session.Drag(viewWnd, handle, agent->DocToClient(POINT{control->GetCtrl()->GetCtrlPoint(kCtrlHandle).x + twoCm,
                                                           control->GetCtrl()->GetCtrlPoint(kCtrlHandle).y}), 8);
    session.Advance(400);
    rectangle->SetModifiedFlags(0);
    const zRect driven = rectangle->GetSolidRect(1);
    EXPECT_NEAR(driven.left, before.left + twoCm, 400) << "the controller's handle did not drive the rectangle";
    EXPECT_EQ(driven.right - driven.left, before.right - before.left) << "the rectangle changed its size";
    Shot("controller-dragged");
    ASSERT_TRUE(SaveAs(UserFile("edited.qrd")));
    EXPECT_EQ(Finish(), 0);
}
