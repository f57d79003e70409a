// Breaking paths on a canvas: a closed rectangle cut at its handles into open runs, the first
// staying in its path and each further run becoming a new selected path after it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/segments/essegon.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/tests/shapetest_fixture.h"

using shapetest::SheetUndo;
using shapetest::Vertices;

namespace
{
// Collects the paths in sibling order, which the tests rely on when they index the result. The
// pointers are a snapshot, so the list has to be collected again after a break, an undo or a redo.
std::vector<esShapePath*> Paths(esCanvas& canvas)
{
    std::vector<esShapePath*> out;
    for (esShapeBase* s = canvas.GetFirstChild(); s; s = s->GetNext())
        if (s->IsPath()) out.push_back(static_cast<esShapePath*>(s));
    return out;
}

// A closed path holding the rectangle (0, 0)-(200, 100) on the canvas.
esSeg* RectanglePath(esCanvas& canvas)
{
    // The returned pointer is good for starting a break, but a successful cut replaces the
    // segment, so callers must then go through the path to reach the new runs.
    const RECT r{0, 0, 200, 100};
    auto* path = new esShapePath();
    esSeg* rect = new esSegRect(&r);
    path->AddSegObject(rect, 1);
    path->CloseFigure(0);
    canvas.AddItem(path, 1);
    return rect;
}
} // namespace

// Comparing vectors of POINT needs this operator, as the plain struct has none. It stands at
// global scope because argument-dependent lookup searches the namespace of POINT; inside the
// unnamed namespace the vector comparison would not find it.
inline bool operator==(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

TEST(ShapePathBreak, ARectangleCutAtOneCornerBecomesOneOpenRunRoundFromThatCorner)
{
    SheetUndo u;
    esCanvas canvas(1000, 1000);
    esSeg* rect = RectanglePath(canvas);
    // Handle numbers are not corner numbers: on this rectangle handle 0 is (0, 0), handle 2 is
    // (200, 0) and handle 4 is (200, 100).
    int at[1] = {2};
    rect->BreakLine(at, 1); // the rectangle is gone
    std::vector<esShapePath*> paths = Paths(canvas);
    ASSERT_EQ(paths.size(), 1u);
    esShapePath* path = paths[0];
    // Within the mask, 0x1000 marks a closed path and must be gone after the cut, while both 0x30
    // bits must be set.
    EXPECT_EQ(path->m_dwFlags & 0x1030u, 0x30u);
    ASSERT_EQ(path->GetListCount(), 1);
    esSeg* run = path->GetSeg();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->type(), 0x4704);
    EXPECT_EQ(run->GetNext(), nullptr);
    // Four corners give five points, since the cut corner is both the start and the end of the
    // open run.
    EXPECT_EQ(Vertices(run), (std::vector<POINT>{{200, 0}, {200, 100}, {0, 100}, {0, 0}, {200, 0}}));
}

TEST(ShapePathBreak, ARectangleCutAtTwoCornersBecomesTwoPathsTheNewOneSelected)
{
    SheetUndo u;
    esCanvas canvas(1000, 1000);
    esSeg* rect = RectanglePath(canvas);
    // The cuts fall on opposite corners, so each run takes two sides: one goes from (0, 0) by way
    // of (200, 0), the other returns from (200, 100) by way of (0, 100).
    int at[2] = {0, 4};
    rect->BreakLine(at, 2);
    std::vector<esShapePath*> paths = Paths(canvas);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(Vertices(paths[0]->GetSeg()), (std::vector<POINT>{{0, 0}, {200, 0}, {200, 100}}));
    EXPECT_EQ(Vertices(paths[1]->GetSeg()), (std::vector<POINT>{{200, 100}, {0, 100}, {0, 0}}));
    EXPECT_EQ(paths[1]->m_nObjKey, 1);
    for (esShapePath* p : paths) EXPECT_EQ(p->m_dwFlags & 0x1030u, 0x30u);
}

