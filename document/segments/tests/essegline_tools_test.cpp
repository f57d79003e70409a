// The construction tools of the straight line driven as a user drives them: a page of real
// targets (finished lines, circles, one curve) read by the snap manager at every pointer event,
// the tool started with the snap type its shape creator gives it, and the presses, moves and
// releases of each click handed to the line. The finished line is checked against the geometry.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <vector>
#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapcircel.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/essnapobj.h"
#include "document/segments/essegline.h"
#include "document/segments/tests/segtest_fixture.h"

using Gdiplus::PointF;
using segtest::VerticesOf;

namespace
{
const int kRange = 8;
const UINT kRelease = 0x10;

// What the page offers the snap manager: finished lines, which report themselves as a line on
// the page does, circles offered as their shapes offer them while the pointer is near the rim,
// and a curve reported as a path piece.
struct Page
{
    std::vector<std::unique_ptr<esSegLine>> lines;
    struct Circle
    {
        PointF centre;
        float r;
    };
    std::vector<Circle> circles;
    std::vector<POINT> curve;

    void AddLine(POINT a, POINT b) { lines.push_back(std::make_unique<esSegLine>(zPoint(a), zPoint(b), nullptr)); }

    // One pointer event's snap cycle at p.
    void Cycle(esSnapManager& mgr, POINT p) const
    {
        mgr.Initialize(nullptr, nullptr, zPoint(p), 0, PointF(), 0);
        mgr.OnBeginSnap(kRange);
        for (const auto& line : lines)
            line->SnapPoint(&mgr);
        for (const Circle& c : circles)
            if (std::fabs(std::hypot(p.x - c.centre.X, p.y - c.centre.Y) - c.r) < kRange)
                mgr.AddObjectLine(new esSnapCircel(c.centre, c.r, nullptr));
        if (curve.size() == 4)
        {
            const BYTE types[4] = {0, ES_PATH_BEZIER, ES_PATH_BEZIER, ES_PATH_BEZIER};
            mgr.SnapObj(curve.data(), types, 4, ES_SNAP_CURVE);
        }
        mgr.OnEndSnap(zRect(), 0, nullptr);
    }
};

// The snap type the shape creator starts each tool with: the tools whose first pick is a line
// start on lines, the common tangent on circles, the others on points.
WORD StartSnapType(WORD code)
{
    switch (code)
    {
    case ES_LINE_TOOL_ANGLE_BISECTOR:
    case ES_LINE_TOOL_PARALLEL:
    case ES_LINE_TOOL_PARALLEL_AT:
    case ES_LINE_TOOL_PARALLEL_TANGENT:
    case ES_LINE_TOOL_NORMAL_TANGENT:
        return 0x10;
    case ES_LINE_TOOL_COMMON_TANGENT:
        return 0x20;
    default:
        return 1;
    }
}

// One tool at work: the first press makes the line on the snapped point, every press, move and
// release runs a cycle and hands the step to the line; the step advances when the line says so.
class Tool
{
public:
    Tool(const Page& page, WORD code) : m_page(page), m_code(code)
    {
        m_option = esSnapManager::GetSnapOption();
        m_param = esSnapManager::Getparam();
        esSnapManager::SetSnapOption(0x0FFFFFFE);
        m_mgr.InitSnap(StartSnapType(code), 0);
    }
    ~Tool()
    {
        esSnapManager::SetSnapOption(m_option);
        esSnapManager::SetParam(m_param);
    }

    int Move(POINT p)
    {
        m_page.Cycle(m_mgr, p);
        if (!m_line) m_line = std::make_unique<esSegLine>(zPoint(m_mgr.GetSnapPoint(0)), m_code);
        return Step(0);
    }
    int Click(POINT p)
    {
        Move(p);
        m_page.Cycle(m_mgr, p);
        return Step(kRelease);
    }
    // Clicks until the line is finished or a click is not taken; the answer of the last one.
    int Clicks(std::vector<POINT> pts)
    {
        int answer = 0;
        for (POINT p : pts)
            answer = Click(p);
        return answer;
    }

