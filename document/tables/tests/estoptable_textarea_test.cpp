// The text area's outline over an off-screen surface: the dashed orange rectangle, and the show
// bits it sets that let the guide pens draw afterwards on the active page.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "document/core/esrender.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "testsupport/testsupport.h"

namespace
{
// A top table whose width the test sets (the layout sets it in the program).
struct SizedTopTable : esTopTable
{
    explicit SizedTopTable(LONG width) { m_nWidth = width; }
};

// A 200 x 150 surface, one unit a pixel, and a text area from (20, 30) of 150 x 100.
struct TextAreaSurface
{
    esStyleSheet sheet{nullptr};
    SizedTopTable table{150};
    testsupport::DibSurface surface{200, 150};
    eg_gui::GDC dc{surface.dc()};
    TextAreaSurface()
    {
        surface.Fill(0xFFFFFFFF);
        table.m_nX = 20;
        table.m_nY = 30;
        table.SetPageHeight(100);
    }
};

bool IsOrange(DWORD p)
{
    const int r = testsupport::Channel(p, 16), g = testsupport::Channel(p, 8), b = testsupport::Channel(p, 0);
    return r > 230 && g > 150 && g < 230 && b < 180;
}

int Count(const testsupport::DibSurface& s, int left, int top, int right, int bottom, bool (*test)(DWORD))
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            n += test(s.Pixel(x, y)) ? 1 : 0;
    return n;
}

bool NotWhite(DWORD p)
{
    return (p & 0xFFFFFF) != 0xFFFFFF;
}
} // namespace

// The outline is dashed along the area's edges, and nothing is drawn inside it.
TEST(TextAreaRect, DrawsADashedOrangeOutline)
{
    TextAreaSurface f;
    {
        esRender render(&f.dc, &f.sheet);
        f.table.DrawTextAreaRect(&render);
        render.ReleaseGraphics();
    }
    const int top = Count(f.surface, 22, 28, 168, 33, IsOrange);
    EXPECT_GT(top, 40) << "the top edge";
    EXPECT_LT(top, 146 * 2) << "dashed, not solid";
    EXPECT_GT(Count(f.surface, 17, 32, 23, 128, IsOrange), 30) << "the left edge";
    EXPECT_GT(Count(f.surface, 167, 32, 173, 128, IsOrange), 30) << "the right edge";
    EXPECT_GT(Count(f.surface, 22, 127, 168, 133, IsOrange), 40) << "the bottom edge";
    EXPECT_EQ(Count(f.surface, 25, 35, 165, 125, NotWhite), 0) << "inside";
}

// After the outline a guide line (pen kind 0) on the active page draws; the render's mode word
// is left as it was. Without the outline the same line draws nothing.
TEST(TextAreaRect, LetsGuideLinesDrawAfterIt)
{
    for (const bool outlined : {false, true})
    {
        TextAreaSurface f;
        DWORD mode = 0, shown = 0;
        {
            esRender render(&f.dc, &f.sheet);
            render.SetActiveGPage(render.GetPageIndex());
            mode = render.GetModeFlags();
            if (outlined) f.table.DrawTextAreaRect(&render);
            EXPECT_EQ(render.GetModeFlags(), mode) << "no mode bits";
            shown = render.GetShowFlags();
            render.DrawLine(0, 0xFF000000, 1, 40, 70, 150, 70);
            render.ReleaseGraphics();
        }
        const int guide = Count(f.surface, 40, 67, 151, 74, NotWhite);
        if (outlined)
        {
            EXPECT_EQ(shown & 0xA00000, 0xA00000u);
            EXPECT_GT(guide, 20) << "the guide line shows";
            EXPECT_LT(guide, 111 * 2) << "dashed";
        }
        else
            EXPECT_EQ(guide, 0) << "no guide without the show bits";
    }
}

// The top edge, one pixel wide, runs in dashes of 6 pixels with gaps of 3, in the orange at half
// opacity over the white paper.
TEST(TextAreaRect, TheDashesAreSixOnAndThreeOffInHalfOpaqueOrange)
{
    TextAreaSurface f;
    {
        esRender render(&f.dc, &f.sheet);
        f.table.DrawTextAreaRect(&render);
        render.ReleaseGraphics();
    }
    // The row of the top edge: the one with the most orange.
    int row = -1, most = 0;
    for (int y = 26; y < 35; ++y)
        if (const int n = Count(f.surface, 20, y, 171, y + 1, IsOrange); n > most) most = n, row = y;
    ASSERT_GE(row, 0);
    EXPECT_EQ(Count(f.surface, 22, row - 1, 168, row, IsOrange) + Count(f.surface, 22, row + 1, 168, row + 2, IsOrange),
              0)
        << "one pixel wide";
    std::vector<std::pair<bool, int>> runs;
    for (int x = 24; x < 166; ++x)
    {
        const bool on = IsOrange(f.surface.Pixel(x, row));
        if (runs.empty() || runs.back().first != on)
            runs.push_back({on, 1});
        else
            ++runs.back().second;
    }
    // The first and last runs may be cut by the window; every inner one is whole.
    ASSERT_GT(runs.size(), 20u);
    for (size_t i = 1; i + 1 < runs.size(); ++i)
        EXPECT_EQ(runs[i].second, runs[i].first ? 6 : 3) << "run " << i << (runs[i].first ? " on" : " off");
    // 0x7FFF7F00 over white: red stays full, green and blue come half way to white.
    const DWORD p = f.surface.Pixel(24 + runs[0].second + runs[1].second, row);
    EXPECT_NEAR(testsupport::Channel(p, 16), 255, 2);
    EXPECT_NEAR(testsupport::Channel(p, 8), 191, 4);
    EXPECT_NEAR(testsupport::Channel(p, 0), 128, 4);
}
