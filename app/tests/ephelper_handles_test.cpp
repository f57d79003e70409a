// The rotation mode's handles the program draws for the library, by pixels of an off-screen
// surface: filled (or hollow) squares on the inner frame, the dashed frame between them, the
// turning and shearing icons on the outer points and the centre's icon.
#include <gtest/gtest.h>

#include "app/shell/epbitmaploader.h"
#include "app/shell/ephelper.h"
#include "document/core/esrender.h"
#include "testsupport/testsupport.h"

namespace
{
const DWORD kWhite = 0xFFFFFFFFu;

// The 17 points in the frame's order: outer 0-7 and inner 8-15 from the top-left down the left
// side, along the bottom, up the right side and back along the top; 16 repeats 8.
void Place(POINT* at, LONG l, LONG t, LONG r, LONG b)
{
    const LONG mx = (l + r) / 2, my = (t + b) / 2;
    const POINT p[8] = {{l, t}, {l, my}, {l, b}, {mx, b}, {r, b}, {r, my}, {r, t}, {mx, t}};
    for (int i = 0; i < 8; i++) at[i] = p[i];
}

int InkIn(testsupport::DibSurface& s, int l, int t, int r, int b)
{
    int n = 0;
    for (int y = t; y < b; y++)
        for (int x = l; x < r; x++) n += s.Pixel(x, y) != kWhite;
    return n;
}
} // namespace

TEST(RotationHandles, SquaresFrameAndIconsStandWhereTheirPointsAre)
{
    eg_gui::GBitmapLoader* saved = eg_gui::GBitmapLoader::m_pInstace;
    {
        epBitmapLoader loader;
        epHelper helper;
        for (int hollow : {0, 1})
        {
            // 1000 logical units on 200 pixels: the inner frame 300-700 is pixels 60-140, the
            // outer points 200-800 are pixels 40-160.
            testsupport::DibSurface surface{200, 200};
            surface.Fill(kWhite);
            eg_gui::GDC dc{surface.dc()};
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(1000, 1000);
            dc.SetViewportExt(200, 200);
            POINT points[17];
            Place(points, 200, 200, 800, 800);
            Place(points + 8, 300, 300, 700, 700);
            points[16] = points[8];
            {
                esRender render(&dc, nullptr);
                helper.DrawHandles(&render, POINT{500, 500}, points, hollow);
            }
            // Each inner point has its 7 x 7 square: the outline green, the inside filled light
            // green unless hollow (off the frame's lines, which run through the square's centre).
            const struct
            {
                int x, y;
            } squares[] = {{60, 60}, {60, 100}, {60, 140}, {100, 140}, {140, 140}, {140, 100}, {140, 60}, {100, 60}};
            for (const auto& q : squares)
            {
                EXPECT_EQ(surface.Pixel(q.x - 3, q.y + 2), 0xFF008000u) << q.x << "," << q.y;
                EXPECT_EQ(surface.Pixel(q.x + 2, q.y + 2), hollow ? kWhite : 0xFF80FF80u) << q.x << "," << q.y << " " << hollow;
                EXPECT_EQ(surface.Pixel(q.x + 5, q.y + 5), kWhite) << "nothing beyond the square";
            }
            // The dashed frame between the squares of the left side: inked, with gaps.
            int dashes = 0;
            for (int y = 66; y < 94; y++) dashes += surface.Pixel(60, y) != kWhite;
            EXPECT_GT(dashes, 6) << hollow;
            EXPECT_LT(dashes, 28) << "a dashed line has gaps";
            EXPECT_EQ(InkIn(surface, 70, 70, 90, 90), 0) << "nothing inside the frame but the centre's icon";
            // The icons: every outer point, hollow or not, and the centre.
            const struct
            {
                int x, y;
            } icons[] = {{40, 40}, {40, 100}, {40, 160}, {100, 160}, {160, 160}, {160, 100}, {160, 40}, {100, 40}};
            for (const auto& i : icons)
                EXPECT_GT(InkIn(surface, i.x - 8, i.y - 8, i.x + 8, i.y + 8), 12) << i.x << "," << i.y;
            EXPECT_GT(InkIn(surface, 93, 92, 109, 108), 12) << "the centre";
            // A corner turns and an edge shears: their pictures differ.
            int differ = 0;
            for (int y = -8; y < 8; y++)
                for (int x = -8; x < 8; x++)
                    differ += (surface.Pixel(40 + x, 40 + y) != kWhite) != (surface.Pixel(40 + x, 100 + y) != kWhite);
            EXPECT_GT(differ, 10);
        }
    }
    eg_gui::GBitmapLoader::m_pInstace = saved;
}

