#pragma once
// Gradient fills, state drawing of a bitmap, and the system colours' brushes: the GDI side of
// what the framework's drawing helpers ask for.
#include "wingdi.h"

typedef USHORT COLOR16;

// One vertex of a gradient: its place and its colour in 16-bit channels (the top byte counts).
struct TRIVERTEX
{
    LONG x;
    LONG y;
    COLOR16 Red;
    COLOR16 Green;
    COLOR16 Blue;
    COLOR16 Alpha;
};
typedef TRIVERTEX* PTRIVERTEX;

// A rectangle by its top-left and bottom-right vertices, a triangle by its three.
struct GRADIENT_RECT
{
    ULONG UpperLeft;
    ULONG LowerRight;
};
struct GRADIENT_TRIANGLE
{
    ULONG Vertex1;
    ULONG Vertex2;
    ULONG Vertex3;
};

#define GRADIENT_FILL_RECT_H 0x00000000
#define GRADIENT_FILL_RECT_V 0x00000001
#define GRADIENT_FILL_TRIANGLE 0x00000002

// Fills the rectangles (colours running left to right, or top to bottom with _V) or the
// triangles (colours shaded between the vertices) of `mesh`, whose indices name entries of
// `vertices`. Colours are opaque: the alpha channel is not drawn. FALSE for an index outside the
// vertices, a bad mode or DC.
BOOL WINAPI GradientFill(HDC hdc, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG meshCount,
                         ULONG mode);

// DrawStateW: the image types and states. Only DST_BITMAP in the normal state is drawn here.
#define DST_COMPLEX 0x0000
#define DST_TEXT 0x0001
#define DST_PREFIXTEXT 0x0002
#define DST_ICON 0x0003
#define DST_BITMAP 0x0004
#define DSS_NORMAL 0x0000
#define DSS_UNION 0x0010
#define DSS_DISABLED 0x0020
#define DSS_MONO 0x0080
#define DSS_HIDEPREFIX 0x0200
#define DSS_PREFIXONLY 0x0400
#define DSS_RIGHT 0x8000

typedef BOOL(CALLBACK* DRAWSTATEPROC)(HDC hdc, LPARAM data, WPARAM wData, int cx, int cy);

// DST_BITMAP: the bitmap of `data` copied at (x, y); a cx or cy of 0 takes the bitmap's own.
// Other types and states are refused (FALSE, ERROR_CALL_NOT_IMPLEMENTED).
BOOL WINAPI DrawStateW(HDC hdc, HBRUSH brush, DRAWSTATEPROC proc, LPARAM data, WPARAM wData, int x, int y, int cx,
                       int cy, UINT flags);
#define DrawState DrawStateW

// The solid brush of a system colour (GetSysColor), owned by the system: deleting it does
// nothing. Null for an index outside the table.
HBRUSH WINAPI GetSysColorBrush(int index);
