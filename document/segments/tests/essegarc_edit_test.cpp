// Editing arcs and sectors: the middle angle, outlines of the degenerate forms, direction
// keeping while an end is dragged, three-point fitting, the circle through three points, the
// older layouts, joining, breaking, and the whole-circle moves.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegarc.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esseglist.h"
#include "document/style/esstylesheet.h"

using namespace segtest;

namespace
{
const float kPi = 3.14159265f;

// Arcs whose protected steps the tests drive directly.
class ProbeArc : public esSegArc
{
public:
    using esSegArc::esSegArc;
    using esSegArc::MovePoint_Ring;
    using esSegArcBase::CheckCenterPoint;
    using esSegArcBase::GetMidAngle;
    void SetVertices(std::vector<POINT> v)
    {
        for (size_t i = 0; i < v.size() && i < (size_t)m_nVertex; i++) m_pVertex[i] = v[i];
    }
    std::vector<BYTE> Types()
    {
        int n = 0;
        GetPoints(n);
        return std::vector<BYTE>(GetTypes(), GetTypes() + n);
    }
};

// Each list of a chain as the segments' class names and vertices.
struct Piece
{
    std::u16string id;
    std::vector<POINT> vertices;
    bool operator==(const Piece& o) const { return id == o.id && vertices == o.vertices; }
};
std::vector<std::vector<Piece>> Lists(esSegList& first)
{
    std::vector<std::vector<Piece>> out;
    for (esSegList* l = &first; l; l = l->GetNextList())
    {
        std::vector<Piece> list;
        for (esSeg* s = l->GetFirst(); s; s = s->GetNext())
        {
            list.push_back(Piece{s->isKindOf(esSegArc::ID()) ? u"arc" : u"gon", VerticesOf(*s)});
            if (s->GetNext() == l->GetFirst()) break;
        }
        out.push_back(list);
    }
    return out;
}
} // namespace

TEST(SegmentArcEdit, TheMiddleAngleAndTheOutlineOfEachForm)
{
    // Clockwise from 5.5 to 0.5 runs through 0: the middle is the mean turned by π.
    ProbeArc wrap(Gdiplus::PointF(0, 0), 100, 5.5f, 0.5f, nullptr, 1);
    EXPECT_NEAR(wrap.GetMidAngle(), 3.0f + kPi, 1e-4);
    EXPECT_EQ(BuiltPoints(wrap).size(), 4u);
    // Equal ends, radius 50: the full circle of 13 points, the middle opposite the start.
    ProbeArc full(Gdiplus::PointF(0, 0), 50, 1.0f, 1.0f, nullptr, 1);
    EXPECT_EQ(BuiltPoints(full).size(), 13u);
    const POINT start = VerticesOf(full)[0], middle = VerticesOf(full)[1];
    EXPECT_EQ(middle, (POINT{-start.x, -start.y}));
    // Radius −50: the zero-length arc is one point on the circle.
    ProbeArc dot(Gdiplus::PointF(0, 0), -50, kPi / 2, kPi / 2, nullptr, 1);
    dot.SetArcCode(0x4307);
    EXPECT_EQ(BuiltPoints(dot), (std::vector<POINT>{{50, 0}}));
    // A quarter sector closes through its centre.
    esSegArc90 sector(zPoint(0, 0));
    sector.m_fRadius = 100;
    sector.m_fStart = 0;
    sector.m_fEnd = kPi / 2;
    sector.OnCreate(nullptr);
    int n = 0;
    const POINT* pts = sector.GetPoints(n);
    ASSERT_EQ(n, 6);
    EXPECT_EQ(std::vector<BYTE>(sector.GetTypes(), sector.GetTypes() + 6), (std::vector<BYTE>{0, 3, 3, 3, 1, 1}));
    EXPECT_EQ(pts[4], (POINT{0, 0}));
    EXPECT_EQ(pts[5], pts[0]);
}

