// Transform by points: each mode's matrix from its points (a table of probe points), and the
// tool through the view's agent: a release adds a snapped point, the same point twice is one,
// a full set is one undo step, Ctrl copies, and a start from another view takes the set over.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <gdiplus.h>

#include <vector>

#include "app/tests/pagesurface.h"
#include "app/agents/epuiviewagent.h"
#include "app/tests/canvasview.h"
#include "app/tests/viewfixture.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/core/espagerender.h"
#include "document/shapes/esshapepath.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
struct ProbeCase
{
    int mode;
    std::vector<Gdiplus::PointF> points;
    Gdiplus::PointF probe;
    Gdiplus::PointF expected;
    const char* what;
};

TEST(PointsTransform, EachModeMapsItsProbePoint)
{
    const ProbeCase cases[] = {
        {1, {{0, 0}, {100, 50}}, {10, 10}, {110, 60}, "move by the second point minus the first"},
        {2, {{100, 0}, {0, 0}, {0, 100}}, {100, 0}, {0, 100}, "the reference turns onto the target"},
        {2, {{100, 0}, {0, 0}, {300, 0}}, {40, 70}, {40, 70}, "the target on the reference: no turn"},
        {3, {{100, 0}, {0, 0}, {0, 200}}, {100, 0}, {0, 200}, "turned and scaled onto the target"},
        {3, {{100, 0}, {0, 0}, {0, 100}}, {50, 0}, {0, 50}, "equal distances: turned only"},
        {4, {{0, 0}, {10, 0}, {110, 0}, {110, 100}}, {0, 0}, {110, 10}, "moved, then turned about the new base"},
        {5, {{0, 0}, {10, 0}, {110, 0}, {110, 50}}, {0, 0}, {110, 50}, "moved, turned and scaled"},
        {6, {{100, 0}, {100, 100}}, {90, 50}, {110, 50}, "a vertical line mirrors left to right"},
        {6, {{100, 0}, {100, 100}}, {100, 20}, {100, 20}, "a point on the line stays"},
        {6, {{0, 50}, {100, 50}}, {10, 40}, {10, 60}, "a horizontal line mirrors top to bottom"},
    };
    for (const auto& c : cases)
    {
        ASSERT_EQ((int)c.points.size(), epUIViewAgent::PointsOfTransformMode(c.mode)) << c.what;
        Gdiplus::Matrix m;
        ASSERT_EQ(epUIViewAgent::BuildPointsTransform(c.mode, c.points.data(), m), 1) << c.what;
        Gdiplus::PointF p = c.probe;
        m.TransformPoints(&p, 1);
        EXPECT_NEAR(p.X, c.expected.X, 0.05) << c.what;
        EXPECT_NEAR(p.Y, c.expected.Y, 0.05) << c.what;
    }
    Gdiplus::PointF two[2] = {{0, 0}, {1, 1}};
    for (int mode : {0, 7, -1})
    {
        Gdiplus::Matrix m;
        EXPECT_EQ(epUIViewAgent::PointsOfTransformMode(mode), 0) << mode;
        EXPECT_EQ(epUIViewAgent::BuildPointsTransform(mode, two, m), 0) << mode;
    }
}

class PointsTool : public viewtest::CanvasView
{
protected:
    void SetUp() override
    {
        ASSERT_NE(view, nullptr);
        square = AddSquare(1000, 1000, 2000);
        ShowCanvasAround(POINT{3000, 2000});
        Canvas()->SetSelObj(square, 3);
        Canvas()->InvalidateState();
    }
    // A release at the canvas point, Shift held so that nothing snaps it away.
    int Release(POINT internal, UINT keys = 0)
    {
        return agent->TransformByPoints(WM_LBUTTONUP, Doc(internal), MK_SHIFT | keys);
    }
    RECT Bounds(esShapeBase* shape)
    {
        const zRect& r = shape->GetSolidRect(1);
        return RECT{r.left, r.top, r.right, r.bottom};
    }
    esUnRecoder* TopStep() { return doc->get_ppl()->GetUndoObj()->GetCurActiveRec(); }
    int Shapes()
    {
        int n = 0;
        for (esShapeBase* s = Canvas()->GetFirstChild(); s; s = s->GetNext()) n++;
        return n;
    }
    esShapePath* square = nullptr;
};

