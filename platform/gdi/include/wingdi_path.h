#pragma once
// GDI paths, geometric pens and the text charset. A path is recorded per device context between
// BeginPath and EndPath; while one is open, text output, lines, polygons, Bézier curves and PolyDraw
// add to it (in logical coordinates) instead of drawing. The point types are those of the curves header.
#include "wingdi_curves.h"


// Starts recording (a path recorded before is dropped).
BOOL WINAPI BeginPath(HDC hdc);
BOOL WINAPI EndPath(HDC hdc);
BOOL WINAPI AbortPath(HDC hdc);
// Closes the figure being recorded with a line back to its start.
BOOL WINAPI CloseFigure(HDC hdc);
// With count 0 the number of points of the closed path; else copies up to count points and
// their PT_ types and returns how many; -1 without a closed path or when count is too small.
int WINAPI GetPath(HDC hdc, LPPOINT points, LPBYTE types, int count);
// Outlines the closed path with the pen, fills it with the brush, and drops it.
BOOL WINAPI StrokeAndFillPath(HDC hdc);
BOOL WINAPI StrokePath(HDC hdc);
BOOL WINAPI FillPath(HDC hdc);

// A geometric pen (PS_GEOMETRIC with end-cap and join bits) of the brush's colour.
HPEN WINAPI ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                         const DWORD* styles);

// The charset of the ANSI code page (GB2312_CHARSET for 936).
int WINAPI GetTextCharset(HDC hdc);
