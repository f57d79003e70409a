// The hit-test context: tolerances at the zoom, outline tests in page units through the object's
// transform, point and rectangle tests with the local point, and the final adjustment of what was
// hit.
#include <gtest/gtest.h>

#include <memory>
#include "document/canvas/escanvas.h"
#include "document/geometry/eshittest.h"
#include "document/shapes/esshapepath.h"

namespace
{
// A context at (x, y) on page 0 at zoom 100: point size 450, hitting width 500.
void Aim(esHitTest& test, LONG x, LONG y)
{
    test.Initialize(POINT{x, y}, 0, 100, 0);
}
} // namespace

// The point size and hitting width for the zooms and size flags the host uses; a zoom below 1
// counts as 1 instead of dividing by zero.
TEST(HitTestContext, SizesFollowTheZoomAndTheSizeFlag)
{
    const struct
    {
        int zoom, flag, point, width;
    } rows[] = {{100, 0, 450, 500}, {200, 0, 250, 250}, {50, 0, 700, 1000}, {1000, 0, 90, 60},
                {100, 1, 400, 200}, {0, 0, 35000, 50000}, {-5, 1, 30000, 20000}};
    for (const auto& r : rows)
    {
        esHitTest test;
        test.Initialize(POINT{7, 9}, 3, r.zoom, r.flag);
        EXPECT_EQ(test.GetPointSizeValue(), r.point) << r.zoom << " " << r.flag;
        EXPECT_EQ(test.GetHitWidth(), r.width) << r.zoom << " " << r.flag;
        EXPECT_EQ(test.GetScale(), (r.zoom < 1 ? 1 : r.zoom) / 100.0);
        EXPECT_EQ(test.GetPage(), 3);
        EXPECT_EQ(test.get_point().x, 7);
        EXPECT_EQ(test.get_return_point().y, 9);
    }
}

// Distances compare strictly with the hitting width; one point is no outline.
TEST(HitTestContext, OutlinesHitStrictlyWithinTheHittingWidth)
{
    POINT line[] = {{0, 0}, {10000, 0}};
    esHitTest test;
    Aim(test, 5000, 499);
    EXPECT_EQ(test.HitTestLines(line, 2), 1);
    EXPECT_EQ(test.HitTestLines(line, 1), 0);
    Aim(test, 5000, 500);
    EXPECT_EQ(test.HitTestLines(line, 2), 0);

    // Separate segments: the gap between them is no segment.
    POINT pairs[] = {{0, 0}, {1000, 0}, {3000, 0}, {4000, 0}};
    Aim(test, 2000, 0);
    EXPECT_EQ(test.HitTestLineList(pairs, 4), 0);
    EXPECT_EQ(test.HitTestLines(pairs, 4), 1);
    Aim(test, 3500, 100);
    EXPECT_EQ(test.HitTestLineList(pairs, 4), 1);
}

// A typed path tests lines by their types and a Bézier as one piece; the points sit in exact-size
// heap blocks, so that a read past the last one shows under the sanitizer.
TEST(HitTestContext, TypedPathsAndBeziersNeverReadPastTheirPoints)
{
    std::unique_ptr<POINT[]> lines(new POINT[3]{{0, 0}, {4000, 0}, {4000, 4000}});
    std::unique_ptr<BYTE[]> lineTypes(new BYTE[3]{0, 1, 1});
    esHitTest test;
    Aim(test, 4100, 2000);
    EXPECT_EQ(test.HitTest(lines.get(), lineTypes.get(), 3), 1);
    Aim(test, 2000, 2000);
    EXPECT_EQ(test.HitTest(lines.get(), lineTypes.get(), 3), 0);

    std::unique_ptr<POINT[]> arch(new POINT[4]{{0, 0}, {0, 10000}, {10000, 10000}, {10000, 0}});
    std::unique_ptr<BYTE[]> archTypes(new BYTE[4]{0, 3, 3, 3});
    Aim(test, 5000, 7400);
    EXPECT_EQ(test.HitTest(arch.get(), archTypes.get(), 4), 1);
    EXPECT_EQ(test.HitTestBeziers(arch.get(), 4), 1);
    Aim(test, 5000, 4000);
    EXPECT_EQ(test.HitTest(arch.get(), archTypes.get(), 4), 0);
    EXPECT_EQ(test.HitTestBeziers(arch.get(), 4), 0);

    // A second Bézier cut short: only the first one is tested.
    std::unique_ptr<POINT[]> cut(new POINT[6]{{0, 0}, {0, 10000}, {10000, 10000}, {10000, 0}, {20000, 0}, {5000, 4000}});
    std::unique_ptr<BYTE[]> cutTypes(new BYTE[6]{0, 3, 3, 3, 3, 3});
    EXPECT_EQ(test.HitTest(cut.get(), cutTypes.get(), 6), 0);
    EXPECT_EQ(test.HitTestBeziers(cut.get(), 6), 0);
}

// A point hits strictly within the point size on both axes and is recorded as the return point;
// the Ex form doubles the size.
TEST(HitTestContext, PointsHitWithinThePointSizeAndRecordTheReturnPoint)
{
    esHitTest test;
    Aim(test, 1000, 1000);
    EXPECT_EQ(test.HitTestPoint(POINT{1450, 1000}), 0);
    EXPECT_EQ(test.get_return_point().x, 1000);
    EXPECT_EQ(test.HitTestPoint(POINT{1449, 1000}), 1);
    EXPECT_EQ(test.get_return_point().x, 1449);
    EXPECT_EQ(test.HitTestPoint(POINT{1000, 550}), 0);
    EXPECT_EQ(test.HitTestPointEx(POINT{1000, 551}), 1);
    EXPECT_EQ(test.get_return_point().y, 551);
}

