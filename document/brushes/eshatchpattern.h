#pragma once
// The program's own 40 hatch line patterns: a constant table of points on a 40 x 40 cell and the
// functions that paint a pattern tile. Extended hatch fills, the slideshow's hatch brushes and
// the fill dialogs' previews all draw from it.
#include <windows.h>
#include <gdiplus.h>

struct esHatchPattern
{
    int nCount;           // points
    DWORD dwFlags;        // low 16 bits: the drawing flags; high 16 bits: the tile's size factor
    const POINT* pPoints; // on a cell of 40 x 40 units, y downwards

    WORD Flags() const { return (WORD)(dwFlags & 0xFFFF); }
    int SizeFactor() const { return (int)(dwFlags >> 16); }
};

// The number of patterns.
constexpr int ES_HATCHEX_COUNT = 40;

// The tile unit of a scale: 4 x scale - 8 above 5, else 2 x scale + 4 (0..7 give 4 to 20).
int epGetHatchScale(int scale);
// The record of a pattern, null outside 0..39.
const esHatchPattern* epGetHatchPattern(int pattern);
// Draws a pattern at size (the cell's edge in the graphics' units) with pen. Segment patterns
// reset the world transform for each shifted copy they draw, so that lines leaving the cell
// come back in on its other side.
void epDrawHatchPattern(Gdiplus::Graphics* graphics, Gdiplus::Pen* pen, int pattern, float size);
// Paints one tile of size x size into image: the background (0: transparent), then the pattern
// anti-aliased in the foreground with a pen of penWidth and square ends. Both colours 0 leave a
// transparent tile.
void epDrawHatchTile(Gdiplus::Image* image, float size, int pattern, float penWidth, DWORD foreground,
                     DWORD background);
