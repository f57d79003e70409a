// Endpoint arcs in path geometries: which of the four candidate arcs the direction and size
// flags pick, radii that grow to span the chord, and the degenerate arcs.
#include <gtest/gtest.h>

#include "platform/d2d/include/d2d1_1.h"
#include "platform/d2d/tests/d2d_factory_fixture.h"

#include <cmath>

namespace
{
struct ArcFixture : D2DFactoryFixture
{
    ~ArcFixture()
    {
        if (path) path->Release();
    }
    // A closed figure from `from` along the arc, back by the chord. The sink's Close result.
    HRESULT Figure(D2D1_POINT_2F from, const D2D1_ARC_SEGMENT& arc)
    {
        if (path) path->Release();
        factory->CreatePathGeometry(&path);
        ID2D1GeometrySink* sink = nullptr;
        path->Open(&sink);
        sink->BeginFigure(from, D2D1_FIGURE_BEGIN_FILLED);
        sink->AddArc(arc);
        sink->EndFigure(D2D1_FIGURE_END_CLOSED);
        const HRESULT hr = sink->Close();
        sink->Release();
        return hr;
    }
    D2D1_RECT_F Bounds() const
    {
        D2D1_RECT_F b{};
        path->GetBounds(nullptr, &b);
        return b;
    }
    bool Inside(float x, float y) const
    {
        BOOL in = FALSE;
        path->FillContainsPoint({x, y}, nullptr, 0.25f, &in);
        return in != FALSE;
    }
    ID2D1PathGeometry* path = nullptr;
};
} // namespace

// From (0, 50) to (50, 0) on circles of radius 50: the circle about (50, 50) or about (0, 0).
// Screen clockwise (y down) and the arc size choose among the four arcs; each is told by its
// bounds and by one point only it encloses with the chord.
TEST(D2DArcs, DirectionAndSizePickOneOfTheFourArcs)
{
    struct Case
    {
        D2D1_SWEEP_DIRECTION direction;
        D2D1_ARC_SIZE size;
        D2D1_RECT_F bounds;
        D2D1_POINT_2F inside;
    };
    const Case cases[] = {
        // A quarter of the circle about (50, 50), bulging up and left.
        {D2D1_SWEEP_DIRECTION_CLOCKWISE, D2D1_ARC_SIZE_SMALL, {0, 0, 50, 50}, {20, 20}},
        // Three quarters of the circle about (0, 0), round the far side.
        {D2D1_SWEEP_DIRECTION_CLOCKWISE, D2D1_ARC_SIZE_LARGE, {-50, -50, 50, 50}, {-30, 0}},
        // A quarter of the circle about (0, 0), bulging down and right.
        {D2D1_SWEEP_DIRECTION_COUNTER_CLOCKWISE, D2D1_ARC_SIZE_SMALL, {0, 0, 50, 50}, {30, 30}},
        // Three quarters of the circle about (50, 50).
        {D2D1_SWEEP_DIRECTION_COUNTER_CLOCKWISE, D2D1_ARC_SIZE_LARGE, {0, 0, 100, 100}, {80, 50}},
    };
    ArcFixture f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.direction << "/" << c.size);
        ASSERT_EQ(S_OK, f.Figure({0, 50}, {{50, 0}, {50, 50}, 0, c.direction, c.size}));
        const D2D1_RECT_F b = f.Bounds();
        EXPECT_NEAR(b.left, c.bounds.left, 0.5f);
        EXPECT_NEAR(b.top, c.bounds.top, 0.5f);
        EXPECT_NEAR(b.right, c.bounds.right, 0.5f);
        EXPECT_NEAR(b.bottom, c.bounds.bottom, 0.5f);
        EXPECT_TRUE(f.Inside(c.inside.x, c.inside.y));
    }
}

