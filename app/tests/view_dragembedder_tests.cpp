// A canvas standing in a line of text, pressed and held: it becomes the selected character of
// its line; with the button already up nothing is dragged, and no drag source is left behind.
#include "app/tests/docfixture.h"

#include "app/agents/epuiviewagent.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/edit/estextui.h"
#include "document/tables/esintext.h"
#include "document/text/eschrobj.h"
#include "document/text/estextline.h"

namespace
{
class EmbeddedCanvas : public doctest::DocFixture
{
protected:
    void SetUp() override
    {
        view = NewFocusedEditor();
        ASSERT_NE(view, nullptr);
        agent = view->GetAgent();
        session.Type(u"Before");
        session.Advance(1000);
        session.PumpUntilIdle();
        ASSERT_EQ(agent->InsertCanvas(), 1);
        session.PumpUntilIdle();
        // The canvas is held by the object that stands in the first line.
        esTextUI* ui = agent->GetTUI(1);
        esTextLine* line = ui ? ui->GetCaretOwner() : nullptr;
        ASSERT_NE(line, nullptr);
        for (int i = 0; !canvas && i < line->length(); ++i)
            if (auto* embedder = dynamic_cast<esEmbedder*>(line->GetChrObj(i))) canvas = embedder->GetCanvas();
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(canvas->GetEmbedder(), nullptr) << "the canvas stands in the line";
    }

    epDocView* view = nullptr;
    epUIViewAgent* agent = nullptr;
    esCanvas* canvas = nullptr;
};
} // namespace

TEST_F(EmbeddedCanvas, AHeldPressSelectsItAsOneCharacterAndAReleasedButtonDragsNothing)
{
    ASSERT_GE(::GetKeyState(VK_LBUTTON), 0) << "the button is up";
    agent->SetActiveTool(0x8000001, 1);
    EXPECT_EQ(agent->DragEmbedder(canvas), 1);
    EXPECT_EQ(agent->GetActiveTool(), 0) << "the tool ended";
    esTextUI* ui = agent->GetTUI(1);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->GetSelCount(), 1) << "one selected range";
    EXPECT_EQ(epUIViewAgent::GetDragSourceDoc(), nullptr) << "no drag ran";
    EXPECT_EQ(session.PendingModals(), 0u);
}

TEST_F(EmbeddedCanvas, NoCanvasOrOneOutsideTheTextIsNotDragged)
{
    EXPECT_EQ(agent->DragEmbedder(nullptr), 0);
    esCanvas free;
    EXPECT_EQ(free.GetEmbedder(), nullptr);
    EXPECT_EQ(agent->DragEmbedder(&free), 0);
    EXPECT_EQ(epUIViewAgent::GetDragSourceDoc(), nullptr);
}
