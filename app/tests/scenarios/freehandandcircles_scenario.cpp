// A pen stroke and a circle on a drawing page. The cutting line's stroke, an S dragged across a
// selected rectangle, is fitted into curves that cut the rectangle where they cross it: the
// cut ends lie within 3 pixels of the dragged path. The circle through three points from the
// Drawing tab's circle menu, three clicks: its ring on the X server's screen passes through them.
#include "app/tests/scenarios/scenario.h"

#include <cmath>
#include <vector>

#include "app/shell/epcommandids.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/doc/espagelist.h"
#include "document/segments/esrefline.h"
#include "document/segments/essegcircel.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapepath.h"

using scenario::Scenario;

namespace
{
constexpr UINT kPenDrawingPage = 9824;
constexpr DWORD kPenCuttingLine = 953;
constexpr double kPenPi = 3.14159265358979;

int PenShapeCount(esCanvas* canvas)
{
    int n = 0;
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext()) n++;
    return n;
}

esShapeBase* PenShapeOfType(esCanvas* canvas, WORD type)
{
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        if (s->GetSeg() && s->GetSeg()->type() == type) return s;
    return nullptr;
}

bool PenInk(const ui::Image& shot, int x, int y)
{
    if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) return false;
    // Lines and the grey end marks of a selected piece; the paper is white or nearly.
    const DWORD p = shot.Pixel(x, y);
    return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 215;
}

bool PenInkNear(const ui::Image& shot, POINT at, int radius)
{
    for (int dy = -radius; dy <= radius; dy++)
        for (int dx = -radius; dx <= radius; dx++)
            if (PenInk(shot, at.x + dx, at.y + dy)) return true;
    return false;
}

double PenDistToPath(POINT p, const std::vector<POINT>& path)
{
    double best = 1e30;
    for (size_t i = 0; i + 1 < path.size(); i++)
    {
        const double ax = path[i].x, ay = path[i].y, dx = path[i + 1].x - ax, dy = path[i + 1].y - ay;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((p.x - ax) * dx + (p.y - ay) * dy) / len2 : 0;
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        best = std::min(best, std::hypot(p.x - (ax + t * dx), p.y - (ay + t * dy)));
    }
    return best;
}
} // namespace

