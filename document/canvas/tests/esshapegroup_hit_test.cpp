// What a group offers the editing view: its default link points, clicks on a repeat group's
// cells and hollow, snapping to its rectangle only at the top level, and the points a placed
// symbol aligns by.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/canvas/tests/shapegroup_fixture.h"
#include "document/canvas/tests/grouprepeat_fixture.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esseggrouprect.h"
#include "document/dimensions/esedgegraph.h"
#include "document/segments/eslinelist.h"
#include "document/segments/essegrect.h"
#include "document/brushes/esbrush.h"
#include "document/core/epgeometry.h"
#include "document/geometry/wqlbclist.h"
#include "document/shapes/esshapepath.h"
#include "document/core/espagerender.h"
#include "document/shapes/esshapeline.h"
#include "document/testing/drawfigures_fixture.h"
#include "document/testing/shapeprobe.h"
#include "graphics/render/eggraphics.h"

namespace
{
// A member hit anywhere in its rectangle (kind 4).
class Body : public RectHitShape
{
public:
    // The one rectangle serves twice: the base class tests clicks against it, and the segment
    // gives the group something to measure.
    explicit Body(RECT rect) : RectHitShape(rect)
    {
        m_wType = ES_TYPE_SHAPE_LINE;
        // The group measures its members by their segments' outlines.
        Insert(new esSegRect(&rect), nullptr, 0);
    }
};

// A 3 x 3 grid of one 100 x 100 member without gaps, of that repeat kind.
std::unique_ptr<esShapeGroup> Grid(DWORD kind)
{
    auto group = GroupOf({new Body(RECT{0, 0, 100, 100})});
    // The repeat is set on a group that already holds its member, and the layout is taken again
    // afterwards, because the click test needs a group rectangle that spans all nine cells, 3 x
    // 100 along each axis.
    MakeRepeat(*group, kind, 0, 0, 3, 3);
    group->RecalcLayout();
    return group;
}
} // namespace

// Points are numbered clockwise from the top-left corner, four to a side, so index = side * 4 +
// step. The expected places come from the group's own rectangle, not from the numbers given to the
// line.
TEST(ShapeGroupLinks, WithoutUserPointsFourPointsOnEverySide)
{
    auto group = GroupOf({Line(RECT{0, 0, 400, 800})});
    const zRect r = group->GetRectObject()->GetRect();
    ASSERT_GT(r.Width(), 0);
    int count = 0;
    // The caller owns the returned array and frees it with delete[].
    std::unique_ptr<POINT[]> pts(group->GetLinkPts(count));
    ASSERT_NE(pts, nullptr);
    // Four sides of four points give 16, so the valid indices run from 0 to 15; a caller that
    // loops over the points has to drop the sign first.
    EXPECT_EQ(count, -16) << "the sign tells default points";
    EXPECT_EQ(pts[0].x, r.left);
    EXPECT_EQ(pts[0].y, r.top);
    // Side 1 runs from the top-right corner down the right edge.
    const POINT p5 = group->GetLinkPoint(5);
    // Index 5 is side 1, step 1: on the right edge, one quarter of the height below the top.
    EXPECT_EQ(p5.x, r.right);
    EXPECT_EQ(p5.y, r.top + r.Height() / 4);
    EXPECT_EQ(pts[5].x, p5.x);
    EXPECT_EQ(pts[5].y, p5.y);
    EXPECT_EQ(pts[8].x, r.right) << "side 2 starts at the bottom-right corner";
    EXPECT_EQ(pts[8].y, r.bottom);
    // The first index past the last point gives the zero point.
    const POINT outside = group->GetLinkPoint(16);
    EXPECT_EQ(outside.x, 0);
    EXPECT_EQ(outside.y, 0);
}

