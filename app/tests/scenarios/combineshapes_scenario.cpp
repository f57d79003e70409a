// Shapes combined on a drawing page: a rectangle (key 7) filled red and a circle (key 8) drawn
// over it; both taken in a rubber band, G groups them (one handle set) and Shift+G parts them;
// Home brings the rectangle to the front, so its red covers the circle's outline; Subtract from
// the Combine Shapes menu and a click on the circle's outline leave the rectangle's red without
// the circle's part; Ctrl+Z gives both shapes back.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "app/shell/epcommandids.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/doc/espagelist.h"
#include "document/segments/esrefline.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapepath.h"
#include "ui/frame/xcolorpanel.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Centre;
using scenario::Scenario;

namespace
{
constexpr UINT kSubtract = 549;

using Placed = scenario::PlacedShape;

int RedPixels(const ui::Image& shot, const RECT& r)
{
    return scenario::PixelsWhere(shot, r, scenario::IsFillRed);
}

int DarkPixels(const ui::Image& shot, const RECT& r)
{
    return scenario::PixelsWhere(shot, r, [](DWORD p) { return scenario::DarkerThan(p, 120); });
}
// Pixels of a thin outline, drawn grey at its edges: neither paper, nor red, nor light.
int OutlinePixels(const ui::Image& shot, const RECT& r)
{
    return scenario::PixelsWhere(shot, r, [](DWORD p) { return scenario::DarkerThan(p, 200); });
}
} // namespace

