#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <thread>
#include <vector>
#include "document/animation/esanimation.h"

using Gdiplus::Matrix;

namespace
{
const UINT kShift = 4;
const UINT kCtrl = 8;

std::vector<float> Elements(const Matrix& m)
{
    return std::vector<float>(m.Elements(), m.Elements() + 6);
}

void ExpectMatrix(const Matrix* m, const std::vector<float>& want, const char* what)
{
    ASSERT_NE(nullptr, m) << what;
    const std::vector<float> got = Elements(*m);
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(want[i], got[i], 1e-4) << what << ", element " << i;
}

Gdiplus::PointF Map(const Matrix* m, float x, float y)
{
    Gdiplus::PointF p(x, y);
    m->TransformPoints(&p, 1);
    return p;
}

// A bounding that has collected one rectangle.
struct Box
{
    explicit Box(RECT r)
    {
        b.AddRect(&r);
        b.Complete();
    }
    TActiveBounding b;
};

std::vector<LONG> Corners(const TActiveBounding& b)
{
    std::vector<LONG> v;
    for (int i = 0; i < 5; i++)
    {
        v.push_back(b.GetCorners()[i].x);
        v.push_back(b.GetCorners()[i].y);
    }
    return v;
}
} // namespace

TEST(InvertedMatrix, BothConstructorsInvertAndTellASingularCopy)
{
    const Matrix scale(2, 0, 0, 4, 6, 8);
    esInvertedMatrix byRef(scale);
    esInvertedMatrix byPtr(&scale);
    EXPECT_EQ(1, byRef.IsInverted());
    EXPECT_EQ(Elements(byRef), Elements(byPtr));
    EXPECT_EQ((std::vector<float>{0.5f, 0, 0, 0.25f, -3, -2}), Elements(byRef));

    const Matrix singular(1, 2, 2, 4, 5, 6);
    esInvertedMatrix kept(singular);
    EXPECT_EQ(0, kept.IsInverted());
    EXPECT_FALSE(kept);
    EXPECT_EQ(Elements(singular), Elements(kept)) << "the plain copy stays";
}

// Frame points decide the rotation centre; without them the graphics' centre does.
TEST(ActiveBounding, CompletePrefersThePointCentreAndMarksASinglePoint)
{
    const RECT r{0, 0, 100, 50};
    TActiveBounding graphicsOnly;
    graphicsOnly.AddRect(&r);
    graphicsOnly.Complete();
    EXPECT_EQ(50, graphicsOnly.GetCorePoint().x);
    EXPECT_EQ(25, graphicsOnly.GetCorePoint().y);
    EXPECT_EQ((std::vector<LONG>{0, 0, 100, 0, 100, 50, 0, 50, 0, 0}), Corners(graphicsOnly));
    EXPECT_EQ(0, graphicsOnly.IsSinglePoint());
    EXPECT_EQ(1, graphicsOnly.HasGraphics());
    EXPECT_EQ(0, graphicsOnly.HasPoints());

    TActiveBounding onePoint;
    onePoint.AddRect(&r);
    onePoint.AddPoint(POINT{10, 10});
    onePoint.AddPoint(POINT{10, 10});
    onePoint.Complete();
    EXPECT_EQ(10, onePoint.GetCorePoint().x);
    EXPECT_EQ(10, onePoint.GetCorePoint().y);
    EXPECT_EQ(1, onePoint.IsSinglePoint());
    EXPECT_EQ(TActiveBounding::kPoints | TActiveBounding::kGraphics | TActiveBounding::kSinglePoint,
              onePoint.m_wFlags);

    TActiveBounding twoPoints;
    twoPoints.AddPoint(POINT{10, 10});
    twoPoints.AddPoint(POINT{20, 30});
    twoPoints.Complete();
    EXPECT_EQ(15, twoPoints.GetCorePoint().x);
    EXPECT_EQ(20, twoPoints.GetCorePoint().y);
    EXPECT_EQ(0, twoPoints.IsSinglePoint());
    EXPECT_EQ((std::vector<LONG>(10, 0)), Corners(twoPoints)) << "no graphics, no outline";
}

