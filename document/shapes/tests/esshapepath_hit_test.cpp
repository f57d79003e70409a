// Path shapes under the mouse: clicks on the fill, the liquid and the outline, the liquid's level
// handle, vertices shared with a Bezier handed to the Bezier; snapping to far points and the
// snap points a path offers; and the handles it collects.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/brushes/esbrush.h"
#include "document/brushes/esliquid.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegarc.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/esvertexlist.h"
#include "document/shapes/tests/shapetest_fixture.h"
#include "document/testing/drawfigures_fixture.h"

namespace
{
const int kZoom = 100;

using shapetest::PathOf;

// The closed square (0, 0)-(4000, 4000).
std::unique_ptr<esShapePath> Square()
{
    return PathOf({{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}, {0, 0}}, {0, 1, 1, 1, 0x81});
}

struct Hit
{
    int answer;
    int kind;
    esObject* obj;
    int value;
};

Hit Click(esShapePath& path, POINT pt, DWORD mode = 0)
{
    esHitTest test;
    test.Initialize(pt, 0, kZoom, 0);
    test.SetViewMode(mode, 0);
    const int answer = path.HitTestObjClick(&test, 0);
    return Hit{answer, test.GetSelType(), test.GetSelObj(), test.GetSelValue()};
}

Hit Vertex(esShapePath& path, POINT pt, DWORD mode = 0, bool clicked = true)
{
    esHitTest test;
    test.Initialize(pt, 0, kZoom, 0);
    test.SetViewMode(mode, 0);
    if (clicked) test.m_dwFlags |= 1;
    const int answer = path.HitTestAcme(&test, 0);
    return Hit{answer, test.GetSelType(), test.GetSelObj(), test.GetSelValue()};
}

std::vector<esSeg*> Segments(const esShapePath& path)
{
    std::vector<esSeg*> out;
    path.EnumSegments([&](esSeg* seg, int&) { out.push_back(seg); });
    return out;
}

// A liquid half way up.
esLiquid* HalfFull()
{
    auto* liquid = new esLiquid();
    liquid->m_wLevel = 500;
    return liquid;
}

// A polyline that counts the far-point requests it gets.
class CountingSeg : public shapetest::CodedSeg
{
public:
    explicit CountingSeg(std::vector<POINT> pts) : CodedSeg(0x4702, pts) {}
    void SnapFarPoints(esSnapManager*, POINT, int, int) override { calls++; }
    int calls = 0;
};
} // namespace

// Without a fill only the outline answers; a brush makes the inside answer, a liquid the part
// at or below its level.
TEST(ShapePathHit, AClickFindsTheFillTheLiquidOrTheOutline)
{
    auto path = Square();
    EXPECT_EQ(Click(*path, {2000, 2000}).answer, 0);
    const Hit edge = Click(*path, {0, 2000});
    EXPECT_EQ(edge.answer, 1);
    EXPECT_EQ(edge.kind, 7);
    EXPECT_EQ(edge.obj, path.get());

    path->SetBrush(new esSolidBrush(0xFFFF0000));
    const Hit inside = Click(*path, {2000, 2000});
    EXPECT_EQ(inside.answer, 1);
    EXPECT_EQ(inside.kind, 8);
    EXPECT_EQ(inside.obj, path.get());
    EXPECT_EQ(Click(*path, {6000, 2000}).answer, 0);

    path->SetLiquid(HalfFull());
    EXPECT_EQ(Click(*path, {2000, 3000}).kind, 11);
    EXPECT_EQ(Click(*path, {2000, 1000}).kind, 8);
    EXPECT_EQ(Click(*path, {4000, 1000}).kind, 8);

    // A liquid alone: below its level the liquid, above it only the outline.
    path->SetBrush(nullptr);
    EXPECT_EQ(Click(*path, {2000, 3000}).kind, 11);
    EXPECT_EQ(Click(*path, {2000, 1000}).answer, 0);
}

// The level handle sits in the middle of the level line and is hit in both vertex tests, but
// never when the test leaves the liquid alone (mode 16).
TEST(ShapePathHit, TheLiquidsLevelHandleIsHitUnlessTheModeLeavesTheLiquidAlone)
{
    auto path = Square();
    path->SetLiquid(HalfFull());
    const POINT handle = path->GetLiquidHandle();
    EXPECT_EQ(handle.x, 2000);
    EXPECT_EQ(handle.y, 2000);
    const Hit acme = Vertex(*path, handle);
    EXPECT_EQ(acme.answer, 1);
    EXPECT_EQ(acme.kind, 18);
    EXPECT_EQ(acme.obj, path.get());

    esHitTest test;
    test.Initialize(handle, 0, kZoom, 0);
    EXPECT_EQ(path->HitTestLiquidAcme(&test), 1);
    EXPECT_EQ(test.GetSelType(), 18);
    test.Initialize(handle, 0, kZoom, 0);
    test.SetViewMode(16, 0);
    EXPECT_EQ(path->HitTestLiquidAcme(&test), 0);
    EXPECT_EQ(Vertex(*path, handle, 16).answer, 0);

    path->SetLiquid(nullptr);
    EXPECT_EQ(Vertex(*path, handle).answer, 0);
}

