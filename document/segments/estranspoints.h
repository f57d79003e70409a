#pragma once
// Points taken through a drawing matrix for one call and then dropped. GetTransPoints copies them
// into a scratch buffer instead of a new array: up to 4096 points it allocates nothing, beyond
// that it allocates one block that the next call frees. The caller uses the result at once and
// never frees it; every call overwrites the previous result.
//
// The buffer is per thread: the slideshow and thumbnail renderers draw segments off the editing
// thread, and a buffer shared between threads would hand one drawing the other's points.
//
// Integer points are mapped through the matrix in single precision and rounded to the nearest
// integer with halves away from zero (ptftopt), the rounding every segment computation uses.
#include <windows.h>
#include <gdiplus.h>

// The points of the integer family's scratch buffer that need no allocation.
const int ES_TRANS_POINTS_STATIC = 4096;

// A copy of the count points in the scratch buffer, mapped by m when m is given; null for no
// source or a count of 0 or less.
POINT* GetTransPoints(const POINT* points, int count, const Gdiplus::Matrix* m);

// Maps the points in place through m (nothing for a null or identity matrix), rounding as above.
void epTransformPoints(const Gdiplus::Matrix* m, POINT* points, int count);
