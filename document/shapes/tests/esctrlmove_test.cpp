// The move controllers: the boxed handle and its box, the three track codes, equal time between
// tracks, the move roles and the group's handle.
#include <gtest/gtest.h>

#include <memory>

#include "document/testing/esline_fixture.h"
#include "ctrltest_fixture.h"

using ctrltest::Handle;
using ctrltest::Vertex;
using ctrltest::XY;

namespace
{
// A track from (0, y) to (length, y) with the handle in its middle, made as the user draws it.
esShapeControl* Track(WORD code, int length, int y = 0)
{
    esShapeControl* shape = ctrltest::Control(code, {0, y});
    esSnapManager snap;
    snap.PlatformBeginSnap({length, y}, 10, 0);
    EXPECT_EQ(shape->GetCtrl()->SetPointPos(&snap, 1, 0, nullptr), ES_CREATE_TAKEN);
    return shape;
}
} // namespace

// Drawn from right-bottom to left-top, the box comes out normalized; the handle stops on the
// box; an edge point never passes the handle.
TEST(CtrlXYMove, TheHandleStaysInItsNormalizedBox)
{
    esShapeBox box;
    esShapeControl* shape = ctrltest::Control(0x7106, {1000, 1000});
    box.AddItem(shape);
    auto* ctrl = static_cast<esCtrlXYMove*>(shape->GetCtrl());
    esSnapManager snap;
    snap.PlatformBeginSnap({0, 0}, 10, 0);
    EXPECT_EQ(ctrl->SetPointPos(&snap, 1, 0, nullptr), ES_CREATE_TAKEN);
    EXPECT_EQ(XY(Handle(ctrl)), XY(500, 500));
    EXPECT_EQ(ctrl->SetPointPos(&snap, 2, 0, nullptr), ES_CREATE_DONE);
    const RECT want{0, 0, 1000, 1000};
    EXPECT_EQ(std::memcmp(&ctrl->GetBox(), &want, sizeof want), 0);

    const struct
    {
        int index;
        POINT pointer;
        POINT handle;
        RECT box;
    } table[] = {
        {0, {1500, -300}, {1000, 0}, {0, 0, 1000, 1000}},
        {0, {400, 600}, {400, 600}, {0, 0, 1000, 1000}},
        {1, {700, 0}, {400, 600}, {400, 0, 1000, 1000}},
        {2, {100, 0}, {400, 600}, {400, 0, 400, 1000}},
        {4, {0, 200}, {400, 600}, {400, 0, 400, 600}},
        {3, {0, -50}, {400, 600}, {400, -50, 400, 600}},
    };
    for (const auto& row : table)
    {
        ctrltest::Drag(ctrl, row.pointer, 0, row.index);
        EXPECT_EQ(XY(Handle(ctrl)), XY(row.handle)) << row.index;
        EXPECT_EQ(std::memcmp(&ctrl->GetBox(), &row.box, sizeof row.box), 0) << row.index << ": " << ctrl->GetBox().left << " " << ctrl->GetBox().top
                                                                              << " " << ctrl->GetBox().right << " " << ctrl->GetBox().bottom;
    }
}

// The three track codes: where handle and ends stop when the handle or an end is dragged.
TEST(CtrlLineMove, EachTrackCodeStopsHandleAndEndsItsOwnWay)
{
    const struct
    {
        WORD code;
        int index;
        int x;
        int handle;
        int x1;
        int x2;
    } table[] = {
        {0x7102, 0, 2600, 2000, 0, 2000},   // past the end: stops there
        {0x7102, 0, -400, 0, 0, 2000},      // before the start: stops there
        {0x7103, 0, -300, 0, 0, 1000},      // stops on vertex 1, vertex 2 follows the actual travel
        {0x7103, 0, 1500, 1500, 0, 2500},   // vertex 2 moves along
        {0x7104, 0, 1500, 1500, 500, 2500}, // the whole track moves along
        {0x7104, 1, 500, 1000, 200, 2000},  // end 1 keeps 800 left of the handle
        {0x7102, 1, 500, 1000, 500, 2000},  // any distance
        {0x7102, 1, 1300, 1000, 1000, 2000}, // never past the handle
        {0x7103, 2, 1100, 1000, 0, 1800},   // end 2 keeps 800 right of the handle
        {0x7102, 2, 1100, 1000, 0, 1100},
    };
    for (const auto& row : table)
    {
        esShapeBox box;
        esShapeControl* shape = Track(row.code, 2000);
        box.AddItem(shape);
        esCtrlPoint* ctrl = shape->GetCtrl();
        ASSERT_EQ(XY(Handle(ctrl)), XY(1000, 0));
        ctrltest::Drag(ctrl, {row.x, 0}, 0, row.index);
        EXPECT_EQ(Handle(ctrl).x, row.handle) << std::hex << row.code << " " << row.index << " " << std::dec << row.x;
        EXPECT_EQ(Handle(ctrl, 1).x, row.x1) << std::hex << row.code << " " << row.index << " " << std::dec << row.x;
        EXPECT_EQ(Handle(ctrl, 2).x, row.x2) << std::hex << row.code << " " << row.index << " " << std::dec << row.x;
    }
}

