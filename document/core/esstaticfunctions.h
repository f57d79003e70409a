#pragma once
// Outlines of strokes painted with a broad rectangular brush: the brush's path is painted white
// into a monochrome bitmap (DrawWLine), and LoadPts traces the edge of every painted region and
// of every hole inside one as closed chains of pixel points.
#include <windows.h>

#include "base/zgeometry.h"

class esSegItems;

class esStaticFunctions
{
public:
    esStaticFunctions() = delete;
    // Fills white the area the rectangle [x − dx, x + dx + 1) × [y − dy, y + dy + 1) sweeps while
    // its centre moves from p1 to p2; the DC's brush is restored.
    static void DrawWLine(HDC hdc, zPoint p1, zPoint p2, int dx, int dy);
    // Appends to items the outline of every painted region, then of every hole in one. A
    // bitmap of more than one plane or of no size, or whose bits cannot be read, gives nothing
    // and stays as it was; once an outline is found its pixels are changed (regions filled).
    // hdc is the memory DC of the caller; the bits are worked on in memory.
    static void LoadPts(HDC hdc, HBITMAP bitmap, esSegItems* items);

    // Reading the bits is tried this often before the tracing gives up.
    static constexpr int kReadTries = 3;

protected:
    // The next painted (A) or background (B) pixel from pos's row on: its outline is traced and
    // its region filled so the next search skips it. 0 when there is none.
    static int FindPtsA(esSegItems* items, BYTE* bits, const BITMAP* bm, POINT* pos);
    static int FindPtsB(esSegItems* items, BYTE* bits, const BITMAP* bm, POINT* pos);
    // Traces one outline from start facing up; fewer than 10 points are dropped. Pixels outside
    // the width × height area (also the padding of each row's last byte) are background.
    static void GetLKX(esSegItems* items, const BYTE* bits, int width, int height, int widthBytes,
                       POINT* start);
};
