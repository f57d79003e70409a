// The scale and rotate controllers: the arc clamp, the markers, the scale roles about the pivot,
// the radius drag, equal time and the rotate record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "document/core/epgeometry.h"
#include "ctrltest_fixture.h"

using ctrltest::Handle;
using ctrltest::Vertex;
using ctrltest::XY;

namespace
{
// A rotate controller about (0, 0) drawn to (0, -radius): handle straight up.
esCtrlRotate* Turn(esShapeBox& box, int radius)
{
    esShapeControl* shape = ctrltest::Control(0x7108, {0, 0});
    box.AddItem(shape);
    esSnapManager snap;
    snap.PlatformBeginSnap({0, -radius}, 10, 0);
    EXPECT_EQ(shape->GetCtrl()->SetPointPos(&snap, 1, 0, nullptr), ES_CREATE_TAKEN);
    return static_cast<esCtrlRotate*>(shape->GetCtrl());
}
} // namespace

TEST(CtrlRotate, CheckJiaoClampsToTheClockwiseArc)
{
    const struct
    {
        float start, end, value;
        int flag;
        float want;
    } table[] = {
        {1, 2, 3, 0, 2},     {1, 2, 0.2f, 0, 1},     {6, 0.5f, 0.2f, 0, 0.2f}, {1, 2, 1.5f, 0, 1.5f},
        {1, 1, 3, 0, 3},     {1, 1, 3, 1, 1},        {6, 0.5f, 3, 0, 0.5f},    {6, 0.5f, 5, 0, 6},
    };
    for (const auto& row : table)
        EXPECT_NEAR(esCtrlRotate::CheckJiao(row.start, row.end, row.value, row.flag), row.want, 1e-5)
            << row.start << " " << row.end << " " << row.value << " " << row.flag;
}

// Just drawn, the handle turns through the full circle; with the markers a quarter turn either
// side, it stops at the nearer marker.
TEST(CtrlRotate, TheMarkersStopTheHandle)
{
    esShapeBox box;
    esCtrlRotate* ctrl = Turn(box, 1000);
    EXPECT_EQ(XY(Handle(ctrl)), XY(0, -1000));
    ctrltest::Drag(ctrl, {1000, 0});
    EXPECT_EQ(XY(Handle(ctrl)), XY(1000, 0));
    ctrltest::Drag(ctrl, {-1000, 0});
    EXPECT_EQ(XY(Handle(ctrl)), XY(-1000, 0)) << "no limit yet";
    ctrltest::Drag(ctrl, {1000, 0});
    // Start a quarter turn before the handle (up), end a quarter turn after it (down).
    ctrltest::Drag(ctrl, {0, -1000}, 0, 2);
    ctrltest::Drag(ctrl, {0, 1000}, 0, 3);
    ctrltest::Drag(ctrl, {-1000, 100});
    EXPECT_EQ(XY(Handle(ctrl)), XY(0, 1000));
    ctrltest::Drag(ctrl, {-1000, -100});
    EXPECT_EQ(XY(Handle(ctrl)), XY(0, -1000));
    ctrltest::Drag(ctrl, {700, 700});
    EXPECT_EQ(XY(Handle(ctrl)), XY(707, 707));
}

// Ctrl changes the radius alone, never below 100, and drives nothing.
TEST(CtrlRotate, FlagEightChangesOnlyTheRadius)
{
    esShapeBox box;
    esCtrlRotate* ctrl = Turn(box, 1000);
    esShapeLine* line = ctrltest::Polyline({{300, 300}, {0, 0}});
    box.AddItem(line);
    ctrl->AddCtrlPoint(line->GetSeg(), 0, 1);
    ctrltest::Drag(ctrl, {0, -50}, 8);
    EXPECT_EQ(ctrl->GetRadius(), 100);
    EXPECT_EQ(XY(Handle(ctrl)), XY(0, -100));
    EXPECT_EQ(XY(Vertex(line->GetSeg(), 0)), XY(300, 300));
    ctrltest::Drag(ctrl, {2000, 0}, 8);
    EXPECT_EQ(ctrl->GetRadius(), 2000);
    // Without Ctrl a glued point follows the handle.
    ctrltest::Drag(ctrl, {0, 500});
    EXPECT_EQ(XY(Vertex(line->GetSeg(), 0)), XY(0, 2000));
}

// Turning roles: a point bound with 0x2000 turns with the handle, 0x4000 against it.
TEST(CtrlRotate, TurningRolesRotateAboutTheCentre)
{
    esShapeBox box;
    esCtrlRotate* ctrl = Turn(box, 1000);
    esShapeLine* line = ctrltest::Polyline({{0, -500}, {0, 0}, {0, -400}});
    box.AddItem(line);
    ctrl->AddCtrlPoint(line->GetSeg(), 0, ES_ROLE_TURN);
    ctrl->AddCtrlPoint(line->GetSeg(), 2, ES_ROLE_TURN_BACK);
    ctrltest::Drag(ctrl, {1000, 0});
    EXPECT_EQ(XY(Vertex(line->GetSeg(), 0)), XY(500, 0));
    EXPECT_EQ(XY(Vertex(line->GetSeg(), 2)), XY(-400, 0));
}

