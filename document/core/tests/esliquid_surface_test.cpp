// The liquid's surface patterns: where the random dashes fall for a stored seed, the hatch
// style, when the band width allows a pattern, and drawings that neither vary nor disturb the
// process-wide random sequence.
#include <gtest/gtest.h>

#include "document/brushes/esliquid.h"
#include "document/core/escolorset.h"
#include "document/core/esprop.h"
#include "document/core/espagerender.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

namespace
{
DWORD SurfaceStyle(int density, int band, int mode, int low)
{
    return ((DWORD)density << 24) | ((DWORD)band << 16) | ((DWORD)mode << 8) | (DWORD)low;
}

// Draws the liquid on the surface's pixels, in a rectangular vessel of size w x h at the origin,
// with the renderer's mode flags joined by extraFlags.
void DrawInBox(esLiquid& liquid, testsupport::DibSurface& dib, int w, int h, DWORD extraFlags = 0)
{
    eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
    esPageRender render(&graphics, nullptr, 1, 1);
    render.SetModeFlags(render.GetModeFlags() | extraFlags);
    eg_graphics::egPath path;
    path.AddRectangle(Gdiplus::Rect(0, 0, w, h));
    liquid.OnDraw(&render, path, nullptr);
}

// The classic run-time sequence, written out here to check the liquid's seeds.
int ClassicNext(unsigned& x)
{
    x = x * 214013u + 2531011u;
    return (int)((x >> 16) & 0x7FFF);
}
} // namespace

// Seed byte 7, density 2: lines every 80 units from 80 below the top, steps 80 to 319, each
// line from seeds 7001, 7002 and so on.
TEST(LiquidSurface, DashesFollowTheStoredSeedLineByLine)
{
    const RECT liquid{100, 1000, 4100, 1500};
    const auto dashes = esLiquid::SurfaceDashes(SurfaceStyle(2, 0, 2, 7), liquid);
    ASSERT_FALSE(dashes.empty());
    std::vector<esLiquid::Dash> expected;
    unsigned seed = 7001;
    for (LONG y = 1080; y < 1500; y += 80)
    {
        unsigned x = seed++;
        for (LONG at = 100; at < 4100;)
        {
            const LONG r = ClassicNext(x) % 240 + 80;
            if (r % 3 == 0) expected.push_back({y, at, at + r});
            at += r;
        }
    }
    ASSERT_EQ(expected.size(), dashes.size());
    for (size_t i = 0; i < dashes.size(); i++)
    {
        EXPECT_EQ(expected[i].y, dashes[i].y) << i;
        EXPECT_EQ(expected[i].x0, dashes[i].x0) << i;
        EXPECT_EQ(expected[i].x1, dashes[i].x1) << i;
        const LONG step = dashes[i].x1 - dashes[i].x0;
        EXPECT_GE(step, 80);
        EXPECT_LE(step, 319);
        EXPECT_EQ(0, step % 3);
    }
    EXPECT_EQ(1080, dashes.front().y);
    EXPECT_TRUE(esLiquid::SurfaceDashes(SurfaceStyle(0, 0, 2, 7), liquid).empty());
}

TEST(LiquidSurface, HatchStylesAndBandWidths)
{
    struct HatchCase
    {
        int low, style;
    } hatches[] = {{0, 0}, {5, 5}, {53, 53}, {54, 3}, {60, 3}, {255, 3}};
    for (const HatchCase& c : hatches)
        EXPECT_EQ(c.style, esLiquid::SurfaceHatchStyle(SurfaceStyle(1, 0, 3, c.low))) << c.low;

    struct BandCase
    {
        int band;
        RECT liquid;
        int allowed;
    } bands[] = {
        {0, {0, 0, 10, 10}, 1},     {1, {0, 0, 10, 10}, 1},     {5, {0, 0, 1000, 350}, 0},
        {5, {0, 0, 350, 1000}, 0}, {5, {0, 0, 401, 401}, 1},   {5, {0, 0, 400, 401}, 0},
    };
    for (const BandCase& c : bands)
        EXPECT_EQ(c.allowed, esLiquid::BandAllowsPattern(SurfaceStyle(1, c.band, 2, 0), c.liquid)) << c.band;
}

