// A teacher's moving construction: a rectangle drawn with its tool bound to a plain controller,
// a line's end bound to a track drawn with the track button, saved and opened again: the
// bindings come back from the file, the rectangle and the controllers' red marks show on the
// screen. The rotate button draws a rotate controller whose mark shows at its handle.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <cstdlib>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/doc/espagelist.h"
#include "document/segments/esrefline.h"
#include "document/shapes/esctrlpoint.h"
#include "document/shapes/esshapecontrol.h"

using scenario::Scenario;

namespace
{
constexpr UINT kTrackTool = 1626;
constexpr UINT kRotateTool = 1633;
// The handle vertex (a named int: a literal 0 would also name the list overload).
const int kHandle = 0;

esCtrlPoint* ControllerOf(esCanvas* canvas, WORD code)
{
    esShapeBase* s = scenario::FirstShapeOfKind(canvas, code);
    return s && s->Is(ES_TYPE_SHAPE_CONTROL) ? static_cast<esShapeControl*>(s)->GetCtrl() : nullptr;
}

zRect RectOf(esShapeBase* s)
{
    s->SetModifiedFlags(0);
    return s->GetSolidRect(1);
}

// Red pixels of the mark around a point of the frame's picture.
int RedAround(const ui::Image& shot, POINT at)
{
    int n = 0;
    for (int y = std::max<int>(at.y - 6, 0); y <= std::min<int>(at.y + 6, shot.height() - 1); ++y)
        for (int x = std::max<int>(at.x - 6, 0); x <= std::min<int>(at.x + 6, shot.width() - 1); ++x)
        {
            const DWORD p = shot.Pixel(x, y);
            if (((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) < 110 && (p & 0xFF) < 110) ++n;
        }
    return n;
}

// Dark pixels of a column of the frame's picture between two rows.
int DarkInColumn(const ui::Image& shot, int x, int top, int bottom)
{
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, shot.height()); ++y)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const DWORD p = shot.Pixel(std::clamp(x + dx, 0, shot.width() - 1), y);
            if (std::min({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}) < 160) ++n;
        }
    return n;
}
} // namespace

TEST_F(Scenario, DragController)
{
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    auto at = [&](int px, int py) { return POINT{client.right * px / 100, client.bottom * py / 100}; };

    // The construction: a rectangle and a line drawn with their tools, a track with its button,
    // a plain controller beside the rectangle; the bindings as the link command makes them.
    DrawWithTool(viewWnd, epcmd::kRectangle, at(15, 30), at(30, 50));
    DrawWithTool(viewWnd, epcmd::kLine, at(50, 70), at(60, 60));
    DrawWithTool(viewWnd, kTrackTool, at(50, 80), at(70, 80));
    esShapeBase* rect = scenario::FirstShapeOfKind(canvas, 0x4281);
    esShapeBase* line = scenario::FirstShapeOfKind(canvas, 0x4701);
    esCtrlPoint* track = ControllerOf(canvas, 0x7102);
    ASSERT_NE(rect, nullptr) << "the rectangle tool made no rectangle";
    ASSERT_NE(line, nullptr) << "the line tool made no line";
    ASSERT_NE(track, nullptr) << "the track button made no track";
    const zRect drawn = RectOf(rect);
    auto* control = new esShapeControl();
    control->Insert(new esCtrlPoint(zPoint(drawn.right + 2000, (drawn.top + drawn.bottom) / 2)), nullptr, 0);
    canvas->AddItem(control, 1);
    control->GetCtrl()->AddCtrlPoint(rect, -1, 0x1000);
    track->AddCtrlPoint(line->GetSeg(), 1, 0x1000);

    epDoc* again = SaveNewAndReopen(UserFile("moving.qrd"));
    ASSERT_NE(again, nullptr);
    viewWnd = ActiveView();
    canvas = ActiveCanvas();
    ASSERT_NE(canvas, nullptr);
    agent = ActiveDocView()->GetAgent();
    rect = scenario::FirstShapeOfKind(canvas, 0x4281);
    line = scenario::FirstShapeOfKind(canvas, 0x4701);
    esCtrlPoint* plain = ControllerOf(canvas, 0x7101);
    track = ControllerOf(canvas, 0x7102);
    ASSERT_TRUE(rect && line && plain && track) << "the construction did not come back from the file";
    ASSERT_EQ(plain->GetCtrlList()->GetCount(), 1) << "the binding did not come back from the file";
    ASSERT_EQ(track->GetCtrlList()->GetCount(), 1);
    EXPECT_EQ(plain->GetCtrlList()->GetHead()->m_pTarget, rect) << "the controller binds another shape after reading";
    EXPECT_EQ(track->GetCtrlList()->GetHead()->m_pTarget, line->GetSeg());
    EXPECT_EQ(track->GetCtrlList()->GetHead()->m_nIndex, 1);
    const zRect before = RectOf(rect);
    const RECT onFrame = ViewOnFrame();
    const ui::Image first = Shot("opened");
    const POINT leftEdge = agent->DocToClient(POINT{before.left, (before.top + before.bottom) / 2});
    const int top = onFrame.top + agent->DocToClient(POINT{before.left, before.top + 400}).y;
    const int bottom = onFrame.top + agent->DocToClient(POINT{before.left, before.bottom - 400}).y;
    EXPECT_GT(DarkInColumn(first, onFrame.left + leftEdge.x, top, bottom), 0) << "the rectangle's edge does not show";

    // The marks show where the handles are.
    const POINT plainMark = agent->DocToClient(plain->GetCtrlPoint(kHandle));
    EXPECT_GT(RedAround(first, POINT{onFrame.left + plainMark.x, onFrame.top + plainMark.y}), 2) << "no mark at the controller's handle";

    // The track's guide shows between its ends: a neutral grey darker than the paper (smoothed
    // over two rows where it falls between them), or orange while its holder is active.
    const POINT end1 = track->GetCtrlPoint(1), end2 = track->GetCtrlPoint(2);
    const POINT onGuide = agent->DocToClient(POINT{end1.x + (end2.x - end1.x) / 4, end1.y + (end2.y - end1.y) / 4});
    int guide = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -6; dx <= 6; ++dx)
        {
            const int gx = std::clamp<int>(onFrame.left + onGuide.x + dx, 0, first.width() - 1);
            const int gy = std::clamp<int>(onFrame.top + onGuide.y + dy, 0, first.height() - 1);
            const DWORD p = first.Pixel(gx, gy);
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            const bool grey = std::abs(r - g) < 12 && std::abs(g - b) < 12 && r < 0xD8;
            if (grey || (r > 200 && g > 90 && g < 200 && b < 120))
                ++guide;
        }
    EXPECT_GT(guide, 4) << "the track's guide does not show";

    // The rotate button draws a rotate controller; its mark shows at the handle.
    DrawWithTool(viewWnd, kRotateTool, at(20, 75), at(20, 65));
    esCtrlPoint* turn = ControllerOf(canvas, 0x7108);
    ASSERT_NE(turn, nullptr) << "the rotate button made no rotate controller";
    const POINT mark = agent->DocToClient(turn->GetCtrlPoint(kHandle));
    EXPECT_GT(RedAround(Shot("rotate"), POINT{onFrame.left + mark.x, onFrame.top + mark.y}), 2) << "no mark at the rotate handle";
}