// Equal time places the handle along the arc and stores the angle, so a chained binding of this
// controller passes on the new fraction.
TEST(CtrlRotate, EqualTimeStoresTheAngleForChainedBindings)
{
    esShapeBox box;
    esCtrlRotate* ctrl = Turn(box, 1000);
    ctrltest::Drag(ctrl, {1000, 0});
    ctrltest::Drag(ctrl, {0, -1000}, 0, 2);
    ctrltest::Drag(ctrl, {0, 1000}, 0, 3);
    esShapeControl* track = ctrltest::Control(0x7102, {0, 3000});
    box.AddItem(track);
    esSnapManager snap;
    snap.PlatformBeginSnap({1000, 3000}, 10, 0);
    track->GetCtrl()->SetPointPos(&snap, 1, 0, nullptr);
    ctrl->AddCtrlPoint(track->GetSeg(), 0, ES_ROLE_EQUAL_TIME);
    esGraphWorker worker;
    ctrl->OnPreMovePoint(&worker, 0);
    esObjCheck check;
    ctrl->SetEqTime(0.25, &check);
    EXPECT_NEAR(ctrl->GetAngle(), EP_PI / 4, 1e-5);
    EXPECT_EQ(XY(Handle(ctrl)), XY(707, -707));
    EXPECT_EQ(Handle(track->GetCtrl()).x, 250);
}

// Dragged onto the pivot, the scale handle stops 100 right of it; a point bound with 0x0100
// moves to start distance / 100 times its distance, one with 0x1000 stretches along the axis.
TEST(CtrlScale, TheHandleStopsRightOfThePivotAndRolesScale)
{
    esShapeBox box;
    esShapeControl* shape = ctrltest::Control(0x7107, {0, 0});
    box.AddItem(shape);
    esSnapManager snap;
    snap.PlatformBeginSnap({1000, 0}, 10, 0);
    esCtrlPoint* ctrl = shape->GetCtrl();
    ctrl->SetPointPos(&snap, 1, 0, nullptr);
    EXPECT_EQ(XY(Handle(ctrl)), XY(1000, 0));
    EXPECT_EQ(XY(Handle(ctrl, 1)), XY(0, 0));
    esShapeLine* line = ctrltest::Polyline({{200, 30}, {500, 50}, {40, 60}});
    box.AddItem(line);
    ctrl->AddCtrlPoint(line->GetSeg(), 0, ES_ROLE_SCALE_DOWN_SHAPE);
    ctrl->AddCtrlPoint(line->GetSeg(), 1, ES_ROLE_GLUED);
    ctrl->AddCtrlPoint(line->GetSeg(), 2, ES_ROLE_SCALE_UP);
    ctrltest::Drag(ctrl, {0, 0});
    EXPECT_EQ(XY(Handle(ctrl)), XY(100, 0));
    EXPECT_EQ(XY(Vertex(line->GetSeg(), 0)), XY(2000, 300));
    EXPECT_EQ(XY(Vertex(line->GetSeg(), 1)), XY(50, 50));
    EXPECT_EQ(XY(Vertex(line->GetSeg(), 2)), XY(4, 6));
}

// The record (three floats, the centre, an int32 radius) round-trips; a radius of 40 is built as
// 100.
TEST(CtrlRotate, TheRecordRoundTripsAndASmallRadiusBuildsAsOneHundred)
{
    esShapeBox box;
    esCtrlRotate* ctrl = Turn(box, 40);
    ctrltest::Drag(ctrl, {0, 40}, 0, 3);
    const std::vector<BYTE> bytes = ctrltest::Bytes(*ctrl, 0);
    // The tail: angle, start, end, centre x, y, radius.
    ASSERT_GE(bytes.size(), 24u);
    int radius = 0;
    std::memcpy(&radius, bytes.data() + bytes.size() - 4, 4);
    EXPECT_EQ(radius, 40);
    esCtrlRotate back;
    ASSERT_TRUE(ctrltest::Load(back, bytes, 0, 0x7108));
    EXPECT_TRUE(back.IsEqual(ctrl, nullptr));
    EXPECT_EQ(ctrltest::Bytes(back, 0), bytes);
    EXPECT_EQ(back.GetRadius(), 40);
    int n = 0;
    back.GetPoints(n);
    EXPECT_EQ(back.GetRadius(), 100);
    EXPECT_GT(n, 1);
    std::vector<BYTE> cut(bytes.begin(), bytes.end() - 2);
    esCtrlRotate damaged;
    EXPECT_FALSE(ctrltest::Load(damaged, cut, 0, 0x7108));
}
