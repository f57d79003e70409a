// The outline tool's border: placing and closing a polygon, the square-cornered rectangle's
// handles, snapping to neighbours, and the not-xor rubber band that a second draw erases.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "document/canvas/esareaboder.h"
#include "document/core/epdraw.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
POINT* AreaRectPoints()
{
    // Corners 0-1 share x, 1-2 share y, 2-3 share x, 3-0 share y.
    return new POINT[5]{{10, 10}, {10, 50}, {70, 50}, {70, 10}, {0, 0}};
}

std::vector<POINT> AreaPoints(const esAreaBoder& b)
{
    int count = 0, kind = 0;
    POINT* p = b.GetBorderPts(count, kind);
    return std::vector<POINT>(p, p + count);
}

bool AreaSame(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

std::vector<BYTE> AreaPixels(const testsupport::DibSurface& s)
{
    return std::vector<BYTE>(s.bits(), s.bits() + (size_t)s.width() * s.height() * 4);
}
} // namespace

TEST(AreaBorder, TheFirstClickMakesTwoEqualPointsAndFourAreNeededToClose)
{
    esAreaBoder b;
    EXPECT_EQ(b.AddNewPoint(zPoint(100, 100), 20, 0), 0);
    ASSERT_EQ(b.GetCount(), 2);
    EXPECT_TRUE(AreaSame(AreaPoints(b)[0], AreaPoints(b)[1]));
    EXPECT_EQ(b.GetEditType(), -2);
    b.AddNewPoint(zPoint(300, 100), 20, 0);
    b.AddNewPoint(zPoint(300, 300), 20, 0);
    ASSERT_EQ(b.GetCount(), 4);
    // Three points and an end that follows the pointer: a click at the start closes now, but not
    // while only three points existed.
    esAreaBoder three;
    three.AddNewPoint(zPoint(0, 0), 20, 0);
    three.AddNewPoint(zPoint(50, 0), 20, 0);
    EXPECT_EQ(three.GetCount(), 3);
    EXPECT_EQ(three.AddNewPoint(zPoint(5, 5), 20, 1), 0);
    EXPECT_EQ(b.AddNewPoint(zPoint(110, 110), 20, 1), 1) << "distance 14 is within the tolerance";
    EXPECT_EQ(b.AddNewPoint(zPoint(120, 120), 20, 1), 0) << "distance 28 is not";
    EXPECT_EQ(b.GetCount(), 4) << "a query adds nothing";
    b.DelLastPoint();
    EXPECT_EQ(b.GetCount(), 3);
    b.Clear();
    EXPECT_EQ(b.GetCount(), 0);
    EXPECT_EQ(b.GetEditType(), 0);
}

TEST(AreaBorder, RectangleHandlesKeepTheCornersSquare)
{
    testsupport::DibSurface s(100, 100);
    eg_gui::GDC dc(s.dc());
    // What each handle moves when dragged to (30, 80) from the rectangle (10,10)-(70,50).
    struct Case
    {
        int handle;
        std::vector<POINT> after;
    };
    const std::vector<Case> cases = {
        {0, {{30, 80}, {30, 50}, {70, 50}, {70, 80}}},
        {1, {{30, 10}, {30, 80}, {70, 80}, {70, 10}}},
        {2, {{10, 10}, {10, 80}, {30, 80}, {30, 10}}},
        {3, {{10, 80}, {10, 50}, {30, 50}, {30, 80}}},
        {4, {{30, 10}, {30, 50}, {70, 50}, {70, 10}}},
        {5, {{10, 10}, {10, 80}, {70, 80}, {70, 10}}},
        {6, {{10, 10}, {10, 50}, {30, 50}, {30, 10}}},
        {7, {{10, 80}, {10, 50}, {70, 50}, {70, 80}}},
    };
    for (const Case& c : cases)
    {
        esAreaBoder b;
        b.SetInfo(AreaRectPoints(), 4, 1);
        b.SetPointAndDraw(&dc, c.handle, zPoint(30, 80), 0);
        const std::vector<POINT> got = AreaPoints(b);
        ASSERT_EQ(got.size(), 4u) << "handle " << c.handle;
        for (size_t i = 0; i < 4; i++)
            EXPECT_TRUE(AreaSame(got[i], c.after[i])) << "handle " << c.handle << " corner " << i << ": " << got[i].x << "," << got[i].y;
        EXPECT_EQ(b.GetEditType(), c.handle);
    }
    // A polygon moves only the point named.
    esAreaBoder poly;
    poly.SetInfo(AreaRectPoints(), 4, 2);
    poly.SetPointAndDraw(&dc, 2, zPoint(1, 2), 0);
    EXPECT_TRUE(AreaSame(AreaPoints(poly)[2], POINT({1, 2})));
    EXPECT_TRUE(AreaSame(AreaPoints(poly)[1], POINT({10, 50})));
    poly.MovePointsAndDraw(&dc, 5, -5, 0);
    EXPECT_TRUE(AreaSame(AreaPoints(poly)[0], POINT({15, 5})));
    EXPECT_EQ(poly.GetEditType(), -1);
}

