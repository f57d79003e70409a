#pragma once
// The snap target of one cubic Bézier piece. It works in world space throughout: the control
// points are transformed once when the target is made, and the power form of the curve,
// x(t) = ax·t³ + bx·t² + cx·t + dx (y likewise), is computed from them then and never changed.
// Only the contact point of a straight curve, which is that of its chord, uses a matrix.
#include "document/geometry/essnapobj.h"

class esSnapBezier3 : public esSnapLine
{
public:
    // The four control points, transformed by m when it is given and not the identity.
    esSnapBezier3(const Gdiplus::PointF pts[4], Gdiplus::Matrix* m);
    esSnapBezier3(const POINT pts[4], Gdiplus::Matrix* m);
    ~esSnapBezier3() override;

    Gdiplus::PointF GetCurvePoint(double t) const;
    void GetParams(double& ax, double& bx, double& cx, double& dx, double& ay, double& by, double& cy,
                   double& dy) const;

    // Equal: same kind, the control points equal within 1e-5 in the same or the reversed order.
    // Contact point: the foot of a perpendicular from pt onto the curve nearest the incoming out.
    // Loci at a distance: none here (0). On-line point: the nearest curve point, always 1 (the
    // refinement may step slightly past an end). Crossings: with a line, a curve or a circle;
    // with other null, the curve's own crossing.
    ES_SNAP_CURVE_OVERRIDES;

    // The touching point of a tangent from pt nearest the incoming out, or, for pt on the curve,
    // a far point of the tangent there.
    int GetTangentPoint(Gdiplus::PointF pt, Gdiplus::PointF& out);
    // Keeps a result unless 9 are held or the very point is.
    void AddCrossPoint(float x, float y);

    // ax, bx, cx, dx, ay, by, cy, dy.
    double coef[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // Results of the current query (owned, 9 places) and how many are in use.
    Gdiplus::PointF* crosses;
    int count = 0;

private:
    struct Offset;
    void Init();
    int IsStraight() const;
    // The tangential offset of pt's projection from the curve point at t.
    Offset OffsetAt(Gdiplus::PointF pt, double t) const;
    void IntersectLine(const Gdiplus::PointF* ends);
    void SelfIntersect();
    // Solves this curve's parameter where b·x(t) − a·y(t) = e and collects the points into `into`.
    void IntersectLineEquation(esSnapBezier3* into, double e, double a, double b) const;
    // 1, with the parameter of the curve point nearest p, when the curve passes within 2 of p.
    int NearestParam(Gdiplus::PointF p, double& t) const;
    void IntersectBezier(const esSnapBezier3* other);
    void Report(esSnapManager* mgr, int flag) const;
};