TEST(ShapePathBreak, NothingBreaksOffACanvasOrWithoutAHandle)
{
    const RECT r{0, 0, 200, 100};
    esShapePath loose;
    esSeg* rect = new esSegRect(&r);
    loose.AddSegObject(rect, 1);
    loose.CloseFigure(0);
    int at[1] = {2};
    rect->BreakLine(at, 1);
    // Off a canvas the call leaves the same segment in place and the path still closed.
    EXPECT_EQ(loose.GetSeg(), rect);
    EXPECT_EQ(loose.m_dwFlags & 0x1000u, 0x1000u);

    esCanvas canvas(1000, 1000);
    esSeg* placed = RectanglePath(canvas);
    int none[2] = {9, -1};
    placed->BreakLine(none, 2);
    ASSERT_EQ(Paths(canvas).size(), 1u);
    EXPECT_EQ(Paths(canvas)[0]->GetSeg(), placed);
}

TEST(ShapePathBreak, UndoingTheBreakBringsBackTheClosedRectangleInOneStep)
{
    SheetUndo u;
    esCanvas canvas(1000, 1000);
    esSeg* rect = RectanglePath(canvas);
    // The segment, the canvas and the path get their ids asked for before the break, while all
    // three still stand as the undo has to restore them.
    rect->GetID(0);
    canvas.GetID(0);
    Paths(canvas)[0]->GetID(0);
    int at[2] = {0, 4};
    rect->BreakLine(at, 2);
    ASSERT_EQ(Paths(canvas).size(), 2u);
    // A single set has to take back both the change to the old path and the insertion of the new
    // one; the returned records are kept for the redo below.
    auto redo = shapetest::UndoSet(u.undo);
    std::vector<esShapePath*> paths = Paths(canvas);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->m_dwFlags & 0x1000u, 0x1000u);
    ASSERT_EQ(paths[0]->GetListCount(), 1);
    ASSERT_NE(paths[0]->GetSeg(), nullptr);
    // The type code shows that the undo restores a real rectangle segment, not a polyline through
    // the same corners.
    EXPECT_EQ(paths[0]->GetSeg()->type(), 0x4281);
    shapetest::Redo(redo, u.undo);
    EXPECT_EQ(Paths(canvas).size(), 2u);
}

namespace
{
esSeg* Gon(std::vector<POINT> pts)
{
    return new esSegGon(pts.data(), (int)pts.size(), nullptr);
}
} // namespace

