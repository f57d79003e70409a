// The point segment drawn and handed on: fill and outline, hit tests, lengths, arrow places,
// joins, layout, partial outlines, the inside test by crossings, rounded corners and the kinds
// of its handles.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include "document/brushes/esbrush.h"
#include "document/brushes/espeninfo.h"
#include "document/core/epgeometry.h"
#include "document/core/esfigure.h"
#include "document/core/esrender.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/wqlbclist.h"
#include "document/segments/tests/segtest_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
struct Surface
{
    testsupport::DibSurface dib{200, 200};
    eg_gui::GDC dc{dib.dc()};
    Surface() { dib.Fill(kWhite); }
    bool Inked(int x, int y) const { return dib.Pixel(x, y) != kWhite; }
};

// A solid brush that counts its fills.
class CountingBrush : public esSolidBrush
{
public:
    CountingBrush() : esSolidBrush(0xFF00C000) {}
    void FillPath(esRender* render, const Gdiplus::Matrix* m, eg_graphics::egPath& path, int bright) override
    {
        fills++;
        esSolidBrush::FillPath(render, m, path, bright);
    }
    int fills = 0;
};

// Brightness 100, a shape's default: the fill's colours as they are.
tag_DRAWPARAM Param(esPenInfo* pen, esBrush* brush)
{
    return tag_DRAWPARAM{100, pen, brush, 0, 0, nullptr, 0};
}

std::vector<POINT> Square(int l, int t, int r, int b)
{
    return {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
}
} // namespace

// The fill comes only with a brush, the outline only with a pen colour; neither draws nothing.
TEST(SegmentDrawing, FillAndOutlineFollowTheBrushAndThePenColour)
{
    PlainSeg seg(0x4702, Square(40, 40, 160, 160));
    esPenInfo pen;
    pen.m_nWidth = 3;
    {
        Surface s;
        pen.m_crColor = 0;
        esRender render(&s.dc, nullptr);
        tag_DRAWPARAM dp = Param(&pen, nullptr);
        seg.Draw(&render, &dp, nullptr);
        render.ReleaseGraphics();
        EXPECT_EQ(s.dib.CountNot(kWhite), 0);
    }
    {
        Surface s;
        CountingBrush brush;
        esRender render(&s.dc, nullptr);
        tag_DRAWPARAM dp = Param(&pen, &brush);
        seg.Draw(&render, &dp, nullptr);
        render.ReleaseGraphics();
        EXPECT_EQ(brush.fills, 1);
        EXPECT_TRUE(testsupport::NearColor(s.dib.Pixel(100, 100), 0xFF00C000));
        // No outline: the edge carries the fill's colour, outside stays white.
        EXPECT_TRUE(testsupport::NearColor(s.dib.Pixel(41, 100), 0xFF00C000));
        EXPECT_FALSE(s.Inked(37, 100));
    }
    {
        Surface s;
        pen.m_crColor = 0xFFFF0000;
        esRender render(&s.dc, nullptr);
        tag_DRAWPARAM dp = Param(&pen, nullptr);
        Gdiplus::Matrix shift(1, 0, 0, 1, 10, 0);
        seg.Draw(&render, &dp, &shift);
        render.ReleaseGraphics();
        EXPECT_TRUE(testsupport::NearColor(s.dib.Pixel(50, 100), 0xFFFF0000, 40));
        EXPECT_TRUE(testsupport::NearColor(s.dib.Pixel(100, 40), 0xFFFF0000, 40));
        EXPECT_FALSE(s.Inked(100, 100));
        EXPECT_FALSE(s.Inked(40, 100));
    }
}

TEST(SegmentHitTest, OneBuiltPointIsHitAnywhereAndAnOutlineOnlyNearIt)
{
    esHitTest test;
    test.Initialize(POINT{5000, 5000}, 0, 100, 0);
    PlainSeg none(0x4702);
    EXPECT_EQ(none.HitTest(&test, 0), 0);
    PlainSeg dot(0x4702, {{0, 0}});
    dot.ResetPointsForCreate();
    EXPECT_EQ(dot.HitTest(&test, 0), 1);
    EXPECT_EQ(test.GetSelType(), ES_HIT_OUTLINE);
    EXPECT_EQ(test.GetSelObj(), &dot);

    // Hitting width 500 at 100 %: the line at y 5400 is hit, the one at y 5600 is not.
    PlainSeg near(0x4702, {{0, 5400}, {10000, 5400}});
    near.ResetPointsForCreate();
    PlainSeg far(0x4702, {{0, 5600}, {10000, 5600}});
    far.ResetPointsForCreate();
    esHitTest fresh;
    fresh.Initialize(POINT{5000, 5000}, 0, 100, 0);
    EXPECT_EQ(near.HitTest(&fresh, 0), 1);
    EXPECT_EQ(far.HitTest(&fresh, 0), 0);
}