    int StepIndex() const { return m_step; }
    esSegLine& Line() { return *m_line; }
    esSnapManager& Manager() { return m_mgr; }
    // The ends in page coordinates.
    std::vector<PointF> Ends() const
    {
        std::vector<PointF> out;
        for (POINT v : VerticesOf(*m_line))
        {
            PointF p((float)v.x, (float)v.y);
            m_line->GetMatrix()->TransformPoints(&p, 1);
            out.push_back(p);
        }
        return out;
    }

private:
    int Step(UINT keys)
    {
        if (m_done) return ES_CREATE_DONE;
        const int answer = m_line->SetPointPos(&m_mgr, m_step, keys, nullptr);
        if (answer == ES_CREATE_TAKEN_ADVANCE) m_step++;
        if (answer == ES_CREATE_DONE) m_done = true;
        return answer;
    }

    const Page& m_page;
    WORD m_code;
    esSnapManager m_mgr;
    std::unique_ptr<esSegLine> m_line;
    int m_step = 1;
    bool m_done = false;
    DWORD m_option = 0;
    long m_param = 0;
};

void ExpectNear(PointF p, PointF want, double tol, const char* what)
{
    EXPECT_NEAR(p.X, want.X, tol) << what;
    EXPECT_NEAR(p.Y, want.Y, tol) << what;
}

// A finished construction is a plain line in its form, from a to b.
void ExpectFinished(Tool& tool, PointF a, PointF b, double tol = 1)
{
    EXPECT_EQ(tool.Line().type(), 0x4701);
    const std::vector<POINT> v = VerticesOf(tool.Line());
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].y, v[1].y) << "the line keeps its horizontal form";
    const std::vector<PointF> ends = tool.Ends();
    ExpectNear(ends[0], a, tol, "start");
    ExpectNear(ends[1], b, tol, "end");
}

double Dist(PointF a, PointF b)
{
    return std::hypot((double)a.X - b.X, (double)a.Y - b.Y);
}
} // namespace

// The angle line: the first click is a point of the arm, the second the vertex; the line leaves
// the vertex at the set angle on the pointer's side of the arm, as long as the pointer is away.
TEST(LineTools, TheAngleLineLeavesTheVertexAtTheSetAngleOnThePointersSide)
{
    struct Case
    {
        long angle;
        POINT pointer;
        PointF end;
    };
    // Angles in hundredths of a degree; above 180 degrees the angle is measured the other way.
    const Case cases[] = {
        {4500, {0, 100}, {70.7f, 70.7f}},
        {4500, {0, -100}, {70.7f, -70.7f}},
        {9000, {50, 200}, {0, 206.2f}},
        {27000, {50, 200}, {0, 206.2f}},
        {13500, {-100, 100}, {-100, 100}},
        {31500, {100, -100}, {100, -100}},
    };
    Page page;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        Tool tool(page, ES_LINE_TOOL_ANGLE);
        esSnapManager::SetParam(c.angle);
        EXPECT_EQ(tool.Click(POINT{100, 0}), ES_CREATE_TAKEN_ADVANCE);
        EXPECT_EQ(tool.Click(POINT{0, 0}), ES_CREATE_TAKEN_ADVANCE);
        // The vertex: both ends on the second click.
        ExpectNear(tool.Ends()[0], PointF(0, 0), 0, "vertex");
        ExpectNear(tool.Ends()[1], PointF(0, 0), 0, "vertex");
        EXPECT_EQ(tool.Click(c.pointer), ES_CREATE_DONE);
        ExpectFinished(tool, PointF(0, 0), c.end);
    }

    // Within 100 of the vertex the direction is not settled: the line follows the pointer and
    // the click does not finish it.
    Tool tool(page, ES_LINE_TOOL_ANGLE);
    esSnapManager::SetParam(4500);
    tool.Clicks({{100, 0}, {0, 0}});
    EXPECT_EQ(tool.Click(POINT{30, 60}), ES_CREATE_TAKEN);
    EXPECT_EQ(tool.Line().type(), ES_LINE_TOOL_ANGLE);
    ExpectNear(tool.Ends()[1], PointF(30, 60), 0, "rubber band");
}

