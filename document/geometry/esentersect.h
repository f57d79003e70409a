#pragma once
// Crossings of lines, circles and conics for the geometry kernel (esEntersect), and the affine
// matrix in double precision that carries one circle's frame into another's (es_matrix).
//
// A conic is a·x² + b·y² + c·x·y + d·x + e·y + f = 0. Two conics are cut through the resultant
// in x, a quartic, after both are moved to the first one's centre and scaled to its size, so that
// the quartic's coefficients stay of one size whatever the page coordinates, and their axes are
// turned by an odd angle, so that crossings symmetric about one axis do not share an x (a double
// root the closed forms lose). The pair "two circles seen through matrices" is first carried into
// the first circle's frame, where it is a unit circle.
#include <windows.h>
#include <gdiplus.h>
#include <vector>

class es_matrix
{
public:
    // The identity when m is null.
    explicit es_matrix(const Gdiplus::Matrix* m);
    // m1 followed by m2; a null matrix is the identity.
    es_matrix(const Gdiplus::Matrix* m1, const Gdiplus::Matrix* m2);

    // The uniform scale when the 2×2 part has orthogonal columns of equal squared length (both
    // within 1e-5), else 0.
    double CheckScale() const;
    void TransformPoint(Gdiplus::PointF& p) const;
    void TransformPoint(double& x, double& y) const;
    // 0, leaving the matrix, when it cannot be inverted.
    int Invert();

    // m11, m12, m21, m22, dx, dy (row vectors, as GDI+).
    double m[6];
};

class esEntersect
{
public:
    // Positions within tolerance count as one (touching circles, a tangent line).
    explicit esEntersect(double tolerance) : m_tolerance(tolerance) {}

    unsigned GetCount() const { return (unsigned)m_results.size(); }
    // (0, 0) past the count.
    Gdiplus::PointF GetResult(unsigned i) const;
    // The result nearest p (each mapped by m first when given; the first on ties).
    Gdiplus::PointF GetNearestPoint(Gdiplus::PointF p, const Gdiplus::Matrix* m) const;

    // The line A·x + B·y + C = 0 with the conic; the number of crossings.
    int LineWithEllipse(double A, double B, double C, double a, double b, double c, double d, double e, double f);
    // Two circles: none when a radius is below 1 or the centres lie within the tolerance; one
    // when they touch within it; else up to two.
    int CircleWithCircle(double cx1, double cy1, double r1, double cx2, double cy2, double r2);
    // The real crossings of two conics.
    int EllipseWithEllipse(double a1, double b1, double c1, double d1, double e1, double f1, double a2, double b2,
                           double c2, double d2, double e2, double f2);
    // Two circles, each seen through its matrix; the crossings on the page. 0 when the first
    // matrix cannot be inverted.
    int EllipseWithEllipse(Gdiplus::PointF c1, double r1, const Gdiplus::Matrix& m1, Gdiplus::PointF c2, double r2,
                           const Gdiplus::Matrix& m2);
    // The points of the circle (cx, cy, r) seen through circle (then m, when given) whose normal
    // passes through p: the feet of the perpendiculars from p, in the circle's own frame. 0 when
    // the matrix cannot be inverted.
    int GetQPointForCC(Gdiplus::PointF p, double cx, double cy, double r, const Gdiplus::Matrix* circle,
                       const Gdiplus::Matrix* m);

    // Crossing of the segments seg1[0..1] and seg2[0..1]: both parameters within [0, 1] (within
    // 1e-5 of an end counts as the end); parallel (cross product below 1e-5) gives none.
    int LineWithLine(const Gdiplus::PointF* seg1, const Gdiplus::PointF* seg2);
    // The line a·x + b·y + c = 0 with the circle: one touching point (the centre's foot) when the
    // line's distance from the centre is within the tolerance of r; none when a² + b² < 1e-5.
    int LineWithCircle(double a, double b, double c, double cx, double cy, double r);
    // The same for the segment (x0, y0)-(x1, y1): parameters within (−1e-4, 1.0001), held to
    // [0, 1].
    int LineWithCircle(double x0, double y0, double x1, double y1, double cx, double cy, double r);
    // The line through the segment's ends with the cubic X(t) = ax·t³ + bx·t² + cx·t + dx (Y
    // likewise): curve parameters within [0, 1] (within 1e-5 of an end counts as the end). None
    // for a segment shorter than 1e-5 on both axes.
    int LineWithBezier(double x0, double y0, double x1, double y1, double dx, double cx, double bx, double ax,
                       double dy, double cy, double by, double ay);

    // The conic of the circle (cx, cy, r) seen through the page-to-circle matrix inv, as
    // coefficients a, b, c, d, e, f.
    static void CircleConic(const es_matrix& inv, double cx, double cy, double r, double* six);

private:
    void Add(double x, double y);

    double m_tolerance;
    std::vector<Gdiplus::PointF> m_results;
};