TEST_F(PointsTool, TheSamePointTwiceIsOneAndAFullSetMovesInOneStep)
{
    ::SendMessageW(view->GetSafeHwnd(), WM_COMMAND, 34445, 0);
    ASSERT_EQ(agent->GetActiveTool(), 1125);
    ASSERT_EQ(epUIViewAgent::GetTransformMode(), 1);
    const RECT before = Bounds(square);
    esUnRecoder* step = TopStep();
    EXPECT_EQ(Release(POINT{2000, 2000}), 0);
    EXPECT_EQ(Release(POINT{2000, 2000}), 0) << "the same place again adds nothing";
    EXPECT_EQ(epUIViewAgent::GetTransformPointCount(), 1);
    EXPECT_EQ(Bounds(square).left, before.left) << "nothing moved yet";
    EXPECT_EQ(TopStep(), step);
    EXPECT_EQ(Release(POINT{5000, 3000}), 1);
    EXPECT_EQ(Bounds(square).left, before.left + 3000);
    EXPECT_EQ(Bounds(square).top, before.top + 1000);
    ASSERT_NE(TopStep(), step) << "one undo step";
    EXPECT_EQ(TopStep()->GetCommand(), 1125);
    EXPECT_EQ(epUIViewAgent::GetTransformPointCount(), 0) << "the next set starts empty";
    EXPECT_EQ(agent->GetActiveTool(), 1125) << "the tool stays";
    agent->UndoRedo(1);
    EXPECT_EQ(Bounds(square).left, before.left) << "one undo takes the move back";
}

TEST_F(PointsTool, AVerticalMirrorLineFlipsTheSelectionLeftToRight)
{
    ::SendMessageW(view->GetSafeHwnd(), WM_COMMAND, 34450, 0);
    ASSERT_EQ(epUIViewAgent::GetTransformMode(), 6);
    EXPECT_EQ(Release(POINT{5000, 0}), 0);
    EXPECT_EQ(Release(POINT{5000, 4000}), 1);
    const RECT r = Bounds(square);
    EXPECT_NEAR(r.left, 7000, 2);
    EXPECT_NEAR(r.right, 9000, 2);
    EXPECT_NEAR(r.top, 1000, 2) << "no move across the line's direction";
}

TEST_F(PointsTool, ATargetOnTheReferenceTurnsNothingAndLeavesNoEmptyStep)
{
    agent->BeginTransformByPoints(2);
    const RECT before = Bounds(square);
    esUnRecoder* step = TopStep();
    Release(POINT{6000, 2000});
    Release(POINT{4000, 2000});
    EXPECT_EQ(Release(POINT{8000, 2000}), 1);
    const RECT after = Bounds(square);
    EXPECT_NEAR(after.left, before.left, 2);
    EXPECT_NEAR(after.top, before.top, 2);
    // The canvas records nothing for the identity: no undo step that would undo nothing.
    EXPECT_EQ(TopStep(), step);
    EXPECT_EQ(epUIViewAgent::GetTransformPointCount(), 0) << "the set was used up";
}

// A refused edit keeps the full set; later points replace its last one and never grow it past
// the mode's count, so the next granted edit uses the first point and the newest.
TEST_F(PointsTool, AfterARefusedEditTheSetNeverOutgrowsItsMode)
{
    agent->BeginTransformByPoints(1);
    const RECT before = Bounds(square);
    doc->OnPlaying(1);
    Release(POINT{2000, 2000});
    EXPECT_EQ(Release(POINT{3000, 2000}), 0) << "refused";
    EXPECT_EQ(epUIViewAgent::GetTransformPointCount(), 2);
    EXPECT_EQ(Release(POINT{4000, 2000}), 0);
    EXPECT_EQ(epUIViewAgent::GetTransformPointCount(), 2) << "the last point gave way";
    EXPECT_EQ(Bounds(square).left, before.left);
    doc->OnPlaying(0);
    EXPECT_EQ(Release(POINT{2000, 4000}), 1);
    EXPECT_EQ(Bounds(square).left, before.left) << "moved by the newest point minus the first";
    EXPECT_EQ(Bounds(square).top, before.top + 2000);
}

