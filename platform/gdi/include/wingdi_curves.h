#pragma once
// Curves and the focus rectangle: pies, Bézier curves, PolyDraw, DrawFocusRect. Curves are
// flattened into line segments in logical coordinates and drawn with the polygon and line
// functions, so that pens, brushes, raster operations and mappings apply as to those.
#include "wingdi.h"

#define PT_CLOSEFIGURE 0x01
#define PT_LINETO 0x02
#define PT_BEZIERTO 0x04
#define PT_MOVETO 0x06

// The part of the ellipse in the box from the radial through (x1, y1) counter-clockwise to the
// radial through (x2, y2), closed through the centre; outlined with the pen, filled with the brush.
BOOL WINAPI Pie(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
// 1 + 3n points: a start point, then n cubic segments of two control points and an end point.
BOOL WINAPI PolyBezier(HDC hdc, const POINT* points, DWORD count);
// Moves, lines and Bézier segments by type; PT_CLOSEFIGURE (or-ed in) closes the figure.
// FALSE, drawing nothing, for a malformed sequence.
BOOL WINAPI PolyDraw(HDC hdc, const POINT* points, const BYTE* types, int count);
// Inverts every other pixel of the rectangle's frame (device pixels); drawn twice it is gone.
BOOL WINAPI DrawFocusRect(HDC hdc, const RECT* rect);
