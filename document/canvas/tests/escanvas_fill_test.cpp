// The paint bucket over a canvas: the region the outlines close around a point becomes a filled
// path, once per brush and series; undone back to the bytes.
#include <gtest/gtest.h>

#include <vector>

#include "document/canvas/escanvas.h"
#include "document/canvas/tests/canvaspage_fixture.h"
#include "document/canvas/tests/canvasstore_fixture.h"
#include "document/canvas/tests/canvasundo_fixture.h"
#include "document/core/epgeometry.h"
#include "document/core/esbrushinfo.h"
#include "document/shapes/esshapepath.h"

namespace
{
struct FillPage : CanvasPathPage
{
    // An outlined square without a fill.
    esShapePath* Square(int x, int y, int side)
    {
        esShapePath* s = SquarePath(x, y, side);
        s->GetPenInfo()->m_crColor = 0xFF000000;
        s->GetPenInfo()->m_nWidth = 20;
        Layer()->AddItem(s, 1);
        return s;
    }
};
} // namespace

// Inside a square's outline the region is the square: a new path of the brush, at the bottom
// under the outlines since no filled shape holds the point. The same point and brush again fill nothing; outside every outline, off
// the canvas or with no fill nothing comes either.
TEST(CanvasFill, TheRegionAroundThePointBecomesAFilledPathAboveItsShape)
{
    FillPage page;
    esShapePath* low = page.Square(1000, 1000, 4000);
    esShapePath* high = page.Square(20000, 1000, 4000);
    CanvasUndo undo;
    page.Layer()->GetID(0);
    low->GetID(0);
    high->GetID(0);
    const std::vector<BYTE> before = Stored(*page.Layer());
    esBrushInfo red(0xFFFF0000);
    esShapeBase* made = page.Layer()->CreateFillRgn(zPoint(3000, 3000), &red, 1, 0);
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->isKindOf(esShapePath::ID()));
    auto* region = static_cast<esShapePath*>(made);
    EXPECT_EQ(page.Order(), (std::vector<esShapeBase*>{region, low, high}));
    ASSERT_NE(region->GetBrush(), nullptr);
    const zRect box = region->GetSolidRect(1);
    EXPECT_NEAR(box.left, 1000, 40);
    EXPECT_NEAR(box.right, 5000, 40);
    EXPECT_NEAR(box.top, 1000, 40);
    EXPECT_NEAR(box.bottom, 5000, 40);
    EXPECT_EQ(page.Layer()->CreateFillRgn(zPoint(3000, 3000), &red, 1, 0), nullptr) << "filled already";

    esBrushInfo none;
    none.Clear();
    const struct
    {
        POINT at;
        esBrushInfo* brush;
        const char* what;
    } misses[] = {
        {{12000, 3000}, &red, "between the outlines"},
        {{-90000, 3000}, &red, "off the canvas"},
        {{22000, 3000}, &none, "no fill"},
    };
    for (const auto& m : misses)
        EXPECT_EQ(page.Layer()->CreateFillRgn(zPoint(m.at.x, m.at.y), m.brush, 1, 0), nullptr) << m.what;
    EXPECT_EQ(page.Order().size(), 3u);
    EXPECT_EQ(UndoRedo(undo.open.undo, *page.Layer()).undone, before);
}

// After the series ends the region is an ordinary filled path; Shift's recolouring gives a hit
// filled path the new brush instead of a region over it.
TEST(CanvasFill, AnEndedSeriesAndRecolouringTreatTheRegionAsAShape)
{
    FillPage page;
    page.Square(1000, 1000, 4000);
    CanvasUndo undo;
    esBrushInfo red(0xFFFF0000), blue(0xFF0000FF);
    auto* region = static_cast<esShapePath*>(page.Layer()->CreateFillRgn(zPoint(3000, 3000), &red, 1, 0));
    ASSERT_NE(region, nullptr);
    EXPECT_NE(region->m_dwFlags & 0x80000000u, 0u);
    page.Layer()->InitCreateRgn();
    EXPECT_EQ(region->m_dwFlags & 0x80000000u, 0u);
    EXPECT_EQ(page.Layer()->CreateFillRgn(zPoint(3000, 3000), &blue, 1, 1), region);
    esBrushInfo now;
    now.Clear();
    ASSERT_TRUE(region->GetBrushInfo(&now));
    EXPECT_TRUE(now.IsEqual(&blue));
    EXPECT_EQ(page.Order().size(), 2u);
}

// Two squares side by side filled one after the other with one brush: the second region grows
// into the first, so one filled path covers both; another brush or the series ended keeps them
// apart. Undone back to the bytes.
TEST(CanvasFill, ASecondRegionOfTheSameBrushBesideTheFirstGrowsIntoOne)
{
    FillPage page;
    esShapePath* left = page.Square(1000, 1000, 4000);
    esShapePath* right = page.Square(5000, 1000, 4000);
    CanvasUndo undo;
    page.Layer()->GetID(0);
    left->GetID(0);
    right->GetID(0);
    const std::vector<BYTE> before = Stored(*page.Layer());
    esBrushInfo red(0xFFFF0000);
    ASSERT_NE(page.Layer()->CreateFillRgn(zPoint(3000, 3000), &red, 1, 0), nullptr);
    esShapeBase* made = page.Layer()->CreateFillRgn(zPoint(7000, 3000), &red, 1, 0);
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->isKindOf(esShapePath::ID()));
    auto* united = static_cast<esShapePath*>(made);
    EXPECT_EQ(page.Order(), (std::vector<esShapeBase*>{united, left, right})) << "one region in place of two";
    EXPECT_TRUE(united->IsRgnClicked(tag_POINTD{3000, 3000}));
    EXPECT_TRUE(united->IsRgnClicked(tag_POINTD{7000, 3000}));
    EXPECT_FALSE(united->IsRgnClicked(tag_POINTD{5000, 6000}));
    const zRect box = united->GetSolidRect(1);
    EXPECT_NEAR(box.left, 1000, 40);
    EXPECT_NEAR(box.right, 9000, 40);
    EXPECT_NE(united->m_dwFlags & 0x80000000u, 0u);
    EXPECT_EQ(UndoRedo(undo.open.undo, *page.Layer()).undone, before);
}

TEST(CanvasFill, AnotherBrushOrNoMergingKeepsTheRegionsApart)
{
    for (int mode = 0; mode < 2; ++mode)
    {
        FillPage page;
        page.Square(1000, 1000, 4000);
        page.Square(5000, 1000, 4000);
        CanvasUndo undo;
        esBrushInfo red(0xFFFF0000), blue(0xFF0000FF);
        ASSERT_NE(page.Layer()->CreateFillRgn(zPoint(3000, 3000), &red, 1, 0), nullptr);
        ASSERT_NE(page.Layer()->CreateFillRgn(zPoint(7000, 3000), mode ? &blue : &red, mode ? 1 : 0, 0), nullptr);
        EXPECT_EQ(page.Order().size(), 4u) << (mode ? "another brush" : "no merging");
    }
}