TEST(AreaBorder, PointsSnapToTheirNeighboursStrictlyWithinTheRange)
{
    esAreaBoder b;
    b.SetInfo(new POINT[5]{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, 4, 2);
    // Reshaping point 2: its neighbours are points 1 and 3.
    POINT p = b.AlignmentPoint(zPoint(97, 104), 2, 5);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 100);
    p = b.AlignmentPoint(zPoint(95, 50), 2, 5);
    EXPECT_EQ(p.x, 95) << "exactly the range away does not snap";
    // Point 0 wraps round to the last point.
    p = b.AlignmentPoint(zPoint(3, 40), 0, 5);
    EXPECT_EQ(p.x, 0);
    // Placing (negative range): the point before and the first point.
    p = b.AlignmentPoint(zPoint(2, 98), -1, -5);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 100);

    esAreaBoder three;
    three.SetInfo(new POINT[4]{{0, 0}, {100, 0}, {100, 100}, {0, 0}}, 3, 2);
    p = three.AlignmentPoint(zPoint(98, 3), 1, 5);
    EXPECT_EQ(p.x, 98) << "reshaping needs four points";
    EXPECT_EQ(p.y, 3);
}

TEST(AreaBorder, DrawingOneRubberBandTwiceRestoresTheSurfaceByteForByte)
{
    testsupport::DibSurface s(120, 120);
    s.Fill(0xFF336699);
    HBRUSH band = CreateSolidBrush(RGB(250, 10, 40));
    RECT half{0, 60, 120, 120};
    FillRect(s.dc(), &half, band);
    DeleteObject(band);
    eg_gui::GDC dc(s.dc());
    const std::vector<BYTE> before = AreaPixels(s);

    esAreaBoder b;
    b.SetInfo(new POINT[5]{{10, 10}, {10, 100}, {100, 100}, {100, 10}, {0, 0}}, 4, 1);
    b.MovePointsAndDraw(&dc, 0, 0, 1);
    EXPECT_NE(AreaPixels(s), before) << "the grey border shows";
    b.MovePointsAndDraw(&dc, 0, 0, 2);
    EXPECT_EQ(AreaPixels(s), before);

    // A drag: draw, then erase and draw moved at each step, then erase.
    b.SetPointAndDraw(&dc, 5, zPoint(0, 90), 1);
    b.SetPointAndDraw(&dc, 5, zPoint(0, 70), 3);
    b.MovePointsAndDraw(&dc, 7, 3, 3);
    b.MovePointsAndDraw(&dc, 0, 0, 2);
    EXPECT_EQ(AreaPixels(s), before);
    EXPECT_EQ(GetROP2(s.dc()), R2_COPYPEN) << "the raster operation is put back";

    // The dotted rubber band of a polygon being placed erases its previous position itself.
    esAreaBoder poly;
    poly.AddNewPoint(zPoint(20, 20), 5, 0);
    poly.AddNewPoint(zPoint(80, 30), 5, 0);
    HGDIOBJ nullPen = SelectObject(s.dc(), GetStockObject(NULL_PEN));
    HGDIOBJ nullBrush = SelectObject(s.dc(), GetStockObject(NULL_BRUSH));
    poly.MoveLastPoint(&dc, zPoint(90, 90), 3);
    EXPECT_EQ(poly.GetKind(), 2);
    EXPECT_NE(AreaPixels(s), before);
    poly.MoveLastPoint(&dc, zPoint(40, 100), 3);
    // The band once more with the tool's pen takes it off: the marker drew with the null pen.
    eg_gui::GPen dotted;
    CreatePen(&dotted, 1, 0x007FFF, PS_DOT);
    HGDIOBJ was = dc.SelectObject(&dotted);
    dc.SetROP2(R2_NOTXORPEN);
    poly.Draw(&dc, 1);
    dc.SetROP2(R2_COPYPEN);
    dc.SelectObject(was);
    EXPECT_EQ(AreaPixels(s), before);
    SelectObject(s.dc(), nullPen);
    SelectObject(s.dc(), nullBrush);
}
