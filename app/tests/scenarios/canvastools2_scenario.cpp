// A teacher's canvas tools: on a drawing page of its own, the ruler-text button of the teaching
// page and a drag along the page lay out scale numbers, which the X server's picture shows at
// their marks; a drag out of the top ruler leaves a guide line across the page; a rectangle
// drawn with its corner a few pixels off the line starts on the line. The numbers' own line and a
// guide line in the dashed style show their dashes in the server's pixels.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "app/view/epruler.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/segments/esrefline.h"
#include "document/segments/essegrulertext.h"
#include "document/shapes/esshapebase.h"

using scenario::Scenario;

namespace
{
int CanvasTools2Children(esCanvas* canvas)
{
    int n = 0;
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext()) ++n;
    return n;
}

// Pixels clearly darker than the paper in the frame rectangle.
int CanvasTools2Ink(const ui::Image& shot, const RECT& r)
{
    return scenario::PixelsWhere(shot, r, [](DWORD argb) { return scenario::DarkerThan(argb, 150); });
}
// Along one row from x0 to x1: the runs of pixels that changed between two pictures (dashes) and
// how many pixels changed.
struct CanvasTools2Runs
{
    int dashes = 0;
    int changed = 0;
};

CanvasTools2Runs CanvasTools2Row(const ui::Image& before, const ui::Image& after, int y, int x0, int x1)
{
    CanvasTools2Runs runs;
    bool inDash = false;
    for (int x = std::max(0, x0); x < std::min(after.width(), x1); ++x)
    {
        const bool changed = before.Pixel(x, y) != after.Pixel(x, y);
        if (changed && !inDash) ++runs.dashes;
        runs.changed += changed;
        inDash = changed;
    }
    return runs;
}

// The row within a few pixels of y whose changed pixels fall into the most dashes.
CanvasTools2Runs CanvasTools2Dashes(const ui::Image& before, const ui::Image& after, int y, int x0, int x1)
{
    CanvasTools2Runs best;
    for (int dy = -2; dy <= 2; ++dy)
    {
        const CanvasTools2Runs runs = CanvasTools2Row(before, after, y + dy, x0, x1);
        if (runs.dashes > best.dashes) best = runs;
    }
    return best;
}
} // namespace