// The perpendicular from a point: the first click is the point, the line picked next gives the
// foot, inside the segment or on its extension.
TEST(LineTools, ThePerpendicularRunsFromTheClickToItsFootOnThePickedLine)
{
    struct Case
    {
        POINT from, pick;
        PointF foot;
    };
    const Case cases[] = {
        {{50, 0}, {150, 101}, {50, 100}},
        // Beyond the end: the foot lies on the extension of the segment.
        {{300, 0}, {150, 99}, {300, 100}},
        // The slanted line (0, 0)-(200, 200).
        {{100, 0}, {151, 149}, {50, 50}},
    };
    Page page;
    page.AddLine(POINT{0, 100}, POINT{200, 100});
    page.AddLine(POINT{0, 0}, POINT{200, 200});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.from.x);
        Tool tool(page, ES_LINE_TOOL_PERPENDICULAR);
        EXPECT_EQ(tool.Click(c.from), ES_CREATE_TAKEN_ADVANCE);
        EXPECT_EQ(tool.Click(c.pick), ES_CREATE_DONE);
        ExpectFinished(tool, PointF((float)c.from.x, (float)c.from.y), c.foot);
        // A foot beyond the segment is shown with a guide from the foot to the segment's far end.
        int guides = 0;
        for (esSnapObj* o = tool.Manager().GetMarks(); o; o = o->next)
            if (o->Is(ES_SNAP_KIND_LINE))
            {
                const PointF* ends = static_cast<esSnapLine*>(o)->pts;
                ExpectNear(ends[0], c.foot, 1e-3, "guide");
                ExpectNear(ends[1], PointF(0, 100), 1e-3, "guide");
                guides++;
            }
        EXPECT_EQ(guides, c.from.x == 300 ? 1 : 0);
    }

    // Away from every line there is nothing to be perpendicular to: the line follows the pointer.
    Tool tool(page, ES_LINE_TOOL_PERPENDICULAR);
    tool.Click(POINT{50, 0});
    EXPECT_EQ(tool.Click(POINT{400, 300}), ES_CREATE_TAKEN);
    ExpectNear(tool.Ends()[1], PointF(400, 300), 0, "rubber band");
    EXPECT_EQ(tool.Click(POINT{160, 102}), ES_CREATE_DONE);
    ExpectFinished(tool, PointF(50, 0), PointF(50, 100));
}

// The angle bisector: two crossing lines picked in turn; the bisector runs from the pointer's
// distance along it to the crossing. When the crossing lies off both segments the bisector
// stops where it meets the chord between their nearest ends.
TEST(LineTools, TheAngleBisectorEndsAtTheCrossingOfThePickedLines)
{
    Page page;
    page.AddLine(POINT{0, 0}, POINT{1000, 0});
    page.AddLine(POINT{0, 0}, POINT{0, 1000});
    Tool tool(page, ES_LINE_TOOL_ANGLE_BISECTOR);
    EXPECT_EQ(tool.Click(POINT{600, 2}), ES_CREATE_TAKEN_ADVANCE);
    EXPECT_EQ(tool.Click(POINT{2, 600}), ES_CREATE_TAKEN_ADVANCE);
    EXPECT_EQ(tool.Click(POINT{300, 400}), ES_CREATE_DONE);
    ExpectFinished(tool, PointF(353.6f, 353.6f), PointF(0, 0));
    EXPECT_NEAR(Dist(tool.Ends()[0], tool.Ends()[1]), 500, 1);

    Page apart;
    apart.AddLine(POINT{100, 0}, POINT{1000, 0});
    apart.AddLine(POINT{0, 100}, POINT{0, 1000});
    Tool far(apart, ES_LINE_TOOL_ANGLE_BISECTOR);
    far.Clicks({{600, 2}, {2, 600}});
    EXPECT_EQ(far.Click(POINT{300, 400}), ES_CREATE_DONE);
    ExpectFinished(far, PointF(353.6f, 353.6f), PointF(50, 50));
}

// A first click that is not on a line, or a second line parallel to the first, does not
// advance the bisector.
TEST(LineTools, TheAngleBisectorNeedsTwoCrossingLines)
{
    Page page;
    page.AddLine(POINT{0, 0}, POINT{1000, 0});
    page.AddLine(POINT{0, 200}, POINT{1000, 200});
    Tool tool(page, ES_LINE_TOOL_ANGLE_BISECTOR);
    EXPECT_EQ(tool.Click(POINT{500, 100}), ES_CREATE_TAKEN);
    EXPECT_EQ(tool.StepIndex(), 1);
    EXPECT_EQ(tool.Click(POINT{500, 2}), ES_CREATE_TAKEN_ADVANCE);
    EXPECT_EQ(tool.Click(POINT{500, 198}), ES_CREATE_TAKEN);
    EXPECT_EQ(tool.StepIndex(), 2);
    EXPECT_EQ(tool.Line().type(), ES_LINE_TOOL_ANGLE_BISECTOR);
}

