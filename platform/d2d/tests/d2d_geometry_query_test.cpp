// The geometry queries of the Direct2D stand-in: point in fill, point on stroke, outline length.
#include <gtest/gtest.h>

#include "platform/d2d/include/d2d1_1.h"
#include "platform/d2d/tests/d2d_factory_fixture.h"

#include <cmath>

namespace
{
// Holds at most one path for a test. Squares stores it in the path member and returns that same
// pointer without adding a reference, so callers use it but leave its release to the fixture.
struct QueryFixture : D2DFactoryFixture
{
    ~QueryFixture()
    {
        // Still null when a test never calls Squares.
        if (path) path->Release();
    }
    // Two nested squares (0..100 and 25..75), each closed, in the fill mode given.
    ID2D1PathGeometry* Squares(D2D1_FILL_MODE mode)
    {
        // Call this once per fixture: a second call would overwrite path and lose the reference to
        // the first one.
        factory->CreatePathGeometry(&path);
        ID2D1GeometrySink* sink = nullptr;
        path->Open(&sink);
        sink->SetFillMode(mode);
        for (float a : {0.0f, 25.0f})
        {
            // b mirrors a about the centre: 0 gives 100 and 25 gives 75. Both squares run in the
            // same direction, so inside the inner one the winding number is 2 while the crossing
            // count is even. That is where the two fill modes disagree.
            const float b = 100 - a;
            const D2D1_POINT_2F rest[3] = {{b, a}, {b, b}, {a, b}};
            sink->BeginFigure({a, a}, D2D1_FIGURE_BEGIN_FILLED);
            sink->AddLines(rest, 3);
            // The closed end supplies the fourth side, from (a, b) back to (a, a).
            sink->EndFigure(D2D1_FIGURE_END_CLOSED);
        }
        sink->Close();
        sink->Release();
        return path;
    }
    ID2D1PathGeometry* path = nullptr;
};
} // namespace

TEST(D2DGeometryQueries, FillContainsPointFollowsTheFillRuleAndTheTransform)
{
    struct Case
    {
        D2D1_FILL_MODE mode;
        D2D1_POINT_2F point;
        bool scaled;
        BOOL inside;
    };
    // The transform moves the geometry and not the point. Doubled, the squares cover 0..200 and
    // 50..150, so (150, 150) comes within the outer one, and (100, 100) becomes the centre of the
    // hole.
    const Case cases[] = {
        {D2D1_FILL_MODE_ALTERNATE, {10, 10}, false, TRUE},
        {D2D1_FILL_MODE_ALTERNATE, {50, 50}, false, FALSE},
        {D2D1_FILL_MODE_WINDING, {50, 50}, false, TRUE},
        {D2D1_FILL_MODE_WINDING, {150, 50}, false, FALSE},
        {D2D1_FILL_MODE_WINDING, {150, 150}, true, TRUE},
        {D2D1_FILL_MODE_ALTERNATE, {100, 100}, true, FALSE},
    };
    for (const Case& c : cases)
    {
        // A new fixture for each case, since the fill mode is set while the path is built.
        QueryFixture f;
        ID2D1PathGeometry* g = f.Squares(c.mode);
        const D2D1_MATRIX_3X2_F twice{2, 0, 0, 2, 0, 0};
        // 7 is neither TRUE nor FALSE, so a call that succeeds without writing its result fails
        // the comparison.
        BOOL inside = 7;
        ASSERT_EQ(S_OK, g->FillContainsPoint(c.point, c.scaled ? &twice : nullptr, 0.25f, &inside));
        EXPECT_EQ(c.inside, inside) << c.point.x << "," << c.point.y << " mode " << c.mode;
    }
    QueryFixture f;
    EXPECT_EQ(E_POINTER,
              f.Squares(D2D1_FILL_MODE_ALTERNATE)->FillContainsPoint({1, 1}, nullptr, 0.25f, nullptr));
}

