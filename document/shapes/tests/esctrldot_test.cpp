// The guided controllers: stops, times and equal time, the closing of their creation, the Bezier
// chain's handle and its smooth and lone control drags, the time through undo.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ctrltest_fixture.h"
#include "document/shapes/esvertexlist.h"

using ctrltest::Handle;
using ctrltest::Vertex;
using ctrltest::XY;

namespace
{
// A guided controller of code with its stops at pts, made as the user draws it: a click per stop
// and a right click on the stop being drawn.
esCtrlDot* Guide(esShapeBox& box, WORD code, const std::vector<POINT>& stops)
{
    esShapeControl* shape = ctrltest::Control(code, stops[0]);
    box.AddItem(shape);
    auto* ctrl = static_cast<esCtrlDot*>(shape->GetCtrl());
    for (size_t i = 1; i <= stops.size(); i++)
    {
        esSnapManager snap;
        snap.PlatformBeginSnap(i < stops.size() ? stops[i] : stops.back(), 10, 0);
        EXPECT_EQ(ctrl->SetPointPos(&snap, (int)i, 0, nullptr), ES_CREATE_TAKEN);
    }
    EXPECT_EQ(ctrl->SetPointPos(nullptr, 0, 0, nullptr), ES_CREATE_KEEP);
    EXPECT_EQ(ctrl->GetVertexCount(), (int)stops.size() + 1);
    return ctrl;
}

// A Bezier controller holding the vertices as they are (handle first).
esCtrlBezier* Chain(esShapeBox& box, const std::vector<POINT>& v)
{
    auto* shape = new esShapeControl();
    auto* ctrl = new esCtrlBezier();
    ctrl->AddLines(v.data(), (int)v.size());
    shape->Insert(ctrl, nullptr, 0);
    box.AddItem(shape);
    return ctrl;
}
} // namespace

// Released at 1400 between stops at 0, 1000 and 2000, the handle rests on stop 2 at time 0.5;
// equal time rounds the stop half away from zero.
TEST(CtrlDot, TheHandleRestsOnTheNearestStop)
{
    esShapeBox box;
    esCtrlDot* ctrl = Guide(box, 0x710A, {{0, 0}, {1000, 0}, {2000, 0}});
    ctrltest::Drag(ctrl, {1400, 300});
    EXPECT_EQ(XY(Handle(ctrl)), XY(1000, 0));
    EXPECT_FLOAT_EQ(ctrl->GetTime(), 0.5f);
    const struct
    {
        double t;
        POINT handle;
        float time;
    } table[] = {{0.74, {1000, 0}, 0.5f}, {0.76, {2000, 0}, 1.0f}, {0.0, {0, 0}, 0.0f}, {0.25, {1000, 0}, 0.5f}, {7.0, {2000, 0}, 1.0f}};
    for (const auto& row : table)
    {
        esObjCheck check;
        ctrl->SetEqTime(row.t, &check);
        EXPECT_EQ(XY(Handle(ctrl)), XY(row.handle)) << row.t;
        EXPECT_FLOAT_EQ(ctrl->GetTime(), row.time) << row.t;
    }
    // The stop the handle rests on carries it along.
    ctrltest::Drag(ctrl, {2100, 100}, 0, 3);
    EXPECT_EQ(XY(Handle(ctrl)), XY(2100, 100));
}

TEST(CtrlGon, EqualTimeRunsAlongThePolyline)
{
    esShapeBox box;
    esCtrlDot* ctrl = Guide(box, 0x710B, {{0, 0}, {1000, 0}, {1000, 1000}});
    const struct
    {
        double t;
        POINT handle;
    } table[] = {{1.0, {1000, 1000}}, {0.5, {1000, 0}}, {0.25, {500, 0}}, {0.75, {1000, 500}}, {0.0, {0, 0}}};
    for (const auto& row : table)
    {
        esObjCheck check;
        ctrl->SetEqTime(row.t, &check);
        EXPECT_EQ(XY(Handle(ctrl)), XY(row.handle)) << row.t;
    }
    // Dragged, the handle takes the nearest point of the first nearest leg and its time.
    ctrltest::Drag(ctrl, {1200, 300});
    EXPECT_EQ(XY(Handle(ctrl)), XY(1000, 300));
    EXPECT_FLOAT_EQ(ctrl->GetTime(), 0.65f);
    // At time 1 the handle stays on the last stop when that stop moves.
    esObjCheck check;
    ctrl->SetEqTime(1.0, &check);
    ctrltest::Drag(ctrl, {1500, 1500}, 0, 3);
    EXPECT_EQ(XY(Handle(ctrl)), XY(1500, 1500));
}

