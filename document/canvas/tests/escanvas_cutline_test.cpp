// Cutting the selected paths by a clicked line: a closed path into faces of the right areas
// below it with its presentation, an open one into lines; the path and the line removed on
// request; undone and redone to the bytes; a miss or a refused line changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/canvas/tests/canvaspage_fixture.h"
#include "document/canvas/tests/canvasundo_fixture.h"
#include "document/core/epgeometry.h"
#include "document/segments/esseg.h"
#include "document/segments/esseggrid.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"

namespace
{
const int kCutBoth = 0x40 | 0x80;

using CutLinePage = CanvasPathPage;

// The area inside the path, counted on a grid of 50 units over (l, t)-(r, b).
double InsideArea(esShapeBase* s, int l, int t, int r, int b)
{
    auto* path = static_cast<esShapePath*>(s);
    int n = 0;
    for (int y = t + 25; y < b; y += 50)
        for (int x = l + 25; x < r; x += 50) n += path->IsRgnClicked(tag_POINTD{(double)x, (double)y}) ? 1 : 0;
    return n * 2500.0;
}

std::vector<double> SortedAreas(const std::vector<esShapeBase*>& shapes)
{
    std::vector<double> areas;
    for (esShapeBase* s : shapes) areas.push_back(InsideArea(s, 0, 0, 7000, 7000));
    std::sort(areas.begin(), areas.end());
    return areas;
}
} // namespace

// A square cut by a vertical line through it at a quarter of its width: two closed faces of a
// quarter and three quarters, with the square's outline and fill, both selected; with 0x40 and
// 0x80 the square and the line go. Undone and redone to the bytes.
TEST(CanvasCutLine, ASquareCutByALineGivesTwoFacesOfTheRightAreas)
{
    CutLinePage page;
    esShapePath* square = page.Square(1000, 1000, 4000);
    esShapePath* line = page.Line(POINT{2000, 200}, POINT{2000, 5800});
    page.Select({square});
    CanvasUndo undo;
    const std::vector<BYTE> before = page.IdentifiedBytes();
    ASSERT_EQ(page.Layer()->CuttingByLBCLine(nullptr, zPoint(2000, 5500), kCutBoth, 100, 0), 1);
    const std::vector<esShapeBase*> order = page.Order();
    ASSERT_EQ(order.size(), 2u) << "the square and the line are replaced by the faces";
    for (esShapeBase* s : order)
    {
        EXPECT_NE(s, square);
        EXPECT_NE(s, line);
        ASSERT_TRUE(s->IsPath());
        EXPECT_TRUE(s->IsClosed());
        EXPECT_NE(s->m_nObjKey, 0);
        EXPECT_EQ(static_cast<esShapePath*>(s)->GetPenInfo()->m_crColor, 0xFFFF0000u);
        EXPECT_EQ(static_cast<esShapePath*>(s)->GetPenInfo()->m_nWidth, 20);
    }
    const std::vector<double> areas = SortedAreas(order);
    EXPECT_NEAR(areas[0], 4000000, 60000);
    EXPECT_NEAR(areas[1], 12000000, 120000);
    EXPECT_EQ(page.Selected(), 2);
    ExpectReplayedToTheBytes(undo.open.undo, *page.Layer(), before);
}

// Without the removal bits the faces go below the square, which stays with the line above it;
// an open path selected beside it is cut into lines at its crossing.
TEST(CanvasCutLine, WithoutRemovalThePiecesGoBelowAndAnOpenPathIsCutIntoLines)
{
    CutLinePage page;
    esShapePath* square = page.Square(1000, 1000, 4000);
    esShapePath* open = page.Line(POINT{500, 6500}, POINT{6000, 6500});
    esShapePath* line = page.Line(POINT{3000, 200}, POINT{3000, 6800});
    page.Select({square, open});
    CanvasUndo undo;
    const std::vector<BYTE> before = page.IdentifiedBytes();
    ASSERT_EQ(page.Layer()->CuttingByLBCLine(nullptr, zPoint(3000, 400), 0, 100, 0), 1);
    const std::vector<esShapeBase*> order = page.Order();
    ASSERT_EQ(order.size(), 7u);
    EXPECT_EQ(order[2], square);
    EXPECT_EQ(order[5], open);
    EXPECT_EQ(order[6], line);
    const std::vector<double> faces = SortedAreas({order[0], order[1]});
    EXPECT_NEAR(faces[0], 8000000, 80000);
    EXPECT_NEAR(faces[1], 8000000, 80000);
    std::vector<int> ends;
    for (esShapeBase* s : {order[3], order[4]})
    {
        EXPECT_FALSE(s->IsClosed());
        const zRect box = s->GetSolidRect(1);
        ends.push_back(box.left);
        ends.push_back(box.right);
    }
    std::sort(ends.begin(), ends.end());
    EXPECT_NEAR(ends[0], 500, 40);
    EXPECT_NEAR(ends[1], 3000, 40);
    EXPECT_NEAR(ends[2], 3000, 40);
    EXPECT_NEAR(ends[3], 6000, 40);
    ExpectReplayedToTheBytes(undo.open.undo, *page.Layer(), before);
}