TEST(SegmentMeasures, LengthsTruncateEachSpanAndArrowsNeedACapKind)
{
    PlainSeg seg(0x4702, {{0, 0}, {3, 4}, {4, 5}, {4, 6}});
    // 5 + trunc(1.414) + 1.
    EXPECT_EQ(seg.GetLineLength(), 7);
    EXPECT_EQ(seg.GetArrowPos(0, 1, 0x0100), nullptr);
    const POINT* start = seg.GetArrowPos(0, 1, 0x0001);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start[0], (POINT{0, 0}));
    EXPECT_EQ(start[1], (POINT{3, 4}));
    const POINT* end = seg.GetArrowPos(0, 0, 0x0002);
    EXPECT_EQ(end[0], (POINT{4, 6}));
    EXPECT_EQ(end[1], (POINT{4, 5}));
    PlainSeg single(0x4702, {{1, 1}});
    EXPECT_EQ(single.GetLineLength(), 0);
    EXPECT_EQ(single.GetArrowPos(0, 1, 0x0001), nullptr);
}

// Joined polylines drop a step back and merge three points on one line; the test holds at
// coordinates whose products overflow 32 bits.
TEST(SegmentAppend, PolylinesJoinWithoutStepsBackOrStraightCorners)
{
    const int big = 1 << 30;
    struct Row
    {
        std::vector<POINT> a, b, joined;
    } rows[] = {
        {{{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}, {{0, 0}, {20, 0}}},
        {{{0, 0}, {10, 0}}, {{10, 0}, {0, 0}}, {{0, 0}}},
        {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{0, 0}, {10, 0}, {10, 10}}},
        {{{0, 0}, {big / 2, 1}}, {{big / 2, 1}, {big, 2}}, {{0, 0}, {big, 2}}},
        {{{0, 0}, {big / 2, 0}}, {{big / 2, 0}, {big, 84000}}, {{0, 0}, {big / 2, 0}, {big, 84000}}},
    };
    for (const Row& r : rows)
    {
        PlainSeg a(0x4702, r.a), b(0x4702, r.b);
        EXPECT_EQ(a.Append(&b), 1);
        EXPECT_EQ(a.Vertices(), r.joined);
    }
    PlainSeg a(0x4702, {{0, 0}, {1, 1}}), other(0x4701, {{1, 1}, {2, 2}});
    EXPECT_EQ(a.Append(&other), 0);
    PlainSeg moved(0x4702, {{1, 1}, {2, 2}});
    Gdiplus::Matrix shift(1, 0, 0, 1, 5, 0);
    moved.AppendMatrix(&shift, nullptr);
    EXPECT_EQ(a.Append(&moved), 0);
}

TEST(SegmentLayout, TheBoundingRectangleIsTheSolidOneGrownBy400)
{
    // The base's own layout, not the fixture's.
    class Laid : public PlainSeg
    {
    public:
        using PlainSeg::PlainSeg;
        void RecalcLayout() override { esSeg::RecalcLayout(); }
    } seg(0x4702, {{100, 200}, {-300, 700}});
    const zRect solid = seg.GetSolidRect(1);
    EXPECT_EQ(solid, zRect(-300, 200, 100, 700));
    EXPECT_EQ(seg.GetBounding(0), zRect(-700, -200, 500, 1100));
}

TEST(SegmentPartPath, APartOfTheOutlineIsCutAtTheLengthAndBeyondItTheWholeGoesIn)
{
    PlainSeg seg(0x4702, {{0, 0}, {100, 0}, {100, 100}});
    {
        esMoldPath path;
        EXPECT_EQ(seg.AddPartPath(&path, 1000, 0), 0);
        ASSERT_EQ(path.GetFigureCount(), 1);
        EXPECT_EQ(path.GetHead()->GetCount(), 3);
    }
    {
        esMoldPath path;
        EXPECT_EQ(seg.AddPartPath(&path, 150, 0), 1);
        const esGeometry* g = path.GetHead();
        ASSERT_EQ(g->GetCount(), 3);
        EXPECT_EQ(g->GetPathPoints()[2], (POINT{100, 50}));
    }
    {
        esMoldPath path;
        EXPECT_EQ(seg.AddPartPath(&path, 50, 1), 1);
        const esGeometry* g = path.GetHead();
        ASSERT_EQ(g->GetCount(), 3);
        EXPECT_EQ(g->GetPathPoints()[0], (POINT{50, 0}));
        EXPECT_EQ(g->GetPathPoints()[1], (POINT{100, 0}));
        EXPECT_EQ(g->GetPathPoints()[2], (POINT{100, 100}));
    }
    esMoldPath none;
    EXPECT_EQ(seg.AddPartPath(&none, 1000, 1), 0);
    EXPECT_EQ(none.GetFigureCount(), 0);
}

