// The polyline: placement click by click, inserting and deleting vertices with undo, records
// read back from a stored history, moving the start of a ring, snap candidates and the corner
// points shapes line up with.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include "document/core/esundo.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/essnapobj.h"
#include "document/segments/essegon.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esshapebase.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/thinning_cases.h"

using namespace segtest;

namespace
{
// A polyline with its protected snapping reachable.
class Gon : public esSegGon
{
public:
    explicit Gon(const std::vector<POINT>& pts, WORD code = 0x4702) : esSegGon(pts.data(), (int)pts.size(), nullptr)
    {
        m_wType = code;
    }
    using esSegGon::DoSnap;
};

// The pointer at p; the snapped point starts there.
void PointAt(esSnapManager& manager, POINT p, int range = 0, DWORD kinds = 0)
{
    manager.PlatformBeginSnap(p, range, kinds);
}

// Undoes every record of the current set, newest first.
void UndoAll(esUndo& undo)
{
    esUnRecoder* set = undo.GetCurRec();
    ASSERT_NE(set, nullptr);
    for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext) delete r->Undo(&undo);
}

std::vector<const esUnData*> DataRecords(esUndo& undo)
{
    std::vector<const esUnData*> out;
    for (esUnBase* r = undo.GetCurRec()->GetFirst(); r; r = r->m_pNext)
        if (r->GetType() == ES_UN_DATA) out.push_back(static_cast<const esUnData*>(r));
    return out;
}

void* Block(std::vector<int> ints)
{
    void* p = std::malloc(ints.size() * sizeof(int));
    std::memcpy(p, ints.data(), ints.size() * sizeof(int));
    return p;
}

int IntAt(const void* data, int i)
{
    int v;
    std::memcpy(&v, static_cast<const BYTE*>(data) + i * 4, 4);
    return v;
}

const std::vector<POINT> kRing5 = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
} // namespace

// The creator starts with two vertices on the first click; each further click appends one, and
// the right button (step 0) drops the vertex that followed the pointer.
TEST(PolylinePlacement, ThreeClicksAndARightClickKeepThreeVertices)
{
    esSnapManager manager;
    esSegGon gon(zPoint(0, 0), zPoint(0, 0));
    PointAt(manager, POINT{100, 0});
    EXPECT_EQ(gon.SetPointPos(&manager, 1, 0, nullptr), ES_CREATE_TAKEN);
    PointAt(manager, POINT{100, 100});
    EXPECT_EQ(gon.SetPointPos(&manager, 2, 0, nullptr), ES_CREATE_TAKEN);
    PointAt(manager, POINT{300, 300});
    EXPECT_EQ(gon.SetPointPos(&manager, 3, 0, nullptr), ES_CREATE_TAKEN);
    EXPECT_EQ(gon.GetVertexCount(), 4);
    EXPECT_EQ(gon.SetPointPos(&manager, 0, 0, nullptr), ES_CREATE_KEEP);
    EXPECT_EQ(VerticesOf(gon), (std::vector<POINT>{{0, 0}, {100, 0}, {100, 100}}));
}

TEST(PolylinePlacement, ARightClickAfterTheFirstClickDiscardsTheFigure)
{
    esSnapManager manager;
    esSegGon gon(zPoint(0, 0), zPoint(0, 0));
    PointAt(manager, POINT{100, 0});
    gon.SetPointPos(&manager, 1, 0, nullptr);
    EXPECT_EQ(gon.SetPointPos(&manager, 0, 0, nullptr), ES_CREATE_DONE);
    EXPECT_EQ(gon.GetVertexCount(), 1);
}

// With Control each axis snaps to the committed vertex before on its own, within 600 units;
// the pointer's position goes back to the manager through the matrix.
TEST(PolylinePlacement, ControlAlignsEachAxisWithThePreviousVertexWithin600)
{
    esSnapManager manager;
    esSegGon gon(zPoint(1000, 1000), zPoint(1000, 1000));
    PointAt(manager, POINT{1400, 4000});
    gon.SetPointPos(&manager, 1, MK_CONTROL, nullptr);
    EXPECT_EQ(VerticesOf(gon)[1], (POINT{1000, 4000}));
    EXPECT_EQ(manager.GetSnapPoint(0), (POINT{1000, 4000}));
    PointAt(manager, POINT{1400, 4000});
    gon.SetPointPos(&manager, 1, 0, nullptr);
    EXPECT_EQ(VerticesOf(gon)[1], (POINT{1400, 4000}));
}

