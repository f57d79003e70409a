#pragma once
// The cubic Bézier piece of the curve kernel: control points P0 (t = 0) to P3 (t = 1) and the
// power-basis coefficients X(t) = x3·t³ + x2·t² + x1·t + x0 (Y likewise) it evaluates. It owns the
// Bézier-line and Bézier-Bézier crossings and its own loop; a circle computes its crossings with
// a Bézier itself.
#include "document/geometry/wqlbc.h"

class wqLine;

class wqBezier : public wqLBC
{
public:
    // Stand-alone (no owner), recalculated at once: for nearest-point queries.
    explicit wqBezier(const Gdiplus::PointF* pts);
    // The list recalculates the piece when it ends the figure.
    wqBezier(esGraphObject* owner, const Gdiplus::PointF* pts);

    // The control points of the part between a and b, running from a to b (reversed when a > b).
    void SplitBetween(Gdiplus::PointF* out, double a, double b) const;
    // One de Casteljau step at t in single precision: q becomes its left part (keepLeft) or its
    // right part.
    static void Subdivide(Gdiplus::PointF* q, double t, int keepLeft);
    // The crossing of the curve with itself, when it makes a loop (one ring of two points on
    // this piece).
    void SelfIntersect();

    // CountCrossings: the probe does not exclude the piece: a Bézier counts also when the probe lies on it.
    // GetPointAtRadius: A secant search from tToward; when the first trial point is the centre itself, the
    // point at tToward.
    // JoinTo: P0 moves onto the previous piece's end.
    WQ_PIECE_OVERRIDES;

    // 1 when P1 equals P0 and P2 equals P3: the control polygon is straight.
    int IsStraight() const;
    // The squared distance from (x, y) to the curve at t.
    double DistanceAt(double x, double y, double t) const;

    Gdiplus::PointF m_pts[4];
    double m_x0 = 0, m_x1 = 0, m_x2 = 0, m_x3 = 0;
    double m_y0 = 0, m_y1 = 0, m_y2 = 0, m_y3 = 0;

private:
    void IntersectLine(wqLine* line);
    // 1 when the Bézier runs along the line from its start to its end, −1 from its end to its
    // start, else 0 (the control points near the line's ends).
    int EndMatch(const wqLine* line) const;
    double XAt(double t) const { return ((m_x3 * t + m_x2) * t + m_x1) * t + m_x0; }
    double YAt(double t) const { return ((m_y3 * t + m_y2) * t + m_y1) * t + m_y0; }
};