TEST_F(Scenario, CanvasTools2)
{
    // A drawing page of its own: no text is edited there.
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk, DrawOn::OwnPage));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    auto at = [&](int px, int py) { return POINT{client.right * px / 100, client.bottom * py / 100}; };
    const RECT onFrame = ViewOnFrame();

    // The ruler-text button, then a drag from the left end to the right end.
    ASSERT_EQ(ShowToolOnPage(eptabs::kTabGraphics, epcmd::kRulerLabel, epcmd::kTeachingTools), "");
    // The page as it is before the tool is armed: an armed drawing tool greys it.
    const ui::Image noRuler = Shot("before-ruler-text");
    ASSERT_TRUE(ClickMainToolButton(epcmd::kRulerLabel)) << "the ruler texts have no button to click";
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000u | ES_SEG_RULER_TEXT_A) << "the button did not pick the ruler text";
    const POINT from = at(20, 45), to = at(80, 45);
    session.Drag(viewWnd, from, to, 8);
    EndShapeWhere(viewWnd, to, [&] { return !scenario::FirstShapeWithSeg(canvas, esSegRulerTextA::ID()); });
    session.PumpUntilIdle();
    EXPECT_EQ(agent->GetActiveTool(), 0u) << "Escape ends the tool";
    esShapeBase* numbers = scenario::FirstShapeWithSeg(canvas, esSegRulerTextA::ID());
    ASSERT_NE(numbers, nullptr) << "the tool made no ruler text";
    auto* seg = static_cast<esSegRulerTextA*>(numbers->GetSeg());
    const std::vector<esSegRulerTextA::Mark> marks = seg->GetMarks();
    ASSERT_GE(marks.size(), 2u) << "the drag laid out more than the zero mark";
    const ui::Image shown = Shot("ruler-text");
    int inked = 0;
    for (const esSegRulerTextA::Mark& mark : marks)
    {
        POINT p = mark.at;
        seg->TransformPoints(&p, 1);
        const POINT c = agent->DocToClient(p);
        const RECT box{onFrame.left + c.x - 25, onFrame.top + c.y - 45, onFrame.left + c.x + 25, onFrame.top + c.y + 10};
        if (CanvasTools2Ink(shown, box) > 10) ++inked;
    }
    EXPECT_EQ(inked, (int)marks.size()) << "a number at every mark";
    // As soon as the tool has ended, the line the numbers sit on shows between them as a dashed
    // guide, six pixels on and six off: the picture of the armed tool is not kept.
    {
        std::vector<std::pair<int, int>> gaps;
        int y = 0;
        for (size_t i = 0; i + 1 < marks.size(); ++i)
        {
            POINT a = marks[i].at, b = marks[i + 1].at;
            seg->TransformPoints(&a, 1);
            seg->TransformPoints(&b, 1);
            const POINT ca = agent->DocToClient(a), cb = agent->DocToClient(b);
            y = onFrame.top + ca.y;
            // Clear of the numbers centred on both marks.
            const int left = onFrame.left + std::min(ca.x, cb.x) + 10, right = onFrame.left + std::max(ca.x, cb.x) - 10;
            if (right > left) gaps.emplace_back(left, right);
        }
        ASSERT_FALSE(gaps.empty()) << "room between the numbers";
        CanvasTools2Runs best;
        int examined = 0;
        for (int dy = -2; dy <= 2; ++dy)
        {
            CanvasTools2Runs row;
            int n = 0;
            for (const auto& [left, right] : gaps)
            {
                const CanvasTools2Runs part = CanvasTools2Row(noRuler, shown, y + dy, left, right);
                row.dashes += part.dashes;
                row.changed += part.changed;
                n += right - left;
            }
            if (row.dashes > best.dashes) best = row, examined = n;
        }
        EXPECT_GE(best.dashes, (int)gaps.size()) << "the guide between the numbers is dashed";
        EXPECT_GT(best.changed, examined / 4) << "the dashes show";
        EXPECT_LT(best.changed, examined * 3 / 4) << "with gaps between them";
    }
    // A guide line dragged out of the top ruler down onto the page.
    esRefLine* lines = agent->GetPageList()->GetRefLine();
    ASSERT_NE(lines, nullptr);
    const size_t guides = lines->GetLines(1).size();
    // The guide lines in dashes (style 2), as the guide-style command leaves them.
    agent->GetDocument()->OnReflineStyleChange(8, 0, 0, 0, 2);
    const ui::Image noGuide = Shot("before-guide-line");
    const int w = epRuler::GetWidth();
    const int guideX = client.right / 2, guideY = client.bottom * 60 / 100;
    session.Advance(1000);
    session.HeldDrag(viewWnd, POINT{guideX, -w / 2}, {POINT{guideX, 40}, POINT{guideX, guideY - 20}, POINT{guideX, guideY}});
    session.PumpUntilIdle();
    ASSERT_EQ(lines->GetLines(1).size(), guides + 1) << "a horizontal guide line";
    const LONG lineY = lines->GetLines(1).back();
    const POINT onPage = agent->DocToClient(POINT{0, lineY}, -1);
    RECT page;
    agent->GetVolume()->GetPageRect(-1, &page, 0);
    const RECT pageOnClient = agent->DocRectToClient(page, -1);
    const ui::Image withGuide = Shot("guide-line");
    const RECT across{onFrame.left + pageOnClient.left, onFrame.top + onPage.y - 1, onFrame.left + pageOnClient.right,
                      onFrame.top + onPage.y + 2};
    EXPECT_GT(ChangedPixels(noGuide, withGuide, across), (pageOnClient.right - pageOnClient.left) / 3)
        << "the line shows across the page";
    const CanvasTools2Runs dashed = CanvasTools2Dashes(noGuide, withGuide, onFrame.top + onPage.y,
                                                       onFrame.left + pageOnClient.left, onFrame.left + pageOnClient.right);
    EXPECT_GT(dashed.dashes, (pageOnClient.right - pageOnClient.left) / 20) << "the guide line is drawn in dashes";
    EXPECT_LT(dashed.changed, (pageOnClient.right - pageOnClient.left) * 9 / 10) << "with gaps between them";
    // A rectangle whose first corner lies a few pixels below the line starts on it.
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabDrawing));
    if (!MainToolButton(epcmd::kRectangle) && MainToolButton(epcmd::kLinesAndShapes))
        ClickMainToolButton(epcmd::kLinesAndShapes);
    ASSERT_TRUE(WaitUntil([&] { return MainToolButton(epcmd::kRectangle) != nullptr; }, 3000));
    const int before = CanvasTools2Children(canvas);
    ASSERT_TRUE(ClickMainToolButton(epcmd::kRectangle));
    const POINT corner{client.right * 35 / 100, onPage.y + 3};
    const POINT far{client.right * 55 / 100, onPage.y + 80};
    DrawByTwoClicks(viewWnd, corner, far);
    ASSERT_EQ(CanvasTools2Children(canvas), before + 1) << "the rectangle tool made no rectangle";
    esShapeBase* rect = canvas->GetFirstChild();
    while (rect && rect->GetNext()) rect = rect->GetNext();
    ASSERT_NE(rect, nullptr);
    const zRect& r = rect->GetSolidRect(1);
    EXPECT_NEAR(r.top, lineY, 30) << "the corner snapped onto the guide line at " << lineY;
    Shot("snapped-rectangle");
    ASSERT_TRUE(SaveAs(UserFile("canvastools2.qrd")));
    EXPECT_EQ(Finish(), 0);
}
