// The circle snap target: ellipses and arcs as circles seen through a matrix.
#include "document/geometry/essnapcircel.h"

#include <cmath>
#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/core/esresolver.h"
#include "document/geometry/esentersect.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapbezier3.h"
#include "document/geometry/essnapmanager.h"
#include "graphics/render/eggraphics.h"

using eg_graphics::egGraphics;

namespace
{
const float kCircelTwoPi = 6.2831855f;

// Copies the six elements in place. The constructors use it to give inverse its own full copy of
// matrix before inverting that copy, so matrix itself keeps its forward direction.
void AssignMatrix(Gdiplus::Matrix& to, const Gdiplus::Matrix& from)
{
    const Gdiplus::REAL* e = from.Elements();
    to.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
}

// Into [0, 2π], both ends kept.
float CircelNormalAngle(float a)
{
    // An infinite angle would keep the loops below running forever, and NaN would slip through
    // both of them, so either becomes 0.
    if (!std::isfinite(a)) return 0;
    // A far angle first comes near by fmod: stepping by 2π could never reach it in floats.
    if (std::fabs(a) > 1000 * kCircelTwoPi) a = std::fmod(a, kCircelTwoPi);
    // For example -π/2 becomes 3π/2, while 2π stays 2π. Folding 2π to 0 would change meaning:
    // start 0 with end 2π must stay different from start == end, which marks a whole circle.
    while (a < 0)
        a += kCircelTwoPi;
    while (a > kCircelTwoPi)
        a -= kCircelTwoPi;
    return a;
}

// Squared and in double, so callers must compare it with another square, as in 100.0 * 100.0 for a
// distance of 100.
double CircelDist2(Gdiplus::PointF a, Gdiplus::PointF b)
{
    const double dx = (double)a.X - b.X, dy = (double)a.Y - b.Y;
    return dx * dx + dy * dy;
}
} // namespace

esSnapCircel::esSnapCircel(Gdiplus::PointF centre, float r, Gdiplus::Matrix* m)
    : esSnapLine(0x4000), cx(centre.X), cy(centre.Y), r(r)
{
    kind = ES_SNAP_KIND_CIRCLE;
    if (m && !m->IsIdentity())
    {
        AssignMatrix(matrix, *m);
        AssignMatrix(inverse, *m);
        if (inverse.IsInvertible()) inverse.Invert();
    }
    // Must come last: the conic is derived from inverse, cx, cy and r, and is not refreshed by
    // itself if one of them changes later.
    BuildConic();
}

// Builds an ellipse as a circle of the larger radius plus a squeeze. With rx = 10 and ry = 5, r is
// 10 and y is halved about the centre, so (cx, cy + 10) lands on (cx, cy + 5). The start and end
// angles belong to the unsqueezed circle, not to the ellipse as seen.
esSnapCircel::esSnapCircel(float cx, float cy, float rx, float ry, const Gdiplus::Matrix* m, float start,
                           float end)
    : esSnapLine(0x4000), cx(cx), cy(cy), r(rx), start(CircelNormalAngle(start)), end(CircelNormalAngle(end))
{
    kind = ES_SNAP_KIND_CIRCLE;
    if (rx != ry)
    {
        // The larger radius is the circle's; the other axis is squeezed about the centre.
        matrix.Translate(-cx, -cy, Gdiplus::MatrixOrderAppend);
        if (rx > ry)
            matrix.Scale(1, ry / rx, Gdiplus::MatrixOrderAppend);
        else
        {
            matrix.Scale(rx / ry, 1, Gdiplus::MatrixOrderAppend);
            r = ry;
        }
        matrix.Translate(cx, cy, Gdiplus::MatrixOrderAppend);
    }
    // Appended, so the squeeze about the centre acts first and m carries the finished ellipse into
    // world space.
    if (m) matrix.Multiply(m, Gdiplus::MatrixOrderAppend);
    AssignMatrix(inverse, matrix);
    if (!inverse.IsIdentity() && inverse.IsInvertible()) inverse.Invert();
    BuildConic();
}

