// The hatch pattern table and the painting of its tiles.
#include "document/brushes/eshatchpattern.h"

#include <algorithm>
#include <memory>

namespace
{
// Points 1, 2, 3... of each pattern.
const POINT kP0[] = {{80, -40}, {0, 40}};
// The line starts a whole cell outside 0..40. Its copy one cell to the right runs from (0, -40) to
// (80, 40) and touches the corner (40, 0), and the copy one cell down touches (0, 40). With the
// pen's width these fill corners that the middle line alone leaves bare.
const POINT kP1[] = {{-40, -40}, {40, 40}};
const POINT kP2[] = {{0, 0}, {40, 0}};
const POINT kP3[] = {{0, 0}, {0, 40}};
const POINT kP4[] = {{0, 0}, {40, 0}, {0, 0}, {0, 40}};
const POINT kP5[] = {{0, 0}, {40, 40}, {40, 0}, {0, 40}};
// Two parallel lines, on x + y = 40 and x + y = 50. The copy shifted one cell left turns the
// second into x + y = 10, which cuts the top left corner from (10, 0) to (0, 10) and continues the
// line of the neighbouring tile.
const POINT kP6[] = {{80, -40}, {0, 40}, {80, -30}, {10, 40}};
const POINT kP7[] = {{-40, -40}, {40, 40}, {-40, -30}, {30, 40}};
const POINT kP8[] = {{80, -40}, {0, 40}, {80, -25}, {15, 40}};
const POINT kP9[] = {{-40, -40}, {40, 40}, {-40, -25}, {25, 40}};
const POINT kP10[] = {{10, 10}, {30, 30}, {30, 10}, {10, 30}};
const POINT kP11[] = {{80, -40}, {0, 40}, {38, 22}, {22, 38}};
const POINT kP12[] = {{-40, -40}, {40, 40}, {2, 22}, {18, 38}};
const POINT kP13[] = {{0, 0}, {40, 0}, {0, 20}, {20, 20}};
const POINT kP14[] = {{0, 0}, {0, 40}, {20, 0}, {20, 20}};
// One open line through three points, not a list of pairs. Both ends lie at y = 25, so
// neighbouring tiles join up.
const POINT kP15[] = {{0, 25}, {20, 15}, {40, 25}};
const POINT kP16[] = {{80, -40}, {0, 40}, {39, 21}, {22, 38}, {7, 13}, {12, 8}};
const POINT kP17[] = {{-40, -40}, {40, 40}, {1, 21}, {18, 38}, {28, 8}, {31, 11}};
const POINT kP18[] = {{0, 0}, {40, 0}, {0, 20}, {20, 20}, {28, 20}, {32, 20}};
const POINT kP19[] = {{0, 0}, {0, 40}, {20, 0}, {20, 20}, {20, 28}, {20, 32}};
const POINT kP20[] = {{10, 10}, {30, 30}};
const POINT kP21[] = {{30, 10}, {10, 30}};
const POINT kP22[] = {{20, 0}, {40, 0}, {0, 20}, {20, 20}};
const POINT kP23[] = {{0, 0}, {12, 0}, {28, 0}, {40, 0}, {8, 20}, {32, 20}};
const POINT kP24[] = {{0, 0}, {20, 0}, {0, 20}, {20, 20}};
const POINT kP25[] = {{0, 0},   {40, 0},  {0, 0},  {0, 20},  {0, 20},
                      {40, 20}, {40, 20}, {40, 0}, {20, 20}, {20, 40}};
// The lines at y = 0 and y = 40 are both listed, so this pattern's flags set bit 0 alone and ask
// for no shifted copies.
const POINT kP26[] = {{0, 0},   {40, 0},  {0, 10},  {40, 10}, {0, 20}, {40, 20}, {0, 30},
                      {40, 30}, {0, 40},  {40, 40}, {0, 0},   {0, 10}, {10, 10}, {10, 20},
                      {20, 20}, {20, 30}, {30, 30}, {30, 40}, {40, 0}, {40, 10}};
const POINT kP27[] = {{0, 0},   {0, 40},  {10, 0},  {10, 40}, {20, 0}, {20, 40}, {30, 0},
                      {30, 40}, {40, 0},  {40, 40}, {0, 0},   {10, 0}, {10, 10}, {20, 10},
                      {20, 20}, {30, 20}, {30, 30}, {40, 30}, {0, 40}, {10, 40}};
const POINT kP28[] = {{0, 0},  {40, 0},  {40, 0},  {40, 40}, {40, 40}, {0, 40}, {0, 40},
                      {0, 0},  {20, 0},  {20, 40}, {0, 20},  {40, 20}, {0, 10}, {20, 10},
                      {30, 0}, {30, 20}, {10, 20}, {10, 40}, {20, 30}, {40, 30}};
const POINT kP29[] = {{0, 0},   {40, 0},  {40, 0},  {40, 40}, {40, 40}, {0, 40},  {0, 40},  {0, 0},
                      {20, 0},  {20, 40}, {0, 20},  {40, 20}, {0, 5},   {20, 5},  {0, 10},  {20, 10},
                      {0, 15},  {20, 15}, {25, 0},  {25, 20}, {30, 0},  {30, 20}, {35, 0},  {35, 20},
                      {5, 20},  {5, 40},  {10, 20}, {10, 40}, {15, 20}, {15, 40}, {20, 25}, {40, 25},
                      {20, 30}, {40, 30}, {20, 35}, {40, 35}};
const POINT kP30[] = {{20, 0},  {20, 10}, {30, 20}, {40, 20}, {20, 30}, {20, 40}, {0, 20},  {10, 20},
                      {10, 10}, {30, 10}, {10, 10}, {10, 30}, {10, 30}, {30, 30}, {30, 10}, {30, 30}};
const POINT kP31[] = {{0, 0},   {10, 10}, {40, 0},  {30, 10}, {40, 40}, {30, 30}, {0, 40},  {10, 30},
                      {10, 10}, {30, 10}, {10, 10}, {10, 30}, {10, 30}, {30, 30}, {30, 10}, {30, 30}};
const POINT kP32[] = {{20, 0},  {0, 20},  {0, 20},  {20, 40}, {20, 40}, {40, 20}, {40, 20}, {20, 0},
                      {10, 10}, {30, 10}, {10, 10}, {10, 30}, {10, 30}, {30, 30}, {30, 10}, {30, 30}};
const POINT kP33[] = {{13, 0},  {27, 0},  {27, 0},  {40, 13}, {40, 13}, {40, 27}, {40, 27}, {27, 40},
                      {27, 40}, {13, 40}, {13, 40}, {0, 27},  {0, 27},  {0, 13},  {0, 13},  {13, 0}};
// The first eight points are four spokes. The last pair is the x, y and the width, height of a
// circle from 5 to 35 on both axes, so the spokes end on it.
const POINT kP34[] = {{20, 0},  {20, 5}, {35, 20}, {40, 20}, {20, 35},
                      {20, 40}, {0, 20}, {5, 20},  {5, 5},   {30, 30}};
const POINT kP35[] = {{10, 20}, {30, 20}, {20, 10}, {20, 30}};
const POINT kP36[] = {{14, 20}, {26, 20}};
const POINT kP37[] = {{10, 10}, {20, 20}};
const POINT kP38[] = {{20, 30}, {10, 10}, {30, 10}};
const POINT kP39[] = {{20, 10}, {10, 30}, {30, 30}};

// The index is the pattern number, so the order of the rows matters. nCount must match its point
// array, since the pointer carries no length. Row 16 holds 0x200A1: size factor 2 and flags
// 0x00A1, that is bits 0, 5 and 7, so its lines are drawn in place, one cell left and one cell
// down.
const esHatchPattern kPatterns[ES_HATCHEX_COUNT] = {
    {2, 0x100A1, kP0},   {2, 0x10083, kP1},   {2, 0x10089, kP2},   {2, 0x10023, kP3},   {4, 0x100AB, kP4},
    {4, 0x10001, kP5},   {4, 0x100A1, kP6},   {4, 0x10083, kP7},   {4, 0x100A1, kP8},   {4, 0x10083, kP9},
    {4, 0x10001, kP10},  {4, 0x100A1, kP11},  {4, 0x10083, kP12},  {4, 0x10081, kP13},  {4, 0x10003, kP14},
    {3, 0x11005, kP15},  {6, 0x200A1, kP16},  {6, 0x20083, kP17},  {6, 0x20081, kP18},  {6, 0x20003, kP19},
    {2, 0x10001, kP20},  {2, 0x10001, kP21},  {4, 0x10081, kP22},  {6, 0x10081, kP23},  {4, 0x10081, kP24},
    {10, 0x100AB, kP25}, {20, 0x20001, kP26}, {20, 0x20001, kP27}, {20, 0x20001, kP28}, {36, 0x20001, kP29},
    {16, 0x10001, kP30}, {16, 0x10001, kP31}, {16, 0x10001, kP32}, {16, 0x10001, kP33}, {10, 0x11001, kP34},
    {4, 0x10001, kP35},  {2, 0x10001, kP36},  {2, 0x11002, kP37},  {3, 0x11004, kP38},  {3, 0x11004, kP39},
};

// The whole-cell shift of the copy that flag bit 0..8 selects.
const POINT kShifts[9] = {{0, 0}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}};

