// Straight pieces: line-line crossings, end touches, nearest points and scanline crossings.
#include "document/geometry/wqline.h"

#include <algorithm>
#include <cmath>
#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/core/esresolver.h"
#include "document/geometry/wqbezier.h"
#include "document/geometry/wqpoint.h"
#include "document/geometry/wqscan.h"
#include "document/segments/essegline.h"

namespace
{
// The coordinate of p on axis k (0 x, 1 y).
double LineAxis(const Gdiplus::PointF& p, int k)
{
    return k ? p.Y : p.X;
}

// a × b = a.x·b.y − a.y·b.x
double LineCross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

int LineOutside(double u)
{
    return u < -0.05 || u > 1.05;
}
} // namespace

int wqLine::GetSubPoints(const wqPtt* from, Gdiplus::PointF* out) const
{
    out[0] = Gdiplus::PointF(from->X, from->Y);
    const wqPtt* to = from->m_pNext ? from->m_pNext : from;
    out[1] = Gdiplus::PointF(to->X, to->Y);
    return 2;
}

namespace
{
// What the end tests read of a line: its direction, its major axis and the direction along it,
// and the bounds that settle a test far outside the range without the division (their margins
// far wider than its rounding). 0 when the line has no length along that axis.
struct EndReach
{
    Gdiplus::PointF d;
    int k;
    double dk, lowest, highest;
};

int EndReachOf(const wqLine* line, EndReach* r)
{
    r->d = line->m_p2 - line->m_p1;
    r->k = std::fabs(r->d.X) > std::fabs(r->d.Y) ? 0 : 1;
    r->dk = LineAxis(r->d, r->k);
    if (r->dk == 0) return 0;
    r->lowest = r->dk > 0 ? 0.019 * r->dk : 1.03 * r->dk;
    r->highest = r->dk > 0 ? 1.03 * r->dk : 0.019 * r->dk;
    return 1;
}

// Other's end i (0 its start) against line, recorded as a crossing when it lies on the line
// strictly past its start; 1 when recorded.
int TouchEnd(wqLine* line, wqLine* other, const EndReach& r, int i)
{
    const Gdiplus::PointF e = i ? other->m_p2 : other->m_p1;
    const double along = LineAxis(e, r.k) - LineAxis(line->m_p1, r.k);
    if (!(along > r.lowest && along < r.highest)) return 0;
    double u = along / r.dk;
    // From 0.02, not −0.02: two lines that start at one place cross there in the general
    // test below, at 0 and 0.
    if (!(u > 0.02 && u < 1.02)) return 0;
    u = wqLBC::SnapParam(u);
    const float uf = (float)u;
    const Gdiplus::PointF q(line->m_p1.X + uf * r.d.X, line->m_p1.Y + uf * r.d.Y);
    if (!PointsNear(&q, &e)) return 0;
    line->AddCrossing(other, q, u, i);
    return 1;
}
} // namespace

int wqLine::EndTouches(wqLine* other)
{
    EndReach r;
    if (!EndReachOf(this, &r)) return 0;
    const int start = TouchEnd(this, other, r, 0);
    return start | TouchEnd(this, other, r, 1) << 1;
}

int wqLine::TouchesAsNextLine(wqLine* next)
{
    EndReach mine;
    if (!EndReachOf(this, &mine) || !std::isfinite(mine.dk)) return 0;
    const double along = LineAxis(next->m_p1, mine.k) - LineAxis(m_p1, mine.k);
    if (!std::isfinite(along)) return 0;
    // dk is along rounded to a float: their quotient lies within 2^-23 of 1 and snaps to it.
    const Gdiplus::PointF q(m_p1.X + 1.0f * mine.d.X, m_p1.Y + 1.0f * mine.d.Y);
    if (!PointsNear(&q, &next->m_p1)) return 0;
    // Nothing recorded until here; from here on as EndTouches both ways records it. The
    // crossing at the joint is AddCrossing's at 1 and 0, which a ringed joint makes nothing.
    if (!IsRingedJoint(this, next)) AddCrossing(next, q, 1, 0);
    TouchEnd(this, next, mine, 1);
    EndReach theirs;
    // This end lies at 0 on the next line, outside its range: only this start is tested.
    if (EndReachOf(next, &theirs)) TouchEnd(next, this, theirs, 0);
    return 1;
}

