// The view draws the page differently while a drawing tool is armed (a ruler text hides its
// dashed guide then): when the tool ends, by Escape or by picking no tool, the window must show
// what a whole repaint shows, without waiting for something else to redraw the page.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "app/agents/epuiviewagent.h"
#include "app/tests/canvasview.h"
#include "document/canvas/escanvas.h"
#include "document/segments/essegrulertext.h"
#include "document/shapes/esshapeline.h"
#include "platform/testing/uidriver.h"

namespace
{
class ToolRedraw : public viewtest::CanvasView
{
protected:
    void SetUp() override
    {
        ASSERT_NE(view, nullptr);
        // A ruler text along y = 5000 from x = 1000 to 15000, numbered every 2000.
        auto* shape = new esShapeLine(POINT{8000, 5000}, ES_SEG_RULER_TEXT_A, 0);
        auto* seg = static_cast<esSegRulerTextA*>(shape->GetSeg());
        ASSERT_NE(seg, nullptr);
        seg->MovePoint(zPoint(1000, 5000), 1, 0, nullptr);
        seg->MovePoint(zPoint(15000, 5000), 2, 0, nullptr);
        seg->SetSpacing(2000);
        Canvas()->AddItem(shape, 1);
        ShowCanvasAround(POINT{8000, 5000});
        Canvas()->SetActive(nullptr);
    }
    // The window's pixels once all painting asked for is done.
    ui::Image Shown()
    {
        session.PumpUntilIdle();
        return session.SurfaceSnapshot(hwnd);
    }
    ui::Image Repainted()
    {
        view->Invalidate();
        return Shown();
    }
    // Pixels that differ between two pictures of the same window, in rows y0..y1.
    static int Differing(const ui::Image& a, const ui::Image& b, int y0, int y1)
    {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.Pixel(x, y) != b.Pixel(x, y)) ++n;
        return n;
    }
    int Rows() { return Shown().height() - 1; }
};

struct EndCase
{
    const char* name;
    // How the tool ends.
    void (*end)(epUIViewAgent* agent);
};

const EndCase kEnds[] = {
    {"Escape", [](epUIViewAgent* agent) { agent->CancelEdit(0); }},
    {"no tool picked", [](epUIViewAgent* agent) { agent->SetActiveTool(0, 0); }},
};

TEST_F(ToolRedraw, TheGuideShowsAsSoonAsTheToolEnds)
{
    const int lineY = agent->DocToClient(Doc(POINT{8000, 5000}), -1).y;
    const int bottom = Rows();
    ASSERT_GT(lineY, 2);
    ASSERT_LT(lineY, bottom - 2);
    for (const EndCase& c : kEnds)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(agent->SetActiveTool(0x8000000 | ES_SEG_RULER_TEXT_A, 1));
        const ui::Image armed = Repainted();
        c.end(agent);
        ASSERT_EQ(agent->GetActiveTool(), 0u);
        const ui::Image ended = Shown();
        const ui::Image whole = Repainted();
        EXPECT_GT(Differing(armed, whole, lineY - 2, lineY + 2), 20) << "the guide shows only without a tool";
        EXPECT_EQ(Differing(ended, whole, 0, bottom), 0) << "the window kept the armed tool's picture";
    }
}
} // namespace