// Two drawings of a dashed surface give the same pixels, dashes show below the level, and the
// process-wide sequence goes on as if nothing had drawn.
TEST(LiquidSurface, DrawingsRepeatAndLeaveTheSharedSequenceAlone)
{
    esLiquid liquid;
    liquid.m_crLine = 0xFF000000;
    liquid.m_crFill = 0;
    liquid.m_wLevel = 1000;
    liquid.m_dwStyle = SurfaceStyle(1, 0, 2, 9);
    auto draw = [&](testsupport::DibSurface& dib) {
        dib.Fill(0xFFFFFFFF);
        DrawInBox(liquid, dib, 400, 400);
    };
    std::srand(4242);
    const int first = std::rand();
    std::srand(4242);
    testsupport::DibSurface a(400, 400), b(400, 400);
    draw(a);
    draw(b);
    EXPECT_EQ(first, std::rand());
    int dark = 0;
    for (int y = 41; y < 400; y++)
        for (int x = 0; x < 400; x++)
        {
            ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << x << "," << y;
            if (testsupport::NearColor(a.Pixel(x, y), 0xFF000000, 60)) dark++;
        }
    EXPECT_GT(dark, 100);
}

// Switching the surface to a mode without a low byte clears it; modes 2 and 3 keep theirs.
TEST(LiquidSurface, SavedStylesKeepTheLowByteOnlyForDashesAndHatch)
{
    struct Case
    {
        DWORD before, given, after;
    } cases[] = {
        {SurfaceStyle(1, 0, 3, 20), SurfaceStyle(1, 0, 1, 20), SurfaceStyle(1, 0, 1, 0)},
        {SurfaceStyle(1, 0, 3, 20), SurfaceStyle(1, 0, 4, 20), SurfaceStyle(1, 0, 4, 0)},
        {SurfaceStyle(1, 0, 1, 0), SurfaceStyle(2, 0, 3, 20), SurfaceStyle(2, 0, 3, 20)},
        {SurfaceStyle(1, 0, 1, 0), SurfaceStyle(2, 0, 2, 7), SurfaceStyle(2, 0, 2, 7)},
    };
    for (const Case& c : cases)
    {
        esLiquid liquid;
        liquid.m_dwStyle = c.before;
        esPropGroup group(ES_PROP_LIQUID);
        esPropItem* item = group.AddItem(ES_UNDO_LIQUID_STYLE, c.given);
        item->SetModifyState(0);
        liquid.SaveProp(nullptr, nullptr, &group);
        EXPECT_EQ(c.after, liquid.m_dwStyle) << std::hex << c.given;
    }
}

// Level 1 in a vessel 999 units high is less than a unit of liquid: nothing is drawn.
TEST(LiquidSurface, ALiquidBelowOneUnitDrawsNothing)
{
    esLiquid liquid;
    liquid.m_crLine = 0xFF000000;
    liquid.m_crFill = 0xFF0000FF;
    liquid.m_wLevel = 1;
    testsupport::DibSurface dib(40, 1100);
    dib.Fill(0xFFFFFFFF);
    DrawInBox(liquid, dib, 40, 999);
    for (int y = 0; y < 1100; y++)
        for (int x = 0; x < 40; x += 3) ASSERT_EQ(0xFFFFFFFFu, dib.Pixel(x, y)) << x << "," << y;
    EXPECT_EQ(999, liquid.GetHandlePoint(RECT{0, 0, 40, 999}).y);
}

// The stroke tile's pixel edge: density x 80 units at the zoom, a half pixel counting whole,
// nothing below 4 pixels or for density 0, and never beyond 2048 pixels however large.
TEST(LiquidSurface, StrokeTilesAreSizedByDensityAndZoomAndCapped)
{
    struct Case
    {
        int density;
        float pixelsPerUnit;
        int side;
    } cases[] = {
        {1, 1.0f, 80},  {4, 1.0f, 320},   {1, 0.04f, 0},    {1, 0.05f, 4},      {3, 0.0146f, 4},
        {0, 1.0f, 0},   {255, 1.0f, 2048}, {26, 1.0f, 2048}, {25, 1.0f, 2000}, {1, 1e30f, 2048},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.side, esLiquid::StrokeTileSide(SurfaceStyle(c.density, 0, 1, 0), c.pixelsPerUnit))
            << c.density << " at " << c.pixelsPerUnit;
}

