#pragma once
// The plane-geometry toolbox of the kernel: static operations on points, lines, segments,
// polygons and cubic Béziers, over integer points (POINT, logical units), double points
// (tag_POINTD) and float points (Gdiplus::PointF).
//
// The rules are behaviour other pieces agree on to the unit: "near zero" is a magnitude below
// 1e-5 (strict), integer results round half away from zero (zFtoL) unless an operation says
// it truncates or adds a half (RoundPt), and path point types are read through their low three
// bits (3 marks the three points of a Bézier piece). Nothing here allocates except the
// SegmentBezier results, which the caller releases with delete[].
#include <windows.h>
#include <gdiplus.h>
#include <functional>
#include "base/zgeometry.h"
#include "document/core/epgeometry.h"
#include "document/core/espathbounds.h"

class esEntersect;
class esSnapObj;
class esSnapObjs;

class esGraph
{
public:
    esGraph() = delete;

    // ---------------------------------------------------------------- lines and their points
    // The normalised line through a and b; 0, setting nothing, when they lie closer than 1e-5.
    static int GetLineEquation(Gdiplus::PointF a, Gdiplus::PointF b, double& A, double& B, double& C);
    // The normalised line through p perpendicular to a-b; 0 when a and b lie closer than 1e-5.
    static int GetVertEquation(const Gdiplus::PointF& p, const Gdiplus::PointF& a, const Gdiplus::PointF& b,
                               double& A, double& B, double& C);
    // a + (b − a)·t, unrounded.
    static tag_POINTD GetPtForLine(POINT a, POINT b, double t);
    // The same with each coordinate truncated toward zero.
    static tag_POINTD GetPtForLine(tag_POINTD a, tag_POINTD b, double t);
    // The foot of p on the line through a and b: (p.x, a.y) on a horizontal line, (a.x, p.y) on a
    // vertical one (differences below 1e-5), a when a and b coincide; otherwise by the slope.
    static tag_POINTD GetVertFoot(const tag_POINTD& a, const tag_POINTD& b, const tag_POINTD& p);
    // The same, the sloped case rounded half away from zero.
    static POINT GetVertFoot(const POINT& a, const POINT& b, const POINT& p);
    static Gdiplus::PointF GetVertFoot(const Gdiplus::PointF& a, const Gdiplus::PointF& b, const Gdiplus::PointF& p);
    // The foot of (x, y) on A·X + B·Y + C = 0; (x, y) itself when A and B are both 0.
    static Gdiplus::PointF GetVertFoot(double A, double B, double C, double x, double y);
    // The foot of p on the line through q with direction (u, v); p itself for a null direction.
    static Gdiplus::PointF GetVertFoot(double u, double v, Gdiplus::PointF q, Gdiplus::PointF p);
    // 1 when the foot of (x, y) on line a-b lies within the segment; 0 when a and b coincide.
    static int ptFootOnLine(Gdiplus::PointF a, Gdiplus::PointF b, double x, double y);