void DrawSegments(Gdiplus::Graphics* graphics, Gdiplus::Pen* pen, const Gdiplus::PointF* points, int count)
{
    // Points go in separate pairs, 0-1, 2-3 and so on, with no line from 1 to 2. Testing i + 1
    // leaves out an odd last point instead of reading past the end.
    for (int i = 0; i + 1 < count; i += 2)
        graphics->DrawLine(pen, points[i], points[i + 1]);
}
} // namespace

int epGetHatchScale(int scale)
{
    // Both formulas give 16 at scale 6, so the steps join without a jump: 5 gives 14, 6 gives 16,
    // 7 gives 20. The input is not clamped.
    return scale > 5 ? 4 * scale - 8 : 2 * scale + 4;
}

const esHatchPattern* epGetHatchPattern(int pattern)
{
    return pattern >= 0 && pattern < ES_HATCHEX_COUNT ? &kPatterns[pattern] : nullptr;
}

void epDrawHatchPattern(Gdiplus::Graphics* graphics, Gdiplus::Pen* pen, int pattern, float size)
{
    const esHatchPattern* record = epGetHatchPattern(pattern);
    // A pattern number outside the table arrives here as a null record and draws nothing.
    if (!graphics || !pen || !record) return;
    // At size 8 the unit is 0.2, so the point (80, -40) becomes (16, -8).
    const float unit = size / 40.0f;
    Gdiplus::PointF points[40];
    // Keeps the writes inside points. The longest pattern has 36 points; one with more than 40
    // would be cut short here.
    const int count = std::min(record->nCount, 40);
    for (int i = 0; i < count; i++)
        points[i] = Gdiplus::PointF((float)record->pPoints[i].x * unit, (float)record->pPoints[i].y * unit);
    const WORD flags = record->Flags();
    // With this bit set the low byte is a shape number, not a set of shift bits: 0x1005 means
    // shape 5. The branch must return, or 5 would also be read below as bits 0 and 2.
    if (flags & 0x1000)
    {
        switch (flags & 0xFF)
        {
        case 1:
            DrawSegments(graphics, pen, points, 8);
            graphics->DrawEllipse(pen, points[8].X, points[8].Y, points[9].X, points[9].Y);
            break;
        case 2:
            // The second point is a width and height, not a corner: (10, 10) and (20, 20) give a
            // circle from 10 to 30.
            graphics->DrawEllipse(pen, points[0].X, points[0].Y, points[1].X, points[1].Y);
            break;
        case 3:
            graphics->DrawRectangle(pen, points[0].X, points[0].Y, points[1].X, points[1].Y);
            break;
        case 4:
            // DrawPolygon joins the last point to the first, so a triangle needs three points;
            // DrawLines below leaves its ends open.
            graphics->DrawPolygon(pen, points, count);
            break;
        case 5:
            graphics->DrawLines(pen, points, count);
            break;
        default:
            break;
        }
        return;
    }
    for (int bit = 0; bit < 9; bit++)
    {
        // Bit 0 has no shift and must stay first: it is drawn under the caller's transform, which
        // the shifted copies then replace.
        if (!(flags & (1u << bit))) continue;
        const POINT shift = kShifts[bit];
        if (shift.x || shift.y)
        {
            // TranslateTransform adds to the current transform, so without the reset the shifts
            // would pile up: pattern 0 at size 8 needs (-8, 0) and then (0, 8), not (-8, 8).
            graphics->ResetTransform();
            graphics->TranslateTransform((float)shift.x * size, (float)shift.y * size);
        }
        DrawSegments(graphics, pen, points, count);
    }
}

void epDrawHatchTile(Gdiplus::Image* image, float size, int pattern, float penWidth, DWORD foreground,
                     DWORD background)
{
    if (!image) return;
    const std::unique_ptr<Gdiplus::Graphics> graphics(Gdiplus::Graphics::FromImage(image));
    // FromImage can return an object whose set-up failed, so the status is tested as well as the
    // pointer.
    if (!graphics || graphics->GetLastStatus() != Gdiplus::Ok) return;
    if (!foreground && !background)
    {
        graphics->Clear(Gdiplus::Color(0));
        return;
    }
    // Clear overwrites the pixels, alpha included, instead of blending, so nothing of the image's
    // earlier content shows through. The top byte of both colours is alpha.
    graphics->Clear(Gdiplus::Color((Gdiplus::ARGB)background));
    graphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Pen pen(Gdiplus::Color((Gdiplus::ARGB)foreground), penWidth);
    // Square caps lengthen a line by half the pen width at both ends, so segments that meet at a
    // right angle fill their shared corner.
    pen.SetStartCap(Gdiplus::LineCapSquare);
    pen.SetEndCap(Gdiplus::LineCapSquare);
    epDrawHatchPattern(graphics.get(), &pen, pattern, size);
}