// Closed with a right click after only one stop, a dot or polygon controller is discarded.
TEST(CtrlDot, ClosingAfterOneStopDiscards)
{
    for (WORD code : {0x710A, 0x710B})
    {
        std::unique_ptr<esCtrlPoint> ctrl(esCtrlPoint::Create(code, zPoint(0, 0)));
        EXPECT_EQ(ctrl->SetPointPos(nullptr, 0, 0, nullptr), ES_CREATE_DONE) << std::hex << code;
    }
}

// A Bezier controller is kept on closing only with a whole segment: closed with 9 vertices it
// keeps the handle and one segment.
TEST(CtrlBezier, ClosingKeepsWholeSegmentsOnly)
{
    esShapeBox box;
    for (int n : {3, 6, 8})
    {
        std::vector<POINT> v((size_t)n, POINT{0, 0});
        EXPECT_EQ(Chain(box, v)->SetPointPos(nullptr, 0, 0, nullptr), ES_CREATE_DONE) << n;
    }
    // Drawn: a click, a drag out of the control, a second click, its control, a third click.
    esShapeControl* shape = ctrltest::Control(0x710C, {0, 0});
    box.AddItem(shape);
    esCtrlPoint* ctrl = shape->GetCtrl();
    auto step = [&](int i, POINT p, UINT keys) {
        esSnapManager snap;
        snap.PlatformBeginSnap(p, 10, 0);
        return ctrl->SetPointPos(&snap, i, keys, nullptr);
    };
    EXPECT_EQ(step(1, {300, 0}, 1), ES_CREATE_TAKEN);
    EXPECT_EQ(step(2, {1000, 0}, 0), ES_CREATE_TAKEN);
    EXPECT_EQ(ctrl->GetVertexCount(), 6);
    EXPECT_EQ(step(2, {1000, 300}, 1), ES_CREATE_TAKEN);
    EXPECT_EQ(XY(Vertex(ctrl, 3)), XY(1000, -300)) << "the mirrored control";
    EXPECT_EQ(step(3, {2000, 0}, 0), ES_CREATE_TAKEN);
    EXPECT_EQ(ctrl->GetVertexCount(), 9);
    EXPECT_EQ(ctrl->SetPointPos(nullptr, 0, 0, nullptr), ES_CREATE_KEEP);
    ASSERT_EQ(ctrl->GetVertexCount(), 5);
    EXPECT_EQ(XY(Vertex(ctrl, 1)), XY(0, 0));
    EXPECT_EQ(XY(Vertex(ctrl, 2)), XY(300, 0));
    EXPECT_EQ(XY(Vertex(ctrl, 3)), XY(1000, -300));
    EXPECT_EQ(XY(Vertex(ctrl, 4)), XY(1000, 0));
}

