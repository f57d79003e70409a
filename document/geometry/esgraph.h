#pragma once
// The geometry kernel's static helpers over integer points: the bounds of one path segment
// (a line or a cubic Bézier, as GDI's path point types give them) and the crossing of two
// segments.
#include <windows.h>
#include "base/zgeometry.h"
#include "document/core/epgeometry.h"

// Point kinds of a segment handed to GetPathBounds: 0 move, 1 line, 3 Bézier.
enum : BYTE
{
    ES_PATH_MOVE = 0,
    ES_PATH_LINE = 1,
    ES_PATH_BEZIER = 3,
};

class esGraph
{
public:
    esGraph() = delete;

    // The bounds of the segment: count 2 with a line, count 4 with a Bézier (its extremes, not
    // its control points); other counts take the bounds of the points.
    static void GetPathBounds(POINT* points, BYTE* types, int count, zRect& bounds);
    // Non-zero when the segments p1-p2 and q1-q2 cross (touching ends count); t is the crossing's
    // parameter along p1-p2. Parallel segments answer 0.
    static int Jiao_LineLine(POINT p1, POINT p2, POINT q1, POINT q2, double& t);
    // The point at t of the cubic Bézier of the four points (de Casteljau), unrounded.
    static tag_POINTD GetPtForBezier(const POINT* four, double t);
    // (p - a) x (b - a): positive, negative or 0 by the side of a-b that p lies on. Computed
    // wide and held at the int range, so that far coordinates never turn the sign.
    static int GetCross(POINT p, POINT a, POINT b);
};
