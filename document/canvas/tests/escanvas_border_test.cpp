// A canvas's frame: margins, border rectangle and custom outline edited by handle and through the
// outline tool, what each edit records for undo, and the hit band around the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/esareaboder.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/tests/canvasundo_fixture.h"
#include "document/core/esundo.h"
#include "document/geometry/eshittest.h"
#include "document/testing/esstore_fixture.h"
#include "document/testing/shapeprobe.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"
#include "document/canvas/tests/anchoredfigure_fixture.h"

using shapeprobe::Probe;

namespace
{
// The protected parts of the frame, for the tests.
struct BorderCanvas : esCanvas
{
    using esCanvas::CalceCornerSize;
    using esCanvas::GetOutlinePoints;
    using esCanvas::HitTestGlobalBoxFrame;
};

// Joins the four edges into one text, so that a single comparison checks the whole rectangle and a
// failure prints all of it.
std::string BorderText(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// A canvas with one probe shape, the 0..1000 square unless a test passes another rectangle. The
// log is declared before the canvas because the probe is given its address: members are destroyed
// in reverse order, so the log outlives the canvas.
struct BorderShapes
{
    std::vector<std::string> log;
    BorderCanvas canvas;
    explicit BorderShapes(RECT shape = {0, 0, 1000, 1000}) { canvas.AddItem(new Probe(&log, "a", shape), 1); }
};
} // namespace

TEST(CanvasBorder, CornerMarksAreATenthOfTheWidthAtMostAndAQuarterOfEitherSide)
{
    // The smallest of three limits wins. For 1000 by 100 they are 1000/10 = 100, 1000/4 = 250 and
    // 100/4 = 25, which gives 25; for 100 by 1000 they are 10, 25 and 250, which gives 10.
    EXPECT_EQ(BorderCanvas::CalceCornerSize(1000, 100), 25);
    EXPECT_EQ(BorderCanvas::CalceCornerSize(100, 1000), 10);
    EXPECT_EQ(BorderCanvas::CalceCornerSize(0, 0), 0);
}

// ShrinkageMargin(1) asks whether there is a margin to take away and ShrinkageMargin(0) takes it
// away, so the same canvas can be asked and then changed.
TEST(CanvasBorder, ShrinkingAskedFirstThenRecordsOnlyTheNonZeroEdges)
{
    CanvasUndo u;
    BorderShapes s;
    esCanvas empty;
    empty.SetMargin(0, 0, 5000, 3000);
    EXPECT_EQ(empty.ShrinkageMargin(1), 0) << "no shapes";
    s.canvas.SetMargin(0, 0, 0, 0);
    EXPECT_EQ(s.canvas.ShrinkageMargin(1), 0);
    s.canvas.SetMargin(0, 0, 5000, 3000);
    EXPECT_EQ(s.canvas.ShrinkageMargin(1), 1);
    EXPECT_EQ(BorderText(s.canvas.GetMargins()), "0,0,5000,3000") << "a query changes nothing";
    // The history was already open during the SetMargin calls above, so the empty list also shows
    // that SetMargin records nothing by itself.
    EXPECT_TRUE(u.Codes().empty());
    EXPECT_EQ(s.canvas.ShrinkageMargin(0), 1);
    EXPECT_EQ(BorderText(s.canvas.GetMargins()), "0,0,0,0");
    // The edge records are 516 left, 517 top, 518 right and 519 bottom. Here 5000 on the right and
    // 3000 at the bottom are cleared, hence 518 and 519.
    EXPECT_EQ(u.Codes(), (std::vector<WORD>{518, 519}));
}

// AdjustEdeg with handle -1 stands at both ends of a drag: with no history open it keeps the
// margins of that moment, and with one open it records the edges that differ from them. The calls
// in between move the edges.
TEST(CanvasBorder, EachHandleMovesItsOwnEdgesAndTheDragIsRecordedAtItsEnd)
{
    BorderShapes s;
    s.canvas.SetMargin(-1000, -800, 3000, 2000);
    ASSERT_EQ(BorderText(s.canvas.GetFrameRect()), "-1000,-800,3000,2000");
    // The drag starts without a history: the margins are saved.
    EXPECT_EQ(s.canvas.AdjustEdeg(-1, zPoint(0, 0)), 1);
    // Handle 5 takes the y of the point and ignores its x, so 77 appears nowhere in the margins.
    EXPECT_EQ(s.canvas.AdjustEdeg(5, zPoint(77, -2000)), 1);
    EXPECT_EQ(BorderText(s.canvas.GetMargins()), "-1000,-2000,3000,2000") << "5: the top edge only";
    EXPECT_EQ(s.canvas.AdjustEdeg(4, zPoint(-1500, 9)), 1);
    EXPECT_EQ(BorderText(s.canvas.GetMargins()), "-1500,-2000,3000,2000") << "4: the left edge only";
    EXPECT_EQ(s.canvas.AdjustEdeg(7, zPoint(1, 2500)), 1);
    EXPECT_EQ(BorderText(s.canvas.GetMargins()), "-1500,-2000,3000,2500") << "7: the bottom edge only";
    // The return value tells whether an edge moved; the same point given twice answers 0 the
    // second time.
    EXPECT_EQ(s.canvas.AdjustEdeg(7, zPoint(1, 2500)), 0) << "nothing moved";
    {
        // The history is opened only for the end of the drag. The margins went from
        // -1000,-800,3000,2000 to -1500,-2000,3000,2500: left, top and bottom differ, the right
        // edge does not, so 518 is missing from the list.
        CanvasUndo u;
        EXPECT_EQ(s.canvas.AdjustEdeg(-1, zPoint(0, 0)), 1);
        EXPECT_EQ(u.Codes(), (std::vector<WORD>{516, 517, 519}));
    }
    // Another frame type has no border rectangle to drag.
    BorderShapes margins;
    // A null editor switches the canvas to frame type 0, the one with margins.
    margins.canvas.SetOutlineInfo(nullptr);
    EXPECT_EQ(margins.canvas.AdjustEdeg(3, zPoint(5000, 5000)), 0);
}

TEST(CanvasBorder, DraggingACornerOfAFittedBorderMakesEveryEdgeExplicit)
{
    BorderShapes s;
    // Four zeros mean a border fitted to the shapes: their 0..1000 square with 400 added on each
    // side, so it starts at -400,-400.
    s.canvas.SetMargin(0, 0, 0, 0);
    s.canvas.AdjustEdeg(-1, zPoint(0, 0));
    // Handle 3 is the right bottom corner and sets just those two edges. The left and top must
    // become -400 in the margins as well, since zeros there would no longer describe the border
    // that was shown.
    EXPECT_EQ(s.canvas.AdjustEdeg(3, zPoint(3000, 2500)), 1);
    EXPECT_EQ(BorderText(s.canvas.GetMargins()), "-400,-400,3000,2500");
}

TEST(CanvasBorder, MarginHandlesNeverGiveANegativeMargin)
{
    CanvasUndo u;
    BorderShapes s;
    s.canvas.SetOutlineInfo(nullptr);
    ASSERT_EQ(s.canvas.GetFrameType(), 0);
    // The reference: the shapes' 0..1000 square 400 wider.
    s.canvas.SetBorder(zPoint(200, 300), 0);
    EXPECT_EQ(BorderText(s.canvas.GetMargins()), "0,0,800,400") << "inside the reference: 0";
    // Right and bottom are measured from 1400: 1900 - 1400 = 500 and 1700 - 1400 = 300. The
    // reference does not move with the margins set before.
    s.canvas.SetBorder(zPoint(1900, 1700), 3);
    EXPECT_EQ(BorderText(s.canvas.GetMargins()), "0,0,500,300");
    // The left edge alone: -400 - (-1000) = 600.
    s.canvas.SetBorder(zPoint(-1000, 0), 4);
    EXPECT_EQ(BorderText(s.canvas.GetMargins()), "600,0,500,300");
    // SetBorder records at once and needs no start or end of a drag: two edges for handle 0, two
    // for handle 3 and one for handle 4.
    EXPECT_EQ(u.Codes(), (std::vector<WORD>{516, 517, 518, 519, 516}));
    // Only margins have margin handles.
    BorderShapes rect;
    // After SetMargin the frame is a border rectangle, and SetBorder leaves such a frame alone.
    rect.canvas.SetMargin(1, 2, 3, 4);
    rect.canvas.SetBorder(zPoint(-5000, -5000), 0);
    EXPECT_EQ(BorderText(rect.canvas.GetMargins()), "1,2,3,4");
}

TEST(CanvasBorder, ResettingABorderRecordsTheEdgesItClears)
{
    CanvasUndo u;
    BorderShapes s;
    s.canvas.SetMargin(0, 7, 0, 9);
    s.canvas.ResetCanvasBoder();
    EXPECT_EQ(BorderText(s.canvas.GetMargins()), "0,0,0,0");
    // The left and right edges were 0 already, so they leave no record.
    EXPECT_EQ(u.Codes(), (std::vector<WORD>{517, 519}));
}

TEST(CanvasBorder, TheOutlineGoesToTheEditorAndComesBack)
{
    BorderShapes s;
    s.canvas.SetMargin(-200, -100, 1500, 1200);
    int count = 0;
    // The points have the size of the shapes' 1000 square, not of the 1700 by 1300 border, and
    // start at the given 10,20: the bottom is 20 + 1000 = 1020. The array holds one point more
    // than the count, to close the outline, and belongs to the caller.
    POINT* pts = s.canvas.GetOutlinePoints(count, 10, 20);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(pts[0].x, 10);
    EXPECT_EQ(pts[1].y, 1020) << "(left, bottom) second";
    EXPECT_EQ(pts[2].x, 1010);
    EXPECT_EQ(pts[3].y, 20) << "(right, top) last";
    EXPECT_EQ(pts[4].x, pts[0].x) << "closed";
    delete[] pts;

    // Frame type 1: the editor's rectangle becomes the border, less the origin.
    CanvasUndo u;
    // With the origin at 100,0 the editor's left edge -900 becomes -900 - 100 = -1000 and its
    // right edge 1600 becomes 1500. Right, top and bottom thus equal the old border, and the left
    // edge alone is recorded.
    s.canvas.SetOffset(100, 0);
    esAreaBoder editor;
    s.canvas.GetOutlineInfo(&editor);
    int kind = -1;
    ASSERT_NE(editor.GetBorderPts(count, kind), nullptr);
    EXPECT_EQ(kind, 1);
    // Five elements for a count of four, the layout GetOutlinePoints returns.
    editor.SetInfo(new POINT[5]{{-900, -100}, {-900, 1200}, {1600, 1200}, {1600, -100}, {0, 0}}, 4, 1);
    s.canvas.SetOutlineInfo(&editor);
    EXPECT_EQ(BorderText(s.canvas.GetMargins()), "-1000,-100,1500,1200");
    EXPECT_EQ(u.Codes(), (std::vector<WORD>{516}));
    EXPECT_EQ(editor.GetCount(), 0) << "the editor is cleared";

    // No points: nothing changes.
    s.canvas.SetOutlineInfo(&editor);
    EXPECT_EQ(BorderText(s.canvas.GetMargins()), "-1000,-100,1500,1200");
}

TEST(CanvasBorder, CustomOutlineEditsMoveOnePointOrAllAndABadIndexChangesNothing)
{
    CanvasUndo u;
    BorderShapes s({0, 0, 1000, 600});
    esAreaBoder drawn;
    drawn.AddNewPoint(zPoint(0, 0), 0, 0);
    drawn.SetInfo(new POINT[5]{{0, 0}, {1000, 0}, {1000, 600}, {0, 600}, {0, 0}}, 4, 2);
    s.canvas.SetOutlineInfo(&drawn);
    ASSERT_EQ(s.canvas.GetFrameType(), 2);
    EXPECT_EQ(u.Codes(), (std::vector<WORD>{526, 521}));
    ASSERT_EQ(s.canvas.GetCustomBorderPtCount(), 4);
    // Custom points are kept relative to the centre of the shapes. For the 1000 by 600 shape that
    // is 500,300, so the corner 1000,600 is stored as 500,300.
    EXPECT_EQ(s.canvas.GetCustomBorderPts()[2].x, 500);

    // One point dragged in the editor: that point alone changes, recorded with its old value.
    testsupport::DibSurface surface(10, 10);
    // The editor's edit methods also draw, so they need a device context; the surface is declared
    // first and outlives it.
    eg_gui::GDC dc(surface.dc());
    esAreaBoder one;
    s.canvas.GetOutlineInfo(&one);
    int count = 0, kind = 0;
    POINT* pts = one.GetBorderPts(count, kind);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(pts[2].x, 1000) << "points on the page, around the solid centre";
    // The page point 1200,-50 less the centre 500,300 gives 700,-350.
    one.SetPointAndDraw(&dc, 1, zPoint(1200, -50), 0);
    s.canvas.SetOutlineInfo(&one);
    EXPECT_EQ(s.canvas.GetCustomBorderPts()[1].x, 700);
    EXPECT_EQ(s.canvas.GetCustomBorderPts()[1].y, -350);
    EXPECT_EQ(u.Codes().back(), 524);

    // The whole outline moved.
    esAreaBoder all;
    s.canvas.GetOutlineInfo(&all);
    // Every point shifts by 100,50: the first from -500,-300 to -400,-250, the second from x 700
    // to 800. This goes into a record of another type than the single point's.
    all.MovePointsAndDraw(&dc, 100, 50, 0);
    s.canvas.SetOutlineInfo(&all);
    EXPECT_EQ(s.canvas.GetCustomBorderPts()[0].x, -400);
    EXPECT_EQ(s.canvas.GetCustomBorderPts()[0].y, -250);
    EXPECT_EQ(s.canvas.GetCustomBorderPts()[1].x, 800);
    EXPECT_EQ(u.Codes().back(), 525);

    // A handle that names no point of the outline changes nothing.
    esAreaBoder bad;
    s.canvas.GetOutlineInfo(&bad);
    bad.SetPointAndDraw(&dc, 9, zPoint(0, 0), 0);
    // A copy, not a reference, so that the comparison below would notice a point that changed.
    const std::vector<POINT> before = s.canvas.GetCustomBorderPts();
    const size_t records = u.Codes().size();
    s.canvas.SetOutlineInfo(&bad);
    ASSERT_EQ(s.canvas.GetCustomBorderPtCount(), 4);
    for (size_t i = 0; i < before.size(); i++) EXPECT_EQ(s.canvas.GetCustomBorderPts()[i].x, before[i].x);
    EXPECT_EQ(u.Codes().size(), records);
}

TEST(CanvasBorder, TheBandAroundTheFrameHitsBetweenOneAndTwoWidths)
{
    std::vector<std::string> log;
    TextPageOwner owner;
    esCanvasList list;
    list.Initialize(&owner);
    auto* box = new esCanvas;
    list.Append(box);
    box->AddItem(new Probe(&log, "a", {0, 0, 1000, 1000}), 1);
    esHitTest test;
    struct Case
    {
        POINT pt;
        int zoom;
        int hit;
        // The band's kind 29, or 32 where the free box's edge frame (its right side's middle,
        // within the line tolerance of the frame at x = 1400) answers first.
        int kind;
    };
    // At scale 1 the band runs from 700 to 1400 outside the rectangle; at 200 % from 350 to 700.
    const Case cases[] = {
        {{2000, 500}, 100, 1, 29}, {{1500, 500}, 100, 1, 32}, {{2500, 500}, 100, 0, 0}, {{500, -1000}, 100, 1, 29},
        {{1500, 500}, 200, 1, 32}, {{2000, 500}, 200, 0, 0},
    };
    // The distance counts from the shapes' 0..1000 square, not from the frame. At 100 %, x = 2000
    // lies 1000 outside and hits, while 2500 lies 1500 outside and misses. At 200 %, 2000 is
    // already beyond 700.
    for (const Case& c : cases)
    {
        test.Initialize(c.pt, 0, c.zoom, 0);
        test.SetSelInfo(0, nullptr, 0);
        EXPECT_EQ(box->HitTestCanvasFrame(&test, 0), c.hit) << c.pt.x << "," << c.pt.y << " at " << c.zoom;
        EXPECT_EQ(test.GetSelType(), c.kind);
        if (c.hit) { EXPECT_EQ(test.GetSelObj(), box); }
    }
    // This point hits the box at the same zoom, so the zeros below come from the canvas asked and
    // not from the point.
    test.Initialize(POINT{2000, 500}, 0, 100, 0);
    EXPECT_EQ(list.GetFirst()->HitTestCanvasFrame(&test, 0), 0) << "the page's own layer has no frame";
    esCanvas loose;
    loose.AddItem(new Probe(&log, "b", {0, 0, 1000, 1000}), 1);
    EXPECT_EQ(loose.HitTestCanvasFrame(&test, 0), 0) << "nor a canvas in no list";
    // In this view mode the same point on the same box answers with kind 30 instead of 29.
    test.SetViewMode(32, 0);
    EXPECT_EQ(box->HitTestCanvasFrame(&test, 0), 1);
    EXPECT_EQ(test.GetSelType(), 30);
}

// A copy keeps the custom outline: it stores the same bytes and compares equal, and a copy of a
// rectangular frame over a custom one drops the old outline.
TEST(CanvasBorder, CopiesKeepTheCustomOutline)
{
    // No undo: an undo would number the source, and the number is stored.
    struct
    {
        esCanvas canvas;
    } s;
    esAreaBoder drawn;
    drawn.AddNewPoint(zPoint(0, 0), 0, 0);
    drawn.SetInfo(new POINT[5]{{0, 0}, {1000, 0}, {1000, 600}, {0, 600}, {0, 0}}, 4, 2);
    s.canvas.SetOutlineInfo(&drawn);
    ASSERT_EQ(s.canvas.GetCustomBorderPtCount(), 4);
    esCanvas copy;
    copy.CopyFrom(&s.canvas, nullptr);
    ASSERT_EQ(copy.GetFrameType(), 2);
    ASSERT_EQ(copy.GetCustomBorderPtCount(), 4);
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(copy.GetCustomBorderPts()[(size_t)i].x, s.canvas.GetCustomBorderPts()[(size_t)i].x);
        EXPECT_EQ(copy.GetCustomBorderPts()[(size_t)i].y, s.canvas.GetCustomBorderPts()[(size_t)i].y);
    }
    EXPECT_TRUE(copy.IsEqual(&s.canvas, nullptr));
    // The stored bytes are compared besides IsEqual, so a difference that IsEqual passes over
    // would still show.
    EXPECT_EQ(estest::StoreBytes(copy), estest::StoreBytes(s.canvas));

    // The target still holds four points here, so this copy has to clear them as well as change
    // the frame type.
    esCanvas plain;
    copy.CopyFrom(&plain, nullptr);
    EXPECT_EQ(copy.GetFrameType(), plain.GetFrameType());
    EXPECT_EQ(copy.GetCustomBorderPtCount(), 0);
}
