#pragma once
// The snap target of circles, ellipses and elliptic arcs. Every shape is held as a circle or
// circular arc in a circle space of its own, with `matrix` from there to the manager's world and
// `inverse` back: an ellipse is a circle squeezed by the matrix, a transformed shape carries the
// transform in it. Most queries map their input into circle space, work on the circle there and
// map the results back. The same curve is also kept as a conic in world coordinates.
//
// Angles are radians from straight up, clockwise on the screen (up 0, right π/2): angle a is the
// circle-space point (cx + r·sin a, cy − r·cos a). start = end is a full circle; otherwise the
// arc runs clockwise from start to end, through angle 0 when start > end.
#include "document/geometry/essnapobj.h"

class esSnapBezier3;

class esSnapCircel : public esSnapLine
{
public:
    // A full circle, seen through m when it is given and not the identity.
    esSnapCircel(Gdiplus::PointF centre, float r, Gdiplus::Matrix* m);
    // An ellipse or arc of radii rx, ry: r is the larger radius and the matrix squeezes the
    // circle along the other axis about the centre, then applies m. Angles are brought into
    // [0, 2π].
    esSnapCircel(float cx, float cy, float rx, float ry, const Gdiplus::Matrix* m, float start, float end);
    // The same circle, its matrix followed by m when m is given and not the identity.
    esSnapCircel(const esSnapCircel& source, Gdiplus::Matrix* m);

    // Contact point: the foot of a perpendicular from pt (seen through m) nearest the incoming
    // out; the arc is not tested. Loci at a distance: the concentric circles at distance d (arcs
    // give full circles); 0 on a true ellipse. On-line point: pt moved onto the curve along the
    // line through the centre; 0 off the arc, and at the centre.
    ES_SNAP_CURVE_OVERRIDES;

    // The four ends of the ellipse's axes.
    int GetBoundPoints(Gdiplus::PointF out[4]) const;
    // The two foci of a true ellipse; 0 on a circle.
    int GetDiameterPoints(Gdiplus::PointF& a, Gdiplus::PointF& b) const;
    // The touching point of a tangent from pt nearest the incoming out: 1, or −1 when pt lies
    // inside the circle or less than 10 outside it; 0 when there is none.
    int GetTangentPoint(Gdiplus::PointF pt, Gdiplus::PointF& out);
    // The tangent parallel (H) or perpendicular (V) to the line target, from its touching point b
    // to a: the pointer b's projection onto it (H) or its foot on the line (V). 0 when m cannot be
    // inverted or the result is shorter than 100.
    int GetHTangent(esSnapObj* line, Gdiplus::PointF& a, Gdiplus::PointF& b, Gdiplus::Matrix* m);
    int GetVTangent(esSnapObj* line, Gdiplus::PointF& a, Gdiplus::PointF& b, Gdiplus::Matrix* m);
    // The common tangent of the two circles whose second point lies nearest the incoming b.
    int GetGongQieLine(esSnapCircel* other, Gdiplus::PointF& a, Gdiplus::PointF& b);

    // 1 when the circle-space point's angle lies on the arc (always on a full circle).
    int IsInArc(Gdiplus::PointF p) const;
    // Moves the circle-space point onto the circle at its angle; 0 when the angle is off the arc.
    int SnapToArc(Gdiplus::PointF& p) const;
    // Keeps a result (a world point mapped into circle space first when mapped is set): 0 when 8
    // are held, when it lies off the arc or when it is already held.
    int AddCrossPoint(double x, double y, int mapped);

    Gdiplus::Matrix inverse;
    Gdiplus::Matrix matrix;
    float cx = 0, cy = 0, r = 0;
    float start = 0, end = 0;
    // A·x² + B·y² + C·x·y + D·x + E·y + F = 0 in world coordinates.
    double conic[6] = {0, 0, 0, 0, 0, 0};
    // Results of the current query, at most 8 (the common tangents hold pairs beyond that).
    zArray<Gdiplus::PointF> crosses{64};

private:
    void BuildConic();
    // Centre, axis angle θ, semi-axes a1 ≥ a2 and focal distance c of the world conic.
    int GetEllipse(double& ex, double& ey, double& theta, double& a1, double& a2, double& c) const;
    void IntersectLine(const Gdiplus::PointF* ends);
    void IntersectCircle(const esSnapCircel* other);
    void IntersectBezier(const esSnapBezier3* other);
    // The results mapped to world and rounded, reported with the flag.
    void Report(esSnapManager* mgr, int flag);
    int GetDirTangentPoint(Gdiplus::PointF w, Gdiplus::PointF ref, const Gdiplus::Matrix* mi);
    int GetTangentAlong(esSnapObj* line, Gdiplus::PointF& a, Gdiplus::PointF& b, Gdiplus::Matrix* m,
                        int across);
    void GetCommonTangents(const esSnapCircel* other);
};
