#pragma once
// Cubic Béziers of the geometry kernel: the power-basis coefficients the curve pieces evaluate
// (esBezier3) and the crossings of two cubics (esBezierEntersect).
//
// Two cubics are cut by halving: pairs of halves whose control boxes meet are halved again until
// both are flat, and then their chords are crossed. Halves whose boxes do not meet are dropped,
// so a pair costs a few dozen steps per crossing. Two curves that run along each other (a shared
// border) are found first: of such a stretch only its ends are crossings.
#include <windows.h>
#include <gdiplus.h>
#include <vector>

class esBezier3
{
public:
    explicit esBezier3(const Gdiplus::PointF* pts4);

    // X(t) = x3·t³ + x2·t² + x1·t + x0, Y likewise; box (when given) takes the curve's integer
    // bounds (its extremes, not its control points), widened outwards.
    static void MakeParams(const Gdiplus::PointF* pts4, double& x0, double& x1, double& x2, double& x3, double& y0,
                           double& y1, double& y2, double& y3, RECT* box);

    // Fitting of pen paths: clicked corners (a nonzero type byte) are reached by straight lines,
    // runs of dragged points become fitted cubics. pts and types are heap arrays (array new); they
    // are replaced by new ones when the output needs more room. types comes back as 0 for the
    // first point, 1 for a line end, 3 for each point of a curve. Returns the output count.
    static int FitToBezierOrLine(POINT*& pts, BYTE*& types, int n, int tol, int smooth);
    // One fitted cubic between each pair of consecutive corners of the run, as a chain of
    // 3k - 2 points for k corners (a straight curve of 4 points when none is found); fewer than
    // 4 points stay as they are.
    static int FitToBezierB(POINT*& pts, int n, int tol, int smooth);
    // Merges curve b into curve a (four points each, a[3] = b[0]) when one curve reproduces both
    // within tol; 1 merged (a takes the result), 0 not.
    static int LinkBezier(POINT* a, POINT* b, double tol);
    // Merges consecutive curves of a chain of n points in place; the new count.
    static int LinkBezier(POINT* pts, int n, double tol);
    // Thinning of strokes and polygons: keeps the points the recursive split selects within
    // |tol| (both ends always), at the front of pts; with smooth, the Bezier chain of a cardinal
    // spline through them replaces them. The new count.
    static int FitToBezierA(POINT*& pts, int n, int tol, int smooth);
    // The same thinning, smoothed by MackBezier (smoothness 0.5) instead of the spline.
    static int FitAggBezier(POINT*& pts, int n, int tol, int smooth);
    // n - 1 curves through the n points into out; 0 unless n >= 2, outCount = 3n - 2 and
    // 0 <= smooth <= 1.
    static int MackBezier(const POINT* pts, int n, POINT* out, int outCount, float smooth);
    // a + (b - a)·t per coordinate, a half added before truncation.
    static POINT GetMidPoint(POINT a, POINT b, float t);
    // The distance from p to the infinite line through a and b (to a when they coincide).
    static double GetPtToLineOff(POINT a, POINT b, POINT p);
    // 1, with the parameter t (within [0, 1]) of the curve's point nearest p, when p lies
    // within tol of the curve.
    int IsPtInLine(Gdiplus::PointF p, double& t, double tol) const;

    double m_x0 = 0, m_x1 = 0, m_x2 = 0, m_x3 = 0;
    double m_y0 = 0, m_y1 = 0, m_y2 = 0, m_y3 = 0;
    RECT m_box = {0, 0, 0, 0};

protected:
    // Marks with 1 the points strictly between first and last that the split keeps within tol;
    // how many it marked.
    static int PartitionA(int* marks, const POINT* pts, int first, int last, int tol);
    // Replaces the n points by the Bezier chain of a cardinal spline through them; the new count.
    static int GetCurvePtsSub(POINT*& pts, int n);
    // Corners get mark 1, their suppressed neighbours -1; the number of corners.
    static int PartitionB(int* marks, const POINT* pts, int n, double factor);
    // How sharply the stroke bends at point i, over window neighbours on each side.
    static double GetBHL(int i, const POINT* pts, int n, int window);
    // The least-squares cubic through pts[first..last], four points into out.
    static void GetBezier(int first, int last, const POINT* pts, POINT* out);
    // Appends p as a line end unless it lies on the last point; the new count.
    static int AddLine(POINT* pts, BYTE* types, int count, POINT p);
};

// Halves a piece of a cubic at its middle parameter (de Casteljau): P holds the control points
// as double x[4] and y[4] and the piece's parameter range t0, t1.
template <class P> void esHalveBezier(const P& p, P& left, P& right)
{
    const double m = (p.t0 + p.t1) / 2;
    auto split = [](const double* q, double* l, double* r) {
        const double a = (q[0] + q[1]) / 2, h = (q[1] + q[2]) / 2, c = (q[2] + q[3]) / 2;
        const double ah = (a + h) / 2, hc = (h + c) / 2, mid = (ah + hc) / 2;
        l[0] = q[0], l[1] = a, l[2] = ah, l[3] = mid;
        r[0] = mid, r[1] = hc, r[2] = c, r[3] = q[3];
    };
    split(p.x, left.x, right.x);
    split(p.y, left.y, right.y);
    left.t0 = p.t0, left.t1 = m;
    right.t0 = m, right.t1 = p.t1;
}

struct BEZIER_ENTERSECT
{
    float x;
    float y;
    // Parameters on the first and on the second curve.
    double ta;
    double tb;
};

class esBezierEntersect
{
public:
    // Crosses the cubic a with the cubic b (four control points each).
    esBezierEntersect(const Gdiplus::PointF* a, const Gdiplus::PointF* b);
    esBezierEntersect(const esBezierEntersect&) = delete;
    esBezierEntersect& operator=(const esBezierEntersect&) = delete;

    unsigned GetEntersectCount() const { return (unsigned)m_results.size(); }
    // Null past the count.
    const BEZIER_ENTERSECT* GetEntersect(unsigned i) const { return i < m_results.size() ? &m_results[i] : nullptr; }

    // 0 when the curves do not meet, else 1.
    int m_state = 0;

private:
    struct Part
    {
        double x[4];
        double y[4];
        double t0;
        double t1;
    };
    void Cut(const Part& a, const Part& b, int depth);
    // 1, with the stretch's ends recorded, when the curves run along each other.
    int Overlap(const Part& a, const Part& b);
    void Add(double x, double y, double ta, double tb);

    std::vector<BEZIER_ENTERSECT> m_results;
    // Halving stops at this depth whatever the flatness, so that no input recurses without end.
    int m_steps = 0;
};