// The handle slides along the chain and keeps its time on the second segment when the first
// anchor moves; equal time 1 is the last anchor.
TEST(CtrlBezier, TheHandleFollowsTheChain)
{
    esShapeBox box;
    // Two straight segments: (0,0)-(3000,0) and (3000,0)-(3000,3000).
    esCtrlBezier* ctrl = Chain(box, {{0, 0}, {0, 0}, {1000, 0}, {2000, 0}, {3000, 0}, {3000, 1000}, {3000, 2000}, {3000, 3000}});
    ctrltest::Drag(ctrl, {1500, 200});
    EXPECT_EQ(XY(Handle(ctrl)), XY(1500, 0));
    EXPECT_NEAR(ctrl->GetTime(), 0.25, 1e-3);
    ctrltest::Drag(ctrl, {3300, 1500});
    EXPECT_EQ(XY(Handle(ctrl)), XY(3000, 1500));
    EXPECT_NEAR(ctrl->GetTime(), 0.75, 1e-3);
    ctrltest::Drag(ctrl, {-500, 0}, 0, 1);
    EXPECT_EQ(XY(Handle(ctrl)), XY(3000, 1500));
    esObjCheck check;
    ctrl->SetEqTime(1.0, &check);
    EXPECT_EQ(XY(Handle(ctrl)), XY(3000, 3000));
    esObjCheck again;
    ctrl->SetEqTime(0.5, &again);
    EXPECT_EQ(XY(Handle(ctrl)), XY(3000, 0));
}

// A Ctrl drag of a control turns the opposite control about the anchor; a control lying on its
// anchor has no direction and moves alone.
TEST(CtrlBezier, ASmoothDragTurnsTheOppositeControlUnlessItLayOnTheAnchor)
{
    esShapeBox box;
    esCtrlBezier* ctrl = Chain(box, {{0, 0}, {0, 0}, {500, 0}, {1000, -500}, {1000, 0}, {1000, 500}, {1500, 1000}, {2000, 1000}});
    ctrltest::Drag(ctrl, {1500, 0}, 8, 5);
    EXPECT_EQ(XY(Vertex(ctrl, 5)), XY(1500, 0));
    EXPECT_EQ(XY(Vertex(ctrl, 3)), XY(500, 0)) << "turned a quarter about the anchor";
    EXPECT_EQ(XY(Vertex(ctrl, 4)), XY(1000, 0));

    esCtrlBezier* lone = Chain(box, {{0, 0}, {0, 0}, {500, 0}, {1000, -500}, {1000, 0}, {1000, 0}, {1500, 1000}, {2000, 1000}});
    ctrltest::Drag(lone, {1300, 0}, 8, 5);
    EXPECT_EQ(XY(Vertex(lone, 5)), XY(1300, 0));
    EXPECT_EQ(XY(Vertex(lone, 3)), XY(1000, -500));
    EXPECT_EQ(XY(Vertex(lone, 4)), XY(1000, 0));

    // An anchor carries both of its controls.
    ctrltest::Drag(lone, {1000, 100}, 0, 4);
    EXPECT_EQ(XY(Vertex(lone, 3)), XY(1000, -400));
    EXPECT_EQ(XY(Vertex(lone, 5)), XY(1300, 100));
}

// Damaged guides never index past their vertices.
TEST(CtrlBezier, ShortChainsAreSafe)
{
    esShapeBox box;
    for (int n : {1, 2, 4, 5, 6, 7})
    {
        std::vector<POINT> v((size_t)n, POINT{10, 10});
        esCtrlBezier* ctrl = Chain(box, v);
        for (double t : {0.0, 0.5, 1.0})
        {
            esObjCheck check;
            ctrl->SetEqTime(t, &check);
        }
        for (int i = 0; i < n; i++) ctrltest::Drag(ctrl, {20, 20}, 8, i);
        int count = 0;
        ctrl->GetPoints(count);
        // Whole segments only: 7 vertices hold one segment and a stray control.
        EXPECT_EQ(count, n < 5 ? n : (n - 2) / 3 * 3 + 1) << n;
    }
    std::vector<POINT> eight(8, POINT{10, 10});
    int count = 0;
    Chain(box, eight)->GetPoints(count);
    EXPECT_EQ(count, 7);
}

namespace
{
// The handle, two segments of the chain: anchors at vertices 1, 4 and 7.
const std::vector<POINT> kTwoSegments = {{500, 0}, {0, 0}, {300, -800}, {700, -800}, {1000, 0},
                                         {1300, 800}, {1700, 800}, {2000, 0}};

std::vector<DWORD> Ids(const esVertexList& list)
{
    std::vector<DWORD> out;
    for (const esVertexInfo* info = list.GetHead(); info; info = info->GetNext())
        for (int i = 0; i < info->GetCount(); i++) out.push_back(info->GetId(i));
    return out;
}
} // namespace

