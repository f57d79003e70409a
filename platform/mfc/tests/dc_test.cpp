// CDC's framed rectangle: one pixel inside the rectangle, top and left in one colour, right and
// bottom in the other, the inside untouched.
#include <gtest/gtest.h>
#include <afxwin.h>

#include "testsupport/testsupport.h"

TEST(DeviceContext, Draw3dRectFramesTheInsideOfTheRectangle)
{
    testsupport::DibSurface dib(20, 20);
    dib.Fill(0xFFFFFFFF);
    CDC dc;
    dc.Attach(dib.dc());
    const RECT r{4, 5, 14, 15};
    dc.Draw3dRect(&r, RGB(255, 0, 0), RGB(0, 0, 255));
    dc.Detach();
    const DWORD red = 0xFFFF0000, blue = 0xFF0000FF, white = 0xFFFFFFFF;
    // Each point and the colour it must have.
    const struct
    {
        int x, y;
        DWORD colour;
    } cases[] = {
        {4, 5, red},    {12, 5, red},   {4, 13, red},   // top and left edges
        {13, 5, blue},  {13, 14, blue}, {4, 14, blue},  // the corners that belong to right and bottom
        {8, 14, blue},  {13, 9, blue},                  // bottom and right edges
        {8, 9, white},  {3, 5, white},  {14, 9, white}, // inside and outside
        {8, 4, white},  {8, 15, white},
    };
    for (const auto& k : cases)
        EXPECT_EQ(dib.Pixel(k.x, k.y), k.colour) << k.x << "," << k.y;
}
