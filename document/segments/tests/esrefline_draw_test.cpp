// Guide lines as the view shows them: the coordinate origin by its kind, the second origin, and
// the lines drawn across the visible clip one unit past their position, solid or dashed.
#include <gtest/gtest.h>

#include "document/canvas/escanvas.h"
#include "document/core/esrender.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/segments/esrefline.h"
#include "document/testing/pages_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
const DWORD kWhite = 0xFFFFFFFF;
const DWORD kBlue = 0xFF0000FF;

struct Surface
{
    testsupport::DibSurface dib{120, 100};
    eg_gui::GDC dc{dib.dc()};
    Surface() { dib.Fill(kWhite); }
    bool Blue(int x, int y) const { return (dib.Pixel(x, y) & 0xFFFFFF) == 0x0000FF; }
};
} // namespace

// Kinds 0 to 4 name the corners and the centre of the page's client area, kind 5 the stored
// point; without a page the stored point whatever the kind; an unknown kind acts as 0.
TEST(GuideLineOrigin, TheKindNamesACornerTheCentreOrTheStoredPoint)
{
    doctest::Pages pages({1});
    esDocPage* page = pages.page(0);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetMstPage(), nullptr);
    const SIZE size = page->GetMstPage()->GetPageClientSize();
    ASSERT_GT(size.cx, 0);
    const float w = (float)size.cx, h = (float)size.cy;
    esRefLine lines(nullptr);
    lines.SetOrigin(123, 456);
    const struct
    {
        DWORD kind;
        float x, y;
    } cases[] = {{0, 0, 0}, {1, w, 0}, {2, 0, h}, {3, w, h}, {4, w / 2, h / 2}, {5, 123, 456}, {9, 0, 0}};
    for (const auto& c : cases)
    {
        lines.SetRefLine(ES_REFLINE_ARROWS | c.kind);
        const Gdiplus::PointF o = lines.GetCurrentOrigin(page);
        EXPECT_FLOAT_EQ(o.X, c.x) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(o.Y, c.y) << "kind " << c.kind;
        const Gdiplus::PointF none = lines.GetCurrentOrigin(nullptr);
        EXPECT_FLOAT_EQ(none.X, 123) << "no page, kind " << c.kind;
    }
}

// The second origin is handed out only while it is switched on, and is the stored point.
TEST(GuideLineOrigin, TheSecondOriginIsTheStoredPointWhileSwitchedOn)
{
    esRefLine lines(nullptr);
    lines.SetOrigin(10, 20);
    EXPECT_EQ(lines.GetOtherOrg(), nullptr);
    lines.SetOtherOrg(1);
    ASSERT_NE(lines.GetOtherOrg(), nullptr);
    EXPECT_FLOAT_EQ(lines.GetOtherOrg()->X, 10);
    EXPECT_FLOAT_EQ(lines.GetOtherOrg()->Y, 20);
}

// A horizontal line at y crosses the whole clip at y + 1, a vertical one at x + 1; a dashed
// style leaves gaps; without lines nothing is drawn.
TEST(GuideLineDrawing, LinesCrossTheClipOnePastTheirPositionSolidOrDashed)
{
    esRefLine lines(nullptr);
    {
        Surface s;
        esRender render(&s.dc, nullptr);
        lines.DrawRefline(&render, kBlue, 0);
        render.ReleaseGraphics();
        EXPECT_EQ(s.dib.CountNot(kWhite), 0) << "no lines";
    }
    // Ten pixels a unit: the line at 3 lies at 40 pixels, ten wide.
    lines.SetLines(1, {3});
    lines.SetLines(0, {5});
    auto draw = [&](WORD dash, const char* name) {
        auto s = std::make_unique<Surface>();
        esRender render(&s->dc, nullptr);
        render.SetGraphicsMode(10.0f, 0, 0);
        lines.DrawRefline(&render, kBlue, dash);
        render.ReleaseGraphics();
        s->dib.SavePng(testsupport::OutputDir() + "/guide_lines_" + name + ".png");
        return s;
    };
    auto solid = draw(0, "solid");
    int row = 0, column = 0;
    for (int x = 0; x < 120; x++) row += solid->Blue(x, 40);
    for (int y = 0; y < 100; y++) column += solid->Blue(60, y);
    EXPECT_EQ(row, 120) << "across the whole clip, at y + 1";
    EXPECT_EQ(column, 100);
    EXPECT_FALSE(solid->Blue(10, 30)) << "not at y";
    EXPECT_FALSE(solid->Blue(50, 10)) << "not at x";

    auto dashed = draw(2, "dashed");
    int dashedRow = 0;
    for (int x = 0; x < 120; x++) dashedRow += dashed->Blue(x, 40);
    EXPECT_GT(dashedRow, 10);
    EXPECT_LT(dashedRow, 110) << "gaps in the dashed line";
}
