// A user's curves on a drawing page: an ellipse from the ellipse button of the Drawing tab, a
// circle from key 8 and a drag from its centre, a three-point arc from key 5 and a drag along
// its chord, bent by its middle handle dragged off the chord. The pixels the X server shows lie on each ideal
// outline; Ctrl+Z takes the arc away and Ctrl+Y brings it back; the drawing saved and opened
// again shows the same outlines.
#include "app/tests/scenarios/scenario.h"

#include <cmath>
#include <iostream>
#include <vector>

#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/doc/espagelist.h"
#include "document/segments/esrefline.h"
#include "document/segments/essegarc.h"
#include "document/segments/essegcircel.h"
#include "document/shapes/esshapebase.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xpanelwnd.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
constexpr UINT kCurvesRibbonBar = 20000;
constexpr double kCurvesPi = 3.14159265358979;

esShapeBase* ShapeOfType(esCanvas* canvas, WORD type)
{
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        if (s->GetSeg() && s->GetSeg()->type() == type) return s;
    return nullptr;
}

int CountShapes(esCanvas* canvas)
{
    int n = 0;
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext()) n++;
    return n;
}

// Points of an ideal outline in page units.
std::vector<POINT> EllipsePoints(double cx, double cy, double rx, double ry, double from, double to, int n)
{
    std::vector<POINT> out;
    for (int i = 0; i <= n; i++)
    {
        const double a = from + (to - from) * i / n;
        out.push_back(POINT{(LONG)std::lround(cx + rx * std::sin(a)), (LONG)std::lround(cy - ry * std::cos(a))});
    }
    return out;
}

// The n - 1 inner points of the arc from p[0] through p[1] to p[2], at equal angles; the chord's
// when the three lie on a line.
std::vector<POINT> ArcThroughPoints(const POINT p[3], int n)
{
    std::vector<POINT> out;
    const double ax = p[0].x, ay = p[0].y, bx = p[1].x, by = p[1].y, cx = p[2].x, cy = p[2].y;
    const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    if (std::fabs(d) < 1e-6)
    {
        for (int i = 1; i < n; i++)
            out.push_back(POINT{p[0].x + (p[2].x - p[0].x) * i / n, p[0].y + (p[2].y - p[0].y) * i / n});
        return out;
    }
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double ox = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
    const double oy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
    const double r = std::hypot(ax - ox, ay - oy);
    const double from = std::atan2(ay - oy, ax - ox), mid = std::atan2(by - oy, bx - ox);
    const double to = std::atan2(cy - oy, cx - ox);
    auto turn = [](double a) { return std::fmod(a + 4 * kCurvesPi, 2 * kCurvesPi); };
    // The sweep from the first end that meets the middle before the last end.
    double sweep = turn(to - from);
    if (turn(mid - from) > sweep) sweep -= 2 * kCurvesPi;
    for (int i = 1; i < n; i++)
    {
        const double a = from + sweep * i / n;
        out.push_back(POINT{(LONG)std::lround(ox + r * std::cos(a)), (LONG)std::lround(oy + r * std::sin(a))});
    }
    return out;
}
} // namespace

