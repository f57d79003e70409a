#include <gtest/gtest.h>
#include <vector>
#include "document/core/esrender.h"
#include "document/formula/esbezierbox.h"
#include "document/testing/formula_fixture.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace formulatest;

namespace
{
// A render on a 200 x 200 DIB at one logical unit a pixel.
struct Surface
{
    testsupport::DibSurface dib{200, 200};
    eg_gui::GDC dc{dib.dc()};
    Surface() { dib.Fill(0xFFFFFFFF); }
};

bool Inked(const Surface& s, int x, int y)
{
    return s.dib.Pixel(x, y) != 0xFFFFFFFF;
}

// The scene items a subject received, by kind: P pen, B brush, G geometry.
std::string Kinds(const elfSubject& subject)
{
    std::string kinds;
    for (int i = 0; i < subject.GetCount(); i++)
    {
        const elfItem* item = subject.GetAt(i);
        kinds += dynamic_cast<const elfPen*>(item) ? 'P' : dynamic_cast<const elfSolidBrush*>(item) ? 'B' : 'G';
    }
    return kinds;
}
} // namespace

// A line item takes the font's height as its size (100 without a font); new items go first.
TEST(BezierBox, LineItemsAreSizedByTheFontAndListedNewestFirst)
{
    FormulaSheet fs;
    esBezierBox box;
    EXPECT_EQ(0, box.GetItemCount());
    box.AddLineItem(fs.sheet().GetFont(fs.templateFont, 1.0f), 1, 2, 3, 4);
    box.AddLineItem(nullptr, 5, 6, 7, 8);
    const POINT tri[3] = {{0, 0}, {10, 0}, {0, 10}};
    box.AddPointItem(-7, tri, 3);
    ASSERT_EQ(3, box.GetItemCount());
    const esExtraItem* first = box.GetHead();
    EXPECT_EQ(7, first->GetSize());
    EXPECT_EQ(3, first->GetCount());
    const esExtraItem* second = first->GetNext();
    EXPECT_EQ(100, second->GetSize());
    EXPECT_FLOAT_EQ(5.0f, second->GetPoints()[0].X);
    const esExtraItem* third = second->GetNext();
    EXPECT_EQ(1000, third->GetSize());
    EXPECT_FLOAT_EQ(4.0f, third->GetPoints()[1].Y);
    EXPECT_EQ(nullptr, third->GetNext());
}

// In the editor a point item of size 50 is a polyline 2 wide (50 / 25), one of size 0 a filled
// polygon; only the first 30 points of an item are drawn.
TEST(BezierBox, PointItemsDrawAsPolylinesOrFilledPolygons)
{
    Surface s;
    {
        esRender render(&s.dc, nullptr);
        esBezierBox box;
        const POINT line[2] = {{0, 0}, {100, 0}};
        box.AddPointItem(50, line, 2);
        const POINT square[4] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
        box.AddPointItem(0, square, 4);
        // 30 points along row 150, then two that would run on to the right and up.
        std::vector<POINT> many;
        for (int i = 0; i < 30; i++) many.push_back({10 + i, 150});
        many.push_back({150, 150});
        many.push_back({150, 10});
        box.AddPointItem(50, many.data(), (int)many.size());
        box.DrawItems(&render, 20.0f, 30.0f, nullptr);
    }
    s.dib.SavePng(testsupport::OutputDir() + "/bezier_items.png");
    // The polyline at y 30, from x 20 to 120, two pixels thick.
    EXPECT_TRUE(Inked(s, 70, 30));
    EXPECT_FALSE(Inked(s, 70, 33));
    EXPECT_FALSE(Inked(s, 70, 27));
    // The filled square from (20, 30) to (60, 70).
    EXPECT_TRUE(Inked(s, 40, 50));
    EXPECT_FALSE(Inked(s, 65, 50));
    // The long item stops at its 30th point.
    EXPECT_TRUE(Inked(s, 45, 180));
    EXPECT_FALSE(Inked(s, 100, 180));
    EXPECT_FALSE(Inked(s, 170, 100));
}

// In the scene a stroked item brings its pen (50 / 20 = 2.5 wide) only when the subject has
// none yet, a filled one its brush; the answer of each item is what the subject then holds.
TEST(BezierBox, LoadingAddsEachResourceOnceAndMovesThePoints)
{
    esBezierBox box;
    const POINT a[2] = {{0, 0}, {10, 0}};
    const POINT b[3] = {{0, 0}, {10, 0}, {0, 10}};
    // Listed newest first: stroked, stroked, filled, stroked.
    box.AddPointItem(50, a, 2);
    box.AddPointItem(0, b, 3);
    box.AddPointItem(50, a, 2);
    box.AddPointItem(50, a, 2);
    elfPage page(nullptr);
    elfSubject subject;
    box.LoadItems(&page, &subject, 100.0f, 200.0f, nullptr);
    EXPECT_EQ("PGGBGPG", Kinds(subject));
    const elfPen* pen = dynamic_cast<const elfPen*>(subject.GetAt(0));
    ASSERT_NE(nullptr, pen);
    EXPECT_FLOAT_EQ(2.5f, pen->GetWidth());
    EXPECT_EQ(0, pen->GetDash());
    const elfPathGeometry* stroked = dynamic_cast<const elfPathGeometry*>(subject.GetAt(1));
    ASSERT_NE(nullptr, stroked);
    EXPECT_EQ(1, stroked->GetMode());
    ASSERT_EQ(1u, stroked->GetFigures().size());
    EXPECT_EQ(110, stroked->GetFigures()[0].points[1].x);
    EXPECT_EQ(200, stroked->GetFigures()[0].points[1].y);
    const elfPathGeometry* filled = dynamic_cast<const elfPathGeometry*>(subject.GetAt(4));
    ASSERT_NE(nullptr, filled);
    EXPECT_EQ(2, filled->GetMode());
    EXPECT_EQ(3u, filled->GetFigures()[0].points.size());

    // The state passed between items, as a table.
    const struct
    {
        int size;
        WORD in, out;
    } states[] = {{50, 0, 2}, {50, 2, 2}, {50, 4, 2}, {50, 6, 6}, {0, 0, 4}, {0, 4, 4}, {0, 3, 4}, {0, 5, 5}};
    for (const auto& c : states)
    {
        esExtraItem item(c.size, b, 3);
        elfSubject scene;
        EXPECT_EQ(c.out, item.Load(&page, &scene, 0, 0, nullptr, c.in)) << c.size << " " << c.in;
    }

    // Only the first 30 points reach the scene.
    std::vector<POINT> many(40, POINT{1, 1});
    esExtraItem longItem(50, many.data(), (int)many.size());
    elfSubject scene;
    longItem.Load(&page, &scene, 0, 0, nullptr, ES_EXTRA_HAS_PEN);
    ASSERT_EQ(1, scene.GetCount());
    EXPECT_EQ(30u, dynamic_cast<const elfPathGeometry*>(scene.GetAt(0))->GetFigures()[0].points.size());
}