// A clicked vertex shared with a Bezier selects the Bezier's own point; a free end stays.
TEST(ShapePathHit, AVertexSharedWithABezierSelectsTheBeziersPoint)
{
    // A polyline then a Bezier.
    auto lineFirst = PathOf({{0, 0}, {1000, 0}, {2000, 0}, {2000, 1000}, {3000, 1000}, {3000, 0}}, {0, 1, 1, 3, 3, 3});
    auto segs = Segments(*lineFirst);
    ASSERT_EQ(segs.size(), 2u);
    ASSERT_EQ(segs[1]->type(), 0x4703);
    Hit h = Vertex(*lineFirst, {2000, 0});
    EXPECT_EQ(h.answer, 1);
    EXPECT_EQ(h.obj, segs[1]);
    EXPECT_EQ(h.value, 0);
    // Not a click: the polyline keeps it.
    EXPECT_EQ(Vertex(*lineFirst, {2000, 0}, 0, false).obj, segs[0]);
    // The open path's free start stays with the polyline.
    h = Vertex(*lineFirst, {0, 0});
    EXPECT_EQ(h.obj, segs[0]);
    EXPECT_EQ(h.value, 0);

    // A Bezier then a polyline: the Bezier's end point.
    auto bezierFirst = PathOf({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}, {2000, 0}, {3000, 0}}, {0, 3, 3, 3, 1, 1});
    segs = Segments(*bezierFirst);
    ASSERT_EQ(segs.size(), 2u);
    h = Vertex(*bezierFirst, {1000, 0});
    EXPECT_EQ(h.obj, segs[0]);
    EXPECT_EQ(h.value, static_cast<esSegLines*>(segs[0])->GetEndPointIndex());

    // A closed list ending with a Bezier: its first vertex goes to that Bezier's end point.
    auto ring = PathOf({{0, 0}, {2000, 0}, {2000, 2000}, {1000, 3000}, {0, 2000}, {0, 0}}, {0, 1, 1, 3, 3, 0x83});
    segs = Segments(*ring);
    ASSERT_EQ(segs.size(), 2u);
    ASSERT_TRUE(ring->IsClosed());
    h = Vertex(*ring, {0, 0});
    EXPECT_EQ(h.obj, segs[1]);
    EXPECT_EQ(h.value, static_cast<esSegLines*>(segs[1])->GetEndPointIndex());
}

// Far points are asked of every segment when the point lies in the path's columns or rows, of
// none when it lies off both.
TEST(ShapePathSnap, FarPointsAreAskedOnlyWithinThePathsColumnsOrRows)
{
    esShapePath path;
    auto* a = new CountingSeg({{0, 0}, {4000, 0}});
    auto* b = new CountingSeg({{4000, 0}, {4000, 4000}});
    auto* list = new esSegList();
    list->AddSegObject(a, 1);
    list->AddSegObject(b, 1);
    path.AddSegList(list);
    path.RecalcLayout();
    esSnapManager manager;
    struct Case
    {
        POINT pt;
        int calls;
    } cases[] = {{{2000, -50000}, 1}, {{-50000, 2000}, 1}, {{-50000, -50000}, 0}, {{4050, -50000}, 1}, {{4200, 90000}, 0}};
    for (const Case& c : cases)
    {
        a->calls = b->calls = 0;
        path.SnapFarPoints(&manager, c.pt, 100, 0);
        EXPECT_EQ(a->calls, c.calls) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(b->calls, c.calls) << c.pt.x << "," << c.pt.y;
    }
}

