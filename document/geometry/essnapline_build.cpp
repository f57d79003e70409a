// Constructions on a picked line: parallels through a point or at a distance, fillets against a
// second line, and the guide that shows a perpendicular's foot beyond the segment.
#include <cmath>
#include "document/core/epgeometry.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapmath.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/essnapobj.h"

using Gdiplus::PointF;

using snapmath::InverseOf;
using snapmath::Map;

// Derives new geometry from a picked segment, working in the space inside m: world input goes
// through the inverse of m first. The parallels come back in world coordinates, while a fillet's
// centre and angles stay inside m and only its touching points are mapped out, to test them
// against the segments. When a construction fails it returns 0 and leaves its outputs as they
// were.
void esSnapLine::GetEquation(double& a, double& b, double& c, Gdiplus::Matrix* m) const
{
    a = (double)pts[1].Y - pts[0].Y;
    b = (double)pts[0].X - pts[1].X;
    c = -a * pts[0].X - b * pts[0].Y;
    if (!m) return;
    float e[6];
    m->GetElements(e);
    // Puts x = e0·u + e2·v + e4 and y = e1·u + e3·v + e5 into the world equation, which gives the
    // line inside m without an inverse. The temporaries are needed because each sum reads the old
    // a and b.
    const double na = e[0] * a + e[1] * b, nb = e[2] * a + e[3] * b, nc = e[4] * a + e[5] * b + c;
    a = na, b = nb, c = nc;
}

int esSnapLine::GetPingPoint(PointF anchor, PointF& pointer, Gdiplus::Matrix* m) const
{
    Gdiplus::Matrix inv;
    if (!pts || !InverseOf(m, inv)) return 0;
    PointF q[3] = {pointer, pts[0], pts[1]};
    inv.TransformPoints(q, 3);
    const double dx = (double)q[2].X - q[1].X, dy = (double)q[2].Y - q[1].Y;
    // Only the segment's direction is used, so one of zero length cannot give a parallel.
    if (dx == 0 && dy == 0) return 0;
    PointF f = esGraph::GetVertFoot(dx, dy, anchor, q[0]);
    Map(m, &f);
    if (std::hypot((double)f.X - anchor.X, (double)f.Y - anchor.Y) <= 10.0) return 0;
    pointer = f;
    return 1;
}

int esSnapLine::GetPingLine(double d, PointF& start, PointF& end, Gdiplus::Matrix* m) const
{
    Gdiplus::Matrix inv;
    if (!pts || !InverseOf(m, inv)) return 0;
    PointF q[3] = {pts[0], pts[1], start};
    inv.TransformPoints(q, 3);
    const PointF p0 = q[0];
    const double len = std::hypot((double)q[1].X - p0.X, (double)q[1].Y - p0.Y);
    const double alpha = GetAngle(p0, PointF(p0.X + 5000, p0.Y), q[1]);
    PointF side = q[2];
    Rotate(-alpha, p0, side);
    double x0 = p0.X, x1 = p0.X + len;
    // Trims both ends by at most d and never below a length of 5d. With d = 10, a length of 100
    // loses 10 at each end, 60 loses 5, and 50 or less stays whole.
    double t = (len - 5 * d) / 2;
    if (t > 0)
    {
        if (t > d) t = d;
        x0 += t;
        x1 -= t;
    }
    // The incoming start picks the side; on the line itself the smaller y wins.
    const double y = p0.Y >= side.Y ? p0.Y - d : p0.Y + d;
    PointF s((float)x0, (float)y), e((float)x1, (float)y);
    Rotate(alpha, p0, s);
    Rotate(alpha, p0, e);
    Map(m, &s);
    Map(m, &e);
    start = s;
    end = e;
    return 1;
}

int esSnapLine::GetArcRound(esSnapLine* other, double r, PointF pt, PointF& center, float& a1, float& a2,
                            Gdiplus::Matrix* m) const
{
    Gdiplus::Matrix inv;
    if (!pts || !other || !other->pts || !InverseOf(m, inv)) return 0;
    double A1, B1, C1, A2, B2, C2;
    GetEquation(A1, B1, C1, m);
    other->GetEquation(A2, B2, C2, m);
    const double det = A2 * B1 - A1 * B2;
    if (det == 0) return 0;
    PointF q = pt;
    inv.TransformPoints(&q, 1);
    const double r1 = A1 * q.X + B1 * q.Y + C1 < 0 ? -r : r;
    const double r2 = A2 * q.X + B2 * q.Y + C2 < 0 ? -r : r;
    // Shifts both lines by r towards pt; they then cross at the fillet's centre. The root is there
    // because A and B are not normalised. For the x and y axes, pt (50, 50) and r = 10, the centre
    // is (10, 10).
    const double C1s = C1 - r1 * std::sqrt(A1 * A1 + B1 * B1), C2s = C2 - r2 * std::sqrt(A2 * A2 + B2 * B2);
    const PointF c((float)((B2 * C1s - C2s * B1) / det), (float)((C2s * A1 - A2 * C1s) / det));
    const PointF f1 = esGraph::GetVertFoot(A1, B1, C1, c.X, c.Y), f2 = esGraph::GetVertFoot(A2, B2, C2, c.X, c.Y);
    PointF w1 = f1, w2 = f2;
    Map(m, &w1);
    Map(m, &w2);
    if (!IsInSegment(w1) || !other->IsInSegment(w2)) return 0;
    center = c;
    if (GetAngle(c, f1, f2) < 3.14159265358979)
    {
        a1 = GetAngle_y(c, f1);
        a2 = GetAngle_y(c, f2);
    }
    else
    {
        a1 = GetAngle_y(c, f2);
        a2 = GetAngle_y(c, f1);
    }
    return 1;
}

void esSnapLine::AddExtendLine(esSnapManager* mgr, PointF foot) const
{
    if (!mgr || !pts) return;
    const double dx = (double)pts[1].X - pts[0].X, dy = (double)pts[1].Y - pts[0].Y;
    // Position of the foot along the segment, 0 to 1 inside it. A zero-length segment gets 0.5 and
    // so no guide.
    const double t = dx != 0 ? (foot.X - pts[0].X) / dx : dy != 0 ? (foot.Y - pts[0].Y) / dy : 0.5;
    if (t >= 0 && t <= 1) return;
    Gdiplus::Matrix total;
    mgr->GetTotalMatrix(total);
    // The guide starts from the far end, so it covers the segment as well as the gap to the foot.
    // The manager takes it over as a mark.
    mgr->AddObject(new esSnapLine(foot, t < 0 ? pts[1] : pts[0], &total));
}
