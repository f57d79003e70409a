// The two operands of a path operation: Boolean combination of two outlines, trimming an outline
// between the cut points around a picked point, and cutting into pieces or faces.
#include <gtest/gtest.h>
#include <cairo.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "document/geometry/tests/wqoutline_fixture.h"
#include "document/geometry/wqtwins.h"
#include "document/segments/esseg.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"
#include "testsupport/testsupport.h"

namespace
{
void Square(wqLbcList& list, LONG x0, LONG y0, LONG x1, LONG y1)
{
    // The corners go round from (x0, y0) along the x0..x1 side first; the edge from (x0, y1) back
    // to the start is not listed, since the last argument 1 marks the figure as closed. Tests that
    // check where a piece starts and ends rely on this order.
    wqtest::AddFigure(list, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, 1);
}

// Two points with the closed flag 0, so the figure stays open. Used both as an outline to cut and
// as a knife.
void Line(wqLbcList& list, LONG x0, LONG y0, LONG x1, LONG y1)
{
    wqtest::AddFigure(list, {{x0, y0}, {x1, y1}}, 0);
}

// Each figure of the path as cairo draws it (its segments' built points, curves as curves).
void TracePath(cairo_t* cr, esShapePath* path)
{
    // Drops whatever path the context still held, so the caller fills or strokes these figures
    // alone.
    cairo_new_path(cr);
    for (esSegList* l = path->GetFirstList(); l; l = l->GetNextList())
    {
        // Reset for each figure, not each segment: only the figure's first point is a move. The
        // first point of a later segment is drawn as a line, which has no length when it repeats
        // the previous segment's end.
        bool started = false;
        for (esSeg* seg = l->GetFirst(); seg; seg = seg->GetNext())
        {
            const std::vector<POINT> pts = wqtest::BuiltPoints(seg);
            const int n = (int)pts.size();
            const BYTE* types = seg->GetTypes();
            for (int i = 0; i < n; i++)
            {
                // The low two bits tell a line point from a curve point (3); higher bits are
                // masked off. A segment without a type array is taken as straight lines
                // throughout.
                const int type = types ? (types[i] & 3) : 1;
                if (!started)
                {
                    cairo_move_to(cr, pts[i].x, pts[i].y);
                    started = true;
                }
                else if (type == 3 && i + 2 < n)
                {
                    // The current point is the curve's start, so three points complete it. The i +
                    // 2 < n test keeps this from reading past the end; curve points left over at
                    // the end are joined by lines instead.
                    cairo_curve_to(cr, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, pts[i + 2].x, pts[i + 2].y);
                    // Together with the loop's own i++ this moves on by the three points used.
                    i += 2;
                }
                else
                    cairo_line_to(cr, pts[i].x, pts[i].y);
            }
        }
        // Closes the figure even when the path is open, so a stroke also shows the edge back to
        // the start.
        cairo_close_path(cr);
    }
}

// The filled area of the path, by sampling the plane in steps of 4 units.
double SampledArea(esShapePath* path, double x0, double y0, double x1, double y1)
{
    // The surface's size does not matter: cairo_in_fill tests the path geometry alone and ignores
    // surface bounds and clipping, so one pixel is enough to get a context.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    // Under even-odd a figure inside another is a hole whatever direction it runs in, so the area
    // does not depend on the order of the result's corners.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    TracePath(cr, path);
    const double step = 4;
    long long hits = 0;
    // Samples sit in the middle of 4-unit cells. From -100 they fall on -98, -94, ... 2, 6, ...
    // 998, so an edge on a multiple of 4 has no sample on it: a 1000 by 1000 square gets 250 * 250
    // hits of 16 units each, exactly 1e6.
    for (double y = y0 + step / 2; y < y1; y += step)
        for (double x = x0 + step / 2; x < x1; x += step) hits += cairo_in_fill(cr, x, y) ? 1 : 0;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return (double)hits * step * step;
}

// A picture of the result for a person to look at: the path filled over the plane 0..1600.
void SavePicture(esShapePath* path, const std::string& name)
{
    const std::string dir = testsupport::OutputDir() + "/boolean";
    std::filesystem::create_directories(dir);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 300);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Translating before scaling keeps the margin at 40 pixels; the other way round it would
    // shrink to 8. With the scale of 0.2, x = 1600 lands on pixel 360 of 400, and the bottom edge
    // of the picture is at y = 1300.
    cairo_translate(cr, 40, 40);
    cairo_scale(cr, 0.2, 0.2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    TracePath(cr, path);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
    // Keeps the path in the context for the stroke below; a plain fill would clear it.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The width is in scaled units: 8 * 0.2 gives a line of 1.6 pixels.
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_surface_write_to_png(surface, (dir + "/" + name + ".png").c_str());
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// The length of the path's straight outline, each figure closed back to its start.
double Perimeter(esShapePath* path)
{
    double length = 0;
    for (esSegList* l = path->GetFirstList(); l; l = l->GetNextList())
    {
        // Collected anew per figure, so no length is counted between one figure and the next. A
        // corner held by two neighbouring segments comes twice and adds zero.
        std::vector<POINT> pts;
        for (esSeg* seg = l->GetFirst(); seg; seg = seg->GetNext())
            for (int i = 0; i < seg->GetVertexCount(); i++)
            {
                POINT p{0, 0};
                seg->GetVertex((WORD)i, p);
                seg->TransformPoints(&p, 1);
                pts.push_back(p);
            }
        for (size_t i = 0; i < pts.size(); i++)
        {
            // The modulo joins the last point to the first, also for an open figure: a caller
            // measuring an open piece has to subtract that closing distance.
            const POINT a = pts[i], b = pts[(i + 1) % pts.size()];
            length += std::hypot((double)(b.x - a.x), (double)(b.y - a.y));
        }
    }
    return length;
}

// The first and last vertex of a path's first figure, in owner space.
std::pair<POINT, POINT> Ends(esShapePath* path)
{
    esSegList* l = path->GetFirstList();
    // Both points stay at (-1, -1) when the path has no figure or its first figure has no segment.
    POINT a{-1, -1}, b{-1, -1};
    if (!l || !l->GetFirst()) return {a, b};
    esSeg* first = l->GetFirst();
    esSeg* last = first;
    while (last->GetNext()) last = last->GetNext();
    // GetVertex gives a point in the segment's own space, so each end is then transformed by the
    // segment it came from; first and last may be different segments.
    first->GetVertex(0, a);
    last->GetVertex((WORD)(last->GetVertexCount() - 1), b);
    first->TransformPoints(&a, 1);
    last->TransformPoints(&b, 1);
    return {a, b};
}

// Keeps the container's child order, which the tests index: for CutAtPoint the picked piece is at
// 0 and the rest at 1. The pointers are the children themselves, not copies, so they are for use
// while the container holds them.
std::vector<esShapePath*> PathsIn(const esContainer& out)
{
    std::vector<esShapePath*> paths;
    for (esShapeBase* s = out.GetFirstChild(); s; s = s->GetNext())
        if (s->isKindOf(esShapePath::ID())) paths.push_back(static_cast<esShapePath*>(s));
    return paths;
}

// Allows 2 units on each axis separately, since crossing points are rounded to whole units.
bool Near(POINT p, LONG x, LONG y)
{
    return std::abs(p.x - x) <= 2 && std::abs(p.y - y) <= 2;
}
} // namespace

// ------------------------------------------------------------------------------- combination

struct SquaresCase
{
    const char* name;
    // Corners of operand B; operand A is the square (0, 0)-(1000, 1000) in every row.
    LONG bx0, by0, bx1, by1;
    unsigned mode;
    // -1: null expected; else the number of figures and the area.
    int figures;
    double area;
    // The straight outline's length; 0 when not checked.
    double perimeter;
};

TEST(WqTwinsCombine, SquaresTable)
{
    // The overlapping squares share (500, 500)-(1000, 1000), which is 250000 in area and 2000
    // round. The union is then 2e6 - 250000 = 1750000 with length 8000 - 2000 = 6000; A minus B is
    // 1e6 - 250000 = 750000, and its notch leaves the length at 4000.
    const SquaresCase cases[] = {
        {"disjoint intersection", 2000, 0, 3000, 1000, 0, 0, 0, 0},
        {"disjoint union", 2000, 0, 3000, 1000, 1, 2, 2e6, 8000},
        {"disjoint A minus B", 2000, 0, 3000, 1000, 2, 1, 1e6, 4000},
        {"disjoint B minus A", 2000, 0, 3000, 1000, 3, 1, 1e6, 4000},
        {"identical union", 0, 0, 1000, 1000, 1, 1, 1e6, 4000},
        {"identical intersection", 0, 0, 1000, 1000, 0, 1, 1e6, 4000},
        {"identical A minus B", 0, 0, 1000, 1000, 2, 0, 0, 0},
        {"overlapping intersection", 500, 500, 1500, 1500, 0, 1, 250000, 2000},
        {"overlapping union", 500, 500, 1500, 1500, 1, 1, 1750000, 6000},
        {"overlapping A minus B", 500, 500, 1500, 1500, 2, 1, 750000, 4000},
        {"mode 4", 500, 500, 1500, 1500, 4, -1, 0, 0},
        {"mode all bits", 500, 500, 1500, 1500, 0xFFFFFFFFu, -1, 0, 0},
    };
    for (const SquaresCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        wqTwinsLineList twins;
        Square(twins.m_listA, 0, 0, 1000, 1000);
        Square(twins.m_listB, c.bx0, c.by0, c.bx1, c.by1);
        std::unique_ptr<esShapePath> result(twins.Combine(c.mode));
        if (c.figures < 0)
        {
            EXPECT_EQ(result, nullptr);
            continue;
        }
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetListCount(), c.figures);
        // An operation that leaves nothing gives an empty path, not null; null is what the rows
        // with an unknown mode expect.
        if (c.figures == 0)
        {
            EXPECT_TRUE(result->IsEmpty());
            continue;
        }
        EXPECT_TRUE(result->IsClosed());
        EXPECT_NEAR(SampledArea(result.get(), -100, -100, 3100, 1600), c.area, c.area * 0.005);
        if (c.perimeter > 0)
        {
            // Length catches what area cannot: a doubled edge or a spike without width adds no
            // area but does add length.
            EXPECT_NEAR(Perimeter(result.get()), c.perimeter, 1);
        }
    }
}