// Density 4 at one pixel a unit: 320-pixel tiles of three 50-unit strokes, (0, 0)-(160, 0),
// (160, 160)-(320, 160) and (0, 320)-(160, 320), repeated from the liquid's corner.
TEST(LiquidSurface, StrokeTilesRepeatFromTheLiquidsCorner)
{
    esLiquid liquid;
    liquid.m_crLine = 0xFF000000;
    liquid.m_wLevel = 1000;
    liquid.m_dwStyle = SurfaceStyle(4, 0, 1, 0);
    testsupport::DibSurface dib(640, 640);
    dib.Fill(0xFFFFFFFF);
    DrawInBox(liquid, dib, 640, 640);
    auto dark = [&](int x, int y) { return testsupport::NearColor(dib.Pixel(x, y), 0xFF000000, 40); };
    auto white = [&](int x, int y) { return testsupport::NearColor(dib.Pixel(x, y), 0xFFFFFFFF, 40); };
    EXPECT_TRUE(dark(80, 10));
    EXPECT_TRUE(white(240, 10) || dark(240, 10)) << "the surface line runs along the top";
    EXPECT_TRUE(dark(240, 160));
    EXPECT_TRUE(white(80, 160));
    EXPECT_TRUE(dark(560, 160)) << "the next tile across";
    EXPECT_TRUE(white(400, 160));
    EXPECT_TRUE(dark(80, 330));
    EXPECT_TRUE(white(240, 330));
    EXPECT_TRUE(dark(240, 480)) << "the next tile down";
    EXPECT_TRUE(white(240, 250));

    // Density 0 draws no tiles, only the surface line.
    liquid.m_dwStyle = SurfaceStyle(0, 0, 1, 0);
    testsupport::DibSurface none(640, 640);
    none.Fill(0xFFFFFFFF);
    DrawInBox(liquid, none, 640, 640);
    EXPECT_EQ(0, none.Count(0xFF000000, 0, 100, 640, 640));
}

// The four surface modes side by side, each a vessel half full: a picture a person can open.
TEST(LiquidSurface, TheFourSurfacesDrawInsideTheLiquid)
{
    testsupport::DibSurface dib(4 * 420, 420);
    dib.Fill(0xFFFFFFFF);
    const DWORD styles[] = {SurfaceStyle(2, 0, 1, 0), SurfaceStyle(1, 0, 2, 7), SurfaceStyle(1, 0, 3, 5),
                            SurfaceStyle(1, 0, 4, 0)};
    for (int i = 0; i < 4; i++)
    {
        esLiquid liquid;
        liquid.m_crLine = 0xFF000080;
        liquid.m_crFill = 0xFFB0D0FF;
        liquid.m_wLevel = 500;
        liquid.m_dwStyle = styles[i];
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, 1, 1);
        eg_graphics::egPath path;
        path.AddEllipse(Gdiplus::Rect(i * 420 + 10, 10, 400, 400));
        liquid.OnDraw(&render, path, nullptr);
        // Above the level nothing; below it the body colour or the pattern's.
        EXPECT_EQ(0xFFFFFFFFu, dib.Pixel(i * 420 + 210, 150)) << i;
        EXPECT_NE(0xFFFFFFFFu, dib.Pixel(i * 420 + 210, 300)) << i;
        // Pixels that are neither the body's colour (the commonest one) nor close to it.
        std::map<DWORD, int> colours;
        for (int y = 240; y < 360; y++)
            for (int x = i * 420 + 110; x < i * 420 + 310; x++) colours[dib.Pixel(x, y)]++;
        DWORD body = 0;
        for (const auto& [colour, count] : colours)
            if (count > colours[body]) body = colour;
        int patterned = 0;
        for (const auto& [colour, count] : colours)
            if (!testsupport::NearColor(colour, body, 40)) patterned += count;
        if (i == 3)
            EXPECT_EQ(0, patterned) << "mode 4 draws no pattern";
        else
            EXPECT_GT(patterned, 200) << i;
    }
    std::filesystem::create_directories(testsupport::OutputDir() + "/brushes");
    dib.SavePng(testsupport::OutputDir() + "/brushes/liquids.png");
}