// Insertion on the edge at its nearest point; a straight line becomes a polyline, and undo
// takes back both the vertex and the code.
TEST(PolylineVertices, AddPointOnALineInsertsTheFootAndUndoRestoresCountAndCode)
{
    estest::OpenUndo open;
    Gon line({{0, 0}, {1000, 0}}, 0x4701);
    EXPECT_EQ(line.AddPoint(zPoint(500, 3), 1, 10), 1);
    EXPECT_EQ(line.GetVertexCount(), 2);
    EXPECT_EQ(line.AddPoint(zPoint(500, 3), 0, 10), 1);
    EXPECT_EQ(VerticesOf(line), (std::vector<POINT>{{0, 0}, {500, 0}, {1000, 0}}));
    EXPECT_EQ(line.type(), 0x4702);
    const std::vector<const esUnData*> data = DataRecords(open.undo);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0]->GetCode(), ES_UNDO_GON_INSERTED);
    EXPECT_EQ(data[0]->GetLength(), 4);
    EXPECT_EQ(IntAt(data[0]->GetData(), 0), 1);
    EXPECT_EQ(open.undo.GetCurRec()->GetCount(), 2);

    UndoAll(open.undo);
    EXPECT_EQ(VerticesOf(line), (std::vector<POINT>{{0, 0}, {1000, 0}}));
    EXPECT_EQ(line.type(), 0x4701);
}

// What AddPoint answers where: on a vertex nothing changes; far from every edge nothing either.
TEST(PolylineVertices, AddPointAnswersByWhereThePointLies)
{
    struct Case
    {
        POINT at;
        int answer;
        int count;
    } cases[] = {
        {{1000, 4}, 2, 2}, {{0, 0}, 2, 2}, {{500, 11}, 0, 2}, {{-30, 0}, 0, 2}, {{200, -10}, 1, 3},
    };
    for (const Case& c : cases)
    {
        Gon line({{0, 0}, {1000, 0}});
        EXPECT_EQ(line.AddPoint(zPoint(c.at.x, c.at.y), 0, 10), c.answer) << c.at.x << "," << c.at.y;
        EXPECT_EQ(line.GetVertexCount(), c.count);
    }
}

// The horizontal-vertical line keeps its edge axis-parallel: the new vertex takes the edge's
// constant coordinate, not the rounded foot.
TEST(PolylineVertices, AHorizontalVerticalLineInsertsOnTheEdgesOwnCoordinate)
{
    Gon hv({{0, 0}, {0, 1000}}, 0x4704);
    const float turn[6] = {0.6f, 0.8f, -0.8f, 0.6f, 0, 0};
    hv.SetMatrixElements(turn);
    POINT on{0, 501};
    hv.TransformPoints(&on, 1);
    EXPECT_EQ(hv.AddPoint(zPoint(on.x, on.y), 0, 10), 1);
    EXPECT_EQ(VerticesOf(hv)[1].x, 0);
}

// Squared distances and products in 64 bits: at page size the 32-bit forms wrap.
TEST(PolylineVertices, PageSizeCoordinatesNeitherWrapNorFakeCollinearity)
{
    // (0,0), (65536,0) and (0,65536): the cross product is exactly 2^32.
    esSegGon gon(zPoint(0, 65536), zPoint(65536, 0));
    gon.AppendPoint(zPoint(0, 0));
    EXPECT_EQ(VerticesOf(gon), (std::vector<POINT>{{0, 65536}, {65536, 0}, {0, 0}}));
    esSegGon straight(zPoint(0, 0), zPoint(42000, 59400));
    straight.AppendPoint(zPoint(84000, 118800));
    EXPECT_EQ(VerticesOf(straight), (std::vector<POINT>{{0, 0}, {84000, 118800}}));

    Gon far({{0, 0}, {84000, 0}});
    // 70 000 from both ends: squared that is beyond 32 bits, and far beyond a tolerance of 10.
    EXPECT_EQ(far.AddPoint(zPoint(42000, 70000), 0, 10), 0);
}

