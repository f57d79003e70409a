#pragma once
// Crossings of lines, circles and conics for the geometry kernel (esEntersect), and the affine
// matrix in double precision that carries one circle's frame into another's (es_matrix).
//
// A conic is a·x² + b·y² + c·x·y + d·x + e·y + f = 0. Two conics are cut through the resultant
// in y of their quadratics in x, a quartic; at each of its roots the two quadratics share their
// x. Two circles seen through matrices are cut by walking round the second one and watching its
// distance from the first one's centre, in the first one's frame.
#include <windows.h>
#include <gdiplus.h>
#include <functional>
#include "base/znocopy.h"

class es_matrix
{
public:
    // The identity.
    es_matrix() = default;
    // The elements of m widened to double; the identity when m is null.
    explicit es_matrix(const Gdiplus::Matrix* m);
    // m1 followed by n (Multiply(n, 1)); a null matrix is the identity.
    es_matrix(const Gdiplus::Matrix* m1, const Gdiplus::Matrix* n);

    // Replaces the six elements by m's (identity for null).
    void Set(const Gdiplus::Matrix* m);
    // Order 0: n applies before this one (n × this); any other order: after it (this × n).
    void Multiply(const Gdiplus::Matrix* n, int order);
    void Multiply(const es_matrix& n, int order);
    // A translation before (order 0, in this matrix's own units) or after this one.
    void Translate(double x, double y, int order);
    // The uniform scale when the rows are orthogonal and of equal squared length (both strictly
    // within 1e-5), else 0.
    double CheckScale() const;
    // The larger of m11 and m22 as signed values: a rotation by 90° gives 0.
    double GetMaxScale() const { return m[0] > m[3] ? m[0] : m[3]; }
    void TransformPoint(Gdiplus::PointF& p) const;
    void TransformPoint(double& x, double& y) const;
    double TransformX(double x, double y) const { return x * m[0] + y * m[2] + m[4]; }
    double TransformY(double x, double y) const { return x * m[1] + y * m[3] + m[5]; }
    // 0, leaving the matrix, when the determinant is exactly 0 (or not a number): no tolerance,
    // so that a nearly singular matrix still inverts.
    int Invert();
    void GetElements(double& m11, double& m12, double& m21, double& m22, double& dx, double& dy) const;
    // Narrowed to float, the form GDI+ takes.
    void GetElements(float* out) const;

    // m11, m12, m21, m22, dx, dy (row vectors, as GDI+).
    double m[6] = {1, 0, 0, 1, 0, 0};
};

// A value record kept for the exported interface: made from one double, nothing reads it.
struct esIntersection
{
    explicit esIntersection(double d) : dFirst(d), dSecond(d), nValid(1), nTail(0) {}

    double dFirst;
    double dSecond;
    int nValid;
    // Left as they are by the construction.
    unsigned nReserved[2];
    int nTail;
};

// Every query either rejects degenerate input at once (0, the previous results kept) or starts a
// store of the capacity it can fill, adds the points it finds in order (a point within 0.01 of
// a stored one on both axes, or beyond the capacity, is dropped) and answers the count. Points
// are computed in double and stored as floats.
class esEntersect
{
public:
    // tolerance: how near two circles, or a line and a circle, count as touching.
    explicit esEntersect(double tolerance = 2.0) : m_dTolerance(tolerance) {}
    // Owns its store: copy the results, not the engine.
    Z_NO_COPY(esEntersect);
    ~esEntersect() { delete[] m_pResults; }

    unsigned GetCount() const { return m_nCount; }
    // (0, 0) past the count.
    Gdiplus::PointF GetResult(unsigned i) const;
    // The result nearest p, each mapped by m first when given (the first on ties); p itself on
    // an empty store.
    Gdiplus::PointF GetNearestPoint(Gdiplus::PointF p, const Gdiplus::Matrix* m) const;

