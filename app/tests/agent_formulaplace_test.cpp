// The formula-box tool's press: a formula box at the pressed point goes in as one undo step
// (0x8000000) and is selected; the tool stays armed, unless the default style opens the new
// box's text, which ends the tool.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "app/tests/canvasview.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/segments/essegformulabox.h"
#include "document/shapes/esshapeholder.h"

namespace
{
class FormulaPlacing : public viewtest::CanvasView
{
protected:
    FormulaPlacing() : style(esSegFormulaBox::m_wDefStyle) {}
    ~FormulaPlacing() override { esSegFormulaBox::m_wDefStyle = style; }
    int LastCommand()
    {
        esUndo* undo = doc->get_ppl()->GetUndoObj();
        return undo && undo->GetCurActiveRec() ? undo->GetCurActiveRec()->GetCommand() : 0;
    }
    // The tool armed, then a click at the canvas point (its release queued before the press is
    // handled, so the text is not carried).
    void Click(POINT internal)
    {
        ShowCanvasAround(internal);
        ASSERT_EQ(agent->BeginCreateShape(0xA002), 1);
        PlatformInjectMouse(WM_MOUSEMOVE, Screen(internal), 0);
        session.PumpUntilIdle();
        PlatformInjectMouse(WM_LBUTTONUP, Screen(internal), 0);
        agent->OnCreateMouse(Doc(internal), 0, WM_LBUTTONDOWN);
        session.PumpUntilIdle();
    }
    esShapeBase* Last()
    {
        esShapeBase* last = nullptr;
        for (esShapeBase* s = Canvas()->GetFirstChild(); s; s = s->GetNext()) last = s;
        return last;
    }
    const WORD style;
};
} // namespace

TEST_F(FormulaPlacing, APressPlacesAFormulaBoxAsOneStepAndKeepsTheTool)
{
    esSegFormulaBox::m_wDefStyle &= (WORD)~0x100;
    Click(POINT{3000, 3000});
    ASSERT_EQ(Canvas()->GetShapeCount(), 1) << "no formula box";
    esShapeBase* box = Last();
    ASSERT_NE(box->GetSeg(), nullptr);
    EXPECT_EQ(box->GetSeg()->type(), ES_SEG_FORMULABOX);
    EXPECT_TRUE(Canvas()->IsSelected(box));
    EXPECT_EQ(LastCommand(), 0x8000000);
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000 | 0xA002) << "the tool did not stay armed";
    agent->UndoRedo(1);
    EXPECT_EQ(Canvas()->GetShapeCount(), 0) << "undo left the box";
}

TEST_F(FormulaPlacing, TheDefaultStyleCanOpenTheNewBoxsText)
{
    esSegFormulaBox::m_wDefStyle |= 0x100;
    Click(POINT{3000, 3000});
    ASSERT_EQ(Canvas()->GetShapeCount(), 1);
    EXPECT_EQ(agent->GetActiveTool(), 0) << "the tool stayed";
    EXPECT_TRUE(doc->GetTextUI() && doc->GetTextUI()->IsFloattingUI()) << "the box's text did not open";
}
