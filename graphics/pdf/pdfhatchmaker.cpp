// Hatch cells: the figure primitives, the two-colour cell and the figures of both style tables.
#include "graphics/pdf/pdfhatchmaker.h"

#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfpattern.h"
#include "graphics/pdf/pdfresources.h"
#include "graphics/pdf/render/xcolor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

namespace eg_pdf
{
namespace
{
// Formats up to four integers into path text. A format with fewer conversions leaves the trailing
// arguments unused, so AddPoint passes two values and AddRect four through the same helper.
void AppendInts(eAnsiString& text, const char* format, int a, int b, int c = 0, int d = 0)
{
    char line[96];
    snprintf(line, sizeof line, format, a, b, c, d);
    text.AppendString(line);
}

// Unit step from one coordinate towards another, 0 when they are equal. AddBand multiplies it by
// the half width to move along a cell edge in the right direction.
int Toward(int from, int to)
{
    return to > from ? 1 : to < from ? -1 : 0;
}

// p x s to the nearest integer, halves away from zero.
int Part(double p, int s)
{
    return (int)std::lround(p * s);
}

using Points = std::initializer_list<std::pair<int, int>>;

// Adds one square per listed corner, the point being the square's smallest x and y.
void Squares(pdfHatchMaker& maker, int edge, Points points)
{
    for (const auto& p : points)
        maker.AddRect(p.first, p.second, edge, edge);
}
} // namespace

// The cell starts square. The stroke is the nominal line width that Band turns into an offset;
// rectangles and quads ignore it.
pdfHatchMaker::pdfHatchMaker(int size, int stroke) : m_nWidth(size), m_nHeight(size), m_nStroke(stroke) {}

// Replaces the cell size and the inverse flag together. With inverse set, WriteTile paints the
// collected shapes in the ground colour and the rest of the cell in the figure colour, so a style
// can describe its gaps when these are simpler than its lines.
void pdfHatchMaker::SetCell(int size, int inverse)
{
    m_nWidth = m_nHeight = size;
    m_nInverse = inverse;
}

// Gives a cell that need not be square and leaves the inverse flag as it was.
void pdfHatchMaker::SetSize(int width, int height)
{
    m_nWidth = width;
    m_nHeight = height;
}

// Keeps the pointers, not the texts. Both strings must stay alive until WriteTile reads them; a
// null or empty one leaves its area unpainted.
void pdfHatchMaker::SetColors(const eAnsiString* figure, const eAnsiString* ground)
{
    m_pFigureColor = figure;
    m_pGroundColor = ground;
}

// Offset along a cell edge for a 45 degree line. Such a line reaches this far to both sides of its
// axis, and 0.7 is about 1 / sqrt(2), so its width across comes out near the stroke: stroke 14
// gives 9.8, rounded to 10, and 20 / 1.414 is about 14.
int pdfHatchMaker::Band() const
{
    return (int)std::lround(m_nStroke * 0.7);
}

void pdfHatchMaker::AddRect(int x, int y, int w, int h)
{
    AppendInts(m_figure, "%d %d %d %d re\n", x, y, w, h);
}

// The operator carries its own trailing space or newline, because nothing is added after it and
// the next number follows directly.
void pdfHatchMaker::AddPoint(int x, int y, const char* op)
{
    AppendInts(m_figure, "%d %d ", x, y);
    m_figure.AppendString(op);
}

// The corners must be given in order around the outline; swapping two neighbours would make the
// sides cross.
void pdfHatchMaker::AddQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    AddPoint(x1, y1, "m ");
    AddPoint(x2, y2, "l ");
    AddPoint(x3, y3, "l ");
    AddPoint(x4, y4, "l h\n");
}

// Small right triangle with its right angle at (x, y). Bit 1 turns it towards larger x and bit 2
// towards larger y, otherwise towards smaller values; bits 4 and 8 in the callers' flags are not
// read. It supplies the sliver of a diagonal that belongs to the neighbouring tile but spills over
// this tile's corner.
void pdfHatchMaker::AddCorner(int x, int y, int flags)
{
    const int t = Band();
    AddPoint(x, y, "m ");
    AddPoint(x, (flags & 2) ? y + t : y - t, "l ");
    AddPoint((flags & 1) ? x + t : x - t, y, "l h\n");
}