// A lone polyline offers its own corners (a slanted one, having none, its ends), another closed
// path its sides' middles and centre, one segment its ends (and an arc's centre between them),
// several lists nothing.
TEST(ShapePathSnap, ThePathOffersSnapPointsByItsShape)
{
    POINT pts[100];
    zRect rc;
    auto hook = PathOf({{0, 0}, {100, 0}, {100, 50}, {200, 50}}, {0, 1, 1, 1});
    ASSERT_EQ(hook->GetSegCount(), 1);
    EXPECT_EQ(hook->GetSnapPoints(pts, rc), 4);
    EXPECT_EQ(Square()->GetSnapPoints(pts, rc), 4); // closed, the repeated start dropped
    EXPECT_EQ(rc, zRect(0, 0, 4000, 4000));

    auto rounded = PathOf({{0, 0}, {4000, 0}, {4000, 1000}, {0, 1000}, {0, 0}}, {0, 1, 3, 3, 0x83});
    ASSERT_EQ(rounded->GetSegCount(), 2);
    EXPECT_EQ(rounded->GetSnapPoints(pts, rc), 5);
    EXPECT_EQ(pts[4].x, 2000);

    auto line = PathOf({{100, 900}, {700, 300}}, {0, 1});
    ASSERT_EQ(line->GetSnapPoints(pts, rc), 2);
    EXPECT_EQ(pts[0].x, 100);
    EXPECT_EQ(pts[1].y, 300);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 300);
    EXPECT_EQ(rc.right, 700);
    EXPECT_EQ(rc.bottom, 900);

    auto two = PathOf({{0, 0}, {100, 0}, {0, 500}, {100, 500}}, {0, 1, 0, 1});
    ASSERT_EQ(two->GetListCount(), 2);
    EXPECT_EQ(two->GetSnapPoints(pts, rc), 0);

    auto both = PathOf({{0, 0}, {100, 0}, {200, 100}, {300, 100}, {300, 0}}, {0, 1, 3, 3, 3});
    ASSERT_EQ(both->GetSegCount(), 2);
    EXPECT_EQ(both->GetSnapPoints(pts, rc), 0);
}

// An open arc answers its ends and its centre when that lies between them, the centre taken
// through the arc's matrix like its ends.
TEST(ShapePathSnap, AnOpenArcOffersItsCentreBetweenItsEnds)
{
    const float kPi = 3.14159265f;
    struct Case
    {
        float dy;
        float start, end;
        int count;
    } cases[] = {{0, kPi / 2, 3 * kPi / 2, 3}, {300, kPi / 2, 3 * kPi / 2, 3}, {0, kPi / 2, 3 * kPi / 4, 2}};
    for (const Case& c : cases)
    {
        Gdiplus::Matrix down(1, 0, 0, 1, 0, c.dy);
        esShapePath path;
        path.AddSegObject(new esSegArc(Gdiplus::PointF(1000, 1000), 1000, c.start, c.end, &down, 1), 1);
        path.RecalcLayout();
        ASSERT_EQ(path.GetSegCount(), 1);
        POINT pts[100];
        zRect rc;
        ASSERT_EQ(path.GetSnapPoints(pts, rc), c.count) << c.dy << " " << c.end;
        if (c.count < 3) continue;
        EXPECT_EQ(pts[2].x, 1000);
        EXPECT_EQ(pts[2].y, 1000 + (LONG)c.dy);
    }
}

// Handles: the liquid's first, then the segments'; with every handle asked (mode 0x10) no
// liquid handle, and the first segment's root point last.
TEST(ShapePathHandles, TheLiquidHandleComesFirstAndTheRootPointLastInFullMode)
{
    auto path = Square();
    path->SetLiquid(HalfFull());
    esVertexList plain(0);
    path->GetCtrInfo(&plain, 0, nullptr, -1);
    ASSERT_NE(plain.GetHead(), nullptr);
    EXPECT_EQ(plain.GetHead()->GetId(0), 0x50610000u);
    EXPECT_EQ(plain.GetHead()->GetOwner(), path.get());
    EXPECT_EQ(plain.GetHead()->GetPoints()[0].y, 2000);
    ASSERT_GE(plain.GetGroupCount(), 2);

    esVertexList full(0x10);
    path->GetCtrInfo(&full, 0, nullptr, -1);
    ASSERT_NE(full.GetHead(), nullptr);
    EXPECT_NE(full.GetHead()->GetId(0), 0x50610000u);
    esVertexInfo* last = full.GetHead();
    while (last->GetNext()) last = last->GetNext();
    EXPECT_EQ(last->GetId(0), 0x25410000u);
    EXPECT_EQ(last->GetOwner(), path.get());
    EXPECT_EQ(full.GetGroupCount(), plain.GetGroupCount());

    // Without a liquid the liquid's own collection adds nothing.
    path->SetLiquid(nullptr);
    esVertexList none(0);
    path->GetLiquidCtlPointInfo(&none);
    EXPECT_EQ(none.GetGroupCount(), 0);
}