TEST_F(Scenario, FreehandAndCircles)
{
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk, DrawOn::OwnPageWithoutGrid));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    auto at = [&](double px, double py) {
        return POINT{(LONG)std::lround(client.right * px / 100), (LONG)std::lround(client.bottom * py / 100)};
    };
    // The drawing tab's shapes group shows one row set at a time: its "more shapes" heading
    // brings the shape menus forward.
    if (!MainToolButton(epcmd::kShapeSet4)) ShowMainToolPage(kPenDrawingPage);
    if (!MainToolButton(epcmd::kShapeSet4) && MainToolButton(epcmd::kMoreShapes)) ClickMainToolButton(epcmd::kMoreShapes);
    ASSERT_TRUE(WaitUntil([&] { return MainToolButton(epcmd::kShapeSet4) != nullptr; }, 3000))
        << "the drawing tab shows no circle menu";

    // The circle through three points: the menu's entry, then three clicks on the paper.
    ASSERT_TRUE(ChooseInMainToolMenu(epcmd::kShapeSet4, epcmd::kShape49)) << "the circle menu offers no three-point circle";
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000u | 0xE281) << "the entry armed no three-point circle";
    const POINT clicks[3] = {at(58, 45), at(72, 62), at(60, 85)};
    for (const POINT& c : clicks)
    {
        session.Click(viewWnd, c);
        session.Advance(400);
        session.PumpUntilIdle();
    }
    Key(VK_ESCAPE);
    session.PumpUntilIdle();
    esShapeBase* circle = PenShapeOfType(canvas, 0x4284);
    ASSERT_NE(circle, nullptr) << "three clicks made no circle";
    {
        // The ring through the clicks as the screen shows it: each click, and the points of the
        // circle through them, have ink within 2 pixels.
        const double ax = clicks[0].x, ay = clicks[0].y, bx = clicks[1].x, by = clicks[1].y;
        const double cx = clicks[2].x, cy = clicks[2].y;
        const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
        ASSERT_NE(d, 0);
        const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
        const double ox = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
        const double oy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
        const double r = std::hypot(ax - ox, ay - oy);
        const ui::Image shot = Shot("three-point-circle");
        const RECT v = ViewOnFrame();
        auto onFrame = [&](POINT p) { return POINT{v.left + p.x, v.top + p.y}; };
        for (const POINT& c : clicks) EXPECT_TRUE(PenInkNear(shot, onFrame(c), 2)) << "no ring at a click";
        int missing = 0;
        for (int i = 0; i < 36; i++)
        {
            const double a = 2 * kPenPi * i / 36;
            const POINT p{(LONG)std::lround(ox + r * std::cos(a)), (LONG)std::lround(oy + r * std::sin(a))};
            missing += PenInkNear(shot, onFrame(p), 2) ? 0 : 1;
        }
        EXPECT_EQ(missing, 0) << "the ring leaves the circle through the clicks";
    }

    // A rectangle, selected, and the cutting line from the arrange group (or I).
    DrawWithTool(viewWnd, epcmd::kRectangle, at(27, 50), at(50, 88));
    session.PumpUntilIdle();
    ASSERT_NE(PenShapeOfType(canvas, 0x4281), nullptr) << "the rectangle tool made no rectangle";
    const int before = PenShapeCount(canvas);
    canvas->CancelAllSelect();
    session.PumpUntilIdle();
    QuickClick(viewWnd, at(27, 70));
    session.Advance(400);
    session.PumpUntilIdle();
    ASSERT_TRUE(canvas->GetActive() && canvas->GetActive()->IsPath()) << "a click on the rectangle's edge did not take it";
    SendUnlessClicked(ClickMainToolButton(epcmd::kEditAsPolyline), epcmd::kEditAsPolyline);
    ASSERT_EQ(agent->GetActiveTool(), kPenCuttingLine) << "the cutting line did not start";

    // An S dragged down across the rectangle, pressed above it and released below it.
    std::vector<POINT> path;
    for (int i = 0; i <= 40; i++)
    {
        const double t = i / 40.0;
        path.push_back(at(38 + 6 * std::sin(2 * kPenPi * t), 42 + 54 * t));
    }
    HeldDrag(viewWnd, path.front(), std::vector<POINT>(path.begin() + 1, path.end()), 300);
    session.Advance(400);
    session.PumpUntilIdle();
    EXPECT_EQ(PenShapeOfType(canvas, 0x4281), nullptr) << "the stroke did not cut the rectangle";
    EXPECT_EQ(PenShapeCount(canvas), before + 1) << "the rectangle is not two pieces";

    // Each piece starts and ends where the fitted stroke crossed the rectangle: within 3 pixels
    // of the dragged path, with ink there on the screen.
    const ui::Image cut = Shot("cut");
    const RECT v = ViewOnFrame();
    int ends = 0;
    for (esShapeBase* s = canvas->GetFirstChild(); s; s = s->GetNext())
    {
        if (s == circle || !s->IsPath()) continue;
        esSegList* list = static_cast<esShapePath*>(s)->GetFirstList();
        if (!list || !list->GetFirst() || !list->GetLast()) continue;
        POINT pts[2];
        list->GetFirst()->GetVertex(0, pts[0]);
        list->GetLast()->GetVertex((WORD)(list->GetLast()->GetVertexCount() - 1), pts[1]);
        list->GetFirst()->TransformPoints(&pts[0], 1);
        list->GetLast()->TransformPoints(&pts[1], 1);
        for (POINT p : pts)
        {
            Gdiplus::Point e(p.x, p.y);
            canvas->ToExternal(&e, 1);
            const POINT c = agent->DocToClient(POINT{e.X, e.Y});
            EXPECT_LE(PenDistToPath(c, path), 3.0) << "a cut end lies off the dragged stroke";
            EXPECT_TRUE(PenInkNear(cut, POINT{v.left + c.x, v.top + c.y}, 2)) << "no ink at a cut end";
            ends++;
        }
    }
    EXPECT_EQ(ends, 4) << "two pieces, each with two cut ends";
    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
