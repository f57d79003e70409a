// Path widths at 144 dpi: a positive width is in 96-dpi pixels and scales with the screen, a
// negative one stays in device pixels, 0 is one pixel.
#include <gtest/gtest.h>
#include <windows.h>
#include <gdiplus.h>

#include "base/zsystem.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"

TEST(VisualPaintAtHighDpi, PathWidthsScaleOnlyWhenPositive)
{
    zApiSetDIP(144);
    const struct
    {
        float width;
        int pixels;
    } cases[] = {{2.0f, 3}, {0.0f, 1}, {-3.0f, 3}, {4.0f, 6}};
    for (const auto& c : cases)
    {
        testsupport::DibSurface s(40, 40);
        s.Fill(0xFFFFFFFF);
        Gdiplus::Graphics g(s.dc());
        Gdiplus::GraphicsPath path;
        path.AddLine(20, 2, 20, 38);
        xVisualManager::draw_Path(&g, &path, RGB(0, 0, 255), c.width);
        int inked = 0;
        for (int x = 0; x < 40; ++x) inked += s.Pixel(x, 20) != 0xFFFFFFFFu;
        EXPECT_EQ(inked, c.pixels) << c.width;
    }
    zApiSetDIP(0);
}