TEST(ShapeGroupClick, ABorderRepeatGroupMissesInItsHollow)
{
    // With cells of 100 and no gaps, a point's cell is its coordinates divided by 100: {250, 150}
    // is column 2, row 1, and {350, 150} would be column 3, past the last column, 2.
    struct Case
    {
        DWORD kind;
        POINT pt;
        int hit;
    } cases[] = {
        {0x7000, {150, 150}, 0}, // the inner cell of a border repeat
        {0x7000, {50, 50}, 1},   // its corner cell
        {0x7000, {250, 150}, 1}, // the right column, members tested as drawn there
        {0x7000, {150, 50}, 1},  // the top row
        {0x1000, {150, 150}, 1}, // a plain grid has no hollow
        {0x1000, {350, 150}, 0}, // outside the grid
    };
    for (const Case& c : cases)
    {
        auto group = Grid(c.kind);
        // The points in the table name the intended cells only if the grid covers exactly 0 to 300
        // both ways.
        ASSERT_EQ(group->GetRectObject()->GetRect(), zRect(0, 0, 300, 300));
        // A new hit test for each case keeps the selection type of an earlier hit out of the next
        // one.
        esHitTest test;
        test.Initialize(c.pt, 0, 100, 0);
        EXPECT_EQ(group->HitTestObjClick(&test, 0), c.hit) << std::hex << c.kind << std::dec << " " << c.pt.x << "," << c.pt.y;
        // Kind 4 is what the member reports, so the hit came from a member in that cell and not
        // merely from the group's rectangle.
        if (c.hit) { EXPECT_EQ(test.GetSelType(), 4); }
    }
}

TEST(ShapeGroupSnap, OnlyATopLevelGroupSnapsItsRectangle)
{
    esCanvas canvas;
    auto top = GroupOf({Line(RECT{0, 0, 400, 800})});
    esShapeGroup* topGroup = top.get();
    // The canvas takes the group over, and topGroup stays as the way to reach it.
    canvas.AddItem(top.release(), 1);

    auto inner = GroupOf({Line(RECT{0, 0, 400, 800})});
    esShapeGroup* nested = inner.get();
    auto outer = GroupOf({inner.release()});
    ASSERT_EQ(nested->GetParent(), outer.get());

    const zRect r = topGroup->GetRectObject()->GetRect();
    // Both groups have the same rectangle and are probed at the same point, so the different
    // results can only come from the nesting.
    ASSERT_EQ(r, nested->GetRectObject()->GetRect());
    esSnapManager top_m;
    top_m.PlatformBeginSnap(POINT{r.left + 3, r.top + 3}, 50, ES_SNAP_HANDLE);
    topGroup->SnapPoint(&top_m, 0);
    EXPECT_NE(top_m.GetSnapKind(), 0u) << "the top-level group snaps its corner";

    esSnapManager nested_m;
    nested_m.PlatformBeginSnap(POINT{r.left + 3, r.top + 3}, 50, ES_SNAP_HANDLE);
    EXPECT_EQ(nested->SnapPoint(&nested_m, 0), 0);
    EXPECT_EQ(nested_m.GetSnapKind(), 0u) << "a nested group leaves its rectangle to the outer one";
}

TEST(ShapeGroupPlacing, APlainGroupAlignsByItsCentreAndStartsAtItsCorner)
{
    auto group = GroupOf({Line(RECT{100, 200, 500, 1000})});
    const zRect s = group->GetSolidRect(1);
    // The start value matches neither expected point, so a call that left pt untouched would fail
    // the checks below.
    POINT pt{-1, -1};
    EXPECT_EQ(group->GetAlignPoint(pt, nullptr), 1);
    EXPECT_EQ(pt.x, (s.left + s.right) / 2);
    EXPECT_EQ(pt.y, (s.top + s.bottom) / 2);
    EXPECT_EQ(group->GetStartPoint(pt, nullptr), 1);
    EXPECT_EQ(pt.x, s.left);
    EXPECT_EQ(pt.y, s.top);
    Gdiplus::Matrix m;
    m.Translate(10, 10);
    EXPECT_EQ(group->GetAlignPoint(pt, &m), 0) << "with a matrix only controls answer";
    EXPECT_EQ(group->GetGroupHandel(1).x, (s.left + s.right) / 2);
    int x = 0, y = 0;
    EXPECT_EQ(group->FindGroupMoveOffset(x, y), 0);
    EXPECT_EQ(group->GetCreateCtrlObj(0, 1), nullptr);
}

