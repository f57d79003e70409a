// The project keeper's grid selection: mouse drags over rows and frames, the focus cell, Shift
// and Ctrl, and frame ranges chosen for one actor.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/esrole.h"
#include "document/animation/tprokpr.h"
#include "document/core/esundo.h"
#include "document/animation/tests/anim_fixture.h"
#include "document/scene/elfscene.h"

namespace proselecttest
{
// Rows of animated objects with a 30-frame film and a 10-frame one at 40.
struct Grid : animtest::KeptRows
{
    explicit Grid(int n) : KeptRows(n, {{0, 30}, {40, 10}}) {}
    // "first-last" per row, "-" for none.
    std::vector<std::string> Selections() const
    {
        std::vector<std::string> out;
        for (const auto& r : rows)
        {
            const FRAMESELINFO* s = r->Get()->GetFrameSel();
            out.push_back(s ? std::to_string(s->nFirst) + "-" + std::to_string(s->nLast) : "-");
        }
        return out;
    }
    int Mouse(int frame, int row, UINT keys, int message) { return keeper.SelectFrames(frame, row, keys, message); }
};

typedef std::vector<std::string> Sel;
} // namespace proselecttest

using namespace proselecttest;

TEST(ProjectSelection, ADragSelectsTheSpannedRowsAndFrames)
{
    Grid g(4);
    ASSERT_NE(g.rows[3]->Get(), nullptr);
    EXPECT_EQ(g.Mouse(10, 3, 0, 513), 1);
    EXPECT_EQ(g.keeper.IsDragging(), 1);
    int f = -1, r = -1;
    EXPECT_EQ(g.keeper.SelectFrames(f, r, 0, 24), 1) << "the query answers the anchor";
    EXPECT_EQ(f, 10);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(g.Mouse(6, 2, 0, 512), 1);
    EXPECT_EQ(g.Mouse(6, 2, 0, 512), 0) << "the same cell";
    EXPECT_EQ(g.Mouse(4, 1, 0, 514), 1);
    EXPECT_EQ(g.Selections(), (Sel{"-", "4-10", "4-10", "4-10"}));
    EXPECT_EQ(g.keeper.GetCol(), 4);
    EXPECT_EQ(g.keeper.GetRow(), 1);
    EXPECT_EQ(g.keeper.SelectFrames(f, r, 0, 24), 0) << "no drag under way";
    EXPECT_EQ(g.Mouse(2, 9, 0, 513), 1);
    EXPECT_EQ(g.keeper.GetRow(), 3) << "rows clamp to the last";
    EXPECT_EQ(g.Selections(), (Sel{"-", "-", "-", "-"})) << "a plain press clears";
}

TEST(ProjectSelection, AButtonUpWithoutAnAnchorClears)
{
    Grid g(2);
    // A finished drag leaves no anchor behind (the anchor is shared by every keeper).
    g.Mouse(1, 0, 0, 513);
    g.Mouse(1, 0, 0, 514);
    g.keeper.SelectFrameRange(g.rows[0]->Get(), 3, 5);
    ASSERT_NE(g.keeper.CheckSelState(0xFFFF), 0);
    EXPECT_EQ(g.Mouse(8, 1, 0, 514), 1);
    EXPECT_EQ(g.Selections(), (Sel{"-", "-"}));
    EXPECT_EQ(g.keeper.CheckSelState(0xFFFF), 0);
    EXPECT_EQ(g.keeper.GetRow(), -1);
}

TEST(ProjectSelection, ShiftRunsFromTheFocusCellAndRestoresIt)
{
    Grid g(3);
    g.Mouse(5, 0, 0, 513);
    g.Mouse(5, 0, 0, 514);
    g.keeper.UpdateSelState(0);
    ASSERT_EQ(g.Selections(), (Sel{"5-5", "-", "-"}));
    g.Mouse(9, 2, 4, 513);
    g.Mouse(9, 2, 4, 514);
    EXPECT_EQ(g.Selections(), (Sel{"5-9", "5-9", "5-9"}));
    EXPECT_EQ(g.keeper.GetCol(), 5) << "the focus cell returns";
    EXPECT_EQ(g.keeper.GetRow(), 0);

    // Ctrl keeps what is selected and starts a range of its own.
    g.keeper.UpdateSelState(0);
    g.Mouse(20, 1, 8, 513);
    g.Mouse(22, 1, 8, 514);
    EXPECT_EQ(g.Selections(), (Sel{"5-9", "20-22", "5-9"}));
}