// Keeps the centre, radius and angles of the source and puts m after its matrix. The arc limits
// need no change because they are measured in circle space, which m does not touch. Crossings held
// by the source are not taken over.
esSnapCircel::esSnapCircel(const esSnapCircel& source, Gdiplus::Matrix* m)
    : esSnapLine(0x4000), cx(source.cx), cy(source.cy), r(source.r), start(source.start), end(source.end)
{
    kind = ES_SNAP_KIND_CIRCLE;
    AssignMatrix(matrix, source.matrix);
    if (m && !m->IsIdentity()) matrix.Multiply(m, Gdiplus::MatrixOrderAppend);
    AssignMatrix(inverse, matrix);
    if (inverse.IsInvertible()) inverse.Invert();
    BuildConic();
}

// Fills conic with the world-space equation A·x² + B·y² + C·x·y + D·x + E·y + F = 0, in that
// order, which GetEllipse and IntersectCircle rely on. The inverse is passed because a world point
// lies on the ellipse when its image in circle space lies on the circle.
void esSnapCircel::BuildConic()
{
    esEntersect::CircleConic(es_matrix(&inverse), cx, cy, r, conic);
}

// ------------------------------------------------------------------------------ the ellipse

int esSnapCircel::GetEllipse(double& ex, double& ey, double& theta, double& a1, double& a2, double& c) const
{
    const double A = conic[0], B = conic[1], C = conic[2], D = conic[3], E = conic[4], F = conic[5];
    const double q = 4 * A * B - C * C;
    // 4AB - C² is the divisor for the centre; near 0 the conic has no single centre, as with a
    // parabola, and the outputs stay unset.
    if (std::fabs(q) < 1e-5) return 0;
    ex = (C * E - 2 * B * D) / q;
    ey = (C * D - 2 * A * E) / q;
    theta = 0;
    if (std::fabs(C) >= 1e-5)
        theta = std::fabs(A - B) < 1e-5 ? (C > 0 ? EP_PI / 4 : -EP_PI / 4) : std::atan(C / (A - B)) / 2;
    if (std::fabs(A) > std::fabs(B)) theta += EP_PI_2;
    const double s = std::sqrt((A - B) * (A - B) + C * C);
    // Example: A = 0.01, B = 0.04, C = D = E = 0, F = -1 gives s = 0.03 and g = 2, so p = 2 / 0.02
    // = 100 and pq = 2 / 0.08 = 25. The half axes are then a1 = 10 and a2 = 5, with c = √75, about
    // 8.66, from centre to focus.
    const double g = 2 * (A * ex * ex + B * ey * ey + C * ex * ey - F);
    const double p = g / (A + B - s), pq = g / (A + B + s);
    // Written as a negated test so that NaN is refused along with zero and negative squares before
    // the roots are taken.
    if (!(p > 0) || !(pq > 0)) return 0;
    a1 = std::sqrt(p);
    a2 = std::sqrt(pq);
    c = std::sqrt(std::fabs(p - pq));
    return 1;
}

// Gives the ends of the two axes, not the corners or sides of an upright bounding box. Before
// turning, the order is left, top, right, bottom on a y-down screen. The points belong to the
// whole ellipse; start and end are not consulted.
int esSnapCircel::GetBoundPoints(Gdiplus::PointF out[4]) const
{
    double ex, ey, theta, a1, a2, c;
    if (!GetEllipse(ex, ey, theta, a1, a2, c)) return 0;
    out[0] = Gdiplus::PointF((float)(ex - a1), (float)ey);
    out[1] = Gdiplus::PointF((float)ex, (float)(ey - a2));
    out[2] = Gdiplus::PointF((float)(ex + a1), (float)ey);
    out[3] = Gdiplus::PointF((float)ex, (float)(ey + a2));
    if (std::fabs(theta) >= 1e-5)
    {
        Gdiplus::Matrix turn;
        turn.RotateAt((float)(180 * theta / 3.14159265358979), Gdiplus::PointF((float)ex, (float)ey));
        turn.TransformPoints(out, 4);
    }
    return 1;
}

// The points are the two foci, at distance c from the centre along the axis at theta, not the ends
// of a diameter. When the half axes differ by less than 0.5% the foci nearly merge in the centre,
// and 0 is returned.
int esSnapCircel::GetDiameterPoints(Gdiplus::PointF& a, Gdiplus::PointF& b) const
{
    double ex, ey, theta, a1, a2, c;
    if (!GetEllipse(ex, ey, theta, a1, a2, c) || std::fabs(a1 - a2) / a1 < 0.005) return 0;
    const Gdiplus::PointF centre((float)ex, (float)ey);
    a = Gdiplus::PointF((float)(ex - c), (float)ey);
    b = Gdiplus::PointF((float)(ex + c), (float)ey);
    Rotate(theta, centre, a);
    Rotate(theta, centre, b);
    return 1;
}