// Both diagonals of a box as a single 16-point outline. Two separate bands would overlap in the
// middle, and the even-odd fill in WriteTile would then paint the ground there as well. The
// offsets assume x1 < x2 and y1 < y2. The arms already fill the four corners, so a full-cell cross
// needs no AddCorner.
void pdfHatchMaker::AddCross(int x1, int y1, int x2, int y2)
{
    const int t = Band();
    const int mx = (x1 + x2) / 2;
    const int my = (y1 + y2) / 2;
    AddPoint(x1, y1, "m ");
    const std::pair<int, int> path[] = {{x1, y1 + t}, {mx - t, my}, {x1, y2 - t}, {x1, y2},     {x1 + t, y2},
                                        {mx, my + t}, {x2 - t, y2}, {x2, y2},     {x2, y2 - t}, {mx + t, my},
                                        {x2, y1 + t}, {x2, y1},     {x2 - t, y1}, {mx, my - t}, {x1 + t, y1}};
    for (const auto& p : path)
        AddPoint(p.first, p.second, "l ");
    AddPoint(x1, y1, "l h\n");
}

// Diagonal band whose pointed ends fill the corners it runs into, a hexagon that stays inside the
// box of its end points. With stroke 8 the offset is 6, and (0, 0) to (40, 40) becomes (40, 40),
// (40, 34), (6, 0), (0, 0), (0, 6), (34, 40). The part of the line cut off at the box must come
// from AddCorner or from an adjoining band.
void pdfHatchMaker::AddBand(int x1, int y1, int x2, int y2)
{
    const int t = Band();
    // Ordering by x lets one sequence of points serve either direction; y must be swapped along
    // with it to keep the end points paired.
    if (x2 > x1)
    {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // (x1, y1) is now the point with the larger x.
    AddPoint(x1, y1, "m ");
    AddPoint(x1, y1 + t * Toward(y1, y2), "l ");
    AddPoint(x2 + t * Toward(x2, x1), y2, "l ");
    AddPoint(x2, y2, "l ");
    AddPoint(x2, y2 + t * Toward(y2, y1), "l ");
    AddPoint(x1 + t * Toward(x1, x2), y1, "l h\n");
}

// Diagonal stroke with blunt ends: a four-point outline that leaves out the tips AddBand would
// fill. With offset 6, (0, 0) to (40, 40) becomes (40, 34), (6, 0), (0, 6), (34, 40). This suits
// dashes that stop inside the cell instead of continuing in the next tile.
void pdfHatchMaker::AddDash(int x1, int y1, int x2, int y2)
{
    // The shifted y values lie between y1 and y2 whichever of them is larger, so the branches
    // below differ just in the x direction.
    const int t = Band();
    const int t1 = y2 >= y1 ? y1 + t : y1 - t;
    const int t2 = y2 >= y1 ? y2 - t : y2 + t;
    if (x2 < x1)
    {
        AddPoint(x1, t1, "m ");
        AddPoint(x2 + t, y2, "l ");
        AddPoint(x2, t2, "l ");
        AddPoint(x1 - t, y1, "l h\n");
    }
    else
    {
        AddPoint(x2, t2, "m ");
        AddPoint(x1 + t, y1, "l ");
        AddPoint(x1, t1, "l ");
        AddPoint(x2 - t, y2, "l h\n");
    }
}

// Takes ready path text for shapes that integers cannot describe. It must consist of complete
// subpaths without colour or painting operators, since WriteTile may emit the figure twice, each
// time followed by its own fill.
void pdfHatchMaker::AddText(const char* text)
{
    m_figure.AppendString(text);
}

// Writes the tile as two fills over one path text: the figure alone, and the figure plus the cell
// rectangle, which even-odd filling turns into the complement. The two colours therefore meet
// without lying over each other, which matters when they are translucent. Shapes that overlap one
// another are the exception, as an area covered twice counts three times with the cell. The cell
// rectangle remains in the figure text, so a maker writes its tile once.
void pdfHatchMaker::WriteTile(eAnsiString& out)
{
    // Must be taken before the cell rectangle is added; it marks where the pure figure ends.
    const int n = m_figure.GetLength();
    AddRect(0, 0, m_nWidth, m_nHeight);
    // The q and Q pair keeps the colour and any graphics state inside this fill, so the alpha of
    // one colour does not reach the other.
    auto group = [&](const eAnsiString* colour, int length, const char* fill)
    {
        // A fully transparent colour arrives here as an empty text, because AppendColor adds
        // nothing for alpha 0.
        if (!colour || colour->IsEmpty()) return;
        out.AppendString("q\n");
        out.AppendAnsiString(*colour);
        out.Append(m_figure.GetBuffer(), length);
        out.AppendString(fill);
        out.AppendString("Q\n");
    };
    const int whole = m_figure.GetLength();
    if (!m_nInverse)
    {
        // With no shapes at all, this fills the entire cell with the ground and the figure fill is
        // skipped.
        group(m_pGroundColor, whole, "f*\n");
        if (n > 0) group(m_pFigureColor, n, "f\n");
    }
    else
    {
        // Roles exchanged: the shapes take the ground colour and everything around them the figure
        // colour.
        if (n > 0) group(m_pGroundColor, n, "f\n");
        group(m_pFigureColor, whole, "f*\n");
    }
}

// Appends the operators that select a fill colour, for use as one of the texts given to SetColors.
// Alpha goes through an extended graphics state, since the rg operator takes just the three colour
// components.
void pdfHatchMaker::AppendColor(eAnsiString& text, DWORD argb, pdfTiling* pattern)
{
    const int alpha = (int)(argb >> 24);
    if (alpha == 0) return;
    // The colour text is made from the opaque version of the value; transparency is handled
    // separately below.
    text.AppendAnsiString(XColor(argb | 0xFF000000u).ColorText(0));
    text.AppendString(" rg\n");
    // Without a pattern or an owning document there is nowhere to register the state, so the
    // colour stays opaque.
    if (alpha == 255 || !pattern || !pattern->GetOwner()) return;
    // Alpha is scaled to the range 0 to 1, for example 128 to about 0.502. The state comes from
    // the document's table and must also be entered in this pattern's resources, which supply the
    // name that gs refers to.
    pdfExtGState* state = pattern->GetOwner()->GetExtGStateTable().GetPatternAlpha(alpha / 255.0);
    pdfExtGStateRes* named = state ? pattern->GetResources()->AddExtGState(state) : nullptr;
    if (!named) return;
    text.AppendWideString(named->GetName());
    text.AppendString(" gs\n");
}

namespace
{
// Styles 0 to 26 of the brush table.
void DrawBrushHatchLow(pdfHatchMaker& m, int style)
{
    // Coordinates here are fixed numbers, not scaled to the maker. Styles that do not set a cell
    // reach to 80, so they expect a maker built with size 80, and the diagonals among them use the
    // stroke it was built with.
    switch (style)
    {
    case 0: m.AddRect(0, 0, 80, 10); break;
    case 1: m.AddRect(0, 0, 10, 80); break;
    // The band follows the main diagonal, and the two corners add what the diagonals of adjacent
    // tiles spill over (0, 80) and (80, 0). Without them the line would show notches at the tile
    // corners.
    case 2:
        m.AddCorner(0, 80, 9);
        m.AddBand(0, 0, 80, 80);
        m.AddCorner(80, 0, 6);
        break;
    case 3:
        m.AddCorner(0, 0, 3);
        m.AddBand(80, 0, 0, 80);
        m.AddCorner(80, 80, 12);
        break;
    // The 70 by 70 ground square leaves strips 10 wide along two sides, which join across tiles
    // into a grid.
    case 4:
        m.SetCell(80, 1);
        m.AddRect(0, 0, 70, 70);
        break;
    case 5: m.AddCross(0, 0, 80, 80); break;
    // Styles 6 to 17 rise in coverage: two 10 by 10 squares in an 80 cell are 200 of 6400, about 3
    // percent, while style 12 reaches 50 percent and style 14 reaches 75.
    case 6: Squares(m, 10, {{0, 0}, {40, 40}}); break;
    case 7: Squares(m, 10, {{40, 0}, {40, 40}, {0, 20}, {0, 60}}); break;
    case 8:
        m.SetCell(40, 0);
        Squares(m, 10, {{20, 0}, {0, 20}});
        break;
    case 9:
        m.SetCell(40, 0);
        Squares(m, 10, {{0, 0}, {0, 20}, {20, 10}, {20, 30}});
        break;
    case 10:
        m.SetCell(40, 0);
        Squares(m, 10, {{0, 0}, {10, 10}, {20, 20}, {30, 30}, {10, 30}, {30, 10}});
        break;
    case 11:
        m.SetCell(40, 0);
        Squares(m, 10, {{20, 0}, {0, 20}, {10, 10}, {30, 10}, {10, 30}, {20, 20}, {30, 30}});
        break;
    case 12:
        m.SetCell(20, 0);
        Squares(m, 10, {{0, 0}, {10, 10}});
        break;
    case 13:
        m.SetCell(40, 0);
        m.AddRect(10, 0, 10, 10);
        m.AddRect(0, 10, 10, 10);
        m.AddRect(30, 0, 10, 30);
        m.AddRect(0, 30, 30, 10);
        m.AddRect(20, 10, 10, 10);
        m.AddRect(10, 20, 10, 10);
        break;
    case 14:
        m.SetCell(40, 0);
        m.AddRect(0, 0, 10, 40);
        m.AddRect(10, 0, 20, 10);
        m.AddRect(20, 10, 20, 10);
        m.AddRect(10, 20, 20, 10);
        m.AddRect(20, 30, 20, 10);
        break;
    // From here to style 17 the squares are the holes: 200 of 1600 stay ground, so the figure
    // covers 87.5 percent.
    case 15:
        m.SetCell(40, 1);
        Squares(m, 10, {{0, 0}, {20, 20}});
        break;
    case 16:
        m.SetCell(80, 1);
        Squares(m, 10, {{0, 0}, {0, 40}, {40, 20}, {40, 60}});
        break;
    case 17:
        m.SetCell(80, 1);
        Squares(m, 10, {{0, 0}, {40, 40}});
        break;
    // Same direction as style 2 at half the spacing; the stroke must be set before the pieces,
    // because Band reads it as each one is added.
    case 18:
    case 20:
        m.SetCell(40, 0);
        m.SetStroke(style == 18 ? 8 : 14);
        m.AddCorner(0, 40, 9);
        m.AddBand(0, 0, 40, 40);
        m.AddCorner(40, 0, 6);
        break;
    case 19:
    case 21:
        m.SetCell(40, 0);
        m.SetStroke(style == 19 ? 8 : 14);
        m.AddCorner(0, 0, 3);
        m.AddBand(0, 40, 40, 0);
        m.AddCorner(40, 40, 12);
        break;
    // Reuses the shapes of style 2 in the maker's own cell, with a wider stroke.
    case 22:
        m.SetStroke(18);
        DrawBrushHatchLow(m, 2);
        break;
    case 23:
        m.SetStroke(18);
        DrawBrushHatchLow(m, 3);
        break;
    // Styles 24 to 29 are plain bars that differ in width and period: 10 of 40 here, 8 of 20 in
    // styles 26 and 27, 15 of 40 in 28 and 29.
    case 24:
        m.SetCell(40, 0);
        m.AddRect(30, 0, 10, 40);
        break;
    case 25:
        m.SetCell(40, 0);
        m.AddRect(0, 30, 40, 10);
        break;
    case 26:
        m.SetCell(20, 0);
        m.AddRect(12, 0, 8, 20);
        break;
    default: break;
    }
}

// Styles 27 to 52 of the brush table.
void DrawBrushHatchHigh(pdfHatchMaker& m, int style)
{
    switch (style)
    {
    case 27:
        m.SetCell(20, 0);
        m.AddRect(0, 12, 20, 8);
        break;
    case 28:
        m.SetCell(40, 0);
        m.AddRect(25, 0, 15, 40);
        break;
    case 29:
        m.SetCell(40, 0);
        m.AddRect(0, 25, 40, 15);
        break;
    // Both dashes lie in the half of the cell with y below 40; the empty half separates the rows.
    case 30:
        m.SetStroke(8);
        m.AddDash(0, 0, 40, 40);
        m.AddDash(40, 0, 80, 40);
        break;
    case 31:
        m.SetStroke(8);
        m.AddDash(40, 0, 0, 40);
        m.AddDash(80, 0, 40, 40);
        break;
    case 32:
        m.AddRect(0, 32, 40, 8);
        m.AddRect(40, 72, 40, 8);
        break;
    case 33:
        m.AddRect(32, 0, 8, 40);
        m.AddRect(72, 40, 8, 40);
        break;
    case 34: Squares(m, 10, {{0, 0}, {20, 20}, {50, 10}, {60, 30}, {10, 40}, {40, 50}, {30, 70}, {70, 60}}); break;
    case 35: Squares(m, 20, {{0, 0}, {20, 20}, {10, 50}, {50, 10}, {40, 60}, {60, 40}}); break;
    // One zigzag period: the bands meet at (40, 40), and the end at (80, 0) joins the start at (0,
    // 0) of the next tile.
    case 36:
        m.SetSize(80, 40);
        m.SetStroke(8);
        m.AddBand(0, 0, 40, 40);
        m.AddBand(40, 40, 80, 0);
        break;
    case 37:
        m.SetSize(80, 40);
        m.SetStroke(8);
        m.AddBand(10, 10, 30, 30);
        m.AddBand(30, 30, 60, 0);
        m.AddBand(60, 0, 80, 20);
        break;
    // Three bands meet at (40, 40); the second corner fills the tip on the side that has no band.
    case 38:
        m.SetStroke(8);
        m.AddCorner(0, 0, 3);
        m.AddCorner(40, 40, 12);
        m.AddBand(40, 40, 0, 80);
        m.AddBand(40, 40, 80, 80);
        m.AddBand(40, 40, 80, 0);
        break;
    // Bricks of 70 by 30 in the ground colour with joints 10 wide. The first row is cut by the
    // tile edge: 30 units from x = 50 continue as 40 in the next tile.
    case 39:
        m.SetCell(80, 1);
        m.AddRect(0, 0, 40, 30);
        m.AddRect(50, 0, 30, 30);
        m.AddRect(10, 40, 70, 30);
        break;
    case 40:
        Squares(m, 10,
                {{0, 0},   {40, 0},  {30, 10}, {20, 20}, {10, 30}, {0, 40},  {30, 30},
                 {40, 40}, {50, 50}, {60, 60}, {70, 70}, {10, 50}, {20, 60}, {10, 70},
                 {30, 50}, {50, 70}, {50, 10}, {60, 20}, {70, 30}});
        break;
    case 41:
        Squares(m, 10,
                {{0, 0},   {20, 0},  {40, 0},  {60, 0},  {10, 10}, {30, 10}, {50, 10}, {70, 10},
                 {0, 20},  {20, 20}, {40, 20}, {60, 20}, {10, 30}, {30, 30}, {50, 30}, {70, 30}});
        m.AddRect(0, 40, 40, 40);
        break;
    case 42: Squares(m, 10, {{10, 0}, {40, 40}, {0, 10}, {50, 50}, {10, 20}, {40, 60}}); break;
    case 43: Squares(m, 10, {{0, 0}, {20, 0}, {40, 0}, {60, 0}, {0, 20}, {0, 40}, {0, 60}}); break;
    case 44: Squares(m, 10, {{40, 0}, {0, 40}, {20, 20}, {60, 60}, {20, 60}, {60, 20}}); break;
    case 45:
        m.AddRect(0, 0, 20, 10);
        m.AddRect(20, 10, 20, 10);
        m.AddRect(40, 20, 10, 10);
        m.AddRect(50, 30, 10, 30);
        m.AddRect(40, 50, 10, 10);
        m.AddRect(30, 60, 10, 10);
        m.AddRect(20, 70, 10, 10);
        m.AddRect(60, 60, 10, 10);
        m.AddRect(70, 70, 10, 10);
        break;
    case 46:
        m.SetCell(40, 1);
        m.AddRect(20, 10, 20, 10);
        m.AddRect(0, 30, 20, 10);
        break;
    case 47:
        m.SetCell(80, 1);
        m.AddRect(0, 0, 10, 10);
        m.AddRect(40, 0, 10, 10);
        m.AddRect(10, 10, 20, 10);
        m.AddRect(0, 40, 10, 10);
        m.AddRect(40, 40, 10, 10);
        m.AddRect(10, 50, 30, 30);
        m.AddRect(50, 10, 30, 30);
        break;
    case 48:
        m.SetCell(40, 1);
        m.AddRect(0, 0, 30, 30);
        break;
    case 49:
        m.SetCell(40, 0);
        m.AddRect(0, 20, 20, 20);
        m.AddRect(20, 0, 20, 20);
        break;
    case 50:
        m.AddRect(0, 40, 40, 40);
        m.AddRect(40, 0, 40, 40);
        break;
    case 51:
        m.SetStroke(6);
        m.AddCross(0, 0, 80, 80);
        break;
    // Diamond through the midpoints of the cell sides, so neighbours touch at their points and
    // half the area is covered.
    case 52: m.AddQuad(40, 0, 0, 40, 40, 80, 80, 40); break;
    default: break;
    }
}

// Three quads in the corners and one across, of the slanted program styles 7 and 9.
void CornerQuads(pdfHatchMaker& m, int s, int a, int c)
{
    m.AddQuad(c, 0, c - 5, 0, s, a + 5, s, a);
    m.AddQuad(0, c - 5, 0, c, a, s, a + 5, s);
    m.AddQuad(a + 5, 0, a, 0, s, c, s, c - 5);
    m.AddQuad(0, a, 0, a + 5, c - 5, s, c, s);
}

// Style 29: a weave of strips in real numbers.
void Weave(pdfHatchMaker& m, int s)
{
    const double H = s / 2.0;
    const double Q = s / 8.0;
    const double k = std::min(0.04 * s, 6.0);
    const double L = H - k;
    const double W = Q - k;
    eAnsiString strips;
    for (int i = 0; i < 4; i++)
    {
        double x = (i % 2) * H;
        double y = (i / 2) * H;
        // True for the blocks at (0, 0) and (H, H); their strips run along x and are stacked in y,
        // the other two the reverse.
        const bool across = i % 2 == i / 2;
        for (int j = 0; j < 4; j++)
        {
            strips.AppendReal(x, 2, " ");
            strips.AppendReal(y, 2, " ");
            strips.AppendReal(across ? L : W, 2, " ");
            strips.AppendReal(across ? W : L, 2, " re\n");
            (across ? y : x) += Q;
        }
    }
    m.AddText(strips.GetBuffer());
}

// Program styles 0 to 14.
void DrawProgramHatchLow(pdfHatchMaker& m, int style, int s)
{
    // Unlike the brush styles, positions here follow the size s, while line widths of 5 and 6 stay
    // fixed.
    const int h = s / 2;
    switch (style)
    {
    case 0:
        m.AddCorner(0, 0, 3);
        m.AddBand(s, 0, 0, s);
        m.AddCorner(s, s, 12);
        break;
    case 1:
        m.AddCorner(0, s, 9);
        m.AddBand(0, 0, s, s);
        m.AddCorner(s, 0, 6);
        break;
    case 2:
        m.SetCell(s, 1);
        m.AddRect(0, 0, s, s - 6);
        break;
    case 3:
        m.SetCell(s, 1);
        m.AddRect(0, 0, s - 6, s);
        break;
    case 4:
        m.SetCell(s, 1);
        m.AddRect(0, 0, s - 6, s - 6);
        break;
    case 5: m.AddCross(0, 0, s, s); break;
    case 6:
    {
        const int a = Part(0.85, s), c = Part(0.15, s);
        m.AddQuad(a, 0, a + 5, 0, 0, a + 5, 0, a);
        m.AddQuad(s, a, s, a + 5, a + 5, s, a, s);
        m.AddQuad(c - 5, 0, c, 0, 0, c, 0, c - 5);
        m.AddQuad(s, c - 5, s, c, c, s, c - 5, s);
        break;
    }
    case 7: CornerQuads(m, s, Part(0.85, s), Part(0.15, s)); break;
    case 8:
    {
        const int a = Part(0.85, s), c = Part(0.15, s);
        m.AddQuad(a - 5, 0, a, 0, 0, a, 0, a - 5);
        m.AddQuad(s, c, s, c + 5, c + 5, s, c, s);
        m.AddQuad(c, 0, c + 5, 0, 0, c + 5, 0, c);
        m.AddQuad(s, a - 5, s, a, a, s, a - 5, s);
        break;
    }
    case 9: CornerQuads(m, s, Part(0.8, s), Part(0.2, s)); break;
    case 10:
    {
        const int a = Part(0.25, s);
        m.AddCross(a, a, s - a, s - a);
        break;
    }
    case 11:
        m.AddCorner(0, 0, 3);
        m.AddBand(s, 0, 0, s);
        m.AddBand(s, h, h, s);
        m.AddCorner(s, s, 12);
        break;
    case 12:
        m.AddCorner(s, 0, 6);
        m.AddBand(0, 0, s, s);
        m.AddBand(h, 0, s, h);
        m.AddCorner(0, s, 9);
        break;
    case 13:
        m.AddRect(0, h - 6, h, 6);
        m.AddRect(0, s - 6, s, 6);
        break;
    case 14:
        m.AddRect(h - 6, 0, 6, h);
        m.AddRect(s - 6, 0, 6, s);
        break;
    default: break;
    }
}

// Program styles 15 to 29.
void DrawProgramHatchHigh(pdfHatchMaker& m, int style, int s)
{
    const int h = s / 2;
    const int q = s / 4;
    switch (style)
    {
    // Zigzag with equal heights at x = 0 and x = s, so it runs on unbroken. For s = 100 its edge
    // goes from 65 down to 42 in the middle and back to 65.
    case 15:
    {
        const int a = Part(0.65, s), c = Part(0.35, s);
        m.AddPoint(0, a - 7, "m ");
        m.AddPoint(0, a, "l ");
        m.AddPoint(h, c + 7, "l ");
        m.AddPoint(s, a, "l ");
        m.AddPoint(s, a - 7, "l ");
        m.AddPoint(h, c, "l h\n");
        break;
    }
    case 16:
    {
        m.AddQuad(h - 3, 0, h + 3, 0, 0, h + 3, 0, h - 3);
        m.AddQuad(h - 3, s, h + 3, s, s, h + 3, s, h - 3);
        m.AddBand(0, s, h, h);
        const int a = Part(0.7, s), c = Part(0.8, s);
        m.AddBand(a, s - a, c, s - c);
        break;
    }
    case 17:
    {
        m.AddQuad(h - 3, 0, h + 3, 0, s, h - 3, s, h + 3);
        m.AddQuad(h - 3, s, h + 3, s, 0, h - 3, 0, h + 3);
        m.AddBand(0, 0, h, h);
        const int a = Part(0.7, s), c = Part(0.8, s);
        m.AddBand(a, a, c, c);
        break;
    }
    // A full line, and between its repeats a dash and a dot: for s = 100 the dash covers 0 to 50
    // and the dot 67 to 83, leaving gaps of 17 on both sides of the dot.
    case 18:
        m.AddRect(0, s - 6, s, 6);
        m.AddRect(0, h - 6, h, 6);
        m.AddRect(Part(0.67, s), h - 6, Part(0.16, s), 6);
        break;
    case 19:
        m.AddRect(s - 6, 0, 6, s);
        m.AddRect(h - 6, 0, 6, h);
        m.AddRect(h - 6, Part(0.67, s), 6, Part(0.16, s));
        break;
    case 20: m.AddDash(Part(0.2, s), Part(0.2, s), Part(0.8, s), Part(0.8, s)); break;
    case 21: m.AddDash(Part(0.8, s), Part(0.2, s), Part(0.2, s), Part(0.8, s)); break;
    // The two quarter pieces at the cell edges join across tiles into one dash of half the size,
    // staggered against the dash in the other row.
    case 22:
    {
        const int a = Part(0.25, s);
        m.AddRect(0, h - 6, a, 6);
        m.AddRect(s - a, h - 6, a, 6);
        m.AddRect(a, s - 6, h, 6);
        break;
    }
    case 23:
    {
        const int a = Part(0.35, s);
        m.AddRect(0, h - 6, a, 6);
        m.AddRect(s - a, h - 6, a, 6);
        m.AddRect(Part(0.15, s), s - 6, Part(0.7, s), 6);
        break;
    }
    case 24:
    {
        const int a = Part(0.6, s);
        m.AddRect(0, h - 6, a, 6);
        m.AddRect(0, s - 6, a, 6);
        break;
    }
    // Bricks with joints of 5. In the second row the piece from h runs to the cell edge without a
    // joint, because it continues in the next tile: for s = 100, 50 + 45 gives the same 95 as the
    // first row.
    case 25:
        m.SetCell(s, 1);
        m.AddRect(0, 0, s - 5, h - 5);
        m.AddRect(0, h, h - 5, h - 5);
        m.AddRect(h, h, h, h - 5);
        break;
    case 26:
        m.SetCell(s, 1);
        m.AddRect(0, 0, q - 5, q - 5);
        m.AddRect(q, 0, h + q, q - 5);
        m.AddRect(0, q, h - 5, q - 5);
        m.AddRect(h, q, h, q - 5);
        m.AddRect(0, h, q - 5, q - 5);
        m.AddRect(h + q, h, q, q - 5);
        m.AddRect(0, h + q, s - 5, q - 5);
        break;
    case 27:
        m.SetCell(s, 1);
        m.AddRect(0, 0, q - 5, q - 5);
        m.AddRect(0, q, q - 5, h + q);
        m.AddRect(q, 0, q - 5, h - 5);
        m.AddRect(q, h, q - 5, h);
        m.AddRect(h, 0, q - 5, q);
        m.AddRect(h, h + q, q - 5, q);
        m.AddRect(h + q, 0, q - 5, s - 5);
        break;
    // Pairs of strips, h - 5 by q - 5, lie along x in two opposite quarters of the cell and along
    // y in the other two.
    case 28:
        m.SetCell(s, 1);
        m.AddRect(0, 0, h - 5, q - 5);
        m.AddRect(0, q, h - 5, q - 5);
        m.AddRect(h, 0, q - 5, h - 5);
        m.AddRect(h + q, 0, q - 5, h - 5);
        m.AddRect(0, h, q - 5, h - 5);
        m.AddRect(q, h, q - 5, h - 5);
        m.AddRect(h, h, h - 5, q - 5);
        m.AddRect(h, h + q, h - 5, q - 5);
        break;
    case 29:
        m.SetCell(s, 1);
        Weave(m, s);
        break;
    default: break;
    }
}
} // namespace

// Adds the shapes of a brush style to the maker; WriteTile turns them into content afterwards.
// Styles outside 0 to 52 match no case and add nothing, which leaves a plain ground tile as long
// as inverse is not set.
void pdfDrawBrushHatch(pdfHatchMaker& maker, int style)
{
    if (style < 27)
        DrawBrushHatchLow(maker, style);
    else
        DrawBrushHatchHigh(maker, style);
}

void pdfDrawProgramHatch(pdfHatchMaker& maker, int style)
{
    // The size the maker was built with sets the scale, and styles that call SetCell pass the same
    // value back just to turn on the inverse flag.
    const int s = maker.GetSize();
    if (style < 15)
        DrawProgramHatchLow(maker, style, s);
    else
        DrawProgramHatchHigh(maker, style, s);
}
} // namespace eg_pdf