TEST(PolylineVertices, DeletePointRefusesWhatWouldBreakTheFigure)
{
    Gon open({{0, 0}, {100, 0}, {100, 100}});
    EXPECT_EQ(open.DeletePoint(3, 0), 0);
    EXPECT_EQ(open.DeletePoint(-1, 0), 0);
    EXPECT_EQ(open.DeletePoint(1, 1), 1);
    EXPECT_EQ(open.GetVertexCount(), 3);
    EXPECT_EQ(open.DeletePoint(1, 0), 1);
    EXPECT_EQ(VerticesOf(open), (std::vector<POINT>{{0, 0}, {100, 100}}));

    // The horizontal-vertical line refuses a deletion that would leave a slanted edge.
    Gon hv({{0, 0}, {100, 0}, {100, 100}, {200, 100}}, 0x4704);
    EXPECT_EQ(hv.DeletePoint(1, 0), 0);

    Shape shape;
    shape.m_dwFlags = ES_SHAPE_CLOSED;
    Gon ring4({{0, 0}, {100, 0}, {0, 100}, {0, 0}});
    ring4.SetParent(&shape);
    for (int i = 0; i < 4; i++) EXPECT_EQ(ring4.DeletePoint(i, 0), 0);
    EXPECT_EQ(ring4.GetVertexCount(), 4);
    ring4.SetParent(nullptr);
}

// Deleting the start of a lone closed ring first moves the closing vertex onto vertex 1, so
// the ring stays closed; undo puts the start back.
TEST(PolylineVertices, DeletingTheStartOfALoneRingKeepsItClosed)
{
    estest::OpenUndo open;
    Shape shape;
    shape.m_dwFlags = ES_SHAPE_CLOSED;
    Gon ring(kRing5);
    ring.SetParent(&shape);
    EXPECT_EQ(ring.DeletePoint(0, 0), 1);
    EXPECT_EQ(VerticesOf(ring), (std::vector<POINT>{{100, 0}, {100, 100}, {0, 100}, {100, 0}}));
    UndoAll(open.undo);
    EXPECT_EQ(VerticesOf(ring), kRing5);
    ring.SetParent(nullptr);
}

// A deletion record swaps with an insertion record and back; the insertion's answer always has
// the room for the old point, even when the stored record held the index alone.
TEST(PolylineUndo, InsertionAndDeletionRecordsSwapWithTheirExactSizes)
{
    Gon gon(kRing5);
    WORD code = ES_UNDO_GON_INSERTED;
    int size = 4;
    void* data = Block({2});
    void* back = gon.Undata(code, data, size);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(code, ES_UNDO_GON_DELETED);
    EXPECT_EQ(size, 12);
    EXPECT_EQ(IntAt(back, 0), 2);
    EXPECT_EQ(IntAt(back, 1), 100);
    EXPECT_EQ(IntAt(back, 2), 100);
    EXPECT_EQ(gon.GetVertexCount(), 4);
    if (back != data) std::free(data);

    void* again = gon.Undata(code, back, size);
    EXPECT_EQ(again, back);
    EXPECT_EQ(code, ES_UNDO_GON_INSERTED);
    EXPECT_EQ(size, 4);
    EXPECT_EQ(VerticesOf(gon), kRing5);
    std::free(again);
}

