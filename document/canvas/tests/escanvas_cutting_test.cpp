// Cutting selected paths along a drawn line: the pieces between the crossings replace each cut
// path, unselected and curved paths stay, and the whole change undoes to the bytes before it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/canvas/tests/canvaspage_fixture.h"
#include "document/canvas/tests/canvasundo_fixture.h"
#include "document/segments/esseg.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"
#include "document/testing/drawfigures_fixture.h"

namespace
{
// MakePath builds a path that no canvas holds yet: the tests keep it in a unique_ptr when it
// serves as the cutting line. Add goes one step further and puts the path at the end of the
// layer's list, after which the tests use the pointer without deleting it.
struct CutPage : CanvasPathPage
{
    static esShapePath* MakePath(std::vector<POINT> pts, int closed)
    {
        return shapetest::PolylinePath(pts, closed != 0);
    }
    esShapePath* Add(std::vector<POINT> pts, int closed)
    {
        esShapePath* s = MakePath(pts, closed);
        Layer()->AddItem(s, 1);
        return s;
    }
};

// A path's figure as the points it draws, in the path's coordinates.
std::vector<POINT> DrawnPoints(esShapeBase* shape)
{
    std::vector<POINT> out;
    // Just the first segment list is read, so the comparison covers one figure per path, which is
    // what every straight path here consists of.
    esSegList* list = static_cast<esShapePath*>(shape)->GetFirstList();
    for (esSeg* seg = list ? list->GetFirst() : nullptr; seg; seg = seg->GetNext())
    {
        int n = 0;
        POINT* p = seg->GetPoints(n);
        // TransformPoints writes into the array it is given, so it works on a copy and the
        // segment's own points stay as they are.
        std::vector<POINT> pts(p, p + n);
        seg->TransformPoints(pts.data(), n);
        // Neighbouring segments share their joint, so a point equal to the one before it is
        // dropped: (0,0)-(4000,0) followed by (4000,0)-(4000,1000) gives three points. The test
        // looks at the last point alone, so a closed figure keeps its repeated first point at the
        // end.
        for (const POINT& q : pts)
            if (out.empty() || out.back().x != q.x || out.back().y != q.y) out.push_back(q);
    }
    return out;
}

// The comparison is exact and depends on the order: the same figure begun at another vertex or run
// backwards counts as different. The expected pieces therefore also fix where each one starts and
// which way it goes.
bool SamePoints(const std::vector<POINT>& a, const std::vector<POINT>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}
} // namespace

TEST(CanvasCutting, EachCrossedPathBecomesItsPiecesBetweenTheCrossings)
{
    // Each row: the path, whether it is closed, the cutting line, and the pieces it becomes.
    struct Case
    {
        const char* what;
        std::vector<POINT> path;
        int closed;
        std::vector<POINT> line;
        // Passed to Cutting as its last argument. Pieces come out closed when both this and the
        // closed flag of the path are set.
        int closePieces;
        std::vector<std::vector<POINT>> pieces;
    };
    // In the second row the line from (2000,-1000) to (5000,2000) follows y = x - 3000, so it
    // meets the top side at (3000,0) and the right side at (4000,1000). In the closed rows the
    // first piece begins at the first crossing, and the last one runs on through the square's
    // start vertex (0,0).
    const std::vector<Case> cases = {
        {"an open line crossed once", {{0, 0}, {4000, 0}}, 0, {{1000, -1000}, {1000, 1000}}, 0,
         {{{0, 0}, {1000, 0}}, {{1000, 0}, {4000, 0}}}},
        {"an open polyline crossed twice", {{0, 0}, {4000, 0}, {4000, 4000}}, 0, {{2000, -1000}, {5000, 2000}}, 0,
         {{{0, 0}, {3000, 0}}, {{3000, 0}, {4000, 0}, {4000, 1000}}, {{4000, 1000}, {4000, 4000}}}},
        {"a polyline cut by a bent line", {{0, 0}, {4000, 0}}, 0, {{1000, -500}, {1000, 500}, {3000, 500}, {3000, -500}}, 0,
         {{{0, 0}, {1000, 0}}, {{1000, 0}, {3000, 0}}, {{3000, 0}, {4000, 0}}}},
        {"a closed square cut across: two open runs", {{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}, {0, 0}}, 1,
         {{2000, -1000}, {2000, 5000}}, 0,
         {{{2000, 0}, {4000, 0}, {4000, 4000}, {2000, 4000}}, {{2000, 4000}, {0, 4000}, {0, 0}, {2000, 0}}}},
        {"with the flag the halves close along the cut", {{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}, {0, 0}}, 1,
         {{2000, -1000}, {2000, 5000}}, 1,
         {{{2000, 0}, {4000, 0}, {4000, 4000}, {2000, 4000}, {2000, 0}},
          {{2000, 4000}, {0, 4000}, {0, 0}, {2000, 0}, {2000, 4000}}}},
        {"a line ending inside a square opens it there", {{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}, {0, 0}}, 1,
         {{2000, -1000}, {2000, 2000}}, 0, {{{2000, 0}, {4000, 0}, {4000, 4000}, {0, 4000}, {0, 0}, {2000, 0}}}},
        {"a crossing at a vertex counts once", {{0, 0}, {2000, 0}, {4000, 0}}, 0, {{2000, -1000}, {2000, 1000}}, 0,
         {{{0, 0}, {2000, 0}}, {{2000, 0}, {4000, 0}}}},
    };
    for (const Case& c : cases)
    {
        CutPage page;
        esShapePath* path = page.Add(c.path, c.closed);
        page.Select({path});
        // The cutting line stays outside the layer and belongs to the test, so the shapes counted
        // below are the pieces alone.
        std::unique_ptr<esShapePath> line(CutPage::MakePath(c.line, 0));
        CanvasUndo undo;
        ASSERT_EQ(page.Layer()->Cutting(nullptr, line.get(), c.closePieces), 1) << c.what;
        const std::vector<esShapeBase*> order = page.Order();
        // A wrong count has to end the test here, because the loop below indexes the expected
        // pieces by the position in the layer.
        ASSERT_EQ(order.size(), c.pieces.size()) << c.what;
        for (size_t i = 0; i < order.size(); i++)
        {
            EXPECT_TRUE(SamePoints(DrawnPoints(order[i]), c.pieces[i])) << c.what << ", piece " << i;
            EXPECT_TRUE(page.Layer()->IsSelected(order[i])) << c.what << ", piece " << i;
            EXPECT_EQ(order[i]->IsClosed(), c.closed && c.closePieces) << c.what << ", piece " << i;
        }
    }
}

