#pragma once
// Two plane-geometry answers the text flow needs of what it holds (an embedded picture's outline,
// a formula box's edges), kept below the drawing so that the flow does not stand on it. The
// drawing's toolbox (esGraph) answers the same through these.
#include <windows.h>
#include <gdiplus.h>
#include "base/zgeometry.h"

// Point kinds of a segment handed to esPathBounds: 0 move, 1 line, 3 Bézier.
enum : BYTE
{
    ES_PATH_MOVE = 0,
    ES_PATH_LINE = 1,
    ES_PATH_BEZIER = 3,
};

// The exact bounds of a typed path: end points and the true extremes of Bézier pieces, never
// their control points. Without types every point is a line point; a Bézier piece short of
// its points ends the path at the last complete piece.
void esPathBounds(const POINT* pts, const BYTE* types, int n, zRect& r);
void esPathBounds(const Gdiplus::PointF* pts, const BYTE* types, int n, zRect& r);

// A segment parameter within 1e-5 of an end is that end (0 or 1); any other is kept.
double esSnapToEnds(double t);

// Non-zero when the segments a-b and c-d meet (parameters within 1e-5 of an end count as the
// end); t is the meeting point's parameter along a-b, snapped to 0 or 1 within 1e-5.
// Parallel segments (cross product below 1e-5) answer 0.
int esSegmentsMeet(POINT a, POINT b, POINT c, POINT d, double& t);