TEST_F(PointsTool, CtrlAtTheLastClickCopies)
{
    agent->BeginTransformByPoints(1);
    const RECT before = Bounds(square);
    const int shapes = Shapes();
    Release(POINT{2000, 2000});
    EXPECT_EQ(Release(POINT{2000, 6000}, MK_CONTROL), 1);
    EXPECT_EQ(Shapes(), shapes + 1) << "a copy came";
    EXPECT_EQ(Bounds(square).top, before.top) << "the source stays";
}

TEST_F(PointsTool, AStartFromAnotherViewTakesTheSetOver)
{
    agent->BeginTransformByPoints(1);
    Release(POINT{2000, 2000});
    ASSERT_EQ(epUIViewAgent::GetTransformPointCount(), 1);
    epDocView* other = viewtest::MakeView(700);
    ASSERT_NE(other, nullptr);
    epUIViewAgent* second = other->GetAgent();
    second->Attach(doc, new epMFCWnd(other), EP_VIEW_DOCUMENT);
    ASSERT_EQ(second->BeginTransformByPoints(6), 1);
    EXPECT_EQ(epUIViewAgent::GetTransformPointCount(), 0) << "the other view's points never apply here";
    EXPECT_EQ(epUIViewAgent::GetTransformMode(), 6);
    const RECT before = Bounds(square);
    EXPECT_EQ(Release(POINT{6000, 2000}), 0) << "the first view's tool no longer collects";
    EXPECT_EQ(Bounds(square).left, before.left);
    other->GetParentFrame()->DestroyWindow();
    session.PumpUntilIdle();
}

// The preview on white with pixels as world units: a red line one pixel wide inside a white
// halo, and a red dot with a darker rim at every point.
TEST_F(PointsTool, ThePreviewIsARedLineInAWhiteHaloWithRedDots)
{
    testsupport::DibSurface s(120, 80);
    const Gdiplus::Point pts[2] = {{20, 40}, {100, 40}};
    ASSERT_NO_FATAL_FAILURE(apptest::DrawThroughPageRender(
        s, doc->GetStyleSheet(), 0xFF00FF00, [&](eg_graphics::egGraphics* g) { agent->PaintTransformPreview(g, pts, 2); }));
    s.SavePng(testsupport::OutputDir() + "/transform_preview.png");
    auto rgb = [&](int x, int y) { return s.Pixel(x, y) & 0xFFFFFF; };
    // Across the line half way: halo, red, halo; the green ground beyond.
    int red = 0, white = 0;
    for (int y = 34; y <= 46; y++)
    {
        const DWORD p = rgb(60, y);
        red += p == 0xFF0000;
        white += p == 0xFFFFFF;
    }
    EXPECT_GE(red, 1) << "the red line";
    EXPECT_LE(red, 2) << "one pixel wide";
    EXPECT_GE(white, 3) << "the white halo, five pixels in all";
    EXPECT_LE(white + red, 6);
    EXPECT_EQ(rgb(60, 30), 0x00FF00u) << "nothing beyond the halo";
    // The dots: red at the points, with a darker red rim.
    for (const auto& p : pts)
    {
        EXPECT_EQ(rgb(p.X, p.Y), 0xFF0000u) << p.X;
        int rim = 0;
        for (int x = p.X - 5; x <= p.X + 5; x++)
        {
            const DWORD c = rgb(x, p.Y - 3);
            rim += ((c >> 16) & 0xFF) > 0x60 && ((c >> 16) & 0xFF) < 0xE0 && (c & 0xFFFF) < 0x4040;
        }
        EXPECT_GE(rim, 1) << "a darker rim at " << p.X;
    }
}
} // namespace