TEST(ShapeGroupDrawing, AToolsPreviewLeavesOutTheMembersHiddenInIt)
{
    // The using declaration makes Render callable from the test, which can then run it directly
    // with its own render object.
    struct Open : esShapeGroup
    {
        using esShapeGroup::Render;
    };
    // The log is declared before the group because the probes write to it through a pointer; it
    // has to outlive them.
    std::vector<std::string> log;
    Open group;
    group.SetRectObject();
    group.Append(new shapeprobe::Probe(&log, "shown", RECT{0, 0, 10, 10}));
    auto* hidden = new shapeprobe::Probe(&log, "hidden", RECT{0, 0, 10, 10});
    // The flag alone hides nothing: the first pass still draws this member, and it drops out only
    // once the render is in tool mode too.
    hidden->m_dwFlags |= ES_SHAPE_HIDDEN_TOOL;
    group.Append(hidden);
    Gdiplus::Bitmap bitmap(20, 20, Gdiplus::PixelFormat32bppARGB);
    eg_graphics::egGraphics graphics(&bitmap, 1, 1);
    esPageRender render(&graphics, nullptr, 1, 1);
    graphics.BeginDraw();
    group.Render(&render);
    EXPECT_EQ(log, (std::vector<std::string>{"draw shown", "draw hidden"}));
    // Emptied so that the second check sees the second pass alone.
    log.clear();
    render.SetModeFlags(render.GetModeFlags() | ES_MODE_TOOL);
    group.Render(&render);
    EXPECT_EQ(log, (std::vector<std::string>{"draw shown"}));
    graphics.EndDraw();
}

TEST(ShapeGroupOutlines, ARepeatGroupGivesItsMembersOutlinesInEveryCellButTheHollow)
{
    auto count = [](const esLineList& list) {
        int n = 0;
        for (esSegObj* run = list.GetHead(); run; run = run->m_pNext) n++;
        return n;
    };
    auto plain = GroupOf({Line(RECT{0, 0, 100, 100})});
    esLineList one;
    plain->GetLineList(&one, 1);
    // One cell's run count is measured, not assumed. It must be above zero, or the products
    // compared below would match even for a grid that gave no outlines.
    const int perCell = count(one);
    ASSERT_GT(perCell, 0);

    for (DWORD kind : {0x1000u, 0x7000u})
    {
        auto grid = GroupOf({Line(RECT{0, 0, 100, 100})});
        MakeRepeat(*grid, kind, 0, 0, 3, 3);
        esLineList lines;
        grid->GetLineList(&lines, 1);
        EXPECT_EQ(count(lines), perCell * (kind == 0x7000u ? 8 : 9)) << std::hex << kind;
        // The hollow leaves the bounds unchanged, since the border cells still reach all four
        // sides: 3 x 100 is 300 for both kinds.
        EXPECT_EQ(lines.GetRect(nullptr), zRect(0, 0, 300, 300)) << std::hex << kind;
        etGroup edges;
        EXPECT_EQ(grid->LoadEdge(&edges, nullptr), 3u) << "a repeat group gives no decorated edges";
    }
}

TEST(ShapeGroupOutlines, AFillRegionClosesAtAFilledMemberHoldingThePoint)
{
    // The fifth point repeats the first, which closes the square.
    auto* filled = shapetest::PolylinePath({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}, true);
    filled->SetBrush(new esSolidBrush(0xFFFF0000));
    filled->m_dwFlags |= 0x800000;
    filled->RecalcLayout();
    auto group = GroupOf({filled});
    wqLbcList pieces;
    EXPECT_EQ(group->GetFillBorders(&pieces, tag_POINTD{500, 500}), 1);
    wqLbcList outside;
    // Only x rules this point out: 5000 lies beyond the right edge at 1000, while y = 500 is still
    // within the square's height.
    EXPECT_EQ(group->GetFillBorders(&outside, tag_POINTD{5000, 500}), 0);
    // Brush, outline and point stay as in the first query that succeeded, so this one bit decides
    // the result.
    filled->m_dwFlags &= ~0x800000u;
    wqLbcList skipped;
    EXPECT_EQ(group->GetFillBorders(&skipped, tag_POINTD{500, 500}), 0) << "only members that join the group's fills";
}