TEST(D2DGeometryQueries, StrokeContainsPointIsWithinHalfTheWidth)
{
    QueryFixture f;
    ID2D1PathGeometry* g = f.Squares(D2D1_FILL_MODE_ALTERNATE);
    struct Case
    {
        D2D1_POINT_2F point;
        float width;
        BOOL on;
    };
    // (50, 3) is 3 away from the top edge: beyond half of 4, within half of 8. (26, 50) is 1 away
    // from the inner square's left side, so inner figures count too. A zero width contains
    // nothing, even on the line itself.
    const Case cases[] = {{{50, 1}, 4, TRUE},   {{50, 3}, 4, FALSE}, {{50, 3}, 8, TRUE},
                          {{50, 50}, 8, FALSE}, {{26, 50}, 4, TRUE}, {{50, 0}, 0, FALSE}};
    for (const Case& c : cases)
    {
        BOOL on = 7;
        ASSERT_EQ(S_OK, g->StrokeContainsPoint(c.point, c.width, nullptr, nullptr, 0.25f, &on));
        EXPECT_EQ(c.on, on) << c.point.x << "," << c.point.y << " width " << c.width;
    }
}

TEST(D2DGeometryQueries, StrokeContainsPointSkipsTheGapsOfADashedStyle)
{
    QueryFixture f;
    ID2D1PathGeometry* g = f.Squares(D2D1_FILL_MODE_ALTERNATE);
    // Dashes of 2 widths, gaps of 2 widths: with width 5 the top edge is drawn on 0..10, 20..30.
    const FLOAT dashes[] = {2, 2};
    // Flat caps add nothing to the dash ends, and the zero offset starts the pattern at the
    // figure's first point, (0, 0).
    const D2D1_STROKE_STYLE_PROPERTIES props{D2D1_CAP_STYLE_FLAT,
                                             D2D1_CAP_STYLE_FLAT,
                                             D2D1_CAP_STYLE_FLAT,
                                             D2D1_LINE_JOIN_MITER,
                                             2.0f,
                                             D2D1_DASH_STYLE_CUSTOM,
                                             0.0f};
    ID2D1StrokeStyle* style = nullptr;
    ASSERT_EQ(S_OK, f.factory->CreateStrokeStyle(props, dashes, 2, &style));
    BOOL on = 0;
    g->StrokeContainsPoint({5, 0}, 5, style, nullptr, 0.25f, &on);
    EXPECT_TRUE(on);
    g->StrokeContainsPoint({15, 0}, 5, style, nullptr, 0.25f, &on);
    EXPECT_FALSE(on);
    // The same point hits once the style is gone, so the miss before it came from the gap.
    g->StrokeContainsPoint({15, 0}, 5, nullptr, nullptr, 0.25f, &on);
    EXPECT_TRUE(on);
    style->Release();
}

TEST(D2DGeometryQueries, ComputeLengthMeasuresFiguresAndFlattensCurves)
{
    QueryFixture f;
    FLOAT length = 0;
    ASSERT_EQ(S_OK, f.Squares(D2D1_FILL_MODE_ALTERNATE)->ComputeLength(nullptr, 0, &length));
    // Four sides of 100 and four of 50: the lengths of all figures are summed, whatever the fill
    // mode.
    EXPECT_NEAR(400 + 200, length, 0.01);
    // The scale doubles the length to 1200; the shift by 5 adds nothing.
    const D2D1_MATRIX_3X2_F twice{2, 0, 0, 2, 5, 5};
    f.path->ComputeLength(&twice, 0.25f, &length);
    EXPECT_NEAR(1200, length, 0.01);

    ID2D1EllipseGeometry* circle = nullptr;
    f.factory->CreateEllipseGeometry(D2D1::Ellipse({0, 0}, 100, 100), &circle);
    circle->ComputeLength(nullptr, 0.25f, &length);
    // A flattened circle is measured along straight pieces, so it may differ slightly from the
    // true 628.3.
    EXPECT_NEAR(2 * M_PI * 100, length, 0.5);
    EXPECT_EQ(E_POINTER, circle->ComputeLength(nullptr, 0.25f, nullptr));
    circle->Release();
}