// The liquid's height: trunc(height x level / 1000), nothing for level 0; a seed from the clock
// follows the classic sequence's first value (38 after seed 0, 41 after seed 1) modulo 255, and a
// liquid made with random dashes takes a fresh one without moving the process-wide sequence.
TEST(LiquidSurface, HeightsAndFreshSeeds)
{
    struct Case
    {
        WORD level;
        int height, expected;
    } cases[] = {{500, 1000, 500}, {1, 999, 0}, {0, 1000, 0}, {1000, 350, 350}, {500, 1001, 500}, {333, 3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, esFluid(0, 0, 0, c.level).compute(c.height)) << c.level << " of " << c.height;

    EXPECT_EQ(38, esLiquid::SeedFromTicks(0));
    EXPECT_EQ(41, esLiquid::SeedFromTicks(1));
    for (DWORD ticks : {7u, 1000u, 0xFFFFFFFFu}) EXPECT_LT(esLiquid::SeedFromTicks(ticks), 255) << ticks;

    std::srand(99);
    const int first = std::rand();
    std::srand(99);
    esPropGroup group(ES_PROP_LIQUID);
    group.AddItem(ES_UNDO_LIQUID_STYLE, SurfaceStyle(2, 0, 2, 0xFF));
    esLiquid dashed(&group);
    EXPECT_EQ(first, std::rand()) << "the shared sequence moved";
    EXPECT_LT(dashed.m_dwStyle & 0xFF, 255u) << "no fresh seed";
    EXPECT_EQ(SurfaceStyle(2, 0, 2, 0), dashed.m_dwStyle & ~0xFFu);
    esPropGroup hatch(ES_PROP_LIQUID);
    hatch.AddItem(ES_UNDO_LIQUID_STYLE, SurfaceStyle(1, 0, 3, 0xFF));
    EXPECT_EQ(SurfaceStyle(1, 0, 3, 0xFF), esLiquid(&hatch).m_dwStyle) << "a hatch keeps its style";
}

// Tool pictures sketch the liquid: its body and surface line, never the pattern.
TEST(LiquidSurface, ToolModeSketchesWithoutThePattern)
{
    esLiquid liquid(0xFF000000, 0xFF0000FF, SurfaceStyle(1, 0, 2, 9), 500);
    testsupport::DibSurface dib(400, 400);
    dib.Fill(0xFFFFFFFF);
    DrawInBox(liquid, dib, 400, 400, ES_MODE_TOOL);
    EXPECT_EQ(0xFFFFFFFFu, dib.Pixel(200, 150));
    EXPECT_TRUE(testsupport::NearColor(dib.Pixel(200, 300), 0xFF0000FF, 8)) << std::hex << dib.Pixel(200, 300);
    EXPECT_EQ(0, dib.Count(0xFF000000, 0, 210, 400, 400)) << "no dashes in a sketch";
    EXPECT_GT(dib.Count(0xFF000000, 0, 198, 400, 203), 0) << "the surface line";
}

// The property page's parts of the pattern: the fill's alpha, density, band width and (mode 3)
// hatch style come out; changed ones go into the style word (and the fill colour) with one
// record each, and a hatch style item does nothing outside mode 3.
TEST(LiquidSurface, ThePatternPartsTravelThroughTheirOwnItems)
{
    esLiquid hatch(0xFF000000, 0x800000FF, SurfaceStyle(4, 3, 3, 20), 500);
    esPropGroup shown(ES_PROP_LIQUID);
    hatch.LoadProp(&shown);
    struct Item
    {
        WORD id;
        int value;
    } items[] = {{ES_PROP_LIQUID_FILL_ALPHA, 0x80}, {ES_PROP_LIQUID_DENSITY, 4}, {ES_PROP_LIQUID_BAND, 3},
                 {ES_PROP_LIQUID_HATCH, 20}};
    for (const Item& i : items)
    {
        ASSERT_NE(nullptr, shown.Find(i.id)) << i.id;
        EXPECT_EQ(i.value, shown.Find(i.id)->GetIntValue()) << i.id;
    }
    esLiquid dashes(0xFF000000, 0, SurfaceStyle(1, 0, 2, 7), 500);
    esPropGroup noHatch(ES_PROP_LIQUID);
    dashes.LoadProp(&noHatch);
    EXPECT_EQ(nullptr, noHatch.Find(ES_PROP_LIQUID_HATCH)) << "a hatch style only for mode 3";

    struct Case
    {
        DWORD style;
        WORD id;
        int value;
        DWORD after;
    } cases[] = {
        {SurfaceStyle(4, 3, 3, 20), ES_PROP_LIQUID_DENSITY, 9, SurfaceStyle(9, 3, 3, 20)},
        {SurfaceStyle(4, 3, 3, 20), ES_PROP_LIQUID_BAND, 1, SurfaceStyle(4, 1, 3, 20)},
        {SurfaceStyle(4, 3, 3, 20), ES_PROP_LIQUID_HATCH, 7, SurfaceStyle(4, 3, 3, 7)},
        {SurfaceStyle(1, 0, 2, 7), ES_PROP_LIQUID_HATCH, 9, SurfaceStyle(1, 0, 2, 7)},
        {SurfaceStyle(4, 3, 3, 20), ES_PROP_LIQUID_DENSITY, 4, SurfaceStyle(4, 3, 3, 20)},
    };
    for (const Case& c : cases)
    {
        esLiquid liquid(0xFF000000, 0, c.style, 500);
        esPropGroup group(ES_PROP_LIQUID);
        group.AddItem(c.id, c.value)->SetModifyState(0);
        liquid.SaveProp(nullptr, nullptr, &group);
        EXPECT_EQ(c.after, liquid.m_dwStyle) << c.id << " = " << c.value;
    }

    esLiquid faded(0xFF000000, 0xFF0000FF, SurfaceStyle(1, 0, 4, 0), 500);
    esPropGroup alpha(ES_PROP_LIQUID);
    alpha.AddItem(ES_PROP_LIQUID_FILL_ALPHA, 0x40)->SetModifyState(0);
    faded.SaveProp(nullptr, nullptr, &alpha);
    EXPECT_EQ(0x40u, esColorSet::GetAlpha(faded.m_crFill));
}
