// A shape box drawn as a preview into a cell of a device context.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/zsystem.h"
#include "document/segments/essegrect.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esshapeline.h"
#include "document/testing/drawfigures_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
const DWORD kWhite = 0xFFFFFFFF;

using shapetest::RectLine;

// The box around every pixel that is not white; left > right when there is none.
RECT Inked(const testsupport::DibSurface& s)
{
    RECT r{s.width(), s.height(), -1, -1};
    for (int y = 0; y < s.height(); y++)
        for (int x = 0; x < s.width(); x++)
            if (!testsupport::NearColor(s.Pixel(x, y), kWhite, 40))
            {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x);
                r.bottom = std::max<LONG>(r.bottom, y);
            }
    return r;
}

// Draws box into a white surface of w x h through OnDraw over target.
int Preview(esShapeBox& box, testsupport::DibSurface& s, RECT target, int wideCell, int byHeight)
{
    s.Fill(kWhite);
    eg_gui::GDC gdc(s.dc());
    box.OnDraw(&gdc, &target, nullptr, wideCell, byHeight);
    return s.CountNot(kWhite, 40);
}

// Fixes the screen dpi for the preview's scale limit; puts the screen's back.
struct Dpi96
{
    Dpi96() { zApiSetDIP(96); }
    ~Dpi96() { zApiSetDIP(0); }
};
} // namespace

// A symbol twice as wide as high fits a cell of the same shape, centred both ways, and leaves
// the device context as it found it.
TEST(ShapeBoxPreview, ASymbolIsDrawnCentredInItsCell)
{
    Dpi96 dpi;
    // Where the symbol lies in its own space does not matter.
    for (const RECT content : {RECT{0, 0, 4000, 2000}, RECT{1000, 3000, 5000, 5000}})
    {
        esShapeBox box;
        box.AddItem(RectLine(content));
        testsupport::DibSurface s(100, 50);
        ASSERT_GT(Preview(box, s, {0, 0, 100, 50}, 0, 0), 0) << content.left;
        if (content.left == 0) s.SavePng(testsupport::OutputDir() + "/shapebox_preview.png");
        const RECT ink = Inked(s);
        // 4000 units at 192/10000 pixels each: about 77 pixels wide and 38 high.
        EXPECT_NEAR(ink.right - ink.left, 77, 3) << content.left;
        EXPECT_NEAR(ink.bottom - ink.top, 38, 3) << content.left;
        EXPECT_NEAR(ink.left, 100 - 1 - ink.right, 3) << "left " << ink.left << " right " << ink.right;
        EXPECT_NEAR(ink.top, 50 - 1 - ink.bottom, 3) << "top " << ink.top << " bottom " << ink.bottom;

        eg_gui::GDC gdc(s.dc());
        EXPECT_EQ(gdc.GetMapMode(), MM_TEXT);
        EXPECT_EQ(gdc.GetViewportOrg().x, 0);
        EXPECT_EQ(gdc.GetWindowOrg().x, 0);
    }
}

// Where no scale results the preview draws nothing and does not fail: an empty cell, a box
// under 100 units both ways, a fit by height of content without height, and content so large
// that its scale comes out 0.
TEST(ShapeBoxPreview, NothingIsDrawnWhereNoScaleResults)
{
    Dpi96 dpi;
    struct Case
    {
        const char* what;
        RECT content;
        RECT target;
        int wideCell;
        int byHeight;
    };
    const Case cases[] = {
        {"empty cell", {0, 0, 4000, 2000}, {10, 10, 10, 10}, 0, 0},
        {"cell without height", {0, 0, 4000, 2000}, {0, 0, 100, 0}, 0, 1},
        {"tiny box", {0, 0, 99, 99}, {0, 0, 100, 50}, 0, 0},
        {"flat content by height", {0, 0, 4000, 50}, {0, 0, 100, 50}, 0, 1},
        {"huge content by height", {0, 0, 1000, 100000000}, {0, 0, 100, 50}, 0, 1},
    };
    for (const Case& c : cases)
    {
        esShapeBox box;
        box.AddItem(RectLine(c.content));
        testsupport::DibSurface s(100, 50);
        EXPECT_EQ(Preview(box, s, c.target, c.wideCell, c.byHeight), 0) << c.what;
    }
    esShapeBox empty;
    testsupport::DibSurface s(100, 50);
    EXPECT_EQ(Preview(empty, s, {0, 0, 100, 50}, 0, 0), 0);
}

// Fitting by height keeps the content at the left of the cell and fills its height.
TEST(ShapeBoxPreview, FittingByHeightKeepsTheContentAtTheLeft)
{
    Dpi96 dpi;
    esShapeBox box;
    box.AddItem(RectLine({0, 0, 2000, 4000}));
    testsupport::DibSurface s(100, 50);
    ASSERT_GT(Preview(box, s, {0, 0, 100, 50}, 1, 1), 0);
    const RECT ink = Inked(s);
    EXPECT_LE(ink.left, 2);
    EXPECT_NEAR(ink.top, 50 - 1 - ink.bottom, 3);
    // 4000 units at the screen's 96/10000 pixels each.
    EXPECT_NEAR(ink.bottom - ink.top, 38, 2);
}
