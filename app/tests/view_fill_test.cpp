// The fill button's command in the editor view: the chosen brush goes onto every selected shape
// of the active canvas and nowhere else, as one undo step that one undo takes back; with nothing
// selected nothing is written and no step is left.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <vector>

#include "app/tests/canvasview.h"
#include "document/brushes/esbrush.h"
#include "document/canvas/escanvas.h"
#include "document/core/esbrushinfo.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapepath.h"

namespace
{
class FillCommand : public viewtest::CanvasView
{
protected:
    // Two squares selected and a third left alone.
    FillCommand()
    {
        for (int i = 0; i < 3; ++i)
        {
            squares[i] = AddSquare(1000 + i * 6000, 1000, 4000);
        }
        Canvas()->SetSelObj(squares[1], 3);
        Canvas()->SetSelObj(squares[0], 2);
    }

    static esBrushInfo FillOf(esShapePath* shape)
    {
        esBrushInfo info;
        info.Clear();
        if (shape->GetBrush()) shape->GetBrush()->LoadProp(&info);
        return info;
    }

    esShapePath* squares[3] = {};
};
} // namespace

TEST_F(FillCommand, TheBrushGoesOntoEverySelectedShapeAsOneUndoStep)
{
    ASSERT_EQ(Canvas()->GetActive(), squares[0]);
    ASSERT_TRUE(Canvas()->IsSelected(squares[1]));
    const esBrushInfo before[3] = {FillOf(squares[0]), FillOf(squares[1]), FillOf(squares[2])};
    esBrushInfo red(0x80FF0000);
    red.m_byAlpha = 0x80;
    EXPECT_NE(agent->ApplyBrush(&red), nullptr);
    for (int i : {0, 1})
    {
        const esBrushInfo now = FillOf(squares[i]);
        EXPECT_EQ(now.m_byType, ES_BRUSH_SOLID) << i;
        EXPECT_EQ(now.m_crSolid & 0xFFFFFF, 0xFF0000u) << i;
    }
    EXPECT_TRUE(FillOf(squares[2]) == before[2]) << "an unselected shape was filled";
    EXPECT_EQ(red.m_byType, ES_BRUSH_SOLID) << "the given brush is the caller's";

    ASSERT_NE(agent->CanUndo(1), 0);
    agent->UndoRedo(1);
    for (int i : {0, 1})
        EXPECT_TRUE(FillOf(squares[i]) == before[i]) << i;
    EXPECT_EQ(agent->CanUndo(1), 0) << "one step held the fill of both shapes";
}

TEST_F(FillCommand, NothingSelectedWritesNothing)
{
    for (esShapePath* s : squares)
        s->m_nObjKey = 0;
    Canvas()->SetActive(nullptr);
    esBrushInfo blue(0xFF0000FF);
    EXPECT_EQ(agent->ApplyBrush(&blue), nullptr);
    EXPECT_EQ(agent->ApplyBrush(nullptr), nullptr);
    EXPECT_EQ(agent->CanUndo(1), 0);
    // Outside a main frame the button has no brush to give.
    EXPECT_EQ(agent->ApplyBrushButton(), 0);
}