TEST(CanvasCutting, OnlySelectedStraightPathsThatTheLineCrossesAreCut)
{
    CutPage page;
    esShapePath* crossed = page.Add({{0, 0}, {4000, 0}}, 0);
    // The cutting line runs at x = 2000 from y = -1000 to 5000, so it does cross this path at y =
    // 1000. Selection alone is what spares it, while the path at y = 9000 is selected but out of
    // reach.
    esShapePath* unselected = page.Add({{0, 1000}, {4000, 1000}}, 0);
    esShapePath* missed = page.Add({{0, 9000}, {4000, 9000}}, 0);
    // The curve spans x from 0 to 4000 with y between 1000 and 3000, so the line passes through
    // it. It stays because of its kind and not because it was missed.
    POINT curve[] = {{0, 2000}, {1000, 1000}, {3000, 3000}, {4000, 2000}};
    BYTE curveTypes[] = {0, 3, 3, 3};
    auto* curved = new esShapePath(curve, curveTypes, 4);
    page.Layer()->AddItem(curved, 1);
    page.Select({crossed, missed, curved});
    std::unique_ptr<esShapePath> line(CutPage::MakePath({{2000, -1000}, {2000, 5000}}, 0));

    CanvasUndo undo;
    const std::vector<BYTE> before = page.IdentifiedBytes();
    ASSERT_EQ(page.Layer()->Cutting(nullptr, line.get(), 0), 1);
    const std::vector<esShapeBase*> order = page.Order();
    ASSERT_EQ(order.size(), 5u) << "the crossed line became two, the others stayed";
    // The two pieces take the place of the crossed path at indexes 0 and 1, which moves each of
    // the three others back by one and keeps their order.
    EXPECT_EQ(order[2], unselected);
    EXPECT_EQ(order[3], missed);
    EXPECT_EQ(order[4], curved);
    const Replay replay = UndoRedo(undo.open.undo, *page.Layer());
    EXPECT_EQ(replay.undone, before) << "one undo brings the whole path back";

    CutPage none;
    esShapePath* alone = none.Add({{0, 0}, {4000, 0}}, 0);
    none.Select({alone});
    std::unique_ptr<esShapePath> away(CutPage::MakePath({{0, 5000}, {4000, 5000}}, 0));
    // The bytes are stored before the call, so a cut that answers 0 but still touches the layer
    // would show up.
    const std::vector<BYTE> untouched = Stored(*none.Layer());
    EXPECT_EQ(none.Layer()->Cutting(nullptr, away.get(), 0), 0) << "a line that crosses nothing cuts nothing";
    EXPECT_EQ(Stored(*none.Layer()), untouched);
    EXPECT_EQ(none.Layer()->Cutting(nullptr, nullptr, 0), 0);
}