// Works only where the shape is round in world space to within 0.1%, since the curve at a fixed
// distance from a true ellipse is not an ellipse. Radius 10 with d = 3 adds circles of 13 and 7;
// with d = 10 only the one of 20 is added, as the inner radius would be 0. The added targets are
// new objects and whole circles, even when this one is an arc.
int esSnapCircel::GetWidenGraphs(zTypedPtrArray<esSnapObj>& out, float d)
{
    double ex, ey, theta, a1, a2, c;
    if (!GetEllipse(ex, ey, theta, a1, a2, c) || std::fabs(a1 - a2) / a1 > 0.001) return 0;
    Gdiplus::Matrix t;
    t.Translate((float)ex, (float)ey);
    // Rotate prepends by default, so the turn acts before the move. As the new circles sit at 0,
    // 0, this turns them about their own centre.
    if (std::fabs(theta) >= 1e-5) t.Rotate((float)(180 * theta / 3.14159265358979));
    out.Add(new esSnapCircel(0, 0, (float)(a1 + d), (float)(a2 + d), &t, 0, 0));
    if (std::fabs(a1 - d) >= 1e-5 && std::fabs(a2 - d) >= 1e-5)
        out.Add(new esSnapCircel(0, 0, (float)std::fabs(a1 - d), (float)std::fabs(a2 - d), &t, 0, 0));
    return 1;
}

// ---------------------------------------------------------------------------- the arc

int esSnapCircel::IsInArc(Gdiplus::PointF p) const
{
    // Equal angles mean a whole circle. Otherwise p, which must be in circle space, is tested by
    // its angle alone; its distance from the centre plays no part.
    if (start == end) return 1;
    const float a = GetAngle_y(Gdiplus::PointF(cx, cy), p);
    // An arc with start > end runs through angle 0: from 5.5 to 0.5 it holds 6.0 and 0.2 but not
    // 3.0.
    return start > end ? (a >= start || a <= end) : (a >= start && a <= end);
}

// Moves a point in circle space along its radius onto the circle, or leaves it alone and returns 0
// when its angle is outside the arc.
int esSnapCircel::SnapToArc(Gdiplus::PointF& p) const
{
    if (!IsInArc(p)) return 0;
    const double a = GetAngle_y(Gdiplus::PointF(cx, cy), p);
    // Angles count from straight up, clockwise on a y-down screen: 0 gives (cx, cy - r) and π/2
    // gives (cx + r, cy).
    p = Gdiplus::PointF((float)(cx + r * std::sin(a)), (float)(cy - r * std::cos(a)));
    return 1;
}

// Keeps at most 8 points, in circle space. Pass mapped as 1 for world coordinates, which are taken
// through inverse first, because the arc test and the comparison with held points need circle
// space. Only an exact repeat is dropped, so two results that differ by rounding both stay.
// Returns 1 only when the point was stored.
int esSnapCircel::AddCrossPoint(double x, double y, int mapped)
{
    if (crosses.GetCount() >= 8) return 0;
    Gdiplus::PointF p((float)x, (float)y);
    if (mapped) inverse.TransformPoints(&p, 1);
    if (!IsInArc(p)) return 0;
    for (unsigned i = 0; i < crosses.GetCount(); i++)
        if (crosses.GetAt(i).X == p.X && crosses.GetAt(i).Y == p.Y) return 0;
    crosses.Add(p);
    return 1;
}

// ----------------------------------------------------------------------- single targets

int esSnapCircel::IsEqual(esSnapObj* other) const
{
    // The kind must be checked before the cast, which trusts it to name the class.
    if (!other || other->kind != kind) return 0;
    const esSnapCircel* o = static_cast<const esSnapCircel*>(other);
    if (!matrix.Equals(&o->matrix)) return 0;
    if (std::fabs(cx - o->cx) >= 1e-5 || std::fabs(cy - o->cy) >= 1e-5 || std::fabs(r - o->r) >= 1e-5)
        return 0;
    // Two whole circles match whatever angle they hold, so 0, 0 equals 1, 1; arcs need the same
    // start and end exactly.
    return (start == end && o->start == o->end) || (start == o->start && end == o->end);
}

