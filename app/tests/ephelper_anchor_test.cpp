// The anchor mark the program draws for the library: its picture centred on the mark's
// rectangle, the free and the locked cell in their own colours, the key colour left out.
#include <gtest/gtest.h>

#include "app/shell/epbitmaploader.h"
#include "app/shell/ephelper.h"
#include "document/core/esrender.h"
#include "testsupport/testsupport.h"

TEST(AnchorMark, ThePictureIsCentredOnTheRectangleInTheCellOfItsState)
{
    eg_gui::GBitmapLoader* saved = eg_gui::GBitmapLoader::m_pInstace;
    {
        epBitmapLoader loader;
        epHelper helper;
        // Table: locked or free, the ink expected (red above blue for locked, blue above red free).
        const struct
        {
            int locked;
            bool redder;
        } cases[] = {{0, false}, {1, true}};
        for (const auto& c : cases)
        {
            // 1000 logical units on 200 pixels: the rectangle's centre (500, 500) is pixel (100, 100).
            testsupport::DibSurface surface{200, 200};
            surface.Fill(0xFFFFFFFF);
            eg_gui::GDC dc{surface.dc()};
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(1000, 1000);
            dc.SetViewportExt(200, 200);
            {
                esRender render(&dc, nullptr);
                RECT mark{450, 450, 550, 550};
                helper.DrawAnchor(&render, &mark, c.locked);
            }
            // The shaft runs down the picture's middle column, 8 pixels right of its left edge.
            const DWORD shaft = surface.Pixel(100, 100);
            ASSERT_NE(shaft, 0xFFFFFFFFu) << c.locked;
            const int red = (shaft >> 16) & 0xFF, blue = shaft & 0xFF;
            EXPECT_EQ(red > blue, c.redder) << std::hex << shaft;
            // The key colour around the drawing stays out, and nothing lies outside the 17 x 16.
            EXPECT_EQ(surface.Pixel(92, 92), 0xFFFFFFFFu);
            EXPECT_EQ(surface.Pixel(91, 100), 0xFFFFFFFFu);
            EXPECT_EQ(surface.Pixel(100, 109), 0xFFFFFFFFu);
            EXPECT_EQ(surface.Pixel(110, 100), 0xFFFFFFFFu);
            int ink = 0;
            for (int y = 92; y < 108; y++)
                for (int x = 92; x < 109; x++) ink += surface.Pixel(x, y) != 0xFFFFFFFFu;
            EXPECT_GT(ink, 20) << c.locked;
        }
    }
    eg_gui::GBitmapLoader::m_pInstace = saved;
}
