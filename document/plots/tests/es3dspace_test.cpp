// The 3-D space behind a canvas: its starting view, its turns kept within one turn, its
// projection of the frame's centre, the faces that hide three of the frame's edges, and its
// pixels on an off-screen surface (the paper, the grey frame, the red marker, the axes).
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <cstring>
#include <vector>

#include "document/core/espagerender.h"
#include "document/plots/es3dspace.h"
#include "graphics/render/eggraphics.h"

namespace
{
struct SpaceSurface
{
    explicit SpaceSurface(int side)
        : bitmap(side, side, Gdiplus::PixelFormat32bppARGB), graphics(&bitmap, 1, 1), render(&graphics, nullptr, 1, 1)
    {
        graphics.BeginDraw();
    }
    ~SpaceSurface() { graphics.EndDraw(); }
    std::vector<DWORD> Pixels()
    {
        graphics.EndDraw();
        std::vector<DWORD> out;
        for (int y = 0; y < (int)bitmap.GetHeight(); y++)
            for (int x = 0; x < (int)bitmap.GetWidth(); x++)
            {
                Gdiplus::Color c;
                bitmap.GetPixel(x, y, &c);
                out.push_back(c.GetValue());
            }
        graphics.BeginDraw();
        return out;
    }
    Gdiplus::Bitmap bitmap;
    eg_graphics::egGraphics graphics;
    esPageRender render;
};

int VisibleEdges(const es3DCube& cube)
{
    int n = 0;
    for (const es3DEdge& e : cube.edge) n += e.visible;
    return n;
}

int Count(const std::vector<DWORD>& pixels, bool (*test)(DWORD))
{
    int n = 0;
    for (DWORD p : pixels) n += test(p) ? 1 : 0;
    return n;
}
} // namespace

TEST(ThreeDSpace, ANewSpaceStartsFromItsViewAndTurnsWithinOneTurn)
{
    es3DSpace space;
    EXPECT_DOUBLE_EQ(space.GetAngle(0), 0.35993);
    EXPECT_DOUBLE_EQ(space.GetAngle(1), 0.0);
    EXPECT_DOUBLE_EQ(space.GetAngle(2), 0.56179);
    EXPECT_EQ(space.GetAngle(3), 0.0);
    // A whole turn comes back (the single-precision turn less its double value).
    space.Rotate(0, 360.0f);
    EXPECT_NEAR(space.GetAngle(0), 0.35993, 1e-7);
    space.Rotate(3, 10.0f);
    space.Rotate(-1, 10.0f);
    EXPECT_NEAR(space.GetAngle(0), 0.35993, 1e-7);
    EXPECT_DOUBLE_EQ(space.GetAngle(1), 0.0);
    // Below 0 the angle is wrapped once.
    space.Rotate(1, -5.0f);
    EXPECT_NEAR(space.GetAngle(1), (double)6.2831855f - (double)(6.2831855f * 5.0f / 360.0f), 1e-9);
    // Back by the same step: a whole turn exactly, which is not past it.
    space.Rotate(1, 5.0f);
    EXPECT_NEAR(space.GetAngle(1), 6.2831854820251465, 1e-9);
    // Past it, one turn is taken off.
    space.Rotate(1, 5.0f);
    EXPECT_NEAR(space.GetAngle(1), (double)(6.2831855f * 5.0f / 360.0f), 1e-7);
}

TEST(ThreeDSpace, TheFramesCentreIsTheViewsCentreAndThreeOfItsFacesHideThreeEdges)
{
    es3DSpace space;
    SpaceSurface s(450);
    const zRect rect(0, 0, 450, 450);
    space.Draw(&s.render, &rect);
    EXPECT_FLOAT_EQ(space.GetScale(), 0.1f) << "450 across: a tenth";
    const es3DVertex& origin = space.FrameCube().axis[0];
    EXPECT_EQ(origin.rz, 10000);
    EXPECT_EQ(origin.px, 225);
    EXPECT_EQ(origin.py, 225);
    // Seen from above and beside, three faces face the eye: nine edges drawn solid, three dashed.
    EXPECT_EQ(VisibleEdges(space.FrameCube()), 9);
    EXPECT_EQ(VisibleEdges(space.MarkerCube()), 9);
    // A point of the model maps as the drawing did.
    es3DVertex corner;
    corner.x = 1500;
    corner.y = -1500;
    corner.z = -1500;
    space.MapTo2D(corner);
    const POINT view = space.ToView(POINT{corner.px, corner.py});
    EXPECT_EQ(view.x, space.FrameCube().corner[0].px);
    EXPECT_EQ(view.y, space.FrameCube().corner[0].py);
    // Turned about the first angle the corners move.
    space.Rotate(0, 5.0f);
    space.Draw(&s.render, &rect);
    EXPECT_NE(space.FrameCube().corner[0].px, view.x);
}

TEST(ThreeDSpace, ItsPixelsShowThePaperTheFrameTheMarkerAndTheAxes)
{
    es3DSpace space;
    SpaceSurface s(450);
    const zRect rect(0, 0, 450, 450);
    space.Draw(&s.render, &rect);
    const std::vector<DWORD> pixels = s.Pixels();
    EXPECT_EQ(pixels[0] & 0xFFFFFF, 0xFAFAFAu) << "the paper";
    auto grey = [](DWORD p) {
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        return r == g && g == b && r < 0xA0;
    };
    auto red = [](DWORD p) { return ((p >> 16) & 0xFF) >= 0x90 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60; };
    auto blue = [](DWORD p) { return (p & 0xFF) >= 0x60 && ((p >> 16) & 0xFF) < 0x40 && ((p >> 8) & 0xFF) < 0x40; };
    auto green = [](DWORD p) { return ((p >> 8) & 0xFF) >= 0x60 && ((p >> 16) & 0xFF) < 0x40 && (p & 0xFF) < 0x40; };
    EXPECT_GT(Count(pixels, grey), 300) << "the frame's solid edges";
    EXPECT_GT(Count(pixels, red), 100) << "the marker's edges";
    EXPECT_GT(Count(pixels, blue), 0) << "the x axis";
    EXPECT_GT(Count(pixels, green), 0) << "the y axis";
    // The isometric flag is only kept: not a pixel changes.
    space.SwitchIsometricMode();
    EXPECT_EQ(space.IsIsometricMode(), 1);
    space.Draw(&s.render, &rect);
    EXPECT_EQ(s.Pixels(), pixels);
}
