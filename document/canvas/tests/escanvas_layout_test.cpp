// A canvas's coordinates and rectangles: the transform both ways, the rectangles its shapes and
// frame give in each frame type, and the edit bracket that tells a host in text of a change.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document/canvas/esareaboder.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/tests/canvasundo_fixture.h"
#include "document/canvas/tests/canvasstore_fixture.h"
#include "document/core/esundo.h"
#include "document/shapes/escanvasstate.h"
#include "document/shapes/esselstate.h"
#include "document/tables/esintext.h"
#include "document/testing/shapeprobe.h"

using shapeprobe::Probe;

namespace
{
bool LayoutEmpty(const zRect& r)
{
    return !r.left && !r.top && !r.right && !r.bottom;
}

std::string LayoutText(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// A drawing page's canvas list with one free box appended after the page's own canvas.
struct BoxOnPage
{
    BoxOnPage()
    {
        list.Initialize(&owner);
        list.Append(box);
    }
    std::vector<std::string> log;
    CanvasStoreOwner owner;
    esCanvasList list;
    esCanvas* box = new esCanvas;
};
} // namespace

TEST(CanvasLayout, AFreeBoxWithoutShapesOnADrawingPageHasEmptyRectangles)
{
    CanvasStoreOwner owner;
    esCanvasList list;
    list.Initialize(&owner);
    auto* box = new esCanvas(3000, 2000);
    list.Append(box);
    EXPECT_TRUE(LayoutEmpty(box->GetSolidRect(1)));
    EXPECT_TRUE(LayoutEmpty(box->GetBounding(1)));
    EXPECT_TRUE(LayoutEmpty(box->GetFrameRect()));
    EXPECT_TRUE(LayoutEmpty(box->GetOutlineRect()));
    // Outside a drawing list the border rectangle itself is the canvas.
    esCanvas loose(3000, 2000);
    loose.SetOffset(100, 0);
    EXPECT_EQ(LayoutText(loose.GetSolidRect(1)), "100,0,3100,2000");
    EXPECT_EQ(LayoutText(loose.GetFrameRect()), "0,0,3000,2000");
    EXPECT_EQ(LayoutText(loose.GetBounding(1)), "-100,-100,3100,2100");
    EXPECT_EQ(LayoutText(loose.GetOutlineRect()), "100,0,3100,2000");
}

TEST(CanvasLayout, AFreeMarginBoxBecomesAFittedBorderAndFittedEdgesMeetAtTheCentre)
{
    BoxOnPage on;
    std::vector<std::string>& log = on.log;
    esCanvas* box = on.box;
    box->SetOutlineInfo(nullptr);
    ASSERT_EQ(box->GetFrameType(), 0);
    box->AddItem(new Probe(&log, "a", {0, 0, 1000, 600}), 1);
    box->SetOffset(500, 0);
    EXPECT_EQ(LayoutText(box->GetSolidRect(1)), "500,0,1500,600");
    EXPECT_EQ(box->GetFrameType(), 1);
    EXPECT_TRUE(LayoutEmpty(box->GetMargins()));
    EXPECT_EQ(LayoutText(box->GetFrameRect()), "-400,-400,1400,1000");
    EXPECT_EQ(LayoutText(box->GetOutlineRect()), "500,0,1500,600");

    // Fitted edges (left equal to right) are put at the middle of the shapes' area.
    box->SetModifiedFlags(0);
    box->GetSolidRect(1);
    EXPECT_EQ(LayoutText(box->GetMargins()), "500,300,500,300");
    // The page's own layer keeps its edges.
    esCanvas* page = on.list.GetFirst();
    page->AddItem(new Probe(&log, "p", {0, 0, 1000, 600}), 1);
    page->GetSolidRect(1);
    EXPECT_TRUE(LayoutEmpty(page->GetMargins()));
}

// Shapes near the end of the coordinate range (a drawing read from outside): the fitted edges
// still meet at the true middle, not at a sum that ran over.
TEST(CanvasLayout, FittedEdgesOfFarShapesMeetAtTheirTrueMiddle)
{
    BoxOnPage on;
    std::vector<std::string>& log = on.log;
    esCanvas* box = on.box;
    box->SetOutlineInfo(nullptr);
    box->AddItem(new Probe(&log, "far", {-2147000000, -2147000000, -1147000000, -1147000000}), 1);
    box->GetSolidRect(1);
    box->SetModifiedFlags(0);
    box->GetSolidRect(1);
    // (-2147000400 + -1146999600) / 2 on both axes: the shapes' area widened by 400.
    EXPECT_EQ(LayoutText(box->GetMargins()), "-1647000000,-1647000000,-1647000000,-1647000000");
}

TEST(CanvasLayout, ShapesAndTheBorderRectangleMakeTheRectangles)
{
    std::vector<std::string> log;
    esCanvas c;
    c.SetAsBorderRect(-1000, -800, 3000, 2000);
    c.SetOffset(1000, 0);
    c.AddItem(new Probe(&log, "a", {0, 0, 1000, 1000}), 1);
    c.AddItem(new Probe(&log, "b", {2000, 100, 2100, 200}), 1);
    // An inverted rectangle (a shape with nothing to show) adds nothing.
    c.AddItem(new Probe(&log, "empty", {9000, 9000, 8000, 8000}), 1);
    EXPECT_EQ(LayoutText(c.GetSolidRect(1)), "1000,0,3100,1000");
    // The shapes' bounding rectangles (each 100 around its shape), 100 wider again.
    EXPECT_EQ(LayoutText(c.GetBounding(1)), "-200,-200,2300,1200");
    EXPECT_EQ(LayoutText(c.GetFrameRect()), "-1000,-800,3000,2000");
    EXPECT_EQ(LayoutText(c.GetOutlineRect()), "1000,0,3100,1000") << "a free canvas's outline is its solid rectangle";

    // Hosted, the outline is the frame on the page.
    esEmbedder host;
    c.SetHost(&host);
    c.SetModifiedFlags(0);
    EXPECT_EQ(LayoutText(c.GetOutlineRect()), "0,-800,4000,2000");
    // Margins around the shapes (frame type 0) widen a hosted canvas's outline.
    c.SetOutlineInfo(nullptr);
    EXPECT_EQ(LayoutText(c.GetOutlineRect()), "200,-400,3900,1400");
    c.SetHost(nullptr);
}

TEST(CanvasLayout, CustomOutlinePointsStandAroundTheSolidCentre)
{
    std::vector<std::string> log;
    esCanvas c;
    c.AddItem(new Probe(&log, "a", {0, 0, 1000, 600}), 1);
    esAreaBoder editor;
    // A freshly drawn outline: the editor's last step placed a point.
    editor.AddNewPoint(zPoint(0, 0), 0, 0);
    ASSERT_EQ(editor.GetEditType(), -2);
    editor.SetInfo(new POINT[4]{{0, 0}, {2000, 0}, {1000, 1000}, {0, 0}}, 3, 2);
    c.SetOutlineInfo(&editor);
    ASSERT_EQ(c.GetFrameType(), 2);
    ASSERT_EQ(c.GetCustomBorderPtCount(), 3);
    EXPECT_EQ(c.GetCustomBorderPts()[0].x, -500);
    EXPECT_EQ(c.GetCustomBorderPts()[0].y, -300);
    EXPECT_EQ(LayoutText(c.GetOutlineRect()), "0,0,2000,1000");
}

TEST(CanvasLayout, PointsRoundTripThroughATurnedScaledCanvas)
{
    esCanvas c;
    c.matrix()->Rotate(33);
    c.matrix()->Scale(2.5f, 0.75f);
    c.SetOffset(1234, -567);
    Gdiplus::PointF pts[3] = {{0, 0}, {1000.5f, -20}, {-7777, 4321}};
    Gdiplus::PointF was[3] = {pts[0], pts[1], pts[2]};
    c.ToExternal(pts, 3);
    EXPECT_NEAR(pts[0].X, 1234, 0.01);
    EXPECT_NEAR(pts[0].Y, -567, 0.01);
    ASSERT_EQ(c.ToInternal(pts, 3), 1);
    for (int i = 0; i < 3; i++)
    {
        EXPECT_NEAR(pts[i].X, was[i].X, 1.0);
        EXPECT_NEAR(pts[i].Y, was[i].Y, 1.0);
    }
    Gdiplus::Point ip[2] = {{100, 200}, {-3000, 50}};
    c.ToExternal(ip, 2);
    ASSERT_EQ(c.ToInternal(ip, 2), 1);
    EXPECT_NEAR(ip[0].X, 100, 1);
    EXPECT_NEAR(ip[0].Y, 200, 1);
    EXPECT_NEAR(ip[1].X, -3000, 1);
    EXPECT_NEAR(ip[1].Y, 50, 1);

    // A rectangle goes out as the box of its turned corners and comes back containing itself.
    RECT r{0, 0, 1000, 500};
    c.ToExternal(&r);
    EXPECT_GT(r.right - r.left, 1000);
    EXPECT_EQ(c.ToInternal(&r), 1);
    EXPECT_LE(r.left, 1);
    EXPECT_GE(r.right, 999);
}

TEST(CanvasLayout, ASingularTransformLeavesPointsAndShapesAlone)
{
    esCanvas c;
    c.matrix()->Scale(0, 1);
    c.SetOffset(10, 10);
    Gdiplus::PointF pf{50, 60};
    EXPECT_EQ(c.ToInternal(&pf, 1), 0);
    EXPECT_EQ(pf.X, 50);
    EXPECT_EQ(pf.Y, 60);
    Gdiplus::Point pi{50, 60};
    EXPECT_EQ(c.ToInternal(&pi, 1), 0);
    EXPECT_EQ(pi.X, 50);
    RECT r{1, 2, 3, 4};
    EXPECT_EQ(c.ToInternal(&r), 1);
    EXPECT_EQ(LayoutText(r), "1,2,3,4");

}

TEST(CanvasLayout, TheTransformReachesGraphicsAndDeviceContexts)
{
    esCanvas c;
    c.matrix()->Scale(2, 2);
    c.SetOffset(100, 50);
    Gdiplus::Bitmap bitmap(10, 10, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&bitmap);
    g.TranslateTransform(7, 0);
    c.ModifyTransfrom(&g);
    Gdiplus::Matrix m;
    g.GetTransform(&m);
    Gdiplus::PointF p{10, 10};
    m.TransformPoints(&p, 1);
    EXPECT_NEAR(p.X, 127, 0.01) << "inside point (10, 10) lands at 2·10 + 100, then the graphics' own +7";
    EXPECT_NEAR(p.Y, 70, 0.01);
}

TEST(CanvasLayout, ClosingTheEditBracketOnAnUnchangedFigureRecordsNothingUnlessForced)
{
    CanvasUndo u;
    esUndo& undo = u.open.undo;
    std::vector<std::string> log;
    esEmbedder host;
    esCanvas c;
    c.SetHost(&host);
    c.AddItem(new Probe(&log, "a", {0, 0, 1000, 600}), 1);
    c.GetSolidRect(1);
    // Something is already in the open step.
    const int mark = 1;
    undo.Rec_Int(nullptr, 999, mark);
    const int start = undo.GetPoint();

    c.OnEdit(1, 0);
    c.OnEdit(0, 0);
    EXPECT_EQ(undo.GetPoint(), start) << "same place bits, same outline";
    c.OnEdit(1, 0);
    c.OnEdit(0, 1);
    EXPECT_EQ(undo.GetPoint(), start + 1) << "forced: the host is recorded";
    EXPECT_EQ(u.Codes().back(), 1);

    c.OnEdit(1, 0);
    c.SetWrapMode(3);
    c.OnEdit(0, 0);
    EXPECT_EQ(undo.GetPoint(), start + 2) << "the wrap mode changed";
    c.OnEdit(1, 0);
    c.AddItem(new Probe(&log, "b", {0, 0, 3000, 600}), 1);
    c.OnEdit(0, 0);
    EXPECT_EQ(undo.GetPoint(), start + 3) << "the outline changed";

    // A canvas in no text records nothing.
    esCanvas free;
    free.OnEdit(1, 0);
    free.SetWrapMode(2);
    free.OnEdit(0, 1);
    EXPECT_EQ(undo.GetPoint(), start + 3);
    c.SetHost(nullptr);
}

TEST(CanvasLayout, UpdateBoundsAndTheExtendedArea)
{
    BoxOnPage on;
    std::vector<std::string>& log = on.log;
    esCanvas* box = on.box;
    box->AddItem(new Probe(&log, "a", {0, 0, 1000, 600}), 1);
    EXPECT_EQ(box->IsExtArea(), 1) << "a fitted border (all 0) reaches past the page";
    EXPECT_EQ(LayoutText(box->GetBoundsForUpdate(0)), "-400,-400,1400,1000") << "the frame rect counts";
    box->SetMargin(10, 20, 30, 40);
    EXPECT_EQ(box->IsExtArea(), 0);
    esCanvas loose;
    EXPECT_EQ(loose.IsExtArea(), 1);
    esEmbedder host;
    loose.SetHost(&host);
    EXPECT_EQ(loose.IsExtArea(), 0);
    loose.SetHost(nullptr);
}

TEST(CanvasLayout, ARelayoutMarksTheSelectionSummaryOutOfDate)
{
    std::vector<std::string> log;
    CanvasStoreOwner owner;
    esCanvasList list;
    list.Initialize(&owner);
    esCanvas* page = list.GetFirst();
    page->AddItem(new Probe(&log, "a", {0, 0, 100, 100}), 1);
    page->GetSolidRect(1);
    ASSERT_NE(page->State(), nullptr);
    ASSERT_TRUE(list.GetStae()->IsValid());
    page->RecalcLayout();
    EXPECT_TRUE(list.GetStae()->IsInvalid());

    // A canvas not holding the selection leaves the summary alone.
    auto* box = new esCanvas;
    list.Append(box);
    box->AddItem(new Probe(&log, "b", {0, 0, 10, 10}), 1);
    page->State();
    ASSERT_TRUE(list.GetStae()->IsValid());
    box->RecalcLayout();
    EXPECT_TRUE(list.GetStae()->IsValid());
}

namespace
{
// The box of the selection frame's corners 0, 2, 4 and 6 as the canvas holds them.
zRect SelCornerBox(const POINT* pts)
{
    zRect b(pts[0].x, pts[0].y, pts[0].x, pts[0].y);
    for (int i = 2; i <= 6; i += 2)
        b = zRect(std::min(b.left, pts[i].x), std::min(b.top, pts[i].y), std::max(b.right, pts[i].x),
                  std::max(b.bottom, pts[i].y));
    return b;
}
} // namespace

TEST(CanvasLayout, UpdateBoundsWithTheSelectionTakeInTheFrameCorners)
{
    std::vector<std::string> log;
    CanvasStoreOwner owner;
    esCanvasList list;
    list.Initialize(&owner);
    esCanvas* page = list.GetFirst();
    auto* box = new esCanvas;
    list.Append(box);
    box->SetOffset(5000, 0);
    auto* shape = new Probe(&log, "a", {0, 0, 1000, 600});
    box->AddItem(shape, 1);
    box->SetSelObj(shape, 3);
    ASSERT_TRUE(box->IsFocused());

    const zRect plain = box->GetBoundsForUpdate(0);
    EXPECT_EQ(LayoutText(box->GetBoundsForUpdate(1)), LayoutText(plain)) << "no frame handles yet";
    esSelState* sel = box->State();
    ASSERT_NE(sel, nullptr);
    ASSERT_EQ(sel->SetExSelBound(1000, 0), 1);
    const zRect corners = SelCornerBox(sel->GetBoundPts());
    ASSERT_LT(corners.left, -400) << "the margin reaches past the fitted frame";
    // The focused box works inside and hands the page its rectangle.
    const zRect expect(std::min(plain.left, corners.left + 5000), std::min(plain.top, corners.top),
                       std::max(plain.right, corners.right + 5000), std::max(plain.bottom, corners.bottom));
    EXPECT_EQ(LayoutText(box->GetBoundsForUpdate(1)), LayoutText(expect));
    EXPECT_EQ(LayoutText(box->GetBoundsForUpdate(0)), LayoutText(plain));

    // A canvas that holds no selection adds nothing.
    page->AddItem(new Probe(&log, "p", {0, 0, 10, 10}), 1);
    EXPECT_EQ(LayoutText(page->GetBoundsForUpdate(1)), LayoutText(page->GetBoundsForUpdate(0)));
}