// The middle 9 units off the chord is too close for a circle: the straight form keeps vertex 0
// in the angle fields and the centre on the middle vertex; 40 units off fits a circle.
TEST(SegmentArcEdit, AThreePointArcTooFlatIsItsChord)
{
    ProbeArc flat(zPoint(0, 0), 0x4306);
    flat.SetVertices({{0, 0}, {50, -9}, {100, 0}});
    flat.CheckCenterPoint(1);
    EXPECT_EQ(flat.m_fRadius, 0);
    EXPECT_EQ(flat.m_ptCenter, (POINT{50, -9}));
    EXPECT_EQ(flat.m_fStart, 0);
    EXPECT_EQ(flat.m_fEnd, 0);
    EXPECT_EQ(BuiltPoints(flat), (std::vector<POINT>{{0, 0}, {100, 0}}));

    ProbeArc bent(zPoint(0, 0), 0x4306);
    bent.SetVertices({{0, 0}, {50, -50}, {100, 0}});
    bent.CheckCenterPoint(1);
    EXPECT_EQ(bent.m_ptCenter, (POINT{50, 0}));
    EXPECT_EQ(bent.m_fRadius, 50);
    EXPECT_EQ(bent.m_bClockwise, 1);
    EXPECT_NEAR(bent.m_fStart, 3 * kPi / 2, 1e-5);
    EXPECT_NEAR(bent.m_fEnd, kPi / 2, 1e-5);
    // The middle off the bisector slides onto it first.
    ProbeArc slid(zPoint(0, 0), 0x4306);
    slid.SetVertices({{0, 0}, {20, -50}, {100, 0}});
    slid.CheckCenterPoint(1);
    EXPECT_EQ(VerticesOf(slid)[1], (POINT{50, -50}));
}

// Dragging the end of a clockwise quarter arc (0 to π/2) past its start: the middle would jump
// to the other side, so the end falls onto the start; close to the old middle that is the
// zero-length arc, far from it the full circle.
TEST(SegmentArcEdit, AnEndDraggedPastTheOtherCollapses)
{
    struct Row
    {
        float end;
        POINT to;
        float radius;
        float mid;
    } rows[] = {
        {kPi / 2, {-100, -3}, -100, 0},      // end near 7π/4 of a quarter: a zero-length arc
        {3 * kPi / 2, {71, -71}, 100, kPi},  // end at π/4 of a three-quarter arc: the full circle
    };
    for (const Row& row : rows)
    {
        ProbeArc arc(Gdiplus::PointF(0, 0), 100, 0, row.end, nullptr, 1);
        arc.SetArcCode(0x4307);
        arc.MovePoint(zPoint(row.to.x, row.to.y), 2, 0, nullptr);
        EXPECT_EQ(arc.m_fStart, arc.m_fEnd) << row.end;
        EXPECT_EQ(arc.m_fRadius, row.radius) << row.end;
        EXPECT_NEAR(arc.m_fMidAngle, row.mid, 1e-5) << row.end;
    }
    // A small drag stays on its side.
    ProbeArc arc(Gdiplus::PointF(0, 0), 100, 0, kPi / 2, nullptr, 1);
    arc.SetArcCode(0x4307);
    arc.MovePoint(zPoint(71, 71), 2, 0, nullptr);
    EXPECT_NEAR(arc.m_fEnd, 3 * kPi / 4, 1e-2);
    EXPECT_EQ(arc.m_fRadius, 100);
}

TEST(SegmentArcEdit, MirroringTwiceRestoresTheStoredBytes)
{
    esSegArc arc(Gdiplus::PointF(10, 20), 70, 0.5f, 2.5f, nullptr, 1);
    const std::vector<BYTE> before = Stored(arc, 0);
    arc.MirrPts();
    EXPECT_NE(Stored(arc, 0), before);
    EXPECT_EQ(arc.m_bClockwise, 0);
    EXPECT_EQ(arc.m_fStart, 2.5f);
    arc.MirrPts();
    EXPECT_EQ(Stored(arc, 0), before);
}