// Records come back from stored documents: what does not fit the polyline is ignored whole.
TEST(PolylineUndo, RecordsThatDoNotFitThePolylineAreIgnored)
{
    struct Case
    {
        WORD code;
        std::vector<int> ints;
        int size;
    } cases[] = {
        {ES_UNDO_GON_INSERTED, {5}, 4},          {ES_UNDO_GON_INSERTED, {-1}, 4},
        {ES_UNDO_GON_INSERTED, {1}, 3},          {ES_UNDO_GON_DELETED, {6, 1, 1}, 12},
        {ES_UNDO_GON_DELETED, {-1, 1, 1}, 12},   {ES_UNDO_GON_DELETED, {1, 1, 1}, 11},
        {ES_UNDO_GON_ROTATED, {5}, 4},           {ES_UNDO_GON_ROTATED, {-2}, 4},
        {ES_UNDO_GON_ROTATED, {2}, 2},
    };
    for (const Case& c : cases)
    {
        Gon gon(kRing5);
        WORD code = c.code;
        int size = c.size;
        void* data = Block(c.ints);
        EXPECT_EQ(gon.Undata(code, data, size), data);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(VerticesOf(gon), kRing5) << c.code << " " << c.ints[0];
        std::free(data);
    }
    Gon gon(kRing5);
    WORD code = ES_UNDO_GON_INSERTED;
    int size = 4;
    EXPECT_EQ(gon.Undata(code, nullptr, size), nullptr);
}

// A cyclic ring opened at a vertex starts there; by its start or its closing vertex it stays
// as it is and nothing is recorded. The record turns it back.
TEST(PolylineRing, MovingTheStartRotatesTheRingAndRecordsTheWayBack)
{
    for (int at : {0, 4})
    {
        estest::OpenUndo open;
        Shape shape;
        shape.m_dwFlags = ES_SHAPE_CLOSED | ES_SHAPE_CYCLIC;
        Gon ring(kRing5);
        ring.SetParent(&shape);
        ring.BreakLine(&at, 1);
        EXPECT_EQ(VerticesOf(ring), kRing5);
        EXPECT_TRUE(DataRecords(open.undo).empty());
        ring.SetParent(nullptr);
    }
    estest::OpenUndo open;
    Shape shape;
    shape.m_dwFlags = ES_SHAPE_CLOSED | ES_SHAPE_CYCLIC;
    Gon ring(kRing5);
    ring.SetParent(&shape);
    int at = 2;
    ring.BreakLine(&at, 1);
    EXPECT_EQ(VerticesOf(ring), (std::vector<POINT>{{100, 100}, {0, 100}, {0, 0}, {100, 0}, {100, 100}}));
    const std::vector<const esUnData*> data = DataRecords(open.undo);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0]->GetCode(), ES_UNDO_GON_ROTATED);
    EXPECT_EQ(IntAt(data[0]->GetData(), 0), 2);
    UndoAll(open.undo);
    EXPECT_EQ(VerticesOf(ring), kRing5);
    ring.SetParent(nullptr);
}

