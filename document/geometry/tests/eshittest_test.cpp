// Handle and hit sizes of the hit-test record at a zoom.
#include <gtest/gtest.h>

#include "document/geometry/eshittest.h"

// Pixels (mode 0) and page units (mode 1) across the zoom steps, fine and normal: the table
// proves the three normal bands, the two fine ones and the conversion to page units.
TEST(HitTestSizes, HandleSizesFollowTheZoomBands)
{
    struct Row
    {
        int zoom;
        int fine;
        int pixels;
        int units;
    } rows[] = {
        {50, 0, 3, 700},  {74, 0, 3, 473},  {75, 0, 4, 533}, {99, 0, 4, 404},
        {100, 0, 4, 450}, {200, 0, 5, 250}, {50, 1, 3, 600}, {100, 1, 4, 400},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(esHitTest::GetPointSize(0, r.zoom, r.fine), r.pixels) << r.zoom << " " << r.fine;
        EXPECT_EQ(esHitTest::GetPointSize(1, r.zoom, r.fine), r.units) << r.zoom << " " << r.fine;
        EXPECT_EQ(esHitTest::GetHitTestPointSize(r.zoom, r.fine), r.units);
    }
}