TEST(SegmentArcEdit, TheCircleThroughThreePoints)
{
    struct Row
    {
        POINT p[3];
        int answer;
        POINT centre;
        int clockwise;
    } rows[] = {
        {{{0, 0}, {50, 50}, {100, 0}}, 1, {50, 0}, 0},
        {{{0, 0}, {50, -50}, {100, 0}}, 1, {50, 0}, 1},
        {{{0, 0}, {100, 40}, {0, 0}}, 1, {50, 20}, 7},
        {{{5, 5}, {5, 5}, {5, 5}}, 0, {5, 5}, 7},
        {{{0, 0}, {50, 9}, {100, 0}}, 0, {-1, -1}, 7},
    };
    for (const Row& row : rows)
    {
        POINT c{-1, -1};
        int clockwise = 7;
        EXPECT_EQ(esSegArcBase::GetCircleOrg(row.p, &c, clockwise), row.answer) << row.p[1].y;
        EXPECT_EQ(c, row.centre) << row.p[1].y;
        EXPECT_EQ(clockwise, row.clockwise) << row.p[1].y;
    }
}

// The oldest layout has no point segment's record: the fields, then the object part; the
// vertices are rebuilt. 0x0107010E reads the current layout.
TEST(SegmentArcEdit, TheOlderLayoutsAreRead)
{
    esSegArc model(0x4307);
    zMemory block;
    {
        zArchive ar(&block, 0);
        ar << (int)1 << 50.0f << 0.0f << 0.0f << POINT{100, 200};
        model.esSegBase::Serialize(ar, nullptr, 1);
        ar.Close();
    }
    const std::vector<BYTE> oldest(block.GetData(), block.GetData() + block.GetLength());
    esStyleSheet sheet(nullptr);
    ASSERT_EQ(sheet.BeginSerilize(4, 0x0107010D), 1);
    esSegArc read(0x4307);
    Load(read, oldest, 1, &sheet);
    sheet.EndSerilize();
    EXPECT_EQ(read.m_fRadius, 50);
    EXPECT_EQ(VerticesOf(read), (std::vector<POINT>{{100, 150}, {100, 250}, {100, 150}}));
    EXPECT_EQ(BuiltPoints(read).size(), 13u);

    esSegArc arc(Gdiplus::PointF(3, 4), 50, 1, 2, nullptr, 0);
    std::vector<BYTE> body = Stored(arc, 1);
    body.erase(body.begin(), body.begin() + 2);
    ASSERT_EQ(sheet.BeginSerilize(4, 0x0107010E), 1);
    esSegArc current(0x4306);
    Load(current, body, 1, &sheet);
    sheet.EndSerilize();
    EXPECT_TRUE(current.IsEqual(&arc, nullptr));
    std::vector<BYTE> again = Stored(current, 1);
    again.erase(again.begin(), again.begin() + 2);
    EXPECT_EQ(again, body);
}

TEST(SegmentArcEdit, JoiningArcsAboutOneCentre)
{
    const float q = kPi / 2;
    esSegArc half(Gdiplus::PointF(0, 0), 100, 0, q, nullptr, 1);
    esSegArc next(Gdiplus::PointF(0, 0), 100, q, 2 * q, nullptr, 1);
    ASSERT_EQ(half.Connect(&next), 1);
    EXPECT_NEAR(half.m_fEnd, kPi, 1e-5);
    esSegArc third(Gdiplus::PointF(0, 0), 100, 2 * q, 3 * q, nullptr, 1);
    esSegArc fourth(Gdiplus::PointF(0, 0), 100, 3 * q, 0, nullptr, 1);
    ASSERT_EQ(half.Connect(&third), 1);
    ASSERT_EQ(half.Connect(&fourth), 1);
    EXPECT_EQ(half.m_fStart, half.m_fEnd);
    EXPECT_EQ(BuiltPoints(half).size(), 13u);
    // Another centre is refused, another radius is not.
    esSegArc a(Gdiplus::PointF(0, 0), 100, 0, q, nullptr, 1);
    esSegArc elsewhere(Gdiplus::PointF(1, 0), 100, q, 2 * q, nullptr, 1);
    EXPECT_EQ(a.Connect(&elsewhere), 0);
    esSegArc wider(Gdiplus::PointF(0, 0), 300, q, 2 * q, nullptr, 1);
    EXPECT_EQ(a.Connect(&wider), 1);
}