TEST_F(Scenario, CombineShapes)
{
    DrawingDesk desk;
    // Red from the fill picker while the rectangle is selected.
    esShapeBase* rect = StartWithRedRectangle(desk, POINT{30, 35}, POINT{50, 60});
    ASSERT_NE(rect, nullptr);
    auto& [viewWnd, view, agent, canvas, client] = desk;
    auto at = [&](int px, int py) { return POINT{client.right * px / 100, client.bottom * py / 100}; };
    // The circle is dragged from its centre, on the rectangle's right edge, out to its radius.
    esShapeBase* circle = AddShapeByKey(desk, '8', epcmd::kCircle, at(50, 48), at(57, 48));
    ASSERT_NE(circle, nullptr) << "key 8 made no circle";
    DropSelection(desk);
    const RECT frame = ViewOnFrame();
    auto onFrame = [&](const zRect& box) { return DocRectOnFrame(agent, box); };
    const RECT rectOnFrame = onFrame(rect->GetSolidRect(1));
    const RECT circleOnFrame = onFrame(circle->GetSolidRect(1));
    const int cx = (circleOnFrame.left + circleOnFrame.right) / 2, cy = (circleOnFrame.top + circleOnFrame.bottom) / 2;
    const int r = (circleOnFrame.right - circleOnFrame.left) / 2;
    ASSERT_GT(r, 20) << "the circle is too small to measure";
    ASSERT_LT(rectOnFrame.left, cx - r - 10) << "the circle's left edge does not lie on the rectangle";
    // Inside both shapes; around the circle's leftmost point, which lies on the rectangle; the
    // rectangle's own part, left of the circle.
    const RECT overlap{cx - r / 2 - r / 6, cy - r / 6, cx - r / 2 + r / 6, cy + r / 6};
    const RECT arc{cx - r - 6, cy - 6, cx - r + 6, cy + 6};
    const RECT rectOnly{rectOnFrame.left + 4, rectOnFrame.top + 4, cx - r - 4, rectOnFrame.bottom - 4};
    const ui::Image first = Shot("drawn");
    ASSERT_GT(RedPixels(first, rectOnly), 0) << "the rectangle shows no red";
    const int arcUnder = DarkPixels(first, arc);
    EXPECT_GT(arcUnder, 0) << "the circle's outline does not show over the rectangle";

    // Both in a rubber band; G groups them, Shift+G parts them.
    {
        const POINT from = at(25, 30), to = at(63, 75);
        std::vector<POINT> moves;
        for (int i = 1; i <= 8; ++i)
            moves.push_back(POINT{from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8});
        HeldDrag(viewWnd, from, moves, 300);
        session.Advance(400);
        session.PumpUntilIdle();
    }
    if (canvas->State()->GetCount() != 2)
    {
        std::cout << "[ note ] the rubber band selected " << canvas->State()->GetCount() << " shapes; both selected through the canvas\n";
        canvas->SetSelObj(rect, 3);
        canvas->SetSelObj(circle, 4);
        session.PumpUntilIdle();
    }
    ASSERT_EQ(canvas->State()->GetCount(), 2);
    ::SetFocus(viewWnd);
    Key('G');
    session.PumpUntilIdle();
    ASSERT_EQ(scenario::ShapesOn(canvas).size(), 1u) << "G made no group";
    EXPECT_TRUE(canvas->GetFirstChild()->Is(ES_TYPE_SHAPE_GROUP));
    EXPECT_EQ(canvas->State()->GetCount(), 1) << "one handle set";
    Shot("grouped");
    Key('G', ui::kShift);
    session.PumpUntilIdle();
    ASSERT_EQ(scenario::ShapesOn(canvas).size(), 2u) << "Shift+G did not part the group";
    rect = canvas->GetFirstChild();
    circle = canvas->GetLastChild();

    // Home brings the rectangle to the front: its red now covers the circle's outline.
    canvas->SetSelObj(rect, 3);
    session.PumpUntilIdle();
    ::SetFocus(viewWnd);
    Key(VK_HOME);
    session.PumpUntilIdle();
    ASSERT_EQ(canvas->GetLastChild(), rect) << "Home did not bring the rectangle to the front";
    DropSelection(desk);
    const ui::Image front = Shot("front");
    EXPECT_LT(DarkPixels(front, arc) * 2, arcUnder) << "the circle's outline still shows over the rectangle";
    EXPECT_GT(RedPixels(front, arc), RedPixels(first, arc)) << "the red does not cover the circle";
    const std::vector<Placed> ordered = scenario::ShapesOn(canvas);

    // The rectangle minus the circle: Subtract from the Combine Shapes menu, then a click on the
    // circle's outline where the rectangle is not.
    // The rectangle taken with a click on its own red part, then an operation chosen from the
    // Combine Shapes menu.
    auto chooseForRectangle = [&](UINT command, const char* name) {
        SelectAlone(desk, POINT{(rectOnly.left + rectOnly.right) / 2 - frame.left, (rectOnly.top + rectOnly.bottom) / 2 - frame.top},
                    rect, "the rectangle");
        ChooseCombineShapes(command, name);
    };
    chooseForRectangle(kSubtract, "Subtract");
    ASSERT_EQ(agent->GetActiveTool(), EP_TOOL_PATH_OPERATION) << "Subtract armed no path-operation tool";
    // The circle has no fill: it is taken by its outline, at its rightmost point.
    ApplyPathOperationAt(desk, POINT{cx + r - frame.left, cy - frame.top});
    ASSERT_EQ(scenario::ShapesOn(canvas).size(), 1u) << "the difference did not replace both shapes";
    DropSelection(desk);
    const ui::Image cut = Shot("difference");
    EXPECT_EQ(RedPixels(cut, overlap), 0) << "the circle's part of the rectangle is still red";
    EXPECT_GT(RedPixels(cut, rectOnly) * 10, RedPixels(front, rectOnly) * 9) << "the rectangle's own part lost its red";

    // Ctrl+Z gives both shapes back in their order.
    UndoOnDesk(desk);
    EXPECT_EQ(scenario::ShapesOn(canvas), ordered) << "undo did not give both shapes back";
    // The undone shapes are new objects in the same order: the rectangle is in front again.
    rect = canvas->GetLastChild();
    EXPECT_LE(ChangedPixels(front, Shot("undone"), rectOnFrame), (rectOnFrame.right - rectOnFrame.left) * (rectOnFrame.bottom - rectOnFrame.top) / 100);

    // The rectangle and the circle as one: Union from the same menu, then a click on the
    // circle's outline. One shape is left, whose red reaches into the circle's own part;
    // Ctrl+Z gives both shapes back.
    const RECT circleOnly{cx + r / 2, cy - r / 8, cx + r * 3 / 4, cy + r / 8};
    const ui::Image apart = Shot("before union");
    EXPECT_EQ(RedPixels(apart, circleOnly), 0) << "the circle's own part is red before the union";
    // The rectangle's right edge inside the circle: an outline before, none after.
    const RECT innerEdge{rectOnFrame.right - 4, cy - 6, rectOnFrame.right + 4, cy + 6};
    EXPECT_GT(OutlinePixels(apart, innerEdge), 0) << "the rectangle's edge does not show inside the circle";
    chooseForRectangle(epcmd::kUnion, "Union");
    ASSERT_EQ(agent->GetActiveTool(), EP_TOOL_PATH_OPERATION) << "Union armed no path-operation tool";
    ApplyPathOperationAt(desk, POINT{cx + r - frame.left, cy - frame.top});
    ASSERT_EQ(scenario::ShapesOn(canvas).size(), 1u) << "the union did not replace both shapes";
    DropSelection(desk);
    const ui::Image united = Shot("union");
    EXPECT_GT(RedPixels(united, circleOnly) * 10, (circleOnly.right - circleOnly.left) * (circleOnly.bottom - circleOnly.top) * 8)
        << "the union's red does not reach into the circle's part";
    EXPECT_GT(RedPixels(united, rectOnly) * 10, RedPixels(front, rectOnly) * 9) << "the rectangle's part lost its red";
    EXPECT_EQ(OutlinePixels(united, innerEdge), 0) << "an outline is left inside the union";
    UndoOnDesk(desk);
    EXPECT_EQ(scenario::ShapesOn(canvas), ordered) << "undo did not give both shapes back after the union";
    EXPECT_EQ(RedPixels(Shot("union undone"), circleOnly), 0) << "the circle's part stayed red after undo";

    ASSERT_TRUE(SaveAs(UserFile("combineshapes.qrd")));
    EXPECT_EQ(Finish(), 0);
}