// What is added goes through the matrices pushed on the bounding's own stack.
TEST(ActiveBounding, AddsThroughItsStackAndResetsWhole)
{
    TActiveBounding b;
    const Matrix move(1, 0, 0, 1, 5, 7);
    const int level = b.Multiply(&move);
    const RECT r{0, 0, 10, 10};
    b.AddRect(&r);
    b.AddPoint(POINT{1, 1});
    b.Restore(level);
    const RECT far{-20, 40, -10, 50};
    b.AddRect(&far);
    b.AddRect(nullptr);
    EXPECT_EQ(zRect(-20, 7, 15, 50), b.GetGraphicsBounds());
    EXPECT_EQ(zRect(6, 8, 6, 8), b.GetPointBounds());

    b.Complete();
    b.MakeMatrix(TActiveBounding::kDragMove, 0, POINT{0, 0}, POINT{3, 3}, 0);
    ASSERT_EQ(1, b.IsDragging());
    b.Multiply(&move);
    b.Reset();
    EXPECT_EQ(0, b.IsDragging());
    EXPECT_EQ(1, b.IsIdentity());
    EXPECT_EQ(0, b.m_wFlags);
    EXPECT_EQ(0, b.GetCorePoint().x);
    EXPECT_TRUE(b.GetGraphicsBounds().IsRectEmpty());
    EXPECT_EQ((std::vector<LONG>(10, 0)), Corners(b));

    b.SetCorePoint(POINT{4, 9});
    EXPECT_EQ(zRect(4, 9, 4, 9), b.GetPointBounds());
    EXPECT_EQ(4, b.GetCorePoint().x);
}

// Ctrl keeps a move on the axis it mostly follows; a drag that goes nowhere makes no matrix.
TEST(BoundingDrag, MovesFollowCtrlAndRefuseNoDisplacement)
{
    const struct
    {
        POINT to;
        UINT keys;
        float dx, dy;
    } moves[] = {
        {{10, 3}, kCtrl, 10, 0}, {{3, 10}, kCtrl, 0, 10}, {{5, 5}, kCtrl, 5, 0},
        {{-7, 2}, kCtrl, -7, 0}, {{0, 6}, kCtrl, 0, 6},   {{10, 3}, 0, 10, 3},
        {{-4, -9}, kShift, -4, -9},
    };
    for (const auto& c : moves)
    {
        Box box(RECT{0, 0, 100, 50});
        const Matrix* m = box.b.MakeMatrix(TActiveBounding::kDragMove, 0, POINT{0, 0}, c.to, c.keys);
        ExpectMatrix(m, {1, 0, 0, 1, c.dx, c.dy}, "move");
    }
    Box box(RECT{0, 0, 100, 50});
    EXPECT_EQ(nullptr, box.b.MakeMatrix(TActiveBounding::kDragMove, 0, POINT{3, 4}, POINT{3, 4}, 0));
}

// Rotation snaps to 5 degrees about the core point unless Shift is held.
TEST(BoundingDrag, RotationSnapsToFiveDegreesWithoutShift)
{
    // From the centre (50, 25): straight right, then 2.41 and 2.52 degrees clockwise.
    const POINT start{1050, 25};
    const POINT small{1050, 25 + 42};
    const POINT half{1050, 25 + 44};
    const double smallAngle = std::atan2(42.0, 1000.0) * 180 / 3.14159265358979;
    const struct
    {
        POINT to;
        UINT keys;
        double degrees;
    } turns[] = {{small, 0, 0}, {half, 0, 5}, {small, kShift, smallAngle}};
    for (const auto& c : turns)
    {
        Box box(RECT{0, 0, 100, 50});
        const Matrix* m = box.b.MakeMatrix(TActiveBounding::kDragRotate, 0, start, c.to, c.keys);
        ASSERT_NE(nullptr, m) << c.degrees << ": a rotation of 0 degrees is still a drag step";
        const double r = c.degrees * 3.14159265358979 / 180;
        const std::vector<float> e = Elements(*m);
        EXPECT_NEAR(std::cos(r), e[0], 1e-4) << c.degrees;
        EXPECT_NEAR(std::sin(r), e[1], 1e-4) << c.degrees;
        EXPECT_NEAR(-std::sin(r), e[2], 1e-4) << c.degrees;
        EXPECT_NEAR(std::cos(r), e[3], 1e-4) << c.degrees;
        const Gdiplus::PointF centre = Map(m, 50, 25);
        EXPECT_NEAR(50, centre.X, 1e-3) << "the core point stays";
        EXPECT_NEAR(25, centre.Y, 1e-3);
    }
}