// The tangent from a point: from outside the circle the line ends on the touching point on the
// pointer's side; from a point on the circle it is the tangent there, centred on the point.
TEST(LineTools, TheTangentTouchesTheCircleOnThePointersSide)
{
    Page page;
    page.circles.push_back({PointF(0, 0), 100});
    struct Case
    {
        POINT pointer;
        PointF touch;
    };
    const Case cases[] = {{{90, -45}, {86.6f, -50}}, {{-90, -45}, {-86.6f, -50}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pointer.x);
        Tool tool(page, ES_LINE_TOOL_TANGENT);
        EXPECT_EQ(tool.Click(POINT{0, -200}), ES_CREATE_TAKEN_ADVANCE);
        EXPECT_EQ(tool.Click(c.pointer), ES_CREATE_DONE);
        ExpectFinished(tool, PointF(0, -200), c.touch);
    }

    Tool onRim(page, ES_LINE_TOOL_TANGENT);
    EXPECT_EQ(onRim.Click(POINT{100, 0}), ES_CREATE_TAKEN_ADVANCE);
    EXPECT_EQ(onRim.Click(POINT{99, 30}), ES_CREATE_DONE);
    EXPECT_EQ(onRim.Line().type(), 0x4701);
    const std::vector<PointF> ends = onRim.Ends();
    EXPECT_NEAR(ends[0].X, 100, 1);
    EXPECT_NEAR(ends[1].X, 100, 1);
    EXPECT_NEAR((ends[0].Y + ends[1].Y) / 2, 0, 1);
    EXPECT_GT(Dist(ends[0], ends[1]), 200);
}

// The parallel through a point: the line picked first, the point clicked next, then the line
// runs through the point along the picked one to the pointer's projection.
TEST(LineTools, TheParallelRunsThroughTheClickedPointAlongThePickedLine)
{
    struct Case
    {
        POINT a, b, pick, through, pointer;
        PointF end;
    };
    const Case cases[] = {
        {{0, 100}, {200, 100}, {120, 102}, {50, 300}, {170, 320}, {170, 300}},
        {{0, 0}, {100, 100}, {50, 52}, {0, 200}, {150, 300}, {125, 325}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.b.y);
        Page page;
        page.AddLine(c.a, c.b);
        Tool tool(page, ES_LINE_TOOL_PARALLEL);
        EXPECT_EQ(tool.Click(c.pick), ES_CREATE_TAKEN_ADVANCE);
        EXPECT_EQ(tool.Click(c.through), ES_CREATE_TAKEN_ADVANCE);
        EXPECT_EQ(tool.Click(c.pointer), ES_CREATE_DONE);
        ExpectFinished(tool, PointF((float)c.through.x, (float)c.through.y), c.end);
    }
}

// The parallel at a distance: a segment of the picked line's length, at the set distance on the
// pointer's side, shortened at both ends when the line is long against the distance.
TEST(LineTools, TheParallelAtADistanceLiesOnThePointersSide)
{
    struct Case
    {
        POINT b;
        long distance;
        POINT pointer;
        PointF start, end;
    };
    const Case cases[] = {
        {{1000, 0}, 100, {500, 300}, {100, 100}, {900, 100}},
        {{1000, 0}, 100, {500, -300}, {100, -100}, {900, -100}},
        // 300 long against 5 x 100: as long as the line.
        {{300, 0}, 100, {150, 40}, {0, 100}, {300, 100}},
        {{0, 1000}, 50, {-70, 500}, {-50, 50}, {-50, 950}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pointer.y);
        Page page;
        page.AddLine(POINT{0, 0}, c.b);
        Tool tool(page, ES_LINE_TOOL_PARALLEL_AT);
        esSnapManager::SetParam(c.distance);
        const POINT pick{c.b.x / 3 + 2, c.b.y / 3 + 2};
        EXPECT_EQ(tool.Click(pick), ES_CREATE_TAKEN_ADVANCE);
        tool.Move(c.pointer);
        EXPECT_EQ(tool.Line().type(), ES_LINE_TOOL_PARALLEL_AT);
        EXPECT_EQ(tool.Click(c.pointer), ES_CREATE_DONE);
        // The end nearer the picked line's start comes first either way round.
        std::vector<PointF> ends = tool.Ends();
        if (Dist(ends[0], c.start) > Dist(ends[1], c.start)) std::swap(ends[0], ends[1]);
        ExpectNear(ends[0], c.start, 1, "start");
        ExpectNear(ends[1], c.end, 1, "end");
        EXPECT_EQ(tool.Line().type(), 0x4701);
    }
}