// Every refusal answers 0 and leaves the canvas and its history as they were; the query over a
// usable line answers 1 and changes nothing.
TEST(CanvasCutLine, MissesAndRefusalsChangeNothing)
{
    struct Case
    {
        const char* what;
        POINT from, to, click;
        bool selectLine;
        bool gridAbove;
        int mode;
        int expected;
    };
    const Case cases[] = {
        {"a line that misses the square", {6500, 200}, {6500, 5800}, {6500, 3000}, false, false, kCutBoth, 0},
        {"a click beside every line", {2000, 200}, {2000, 5800}, {6500, 6500}, false, false, kCutBoth, 0},
        {"the clicked line is selected", {2000, 200}, {2000, 5800}, {2000, 5500}, true, false, kCutBoth, 0},
        {"a selected grid lies above the line", {2000, 200}, {2000, 5800}, {2000, 5500}, false, true, kCutBoth, 0},
        {"the query over a usable line", {2000, 200}, {2000, 5800}, {2000, 5500}, false, false, -1, 1},
    };
    for (const Case& c : cases)
    {
        CutLinePage page;
        esShapePath* square = page.Square(1000, 1000, 4000);
        esShapePath* line = page.Line(c.from, c.to);
        std::vector<esShapeBase*> selected{square};
        if (c.selectLine) selected.push_back(line);
        if (c.gridAbove)
        {
            auto* grid = new esShapeLine(POINT{6000, 6000}, ES_SEG_GRID, 0);
            grid->GetSeg()->MovePoint(zPoint(6800, 6800), 1, 0, nullptr);
            page.Layer()->AddItem(grid, 1);
            ASSERT_TRUE(grid->IsContainLBCLines()) << c.what;
            selected.push_back(grid);
        }
        page.Select(selected);
        CanvasUndo undo;
        const std::vector<BYTE> before = page.IdentifiedBytes();
        const std::vector<esShapeBase*> shapes = page.Order();
        EXPECT_EQ(page.Layer()->CuttingByLBCLine(nullptr, zPoint(c.click.x, c.click.y), c.mode, 100, 0), c.expected)
            << c.what;
        EXPECT_EQ(page.Order(), shapes) << c.what;
        EXPECT_EQ(Stored(*page.Layer()), before) << c.what;
        EXPECT_EQ(undo.open.undo.GetCurRec() ? undo.open.undo.GetCurRec()->GetFirst() : nullptr, nullptr)
            << c.what << ": a record was written";
    }
    CutLinePage empty;
    EXPECT_EQ(empty.Layer()->CuttingByLBCLine(nullptr, zPoint(0, 0), -1, 100, 0), 0) << "an empty canvas";
}

// Damaged and degenerate knives and operands: a line of one point, a line along the square's
// edge, a line that only touches a corner, a selected path without figures beside the square.
TEST(CanvasCutLine, DegenerateKnivesAndOperandsCutNothing)
{
    struct Case
    {
        const char* what;
        POINT from, to, click;
    };
    const Case cases[] = {
        {"a line of one point", {2000, 3000}, {2000, 3000}, {2000, 3000}},
        {"a line along the square's left edge", {1000, 200}, {1000, 5800}, {1000, 5500}},
        {"a line touching a corner", {0, 0}, {1000, 1000}, {300, 300}},
    };
    for (const Case& c : cases)
    {
        CutLinePage page;
        esShapePath* square = page.Square(1000, 1000, 4000);
        esShapePath* line = page.Line(c.from, c.to);
        (void)line;
        page.Select({square});
        CanvasUndo undo;
        const std::vector<BYTE> before = page.IdentifiedBytes();
        const std::vector<esShapeBase*> shapes = page.Order();
        const int result = page.Layer()->CuttingByLBCLine(nullptr, zPoint(c.click.x, c.click.y), kCutBoth, 100, 0);
        EXPECT_EQ(result, 0) << c.what;
        EXPECT_EQ(page.Order(), shapes) << c.what;
        EXPECT_EQ(Stored(*page.Layer()), before) << c.what;
    }

    // A selected path without figures beside the square is left alone; the square is cut.
    CutLinePage page;
    esShapePath* square = page.Square(1000, 1000, 4000);
    auto* empty = new esShapePath();
    page.Layer()->AddItem(empty, 1);
    page.Line(POINT{2000, 200}, POINT{2000, 5800});
    page.Select({square, empty});
    CanvasUndo undo;
    ASSERT_EQ(page.Layer()->CuttingByLBCLine(nullptr, zPoint(2000, 5500), kCutBoth, 100, 0), 1);
    const std::vector<esShapeBase*> order = page.Order();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[2], empty);
    EXPECT_NEAR(SortedAreas({order[0], order[1]})[0], 4000000, 60000);
    EXPECT_NEAR(SortedAreas({order[0], order[1]})[1], 12000000, 120000);
}