void wqLine::Intersect(wqLBC* other)
{
    if (!other) return;
    if (other->GetKind() != WQ_KIND_LINE)
    {
        other->Intersect(this);
        return;
    }
    wqLine* l2 = static_cast<wqLine*>(other);
    // The next line of a figure (a pair of every joint): settled at its ends.
    if (l2->m_p1.X == m_p2.X && l2->m_p1.Y == m_p2.Y && TouchesAsNextLine(l2)) return;
    // Touching ends, and so collinear overlaps, are all that is recorded of such a pair.
    const int touches = EndTouches(l2);
    if (touches | l2->EndTouches(this)) return;
    double nx1, ny1, c1, nx2, ny2, c2;
    Normal(&nx1, &ny1, &c1);
    l2->Normal(&nx2, &ny2, &c2);

    const double det = nx1 * ny2 - nx2 * ny1;
    if (std::fabs(det) < 1e-5) return;
    const double d1x = (double)m_p2.X - m_p1.X, d1y = (double)m_p2.Y - m_p1.Y;
    const double d2x = (double)l2->m_p2.X - l2->m_p1.X, d2y = (double)l2->m_p2.Y - l2->m_p1.Y;
    const int k1 = std::fabs(d1x) > std::fabs(d1y) ? 0 : 1;
    const int k2 = std::fabs(d2x) > std::fabs(d2y) ? 0 : 1;
    const double g = k1 ? d1y : d1x;
    const double l = k2 ? d2y : d2x;
    double u1 = 0, u2 = 0;
    // The parameter solved first is the one along the longer major axis; the other follows
    // from it along its own line's major axis.
    if (std::fabs(g) > std::fabs(l))
    {
        const double e = d1y * d2x - d1x * d2y;
        if (std::fabs(e) < 1e-5) return;
        u2 = LineCross((double)m_p1.X - l2->m_p1.X, (double)m_p1.Y - l2->m_p1.Y, d1x, d1y) / e;
        if (LineOutside(u2)) return;
        u1 = (LineAxis(l2->m_p1, k1) + u2 * (k1 ? d2y : d2x) - LineAxis(m_p1, k1)) / g;
        if (LineOutside(u1)) return;
    }
    else
    {
        if (std::fabs(l) < 1e-5) return;
        const double c = LineCross(d1x, d1y, d2x, d2y);
        if (std::fabs(c) < 1e-5) return;
        u1 = LineCross((double)l2->m_p1.X - m_p1.X, (double)l2->m_p1.Y - m_p1.Y, d2x, d2y) / c;
        if (LineOutside(u1)) return;
        u2 = (LineAxis(m_p1, k2) + u1 * (k2 ? d1y : d1x) - LineAxis(l2->m_p1, k2)) / l;
        if (LineOutside(u2)) return;
    }
    u1 = SnapParam(u1);
    u2 = SnapParam(u2);
    Gdiplus::PointF a, b;
    GetPoint(&a, u1);
    l2->GetPoint(&b, u2);
    if (!PointsNear(&a, &b)) return;
    AddCrossing(l2, Gdiplus::PointF((a.X + b.X) / 2, (a.Y + b.Y) / 2), u1, u2);
}

void wqLine::TouchEnds(wqLBC* other)
{
    const Gdiplus::PointF ends[2] = {m_p1, m_p2};
    TouchEndsAt(other, ends);
}

void wqLine::AddScanCrossings(wqScanList* scan)
{
    const POINT a = m_pFirstPtt ? POINT{m_pFirstPtt->m_x, m_pFirstPtt->m_y} : ptftopt(m_p1);
    const POINT b = m_pLastPtt ? POINT{m_pLastPtt->m_x, m_pLastPtt->m_y} : ptftopt(m_p2);
    const LONG ya = a.y, yb = b.y;
    const LONG hi = m_p2.Y > m_p1.Y ? yb : ya;
    const LONG lo = m_p2.Y > m_p1.Y ? ya : yb;
    if (hi == lo) return;
    const LONG py = scan->m_probe.y;
    if (!(lo < py && py < hi)) return;
    const double t = ((double)py - ya) / ((double)yb - ya);
    if (t > 0 && t < 1) scan->AddCrossing(t);
}