// Scaling drags on the 100 x 50 outline at (0, 0): the opposite side stays, or with Ctrl the
// centre; corners scale both ways by the larger factor.
TEST(BoundingDrag, ScaleHandlesKeepTheirAnchor)
{
    const struct
    {
        int handle;
        POINT to;
        UINT keys;
        std::vector<float> want;
    } scales[] = {
        // The corner: 2 about (100, 50); with Ctrl, 3 about (50, 25).
        {0, {-100, 10}, 0, {2, 0, 0, 2, -100, -50}},
        {0, {-100, 10}, kCtrl, {3, 0, 0, 3, -100, -50}},
        // Bottom-right outwards: sy = 1.6 beats sx = 1.2, about (0, 0).
        {2, {120, 80}, 0, {1.6f, 0, 0, 1.6f, 0, 0}},
        // A corner dragged across the anchor mirrors.
        {2, {-100, 50}, 0, {-1, 0, 0, -1, 0, 0}},
        // Edges scale one way: the top edge about the bottom, the left edge about the right.
        {4, {30, -50}, 0, {1, 0, 0, 2, 0, -50}},
        {7, {50, 0}, 0, {0.5f, 0, 0, 1, 50, 0}},
        {5, {150, 99}, 0, {1.5f, 0, 0, 1, 0, 0}},
        {6, {0, 100}, kCtrl, {1, 0, 0, 3, 0, -50}},
        {1, {150, -25}, kCtrl, {2, 0, 0, 2, -50, -25}},
    };
    for (const auto& c : scales)
    {
        Box box(RECT{0, 0, 100, 50});
        const POINT grip = box.b.GetCorners()[c.handle < 4 ? c.handle : 0];
        ExpectMatrix(box.b.MakeMatrix(TActiveBounding::kDragScale, c.handle, grip, c.to, c.keys), c.want,
                     ("handle " + std::to_string(c.handle) + (c.keys ? " with Ctrl" : "")).c_str());
    }
}

// An outline without height scales both ways by the horizontal factor; without width or height
// there is nothing to scale.
TEST(BoundingDrag, ScaleOfAFlatOutlineUsesItsOneFactor)
{
    Box flat(RECT{0, 10, 100, 10});
    ExpectMatrix(flat.b.MakeMatrix(TActiveBounding::kDragScale, 5, POINT{100, 10}, POINT{200, 10}, 0),
                 {2, 0, 0, 2, 0, -10}, "zero height, right edge");
    Box upright(RECT{20, 0, 20, 50});
    ExpectMatrix(upright.b.MakeMatrix(TActiveBounding::kDragScale, 6, POINT{20, 50}, POINT{20, 100}, 0),
                 {2, 0, 0, 2, -20, 0}, "zero width, bottom edge");
    Box dot(RECT{5, 5, 5, 5});
    EXPECT_EQ(nullptr, dot.b.MakeMatrix(TActiveBounding::kDragScale, 2, POINT{5, 5}, POINT{50, 50}, 0));
}

// An outline sheared by a drag can put the dragged corner straight above its anchor: the factor
// has no denominator, and no infinite matrix is made.
TEST(BoundingDrag, AScaleFactorWithoutDenominatorMakesNoMatrix)
{
    Box box(RECT{0, 0, 100, 100});
    const Matrix lean(1, 0, 1, 1, 0, 0);
    box.b.Transform(&lean);
    // Corners now (0,0) (100,0) (200,100) (100,100): the top-right is above the bottom-left.
    ASSERT_EQ(100, box.b.GetCorners()[1].x);
    ASSERT_EQ(100, box.b.GetCorners()[3].x);
    EXPECT_EQ(nullptr, box.b.MakeMatrix(TActiveBounding::kDragScale, 1, POINT{100, 0}, POINT{150, 0}, 0));
    EXPECT_EQ(nullptr, box.b.MakeMatrix(TActiveBounding::kDragScale, 5, POINT{100, 0}, POINT{150, 0}, 0));
    EXPECT_NE(nullptr, box.b.MakeMatrix(TActiveBounding::kDragScale, 2, POINT{200, 100}, POINT{250, 100}, 0));
}

// Each shear handle drags its edge along itself by the pointer's move; the opposite edge stays,
// or with Ctrl moves the other way. The probes are the edges' midpoints of the 100 x 50 outline.
TEST(BoundingDrag, ShearHandlesDragTheirEdge)
{
    const struct
    {
        int handle;
        Gdiplus::PointF dragged, opposite;
        float ex, ey; // how the dragged edge moves for a pointer move of (12, 20)
    } shears[] = {
        {0, {0, 25}, {100, 25}, 0, 20},
        {1, {100, 25}, {0, 25}, 0, 20},
        {2, {50, 0}, {50, 50}, 12, 0},
        {3, {50, 50}, {50, 0}, 12, 0},
    };
    for (const auto& c : shears)
        for (UINT keys : {0u, kCtrl})
        {
            Box box(RECT{0, 0, 100, 50});
            const Matrix* m = box.b.MakeMatrix(TActiveBounding::kDragShear, c.handle, POINT{40, 40}, POINT{52, 60}, keys);
            ASSERT_NE(nullptr, m) << c.handle;
            const Gdiplus::PointF d = Map(m, c.dragged.X, c.dragged.Y);
            const Gdiplus::PointF o = Map(m, c.opposite.X, c.opposite.Y);
            const float back = keys ? -1.0f : 0.0f;
            EXPECT_NEAR(c.dragged.X + c.ex, d.X, 1e-3) << c.handle << " " << keys;
            EXPECT_NEAR(c.dragged.Y + c.ey, d.Y, 1e-3) << c.handle << " " << keys;
            EXPECT_NEAR(c.opposite.X + back * c.ex, o.X, 1e-3) << c.handle << " " << keys;
            EXPECT_NEAR(c.opposite.Y + back * c.ey, o.Y, 1e-3) << c.handle << " " << keys;
        }
    Box box(RECT{0, 0, 100, 50});
    ExpectMatrix(box.b.MakeMatrix(TActiveBounding::kDragShear, 7, POINT{0, 0}, POINT{30, 30}, 0), {1, 0, 0, 1, 0, 0},
                 "another handle shears by nothing");
}

