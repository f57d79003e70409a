#pragma once
// Points taken through a drawing matrix for one call and then dropped. The transforming
// functions copy them into a scratch buffer instead of a new array: up to 4096 points they
// allocate nothing, beyond that they allocate one block that the next call of the same family
// frees, whatever that call's arguments. The caller uses the result at once and never frees it;
// every call of a family overwrites that family's previous result. There are two families,
// integer points (GetTransPoints, GetTransPointsEx) and float points (GetTransPointsF), with a
// buffer each, so that an integer call leaves a float result intact and the other way round.
//
// The buffers are per thread: the slideshow and thumbnail renderers draw segments off the editing
// thread, and a buffer shared between threads would hand one drawing the other's points.
//
// Integer points are mapped through the matrix in single precision and rounded to the nearest
// integer with halves away from zero (ptftopt), the rounding every segment computation uses.
#include <windows.h>
#include <gdiplus.h>

// The points of each family's scratch buffer that need no allocation.
const int ES_TRANS_POINTS_STATIC = 4096;

// A copy of the count points in the scratch buffer, mapped by m when m is given (a null m still
// copies, so the caller may change the result); null for no source or a count of 0 or less.
POINT* GetTransPoints(const POINT* points, int count, const Gdiplus::Matrix* m);
// As GetTransPoints, but a null m answers the source itself: the result is read-only, since it
// may be the caller's own array.
const POINT* GetTransPointsEx(const POINT* points, int count, const Gdiplus::Matrix* m);
// The float family: a null m answers the source itself; otherwise a mapped copy, unrounded.
const Gdiplus::PointF* GetTransPointsF(const Gdiplus::PointF* points, int count, const Gdiplus::Matrix* m);
// Releases the calling thread's integer block, if the last call left one; the buffer is the
// fixed array again. The program calls it at exit; a thread's blocks also go with the thread.
void FreeTransPoints();

// Maps the points in place through m (nothing for a null or identity matrix), rounding as above.
void epTransformPoints(const Gdiplus::Matrix* m, POINT* points, int count);
