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

    // The bounds of a typed path: lines by their points, Bézier pieces (a point typed 3 after a
    // piece's start, with two more after it) by their extremes, not their control points.
    // Without types every point counts as it is.
    static void GetPathBounds(POINT* points, BYTE* types, int count, zRect& bounds);
    // Non-zero when the segments p1-p2 and q1-q2 cross (touching ends count); t is the crossing's
    // parameter along p1-p2. Parallel segments answer 0.
    static int Jiao_LineLine(POINT p1, POINT p2, POINT q1, POINT q2, double& t);
    // The point at t of the cubic Bézier of the four points (de Casteljau), unrounded.
    static tag_POINTD GetPtForBezier(const POINT* four, double t);
    // (p - a) x (b - a): positive, negative or 0 by the side of a-b that p lies on. Computed
    // wide and held at the int range, so that far coordinates never turn the sign.
    static int GetCross(POINT p, POINT a, POINT b);

    // a + (b - a) t, unrounded.
    static tag_POINTD GetPtForLine(POINT a, POINT b, double t);
    // The distance from p to the segment a-b; foot (when given) takes the segment's nearest
    // point, an end when the projection falls outside, rounded halves away from zero.
    static double GetPtToLineDistance(POINT p, POINT a, POINT b, POINT* foot);
    // Non-zero when p lies within width of the cubic Bézier of the four points.
    static int TestPtOnBezier(const POINT* four, POINT p, int width);
    // A new array (new[]) of seven points: the halves of the Bézier split at t (points 0 to 3
    // and 3 to 6).
    static POINT* SegmentBezier(const POINT* four, double t);
    // The crossings of the leftward horizontal ray from p with the line or the cubic Bézier. A
    // crossing at a vertex counts once: each piece takes its lower end and leaves its upper one.
    static int GetLeftJiaoCount_LINE(double x0, double y0, double x1, double y1, tag_POINTD p);
    static int GetLeftJiaoCount_BEZIER(const POINT* four, tag_POINTD p);
    // The foot of p on the line through a and b: (a.x, p.y) on a vertical line, (p.x, a.y) on a
    // horizontal one (differences below 1e-5), a when a and b coincide.
    static Gdiplus::PointF GetVertFoot(const Gdiplus::PointF& a, const Gdiplus::PointF& b, const Gdiplus::PointF& p);

    // The same over float points, for the snap targets.
    // (a - b) x (c - b) in single precision.
    static float GetCross(Gdiplus::PointF a, Gdiplus::PointF b, Gdiplus::PointF c);
    // The line through p0 and p1 as a·x + b·y + c = 0 with (a, b) of length 1; 0, setting
    // nothing, when the points lie closer than 1e-5.
    static int GetLineEquation(Gdiplus::PointF p0, Gdiplus::PointF p1, double& a, double& b, double& c);
    // The foot of (x, y) on a·X + b·Y + c = 0; (x, y) itself when a and b are both 0.
    static Gdiplus::PointF GetVertFoot(double a, double b, double c, double x, double y);
    // The foot of p on the line through `through` with direction (dx, dy); `through` for a null
    // direction.
    static Gdiplus::PointF GetVertFoot(double dx, double dy, Gdiplus::PointF through, Gdiplus::PointF p);
    // A new array (new[]) of seven points: the halves of the cubic split at t, in double
    // precision (points 0 to 3 and 3 to 6).
    static Gdiplus::PointF* SegmentBezier(const Gdiplus::PointF* four, float t);
};
