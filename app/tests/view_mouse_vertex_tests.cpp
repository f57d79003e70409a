// Ctrl and Shift held over a shape of the focused canvas: the pointer tells whether a press there
// deletes the vertex or adds a point on the outline, and the press does it as one undo step;
// without both keys the press is the ordinary one (beside the shapes it draws the band).
#include "app/tests/canvasview.h"

#include "document/core/esundo.h"
#include "document/segments/esseg.h"
#include "document/shapes/esseglist.h"

namespace
{
class VertexPress : public viewtest::CanvasView
{
protected:
    void SetUp() override
    {
        ASSERT_NE(view, nullptr);
        square = AddSquare(1000, 1000, 2000);
        ShowCanvasAround(POINT{2000, 2000});
        Canvas()->SetSelObj(square, 3);
        Canvas()->InvalidateState();
        session.PumpUntilIdle();
    }
    POINT Client(POINT internal) { return agent->DocToClient(Doc(internal), -1); }
    int LastCommand()
    {
        esUndo* undo = doc->get_ppl()->GetUndoObj();
        return undo && undo->GetCurActiveRec() ? undo->GetCurActiveRec()->GetCommand() : 0;
    }
    // The cursor the hover at a canvas point shows with the keys held (0: the window's own).
    int HoverCursor(POINT internal, bool keys)
    {
        if (keys)
        {
            session.KeyDown(VK_CONTROL);
            session.KeyDown(VK_SHIFT);
        }
        agent->ShowCursorId(0);
        const int chosen = agent->ChooseCursor(Client(internal));
        if (keys)
        {
            session.KeyUp(VK_SHIFT);
            session.KeyUp(VK_CONTROL);
        }
        // Kept: the test on the way showed its own.
        return chosen == epUIViewAgent::kCursorKeep ? agent->GetLastCursorId() : chosen;
    }

    // The square's vertices (its outline is one segment).
    int Vertices()
    {
        esSegList* list = square->GetFirstList();
        esSeg* seg = list ? list->GetFirst() : nullptr;
        return seg ? seg->GetVertexCount() : 0;
    }

    esShapePath* square = nullptr;
};

TEST_F(VertexPress, CtrlAndShiftOnAShapeDeleteItsVertexOrAddAPointAsOneStep)
{
    const int vertices = Vertices();
    ASSERT_GE(vertices, 4);
    // Table: where the press lands, with both keys or none; vertices gained and the step.
    const struct
    {
        POINT at;
        bool keys;
        int gained;
        int step;
        const char* what;
    } cases[] = {
        {{2000, 1000}, true, 1, 960, "the top edge's middle: a point added"},
        {{3000, 3000}, true, -1, 959, "a corner: the vertex deleted"},
        {{2000, 1000}, false, 0, 0, "no keys: no point"},
    };
    for (const auto& c : cases)
    {
        session.Advance(1000);
        Canvas()->SetSelObj(square, 3);
        Canvas()->InvalidateState();
        const int before = LastCommand();
        session.Click(hwnd, Client(c.at), ui::Button::Left, c.keys ? ui::kCtrl | ui::kShift : ui::kNone);
        session.PumpUntilIdle();
        EXPECT_EQ(Vertices(), vertices + c.gained) << c.what;
        if (c.step)
        {
            EXPECT_EQ(LastCommand(), c.step) << c.what;
            agent->UndoRedo(1);
            EXPECT_EQ(Vertices(), vertices) << c.what << ": one undo puts the outline back";
        }
        else
            EXPECT_EQ(LastCommand(), before) << c.what << ": no step";
        EXPECT_EQ(::GetCapture(), nullptr) << c.what;
    }
}

TEST_F(VertexPress, ThePointerTellsWhatThePressWithBothKeysWouldDo)
{
    EXPECT_EQ(HoverCursor(POINT{2000, 1000}, true), 805) << "a point can be added on the edge";
    EXPECT_EQ(HoverCursor(POINT{3000, 3000}, true), 816) << "the corner can be deleted";
    const int plain = HoverCursor(POINT{2000, 1000}, false);
    EXPECT_NE(plain, 805) << "without the keys the edge shows the shape's own cursor";
    EXPECT_NE(plain, 0);
    const int beside = HoverCursor(POINT{8000, 8000}, true);
    EXPECT_NE(beside, 805) << "nothing to edit beside the shape";
    EXPECT_NE(beside, 816);
    EXPECT_EQ(agent->CanUndo(1), 0) << "the hover records nothing";
}
} // namespace