// The line y = 400 and the circle of radius 200 about (300, 100) above it, for the tangents
// along and across a line.
namespace
{
Page LineBelowCircle()
{
    Page page;
    page.AddLine(POINT{0, 400}, POINT{600, 400});
    page.circles.push_back({PointF(300, 100), 200});
    return page;
}
} // namespace

// The tangent parallel to a line: the line, then the circle (the pointer picks which side),
// then the extent; the line runs from the pointer's projection to the touching point.
TEST(LineTools, TheParallelTangentTouchesTheCircleAlongThePickedLine)
{
    const Page page = LineBelowCircle();
    Tool tool(page, ES_LINE_TOOL_PARALLEL_TANGENT);
    EXPECT_EQ(tool.Click(POINT{100, 402}), ES_CREATE_TAKEN_ADVANCE);
    // The pointer on the rim near the lower touching point, far enough along the tangent.
    EXPECT_EQ(tool.Click(POINT{473, 200}), ES_CREATE_TAKEN_ADVANCE);
    ExpectNear(tool.Ends()[0], PointF(473, 300), 1, "projection");
    ExpectNear(tool.Ends()[1], PointF(300, 300), 1, "touching point");
    EXPECT_EQ(tool.Click(POINT{650, 310}), ES_CREATE_DONE);
    ExpectFinished(tool, PointF(650, 300), PointF(300, 300));

    // The upper touching point.
    Tool upper(page, ES_LINE_TOOL_PARALLEL_TANGENT);
    upper.Clicks({{100, 402}, {127, 0}});
    EXPECT_EQ(upper.Click(POINT{0, -90}), ES_CREATE_DONE);
    ExpectFinished(upper, PointF(0, -100), PointF(300, -100));
}

// The tangent perpendicular to a line: the line, then the circle; the tangent runs from its
// foot on the line through the touching point, and the last click sets how far.
TEST(LineTools, ThePerpendicularTangentRunsFromTheLineThroughTheTouchingPoint)
{
    const Page page = LineBelowCircle();
    Tool tool(page, ES_LINE_TOOL_NORMAL_TANGENT);
    EXPECT_EQ(tool.Click(POINT{100, 402}), ES_CREATE_TAKEN_ADVANCE);
    EXPECT_EQ(tool.Click(POINT{490, 162}), ES_CREATE_TAKEN_ADVANCE);
    ExpectNear(tool.Ends()[0], PointF(500, 400), 1, "foot");
    ExpectNear(tool.Ends()[1], PointF(500, 100), 1, "touching point");
    EXPECT_EQ(tool.Click(POINT{480, 50}), ES_CREATE_DONE);
    ExpectFinished(tool, PointF(500, 400), PointF(500, 50));

    Tool left(page, ES_LINE_TOOL_NORMAL_TANGENT);
    left.Clicks({{100, 402}, {110, 38}});
    ExpectNear(left.Ends()[1], PointF(100, 100), 1, "touching point");
    EXPECT_EQ(left.Click(POINT{90, -20}), ES_CREATE_DONE);
    ExpectFinished(left, PointF(100, 400), PointF(100, -20));
}

