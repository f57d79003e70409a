#pragma once
// Cubic Béziers of the geometry kernel: one curve with its power-basis coefficients and padded
// control box (esBezier3), the crossings and overlaps of two cubics (esBezierEntersect), and the
// parameter intervals of curves near a point or near each other (esgeom::esBezierBox).
//
// Two cubics are first tested for being one curve (or sharing a piece), then cut by halving:
// pairs of pieces whose boxes meet are halved down to at most 1024 pieces per curve and their
// chords crossed; ends lying on the other curve are caught apart, since a chord misses them.
#include <windows.h>
#include <gdiplus.h>
#include <functional>
#include "base/zarray.h"
#include "base/znocopy.h"
#include "document/core/epgeometry.h"

class esBezier3
{
public:
    explicit esBezier3(const Gdiplus::PointF* pts4);
    esBezier3(const esBezier3&) = default;
    esBezier3& operator=(const esBezier3&) = default;

    const Gdiplus::PointF* GetPoints() const { return m_pts; }
    Gdiplus::PointF operator[](int i) const { return m_pts[i & 3]; }
    // The curve at t, computed in double.
    Gdiplus::PointF GetPoint(double t) const;
    // 1 when one of other's control points lies inside this curve's control quadrilateral.
    int CheckEntersect(const esBezier3& other) const;
    // Grows rc (never reset) by a Bézier path of n points: a start, then n / 3 curves of two
    // control points and an end each; a curve's extremes count, not its control points.
    static void UnionBounds(const POINT* pts, int n, zRect& rc);

    // X(t) = x3·t³ + x2·t² + x1·t + x0, Y likewise; box (when given) takes the curve's bounds
    // (its extremes, not its control points), each rounded to the nearest integer.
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
    // within tol of the curve: a coarse search by tenths, then halving toward the better end.
    int IsPtInLine(Gdiplus::PointF p, double& t, double tol) const;

    Gdiplus::PointF m_pts[4];
    // The control points' box widened by 5 on every side.
    float m_fMinX = 0, m_fMinY = 0, m_fMaxX = 0, m_fMaxY = 0;
    double m_x0 = 0, m_x1 = 0, m_x2 = 0, m_x3 = 0;
    double m_y0 = 0, m_y1 = 0, m_y2 = 0, m_y3 = 0;

protected:
    // f(a(t)) at each extremum of a(t) = a0 + a1·t + a2·t² + a3·t³ with 0 < t < 1.
    static void SolveBounds(double a3, double a2, double a1, double a0, const std::function<void(float)>& f);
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

// One meeting point of two cubics (32 bytes).
struct BEZIER_ENTERSECT
{
    float x;
    float y;
    // Parameters on the first and on the second curve.
    double t1;
    double t2;
    // How far apart the two curves' points were where it was found: smaller is better.
    double dist;
};

enum eBEState : int
{
    eBENone = 0,
    // One curve, same direction: entries at both ends.
    eBESame = 1,
    // One curve traversed backwards.
    eBEReverse = 2,
    // The curves share a piece: entries at its ends.
    eBEOverlap = 3,
    eBEIntersect = 4,
};

// All work happens in the constructor; afterwards the object is only read.
class esBezierEntersect
{
public:
    // Meets the cubic a with the cubic b (four control points each).
    esBezierEntersect(const Gdiplus::PointF* a, const Gdiplus::PointF* b);
    ~esBezierEntersect() = default;
    esBezierEntersect(const esBezierEntersect&) = default;
    esBezierEntersect& operator=(const esBezierEntersect&) = default;

    eBEState GetState() const { return m_eState; }
    unsigned GetEntersectCount() const { return m_arResults.GetCount(); }
    // Entry i by value; a record of zeros past the count.
    BEZIER_ENTERSECT GetEntersect(unsigned i) const;

protected:
    // Same, reversed or overlapping curves; ends of one lying inside the other.
    void check_coincidence();
    // Halving, then the four end tests.
    void calc_entersect();
    // Parameters snapped to the ends; an entry within 0.05 of another in both parameters only
    // replaces it when it lies closer.
    void add_entersect(float x, float y, double t1, double t2, double dist);
    // Piece i of a and piece j of b, each one of n equal parameter pieces of its curve.
    void get_entersect(const tag_POINTD* a, const tag_POINTD* b, int i, int j, int n);
    // The end of pts (the second curve for which 1, the first for 0) at tEnd against the other.
    void get_entersect(int which, const tag_POINTD* pts, double tEnd);

    eBEState m_eState = eBENone;
    esBezier3 m_bz1;
    esBezier3 m_bz2;
    zArray<BEZIER_ENTERSECT> m_arResults{64};
};

namespace esgeom
{
// One parameter interval of a curve (m_t0..m_t1) and, for pairs, of a second one (m_u0..m_u1).
class esLittleBezier
{
public:
    esLittleBezier(double t0, double t1, double u0, double u1) : m_t0(t0), m_t1(t1), m_u0(u0), m_u1(u1) {}
    double GetT() const { return (m_t0 + m_t1) / 2; }

    double m_t0;
    double m_t1;
    double m_u0;
    double m_u1;
    esLittleBezier* m_pNext = nullptr;
};

// Intervals of width 1/32 as starting guesses for nearest-point searches. The list is owned;
// new records go to its head, and each call adds to what is there.
class esBezierBox
{
public:
    esBezierBox() = default;
    ~esBezierBox();
    Z_NO_COPY(esBezierBox);

    esLittleBezier* GetMiniBezier() const { return m_pHead; }
    // The intervals whose control box, widened by tol, holds p; 1 when the list is not empty.
    int CreateMiniBeziers(const Gdiplus::PointF* pts, Gdiplus::PointF p, double tol);
    // The pairs of intervals of a and b whose control boxes meet; 1 when the list is not empty.
    int CreateMiniBeziers(const Gdiplus::PointF* a, const Gdiplus::PointF* b);

protected:
    void CreateMiniBezierList(const tag_POINTD* pts, double t0, double t1, double x, double y, double tol);
    void CreateMiniBezierList(const tag_POINTD* a, double t0, double t1, const tag_POINTD* b, double u0, double u1);
    // 1 when the boxes of the two four-point sets overlap or touch.
    static int IsTBoxInTBox(const tag_POINTD* a, const tag_POINTD* b);

    esLittleBezier* m_pHead = nullptr;
};
} // namespace esgeom