TEST(WqTwinsCombine, SquareAndCircleAreas)
{
    // The circle's left half lies in the square.
    const double half = M_PI * 400.0 * 400.0 / 2;
    // The circle spans y from 50 to 850 about x = 1000, so the square's right edge halves it. Half
    // is about 251327, which makes the union about 1251327 and square minus circle about 748673.
    const struct
    {
        unsigned mode;
        const char* name;
        double area;
    } cases[] = {
        {0, "intersection", half},
        {1, "union", 1e6 + half},
        {2, "square-minus-circle", 1e6 - half},
        {3, "circle-minus-square", half},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        wqTwinsLineList twins;
        Square(twins.m_listA, 0, 0, 1000, 1000);
        wqtest::AddCircleFigure(twins.m_listB, 1000, 450, 400);
        std::unique_ptr<esShapePath> result(twins.Combine(c.mode));
        ASSERT_NE(result, nullptr);
        ASSERT_FALSE(result->IsEmpty());
        EXPECT_NEAR(SampledArea(result.get(), -100, -100, 1500, 1100), c.area, c.area * 0.005);
        SavePicture(result.get(), std::string("square-circle-") + c.name);
    }
}

TEST(WqTwinsCombine, DamagedOperandsGiveNull)
{
    // Nothing at all, and a degenerate line that encloses nothing.
    {
        wqTwinsLineList twins;
        EXPECT_EQ(twins.Combine(1), nullptr);
    }
    {
        wqTwinsLineList twins;
        // Two equal points marked closed: there is a figure but no edge with length, and even an
        // intersection gives null rather than an empty path.
        wqtest::AddFigure(twins.m_listA, {{0, 0}, {0, 0}}, 1);
        EXPECT_EQ(twins.Combine(0), nullptr);
    }
    {
        // A square against an empty operand: its union is itself, its intersection empty.
        wqTwinsLineList twins;
        Square(twins.m_listA, 0, 0, 1000, 1000);
        std::unique_ptr<esShapePath> u(twins.Combine(1));
        ASSERT_NE(u, nullptr);
        EXPECT_NEAR(Perimeter(u.get()), 4000, 1);
    }
}

