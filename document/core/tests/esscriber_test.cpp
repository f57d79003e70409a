// The scriber's numbered dash styles: the table itself, and pens that take it (by their dash
// state and by the runs of a drawn line).
#include <gtest/gtest.h>

#include "document/brushes/esscriber.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

#include <climits>
#include <vector>

TEST(ScriberDashes, EveryStyleHasItsPatternAndOthersNone)
{
    // Dash and gap lengths in pen widths; styles outside 1..14 (0 is solid) have none.
    const std::vector<float> table[] = {
        {},
        {1, 2},
        {1, 4},
        {4, 3},
        {8, 3.3f},
        {12, 3.6f},
        {16, 4},
        {10, 3, 2, 3},
        {20, 3.5f, 2.5f, 3.5f},
        {40, 4, 3, 4},
        {80, 4.5f, 3.5f, 4.5f},
        {160, 5, 4, 5},
        {20, 3, 2, 3, 2, 3},
        {40, 4, 3, 4, 3, 4},
        {80, 5, 4, 5, 4, 5},
        {},
    };
    for (int style = 0; style < 16; style++)
    {
        int count = -1;
        const float* pattern = esScriber::GetPenDash(style, count);
        ASSERT_EQ((int)table[style].size(), count) << style;
        EXPECT_EQ(table[style].empty(), pattern == nullptr) << style;
        if (pattern)
        {
            EXPECT_EQ(table[style], std::vector<float>(pattern, pattern + count)) << style;
        }
    }
    for (int style : {-1, 100, INT_MIN})
    {
        int count = 7;
        EXPECT_EQ(nullptr, esScriber::GetPenDash(style, count)) << style;
        EXPECT_EQ(0, count) << style;
    }
}

TEST(ScriberDashes, PensTakeTheCustomPatternOrBecomeSolid)
{
    for (int style = 1; style <= 14; style++)
    {
        eg_graphics::egPen pen(0xFF000000, 2);
        esScriber::SetPenDash(&pen, style);
        int count = 0;
        esScriber::GetPenDash(style, count);
        EXPECT_EQ(Gdiplus::DashStyleCustom, pen.GetDashStyle()) << style;
        EXPECT_EQ(count, pen.GetDashPatternCount()) << style;
    }
    // A style without a pattern makes an already dashed pen solid.
    for (int style : {0, 15, -3})
    {
        eg_graphics::egPen pen(0xFF000000, 2);
        pen.SetDashStyle(Gdiplus::DashStyleDot);
        esScriber::SetPenDash(&pen, style);
        EXPECT_EQ(Gdiplus::DashStyleSolid, pen.GetDashStyle()) << style;
        EXPECT_EQ(0, pen.GetDashPatternCount()) << style;
    }
    esScriber::SetPenDash(nullptr, 3); // no pen, nothing to do
}

TEST(ScriberDashes, ALineDrawnWithStyleThreeRunsFourOnThreeOffInPenWidths)
{
    testsupport::DibSurface surface(200, 20);
    surface.Fill(0xFFFFFFFF);
    {
        eg_graphics::egGraphics graphics(surface.dc(), 1.0f, 1.0f, eg_gi::egDeviceGdiplus);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
        eg_graphics::egPen pen(0xFF000000, 2);
        esScriber::SetPenDash(&pen, 3);
        graphics.DrawLine(&pen, 0.0f, 10.0f, 200.0f, 10.0f);
        static_cast<Gdiplus::Graphics*>(graphics.GetNativeObject())->Flush(Gdiplus::FlushIntentionSync);
    }
    surface.SavePng(testsupport::OutputDir() + "/scriber_dash_style3.png");
    // Runs of ink and of paper along the line's middle row: 8 and 6 pixels at width 2.
    std::vector<int> runs;
    bool ink = false;
    for (int x = 0; x < 200; x++)
    {
        const bool dark = testsupport::NearColor(surface.Pixel(x, 10), 0xFF000000, 100);
        if (x == 0 || dark != ink) runs.push_back(0);
        ink = dark;
        runs.back()++;
    }
    ASSERT_GE(runs.size(), 20u);
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(0, 10), 0xFF000000, 100));
    // Inner runs only: the last one is cut by the surface's edge.
    for (size_t i = 0; i + 1 < runs.size(); i++) EXPECT_NEAR(i % 2 == 0 ? 8 : 6, runs[i], 1) << i;
}