int esSnapCircel::GetContactPoint(Gdiplus::PointF pt, Gdiplus::PointF& out, Gdiplus::Matrix* m) const
{
    esEntersect feet(2.0);
    const int n = feet.GetQPointForCC(pt, cx, cy, r, &matrix, m);
    if (n <= 0) return 0;
    // The incoming out is a hint that picks among the feet found, so callers must set it first. It
    // stays unchanged when there is no foot.
    out = feet.GetNearestPoint(out, &matrix);
    return 1;
}

esSnapObj* esSnapCircel::Clone(Gdiplus::Matrix* m) const
{
    return new esSnapCircel(*this, m);
}

// Cuts the line from the centre through the pointer with the circle, all in circle space. On an
// ellipse the result is therefore the point in the pointer's direction from the centre, which need
// not be the closest one in world space. pt changes only on success.
int esSnapCircel::GetOnLinePoint(Gdiplus::PointF& pt)
{
    Gdiplus::PointF p = pt;
    inverse.TransformPoints(&p, 1);
    double a = 0, b = 0, c = 0;
    // At the centre no line runs through the pointer and the centre: there is no point to give.
    if (!esGraph::GetLineEquation(p, Gdiplus::PointF(cx, cy), a, b, c)) return 0;
    esEntersect cut(2.0);
    if (!cut.LineWithCircle(a, b, c, cx, cy, r)) return 0;
    // The line meets the circle on both sides of the centre; the cut nearest p is the one on the
    // pointer's side.
    Gdiplus::PointF on = cut.GetNearestPoint(p, nullptr);
    if (!IsInArc(on)) return 0;
    matrix.TransformPoints(&on, 1);
    pt = on;
    return 1;
}

void esSnapCircel::OnDraw(egGraphics* g)
{
    if (!g) return;
    const UINT state = g->Save();
    // Prepended, so the path can be built as a plain circle: matrix acts on it first and the
    // transform already in g after that. Save and Restore keep this from leaking into later
    // drawing.
    g->MultiplyTransform(&matrix, Gdiplus::MatrixOrderPrepend);
    Gdiplus::GraphicsPath path;
    if (start == end)
        path.AddEllipse(cx - r, cy - r, 2 * r, 2 * r);
    else
    {
        // GDI+ counts angles from the positive x axis and this class from straight up, hence the
        // 90 degrees taken off.
        const float s = start * 180 / 3.1415927f - 90;
        float sweep = (end * 180 / 3.1415927f - 90) - s;
        // An arc through angle 0 gives a negative sweep. Start 270° and end 90° make s = 180 and
        // sweep -180, which becomes the wanted 180.
        if (sweep < 0) sweep += 360;
        path.AddArc(cx - r, cy - r, 2 * r, 2 * r, s, sweep);
    }
    DrawFeedbackPath(g, &path);
    g->Restore(state);
}

// -------------------------------------------------------------------------- crossings

void esSnapCircel::IntersectLine(const Gdiplus::PointF* ends)
{
    crosses.Clear();
    if (!ends) return;
    Gdiplus::PointF p[2] = {ends[0], ends[1]};
    // In circle space the ellipse is a plain circle, and a line stays a line, so the simple cut
    // serves for every matrix.
    inverse.TransformPoints(p, 2);
    esEntersect cut(2.0);
    const int n = cut.LineWithCircle(p[0].X, p[0].Y, p[1].X, p[1].Y, cx, cy, r);
    for (int i = 0; i < n; i++)
        AddCrossPoint(cut.GetResult(i).X, cut.GetResult(i).Y, 0);
}