TEST_F(Scenario, DrawCurves)
{
    // A drawing page of its own from the Insert tab: the canvas is edited there.
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk, DrawOn::OwnPageWithoutGrid));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    auto at = [&](int px, int py) { return POINT{client.right * px / 100, client.bottom * py / 100}; };
    HWND bar = main->GetDockManager()->GetDockBar(kCurvesRibbonBar)->GetPanelWnd()->GetSafeHwnd();
    ASSERT_TRUE(ShowDrawingShapeTool(epcmd::kEllipse))
        << "the drawing tab shows no ellipse in its gallery";
    // A drag of the armed tool, the shape ended where the drag stops; the canvas's shape of the
    // tool's type.
    auto drawn = [&](WORD type, POINT from, POINT to)
    {
        session.Drag(viewWnd, from, to);
        EndShape(viewWnd, to);
        session.PumpUntilIdle();
        return ShapeOfType(canvas, type);
    };

    // The ellipse from its button, corner to corner.
    ASSERT_TRUE(ClickButtonFace(bar, MainToolButton(epcmd::kEllipse)));
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000u | 0x4285) << "the ellipse button armed no ellipse";
    esShapeBase* ellipse = drawn(0x4285, at(15, 25), at(40, 55));
    ASSERT_NE(ellipse, nullptr) << "the ellipse tool made no ellipse";

    // The circle from key 8: the press is the centre, the drag the radius.
    ::SetFocus(viewWnd);
    Key('8');
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000u | 0x4284) << "key 8 armed no circle";
    esShapeBase* circle = drawn(0x4284, at(68, 45), at(76, 45));
    ASSERT_NE(circle, nullptr) << "key 8 and a drag made no circle";

    // The three-point arc from key 5: a drag along its chord, a straight line at first.
    ::SetFocus(viewWnd);
    Key('5');
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000u | 0x4306) << "key 5 armed no three-point arc";
    esShapeBase* arcShape = drawn(0x4306, at(20, 80), at(50, 80));
    ASSERT_NE(arcShape, nullptr) << "key 5 and a drag made no arc";
    auto* arc = static_cast<esSegArc*>(arcShape->GetSeg());
    EXPECT_EQ(arc->m_fRadius, 0) << "the new three-point arc is not its chord";
    const int shapes = CountShapes(canvas);

    // Taken with a click on its chord, the arc's middle handle dragged off the chord bends it.
    {
        POINT three[3];
        arc->Get3Points(three);
        arc->TransformPoints(three, 3);
        canvas->CancelAllSelect();
        session.PumpUntilIdle();
        session.Advance(1000);
        const POINT onChord =
            agent->DocToClient(POINT{(3 * three[0].x + three[2].x) / 4, (3 * three[0].y + three[2].y) / 4});
        session.Click(viewWnd, onChord);
        session.Advance(400);
        session.PumpUntilIdle();
        ASSERT_TRUE(canvas->IsSelected(arcShape)) << "a click on the arc's chord did not select it";
        const POINT middle = agent->DocToClient(three[1]);
        session.Drag(viewWnd, middle, POINT{middle.x, middle.y - 40}, 8);
        session.Advance(400);
        session.PumpUntilIdle();
        POINT bent[3];
        arc->Get3Points(bent);
        arc->TransformPoints(bent, 3);
        EXPECT_NE(arc->m_fRadius, 0) << "the middle handle left the arc its chord";
        EXPECT_LT(bent[1].y, three[1].y) << "the arc's middle did not follow the handle up";
    }
    // A quick click on empty paper drops the selection.
    QuickClick(viewWnd, at(90, 95));
    session.Advance(400);
    session.PumpUntilIdle();

    // Ideal outlines in page units, from the shapes as drawn.
    auto outlines = [&](esCanvas* c) {
        std::vector<POINT> pts;
        esShapeBase* e = ShapeOfType(c, 0x4285);
        esShapeBase* r = ShapeOfType(c, 0x4284);
        esShapeBase* a = ShapeOfType(c, 0x4306);
        if (!e || !r || !a) return pts;
        const zRect box = e->GetSolidRect(1);
        for (POINT p : EllipsePoints((box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0, box.Width() / 2.0,
                                     box.Height() / 2.0, 0, 2 * kCurvesPi, 32))
            pts.push_back(p);
        auto* cs = static_cast<esSegCircel*>(r->GetSeg());
        POINT cc{(LONG)cs->m_ptCenter.X, (LONG)cs->m_ptCenter.Y};
        cs->TransformPoints(&cc, 1);
        for (POINT p : EllipsePoints(cc.x, cc.y, cs->m_fRadius, cs->m_fRadius, 0, 2 * kCurvesPi, 32)) pts.push_back(p);
        // The bent arc: the circle through its three points, from the first end through the middle
        // to the last; its end handles may still show grey over the ends, so the inner points.
        auto* as = static_cast<esSegArc*>(a->GetSeg());
        POINT ends[3];
        as->Get3Points(ends);
        as->TransformPoints(ends, 3);
        for (POINT p : ArcThroughPoints(ends, 16)) pts.push_back(p);
        return pts;
    };
    // Each ideal point has ink within a pixel of it on the screen.
    auto onScreen = [&](const ui::Image& shot, const std::vector<POINT>& ideal) {
        const RECT v = ViewOnFrame();
        int missing = 0;
        for (POINT p : ideal)
        {
            const POINT c = agent->DocToClient(p);
            missing += scenario::DarkPixelsAround(shot, POINT{v.left + c.x, v.top + c.y}, 1) > 0 ? 0 : 1;
        }
        return missing;
    };
    auto outlinesOf = outlines;
    const std::vector<POINT> ideal = outlines(canvas);
    ASSERT_EQ(ideal.size(), 33u + 33u + 15u);
    EXPECT_EQ(onScreen(Shot("curves"), ideal), 0) << "the screen's curves leave their ideal outlines";

    // Ctrl+Z takes the bend back and then the arc away, the circle and the ellipse stay; Ctrl+Y
    // twice brings the arc back bent.
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(arc->m_fRadius, 0) << "the first undo did not take the bend back";
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(ShapeOfType(canvas, 0x4306), nullptr) << "undo left the arc";
    EXPECT_EQ(CountShapes(canvas), shapes - 1);
    {
        // The arc's pixels are paper again; the ellipse's and circle's stay.
        const std::vector<POINT> chord(ideal.end() - 15, ideal.end());
        const std::vector<POINT> others(ideal.begin(), ideal.end() - 15);
        const ui::Image undone = Shot("arc-undone");
        EXPECT_GE(onScreen(undone, std::vector<POINT>(chord.begin() + 2, chord.end() - 2)), 10) << "the arc still shows";
        EXPECT_EQ(onScreen(undone, others), 0);
        EXPECT_TRUE(outlinesOf(canvas).empty());
    }
    Key('Y', ui::kCtrl);
    session.PumpUntilIdle();
    Key('Y', ui::kCtrl);
    session.PumpUntilIdle();
    ASSERT_NE(ShapeOfType(canvas, 0x4306), nullptr) << "redo did not bring the arc back";
    EXPECT_EQ(onScreen(Shot("arc-redone"), ideal), 0) << "the arc came back elsewhere";

    // Where the view showed the drawing: the reopened view is scrolled back there.
    const POINT anchor = ideal.front();
    const POINT anchorOnClient = agent->DocToClient(anchor);
    ASSERT_TRUE(SaveAs(UserFile("curves.qrd")));
    CloseActiveDocument();
    ASSERT_NE(Open(UserFile("curves.qrd")), nullptr);
    epDocView* again = ActiveDocView();
    ASSERT_NE(again, nullptr);
    agent = again->GetAgent();
    // The drawing stands on the second page: Page Down brings it into the view.
    ::SetFocus(ActiveView());
    for (int i = 0; i < 6 && CountShapes(ActiveCanvas()) == 0; ++i) Key(VK_NEXT);
    esCanvas* reopened = ActiveCanvas();
    ASSERT_NE(reopened, nullptr);
    agent->ScrollDocPointTo(anchor.x, anchor.y, anchorOnClient.x, anchorOnClient.y, 1);
    session.PumpUntilIdle();
    const std::vector<POINT> back = outlines(reopened);
    ASSERT_EQ(back.size(), ideal.size());
    int moved = 0;
    for (size_t i = 0; i < back.size(); i++) moved += back[i].x != ideal[i].x || back[i].y != ideal[i].y;
    EXPECT_EQ(moved, 0) << "the curves changed on the way through the file";
    session.PumpUntilIdle();
    EXPECT_EQ(onScreen(Shot("reopened"), back), 0) << "the reopened curves leave their outlines";
    EXPECT_EQ(Finish(), 0);
}