    // ------------------------------------------------------------ distances, clicks and signs
    // The distance from p to the segment a-b; foot (when given) takes the segment's nearest
    // point, rounded halves away from zero.
    static double GetPtToLineDistance(POINT p, POINT a, POINT b, POINT* foot);
    static double GetPtToLineDistance(const Gdiplus::PointF& p, const Gdiplus::PointF& a, const Gdiplus::PointF& b);
    // 1 when p lies closer than width to the segment by the click rule: on a sloped segment t is
    // the mean of the two per-axis parameters, not the perpendicular projection. t takes the
    // parameter held to [0, 1].
    static int TestLineClick(POINT a, POINT b, POINT p, double& t, int width);
    // The click rule on the edges of the open polyline pts[0 … n−1] (no closing edge).
    static int TestPtOnGon(POINT p, const POINT* pts, int n, double width);
    // (a − b) × (c − b). The integer form is computed wide and held at the int range, so that
    // far coordinates never turn the sign.
    static int GetCross(POINT a, POINT b, POINT c);
    static float GetCross(Gdiplus::PointF a, Gdiplus::PointF b, Gdiplus::PointF c);
    // 1, 0 or −1; 0 only for an exact zero.
    static int GetFuhao(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
    static int GetFuhao(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
    static double absD(double v) { return v < 0 ? -v : v; }

    // ------------------------------------------------------------- segments against segments
    // 1 when a-b and c-d cross properly (each pair of ends strictly on both sides of the other
    // segment's line); touching and collinear overlap give 0.
    static int IsLineJiaoLine(POINT a, POINT b, POINT c, POINT d);
    // 1 crossing or touching, 0 collinear with overlapping extents, −1 apart or a-b degenerate.
    static int IsLineJiaoLineEx(POINT a, POINT b, POINT c, POINT d);
    static int IsLineJiaoLineEx(tag_POINTD a, tag_POINTD b, tag_POINTD c, tag_POINTD d);
    // Non-zero when the segments a-b and c-d meet (parameters within 1e-5 of an end count as the
    // end); t is the meeting point's parameter along a-b, snapped to 0 or 1 within 1e-5.
    // Parallel segments (cross product below 1e-5) answer 0.
    static int Jiao_LineLine(POINT a, POINT b, POINT c, POINT d, double& t)
    {
        return esSegmentsMeet(a, b, c, d, t);
    }
    // The same on two two-point arrays; p takes the meeting point in double.
    static int Jiao_LineLine(const POINT* ab, const POINT* cd, tag_POINTD& p);
    // The crossing of the infinite lines a-b and c-d; 0 when either pair lies closer than 1e-5
    // or the lines are exactly parallel.
    static int IntersectLineAndLineF(const Gdiplus::PointF& a, const Gdiplus::PointF& b, const Gdiplus::PointF& c,
                                     const Gdiplus::PointF& d, Gdiplus::PointF& p);
    // The same over integer points, rounded half away from zero.
    static int IntersectLineAndLine(POINT a, POINT b, POINT c, POINT d, POINT& p);

    // ------------------------------------------------------------- polygons and point sets
    // Even-odd test of the closed polygon: the ray runs toward larger x, a vertex at its height
    // counts only for the edge whose other end lies lower on the page (larger y), horizontal
    // edges at that height never.
    static int IsPtInGon(POINT p, const POINT* pts, int n);
    static int IsPtInGon(Gdiplus::PointF p, const Gdiplus::PointF* pts, int n);
    // 1 when the segment crosses the ray from p toward smaller x (p's own abscissa excluded); a
    // vertex counts for the edge whose other end has the larger y.
    static int GetLeftJiaoCount_LINE(double x1, double y1, double x2, double y2, tag_POINTD p);
    // The sum over the edges of the open polyline (a ring repeats its first point at the end).
    static int GetLeftJiaoCount_LINES(const POINT* pts, int n, tag_POINTD p);
    // The same count for the cubic flattened into 20 chords.
    static int GetLeftJiaoCount_BEZIER(const POINT* bz, tag_POINTD p);
    // 1 when the two point sets' boxes, each widened by 5, overlap or touch.
    static int IsGonJiaoGon(const POINT* a, int na, const POINT* b, int nb);
    static int IsGonJiaoGon(const tag_POINTD* a, int na, const tag_POINTD* b, int nb);
    // Whether a-b may meet the box of q[0 … 3] widened by w: 0 when both ends lie beyond one
    // side or the line passes beside every corner.
    static int IsLineJiaoGon(tag_POINTD a, tag_POINTD b, const tag_POINTD* q, double w);
    // 1 when the n-point polylines match within 10 units point by point, in the same order or
    // with b reversed.
    static int CheckXinangTong(const POINT* a, const POINT* b, int n);
    static int CheckXinangTong(const tag_POINTD* a, const tag_POINTD* b, int n);
    // The infinite line through a and b clipped to r: p1 on the top edge or a side, p2 on the
    // bottom edge or a side; 0 when it misses r (p1 may be written before p2 fails).
    static int GetLineFormRect(Gdiplus::PointF a, Gdiplus::PointF b, Gdiplus::RectF r, Gdiplus::PointF& p1,
                               Gdiplus::PointF& p2);

    // --------------------------------------------------------------------- cubic Béziers
    // The point at t (de Casteljau), unrounded.
    static tag_POINTD GetPtForBezier(const POINT* bz, double t);
    static Gdiplus::PointF GetPtForBezier(const Gdiplus::PointF* bz, double t);
    static tag_POINTD GetPtForBezier(const tag_POINTD* bz, double t);
    // The point at t = 0.5, each coordinate truncated toward zero.
    static POINT GetBezierCenter(const POINT* bz);
    // New arrays (new[]) of seven points: the halves at t (points 0 to 3 and 3 to 6). The
    // integer form truncates each step as it goes; the float form computes in double.
    static tag_POINTD* SegmentBezier(const tag_POINTD* bz, double t);
    static POINT* SegmentBezier(const POINT* bz, double t);
    static Gdiplus::PointF* SegmentBezier(const Gdiplus::PointF* bz, float t);
    // The halves at t = 0.5 into the caller's seven points.
    static void SplitBezier(const tag_POINTD* bz, tag_POINTD* out);
    // The three middle points of the halving (P012, P0123, P123), truncated; a straight curve
    // gives the midpoint of its ends three times, so that its halves stay straight.
    static void GetCenterBezier(const POINT* bz, POINT* out);
    // The curve replaced in place by its part after t (unchanged for t ≤ 0, its end four times
    // for t ≥ 1), truncated.
    static void GetAfterBezier(POINT* bz, double t);
    // 1 when p lies within width of the curve: halving until the control box is thinner than a
    // unit or p lies outside it widened by width.
    static int TestPtOnBezier(const tag_POINTD* bz, tag_POINTD p, int width);
    static int TestPtOnBezier(const POINT* bz, POINT p, int width);
    // 1 when the curve's nearest point lies within width of p; t takes its parameter and split
    // (when given) the five new points of the halves at t: p0, split[0 … 2] and split[2 … 4],
    // p3.
    static int IsPtOnBezier(POINT p, const POINT* bz, double& t, POINT* split, int width);
    // A search for a curve point within 200 units of p between ta and tb (a and b their
    // points), the curve given by its power coefficients cx, cy (constant term first).
    static int CheckPtOnBezier(POINT p, const double* cx, const double* cy, POINT a, POINT b, double ta, double tb);
    // 1 when the samples of a at t = 0, 0.25 … 1 all lie within 5 of b (one way only).
    static int CheckBezierCongHe(const tag_POINTD* a, const tag_POINTD* b);
    // The exact bounds of a typed path: end points and the true extremes of Bézier pieces, never
    // their control points. Without types every point is a line point; a Bézier piece short of
    // its points ends the path at the last complete piece.
    static void GetPathBounds(const POINT* pts, const BYTE* types, int n, zRect& r)
    {
        esPathBounds(pts, types, n, r);
    }
    static void GetPathBounds(const Gdiplus::PointF* pts, const BYTE* types, int n, zRect& r)
    {
        esPathBounds(pts, types, n, r);
    }

    // ------------------------------------------------------- circles from snap targets
    // The centre of the circle through p[0 … 2]; of two coinciding points and a third, the
    // middle of the distinct two. 0, c unchanged, for three distinct points in line.
    static int GetCircleOrg_For3P(const Gdiplus::PointF* p, Gdiplus::PointF& c);
    // The circle touching the lines l[0]-l[1], l[2]-l[3], l[4]-l[5] on the side of the incoming
    // c (which picks the incircle or an excircle); 0 for a degenerate or parallel set, a
    // solution on the wrong side of a line, or a radius below 10.
    static int GetCircle_Fro3Line(const Gdiplus::PointF* l, Gdiplus::PointF& c, float& r);
    // The circle touching the set's three targets, refined from their stored points for at most
    // 101 rounds; the stored points become the contact points. 0 without three targets, a
    // contact point or convergence (r unchanged, c the last centre tried).
    static int Get3QCircle(esSnapObjs* s, Gdiplus::PointF& c, float& r);
    // The centre of a circle of radius r touching the set's two targets, nearest the incoming c:
    // a crossing of their offsets at distance r, or, when a target has none, refined from the
    // stored points for at most 50 rounds. 0 without two targets or a solution.
    static int Get2QCircle_(esSnapObjs* s, Gdiplus::PointF& c, float r);
    // Crosses two targets (lines, circles and ellipses, a line with a curve) and hands the
    // engine to f when they meet; other pairs compute nothing.
    static void GetIntersect_(esSnapObj* a, esSnapObj* b, const std::function<void(const esEntersect&)>& f);
};