// The cubic pieces stay on the circle: every point of the outline of a full-size half circle
// lies within a hundredth of a pixel of radius 100.
TEST(D2DArcs, PiecesFollowTheCircleClosely)
{
    ArcFixture f;
    ASSERT_EQ(S_OK, f.Figure({-100, 0},
                             {{100, 0}, {100, 100}, 0, D2D1_SWEEP_DIRECTION_CLOCKWISE, D2D1_ARC_SIZE_SMALL}));
    // Clockwise from the left with y down: over the top.
    const D2D1_RECT_F b = f.Bounds();
    EXPECT_NEAR(b.top, -100, 0.05f);
    EXPECT_NEAR(b.bottom, 0, 0.05f);
    for (int deg = 5; deg < 180; deg += 10)
    {
        const double a = deg * M_PI / 180;
        const float x = (float)(-100 * std::cos(a)), y = (float)(-100 * std::sin(a));
        EXPECT_TRUE(f.Inside(x * 0.999f, y * 0.999f)) << deg;
        EXPECT_FALSE(f.Inside(x * 1.001f, y * 1.001f)) << deg;
    }
}

// Radii too small for the chord grow evenly until the arc is a half ellipse across it; a zero
// radius is a straight line; an end point equal to the start adds nothing.
TEST(D2DArcs, DegenerateArcsStayDrawable)
{
    ArcFixture f;
    ASSERT_EQ(S_OK, f.Figure({0, 0}, {{100, 0}, {10, 10}, 0, D2D1_SWEEP_DIRECTION_CLOCKWISE, D2D1_ARC_SIZE_SMALL}));
    D2D1_RECT_F b = f.Bounds();
    EXPECT_NEAR(b.top, -50, 0.05f) << "a half circle of radius 50";
    EXPECT_NEAR(b.right, 100, 0.05f);

    ASSERT_EQ(S_OK, f.Figure({0, 0}, {{100, 40}, {0, 30}, 0, D2D1_SWEEP_DIRECTION_CLOCKWISE, D2D1_ARC_SIZE_LARGE}));
    UINT32 segments = 0;
    ASSERT_EQ(S_OK, f.path->GetSegmentCount(&segments));
    EXPECT_EQ(1u, segments) << "one line";
    b = f.Bounds();
    EXPECT_NEAR(b.bottom, 40, 0.01f);

    ASSERT_EQ(S_OK, f.Figure({7, 7}, {{7, 7}, {30, 30}, 0, D2D1_SWEEP_DIRECTION_CLOCKWISE, D2D1_ARC_SIZE_LARGE}));
    ASSERT_EQ(S_OK, f.path->GetSegmentCount(&segments));
    EXPECT_EQ(0u, segments);
}

// A turned ellipse: radii 100 and 50 with the x axis at 90 degrees make the tall half ellipse.
TEST(D2DArcs, TheRotationTurnsTheEllipsesAxes)
{
    ArcFixture f;
    ASSERT_EQ(S_OK, f.Figure({0, -100}, {{0, 100}, {100, 50}, 90, D2D1_SWEEP_DIRECTION_CLOCKWISE, D2D1_ARC_SIZE_SMALL}));
    const D2D1_RECT_F b = f.Bounds();
    EXPECT_NEAR(b.right, 50, 0.05f) << "clockwise from the top with y down: out to the right";
    EXPECT_NEAR(b.left, 0, 0.05f);
    EXPECT_NEAR(b.top, -100, 0.05f);
}

TEST(D2DArcs, AnArcOutsideAFigureFailsTheSink)
{
    ArcFixture f;
    f.factory->CreatePathGeometry(&f.path);
    ID2D1GeometrySink* sink = nullptr;
    f.path->Open(&sink);
    sink->AddArc({{10, 10}, {5, 5}, 0, D2D1_SWEEP_DIRECTION_CLOCKWISE, D2D1_ARC_SIZE_SMALL});
    EXPECT_EQ(D2DERR_WRONG_STATE, sink->Close());
    sink->Release();
}