// A Bézier (0,0) (0,100) (100,100) (100,0) of chord length 300 cut at 150: the head is the first
// half of the curve and the tail the second, meeting at the curve's middle (50, 75).
TEST(SegmentPartPath, ABezierIsSplitIntoItsHeadAndTailHalves)
{
    class Curve : public PlainSeg
    {
    public:
        Curve() : PlainSeg(0x4703, {{0, 0}, {0, 100}, {100, 100}, {100, 0}}) {}
        void Build(int) override
        {
            BYTE* types = new BYTE[4]{0, 3, 3, 3};
            SetPtInfo(m_pVertex, types, 4, 0, 1);
        }
    } seg;
    esMoldPath head, tail;
    EXPECT_EQ(seg.AddPartPath(&head, 150, 0), 1);
    EXPECT_EQ(seg.AddPartPath(&tail, 150, 1), 1);
    ASSERT_EQ(head.GetHead()->GetCount(), 4);
    ASSERT_EQ(tail.GetHead()->GetCount(), 4);
    const POINT* h = head.GetHead()->GetPathPoints();
    const POINT* t = tail.GetHead()->GetPathPoints();
    EXPECT_EQ(h[0], (POINT{0, 0}));
    EXPECT_EQ(h[1], (POINT{0, 50}));
    EXPECT_EQ(h[3], (POINT{50, 75}));
    EXPECT_EQ(t[0], (POINT{50, 75}));
    EXPECT_EQ(t[2], (POINT{100, 50}));
    EXPECT_EQ(t[3], (POINT{100, 0}));
}

// Two figures in one segment, a frame and a hole: the crossings are odd in the frame and even
// in the hole and outside.
TEST(SegmentInside, CrossingsAreOddInsideAndEvenInAHole)
{
    class Holed : public PlainSeg
    {
    public:
        Holed() : PlainSeg(0x4702) {}
        void Build(int) override
        {
            POINT* pts = new POINT[10]{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0},
                                       {30, 30}, {70, 30}, {70, 70}, {30, 70}, {30, 30}};
            BYTE* types = new BYTE[10]{0, 1, 1, 1, 1, 0, 1, 1, 1, 1};
            SetPtInfo(pts, types, 10, 0, 0);
        }
    } seg;
    EXPECT_EQ(seg.GetJiaoCount(tag_POINTD{10, 50}) % 2, 1);
    EXPECT_EQ(seg.GetJiaoCount(tag_POINTD{50, 50}) % 2, 0);
    EXPECT_EQ(seg.GetJiaoCount(tag_POINTD{150, 50}) % 2, 0);
    // An open run is closed from its last point to its first.
    PlainSeg open(0x4702, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    EXPECT_EQ(open.GetJiaoCount(tag_POINTD{50, 50}), 1);
}

// A right-angle corner of radius 600 becomes one quarter circle of radius 600 (its control
// points 27613 / 50000 of the radius out); a straight corner gives none.
TEST(SegmentBends, ARightAngleCornerIsAQuarterCircleAndAStraightOneNothing)
{
    POINT out[7];
    const int n = esSeg::GetbendingPoints(POINT{0, 0}, POINT{1000, 0}, POINT{1000, 1000}, out, 600);
    ASSERT_EQ(n, 4);
    // The tangent length r / tan(45°) truncates to 599 or 600 by the last bit of the tangent.
    const int k = 27613 * 600 / 50000;
    EXPECT_NEAR(out[0].x, 400, 1);
    EXPECT_EQ(out[0].y, 0);
    EXPECT_NEAR(out[1].x, 400 + k, 1);
    EXPECT_EQ(out[1].y, 0);
    EXPECT_EQ(out[2].x, 1000);
    EXPECT_NEAR(out[2].y, 600 - k, 1);
    EXPECT_EQ(out[3].x, 1000);
    EXPECT_NEAR(out[3].y, 600, 1);
    EXPECT_EQ(esSeg::GetbendingPoints(POINT{0, 0}, POINT{1000, 0}, POINT{2000, 0}, out, 600), 0);
    EXPECT_EQ(out[0], (POINT{1000, 0}));
    // Unit arcs: a quarter takes 4 points, three quarters 7.
    EXPECT_EQ(esSeg::GetbendingPoints(out, 1.570796326794895, 1), 4);
    EXPECT_EQ(out[1], (POINT{27613, 50000}));
    EXPECT_EQ(esSeg::GetbendingPoints(out, 3 * 1.570796326794895, 0), 7);
    EXPECT_EQ(out[6], (POINT{0, 50000}));
}

// In a path (0x330F) an open run's ends are free unless a neighbour holds them; in a closed
// path every vertex links.
TEST(SegmentPointInfo, FreeEndsOfAnOpenPolylineAndEveryVertexInAClosedOne)
{
    Shape path(0x330F);
    PlainSeg seg(0x4702, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    seg.SetParent(&path);
    EXPECT_EQ(std::vector<int>({seg.GetPointInfo(0), seg.GetPointInfo(1), seg.GetPointInfo(2), seg.GetPointInfo(3)}),
              std::vector<int>({3, 1, 1, 5}));
    PlainSeg before(0x4702, {{-1, 0}, {0, 0}});
    seg.m_pPrev = &before;
    EXPECT_EQ(seg.GetPointInfo(0), 1);
    seg.m_pPrev = nullptr;
    path.m_dwFlags = 0x1000;
    for (int i = 0; i < 4; i++) EXPECT_EQ(seg.GetPointInfo(i), 1);
    seg.SetParent(nullptr);
}
