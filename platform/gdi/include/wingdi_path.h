#pragma once
// GDI paths, Bézier and pie figures, geometric pens and the text charset. A path is recorded per
// device context between BeginPath and EndPath; while one is open, text output adds the glyph
// outlines (in logical coordinates) instead of drawing. Figures made of curves are drawn as
// flattened polygons through the ordinary pen and brush.

#define PT_CLOSEFIGURE 0x01
#define PT_LINETO 0x02
#define PT_BEZIERTO 0x04
#define PT_MOVETO 0x06

// Starts recording (a path recorded before is dropped).
BOOL WINAPI BeginPath(HDC hdc);
BOOL WINAPI EndPath(HDC hdc);
BOOL WINAPI AbortPath(HDC hdc);
// With count 0 the number of points of the closed path; else copies up to count points and
// their PT_ types and returns how many; -1 without a closed path or when count is too small.
int WINAPI GetPath(HDC hdc, LPPOINT points, LPBYTE types, int count);
// Outlines the closed path with the pen, fills it with the brush, and drops it.
BOOL WINAPI StrokeAndFillPath(HDC hdc);
BOOL WINAPI StrokePath(HDC hdc);
BOOL WINAPI FillPath(HDC hdc);

// Lines and Bézier curves by PT_ types, with the current pen (nothing is filled).
BOOL WINAPI PolyDraw(HDC hdc, const POINT* points, const BYTE* types, int count);
// A Bézier spline: 1 + 3n points.
BOOL WINAPI PolyBezier(HDC hdc, const POINT* points, DWORD count);
// The pie of the ellipse in the box from the radial through (x1, y1) counter-clockwise to the
// radial through (x2, y2).
BOOL WINAPI Pie(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);

// A geometric pen (PS_GEOMETRIC with end-cap and join bits) of the brush's colour.
HPEN WINAPI ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                         const DWORD* styles);

// The charset of the ANSI code page (GB2312_CHARSET for 936).
int WINAPI GetTextCharset(HDC hdc);
