// The formula-box tool through the view's mouse: a click places a box and opens its text for
// typing; the next press beside the box leaves the text and takes the tool up again (the plain
// or the chemical one, as the default style says), so that box after box is placed.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "app/tests/canvasview.h"
#include "document/edit/estextui.h"
#include "document/segments/essegformulabox.h"
#include "document/shapes/esshapeholder.h"

namespace
{
const int kCreating = 0x8000000;

class FormulaBoxTool : public viewtest::CanvasView
{
protected:
    FormulaBoxTool()
    {
        ShowCanvasAround(POINT{3000, 3000});
        savedStyle = esSegFormulaBox::m_wDefStyle;
    }
    ~FormulaBoxTool() override { esSegFormulaBox::m_wDefStyle = savedStyle; }
    void Command(UINT id)
    {
        ::SendMessageW(hwnd, WM_COMMAND, id, 0);
        session.PumpUntilIdle();
    }
    // A click whose release is queued behind its press, as a quick click arrives.
    void ClickAt(POINT internal)
    {
        session.Advance(1000);
        POINT client = agent->DocToClient(Doc(internal), -1);
        session.QueuedClick(hwnd, client);
        session.PumpUntilIdle();
    }
    int Boxes()
    {
        int n = 0;
        for (esShapeBase* s = Canvas()->GetFirstChild(); s; s = s->GetNext())
            if (s->GetSeg() && s->GetSeg()->type() == ES_SEG_FORMULABOX) ++n;
        return n;
    }
    WORD savedStyle = 0;
};
} // namespace

TEST_F(FormulaBoxTool, APressBesideTheOpenTextTakesTheToolUpAgain)
{
    ASSERT_NE(view, nullptr);
    struct Case
    {
        UINT tool;
        WORD style;
    } cases[] = {{1652, 0x100}, {1654, 0x100}};
    int placed = 0;
    for (const Case& c : cases)
    {
        esSegFormulaBox::m_wDefStyle = c.style;
        Command(c.tool);
        ASSERT_EQ(agent->GetActiveTool(), kCreating | ES_SEG_FORMULABOX) << c.tool;
        ClickAt(POINT{1000 + 3000 * placed, 1000});
        ++placed;
        ASSERT_EQ(Boxes(), placed) << c.tool;
        // The new box's text is open for typing, the tool put down until the text is left.
        esTextUI* ui = agent->GetTUI(ES_TUI_ANY);
        ASSERT_NE(ui, nullptr) << c.tool;
        EXPECT_TRUE(ui->IsFloattingUI()) << c.tool;
        EXPECT_EQ(agent->GetActiveTool(), 0) << c.tool;
        EXPECT_EQ(agent->GetToolParam(), (int)ES_SEG_FORMULABOX) << c.tool;

        ClickAt(POINT{4000, 6000});
        EXPECT_EQ(agent->GetToolParam(), 0) << c.tool;
        EXPECT_EQ(agent->GetActiveTool(), kCreating | ES_SEG_FORMULABOX) << c.tool << " not taken up again";
        EXPECT_EQ(agent->GetCreationCommand(), c.tool);
        EXPECT_EQ(esSegFormulaBox::m_wDefStyle & 0x8000, c.tool == 1654 ? 0x8000 : 0) << c.tool;
        EXPECT_EQ(Boxes(), placed) << "the press that leaves the text places no box";
        agent->SetActiveTool(0, 1);
    }
}

TEST_F(FormulaBoxTool, WithoutTheOpenTextTheToolStaysArmed)
{
    ASSERT_NE(view, nullptr);
    // A box whose text does not open at once: the kind stays armed and nothing is remembered,
    // so the next click places the next box.
    esSegFormulaBox::m_wDefStyle = 0;
    Command(1652);
    ClickAt(POINT{1000, 1000});
    ASSERT_EQ(Boxes(), 1);
    EXPECT_EQ(agent->GetToolParam(), 0);
    EXPECT_EQ(agent->GetActiveTool(), kCreating | ES_SEG_FORMULABOX);
    ClickAt(POINT{4000, 1000});
    EXPECT_EQ(Boxes(), 2);
}