void esSnapCircel::IntersectCircle(const esSnapCircel* other)
{
    crosses.Clear();
    // The other's circle space to this one's.
    Gdiplus::Matrix toThis;
    AssignMatrix(toThis, other->matrix);
    toThis.Multiply(&inverse, Gdiplus::MatrixOrderAppend);
    const Gdiplus::REAL* e = toThis.Elements();
    const double m11 = e[0], m12 = e[1], m21 = e[2], m22 = e[3];
    double s = 0;
    // Tests whether toThis only moves, turns, mirrors and scales evenly: the images of the two
    // unit axes must be perpendicular and equally long. If so, s is the scale. Rows (0, 2) and
    // (-2, 0) have product 0 and equal squares of 4, so s = √(8 / 2) = 2. Otherwise s stays 0 and
    // the conics are used.
    if (std::fabs(m11 * m21 + m12 * m22) < 1e-6 &&
        std::fabs(m11 * m11 + m12 * m12 - m21 * m21 - m22 * m22) < 1e-6)
        s = std::sqrt((m11 * m11 + m12 * m12 + m21 * m21 + m22 * m22) / 2);
    esEntersect cut(2.0);
    if (std::fabs(s) < 1e-5)
    {
        // The other is no circle here: the two conics are cut in world space.
        const double* k = other->conic;
        const int n = cut.EllipseWithEllipse(conic[0], conic[1], conic[2], conic[3], conic[4], conic[5], k[0],
                                             k[1], k[2], k[3], k[4], k[5]);
        for (int i = 0; i < n; i++)
            AddCrossPoint(cut.GetResult(i).X, cut.GetResult(i).Y, 1);
        return;
    }
    Gdiplus::PointF oc(other->cx, other->cy);
    toThis.TransformPoints(&oc, 1);
    const int n = cut.CircleWithCircle(cx, cy, r, oc.X, oc.Y, other->r * s);
    for (int i = 0; i < n; i++)
    {
        Gdiplus::PointF p = cut.GetResult(i);
        // Taken to world space because AddCrossPoint is called with mapped = 1 and brings the
        // point back through inverse.
        matrix.TransformPoints(&p, 1);
        AddCrossPoint(p.X, p.Y, 1);
    }
}

void esSnapCircel::IntersectBezier(const esSnapBezier3* other)
{
    crosses.Clear();
    if (!other->pts) return;
    Gdiplus::PointF q[4] = {other->pts[0], other->pts[1], other->pts[2], other->pts[3]};
    // Moving the control points moves the whole curve, since a Bézier curve follows its control
    // points under any affine matrix.
    inverse.TransformPoints(q, 4);
    double px[4], py[4];
    for (int i = 0; i < 4; i++)
        px[i] = q[i].X, py[i] = q[i].Y;
    // Power form of the curve in circle space. Control values 0, 1, 2, 3 give c = 3, b = 0, a = 0,
    // which is x = 3t.
    const double cX = 3 * (px[1] - px[0]), bX = 3 * (px[2] - 2 * px[1] + px[0]),
                 aX = px[3] - 3 * px[2] + 3 * px[1] - px[0];
    const double cY = 3 * (py[1] - py[0]), bY = 3 * (py[2] - 2 * py[1] + py[0]),
                 aY = py[3] - 3 * py[2] + 3 * py[1] - py[0];
    auto at = [&](double t, double& x, double& y)
    {
        x = ((aX * t + bX) * t + cX) * t + px[0];
        y = ((aY * t + bY) * t + cY) * t + py[0];
    };
    // Negative inside the circle, positive outside and 0 on it, so a change of sign between two
    // samples brackets a crossing.
    auto g = [&](double t)
    {
        double x, y;
        at(t, x, y);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) - (double)r * r;
    };
    auto collect = [&](double t)
    {
        double x, y;
        at(t, x, y);
        AddCrossPoint(x, y, 0);
    };
    int remembered = 0;
    double prev = 0;
    // Accumulated in double, 0.05 twenty times passes 1: the last sample is 0.95.
    for (double t = 0; t <= 1; t += 0.05)
    {
        const double v = g(t);
        if (v == 0)
        {
            collect(t);
            // With no sign remembered, the next sample cannot pair with the one before this hit
            // and report the same crossing twice.
            remembered = 0;
        }
        else
        {
            const int sign = v < 0 ? -1 : 1;
            if (sign == -remembered)
            {
                double lo = prev, hi = t, mid = (lo + hi) / 2;
                // Capped: where the radius cannot be met within 0.01 the halving ends anyway.
                for (int k = 0; k < 64; k++)
                {
                    mid = (lo + hi) / 2;
                    const double gm = g(mid);
                    // Both the bracket and the value must be small. A step of 0.05 falls below
                    // 1e-6 after 16 halvings.
                    if (hi - lo < 1e-6 && std::fabs(gm) < 0.01) break;
                    // lo always keeps the sign of the earlier sample, so the crossing stays
                    // between lo and hi.
                    if ((gm < 0 ? -1 : 1) == remembered)
                        lo = mid;
                    else
                        hi = mid;
                }
                collect(mid);
            }
            remembered = sign;
        }
        prev = t;
    }
}