// A track drawn at an angle turns its matrix; the handle stays on the track.
TEST(CtrlLineMove, ATrackDrawnDownwardsRunsDownwards)
{
    esShapeBox box;
    esShapeControl* shape = ctrltest::Control(0x7102, {0, 0});
    box.AddItem(shape);
    esSnapManager snap;
    snap.PlatformBeginSnap({0, 1000}, 10, 0);
    shape->GetCtrl()->SetPointPos(&snap, 1, 0, nullptr);
    EXPECT_EQ(XY(Handle(shape->GetCtrl(), 2)), XY(0, 1000));
    EXPECT_EQ(XY(Handle(shape->GetCtrl())), XY(0, 500));
    ctrltest::Drag(shape->GetCtrl(), {300, 800});
    EXPECT_EQ(XY(Handle(shape->GetCtrl())), XY(0, 800));
}

// Equal time between tracks of different lengths: a quarter of the first puts the second at a
// quarter of its own, rounded half away from zero.
TEST(CtrlLineMove, EqualTimePassesTheFractionOfTravel)
{
    esShapeBox box;
    esShapeControl* first = Track(0x7102, 2000);
    esShapeControl* second = Track(0x7102, 1002, 500);
    box.AddItem(first);
    box.AddItem(second);
    first->GetCtrl()->AddCtrlPoint(second->GetSeg(), 0, ES_ROLE_EQUAL_TIME);
    ctrltest::Drag(first->GetCtrl(), {500, 0});
    EXPECT_EQ(XY(Handle(second->GetCtrl())), XY(251, 500));
}

// The move roles, and role 0 moving nothing.
TEST(CtrlXYAny, TheMoveRolesTurnTheDisplacementIntoTheirMoves)
{
    const struct
    {
        WORD role;
        POINT moved;
    } table[] = {
        {0x0000, {100, 100}}, {0x0008, {130, 100}}, {0x0004, {70, 100}},   {0x0001, {100, 70}},   {0x0002, {100, 130}},
        {0x0020, {100, 150}}, {0x0010, {100, 50}},  {0x0080, {150, 100}},  {0x0040, {50, 100}},   {0x0028, {130, 150}},
        {0x000C, {130, 100}}, {0x1000, {530, 550}}, {0x00A8, {180, 150}},
    };
    for (const auto& row : table)
    {
        esShapeBox box;
        esShapeLine* line = ctrltest::Polyline({{100, 100}, {0, 0}});
        esShapeControl* shape = ctrltest::Control(0x7105, {500, 500});
        box.AddItem(line);
        box.AddItem(shape);
        shape->GetCtrl()->AddCtrlPoint(line->GetSeg(), 0, row.role);
        ctrltest::Drag(shape->GetCtrl(), {530, 550});
        EXPECT_EQ(XY(Vertex(line->GetSeg(), 0)), XY(row.moved)) << std::hex << row.role;
    }
}

TEST(CtrlGroupMove, MovedTwiceInOneCascadeItMovesOnce)
{
    std::unique_ptr<esCtrlPoint> ctrl(esCtrlPoint::Create(0x7002, zPoint(0, 0)));
    esObjCheck check;
    ctrl->MovePoint(zPoint(10, 20), 0, 0, &check);
    ctrl->MovePoint(zPoint(50, 60), 0, 0, &check);
    EXPECT_EQ(XY(Handle(ctrl.get())), XY(10, 20));
    esObjCheck next;
    ctrl->MovePoint(zPoint(50, 60), 0, 0, &next);
    EXPECT_EQ(XY(Handle(ctrl.get())), XY(50, 60));
}

// The box of a dragged box controller comes back with undo, with the handle.
TEST(CtrlXYMove, UndoOfADragRestoresTheBox)
{
    linetest::OpenHistory h;
    esShapeBox box;
    esShapeControl* shape = ctrltest::Control(0x7106, {0, 0});
    box.AddItem(shape);
    auto* ctrl = static_cast<esCtrlXYMove*>(shape->GetCtrl());
    esSnapManager snap;
    snap.PlatformBeginSnap({1000, 1000}, 10, 0);
    ctrl->SetPointPos(&snap, 1, 0, nullptr);
    h.undo.EndUndoSet(0, nullptr);
    h.undo.BeginUndoSet(1);
    esGraphWorker worker;
    ctrl->OnPreMovePoint(&worker, 1);
    worker.on_begin_process();
    esObjCheck check;
    ctrl->MovePoint(zPoint(200, 0), 1, 0, &check);
    worker.on_end_process();
    EXPECT_EQ(ctrl->GetBox().left, 200);
    h.UndoLast();
    EXPECT_EQ(ctrl->GetBox().left, 0);
    EXPECT_EQ(XY(Handle(ctrl)), XY(500, 500));
}