TEST(ProjectSelection, AFrameRangeIsOrderedAndItsLastFrameBecomesActive)
{
    Grid g(2);
    EXPECT_EQ(g.keeper.SelectFrameRange(g.rows[1]->Get(), 9, 5), 1);
    EXPECT_EQ(g.Selections(), (Sel{"-", "5-9"}));
    EXPECT_EQ(g.keeper.GetActiveFrame(), 9);
    EXPECT_EQ(g.keeper.GetCol(), 9);
    EXPECT_TRUE(g.rows[1]->Get()->IsSelected());
    EXPECT_EQ(g.keeper.SelectFrameRange(g.rows[0]->Get(), -1, 5), 0);
    EXPECT_EQ(g.keeper.SelectFrameRange(nullptr, 1, 5), 0);

    g.keeper.SelectFrameRange(g.rows[0]->Get(), 3, 3);
    g.keeper.SelectFrameRange(g.rows[1]->Get(), 3, 5);
    EXPECT_EQ(g.keeper.CheckSelState(TProKpr::kSameRange | TProKpr::kSingleFrame), 0);
    EXPECT_EQ(g.keeper.CheckSelState(TProKpr::kFramesSelected), TProKpr::kFramesSelected);

    g.rows[1]->Get()->exClearFrameSel();
    g.keeper.UpdateRoleItemSelection();
    EXPECT_TRUE(g.rows[0]->Get()->IsSelected());
    EXPECT_FALSE(g.rows[1]->Get()->IsSelected());
    EXPECT_EQ(g.keeper.ClearAllSelect(), 1);
    EXPECT_EQ(g.keeper.ClearAllSelect(), 0);
}

TEST(ProjectCommands, AvailabilityFollowsTheSelection)
{
    Grid g(2);
    eaActor::m_mcr.Clear();
    g.keeper.SelectFrameRange(g.rows[0]->Get(), 5, 5);
    EXPECT_EQ(g.keeper.ExecuteCommand(2, 1), 1) << "one common frame";
    EXPECT_EQ(g.keeper.ExecuteCommand(3, 1), 0) << "the clipboard is empty";
    EXPECT_EQ(g.keeper.ExecuteCommand(8, 1), 0) << "inside one film";
    EXPECT_EQ(g.keeper.ExecuteCommand(7, 1), 1);
    EXPECT_EQ(g.keeper.ExecuteCommand(1, 1), 0) << "no motion show";
    EXPECT_EQ(g.keeper.ExecuteCommand(9, 1), 0);
    EXPECT_EQ(g.keeper.ExecuteCommand(2, 0), 1);
    EXPECT_EQ(eaActor::m_mcr.IsHasMatrix(), 1);
    EXPECT_EQ(g.keeper.ExecuteCommand(3, 1), 1);

    g.keeper.SelectFrameRange(g.rows[0]->Get(), 25, 45);
    EXPECT_EQ(g.keeper.ExecuteCommand(8, 1), 1) << "reaches the next film";
    EXPECT_EQ(g.keeper.ExecuteCommand(2, 1), 0);
    EXPECT_EQ(g.keeper.ExecuteCommand(8, 0), 1);
    EXPECT_EQ(g.rows[0]->role.GetFirstFilm()->GetNextFilm(), nullptr) << "the films merged";
    eaActor::m_mcr.Clear();
}

TEST(ProjectCommands, AnOptionTogglesItsStyleOverAllRoles)
{
    animtest::Doc doc;
    Grid g(3);
    g.rows[1]->role.m_wStyle = 0x0002;
    animtest::Modify(doc, [&] { g.keeper.ModifyOptions(1, esObject::GetUndo()); });
    for (const auto& r : g.rows)
        EXPECT_EQ(r->role.GetStyle() & 0x0002, 0) << "one had it: removed from all";
    animtest::Modify(doc, [&] { g.keeper.ModifyOptions(1, esObject::GetUndo()); });
    for (const auto& r : g.rows)
        EXPECT_EQ(r->role.GetStyle() & 0x0002, 0x0002) << "none had it: added to all";
    g.keeper.ModifyOptions(1, nullptr);
    EXPECT_EQ(g.rows[0]->role.GetStyle() & 0x0002, 0x0002) << "nothing without a history";
}

TEST(ProjectCommands, RotationsAndMirrorsAboutAPoint)
{
    const POINT p{100, 50};
    const struct
    {
        UINT mode;
        int value;
        float x, y; // where (200, 50) goes
    } rows[] = {
        {0, 4500, 170.71068f, 120.71068f}, {0, 9000, 100, 150}, {6, 0, 0, 50}, {6, 1, 200, 50},
    };
    for (const auto& r : rows)
    {
        Gdiplus::Matrix m(1, 0, 0, 1, 0, 0);
        TProKpr::CalcTransfromEx(r.mode, p, r.value, &m);
        Gdiplus::PointF q(200, 50);
        m.TransformPoints(&q, 1);
        EXPECT_NEAR(q.X, r.x, 1e-3) << r.mode << " " << r.value;
        EXPECT_NEAR(q.Y, r.y, 1e-3) << r.mode << " " << r.value;
    }
    // Appended: an earlier move comes first.
    Gdiplus::Matrix moved(1, 0, 0, 1, 10, 0);
    TProKpr::CalcTransfromEx(6, p, 1, &moved);
    Gdiplus::PointF q(100, 60);
    moved.TransformPoints(&q, 1);
    EXPECT_NEAR(q.X, 110, 1e-3);
    EXPECT_NEAR(q.Y, 40, 1e-3);
}