TEST(PolylineRing, CheckFirstLastLinkDropsAStartInsideAnEdgeOnce)
{
    esSegGon ring;
    const std::vector<POINT> pts = {{50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {50, 0}};
    ring.AddLines(pts.data(), (int)pts.size());
    EXPECT_EQ(ring.CheckFirstLastLink(0), 1);
    EXPECT_EQ(VerticesOf(ring), (std::vector<POINT>{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}));
    EXPECT_EQ(ring.CheckFirstLastLink(0), 0);
}

// Corners of the horizontal and vertical runs, as shapes line up with them.
TEST(PolylineCorners, GetSnapPointsWalksTheAxisParallelRuns)
{
    POINT out[128];
    zRect rect;
    Gon l({{0, 0}, {100, 0}, {100, 50}, {200, 50}});
    ASSERT_EQ(l.GetSnapPoints(out, rect, 0), 4);
    EXPECT_EQ(std::vector<POINT>(out, out + 4), (std::vector<POINT>{{0, 0}, {100, 0}, {100, 50}, {200, 50}}));
    EXPECT_EQ(rect, zRect(0, 0, 200, 50));

    // The closed rectangle answers its four corners, the repeated start dropped.
    Gon rectangle({{0, 0}, {200, 0}, {200, 50}, {0, 50}, {0, 0}});
    ASSERT_EQ(rectangle.GetSnapPoints(out, rect, 1), 4);
    EXPECT_EQ(std::vector<POINT>(out, out + 4), (std::vector<POINT>{{0, 0}, {200, 0}, {200, 50}, {0, 50}}));

    // A ring that starts inside an edge: that start is not a corner.
    Gon inside({{50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {50, 0}});
    ASSERT_EQ(inside.GetSnapPoints(out, rect, 1), 4);
    EXPECT_EQ(std::vector<POINT>(out, out + 4), (std::vector<POINT>{{0, 0}, {100, 0}, {100, 100}, {0, 100}}));

    // A line answers its ends through the matrix.
    Gon line({{0, 0}, {100, 0}}, 0x4701);
    const float move[6] = {1, 0, 0, 1, 10, 20};
    line.SetMatrixElements(move);
    ASSERT_EQ(line.GetSnapPoints(out, rect, 0), 2);
    EXPECT_EQ(out[0], (POINT{10, 20}));
    EXPECT_EQ(out[1], (POINT{110, 20}));

    std::vector<POINT> many;
    for (int i = 0; i < 101; i++) many.push_back(POINT{i * 10, (i % 2) * 10});
    Gon zigzag(many);
    EXPECT_EQ(zigzag.GetSnapPoints(out, rect, 0), 0);
    // Slanted edges alone make too few corners.
    Gon slanted({{0, 0}, {10, 10}, {20, 0}, {30, 10}, {40, 0}});
    EXPECT_EQ(slanted.GetSnapPoints(out, rect, 0), 0);
}

TEST(PolylineJoin, LinkToJoinsPolylinesOnlyAndFromBezerTakesTheAnchors)
{
    Gon target({{0, 0}, {100, 0}});
    Gon run({{100, 0}, {100, 100}});
    EXPECT_EQ(run.LinkTo(&target), 1);
    EXPECT_EQ(VerticesOf(target), (std::vector<POINT>{{0, 0}, {100, 0}, {100, 100}}));
    Gon line({{100, 100}, {200, 100}}, 0x4701);
    EXPECT_EQ(line.LinkTo(&target), 0);

    const Gdiplus::PointF seven[7] = {{0, 0}, {1, 1}, {2, 2}, {3.5f, 3}, {4, 4}, {5, 5}, {6.5f, -6.5f}};
    std::unique_ptr<esSegGon> gon(esSegGon::FromBezer(seven, 7));
    ASSERT_NE(gon, nullptr);
    EXPECT_EQ(VerticesOf(*gon), (std::vector<POINT>{{0, 0}, {4, 3}, {7, -7}}));
    // A run cut short after an anchor: no point is read beyond the array.
    std::unique_ptr<esSegGon> six(esSegGon::FromBezer(seven, 6));
    EXPECT_EQ(six->GetVertexCount(), 2);
    EXPECT_EQ(esSegGon::FromBezer(seven, 0), nullptr);
}

// Edge midpoints are offered below 20 vertices only.
TEST(PolylineSnap, EdgeMidpointsAreOfferedBelowTwentyVertices)
{
    for (int n : {19, 20})
    {
        std::vector<POINT> pts;
        for (int i = 0; i < n; i++) pts.push_back(POINT{i * 100, 0});
        Gon gon(pts);
        esSnapManager manager;
        PointAt(manager, POINT{50, 0}, 5, ES_SNAP_SIDE_MIDDLE);
        gon.DoSnap(&manager);
        EXPECT_EQ(manager.GetSnapKind(), n < 20 ? (DWORD)ES_SNAP_SIDE_MIDDLE : 0u) << n;
    }
    // Every vertex is offered.
    Gon gon({{0, 0}, {100, 0}, {100, 100}});
    esSnapManager manager;
    PointAt(manager, POINT{100, 2}, 5, ES_SNAP_HANDLE);
    gon.DoSnap(&manager);
    EXPECT_EQ(manager.GetSnapPoint(0), (POINT{100, 0}));
}

// While placing, the pointer's vertex and its two neighbours never snap onto themselves.
TEST(PolylineSnap, PlacementNeverOffersTheLastThreePoints)
{
    Gon gon({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}});
    for (int i = 0; i < 5; i++)
    {
        esSnapManager manager;
        PointAt(manager, POINT{i * 100, 0}, 1, ES_SNAP_HANDLE);
        gon.SnapPointWhenCreate(&manager);
        EXPECT_EQ(manager.GetSnapKind(), i < 2 ? (DWORD)ES_SNAP_HANDLE : 0u) << i;
    }
    esSnapManager manager;
    // Midpoints of the edges up to the last offered vertex's next: 50 and 150, never 250.
    for (int x : {50, 150, 250})
    {
        PointAt(manager, POINT{x, 0}, 1, ES_SNAP_SIDE_MIDDLE);
        gon.SnapPointWhenCreate(&manager);
        EXPECT_EQ(manager.GetSnapKind(), x < 250 ? (DWORD)ES_SNAP_SIDE_MIDDLE : 0u) << x;
    }
}

// Dragging with Control aligns the vertex with the nearer neighbour on each axis.
TEST(PolylineDrag, ControlAlignsADraggedVertexWithItsNeighbours)
{
    Gon gon({{0, 0}, {1000, 1000}, {5000, 2000}});
    gon.MovePoint(zPoint(4700, 300), 1, MK_CONTROL, nullptr);
    EXPECT_EQ(VerticesOf(gon)[1], (POINT{5000, 0}));
    gon.MovePoint(zPoint(2500, 900), 1, MK_CONTROL, nullptr);
    EXPECT_EQ(VerticesOf(gon)[1], (POINT{2500, 900}));
}

TEST(PolylineMorph, BuildExInterpolatesTheVertices)
{
    Gon from({{0, 0}, {100, 0}});
    Gon to({{100, 100}, {300, 100}});
    to.BuildEx(&from, 0.5f);
    int n = 0;
    const POINT* pts = to.GetPoints(n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(pts[0], (POINT{50, 50}));
    EXPECT_EQ(pts[1], (POINT{200, 50}));
}

namespace
{
// The manager's alignment guides counted.
class GuideProbe : public esSnapManager
{
public:
    int Guides() const
    {
        int n = 0;
        for (const esSnapObj* g = m_pAlignLines; g; g = g->next) n++;
        return n;
    }
};
} // namespace

// Guides through the vertices near the point: x within the tolerance, y strictly within it,
// the dragged vertex left out.
TEST(PolylineSnap, FarPointGuidesComeFromTheOtherVerticesNearThePoint)
{
    struct Case
    {
        int tolerance;
        int skip;
        int guides;
    } cases[] = {{10, -2, 1}, {11, -2, 3}, {11, 0, 3}, {9, -2, 0}};
    for (const Case& c : cases)
    {
        Gon gon({{0, 0}, {1000, 0}, {1000, 500}});
        GuideProbe manager;
        gon.SnapFarPoints(&manager, POINT{1010, 10}, c.tolerance, c.skip);
        EXPECT_EQ(manager.Guides(), c.guides) << c.tolerance << " " << c.skip;
    }
}

// The polygon's fit-lines command thins its vertices within the tolerance, smoothed when asked;
// three vertices or fewer stay.
TEST(SegmentPolyline, FittingThinsTheVerticesWithinTheTolerance)
{
    using Case = estest::ThinningCase;
    std::vector<Case> cases = estest::StraightRowCases(50, 2);
    const Case own[] = {
        {"a corner beyond the tolerance",
         {{0, 0}, {50, 0}, {100, 0}, {100, 100}},
         2,
         0,
         {{0, 0}, {100, 0}, {100, 100}}},
        {"three vertices stay", {{0, 0}, {50, 1}, {100, 0}}, 5, 0, {{0, 0}, {50, 1}, {100, 0}}},
    };
    cases.insert(cases.end(), std::begin(own), std::end(own));
    for (const Case& c : cases)
    {
        Gon gon(c.pts);
        gon.FitLines(c.tol, c.smooth);
        ASSERT_EQ(gon.GetVertexCount(), (int)c.want.size()) << c.what;
        for (size_t i = 0; i < c.want.size(); i++)
        {
            POINT p;
            gon.GetVertex((WORD)i, p);
            EXPECT_EQ(p.x, c.want[i].x) << c.what << " " << i;
            EXPECT_EQ(p.y, c.want[i].y) << c.what << " " << i;
        }
    }
}