    // The segments a[0]-a[1] and b[0]-b[1]: both parameters within [0, 1] (within 1e-5 of an
    // end counts as the end); parallel (cross product below 1e-5) gives none. 1 or 0.
    int LineWithLine(const Gdiplus::PointF* a, const Gdiplus::PointF* b);
    // The infinite lines through the same point pairs: only parallel lines give none.
    int LineWithLineEx(const Gdiplus::PointF* a, const Gdiplus::PointF* b);
    // The lines A1·x + B1·y + C1 = 0 and A2·x + B2·y + C2 = 0; none only when exactly parallel.
    int LineWithLine(double A1, double B1, double C1, double A2, double B2, double C2);
    // The line A·x + B·y + C = 0 with the conic; the number of crossings.
    int LineWithEllipse(double A, double B, double C, double a, double b, double c, double d, double e, double f);
    // Two circles: none when a radius is below 1 or the centres lie within the tolerance; one
    // when they touch within it; else up to two.
    int CircleWithCircle(double cx1, double cy1, double r1, double cx2, double cy2, double r2);
    // The real crossings of two conics: the real roots y of their resultant, each with the x the
    // two share there (a root with no common x gives nothing).
    int EllipseWithEllipse(double a1, double b1, double c1, double d1, double e1, double f1, double a2, double b2,
                           double c2, double d2, double e2, double f2);
    // Two circles, each seen through its matrix; the crossings on the page. The second circle is
    // sampled (500 to 20,000 angles) and each change of side of the first one narrowed down; a
    // stretch that stays within 5 of the first circle and leaves on the side it came from is a
    // touch, its nearest point stored. 0 when the first matrix cannot be inverted.
    int EllipseWithEllipse(Gdiplus::PointF c1, double r1, const Gdiplus::Matrix& m1, Gdiplus::PointF c2, double r2,
                           const Gdiplus::Matrix& m2);
    // The points of the circle (cx, cy, r), drawn through circle, at which the distance to p,
    // measured in the frame m maps to the page (the page when m is null), is stationary: the feet
    // of the perpendiculars from p, in the circle's own frame. Two for a circle that stays round,
    // up to four otherwise. 0 when the matrix cannot be inverted or p maps to the centre.
    int GetQPointForCC(Gdiplus::PointF p, double cx, double cy, double r, const Gdiplus::Matrix* circle,
                       const Gdiplus::Matrix* m);

    // The line A·x + B·y + C = 0 with the circle: one touching point (the centre's foot) when
    // the line's distance from the centre is within the tolerance of r; none when A² + B² <
    // 1e-5.
    int LineWithCircle(double A, double B, double C, double cx, double cy, double r);
    // The same for the segment (x1, y1)-(x2, y2): parameters within (−1e-4, 1.0001), held to
    // [0, 1]; the touching point only within [0, 1].
    int LineWithCircle(double x1, double y1, double x2, double y2, double cx, double cy, double r);
    // The segment with the cubic x(t) = X0 + X1·t + X2·t² + X3·t³ (y likewise): parameters of
    // both within [0, 1] (within 1e-5 of an end counts as the end). None for a segment shorter
    // than 1e-5 on both axes. The cubic's coefficients carry the segment's length, so the
    // solver's "near zero" is read at the drawing's own scale.
    int LineWithBezier(double x1, double y1, double x2, double y2, double X0, double X1, double X2, double X3,
                       double Y0, double Y1, double Y2, double Y3);

    // The conic of the circle (cx, cy, r) seen through the page-to-circle matrix inv, as
    // coefficients a, b, c, d, e, f.
    static void CircleConic(const es_matrix& inv, double cx, double cy, double r, double* six);
    // |a − b| < tol, or a and b agree to a relative 1e-5.
    static int is_equal(double a, double b, double tol);

protected:
    // A new store of n zeroed slots, none used.
    void Initialize(unsigned n);
    void AddEnterscet(double x, double y);
    // The common roots x of a1·x² + b1·x + c1 and a2·x² + b2·x + c2, reported through f: the
    // linear elimination when it is determined, else the averaged equation of two that agree.
    static void _solve(double a1, double b1, double c1, double a2, double b2, double c2,
                       const std::function<void(double)>& f);
    // The most angles the transformed-circle cut samples: a huge radius must not stall a pointer
    // move.
    static constexpr int kMaxCircleSamples = 20000;
    // How many angles the transformed-circle cut samples: one per 200 units of either circle's
    // length (the second's scaled by scale), at least 500, at most the cap.
    static int CircleSampleCount(double scale, double r1, double r2);

private:
    // Owned; m_nCapacity slots of which m_nCount are used.
    Gdiplus::PointF* m_pResults = nullptr;
    unsigned m_nCapacity = 0;
    unsigned m_nCount = 0;
    double m_dTolerance;
};