// The presentation transform's frame: a solid line alone when hosted; otherwise a dotted line
// on white, squares on the corners and half way along, and the scaling icons outside the box.
TEST(PresentationFrame, HostedDrawsTheLineAloneAndOtherwiseSquaresAndIcons)
{
    eg_gui::GBitmapLoader* saved = eg_gui::GBitmapLoader::m_pInstace;
    {
        epBitmapLoader loader;
        epHelper helper;
        for (int hosted : {1, 0})
        {
            testsupport::DibSurface surface{240, 160};
            surface.Fill(0xFFC0C0C0u);
            eg_gui::GDC dc{surface.dc()};
            POINT box[5] = {{60, 40}, {160, 40}, {160, 100}, {60, 100}, {60, 40}};
            int h = 0;
            {
                esRender render(&dc, nullptr);
                h = render.GetPointSize();
                helper.DrawPoints(&render, box, hosted);
            }
            ASSERT_GT(h, 0);
            const DWORD grey = 0xFFC0C0C0u;
            int onLine = 0, off = 0, white = 0;
            for (int y = 0; y < 160; y++)
                for (int x = 0; x < 240; x++)
                {
                    const bool line = ((y == 40 || y == 100) && x >= 60 && x <= 160) || ((x == 60 || x == 160) && y >= 40 && y <= 100);
                    const DWORD p = surface.Pixel(x, y);
                    if (line && p == (hosted ? 0xFF008080u : 0xFF007F7Fu)) onLine++;
                    if (line && p == kWhite) white++;
                    if (!line && p != grey) off++;
                }
            if (hosted)
            {
                EXPECT_GT(onLine, 300) << "the whole box in one solid colour";
                EXPECT_EQ(white, 0);
                EXPECT_EQ(off, 0) << "nothing but the line";
                continue;
            }
            EXPECT_GT(onLine, 60) << "dots";
            EXPECT_GT(white, 60) << "the gaps between the dots are white";
            // Squares: each corner and half way to the next corner, filled light yellow.
            const POINT squares[] = {{60, 40}, {110, 40}, {160, 40}, {160, 70}, {160, 100}, {110, 100}, {60, 100}, {60, 70}};
            for (const POINT& q : squares)
            {
                // Looked at from inside the box: the icons outside may cover the outer half.
                const int sx = q.x > 110 ? -1 : 1, sy = q.y > 70 ? -1 : 1;
                EXPECT_EQ(surface.Pixel(q.x + sx, q.y + sy), 0xFF80FFFFu) << q.x << "," << q.y;
                EXPECT_EQ(surface.Pixel(q.x + sx * h, q.y + sy), 0xFF008080u) << "outline " << q.x << "," << q.y;
                EXPECT_NE(surface.Pixel(q.x + sx * (h + 1), q.y + sy), 0xFF80FFFFu) << "side 2h + 1 " << q.x << "," << q.y;
            }
            int inside = 0;
            for (int y = 50; y < 90; y++)
                for (int x = 70; x < 150; x++) inside += surface.Pixel(x, y) != grey;
            EXPECT_EQ(inside, 0) << "nothing inside the box";
            // Icons, 16 x 16, outside the box: the corners, the sides' and the top and bottom middles.
            const POINT icons[] = {{43, 23}, {160, 23}, {160, 100}, {43, 100}, {43, 62}, {160, 62}, {102, 23}, {102, 100}};
            for (const POINT& i : icons)
            {
                int ink = 0;
                for (int y = i.y; y < i.y + 16; y++)
                    for (int x = i.x; x < i.x + 16; x++) ink += surface.Pixel(x, y) != grey;
                EXPECT_GT(ink, 12) << i.x << "," << i.y;
            }
            // A side scales across, the top up and down: their pictures differ.
            int differ = 0;
            for (int y = 0; y < 16; y++)
                for (int x = 0; x < 16; x++)
                    differ += (surface.Pixel(43 + x, 62 + y) != grey) != (surface.Pixel(102 + x, 23 + y) != grey);
            EXPECT_GT(differ, 10);
        }
    }
    eg_gui::GBitmapLoader::m_pInstace = saved;
}

// The selection handles, the presentation frame and two control points together, for the eye.
TEST(RotationHandles, ThePictureOfTheHandles)
{
    eg_gui::GBitmapLoader* saved = eg_gui::GBitmapLoader::m_pInstace;
    {
        epBitmapLoader loader;
        epHelper helper;
        testsupport::DibSurface surface{360, 180};
        surface.Fill(kWhite);
        eg_gui::GDC dc{surface.dc()};
        {
            esRender render(&dc, nullptr);
            POINT points[17];
            Place(points, 30, 30, 150, 150);
            Place(points + 8, 50, 50, 130, 130);
            points[16] = points[8];
            helper.DrawHandles(&render, POINT{90, 90}, points, 0);
            POINT box[5] = {{210, 40}, {320, 40}, {320, 130}, {210, 130}, {210, 40}};
            helper.DrawPoints(&render, box, 0);
            RECT first{245, 75, 258, 88}, second{270, 75, 296, 101};
            helper.DrawControlPoint(&render, 0, &first);
            helper.DrawControlPoint(&render, 2, &second);
        }
        EXPECT_GT(InkIn(surface, 0, 0, 180, 180), 300);
        EXPECT_GT(InkIn(surface, 180, 0, 360, 180), 300);
        EXPECT_TRUE(surface.SavePng(testsupport::OutputDir() + "/edit-handles.png"));
    }
    eg_gui::GBitmapLoader::m_pInstace = saved;
}