// A sector of a quarter turn (start up, end right, centre (0, 0), radius 100).
TEST(SegmentArcEdit, ASectorBreaksIntoArcsAndRadii)
{
    esSegArc90 sector(zPoint(0, 0));
    sector.m_fRadius = 100;
    sector.m_fEnd = kPi / 2;
    sector.OnCreate(nullptr);
    const POINT s{0, -100}, m{71, -71}, e{100, 0}, c{0, 0};
    {
        ChainedLists list;
        int at[] = {0, 2};
        sector.GetBreakLines(&list, 0, at, 2);
        const auto lists = Lists(list);
        ASSERT_EQ(lists.size(), 2u);
        EXPECT_EQ(lists[0], (std::vector<Piece>{{u"arc", {s, m, e}}}));
        EXPECT_EQ(lists[1], (std::vector<Piece>{{u"gon", {e, c, s}}}));
    }
    {
        ChainedLists list;
        int at[] = {1};
        sector.GetBreakLines(&list, 0, at, 1);
        const auto lists = Lists(list);
        ASSERT_EQ(lists.size(), 1u);
        ASSERT_EQ(lists[0].size(), 3u);
        EXPECT_EQ(lists[0][0].vertices.front(), m);
        EXPECT_EQ(lists[0][0].vertices.back(), e);
        EXPECT_EQ(lists[0][1], (Piece{u"gon", {e, c, s}}));
        EXPECT_EQ(lists[0][2].vertices.front(), s);
        EXPECT_EQ(lists[0][2].vertices.back(), m);
    }
}

// Vertex 0 of a whole 0x42C1 circle (diameter vertex 0 to vertex 1) dragged: the centre goes to
// the middle of the point and vertex 1; with Control the diameter turns about the fixed centre.
TEST(SegmentArcEdit, DraggingAWholeTwoPointCircle)
{
    auto make = [] {
        auto arc = std::make_unique<ProbeArc>(zPoint(0, -100), 0x42C1);
        arc->SetVertices({{0, -100}, {0, 100}, {0, -100}});
        arc->m_ptCenter = POINT{0, 0};
        arc->m_fRadius = 100;
        return arc;
    };
    auto plain = make();
    plain->MovePoint_Ring(POINT{0, -300}, 0, 0, nullptr);
    EXPECT_EQ(plain->m_ptCenter, (POINT{0, -100}));
    EXPECT_EQ(plain->m_fRadius, 200);
    EXPECT_EQ(VerticesOf(*plain)[0], (POINT{0, -300}));
    auto turned = make();
    turned->MovePoint_Ring(POINT{300, 0}, 0, 8, nullptr);
    EXPECT_EQ(turned->m_ptCenter, (POINT{0, 0}));
    EXPECT_NEAR(turned->m_fStart, kPi / 2, 1e-5);
    EXPECT_EQ(VerticesOf(*turned)[0], (POINT{100, 0}));
    EXPECT_EQ(turned->m_fRadius, 300);
}

// Angles far outside one turn (a stored record may hold any finite angle, and turning by the
// middle handle does not wrap them) still build an outline of at most a full circle.
TEST(SegmentArcEdit, AnglesFarOutsideOneTurnBuildAtMostAFullCircle)
{
    for (float start : {1e30f, -7e14f, 40.0f})
    {
        esSegArc arc(zPoint(0, 0), 0x4307);
        arc.m_fRadius = 100;
        arc.m_fStart = start;
        arc.m_fEnd = 0.5f;
        arc.SetModifiedFlags(0);
        const size_t n = BuiltPoints(arc).size();
        EXPECT_GE(n, 4u) << start;
        EXPECT_LE(n, 13u) << start;
    }
}

// With Control the middle handle of a three-point arc sets the radius about the fixed centre;
// dropped on the centre it leaves the arc as it was instead of reading its angles as a point.
TEST(SegmentArcEdit, ControlOnTheMiddleHandleKeepsARadius)
{
    ProbeArc arc(Gdiplus::PointF(0, 0), 100, 0, kPi / 2, nullptr, 1);
    arc.MovePoint(zPoint(0, 300), 1, 8, nullptr);
    EXPECT_EQ(arc.m_fRadius, 300);
    EXPECT_EQ(VerticesOf(arc)[2], (POINT{300, 0}));
    arc.MovePoint(zPoint(0, 0), 1, 8, nullptr);
    EXPECT_EQ(arc.m_fRadius, 300);
    EXPECT_EQ(BuiltPoints(arc).size(), 4u);
}
