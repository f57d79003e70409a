// Snapping and selection with the mouse: two rectangles drawn with the rectangle tool from points
// a few pixels off the grid land with their corners on it, the coordinate tip shows beside the
// pointer while the second is drawn, a rubber band takes both, a quick click beside them drops
// the selection (no band of no size), a second band takes them again and Escape drops them.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/shell/epcommandids.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/doc/espagelist.h"
#include "document/segments/esrefline.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapebase.h"

using scenario::Scenario;

namespace
{
constexpr UINT kDrawingPage = 9824;
// The large button that opens the shapes group where the window is too narrow for its gallery.
constexpr UINT kShapesButton = 607;

int ChildCount(esCanvas* canvas)
{
    int n = 0;
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        ++n;
    return n;
}

// The tip's colours as the screen shows them, blended into the paper at the glyphs' edges.
bool TipOrange(DWORD p)
{
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r >= 230 && b < 110 && g > b + 25;
}
bool TipBlue(DWORD p)
{
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return b >= 230 && r < 110 && g > r + 25;
}
int CountIn(const ui::Image& shot, const RECT& area, bool (*test)(DWORD))
{
    return scenario::PixelsWhere(shot, area, [&](DWORD p) { return test(p & 0xFFFFFF); });
}
} // namespace

TEST_F(Scenario, SnapAndSelect)
{
    // A drawing page of its own, where a press off the shapes belongs to the canvas.
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk, DrawOn::OwnPage));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    esRefLine* lines = agent->GetPageList()->GetRefLine();
    ASSERT_NE(lines, nullptr);

    const int step = agent->GridStepAt(0);
    // A client point 3 pixels right of and below the grid point nearest the given share of the
    // client area.
    auto offGrid = [&](int px, int py) {
        const POINT doc = agent->ClientToDoc(POINT{client.right * px / 100, client.bottom * py / 100});
        const POINT grid = agent->SnapToRefGrid(doc.x, doc.y, 0);
        const POINT c = agent->DocToClient(grid);
        return POINT{c.x + 3, c.y + 3};
    };
    tag_REFLINE_OPTION option;
    agent->GetOrigin(option);
    // Within the pen's half width of a grid line (a point 3 pixels off lies 300 units off, a
    // half step at 100 %).
    auto onGrid = [&](LONG v, float origin) {
        const LONG m = std::labs(v - (LONG)origin) % step;
        return std::min(m, step - m) <= 60;
    };

    if (!MainToolButton(epcmd::kRectangle))
    {
        ASSERT_TRUE(ShowMainToolPage(kDrawingPage));
    }
    if (!MainToolButton(epcmd::kRectangle) && MainToolButton(kShapesButton)) ClickMainToolButton(kShapesButton);
    ASSERT_TRUE(WaitUntil([&] { return MainToolButton(epcmd::kRectangle) != nullptr; }, 3000))
        << "the drawing tab shows no rectangle tool";

    // Each rectangle: a click at one corner, the pointer moved, a click at the other.
    ui::Image tipShot;
    POINT tipAt{};
    auto draw = [&](POINT from, POINT to, bool shoot) {
        ASSERT_TRUE(ClickMainToolButton(epcmd::kRectangle));
        ASSERT_EQ(agent->GetActiveTool() & 0x8000000, 0x8000000) << "the button armed no tool";
        session.Click(viewWnd, from);
        session.Advance(400);
        const POINT mid{(from.x * 2 + to.x) / 3, (from.y * 2 + to.y) / 3};
        session.MoveTo(viewWnd, mid);
        session.Advance(100);
        session.PumpUntilIdle();
        if (shoot)
        {
            tipAt = mid;
            tipShot = Shot("snap-tip");
        }
        session.MoveTo(viewWnd, to);
        session.Advance(100);
        session.Click(viewWnd, to);
        session.Advance(400);
        session.PumpUntilIdle();
    };
    draw(offGrid(25, 30), offGrid(40, 50), false);
    draw(offGrid(50, 35), offGrid(70, 60), true);
    Key(VK_ESCAPE);
    session.Advance(600);
    ASSERT_EQ(ChildCount(canvas), 2) << "the rectangle tool made " << ChildCount(canvas) << " shapes";
    for (esShapeBase* s = canvas->GetFirstChild(); s; s = s->GetNext())
    {
        const zRect& r = s->GetSolidRect(1);
        EXPECT_TRUE(onGrid(r.left, option.xOrigin)) << "left edge " << r.left << " is off the grid of " << step;
        EXPECT_TRUE(onGrid(r.top, option.yOrigin)) << "top edge " << r.top << " is off the grid of " << step;
        EXPECT_TRUE(onGrid(r.right, option.xOrigin)) << "right edge " << r.right << " is off the grid";
        EXPECT_TRUE(onGrid(r.bottom, option.yOrigin)) << "bottom edge " << r.bottom << " is off the grid";
    }

    // The tip stood right of and above the pointer: x orange-red, y blue.
    ASSERT_TRUE(tipShot.valid());
    const RECT onFrame = ViewOnFrame();
    const RECT nearTip{onFrame.left + tipAt.x - 80, onFrame.top + tipAt.y - 40, onFrame.left + tipAt.x + 200,
                       onFrame.top + tipAt.y + 40};
    EXPECT_GT(CountIn(tipShot, nearTip, TipOrange), 0) << "no x value of the tip beside the pointer";
    EXPECT_GT(CountIn(tipShot, nearTip, TipBlue), 0) << "no y value of the tip beside the pointer";

    // A band around both from the empty paper above and left of them.
    const POINT bandFrom{client.right * 15 / 100, client.bottom * 20 / 100};
    auto band = [&] {
        const POINT to{client.right * 80 / 100, client.bottom * 75 / 100};
        std::vector<POINT> moves;
        for (int i = 1; i <= 8; ++i)
            moves.push_back(POINT{bandFrom.x + (to.x - bandFrom.x) * i / 8, bandFrom.y + (to.y - bandFrom.y) * i / 8});
        HeldDrag(viewWnd, bandFrom, moves, 300);
        session.Advance(400);
        session.PumpUntilIdle();
    };
    band();
    EXPECT_EQ(canvas->State()->GetCount(), 2) << "the band took " << canvas->State()->GetCount() << " shapes";
    Shot("banded");

    // A quick click on the empty paper is no band: it drops the selection.
    QuickClick(viewWnd, bandFrom);
    session.Advance(400);
    session.PumpUntilIdle();
    EXPECT_EQ(canvas->State()->GetCount(), 0) << "the click beside the shapes left the selection";
    EXPECT_EQ(::GetCapture(), nullptr);
    // Past the double-click time: the next press is a press of its own.
    session.Advance(1000);
    band();
    ASSERT_EQ(canvas->State()->GetCount(), 2) << "the second band";

    // Escape drops the selection.
    ::SetFocus(viewWnd);
    Key(VK_ESCAPE);
    session.PumpUntilIdle();
    EXPECT_EQ(canvas->State()->GetCount(), 0) << "Escape left the selection";
    Shot("escaped");
    // Kept, so that closing asks nothing.
    ASSERT_TRUE(SaveAs(UserFile("snapped.qrd")));
    EXPECT_EQ(Finish(), 0);
}