// Under a pushed scale of 2 the rectangle test uses the local point and inflates by the point
// size in object units, while outlines are still measured in page units against the hitting
// width; the return point lands on the page.
TEST(HitTestContext, RectanglesUseObjectUnitsWhileOutlinesUsePageUnits)
{
    const Gdiplus::Matrix twice(2, 0, 0, 2, 0, 0);
    const RECT r{0, 0, 100, 100};
    POINT edge[] = {{0, 0}, {100, 0}};
    esHitTest test;

    Aim(test, 2 * 549, 100);
    const int level = test.Multiply(&twice);
    EXPECT_EQ(test.get_point().x, 549);
    EXPECT_EQ(test.CheckRectP(&r), 1);
    EXPECT_EQ(test.CheckRectL(&r), 1);
    test.Restore(level);
    EXPECT_EQ(test.CheckRectP(&r), 0);

    Aim(test, 2 * 551, 100);
    test.Multiply(&twice);
    EXPECT_EQ(test.CheckRectP(&r), 0);
    EXPECT_EQ(test.CheckRectL(&r), 1);

    Aim(test, 100, 499);
    test.Multiply(&twice);
    EXPECT_EQ(test.HitTestLines(edge, 2), 1);
    Aim(test, 100, 500);
    test.Multiply(&twice);
    EXPECT_EQ(test.HitTestLines(edge, 2), 0);

    // The handle at (50, 50) of the object lies at (100, 100) on the page.
    Aim(test, 110, 90);
    test.Multiply(&twice);
    ASSERT_EQ(test.HitTestPoint(POINT{50, 50}), 1);
    EXPECT_EQ(test.get_return_point().x, 100);
    EXPECT_EQ(test.get_return_point().y, 100);

    // Polygons and rectangles under a further matrix take the local point.
    POINT square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    Aim(test, 150, 150);
    test.Multiply(&twice);
    EXPECT_EQ(test.IsPtInGon(square, 4), 1);
    const Gdiplus::Matrix shift(1, 0, 0, 1, 1000, 0);
    const RECT small{0, 0, 10, 10};
    Aim(test, 1006, 6);
    EXPECT_EQ(test.IsPtInRect(&small, nullptr), 0);
    EXPECT_EQ(test.IsPtInRect(&small, &shift), 1);
    EXPECT_EQ(test.get_point(&shift).x, 6);
    // Through the shift, then the pushed scale: 2·(x + 1000) = 1006.
    test.Multiply(&twice);
    EXPECT_EQ(test.get_point(&shift).x, -497);
    EXPECT_EQ(test.get_point(nullptr).x, 503);
}

// The selection kinds map to edit states; kind 13 follows the value's parity, a negative value's
// parity following its sign.
TEST(HitTestContext, EditStatesFollowTheSelectionKind)
{
    const struct
    {
        int kind, value, state;
    } rows[] = {{1, 0, 14},    {3, 0, 1110},   {4, 0, 8001},   {7, 0, 1106},  {25, 0, 1106}, {13, 3, 1107},
                {13, 4, 1109}, {13, -3, 1107}, {13, -4, 1109}, {16, 0, 8002}, {17, 0, 1104}, {26, 0, 975},
                {34, 0, 977},  {52, 0, 655},   {2, 0, 0},      {0, 0, 0},     {53, 0, 0}};
    esHitTest test;
    for (const auto& r : rows)
    {
        test.SetSelInfo(r.kind, nullptr, r.value);
        EXPECT_EQ(test.GetEditState(), r.state) << r.kind << " " << r.value;
    }
}

// With option 0x20 a handle hit becomes the group handle and a shape of the active canvas
// becomes the canvas; without it, or without an object, nothing changes.
TEST(HitTestContext, TheEndOfATestPromotesHitsOnlyWithOption0x20)
{
    esCanvasList list;
    auto* canvas = new esCanvas();
    list.Append(canvas);
    POINT pts[] = {{0, 0}, {100, 0}, {100, 100}};
    BYTE types[] = {0, 1, 1};
    esShapePath shape(pts, types, 3);
    shape.SetParent(canvas);

    esHitTest test;
    Aim(test, 0, 0);
    test.SetSelInfo(16, &shape, 2);
    test.OnEndHitTest();
    EXPECT_EQ(test.GetSelType(), 16);
    EXPECT_EQ(test.GetEditState(), 8002);
    test.m_dwFlags = 0x20;
    test.OnEndHitTest();
    EXPECT_EQ(test.GetSelType(), 17);
    EXPECT_EQ(test.GetEditState(), 1104);
    EXPECT_EQ(test.GetSelObj(), &shape);

    test.SetSelInfo(16, nullptr, 0);
    test.OnEndHitTest();
    EXPECT_EQ(test.GetSelType(), 16);

    test.SetSelInfo(1, &shape, 0);
    test.OnEndHitTest();
    EXPECT_EQ(test.GetSelType(), 34);
    EXPECT_EQ(test.GetSelObj(), canvas);

    // A shape outside any canvas stays a shape.
    shape.SetParent(nullptr);
    test.SetSelInfo(1, &shape, 0);
    test.OnEndHitTest();
    EXPECT_EQ(test.GetSelType(), 1);
}

// The return point read in a canvas's own coordinates.
TEST(HitTestContext, TheReturnPointReadsInACanvasInternalCoordinates)
{
    esCanvas canvas;
    canvas.SetOffset(1000, 2000);
    esHitTest test;
    Aim(test, 1500, 2600);
    EXPECT_EQ(test.get_return_point(&canvas).x, 500);
    EXPECT_EQ(test.get_return_point(&canvas).y, 600);
    EXPECT_EQ(canvas.SearchUp(11), &canvas);
}