// ------------------------------------------------------------------------- trimming at a point

TEST(WqTwinsCutAtPoint, LineCrossingOneCutter)
{
    // Picked left of the crossing: the part from the line's start to the crossing, then the rest.
    wqTwinsLineList twins;
    Line(twins.m_listA, 0, 500, 2000, 500);
    Line(twins.m_listB, 1000, 0, 1000, 1000);
    esContainer out;
    // The pick lies 10 units off the line, within the 50 passed as reach. The last two arguments
    // say whether the outline is closed and whether it may be cut by its own crossings.
    ASSERT_EQ(twins.CutAtPoint(&out, POINT{400, 510}, 50, 0, 0), 1);
    const std::vector<esShapePath*> paths = PathsIn(out);
    ASSERT_EQ(paths.size(), 2u);
    const auto [s, e] = Ends(paths[0]);
    EXPECT_TRUE(Near(s, 0, 500)) << s.x << "," << s.y;
    EXPECT_TRUE(Near(e, 1000, 500)) << e.x << "," << e.y;
    const auto [rs, re] = Ends(paths[1]);
    EXPECT_TRUE(Near(rs, 1000, 500)) << rs.x << "," << rs.y;
    EXPECT_TRUE(Near(re, 2000, 500)) << re.x << "," << re.y;
}

