// Arcs as the curve kernel makes them: identities and codes, the full circle and the arc with
// their three vertices, the Bézier outline and the stored form.
#include <gtest/gtest.h>

#include <limits>
#include <cmath>
#include <cstring>
#include <vector>
#include "document/segments/essegarc.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/style/esstylesheet.h"

using namespace segtest;

namespace
{
const float kPi = 3.14159265f;

std::vector<BYTE> Bytes(const void* p, size_t n)
{
    const BYTE* b = static_cast<const BYTE*>(p);
    return std::vector<BYTE>(b, b + n);
}

} // namespace

TEST(SegmentArc, AnArcIsAKindOfPathPieceWithTheCodeOfItsConstructor)
{
    esSegArc full(Gdiplus::PointF(10.5f, 20), 100, 0, nullptr);
    EXPECT_EQ(full.type(), 0x4307);
    EXPECT_TRUE(full.isKindOf(esSegArcBase::ID()));
    EXPECT_TRUE(full.isKindOf(esSegLines::ID()));
    EXPECT_TRUE(full.isOf(esSegArc::ID()));
    EXPECT_FALSE(full.isOf(esSegArcBase::ID()));
    // Halves round away from zero.
    EXPECT_EQ(full.m_ptCenter.x, 11);
    esSegArc arc(Gdiplus::PointF(0, 0), 100, kPi / 2, kPi, nullptr, 0);
    EXPECT_EQ(arc.type(), 0x4306);
    EXPECT_EQ(arc.m_bClockwise, 0);
    arc.SetArcCode(0x4307);
    EXPECT_EQ(arc.type(), 0x4307);
}

TEST(SegmentArc, TheThreeVerticesAreStartMiddleAndEnd)
{
    // A full circle from the top: its middle is opposite the start.
    esSegArc full(Gdiplus::PointF(0, 0), 100, 0, nullptr);
    EXPECT_EQ(VerticesOf(full), (std::vector<POINT>{{0, -100}, {0, 100}, {0, -100}}));
    // A quarter turn clockwise from right to bottom; angles are brought into [0, 2π].
    esSegArc quarter(Gdiplus::PointF(0, 0), 100, kPi / 2 + 2 * kPi, kPi, nullptr, 1);
    EXPECT_NEAR(quarter.m_fStart, kPi / 2, 1e-5);
    EXPECT_EQ(VerticesOf(quarter), (std::vector<POINT>{{100, 0}, {71, 71}, {0, 100}}));
    // The same ends counter-clockwise: the long way round, through the top.
    esSegArc back(Gdiplus::PointF(0, 0), 100, kPi / 2, kPi, nullptr, 0);
    EXPECT_EQ(VerticesOf(back)[1], (POINT{-71, -71}));
}

TEST(SegmentArc, TheOutlineIsBezierQuarterTurnsThroughTheMatrix)
{
    esSegArc full(Gdiplus::PointF(0, 0), 100, 0, nullptr);
    int n = 0;
    const POINT* pts = full.GetPoints(n);
    ASSERT_EQ(n, 13);
    EXPECT_EQ(pts[0], (POINT{0, -100}));
    EXPECT_EQ(pts[3], (POINT{100, 0}));
    EXPECT_EQ(pts[6], (POINT{0, 100}));
    EXPECT_EQ(pts[12], (POINT{0, -100}));
    // The control point a quarter's 4/3·tan(π/8) of the radius along the tangent.
    EXPECT_EQ(pts[1], (POINT{55, -100}));
    EXPECT_EQ(full.GetTypes()[0], 0);
    EXPECT_EQ(full.GetTypes()[12], 3);

    const Gdiplus::Matrix twice(2, 0, 0, 2, 5, 0);
    esSegArc quarter(Gdiplus::PointF(0, 0), 100, kPi / 2, kPi, const_cast<Gdiplus::Matrix*>(&twice), 1);
    pts = quarter.GetPoints(n);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(pts[0], (POINT{205, 0}));
    EXPECT_EQ(pts[3], (POINT{5, 200}));
}

// An end angle that is no number gives the whole circle rather than an outline of no size.
TEST(SegmentArc, AnEndAngleThatIsNoNumberGivesTheWholeCircle)
{
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        esSegArc arc(Gdiplus::PointF(0, 0), 100, bad, kPi, nullptr, 1);
        int n = 0;
        const POINT* pts = arc.GetPoints(n);
        ASSERT_EQ(n, 13) << bad;
        EXPECT_EQ(pts[3].x - pts[0].x, pts[12].x - pts[9].x) << bad;
    }
}

TEST(SegmentArc, TheStoredFormFollowsThePointSegmentsRecord)
{
    esSegArc arc(Gdiplus::PointF(3, 4), 50, 1, 2, nullptr, 0);
    const std::vector<BYTE> bytes = Stored(arc, 1);
    // The tail: direction, radius, start, end, centre x and y.
    float radius = 50, start = 1, end = 2;
    std::vector<BYTE> tail = {0, 0, 0, 0};
    for (float f : {radius, start, end})
    {
        const std::vector<BYTE> b = Bytes(&f, 4);
        tail.insert(tail.end(), b.begin(), b.end());
    }
    const std::vector<BYTE> centre = {3, 0, 0, 0, 4, 0, 0, 0};
    tail.insert(tail.end(), centre.begin(), centre.end());
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - tail.size(), bytes.end()), tail);

    // Read back (after the type code the container reads) into an empty arc.
    std::vector<BYTE> body(bytes.begin() + 2, bytes.end());
    esSegArc back(0x4306);
    Load(back, body, 1);
    EXPECT_EQ(back.m_bClockwise, 0);
    EXPECT_EQ(back.m_fRadius, 50);
    EXPECT_EQ(back.m_fStart, 1);
    EXPECT_EQ(back.m_fEnd, 2);
    EXPECT_EQ(back.m_ptCenter.x, 3);
    EXPECT_EQ(VerticesOf(back), VerticesOf(arc));

    // An angle that is not a number is refused.
    std::vector<BYTE> nan = body;
    nan[nan.size() - 9] = 0x7F, nan[nan.size() - 10] = 0xC0;
    esSegArc bad(0x4306);
    EXPECT_THROW(Load(bad, nan, 1), int);
    esStyleSheet sheet(nullptr);
    // Between the two layouts angles are brought into [0, 2π] after reading.
    esSegArc wide(Gdiplus::PointF(0, 0), 50, 0, 1, nullptr, 1);
    wide.m_fStart = -1;
    std::vector<BYTE> raw = Stored(wide, 1);
    ASSERT_EQ(sheet.BeginSerilize(4, 0x02000700), 1);
    esSegArc normal(0x4306);
    Load(normal, std::vector<BYTE>(raw.begin() + 2, raw.end()), 1, &sheet);
    sheet.EndSerilize();
    EXPECT_NEAR(normal.m_fStart, 2 * kPi - 1, 1e-5);
}