// Which handles an editor gets: the handle, the controls around the current vertex with a line
// from each one's anchor, then every anchor.
TEST(CtrlBezier, TheEditorGetsTheControlsAroundTheCurrentVertexAndEveryAnchor)
{
    esShapeBox box;
    esCtrlBezier* ctrl = Chain(box, kTwoSegments);
    const DWORD h = ES_CTRL_HANDLE_TAG;
    struct Case
    {
        int current;
        std::vector<DWORD> ids;
        std::vector<POINT> lineStarts;
    };
    const std::vector<Case> cases = {
        {-1, {h, 1, 4, 7}, {}},
        {0, {h, 1, 4, 7}, {}},
        {1, {h, 2, 3, 1, 4, 7}, {{0, 0}, {1000, 0}}},
        {4, {h, 2, 3, 5, 6, 1, 4, 7}, {{0, 0}, {1000, 0}, {1000, 0}, {2000, 0}}},
        {6, {h, 5, 6, 1, 4, 7}, {{1000, 0}, {2000, 0}}},
        {7, {h, 5, 6, 1, 4, 7}, {{1000, 0}, {2000, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.current);
        esVertexList list(0);
        EXPECT_EQ(ctrl->GetCtlPts(&list, c.current), 1);
        EXPECT_EQ(Ids(list), c.ids);
        ASSERT_NE(list.GetHead(), nullptr);
        EXPECT_EQ(list.GetHead()->GetPoints()[0].x, 500) << "the handle first";
        std::vector<POINT> starts;
        for (const esVertexInfo* line = list.GetLineHead(); line; line = line->GetNext())
            starts.push_back(line->GetPoints()[0]);
        ASSERT_EQ(starts.size(), c.lineStarts.size());
        for (size_t i = 0; i < starts.size(); i++) EXPECT_EQ(starts[i].x, c.lineStarts[i].x) << i;
    }
    esVertexList handles(ES_VERTEX_HANDLES_ONLY);
    ctrl->GetCtlPts(&handles, 4);
    EXPECT_EQ(Ids(handles), (std::vector<DWORD>{h}));
    EXPECT_EQ(handles.GetLineHead(), nullptr);
}

TEST(CtrlBezier, TheControlLineIsTheNearestAnchorWithItsControls)
{
    esShapeBox box;
    esCtrlBezier* ctrl = Chain(box, kTwoSegments);
    struct Case
    {
        int index;
        std::vector<LONG> xs;
    };
    const std::vector<Case> cases = {
        {0, {}},
        {1, {0, 300}},
        {2, {0, 300}},
        {3, {700, 1000, 1300}},
        {4, {700, 1000, 1300}},
        {7, {1700, 2000}},
    };
    for (const Case& c : cases)
    {
        int n = -1;
        std::unique_ptr<POINT[]> line(ctrl->GetControlLine(&n, c.index));
        EXPECT_EQ(line == nullptr, c.xs.empty()) << c.index;
        ASSERT_EQ(n, (int)c.xs.size()) << c.index;
        for (int i = 0; i < n; i++) EXPECT_EQ(line[i].x, c.xs[i]) << c.index << " " << i;
    }
}

TEST(CtrlBezier, TheBoundsHoldEveryControlAndTheHandle)
{
    esShapeBox box;
    // The curve reaches three quarters of the way to its controls (6000 of 8000, well past the
    // bounds' margin of 400); the handle lies far right of the chain.
    const std::vector<POINT> v = {{9000, 0}, {0, 0}, {300, -8000}, {700, -8000}, {1000, 0},
                                  {1300, 8000}, {1700, 8000}, {2000, 0}};
    esCtrlBezier* ctrl = Chain(box, v);
    ctrl->RecalcLayout();
    const zRect& r = ctrl->GetBounding(0);
    EXPECT_LE(r.top, -8000);
    EXPECT_GE(r.bottom, 8000);
    EXPECT_GE(r.right, 9000);
    EXPECT_LE(r.left, 0);
}