// Expects crosses in circle space, so it must not follow GetDirTangentPoint or GetCommonTangents,
// which leave points already mapped out of it. mgr must not be null; both callers check.
void esSnapCircel::Report(esSnapManager* mgr, int flag)
{
    for (unsigned i = 0; i < crosses.GetCount(); i++)
    {
        Gdiplus::PointF p = crosses.GetAt(i);
        matrix.TransformPoints(&p, 1);
        mgr->SnapPoint((long)zFtoL(p.X), (long)zFtoL(p.Y), flag);
    }
}

void esSnapCircel::SnapIntersection(esSnapObj* other, esSnapManager* mgr)
{
    // Cleared before any early return, so results of a former query cannot survive a call that
    // finds nothing.
    crosses.Clear();
    if (!other || !mgr) return;
    switch (other->kind)
    {
    case ES_SNAP_KIND_LINE:
        if (!mgr->IsSnapable(0x20000)) return;
        IntersectLine(static_cast<esSnapLine*>(other)->pts);
        break;
    case ES_SNAP_KIND_CIRCLE:
        if (!mgr->IsSnapable(0x100000)) return;
        IntersectCircle(static_cast<esSnapCircel*>(other));
        break;
    case ES_SNAP_KIND_BEZIER:
        if (!mgr->IsSnapable(0x200000)) return;
        IntersectBezier(static_cast<esSnapBezier3*>(other));
        break;
    default:
        return;
    }
    Report(mgr, 32);
}

void esSnapCircel::SnapOnLine(esSnapLine* line, esSnapManager* mgr)
{
    if (!line || !mgr) return;
    IntersectLine(line->pts);
    Report(mgr, 512);
}

// --------------------------------------------------------------------------- tangents

int esSnapCircel::GetTangentPoint(Gdiplus::PointF pt, Gdiplus::PointF& out)
{
    Gdiplus::PointF p = pt;
    inverse.TransformPoints(&p, 1);
    const double px = p.X, py = p.Y;
    // True inside the circle and up to 10 units outside it, measured in circle space.
    const int near = std::hypot(px - cx, py - cy) - r < 10;
    // The polar line of p runs through both touching points; from inside or near the circle
    // it gives only a direction, so it is cut with a far circle about p instead.
    const double a = px - cx, b = py - cy,
                 c = (double)cx * cx + (double)cy * cy - (double)r * r - px * cx - py * cy;
    esEntersect cut(2.0);
    // For a circle of radius 30 at 0, 0 and p = (50, 0) the line is 50x - 900 = 0, which meets the
    // circle at (18, ±24), the touching points. For p = (30, 0), on the circle, it is x = 30, the
    // tangent itself, and the far cut gives (30, ±8000).
    const int n = near ? cut.LineWithCircle(a, b, c, px, py, 8000) : cut.LineWithCircle(a, b, c, cx, cy, r);
    if (n <= 0) return 0;
    crosses.Clear();
    for (int i = 0; i < n; i++)
        AddCrossPoint(cut.GetResult(i).X, cut.GetResult(i).Y, 0);
    if (!crosses.GetCount()) return 0;
    Gdiplus::PointF first = crosses.GetAt(0);
    matrix.TransformPoints(&first, 1);
    Gdiplus::PointF chosen = first;
    if (crosses.GetCount() >= 2)
    {
        Gdiplus::PointF second = crosses.GetAt(1);
        matrix.TransformPoints(&second, 1);
        // Compared in world space, where the incoming out lives. On a tie the first point stays.
        if (CircelDist2(second, out) < CircelDist2(first, out)) chosen = second;
    }
    out = chosen;
    // -1 tells the caller that out is a far point giving a direction, not a touching point.
    return near ? -1 : 1;
}

