#pragma once
// Decorated borders of text blocks and boxes: single, double and triple lines in five dash
// styles on chosen sides with round corners, their shadow strips, and borders made of a
// repeated symbol glyph. Nothing here draws: each function builds the geometry and hands it to
// the caller's call-back, so that the editing view and the slideshow stroke the same shapes.
#include <windows.h>
#include <gdiplus.h>
#include <functional>
#include "base/zgeometry.h"

namespace eg_graphics
{
class egPath;
}

// Side masks: 1 left, 2 top, 4 right, 8 bottom; symbol borders add corner glyphs with 0x8000.
enum : WORD
{
    ES_SIDE_LEFT = 1,
    ES_SIDE_TOP = 2,
    ES_SIDE_RIGHT = 4,
    ES_SIDE_BOTTOM = 8,
    ES_SIDE_ALL = 15,
    ES_SIDE_CORNERS = 0x8000,
};

// Path kinds: what epMakePath added.
enum : WORD
{
    ES_PATH_LINES = 0,  // separate straight lines
    ES_PATH_CLOSED = 1, // the whole outline
    ES_PATH_OPEN = 2,   // three sides
};

// Strokes path (kind, path, colour, pen width, GDI+ dash style 0-4).
using esBorderProc = std::function<void(WORD kind, eg_graphics::egPath* path, DWORD colour, int width, int dash)>;
// Fills one shadow strip.
using esShadowProc = std::function<void(zRect& strip)>;
// count >= 1: that many glyphs from pos, each further one moved by (stepX, stepY), turned by
// rotation when given. count 0: the border band (pos its top-left, the steps its size).
using esSymbolProc =
    std::function<void(int count, Gdiplus::PointF& pos, float stepX, float stepY, Gdiplus::Matrix* rotation)>;

// Adds the outline of sides to path and returns its kind.
int epMakePath(const zRect& rc, int radius, eg_graphics::egPath& path, WORD sides);
// The widest stroke of a border style for a pen width.
int epGetBorderWidth(int style, int width);
// Builds the border of style (low four bits; 15 nothing) and strokes it through cb.
void epDrawBoder(int style, RECT* rc, DWORD colour1, DWORD colour2, int width, int radius, WORD sides,
                 const esBorderProc& cb);
// The shadow strips of a framed rectangle: the right one, and the bottom one with the bottom side.
void epDrawLineShadow(RECT* rc, int grow, int depth, WORD sides, const esShadowProc& cb);
// Lays out a border of symbol glyphs of font around rc.
void epDrawSymbolBorder(LOGFONTW* font, WCHAR symbol, RECT* rc, WORD sides, const esSymbolProc& cb);