// A shear whose anchor lies on the dragged edge has no factor: no drag step rather than an
// infinite matrix.
TEST(BoundingDrag, ShearOfAnEdgeOnItsAnchorAndOtherModesMakeNoMatrix)
{
    Box thin(RECT{30, 0, 30, 50});
    for (int handle : {0, 1})
        for (UINT keys : {0u, kCtrl})
            EXPECT_EQ(nullptr, thin.b.MakeMatrix(TActiveBounding::kDragShear, handle, POINT{30, 0}, POINT{30, 9}, keys))
                << handle;
    Box flat(RECT{0, 20, 100, 20});
    for (int handle : {2, 3})
        EXPECT_EQ(nullptr, flat.b.MakeMatrix(TActiveBounding::kDragShear, handle, POINT{0, 20}, POINT{9, 20}, 0));

    Box box(RECT{0, 0, 100, 50});
    for (UINT mode : {0u, 1u, 6u, 99u})
        EXPECT_EQ(nullptr, box.b.MakeMatrix(mode, 0, POINT{0, 0}, POINT{10, 10}, 0)) << mode;
}

// MakeMatrix describes the whole drag from its start, and Transform puts the saved positions back
// first: repeating a step does not accumulate. Outside a drag the transforms compound.
TEST(BoundingDrag, TransformRestartsFromTheDragOriginUntilTheDragEnds)
{
    Box box(RECT{0, 0, 100, 50});
    const Matrix* m = box.b.MakeMatrix(TActiveBounding::kDragMove, 0, POINT{0, 0}, POINT{10, 5}, 0);
    ASSERT_NE(nullptr, m);
    const Matrix step(*m);
    box.b.Transform(&step);
    const std::vector<LONG> once = Corners(box.b);
    box.b.Transform(&step);
    EXPECT_EQ(once, Corners(box.b));
    EXPECT_EQ((std::vector<LONG>{10, 5, 110, 5, 110, 55, 10, 55, 10, 5}), once);
    EXPECT_EQ(60, box.b.GetCorePoint().x);
    EXPECT_EQ(30, box.b.GetCorePoint().y);
    EXPECT_EQ(zRect(10, 5, 110, 55), box.b.GetGraphicsBounds());

    box.b.Transform(nullptr);
    EXPECT_EQ(0, box.b.IsDragging());
    box.b.Transform(&step);
    EXPECT_EQ((std::vector<LONG>{20, 10, 120, 10, 120, 60, 20, 60, 20, 10}), Corners(box.b))
        << "after the drag, transforms compound";

    // The next drag starts from where the last one left the outline.
    m = box.b.MakeMatrix(TActiveBounding::kDragScale, 2, POINT{120, 60}, POINT{220, 110}, 0);
    ASSERT_NE(nullptr, m);
    const Matrix grow(*m);
    box.b.Transform(&grow);
    box.b.Transform(&grow);
    EXPECT_EQ((std::vector<LONG>{20, 10, 220, 10, 220, 110, 20, 110, 20, 10}), Corners(box.b));

    Box fresh(RECT{0, 0, 100, 50});
    fresh.b.Transform(&step);
    fresh.b.Transform(&step);
    EXPECT_EQ(20, fresh.b.GetCorners()[0].x) << "without a drag origin the two compound";
}

// The result matrix belongs to the thread: a drag on another thread does not overwrite it.
TEST(BoundingDrag, EachThreadHasItsOwnResultMatrix)
{
    Box box(RECT{0, 0, 100, 50});
    const Matrix* mine = box.b.MakeMatrix(TActiveBounding::kDragMove, 0, POINT{0, 0}, POINT{7, 0}, 0);
    const Matrix* theirs = nullptr;
    std::vector<float> theirElements;
    std::thread other([&] {
        Box otherBox(RECT{0, 0, 10, 10});
        theirs = otherBox.b.MakeMatrix(TActiveBounding::kDragMove, 0, POINT{0, 0}, POINT{0, 9}, 0);
        theirElements = Elements(*theirs);
    });
    other.join();
    EXPECT_NE(mine, theirs);
    ExpectMatrix(mine, {1, 0, 0, 1, 7, 0}, "this thread's drag");
    EXPECT_EQ((std::vector<float>{1, 0, 0, 1, 0, 9}), theirElements);
}
