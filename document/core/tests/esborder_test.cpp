/*
 * Checks border drawing without painting anything: the functions under test hand their strokes,
 * strips and glyph runs to callbacks, which record them for comparison. Paths are read back point
 * by point. The sides are a bit mask in which 2 is the top, 8 the bottom and 5 the left and right
 * together, so 15 is a full frame and 7 leaves the bottom open. The order of the recorded calls is
 * part of what is expected, because later strokes paint over earlier ones.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "document/core/esborder.h"
#include "graphics/render/egresource.h"

using eg_graphics::egPath;

namespace
{
struct PathPoints
{
    std::vector<Gdiplus::Point> points;
    std::vector<BYTE> types;
};

// Copies the points and their types out of the path. An empty path is returned as empty lists
// without asking for its points, since a count of zero is no valid request.
PathPoints Read(const egPath& path)
{
    PathPoints r;
    int n = path.GetPointCount();
    r.points.resize((size_t)n);
    r.types.resize((size_t)n);
    if (n)
    {
        path.GetPathPoints(r.points.data(), n);
        path.GetPathTypes(r.types.data(), n);
    }
    return r;
}

struct StrokeCall
{
    WORD kind;
    DWORD colour;
    int width;
    int dash;
    Gdiplus::Rect bounds;
};

// Runs one border and returns its strokes in drawing order. The bounds are taken inside the
// callback, so no path pointer is kept after it returns; without a pen they are those of the bare
// outline, whatever the stroke width.
std::vector<StrokeCall> Record(int style, RECT rc, int width, int radius, WORD sides)
{
    std::vector<StrokeCall> calls;
    epDrawBoder(style, &rc, 0xFF0000FF, 0xFF00FF00, width, radius, sides,
                [&](WORD kind, egPath* path, DWORD colour, int w, int dash) {
                    Gdiplus::Rect b;
                    path->GetBounds(&b, nullptr, nullptr);
                    calls.push_back({kind, colour, w, dash, b});
                });
    return calls;
}
} // namespace

TEST(BorderPath, KindsBySides)
{
    // The rectangle is 100 wide and 60 high. epMakePath answers with the kind of path: 1 for a
    // full frame, 0 for separate lines, 2 for three sides open at one end.
    zRect rc(10, 20, 110, 80);
    {
        egPath p;
        EXPECT_EQ(epMakePath(rc, 0, p, 15), 1);
        PathPoints r = Read(p);
        // An ASSERT, because the lines below index into the points.
        ASSERT_EQ(r.points.size(), 4u) << "a plain rectangle";
        EXPECT_EQ(r.points[2].X, 110);
        EXPECT_EQ(r.points[2].Y, 80);
    }
    {
        egPath p;
        EXPECT_EQ(epMakePath(rc, -5, p, 15), 1);
        EXPECT_EQ(Read(p).points.size(), 4u) << "a negative radius is a plain rectangle too";
    }
    {
        egPath p;
        EXPECT_EQ(epMakePath(rc, 8, p, 15), 1);
        EXPECT_GT(Read(p).points.size(), 4u) << "round corners";
    }
    {
        egPath p;
        EXPECT_EQ(epMakePath(rc, 0, p, 2), 0);
        PathPoints r = Read(p);
        ASSERT_EQ(r.points.size(), 2u);
        EXPECT_EQ(r.points[0].X, 10);
        EXPECT_EQ(r.points[0].Y, 20);
        EXPECT_EQ(r.points[1].X, 110);
        EXPECT_EQ(r.points[1].Y, 20);
    }
    {
        egPath p;
        EXPECT_EQ(epMakePath(rc, 0, p, 5), 0);
        PathPoints r = Read(p);
        ASSERT_EQ(r.points.size(), 4u);
        // The low three bits of a point's type tell its role, and 0 marks the start of a figure.
        // The third point therefore begins a new line and is not joined to the first one.
        EXPECT_EQ(r.types[2] & 7, 0) << "the right line is its own figure";
    }
    {
        // Bottom only: open at the top, running right, bottom, left.
        egPath p;
        EXPECT_EQ(epMakePath(rc, 0, p, 8), 2);
        PathPoints r = Read(p);
        ASSERT_EQ(r.points.size(), 4u);
        const int expected[4][2] = {{10, 20}, {10, 80}, {110, 80}, {110, 20}};
        for (int i = 0; i < 4; i++)
        {
            EXPECT_EQ(r.points[(size_t)i].X, expected[i][0]) << i;
            EXPECT_EQ(r.points[(size_t)i].Y, expected[i][1]) << i;
        }
    }
    {
        // Top with the left and right: open at the bottom.
        egPath p;
        EXPECT_EQ(epMakePath(rc, 0, p, 7), 2);
        PathPoints r = Read(p);
        EXPECT_EQ(r.points[0].Y, 80);
        EXPECT_EQ(r.points[1].Y, 20);
    }
    {
        // A radius beyond half the shorter side is cut to it: the arcs meet the side middles.
        egPath big, half;
        // Half the shorter side of 60 is 30, so a radius of 500 must give the same points as 30.
        epMakePath(rc, 500, big, 7);
        epMakePath(rc, 30, half, 7);
        PathPoints a = Read(big), b = Read(half);
        ASSERT_EQ(a.points.size(), b.points.size());
        for (size_t i = 0; i < a.points.size(); i++)
        {
            EXPECT_EQ(a.points[i].X, b.points[i].X) << i;
            EXPECT_EQ(a.points[i].Y, b.points[i].Y) << i;
        }
    }
}

TEST(BorderPath, WidthsOfTheStyles)
{
    // The total width is the base width times the factor of the style: style 10 with a base of 2
    // takes 16.
    const int factor[16] = {1, 1, 1, 1, 1, 3, 5, 5, 5, 6, 8, 8, 11, 7, 7, 1};
    for (int style = 0; style < 16; style++)
        EXPECT_EQ(epGetBorderWidth(style, 2), 2 * factor[style]) << style;
    EXPECT_EQ(epGetBorderWidth(8, 2), 10);
    // A style beyond the table gives the base width unchanged.
    EXPECT_EQ(epGetBorderWidth(99, 2), 2);
}

TEST(BorderStyles, StrokesInOrder)
{
    RECT rc{10, 10, 110, 60};
    // The same two colours that Record passes in, so each stroke can be matched to the first or
    // the second.
    const DWORD c1 = 0xFF0000FF, c2 = 0xFF00FF00;

    auto dotted = Record(1, rc, 2, 0, 15);
    ASSERT_EQ(dotted.size(), 1u);
    EXPECT_EQ(dotted[0].dash, 2);
    EXPECT_EQ(dotted[0].width, 2);
    EXPECT_EQ(dotted[0].kind, 1);
    auto dashed = Record(2, rc, 2, 0, 15);
    ASSERT_EQ(dashed.size(), 1u);
    EXPECT_EQ(dashed[0].dash, 1);

    auto triple = Record(6, rc, 2, 0, 15);
    ASSERT_EQ(triple.size(), 3u);
    // Narrower strokes over wider ones leave five bands of 2: 10 in the first colour, 6 of the
    // second on top, then 2 of the first. The widest is the total width of style 6, 5 times 2.
    const std::pair<DWORD, int> expected[3] = {{c1, 10}, {c2, 6}, {c1, 2}};
    for (size_t i = 0; i < 3; i++)
    {
        EXPECT_EQ(triple[i].colour, expected[i].first) << i;
        EXPECT_EQ(triple[i].width, expected[i].second) << i;
        EXPECT_EQ(triple[i].dash, 0);
    }

    EXPECT_TRUE(Record(15, rc, 2, 0, 15).empty());
    EXPECT_TRUE(Record(31, rc, 2, 0, 15).empty()) << "only the low four bits count";

    // The second line of style 7 runs outside, that of style 8 inside.
    auto outside = Record(7, rc, 2, 0, 15);
    ASSERT_EQ(outside.size(), 2u);
    EXPECT_EQ(outside[1].colour, c2);
    EXPECT_EQ(outside[1].width, 2);
    // Moved out by the width of 2 on each side: 10 - 2 = 8, and 100 + 2 * 2 = 104. Style 8 moves
    // in instead, so its top is at 10 + 2 = 12.
    EXPECT_EQ(outside[1].bounds.X, 8);
    EXPECT_EQ(outside[1].bounds.Width, 104);
    auto inside = Record(8, rc, 2, 0, 15);
    EXPECT_EQ(inside[1].bounds.Y, 12);
    // Style 10 spreads sideways by 1.8 times; a top line alone is not moved sideways.
    auto wide = Record(10, rc, 5, 0, 15);
    ASSERT_EQ(wide.size(), 2u);
    // With a base of 5 the main stroke is 8 * 5 = 40 wide and the second 2 * 5 = 10. The sideways
    // shift is 1.8 * 5 = 9, which takes the left edge from 10 to 1.
    EXPECT_EQ(wide[0].width, 40);
    EXPECT_EQ(wide[1].width, 10);
    EXPECT_EQ(wide[1].bounds.X, 1);
    auto top = Record(13, rc, 2, 0, 2);
    ASSERT_EQ(top.size(), 2u);
    // Style 13 with the top alone: the line moves up by 2, from 10 to 8, but still starts at 10.
    EXPECT_EQ(top[1].bounds.X, 10);
    EXPECT_EQ(top[1].bounds.Y, 8);
    EXPECT_EQ(top[1].width, 6);
}

TEST(BorderShadow, RightStripAndBottomStrip)
{
    RECT rc{0, 0, 100, 50};
    std::vector<zRect> strips;
    auto cb = [&](zRect& r) { strips.push_back(r); };
    // The right strip starts 2 beyond the edge at 102 and is 4 wide, up to 106; the bottom strip
    // runs likewise from 52 to 56. Both reach the corner at 106, 56, so they overlap there.
    epDrawLineShadow(&rc, 2, 4, 15, cb);
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(strips[0], zRect(102, 2, 106, 56));
    EXPECT_EQ(strips[1], zRect(2, 52, 106, 56));
    // The callback only appends, so the list has to be emptied before the second run.
    strips.clear();
    epDrawLineShadow(&rc, 2, 4, 7, cb);
    ASSERT_EQ(strips.size(), 1u);
    // Without the bottom side there is no corner to fill, and the right strip ends at the
    // rectangle's own edge, 50.
    EXPECT_EQ(strips[0], zRect(102, 2, 106, 50));
}

namespace
{
// One call of the drawing callback: a count of glyphs from a start point with a step between them.
// The matrix elements are filled in only when turned is true and are zero otherwise.
struct SymbolCall
{
    int count;
    float x, y, stepX, stepY;
    bool turned;
    float m[6];
};

std::vector<SymbolCall> Symbols(RECT rc, WORD sides, int height = -20)
{
    LOGFONTW font{};
    font.lfHeight = height;
    const char16_t face[] = u"Arial";
    // The terminating zero is not copied; it is there already, because the whole record starts as
    // zeros.
    for (int i = 0; face[i]; i++)
        font.lfFaceName[i] = face[i];
    std::vector<SymbolCall> calls;
    epDrawSymbolBorder(&font, u'*', &rc, sides,
                       [&](int count, Gdiplus::PointF& pos, float sx, float sy, Gdiplus::Matrix* rotation) {
                           SymbolCall c{count, pos.X, pos.Y, sx, sy, rotation != nullptr, {}};
                           // The elements are copied out during the call. For a rotation, m[0] is
                           // the cosine of the angle and m[1] its sine.
                           if (rotation) rotation->GetElements(c.m);
                           calls.push_back(c);
                       });
    return calls;
}
} // namespace

TEST(SymbolBorder, TopOnlyDrawsOneRowWithoutBand)
{
    // With one side there is a single call and no band, which would show as a call with a count of
    // 0.
    auto calls = Symbols(RECT{0, 0, 300, 200}, 2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_GT(calls[0].count, 1);
    EXPECT_GT(calls[0].stepX, 0);
    EXPECT_EQ(calls[0].stepY, 0);
    EXPECT_FALSE(calls[0].turned);
}

TEST(SymbolBorder, PlainModeBandRowsAndColumns)
{
    // The five calls come in a fixed order: band, top row, bottom row, left column, right column.
    auto calls = Symbols(RECT{0, 0, 300, 200}, 15);
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].count, 0) << "the band first";
    EXPECT_EQ(calls[0].x, 0);
    EXPECT_EQ(calls[1].count, calls[2].count) << "top and bottom rows";
    EXPECT_GT(calls[2].y, calls[1].y);
    EXPECT_EQ(calls[3].stepX, 0);
    EXPECT_GT(calls[3].stepY, 0);
    EXPECT_LT(calls[3].x, calls[4].x) << "left then right column";

    // Too short for three glyphs: no columns.
    auto flat = Symbols(RECT{0, 0, 300, 4}, 15);
    // Starts at 1 to pass over the band. What remains is the two rows, three calls in all.
    for (size_t i = 1; i < flat.size(); i++)
        EXPECT_EQ(flat[i].stepY, 0) << i;
    EXPECT_EQ(flat.size(), 3u);
}

TEST(SymbolBorder, CornerModeTurnsRowsColumnsAndCorners)
{
    // The bit 0x8000 on top of the four sides selects the mode with corner glyphs.
    auto calls = Symbols(RECT{0, 0, 400, 300}, 15 | 0x8000);
    // Band, two rows, two columns, four corners.
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[0].count, 0);
    EXPECT_FALSE(calls[1].turned);
    EXPECT_TRUE(calls[2].turned);
    EXPECT_LT(calls[2].stepX, 0) << "the bottom row runs backwards";
    // The angles are read from the matrix: the cosine of 180 degrees is -1, the sine of 270 is -1
    // and the sine of 90 is 1.
    EXPECT_NEAR(calls[2].m[0], -1.0f, 1e-5) << "turned 180 degrees";
    EXPECT_NEAR(calls[3].m[1], -1.0f, 1e-5) << "left column turned 270 degrees";
    EXPECT_NEAR(calls[4].m[1], 1.0f, 1e-5) << "right column turned 90 degrees";
    // At 45, 135, 225 and 315 degrees the cosine has the same size, the root of one half, and only
    // its sign changes; hence the absolute value.
    for (size_t i = 5; i < 9; i++)
    {
        EXPECT_EQ(calls[i].count, 1);
        EXPECT_NEAR(std::fabs(calls[i].m[0]), std::sqrt(0.5f), 1e-5) << "corners turned by odd multiples of 45";
    }
}
