// The show's liquid with a band along the vessel wall: the outline widened by the band, with the
// liquid rectangle added and filled alternately, confines the surface pattern to the liquid away
// from the wall; the band itself keeps the plain body (pixels of an off-screen surface).
#include <gtest/gtest.h>

#include <d2d1.h>
#include <windows.h>

#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/scene/elfliguid.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/tests/scene_draw.h"
#include "document/scene/tests/scene_page.h"
#include "document/style/escolorscheme.h"
#include "testsupport/testsupport.h"

#include <algorithm>
#include <cmath>
#include <string>

using testsupport::DibSurface;

namespace
{
const DWORD kPaper = 0xFFFFFFFF;
const DWORD kSurface = 0xFF0000FF;
const DWORD kBody = 0xFF00FF00;

// Hatch style 5 (diagonal cross) in surface mode 3, with the band width given.
DWORD HatchWithBand(int band)
{
    return ((DWORD)band << 16) | (3u << 8) | 5u;
}

// A play page of 200 x 200 units drawn 1:1 on a Direct2D target.
struct Show : scenetest::SchemePage<200, 200>
{
    Show()
    {
        EXPECT_NE(nullptr, root);
        scenetest::BindDirect2D(device, boss, bare);
    }
    // A full vessel whose outline is the polygon, its liquid in the style given.
    void Vessel(const POINT* walls, int count, const RECT& bounds, DWORD style)
    {
        ASSERT_NE(nullptr, root);
        root->Add(&page, new elfLiguid(kSurface, kBody, 1000, style, bounds), 1);
        auto* outline = new elfPathGeometry(0x08);
        outline->AddPolygon(walls, count);
        root->Add(&page, outline, 1);
    }
    void Draw(DibSurface& surface) { scenetest::DrawDirect2D(device, page, surface); }

    D2DDevice device;
    D2DDCRenderTarget boss;
    DibSurface bare{16, 16};
};

int Count(DibSurface& s, DWORD colour, int x0, int y0, int x1, int y1)
{
    return s.Count(colour, x0, y0, x1, y1);
}

// Pixels of any colour but the liquid's two.
int Other(DibSurface& s, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (s.Pixel(x, y) != kSurface && s.Pixel(x, y) != kBody) ++n;
    return n;
}
} // namespace

// A square vessel 180 units wide and high. Band 2 widens the wall by 80 units, 40 on either
// side: the hatch keeps to the liquid more than 40 units from the wall, and the band along the
// walls shows the plain body only. Without a band (0 or 1) the hatch reaches the walls.
TEST(LiquidBand, ThePatternKeepsAwayFromTheWallByTheBand)
{
    const POINT square[4] = {{10, 10}, {190, 10}, {190, 190}, {10, 190}};
    const RECT bounds{10, 10, 190, 190};
    struct Strip
    {
        const char* name;
        int x0, y0, x1, y1;
    };
    // Strips inside the band, clear of the 50-unit surface line along the top.
    const Strip band[] = {{"left wall", 12, 60, 48, 140},
                          {"right wall", 152, 60, 188, 140},
                          {"bottom wall", 60, 152, 140, 188},
                          {"bottom left corner", 12, 152, 48, 188}};
    for (int width : {0, 1, 2})
    {
        SCOPED_TRACE("band " + std::to_string(width));
        Show show;
        show.Vessel(square, 4, bounds, HatchWithBand(width));
        DibSurface s(200, 200);
        show.Draw(s);
        // The middle of the liquid has the hatch over the body whatever the band.
        EXPECT_GT(Count(s, kSurface, 60, 60, 140, 140), 400);
        EXPECT_GT(Count(s, kBody, 60, 60, 140, 140), 400);
        EXPECT_EQ(0, Other(s, 60, 60, 140, 140));
        for (const Strip& strip : band)
        {
            const int hatch = Count(s, kSurface, strip.x0, strip.y0, strip.x1, strip.y1);
            if (width < 2)
                EXPECT_GT(hatch, 100) << strip.name;
            else
                EXPECT_EQ(0, hatch) << strip.name;
            EXPECT_EQ(0, Other(s, strip.x0, strip.y0, strip.x1, strip.y1)) << strip.name;
        }
        if (width == 2) s.SavePng(testsupport::OutputDir() + "/scene-liquid-band.png");
        // The surface line along the top is drawn in every case.
        EXPECT_EQ(s.Pixel(100, 20), kSurface);
        EXPECT_EQ(s.Pixel(5, 100), kPaper) << "outside the vessel";
    }
}

// A slanted wall: the band follows the wall itself, not the vessel's bounding rectangle. A
// triangle's pattern stays more than 40 units from each of its sides.
TEST(LiquidBand, TheBandFollowsASlantedWall)
{
    const POINT triangle[3] = {{0, 0}, {200, 0}, {200, 200}};
    Show show;
    show.Vessel(triangle, 3, RECT{0, 0, 200, 200}, HatchWithBand(2));
    DibSurface s(200, 200);
    show.Draw(s);
    s.SavePng(testsupport::OutputDir() + "/scene-liquid-band-slanted.png");
    // The distance of a point from the slanted side y = x.
    auto fromSlant = [](int x, int y) { return (x + 0.5 - (y + 0.5)) / std::sqrt(2.0); };
    int nearSlant = 0, farFromWalls = 0, body = 0;
    for (int y = 40; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
        {
            const double slant = fromSlant(x, y);
            if (slant < 1) continue; // outside the vessel or on its edge
            const double wall = std::min({slant, 200.0 - (x + 0.5), y + 0.5});
            const DWORD p = s.Pixel(x, y);
            if (wall < 38 && p == kSurface) ++nearSlant;
            if (wall > 42 && p == kSurface) ++farFromWalls;
            if (wall > 2 && wall < 38 && p == kBody) ++body;
        }
    EXPECT_EQ(0, nearSlant) << "no hatch within the band";
    EXPECT_GT(farFromWalls, 100) << "the hatch beyond it";
    EXPECT_GT(body, 1000) << "the band shows the body";
}