int wqLine::IsSameEdge(const wqPtt* mine, const wqPtt* theirs) const
{
    if (!mine || !theirs || !mine->m_pNext || !theirs->m_pNext || !theirs->m_pPiece) return 0;
    if (theirs->m_pPiece->GetKind() == WQ_KIND_CIRCLE) return 0;
    const int same = PointsNear(mine, theirs) && PointsNear(mine->m_pNext, theirs->m_pNext);
    const int opposite = PointsNear(mine, theirs->m_pNext) && PointsNear(mine->m_pNext, theirs);
    if (!same && !opposite) return 0;
    if (theirs->m_pPiece->GetKind() == WQ_KIND_LINE) return 1;
    // A Bézier stretch between the same ends is the same edge only when it is straight: its
    // inner control points on its ends.
    const wqBezier* z = static_cast<const wqBezier*>(theirs->m_pPiece);
    Gdiplus::PointF q[4];
    z->SplitBetween(q, theirs->m_t, theirs->m_pNext->m_t);
    auto at = [](const Gdiplus::PointF& a, const Gdiplus::PointF& b) {
        return std::fabs(a.X - b.X) < 1e-5 && std::fabs(a.Y - b.Y) < 1e-5;
    };
    return at(q[1], q[0]) && at(q[2], q[3]);
}

void wqLine::CountCrossings(POINT* outEnd, const wqPtt* probeOwner, const POINT* probe, const POINT* start,
                            int* countA, int* countB, int horizontal)
{
    GetEndPoint(outEnd);
    // The edge being classified lies on this line: the line does not count against itself.
    if (probeOwner && probeOwner->m_pPiece == this) return;
    CountChord(probe, *start, *outEnd, countA, countB, horizontal);
}

esSeg* wqLine::CreateSeg(double t1, double t2, Gdiplus::PointF p1, Gdiplus::PointF p2, int)
{
    if (std::fabs(t1 - t2) < 1e-5) return nullptr;
    // A straight line is cut in its own space, so the part keeps the line's form and matrix.
    if (m_pOwner && m_pOwner->Is(0x4701) && m_pOwner->isKindOf(esSegLine::ID()))
        if (esSeg* part = static_cast<esSegLine*>(m_pOwner)->GetClipLine(t1, t2)) return part;
    const POINT a = ptftopt(p1), b = ptftopt(p2);
    if (a.x == b.x && a.y == b.y) return nullptr;
    return new esSegGon(zPoint(a), zPoint(b));
}

int wqLine::ChordOf(double t1, double t2, Gdiplus::PointF p1, Gdiplus::PointF p2, POINT* a, POINT* b) const
{
    if (std::fabs(t1 - t2) < 1e-5) return 0;
    if (m_pOwner && m_pOwner->Is(0x4701) && m_pOwner->isKindOf(esSegLine::ID())) return -1;
    *a = ptftopt(p1);
    *b = ptftopt(p2);
    return a->x == b->x && a->y == b->y ? 0 : 1;
}

void wqLine::GetPointAtRadius(Gdiplus::PointF* out, double cx, double cy, double radius, double tFrom,
                              double tToward) const
{
    const double tMin = tFrom < tToward ? tFrom : tToward;
    const double tMax = tFrom < tToward ? tToward : tFrom;
    const double dx = (double)m_p2.X - m_p1.X, dy = (double)m_p2.Y - m_p1.Y;
    const double sx = m_p1.X - cx, sy = m_p1.Y - cy;
    esResolver roots;
    roots.GetRoots(dx * dx + dy * dy, 2 * (sx * dx + sy * dy), sx * sx + sy * sy - radius * radius);
    if (roots.GetRootCount() == 0)
    {
        GetPoint(out, tToward);
        return;
    }
    // Of two roots, the one nearer the stretch between the parameters (the first on a tie).
    double u = roots.GetRoot(0);
    if (roots.GetRootCount() >= 2)
    {
        auto gap = [&](double v) { return v < tMin ? tMin - v : (v > tMax ? v - tMax : 0.0); };
        const double other = roots.GetRoot(1);
        if (gap(other) < gap(u)) u = other;
    }
    GetPoint(out, u);
}