int esSnapCircel::GetDirTangentPoint(Gdiplus::PointF w, Gdiplus::PointF ref, const Gdiplus::Matrix* mi)
{
    crosses.Clear();
    Gdiplus::Matrix t;
    AssignMatrix(t, matrix);
    if (mi) t.Multiply(mi, Gdiplus::MatrixOrderAppend);
    const Gdiplus::REAL* e = t.Elements();
    // The touching points whose tangent, mapped by t, runs along w lie on c·x − b·y + d = 0.
    const double b = e[0] * w.Y - e[1] * w.X, c = e[2] * w.Y - e[3] * w.X;
    // Happens for a zero w, for instance from a line whose two ends coincide: there is no
    // direction to follow.
    if (b == 0 && c == 0) return 0;
    const double d = cy * b - cx * c;
    const double ce = -2.0 * cx, cf = -2.0 * cy, cg = (double)cx * cx + (double)cy * cy - (double)r * r;
    esResolver roots;
    if (c != 0)
    {
        // The line is solved for x = (b·y - d) / c and put into the circle's equation, multiplied
        // by c² to clear the fraction. With no transform, radius 5 at 0, 0 and w = (1, 0), b = 0,
        // c = -1 and d = 0, so y² - 25 = 0 gives the top and bottom points.
        roots.GetRoots(b * b + c * c, -2 * b * d + c * ce * b + c * c * cf, d * d - c * ce * d + c * c * cg);
        for (int i = 0; i < roots.GetRootCount(); i++)
        {
            const double y = roots.GetRoot(i);
            AddCrossPoint((b * y - d) / c, y, 0);
        }
    }
    else
    {
        // With c = 0 the line is level and x cannot be taken from it, so y is fixed and the circle
        // is solved for x. In the same example w = (0, 1) gives y = 0 and x = ±5.
        const double y = d / b;
        roots.GetRoots(1, ce, y * y + cf * y + cg);
        for (int i = 0; i < roots.GetRootCount(); i++)
            AddCrossPoint(roots.GetRoot(i), y, 0);
    }
    if (!crosses.GetCount()) return 0;
    Gdiplus::PointF front = crosses.GetAt(0);
    if (crosses.GetCount() == 2)
    {
        // ref arrives in world space and must join the two candidates in circle space before its
        // foot on their joining line is taken.
        inverse.TransformPoints(&ref, 1);
        const Gdiplus::PointF second = crosses.GetAt(1);
        const Gdiplus::PointF foot = esGraph::GetVertFoot(front, second, ref);
        if (CircelDist2(second, foot) < CircelDist2(front, foot)) front = second;
    }
    t.TransformPoints(&front, 1);
    // From here crosses holds just the chosen point, mapped by t and no longer in circle space.
    // GetTangentAlong reads it as entry 0.
    crosses.Clear();
    crosses.Add(front);
    return 1;
}

// Finds a tangent parallel to the line, or perpendicular to it when across is set, with the angles
// judged in the frame that m maps to world. On entry b is the pointer that chooses the side; on
// success a is the far end and b the touching point. Both stay unchanged on failure.
int esSnapCircel::GetTangentAlong(esSnapObj* line, Gdiplus::PointF& a, Gdiplus::PointF& b, Gdiplus::Matrix* m,
                                  int across)
{
    if (!line || !(line->Is(ES_SNAP_KIND_LINE, ES_SNAP_KIND_HXLINE) ||
                   line->Is(ES_SNAP_KIND_REFLINE, ES_SNAP_KIND_SIDELINE)))
        return 0;
    const Gdiplus::PointF* ends = static_cast<esSnapLine*>(line)->pts;
    if (!ends) return 0;
    Gdiplus::Matrix forward, back;
    if (m)
    {
        AssignMatrix(forward, *m);
        AssignMatrix(back, *m);
        if (!back.IsInvertible()) return 0;
        back.Invert();
    }
    Gdiplus::PointF p[2] = {ends[0], ends[1]};
    back.TransformPoints(p, 2);
    const double dx = (double)p[1].X - p[0].X, dy = (double)p[1].Y - p[0].Y;
    // (dy, -dx) is the line's direction turned by a right angle.
    const Gdiplus::PointF w =
        across ? Gdiplus::PointF((float)dy, (float)-dx) : Gdiplus::PointF((float)dx, (float)dy);
    if (!GetDirTangentPoint(w, b, &back)) return 0;
    Gdiplus::PointF touch = crosses.GetAt(0), f;
    if (across)
        f = esGraph::GetVertFoot(dx, dy, p[0], touch);
    else
    {
        Gdiplus::PointF pointer = b;
        back.TransformPoints(&pointer, 1);
        f = esGraph::GetVertFoot(dx, dy, touch, pointer);
    }
    forward.TransformPoints(&f, 1);
    forward.TransformPoints(&touch, 1);
    // Measured after mapping to world space: a tangent piece shorter than 100 units is refused.
    if (CircelDist2(f, touch) < 100.0 * 100.0) return 0;
    a = f;
    b = touch;
    return 1;
}