TEST(WqTwinsCutAtPoint, BetweenTwoCutters)
{
    wqTwinsLineList twins;
    Line(twins.m_listA, 0, 500, 3000, 500);
    Line(twins.m_listB, 1000, 0, 1000, 1000);
    Line(twins.m_listB, 2000, 0, 2000, 1000);
    esContainer out;
    ASSERT_EQ(twins.CutAtPoint(&out, POINT{1500, 500}, 50, 0, 0), 1);
    const std::vector<esShapePath*> paths = PathsIn(out);
    ASSERT_EQ(paths.size(), 2u);
    const auto [s, e] = Ends(paths[0]);
    EXPECT_TRUE(Near(s, 1000, 500)) << s.x << "," << s.y;
    EXPECT_TRUE(Near(e, 2000, 500)) << e.x << "," << e.y;
    // The rest keeps both outer stretches, as two figures of an open outline.
    EXPECT_EQ(paths[1]->GetListCount(), 2);
}

TEST(WqTwinsCutAtPoint, ClosedSquareBetweenCrossings)
{
    // A vertical knife through the square's top and bottom edges; picked on the right edge.
    wqTwinsLineList twins;
    Square(twins.m_listA, 0, 0, 1000, 1000);
    // The knife overshoots the square by 200 at both ends, so it crosses the edges at (500, 0) and
    // (500, 1000) instead of ending on them.
    Line(twins.m_listB, 500, -200, 500, 1200);
    esContainer out;
    ASSERT_EQ(twins.CutAtPoint(&out, POINT{1000, 400}, 50, 1, 0), 1);
    const std::vector<esShapePath*> paths = PathsIn(out);
    ASSERT_EQ(paths.size(), 2u);
    // The piece follows the corner order of Square: from the top crossing over the right side to
    // the bottom one. Perimeter also counts the way back of 1000, which the length check takes
    // off: 500 + 1000 + 500 = 2000.
    const auto [s, e] = Ends(paths[0]);
    EXPECT_TRUE(Near(s, 500, 0)) << s.x << "," << s.y;
    EXPECT_TRUE(Near(e, 500, 1000)) << e.x << "," << e.y;
    // The picked stretch runs down the right side: half the top, the right edge, half the bottom.
    EXPECT_NEAR(Perimeter(paths[0]) - std::hypot(0.0, 1000.0), 2000, 2);
}

