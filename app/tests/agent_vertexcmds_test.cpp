// The selected vertex of the active canvas: connected where the path's two ends meet, broken at
// an inner corner, refused where the joint does not allow it (no step), and moved to a point
// as one step (8004 in edit mode 4, else 8002) that undo takes back.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "app/tests/canvasview.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/segments/essegon.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapepath.h"

namespace
{
class VertexCommands : public viewtest::CanvasView
{
protected:
    // A path of three pieces round a triangle whose end comes back to its start, and a free line.
    VertexCommands()
    {
        triangle = new esShapePath();
        triangle->AddSegObject(new esSegGon(zPoint(1000, 1000), zPoint(3000, 1000)), 1);
        triangle->AddSegObject(new esSegGon(zPoint(3000, 1000), zPoint(3000, 3000)), 1);
        // The last piece ends on the point where the first begins, yet the path still counts as
        // open. The two ends therefore meet at (1000, 1000), while (3000, 1000) and (3000, 3000)
        // are inner corners.
        triangle->AddSegObject(new esSegGon(zPoint(3000, 3000), zPoint(1000, 1000)), 1);
        Canvas()->AddItem(triangle, 1);
        line = new esShapePath();
        // With a single piece, both vertices are free ends.
        line->AddSegObject(new esSegGon(zPoint(6000, 1000), zPoint(9000, 1000)), 1);
        Canvas()->AddItem(line, 1);
    }
    // The shape selected with its vertex at p.
    void SelectVertex(esShapePath* shape, zPoint p)
    {
        Canvas()->SetSelObj(shape, 3);
        Canvas()->SetFocus();
        shape->RecalcLayout();
        // The vertex is picked by its position after the shape is selected and laid out. A failed
        // ASSERT leaves this helper only; the calling test runs on.
        ASSERT_NE(Canvas()->GetAcmeList(), nullptr);
        ASSERT_EQ(Canvas()->SelectAcmeByPoint(p, 1, 0), 1);
    }
    // Gives 0 when there is no history or no current record, so a missing step shows up as a wrong
    // code and not as a null access.
    int LastCommand()
    {
        esUndo* undo = doc->get_ppl()->GetUndoObj();
        return undo && undo->GetCurActiveRec() ? undo->GetCurActiveRec()->GetCommand() : 0;
    }
    zRect Box(esShapePath* s)
    {
        // The layout is renewed first, so that boxes taken before and after a command can be
        // compared.
        s->RecalcLayout();
        return s->GetSolidRect(0);
    }

    esShapePath* triangle = nullptr;
    esShapePath* line = nullptr;
};
} // namespace

TEST_F(VertexCommands, NothingWithoutASelectedVertex)
{
    for (int kind : {0, 1, 2, 3})
    {
        EXPECT_EQ(agent->EditVertex(kind), 0) << kind;
        EXPECT_EQ(agent->CanAcmeCommand(kind), 0) << kind;
    }
    // -1 means that no vertex is selected, unlike 0, which a selected vertex that touches nothing
    // gives.
    EXPECT_EQ(agent->GetVertexJoints(), -1);
    EXPECT_EQ(agent->MoveSelectedVertex(POINT{0, 0}), 0);
    EXPECT_EQ(agent->CanUndo(1), 0);
}

TEST_F(VertexCommands, TheMeetingEndsConnectAndCloseThePath)
{
    SelectVertex(triangle, zPoint(1000, 1000));
    // Bit 1 of the joints goes with command 1, connecting; command 3 is breaking.
    EXPECT_EQ(agent->GetVertexJoints() & 1, 1);
    EXPECT_EQ(agent->CanAcmeCommand(1), 1);
    EXPECT_EQ(agent->CanAcmeCommand(3), 0);
    EXPECT_EQ(agent->EditVertex(3), 0) << "the ends cannot be broken";
    EXPECT_EQ(agent->CanUndo(1), 0) << "a refused joint opened a step";
    // The path must be open before the command, or the check after it would prove nothing.
    ASSERT_FALSE(triangle->IsCyclic() || triangle->IsClosed());
    EXPECT_NE(agent->AcmeCommand(1), 0);
    EXPECT_EQ(LastCommand(), 8002);
    EXPECT_TRUE(triangle->IsCyclic() || triangle->IsClosed()) << "the path was not closed";
    agent->UndoRedo(1);
    EXPECT_FALSE(triangle->IsCyclic() || triangle->IsClosed()) << "undo left the path closed";
}

TEST_F(VertexCommands, AnInnerCornerBreaks)
{
    SelectVertex(triangle, zPoint(3000, 1000));
    EXPECT_EQ(agent->CanAcmeCommand(1), 0);
    EXPECT_EQ(agent->EditVertex(1), 0) << "an inner corner connects nothing";
    EXPECT_EQ(agent->CanUndo(1), 0);
    // The sum counts shapes on the canvas and entries in the path's list, so it grows whether the
    // break yields a new shape or a new entry.
    const int before = Canvas()->GetShapeCount() + triangle->GetListCount();
    EXPECT_NE(agent->EditVertex(3), 0);
    EXPECT_EQ(LastCommand(), 8002);
    EXPECT_GT(Canvas()->GetShapeCount() + triangle->GetListCount(), before) << "nothing was broken";
}

// A free end touches nothing: joining and breaking are refused, moving works.
TEST_F(VertexCommands, AFreeEndMovesButNeitherJoinsNorBreaks)
{
    SelectVertex(line, zPoint(9000, 1000));
    EXPECT_EQ(agent->GetVertexJoints(), 0);
    EXPECT_EQ(agent->EditVertex(1), 0);
    EXPECT_EQ(agent->EditVertex(3), 0);
    EXPECT_EQ(agent->CanUndo(1), 0);

    const zRect before = Box(line);
    const POINT target{11000, 2000};
    EXPECT_NE(agent->MoveSelectedVertex(target), 0);
    EXPECT_EQ(LastCommand(), 8002);
    // The end moves from (9000, 1000) to (11000, 2000). It is the line's rightmost point and
    // becomes its lowest, so the right edge follows by 2000 and the bottom by 1000.
    EXPECT_EQ(Box(line).right, before.right + 2000);
    EXPECT_EQ(Box(line).bottom, before.bottom + 1000);
    agent->UndoRedo(1);
    EXPECT_EQ(Box(line), before) << "undo did not take the move back";
}

TEST_F(VertexCommands, TheSamePointGivesAnEmptyStepAndModeFourItsOwnCode)
{
    SelectVertex(line, zPoint(9000, 1000));
    const zRect before = Box(line);
    agent->SetEditMode(4);
    agent->MoveSelectedVertex(POINT{9000, 1000});
    EXPECT_EQ(Box(line), before) << "the same point moved the line";
    // Back in mode 1, the line and its vertex are selected anew before mode 4 is set again, so the
    // real move starts from a fresh pick.
    agent->SetEditMode(1);
    Canvas()->SetSelObj(line, 3);
    line->RecalcLayout();
    ASSERT_EQ(Canvas()->SelectAcmeByPoint(zPoint(9000, 1000), 1, 0), 1);
    agent->SetEditMode(4);
    const POINT target{9500, 1000};
    EXPECT_NE(agent->MoveSelectedVertex(target), 0);
    // The same kind of move on the same line gave 8002 in the test above, so the different code
    // comes from the edit mode.
    EXPECT_EQ(LastCommand(), 8004);
}
