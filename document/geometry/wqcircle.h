#pragma once
// The circle piece of the curve kernel: circles, ellipses and their arcs. The piece keeps a true
// circle (centre, radius R) in a frame of its own and two matrices between that frame and the
// page, so an ellipse, and any transform of its segment, is a circle seen through a matrix.
//
// Angles are radians from straight up (smaller y) towards +x: angle a is the local point
// (cx + R·sin a, cy − R·cos a). The arc runs from m_a0 (t = 0) to m_a1 (t = 1), with growing
// angle when m_dir is set; a full circle has m_a0 = m_a1 and m_dir 1.
//
// The circle computes its crossings with lines, Béziers and other circles itself.
#include "document/geometry/wqlbc.h"

class wqBezier;
class wqLine;

class wqCircle : public wqLBC
{
public:
    // The ellipse of radii rx, ry about (cx, cy) from a0 to a1, seen through the owner
    // segment's matrix; a sweep of a whole turn becomes the full circle.
    wqCircle(esGraphObject* owner, float cx, float cy, float rx, float ry, float a0, float a1, int dir);

    // The angle at parameter t.
    double AngleAt(double t) const;
    // The parameter of angle a; angles off the arc give results outside [0, 1].
    double ParamOfAngle(double a) const;
    // The parameter of the angle of p (a page position when onPage, else local).
    double ParamOfPoint(Gdiplus::PointF p, int onPage) const;
    // As ParamOfPoint, but within reach (squared distance below 20) of an end, that end's.
    double ParamOfPointSnapped(Gdiplus::PointF p, int onPage) const;
    // t within 0.01 outside [lo, hi] is pulled in (1); farther out, 0.
    static int ClampNear(double* t, double lo, double hi);

    // CreateSeg: the arc between t1 and t2 (the whole circle of a one-piece figure over [0, 1]); null for an
    // empty stretch.
    // GetPointAtRadius: without a point at that radius between the parameters: the point at tToward.
    // JoinTo: the circle never moves: the previous line or Bézier ends at its start.
    WQ_PIECE_OVERRIDES;

    Gdiplus::PointF m_start;
    Gdiplus::PointF m_end;
    // Local frame to page, and page to local frame (the identity when m_matrix is singular).
    Gdiplus::Matrix m_matrix;
    Gdiplus::Matrix m_inverse;
    double m_radius = 0;
    double m_a0 = 0;
    double m_a1 = 0;
    Gdiplus::PointF m_centre;
    int m_dir = 1;

private:
    void IntersectLine(wqLine* line);
    void IntersectCircle(wqCircle* other);
    void IntersectBezier(wqBezier* z);
    // The local point at angle a.
    Gdiplus::PointF LocalAt(double a) const;
    Gdiplus::PointF ToPage(Gdiplus::PointF p) const;
    Gdiplus::PointF ToLocal(Gdiplus::PointF p) const;
};