// The common tangent: the click on the first circle says which of the four tangents is meant
// (the one touching that circle nearest the click); picking the second circle draws it.
TEST(LineTools, TheCommonTangentIsTheOneTouchingTheFirstCircleNearestTheClick)
{
    Page page;
    page.circles.push_back({PointF(0, 0), 100});
    page.circles.push_back({PointF(400, 0), 100});
    struct Case
    {
        POINT first, second;
        PointF onFirst, onSecond;
    };
    const Case cases[] = {
        // Over both circles: the outer tangent above them.
        {{0, -102}, {400, -102}, {0, -100}, {400, -100}},
        {{0, 102}, {400, 102}, {0, 100}, {400, 100}},
        // From the upper right of the first circle: the inner tangent down to the second one.
        {{52, -90}, {400, -102}, {50, -86.6f}, {350, 86.6f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.first.x * 1000 + c.first.y);
        Tool tool(page, ES_LINE_TOOL_COMMON_TANGENT);
        EXPECT_EQ(tool.Click(c.first), ES_CREATE_TAKEN_ADVANCE);
        EXPECT_EQ(tool.Click(c.second), ES_CREATE_DONE);
        EXPECT_EQ(tool.Line().type(), 0x4701);
        std::vector<PointF> ends = tool.Ends();
        if (Dist(ends[0], c.onFirst) > Dist(ends[1], c.onFirst)) std::swap(ends[0], ends[1]);
        ExpectNear(ends[0], c.onFirst, 1, "on the first circle");
        ExpectNear(ends[1], c.onSecond, 1, "on the second circle");
    }

    // A first click away from every circle picks nothing.
    Tool tool(page, ES_LINE_TOOL_COMMON_TANGENT);
    EXPECT_EQ(tool.Click(POINT{200, 0}), ES_CREATE_TAKEN);
    EXPECT_EQ(tool.StepIndex(), 1);
}

// The tangent to a curve from a point: the line ends where it touches the curve, on the side of
// the pointer.
TEST(LineTools, TheCurveTangentTouchesTheCurveOnThePointersSide)
{
    Page page;
    page.curve = {{0, 0}, {100, -200}, {300, -200}, {400, 0}};
    const PointF ctrl[4] = {PointF(0, 0), PointF(100, -200), PointF(300, -200), PointF(400, 0)};
    auto at = [&](double t) {
        const double u = 1 - t;
        return PointF((float)(u * u * u * ctrl[0].X + 3 * u * u * t * ctrl[1].X + 3 * u * t * t * ctrl[2].X +
                              t * t * t * ctrl[3].X),
                      (float)(u * u * u * ctrl[0].Y + 3 * u * u * t * ctrl[1].Y + 3 * u * t * t * ctrl[2].Y +
                              t * t * t * ctrl[3].Y));
    };
    // The parameter of the curve point nearest p.
    auto nearest = [&](PointF p) {
        double best = 0, bestD = 1e30;
        for (int i = 0; i <= 20000; i++)
        {
            const double t = i / 20000.0, d = Dist(at(t), p);
            if (d < bestD) best = t, bestD = d;
        }
        return best;
    };
    // The pointer picks the curve on its left or right flank.
    for (double side : {0.2, 0.8})
    {
        SCOPED_TRACE(side);
        const POINT pick = ptftopt(at(side));
        Tool tool(page, ES_LINE_TOOL_CURVE_TANGENT);
        EXPECT_EQ(tool.Click(POINT{200, -400}), ES_CREATE_TAKEN_ADVANCE);
        EXPECT_EQ(tool.Click(pick), ES_CREATE_DONE);
        EXPECT_EQ(tool.Line().type(), 0x4701);
        const std::vector<PointF> ends = tool.Ends();
        ExpectNear(ends[0], PointF(200, -400), 0, "start");
        // The end lies on the curve, and the line runs along the curve's tangent there.
        const double t = nearest(ends[1]);
        EXPECT_LT(Dist(at(t), ends[1]), 1.5);
        const PointF ahead = at(std::min(1.0, t + 1e-3)), behind = at(std::max(0.0, t - 1e-3));
        const double tx = (double)ahead.X - behind.X, ty = (double)ahead.Y - behind.Y;
        const double lx = (double)ends[1].X - ends[0].X, ly = (double)ends[1].Y - ends[0].Y;
        EXPECT_NEAR((tx * ly - ty * lx) / (std::hypot(tx, ty) * std::hypot(lx, ly)), 0, 0.01);
        EXPECT_EQ(ends[1].X < 200, side < 0.5);
    }
}