TEST(WqTwinsCutAtPoint, NothingToTrimGivesZero)
{
    // The first row has a cutter but picks 200 units from the line, beyond the reach of 50. The
    // other two pick right on the outline but have nothing that crosses it.
    struct
    {
        const char* name;
        POINT pick;
        bool cutter;
        int closed;
    } cases[] = {
        {"pick off the line", POINT{400, 700}, true, 0},
        {"line without a crossing", POINT{400, 500}, false, 0},
        {"square without a crossing", POINT{0, 400}, false, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        wqTwinsLineList twins;
        if (c.closed)
            Square(twins.m_listA, 0, 0, 1000, 1000);
        else
            Line(twins.m_listA, 0, 500, 2000, 500);
        if (c.cutter) Line(twins.m_listB, 1000, 0, 1000, 1000);
        esContainer out;
        EXPECT_EQ(twins.CutAtPoint(&out, c.pick, 50, c.closed, 0), 0);
        EXPECT_EQ(out.GetFirstChild(), nullptr);
        // Asked again on the same object with self-cut on: neither outline crosses itself, so the
        // answer stays 0 and the container stays empty.
        EXPECT_EQ(twins.CutAtPoint(&out, c.pick, 50, c.closed, 1), 0);
        EXPECT_EQ(out.GetFirstChild(), nullptr);
    }
    {
        SCOPED_TRACE("empty outline");
        wqTwinsLineList twins;
        esContainer out;
        EXPECT_EQ(twins.CutAtPoint(&out, POINT{0, 0}, 50, 0, 1), 0);
        EXPECT_EQ(out.GetFirstChild(), nullptr);
    }
}

TEST(WqTwinsCutAtPoint, SelfCrossingCutsWithSelfCut)
{
    // An outline whose last stretch crosses its first at (667, 0): self-cut finds it alone.
    wqTwinsLineList twins;
    // From (1000, 1000) to (500, -500) the line reaches y = 0 after two thirds of its way, at x =
    // 1000 - 500 * 2/3 = 666.7, rounded to 667. The pick at x = 200 lies before that crossing.
    wqtest::AddFigure(twins.m_listA, {{0, 0}, {1000, 0}, {1000, 1000}, {500, -500}}, 0);
    esContainer out;
    ASSERT_EQ(twins.CutAtPoint(&out, POINT{200, 0}, 50, 0, 1), 1);
    const std::vector<esShapePath*> paths = PathsIn(out);
    ASSERT_EQ(paths.size(), 2u);
    const auto [s, e] = Ends(paths[0]);
    EXPECT_TRUE(Near(s, 0, 0)) << s.x << "," << s.y;
    EXPECT_TRUE(Near(e, 667, 0)) << e.x << "," << e.y;
    // Without self-cut, and no cutter, there is nothing to trim.
    wqTwinsLineList plain;
    wqtest::AddFigure(plain.m_listA, {{0, 0}, {1000, 0}, {1000, 1000}, {500, -500}}, 0);
    esContainer none;
    EXPECT_EQ(plain.CutAtPoint(&none, POINT{200, 0}, 50, 0, 0), 0);
}

// ------------------------------------------------------------------------------------ cutting

TEST(WqTwinsCutOpen, KnifeThatMissesAddsNothing)
{
    wqTwinsLineList twins;
    Line(twins.m_listA, 0, 500, 2000, 500);
    Line(twins.m_listB, 3000, 0, 3000, 1000);
    esContainer out;
    EXPECT_EQ(twins.CutOpen(&out, 0), 0);
    EXPECT_EQ(out.GetFirstChild(), nullptr);
}

TEST(WqTwinsCutOpen, LineCutIntoItsStretches)
{
    wqTwinsLineList twins;
    Line(twins.m_listA, 0, 500, 3000, 500);
    Line(twins.m_listB, 1000, 0, 1000, 1000);
    Line(twins.m_listB, 2000, 0, 2000, 1000);
    esContainer out;
    // The result 1 says that something was cut; it is not the number of pieces, which is three
    // here.
    ASSERT_EQ(twins.CutOpen(&out, 0), 1);
    const std::vector<esShapePath*> paths = PathsIn(out);
    ASSERT_EQ(paths.size(), 3u);
    // Every stretch once, each running from its start to its end along the line.
    std::vector<std::pair<LONG, LONG>> spans;
    for (esShapePath* p : paths)
    {
        const auto [a, b] = Ends(p);
        // Smaller x first, then sorted below, so the check depends neither on the direction of a
        // piece nor on the order of the pieces.
        spans.emplace_back(std::min(a.x, b.x), std::max(a.x, b.x));
        EXPECT_EQ(p->GetListCount(), 1);
    }
    std::sort(spans.begin(), spans.end());
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_NEAR(spans[0].first, 0, 2);
    EXPECT_NEAR(spans[0].second, 1000, 2);
    EXPECT_NEAR(spans[1].first, 1000, 2);
    EXPECT_NEAR(spans[1].second, 2000, 2);
    EXPECT_NEAR(spans[2].first, 2000, 2);
    EXPECT_NEAR(spans[2].second, 3000, 2);
}

TEST(WqTwinsCutOpen, UntouchedFigureComesAsTheRest)
{
    wqTwinsLineList twins;
    Line(twins.m_listA, 0, 500, 2000, 500);
    Line(twins.m_listA, 0, 2000, 2000, 2000);
    // This knife ends at y = 1000 and does not reach the second line at y = 2000: two pieces of
    // the first line plus the untouched one make three paths, the untouched one last.
    Line(twins.m_listB, 1000, 0, 1000, 1000);
    esContainer out;
    ASSERT_EQ(twins.CutOpen(&out, 0), 1);
    const std::vector<esShapePath*> paths = PathsIn(out);
    ASSERT_EQ(paths.size(), 3u);
    const auto [a, b] = Ends(paths.back());
    EXPECT_TRUE(Near(a, 0, 2000)) << a.x << "," << a.y;
    EXPECT_TRUE(Near(b, 2000, 2000)) << b.x << "," << b.y;
}

TEST(WqTwinsCutClosed, SquareCutByALineGivesTwoFaces)
{
    wqTwinsLineList twins;
    Square(twins.m_listA, 0, 0, 1000, 1000);
    Line(twins.m_listB, 400, -300, 400, 1300);
    esContainer out;
    ASSERT_EQ(twins.CutClosed(&out), 1);
    const std::vector<esShapePath*> paths = PathsIn(out);
    ASSERT_EQ(paths.size(), 2u);
    std::vector<double> areas;
    for (esShapePath* p : paths) areas.push_back(SampledArea(p, -100, -100, 1100, 1100));
    // The order of the faces is left open; sorted, the 400 by 1000 face comes before the 600 by
    // 1000 one.
    std::sort(areas.begin(), areas.end());
    EXPECT_NEAR(areas[0], 400000, 2000);
    EXPECT_NEAR(areas[1], 600000, 3000);
}

TEST(WqTwinsCutClosed, KnifeOutsideGivesZero)
{
    wqTwinsLineList twins;
    Square(twins.m_listA, 0, 0, 1000, 1000);
    Line(twins.m_listB, 2000, -300, 2000, 1300);
    esContainer out;
    // With no crossing the square is not handed back as a single face: the result is 0 and the
    // container gets no child.
    EXPECT_EQ(twins.CutClosed(&out), 0);
    EXPECT_EQ(out.GetFirstChild(), nullptr);
}