TEST(ShapePathBreak, AnInnerVertexOfATwoFigurePathGivesNewSelectedPathsAndUndoesInOneStep)
{
    SheetUndo u;
    esCanvas canvas(1000, 1000);
    auto* path = new esShapePath();
    // This figure is never closed and does not repeat its first point, so it is an open run of
    // four vertices. Cutting at vertex 2 gives vertices 0 to 2 and 2 to 3, with (100, 100) in both
    // pieces.
    esSeg* gon = Gon({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    path->AddSegObject(gon, 1);
    auto* other = new esSegList();
    other->AddSegObject(Gon({{500, 500}, {600, 500}}), 1);
    path->AddSegList(other);
    canvas.AddItem(path, 1);
    for (esObject* o : {(esObject*)&canvas, (esObject*)path, (esObject*)gon}) o->GetID(0);

    int at[1] = {2};
    gon->BreakLine(at, 1);
    std::vector<esShapePath*> paths = Paths(canvas);
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0], path);
    // With a second figure present, the cut figure leaves the path altogether and both its pieces
    // become new paths; the old path keeps the untouched list.
    EXPECT_EQ(path->GetListCount(), 1);
    EXPECT_EQ(path->GetFirstList(), other);
    // Each piece goes right after the old path, so the later piece stands first.
    EXPECT_EQ(Vertices(paths[1]->GetSeg()), (std::vector<POINT>{{100, 100}, {0, 100}}));
    EXPECT_EQ(Vertices(paths[2]->GetSeg()), (std::vector<POINT>{{0, 0}, {100, 0}, {100, 100}}));
    EXPECT_EQ(paths[1]->m_nObjKey, 1);
    EXPECT_EQ(paths[2]->m_nObjKey, 1);

    auto redo = shapetest::UndoSet(u.undo);
    paths = Paths(canvas);
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0]->GetListCount(), 2);
    EXPECT_EQ(Vertices(paths[0]->GetSeg()), (std::vector<POINT>{{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
    shapetest::Redo(redo, u.undo);
    EXPECT_EQ(Paths(canvas).size(), 3u);
}

// A polyline between two neighbours in one open figure: cut inside, its head joins the run
// before and its tail the run after; at an end, the figure splits there.
TEST(ShapePathBreak, APieceBetweenNeighboursHandsItsHeadAndTailToTheRunsAround)
{
    SheetUndo u;
    esCanvas canvas(1000, 1000);
    auto* path = new esShapePath();
    path->AddSegObject(Gon({{-100, 0}, {0, 0}}), 1);
    esSeg* mid = Gon({{0, 0}, {100, 0}, {200, 0}});
    // The other two segments are appended to the list that already holds the first, so the three
    // form one figure whose neighbours meet at (0, 0) and (200, 0).
    path->GetFirstList()->AddSegObject(mid, 1);
    path->GetFirstList()->AddSegObject(Gon({{200, 0}, {300, 0}}), 1);
    canvas.AddItem(path, 1);
    int at[1] = {1};
    mid->BreakLine(at, 1);
    std::vector<esShapePath*> paths = Paths(canvas);
    ASSERT_EQ(paths.size(), 2u);
    std::vector<std::vector<POINT>> runs;
    for (esShapePath* p : paths)
    {
        ASSERT_EQ(p->GetListCount(), 1);
        std::vector<POINT> run;
        // The vertices of all segments in a run are strung together, so a joint between two
        // segments shows up twice, as (0, 0) does in the first run below.
        p->EnumSegments([&](esSeg* s, int&) {
            for (const POINT& v : Vertices(s)) run.push_back(v);
        });
        runs.push_back(run);
    }
    EXPECT_EQ(runs[0], (std::vector<POINT>{{-100, 0}, {0, 0}, {0, 0}, {100, 0}}));
    EXPECT_EQ(runs[1], (std::vector<POINT>{{100, 0}, {200, 0}, {200, 0}, {300, 0}}));

    // A free end of an open figure has nothing to come apart from.
    esSeg* first = paths[0]->GetSeg();
    // Handle 0 of this segment is (-100, 0), the start of the whole run, so the number of paths
    // stays at two.
    int start[1] = {0};
    first->BreakLine(start, 1);
    EXPECT_EQ(Paths(canvas).size(), 2u);
}

TEST(ShapePathBreak, AClosedRingCutAtOneVertexOpensIntoOneRunRoundFromIt)
{
    SheetUndo u;
    esCanvas canvas(1000, 1000);
    auto* path = new esShapePath();
    // The last point repeats the first, and the figure is closed as well. Cutting at vertex 2
    // leaves vertices 2 to 4 and 0 to 2, which meet at (0, 0).
    esSeg* ring = Gon({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    path->AddSegObject(ring, 1);
    path->CloseFigure(0);
    canvas.AddItem(path, 1);
    int at[1] = {2};
    ring->BreakLine(at, 1);
    std::vector<esShapePath*> paths = Paths(canvas);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->m_dwFlags & 0x1030u, 0x30u);
    ASSERT_EQ(paths[0]->GetListCount(), 1);
    esSeg* run = paths[0]->GetSeg();
    // The two pieces are merged into one segment, so the point where the ring used to close
    // appears once in the result, and the cut point (100, 100) stands at both ends.
    EXPECT_EQ(run->GetNext(), nullptr);
    EXPECT_EQ(Vertices(run), (std::vector<POINT>{{100, 100}, {0, 100}, {0, 0}, {100, 0}, {100, 100}}));
}
