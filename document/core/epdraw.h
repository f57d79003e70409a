#pragma once
// Small drawing functions of the library for GDI device contexts and GDI+ bitmaps: transparent
// blits, outlined and filled rectangles and ellipses, edge lines, chessboard and dotted fills, a
// pixel shadow, a few figure kinds, single-line text, pens and bitmaps. Each creates the GDI
// objects it needs and leaves the device context with the objects it came in with. Colours are
// COLORREF values.
#include <windows.h>
#include <gdiplus.h>

#include "base/zgeometry.h"
#include "graphics/render/gdc.h"

using eg_gui::GDC;
using eg_gui::GPen;

// Edge mask bits of MyDrawRect.
enum : UINT
{
    EP_EDGE_LEFT = 1,
    EP_EDGE_TOP = 2,
    EP_EDGE_RIGHT = 4,
    EP_EDGE_BOTTOM = 8,
};

void epRectangle(GDC* dc, RECT* rc, int style, int width, DWORD pen, DWORD fill);
void epRectangle(HDC dc, RECT* rc, DWORD pen, DWORD fill, int width);
void DrawAndFillRect(GDC* dc, RECT* rc, DWORD pen, DWORD fill);
void epPathEllipse(GDC* dc, RECT* rc, DWORD pen, DWORD fill, int width);
// Outline only (the stock null brush).
void DrawRectangle(GDC* dc, RECT* rc, DWORD pen, int width);
void DrawRectangle(HDC dc, RECT* rc, DWORD pen, int width);
// Top and left on rc, right and bottom one unit inside; with the current pen.
void MyDrawRect(GDC* dc, RECT* rc, UINT sides);
void MyDrawRect(GDC* dc, RECT* rc, UINT sides, DWORD pen, int width);
void epPathLine(GDC* dc, int x1, int y1, int x2, int y2, DWORD pen);
void epFillRect(GDC* dc, RECT* rc, DWORD colour);
void epFillRect(HDC dc, int l, int t, int r, int b, DWORD colour);
// One line in the library's default font, vertically centred, ending in an ellipsis.
void MyDrawTextEx(GDC* dc, RECT* rc, const WCHAR* text, UINT format);

// Width 0: the stock null pen; width 1: a one-pixel pen of the style; else that width.
void CreatePen(GPen* pen, int width, DWORD colour, UINT style);
// A geometric pen with bevelled joins and square ends; the caller deletes it.
HPEN CreateExtPen(int width, DWORD colour);

// Kinds: 0 line, 1 rectangle, 2 ellipse, 3 Bézier, 4 Bézier path stroked and filled, 5 rounded
// rectangle, 6 polygon, 7 pie (radials exchanged for a rectangle mirrored in one axis).
void DrawGraph(GDC* dc, int kind, POINT* pts, int n);
void DrawXiangqi(GDC* dc, RECT* rc);
void epFillChessboard(GDC* dc, RECT* rc, int cell, DWORD back, DWORD fore, int orgX, int orgY);
// Bands start at the rectangle's left and top plus 6, so they meet the corners.
void epPathShadow(GDC* dc, zRect rc);
// transparent 0xFFFFFFFF takes the colour of source pixel (0, 0).
void epTransBitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD transparent);
// The silhouette of the opaque source pixels in one colour (0 paints 0x050505).
void epTransBitBltEx(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD transparent,
                     DWORD fill);
// A copy of the screen area; null on failure; the caller deletes it.
HBITMAP epGetScreenBitmap(const RECT* rc);

// New bitmaps; null when allocation fails; the caller deletes them.
Gdiplus::Bitmap* epCreateBitmat(int w, int h, int format);
Gdiplus::Bitmap* epCreateBitmat(int w, int h, int stride, int format, BYTE* bits);
Gdiplus::Bitmap* CreateBmp(Gdiplus::Rect& rc, Gdiplus::Pen* pen);
