#pragma once
// The real roots of polynomials of degree 1 to 4, for the geometry that meets lines, circles,
// ellipses and cubic Béziers. One resolver collects the roots of one equation at a time, at most
// four, merging near-duplicates (a double root is held once), in the order the solver finds
// them; complex roots are dropped. "Near zero" throughout is a magnitude below 1e-5, so the
// answers are those of the closed forms below, not of an iterative refinement: two pieces that
// solve the same equation agree to the bit.
#include <windows.h>
#include <gdiplus.h>
#include "base/znocopy.h"

class esResolver
{
public:
    esResolver() = default;
    Z_NO_COPY(esResolver);

    // a·x + b = 0. With a near zero nothing is added and the infinite flag says whether b was
    // near zero too. Non-zero when a root was added.
    int GetRoots(double a, double b);
    // a·x² + b·x + c = 0 (get_entersect); adds to the roots held. A degenerate equation (a and b
    // near zero) sets the infinite flag. Non-zero when a root was added.
    int GetRoots(double a, double b, double c);
    // a·x³ + b·x² + c·x + d = 0 by Cardano's method, from an empty list; with a near zero the
    // quadratic of (b, c, d), added to the roots held. Non-zero when a root was added.
    int GetRoots(double a, double b, double c, double d);
    // The same cubic by Shengjin's formulas, added to the roots held.
    int GetRootsByShengJin(double a, double b, double c, double d);
    // a·x⁴ + b·x³ + c·x² + d·x + e = 0 (PowerRoot).
    int GetRoots(double a, double b, double c, double d, double e);
    // The quartic in complex arithmetic from an empty list, falling to the lower degrees while
    // the leading coefficients are near zero; a complex root whose imaginary part is below 0.1
    // counts as real. Non-zero when a root is held.
    int PowerRoot(double a, double b, double c, double d, double e);
    // The quartic by Tianheng's discriminants, from an empty list; 0 when no case with real
    // roots was reached.
    int GetRootsByTianHeng(double a, double b, double c, double d, double e);

    // The first held root (in the order found) within [lo, hi], both ends included.
    int IsRootsWithinRange(double lo, double hi, double& x) const;
    // The held root nearest x (the first on ties); x itself when none is held.
    double Find(double x) const;
    // Ascending order.
    void Sort();
    // Forgets the roots and the infinite flag.
    void Clear()
    {
        m_nRoots = 0;
        m_bInfinite = 0;
    }

    int GetRootCount() const { return m_nRoots; }
    double GetRoot(int i) const { return (i >= 0 && i < m_nRoots) ? m_roots[i] : 0.0; }
    int IsInfinite() const { return m_bInfinite; }
    int GetDegree() const { return m_nDegree; }

protected:
    // Refuses NaN, infinities and a fifth root; a root within 1e-5 of a held one moves that one
    // to their mean instead of being added.
    int AddRoot(double x);

private:
    int m_bInfinite = 0;
    int m_nDegree = 0;
    int m_nRoots = 0;
    double m_roots[8] = {};
};

// The roots of a·t² + b·t + c = 0: -1 when degenerate (a and b near zero), else the count (0, 1
// or 2) written to x1 and x2. A discriminant near zero gives one root.
int get_entersect(double a, double b, double c, double& x1, double& x2);
// One root of a·t² + b·t + c = 0 given s = sqrt(b² − 4ac), in the form that avoids cancellation;
// plus picks the root with +s.
double Entersect(double a, double b, double c, double s, int plus);
// Turns p about centre by angle radians (y down, positive toward +y), in double precision; the
// result is stored as floats only at the end so that repeated turns do not drift twice.
void RotatePoint(double angle, Gdiplus::PointF centre, Gdiplus::PointF& p);