double wqLine::GetNearest(float x, float y, wqPoint* out) const
{
    const double dx = (double)m_p2.X - m_p1.X, dy = (double)m_p2.Y - m_p1.Y;
    const double len2 = dx * dx + dy * dy;
    const double u = len2 > 0 ? (((double)x - m_p1.X) * dx + ((double)y - m_p1.Y) * dy) / len2 : 0;
    if (u <= 0 || len2 <= 0)
    {
        out->SetPoint(m_p1);
        out->m_t = 0;
    }
    else if (u > 1)
    {
        out->SetPoint(m_p2);
        out->m_t = 1;
    }
    else
    {
        Gdiplus::PointF p((float)(m_p1.X + u * dx), (float)(m_p1.Y + u * dy));
        out->SetPoint(p);
        out->m_t = u;
    }
    const double ex = (double)x - out->X, ey = (double)y - out->Y;
    return ex * ex + ey * ey;
}

void wqLine::JoinTo(wqLBC* prev)
{
    if (!prev) return;
    if (prev->GetKind() == WQ_KIND_CIRCLE)
    {
        prev->GetPoint(&m_p1, 1);
        return;
    }
    if (prev->GetKind() == WQ_KIND_BEZIER)
    {
        // The curve gives way: its end moves onto the line, and its coefficients follow.
        wqBezier* z = static_cast<wqBezier*>(prev);
        z->m_pts[3] = m_p1;
        z->Recalc();
        return;
    }
    if (prev->GetKind() != WQ_KIND_LINE) return;
    wqLine* line = static_cast<wqLine*>(prev);
    if (line->m_p1.X == line->m_p2.X || line->m_p1.Y == line->m_p2.Y)
        m_p1 = line->m_p2;
    else
        line->m_p2 = m_p1;
}

void wqLine::Recalc()
{
    RecalcBox();
}

void wqLine::RecalcBox()
{
    // fmin and fmax written out (the one that is a number, else either): the library calls
    // showed in the profile, and the box keeps only the rounded ends.
    auto low = [](float a, float b) { return a <= b || std::isnan(b) ? a : b; };
    auto high = [](float a, float b) { return a >= b || std::isnan(b) ? a : b; };
    const Gdiplus::PointF lo(low(m_p1.X, m_p2.X), low(m_p1.Y, m_p2.Y));
    const Gdiplus::PointF hi(high(m_p1.X, m_p2.X), high(m_p1.Y, m_p2.Y));
    const POINT a = ptftopt(lo), b = ptftopt(hi);
    m_box.SetRect(a.x, a.y, b.x, b.y);
}

void wqLine::SetUpInFigure()
{
    // RecalcBox's way with NaN (the other end taken) is not the rounded ends' order.
    if (std::isnan(m_p1.X) || std::isnan(m_p1.Y) || std::isnan(m_p2.X) || std::isnan(m_p2.Y))
    {
        RecalcBox();
        AddEndPoints();
        return;
    }
    const POINT a = ptftopt(m_p1), b = ptftopt(m_p2);
    m_box.SetRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    AddEndPointsAt(m_p1, a, m_p2, b);
}

void wqLine::Normal(double* nx, double* ny, double* c) const
{
    double a1 = (double)m_p2.Y - m_p1.Y, b1 = (double)m_p1.X - m_p2.X;
    const double len = std::sqrt(a1 * a1 + b1 * b1);
    *c = 0;
    if (len != 0)
    {
        a1 /= len;
        b1 /= len;
        *c = -(a1 * m_p1.X + b1 * m_p1.Y);
    }
    *nx = a1;
    *ny = b1;
}
