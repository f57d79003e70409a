// The liquid's surface patterns: where the random dashes fall for a stored seed, the hatch
// style, when the band width allows a pattern, and drawings that neither vary nor disturb the
// process-wide random sequence.
#include <gtest/gtest.h>

#include "document/brushes/esliquid.h"
#include "document/core/esprop.h"
#include "document/core/espagerender.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

#include <cstdlib>
#include <vector>

namespace
{
DWORD SurfaceStyle(int density, int band, int mode, int low)
{
    return ((DWORD)density << 24) | ((DWORD)band << 16) | ((DWORD)mode << 8) | (DWORD)low;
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
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, 1, 1);
        eg_graphics::egPath path;
        path.AddRectangle(Gdiplus::Rect(0, 0, 400, 400));
        liquid.OnDraw(&render, path, nullptr);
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
    {
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, 1, 1);
        eg_graphics::egPath path;
        path.AddRectangle(Gdiplus::Rect(0, 0, 40, 999));
        liquid.OnDraw(&render, path, nullptr);
    }
    for (int y = 0; y < 1100; y++)
        for (int x = 0; x < 40; x += 3) ASSERT_EQ(0xFFFFFFFFu, dib.Pixel(x, y)) << x << "," << y;
    EXPECT_EQ(999, liquid.GetHandlePoint(RECT{0, 0, 40, 999}).y);
}