int esSnapCircel::GetHTangent(esSnapObj* line, Gdiplus::PointF& a, Gdiplus::PointF& b, Gdiplus::Matrix* m)
{
    return GetTangentAlong(line, a, b, m, 0);
}

int esSnapCircel::GetVTangent(esSnapObj* line, Gdiplus::PointF& a, Gdiplus::PointF& b, Gdiplus::Matrix* m)
{
    return GetTangentAlong(line, a, b, m, 1);
}

// Leaves pairs in crosses, in world space: even entries touch this circle, the odd entry after
// each touches the other. There are at most four pairs. An unusably small radius on either side
// leaves crosses empty.
void esSnapCircel::GetCommonTangents(const esSnapCircel* other)
{
    crosses.Clear();
    if (std::fabs(r) < 1e-5 || std::fabs(other->r) < 1e-5) return;
    // Points relative to the other centre into points relative to this centre.
    Gdiplus::Matrix rel;
    rel.Translate(other->cx, other->cy);
    rel.Multiply(&other->matrix, Gdiplus::MatrixOrderAppend);
    rel.Multiply(&inverse, Gdiplus::MatrixOrderAppend);
    rel.Translate(-cx, -cy, Gdiplus::MatrixOrderAppend);
    const Gdiplus::REAL* e = rel.Elements();
    const double m11 = e[0], m12 = e[1], m21 = e[2], m22 = e[3], dx = e[4], dy = e[5];
    const double R1 = r, R2 = other->r, k = -R1 * R1;
    // The tangent at (x, y) on this circle is x·X + y·Y = R1². Carried into the other frame it
    // must lie R2 from the centre there, which is a second conic in x and y. Two circles of radius
    // 3 set 10 apart along x give -91x² + 9y² + 180x - 81 = 0, met by this circle at (0, ±3) for
    // the outer tangents and (1.8, ±2.4) for the inner ones.
    const double A = (m11 * m11 + m21 * m21) * R2 * R2 - dx * dx;
    const double B = (m12 * m12 + m22 * m22) * R2 * R2 - dy * dy;
    const double C = 2 * ((m11 * m12 + m21 * m22) * R2 * R2 - dx * dy);
    const double D = -2 * k * dx, E = -2 * k * dy, F = -k * k;
    esEntersect cut(2.0);
    const int n = cut.EllipseWithEllipse(1, 1, 0, 0, 0, -R1 * R1, A, B, C, D, E, F);
    for (int i = 0; i < n; i++)
    {
        const double x = cut.GetResult(i).X, y = cut.GetResult(i).Y;
        Gdiplus::PointF p1((float)(x + cx), (float)(y + cy));
        // Puts the rounded result back on the circle and skips it when off the arc. It must run
        // before the mapping to world space below, as arc angles exist only in circle space.
        if (!SnapToArc(p1)) continue;
        // This point's tangent pulled back into the other circle's frame touches it at the
        // foot of its centre.
        const double h = x * m11 + y * m12, l = x * m21 + y * m22, kk = x * dx + y * dy - R1 * R1;
        Gdiplus::PointF p2 = esGraph::GetVertFoot(h, l, kk, 0, 0);
        p2.X += other->cx;
        p2.Y += other->cy;
        if (!other->SnapToArc(p2)) continue;
        matrix.TransformPoints(&p1, 1);
        other->matrix.TransformPoints(&p2, 1);
        // Added directly, because AddCrossPoint could drop one half as a repeat or as off this arc
        // and so break the pairing.
        crosses.Add(p1);
        crosses.Add(p2);
    }
}

int esSnapCircel::GetGongQieLine(esSnapCircel* other, Gdiplus::PointF& a, Gdiplus::PointF& b)
{
    if (!other) return 0;
    GetCommonTangents(other);
    const unsigned pairs = crosses.GetCount() / 2;
    if (!pairs) return 0;
    unsigned best = 0;
    // The incoming b chooses the tangent whose touching point on the other circle is nearest to
    // it, so b may be overwritten only after the loop.
    for (unsigned i = 1; i < pairs; i++)
        if (CircelDist2(crosses.GetAt(2 * i + 1), b) < CircelDist2(crosses.GetAt(2 * best + 1), b)) best = i;
    a = crosses.GetAt(2 * best);
    b = crosses.GetAt(2 * best + 1);
    return 1;
}
