// Curves of sampled points: pieces, clipping, corners, joining, fitting and drawing.
#include "app/dialogs/function/epstks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/zchain.h"
#include "document/plots/esaxismetric.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace stks_curve
{
// Holds sampled curves as chains of pieces and prepares them for display. A set keeps two linked
// lists: PushRaw fills the raw one, ApplyMirror and SplitCorners change it in place, and
// BuildDisplay derives the other by clipping copies, joining their pieces and fitting them. The
// display list does not follow later changes to the raw curves, so it has to be built again after
// them. Pieces cache their points as floats for drawing, tied to a generation number, which is why
// code that edits points calls Touch.
const double kEps = 1e-5;

double Dist(const tag_POINTD& a, const tag_POINTD& b)
{
    return esSeqs::dist(a, b);
}

// Straightness of a run, 1 when its polyline has no length.
double LinkV(const tag_POINTD* run, int n)
{
    double len = 0;
    for (int i = 1; i < n; ++i)
        len += Dist(run[i - 1], run[i]);
    // The result is end-to-end distance over path length: (0,0), (3,0), (3,4) give 5 / 7, about
    // 0.71. The negated test also catches a length that is not a number.
    if (!(len > 0)) return 1;
    return Dist(run[0], run[n - 1]) / len;
}

bool Outside(const tag_POINTD& p, double xmin, double ymin, double xmax, double ymax)
{
    // Points exactly on an edge count as inside.
    return p.x < xmin || p.x > xmax || p.y < ymin || p.y > ymax;
}

double ClampTo(double v, double lo, double hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Where the segment from the inside point p to the outside point q leaves the rectangle.
tag_POINTD Crossing(const tag_POINTD& p, const tag_POINTD& q, double xmin, double ymin, double xmax, double ymax)
{
    const double dx = q.x - p.x, dy = q.y - p.y;
    // A step under 2 units both ways ends at q itself, so the returned point may lie slightly
    // outside the rectangle.
    if (std::fabs(dx) < 2 && std::fabs(dy) < 2) return q;
    // Nearly vertical and nearly horizontal segments are clamped, which keeps tiny divisors out of
    // the formulas below.
    if (std::fabs(dx) < kEps) return tag_POINTD{q.x, ClampTo(q.y, ymin, ymax)};
    if (std::fabs(dy) < kEps) return tag_POINTD{ClampTo(q.x, xmin, xmax), q.y};
    tag_POINTD r = q;
    // The x edge is tried first and kept only if its y fits. In a square from 0 to 10, p (5,5) and
    // q (15,25) meet x = 10 at y = 15, which is rejected; the y edge then gives (7.5, 10).
    if (r.x < xmin || r.x > xmax)
    {
        const double x = r.x < xmin ? xmin : xmax;
        const double y = p.y + dy * (x - p.x) / dx;
        if (y >= ymin - kEps && y <= ymax + kEps) r = tag_POINTD{x, y};
    }
    if (r.y < ymin || r.y > ymax)
    {
        const double y = r.y < ymin ? ymin : ymax;
        const double x = p.x + dx * (y - p.y) / dy;
        if (x >= xmin - kEps && x <= xmax + kEps) r = tag_POINTD{x, y};
    }
    return r;
}

// Distance of p from the line through a and b (from a when the two coincide).
double LineDistance(const tag_POINTD& p, const tag_POINTD& a, const tag_POINTD& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = esSeqs::dist(dx, dy);
    if (len < kEps) return Dist(p, a);
    // The cross product is the area of the parallelogram on a-b and a-p; divided by its base it
    // leaves the height.
    return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / len;
}

// The end of a piece at its start (atEnd false) or end, with the next point inward.
void EndRun(const epStks* piece, bool atEnd, tag_POINTD& end, tag_POINTD& inner, bool& hasInner)
{
    const tag_POINTD* pts = piece->GetPoints();
    const int n = piece->GetCount();
    // The piece must hold at least one point, which JoinPieces checks before calling. inner stays
    // unset when there is no second point.
    end = atEnd ? pts[n - 1] : pts[0];
    hasInner = n > 1;
    if (hasInner) inner = atEnd ? pts[n - 2] : pts[1];
}
} // namespace stks_curve

// ---------------------------------------------------------------------------------------------
// Pieces

epStks::~epStks()
{
    delete[] floats;
}

void epStks::SetPoints(const tag_POINTD* pts, int n)
{
    // The old array is freed before the copy, so pts must not point into this piece's own points.
    delete[] points;
    points = nullptr;
    count = capacity = 0;
    if (n > 0)
    {
        points = new tag_POINTD[n];
        for (int i = 0; i < n; ++i)
            points[i] = pts[i];
        count = capacity = n;
    }
    Touch();
}

void epStks::Reverse()
{
    for (int i = 0, j = count - 1; i < j; ++i, --j)
    {
        const tag_POINTD t = points[i];
        points[i] = points[j];
        points[j] = t;
    }
    Touch();
}

const Gdiplus::PointF* epStks::GetFloatPoints()
{
    if (!points || count <= 0)
    {
        delete[] floats;
        floats = nullptr;
        floatsGeneration = ~0ull;
        return nullptr;
    }
    // The returned array belongs to the piece and is replaced once the generation has moved on, so
    // callers should not keep it across edits.
    if (floats && floatsGeneration == GetGeneration()) return floats;
    delete[] floats;
    floats = new Gdiplus::PointF[count];
    for (int i = 0; i < count; ++i)
        floats[i] = Gdiplus::PointF((float)points[i].x, (float)points[i].y);
    floatsGeneration = GetGeneration();
    return floats;
}

// ---------------------------------------------------------------------------------------------
// Curves

void epStksCurve::StartPiece()
{
    epStks* piece = new epStks;
    if (pointsMode) piece->SetCurveType(ES_CURVE_POINTS);
    Append(piece);
    // Cleared when a piece begins; Clear, PushRaw and ClipTo set it where a curve is interrupted.
    breakFlag = 0;
}

void epStksCurve::Append(epStks* piece)
{
    zChain<epStks>{&epStks::next, first, last}.Append(piece);
}

void epStksCurve::Clear()
{
    zChain<epStks>{&epStks::next, first, last}.DeleteAll();
    breakFlag = 1;
}

int epStksCurve::GetPieceCount() const
{
    int n = 0;
    for (const epStks* p = first; p; p = p->next)
        ++n;
    return n;
}

void epStksCurve::Negate(BOOL x, BOOL y)
{
    for (epStks* piece = first; piece; piece = piece->next)
    {
        tag_POINTD* pts = piece->GetPoints();
        for (int i = 0; i < piece->GetCount(); ++i)
        {
            if (x) pts[i].x = -pts[i].x;
            if (y) pts[i].y = -pts[i].y;
        }
        piece->Touch();
    }
}

void epStksCurve::FitPieces()
{
    for (epStks* piece = first; piece; piece = piece->next)
        piece->Fitting();
}

void epStksCurve::SplitCorners(BOOL allowSplit)
{
    using namespace stks_curve;
    for (epStks* piece = first; piece; piece = piece->next)
    {
        // The tests use p[i - 2] to p[i + 2], so the first and last two points are never corners
        // and a piece under five points is passed over.
        for (int i = 2; i <= piece->GetCount() - 3; ++i)
        {
            tag_POINTD* p = piece->GetPoints();
            const double r = esSeqs::GetBHL(p[i - 1], p[i], p[i + 1]);
            // A corner is a point whose GetBHL value is under 10 and, by the next test, smaller
            // than at both neighbours.
            if (!(r < 10)) continue;
            double rp = esSeqs::GetBHL(p[i - 2], p[i - 1], p[i]);
            double rn = esSeqs::GetBHL(p[i], p[i + 1], p[i + 2]);
            if (!(rp > r && rn > r)) continue;
            const double d1 = LineDistance(p[i], p[i - 2], p[i - 1]);
            const double d2 = LineDistance(p[i], p[i + 2], p[i + 1]);
            // Each distance tells how far p[i] lies from the line through the two points on one
            // side. When one is over ten times the other, the sample sits almost on one flank
            // only, and it is moved to where the flank lines meet.
            if (d2 > 10 * d1 || d1 > 10 * d2)
            {
                // Flank lines: a = p[i-2] + u (p[i-1] - p[i-2]), b = p[i+1] + v (p[i+2] - p[i+1]).
                const double ax = p[i - 1].x - p[i - 2].x, ay = p[i - 1].y - p[i - 2].y;
                const double bx = p[i + 2].x - p[i + 1].x, by = p[i + 2].y - p[i + 1].y;
                // Cramer's rule for u * a - v * b = c, with c from p[i - 2] to p[i + 1]; a
                // determinant near zero means parallel flanks. For flanks (0,0), (1,0) and (3,1),
                // (3,2) it gives u = 3, v = -1 and the corner (3,0).
                const double det = ax * (-by) - ay * (-bx);
                if (std::fabs(det) >= kEps)
                {
                    const double cx = p[i + 1].x - p[i - 2].x, cy = p[i + 1].y - p[i - 2].y;
                    const double u = (cx * (-by) - cy * (-bx)) / det;
                    const double v = (ax * cy - ay * cx) / det;
                    // u above 1 puts the meeting point beyond p[i - 1], and v below 0 puts it
                    // ahead of p[i + 1]; elsewhere the moved point would fold the curve back.
                    if (u > 1 && std::fabs(u - 1) >= kEps && v < 0 && std::fabs(v) >= kEps)
                    {
                        p[i] = tag_POINTD{p[i - 2].x + u * ax, p[i - 2].y + u * ay};
                        piece->Touch();
                        // The old values were measured with the unmoved point; these let a moved
                        // corner pass the split test below whenever splitting is allowed.
                        rp = rn = 1e10;
                    }
                }
            }
            if (allowSplit && rp > 50 && rn > 50)
            {
                epStks* rest = new epStks;
                // The corner belongs to both pieces, so no gap opens: 10 points split at i = 4
                // become 5 and 6.
                rest->SetPoints(p + i, piece->GetCount() - i);
                rest->SetCurveType(piece->GetCurveType());
                // Only the count shrinks; the array keeps its size and the points past the corner
                // are ignored.
                piece->count = i + 1;
                piece->Touch();
                rest->next = piece->next;
                piece->next = rest;
                if (last == piece) last = rest;
                // The scan goes on in the new piece from its point 2.
                break;
            }
        }
    }
}

void epStksCurve::JoinPieces()
{
    using namespace stks_curve;
    bool joined = true;
    // Every join removes a piece, so the passes end.
    while (joined)
    {
        joined = false;
        for (epStks* base = first; base; base = base->next)
        {
            // Each join moves an end of the base, so the remaining candidates are scored afresh
            // until none fits.
            for (;;)
            {
                epStks* best = nullptr;
                epStks* bestPrev = nullptr;
                int bestMode = -1;
                double bestScore = -1;
                epStks* prev = base;
                // Only later pieces are candidates, so each pair is compared with the earlier
                // piece as the base; prev trails behind for the unlinking.
                for (epStks* cand = base->next; cand; prev = cand, cand = cand->next)
                {
                    const int type = cand->GetCurveType();
                    if (type == ES_CURVE_CIRCLE || type == ES_CURVE_POINTS) continue;
                    if (base->GetCount() <= 1 && cand->GetCount() <= 1) continue;
                    if (base->GetCount() == 0 || cand->GetCount() == 0) continue;
                    int mode = -1;
                    double score = 0;
                    // m numbers the four pairings of ends: bit 0 takes the candidate's end instead
                    // of its start, bit 1 the base's end instead of its start.
                    for (int m = 0; m < 4; ++m)
                    {
                        const bool candEnd = m == 1 || m == 3;
                        const bool baseEnd = m >= 2;
                        tag_POINTD ce, ci, be, bi;
                        bool ch, bh;
                        EndRun(cand, candEnd, ce, ci, ch);
                        EndRun(base, baseEnd, be, bi, bh);
                        tag_POINTD run[4];
                        int n = 0;
                        if (bh) run[n++] = bi;
                        run[n++] = be;
                        run[n++] = ce;
                        if (ch) run[n++] = ci;
                        const double s = LinkV(run, n);
                        const double gap = Dist(be, ce);
                        // The straighter the junction, the wider the gap it may bridge: 5.01 units
                        // at s = 1, but 1.26 at s = 0.5.
                        if (gap <= 5 * s * s + 0.01)
                        {
                            // Adding 4 marks ends that coincide, while the two low bits still name
                            // the pairing.
                            mode = gap < kEps ? m + 4 : m;
                            score = s;
                        }
                    }
                    if (mode >= 0 && score > bestScore)
                    {
                        best = cand;
                        bestPrev = prev;
                        bestMode = mode;
                        bestScore = score;
                    }
                }
                if (!best) break;
                // Unlink the candidate and merge it into the base.
                bestPrev->next = best->next;
                // Without this, removing the tail would leave last pointing at a deleted piece.
                if (last == best) last = bestPrev;
                const int m = bestMode & 3;
                const bool coincident = bestMode >= 4;
                // Start to start and end to end need the candidate turned round; afterwards it
                // runs into the base's start for m below 2, and on from the base's end otherwise.
                if (m == 3 || m == 0) best->Reverse();
                std::vector<tag_POINTD> merged;
                const tag_POINTD* bp = base->GetPoints();
                const tag_POINTD* cp = best->GetPoints();
                if (m >= 2)
                {
                    merged.assign(bp, bp + base->GetCount());
                    // A coinciding point is taken from the base only: pieces of 4 and 5 points
                    // then merge to 8.
                    merged.insert(merged.end(), cp + (coincident ? 1 : 0), cp + best->GetCount());
                }
                else
                {
                    merged.assign(cp, cp + best->GetCount() - (coincident ? 1 : 0));
                    merged.insert(merged.end(), bp, bp + base->GetCount());
                }
                // The points are gathered in a separate vector because SetPoints frees the base's
                // array first.
                base->SetPoints(merged.data(), (int)merged.size());
                delete best;
                joined = true;
            }
        }
    }
}

epStksCurve* epStksCurve::ClipTo(double xmin, double ymin, double xmax, double ymax) const
{
    using namespace stks_curve;
    epStksCurve* out = new epStksCurve;
    out->pointsMode = pointsMode;
    for (const epStks* piece = first; piece; piece = piece->next)
    {
        // Set for every source piece, so that points of separate pieces are not run together in
        // the copy.
        out->breakFlag = 1;
        bool remembered = false;
        tag_POINTD outside{0, 0};
        const tag_POINTD* pts = piece->GetPoints();
        for (int i = 0; i < piece->GetCount(); ++i)
        {
            const tag_POINTD& p = pts[i];
            if (Outside(p, xmin, ymin, xmax, ymax))
            {
                // Separate points have no segment to cut, so those outside are simply dropped.
                if (pointsMode) continue;
                tag_POINTD lastIn;
                if (out->GetLastPoint(lastIn)) out->AddPoint(Crossing(lastIn, p, xmin, ymin, xmax, ymax));
                // Remembered either way, so that a curve coming straight back in gets its entry
                // crossing too.
                remembered = true;
                outside = p;
                out->breakFlag = 1;
            }
            else
            {
                // Crossing expects the inside point first, so the entry is worked out backwards
                // and added ahead of p. From (-10,5) to (5,5) with xmin = 0 the curve enters at
                // (0,5).
                if (remembered) out->AddPoint(Crossing(p, outside, xmin, ymin, xmax, ymax));
                remembered = false;
                out->AddPoint(p);
            }
        }
    }
    // A curve with nothing inside gives null; otherwise the caller owns the new curve.
    if (!out->first)
    {
        delete out;
        return nullptr;
    }
    out->breakFlag = 1;
    return out;
}

void epStksCurve::Draw(eg_graphics::egGraphics* g, int mode, BOOL dim)
{
    if (!g) return;
    for (epStks* piece = first; piece; piece = piece->next)
    {
        const Gdiplus::PointF* pts = piece->GetFloatPoints();
        const int n = piece->GetCount();
        if (!pts) continue;
        if (n >= 2 && piece->GetCurveType() != ES_CURVE_POINTS)
        {
            if (mode == 0)
            {
                eg_graphics::egPen pen(0xFFCCCCCC, 1);
                g->DrawLines(&pen, pts, n);
                continue;
            }
            DWORD colour = 0xFFCCCCCC;
            if (!dim)
                colour = piece->GetCurveType() == 2 ? 0xFF0000FF : (piece->GetCurveType() == 3 ? 0xFF00AF00 : 0xFFFF0000);
            eg_graphics::egPen pen(colour, 1);
            // A Bezier chain needs 3k + 1 points: n = 9 is cut to 7, and n = 3 to 1, which falls
            // back to straight lines.
            const int bezierCount = n - (n - 1) % 3;
            if (bezierCount >= 4)
                g->DrawBeziers(&pen, pts, bezierCount);
            else
                g->DrawLines(&pen, pts, n);
            if (!dim)
            {
                eg_graphics::egSolidBrush black(Gdiplus::Color(0xFF000000));
                // Every third point is one the Bezier chain passes through; the two between are
                // control points and get no mark.
                for (int i = 0; i < n; i += 3)
                    g->FillRectangle(&black, Gdiplus::RectF(pts[i].X - 2, pts[i].Y - 2, 4, 4));
            }
            continue;
        }
        // Reached by point curves and by single-point pieces, which have no line to draw.
        const DWORD dot = mode == 0 ? 0xFFCCCCCC : (dim ? 0xFF5F5F5F : 0xFFFF0000);
        eg_graphics::egSolidBrush brush{Gdiplus::Color(dot)};
        for (int i = 0; i < n; ++i)
            g->FillRectangle(&brush, Gdiplus::RectF(pts[i].X - 2, pts[i].Y - 2, 4, 4));
    }
}

// A zero or negative n gives an empty array, which the destructor can still delete.
epStksBranches::epStksBranches(int n) : count(n > 0 ? n : 0), curves(new epStksCurve*[n > 0 ? n : 0])
{
    for (int i = 0; i < count; ++i)
        curves[i] = new epStksCurve;
}

epStksBranches::~epStksBranches()
{
    for (int i = 0; i < count; ++i)
        delete curves[i];
    delete[] curves;
}

epStksCurve* epStksBranches::Release(int i)
{
    if (i < 0 || i >= count) return nullptr;
    epStksCurve* c = curves[i];
    // The slot is emptied because the caller now owns the curve: the destructor's delete of null
    // does nothing, and a second call returns null.
    curves[i] = nullptr;
    return c;
}

// ---------------------------------------------------------------------------------------------
// Sets

void epStksSet::Clear(BOOL clearRaw, BOOL clearDisplay)
{
    if (clearRaw)
    {
        while (raw)
        {
            epStksCurve* next = raw->next;
            delete raw;
            raw = next;
        }
    }
    if (clearDisplay)
    {
        while (display)
        {
            epStksCurve* next = display->next;
            delete display;
            display = next;
        }
    }
}

void epStksSet::MoveTo(epStksSet* other)
{
    if (!other || other == this) return;
    // The target's own curves are freed before its list heads are overwritten.
    other->Clear(TRUE, TRUE);
    other->raw = raw;
    other->display = display;
    other->frame = frame;
    // Both heads are emptied so that every curve keeps a single owner.
    raw = display = nullptr;
    frame = RECT{0, 0, 0, 0};
}

BOOL epStksSet::PushRaw(epStksCurve* curve)
{
    // The set takes the curve in either case: an empty one is deleted here, so the caller must not
    // use it after FALSE.
    if (!curve->HasPiece())
    {
        delete curve;
        return FALSE;
    }
    curve->breakFlag = 1;
    curve->next = raw;
    raw = curve;
    return TRUE;
}

void epStksSet::ApplyMirror(const esAxisMetric* metric)
{
    if (!metric) return;
    const BOOL x = metric->flags[esAxisMetric::FlagRevX] != 0;
    const BOOL y = metric->flags[esAxisMetric::FlagRevY] != 0;
    // Negating twice restores the points, so this must run once for each filling of the raw list.
    if (!x && !y) return;
    for (epStksCurve* c = raw; c; c = c->next)
        c->Negate(x, y);
}

void epStksSet::SplitCorners(BOOL allowSplit)
{
    for (epStksCurve* c = raw; c; c = c->next)
        c->SplitCorners(allowSplit);
}

void epStksSet::BuildDisplay(double xmin, double ymin, double xmax, double ymax)
{
    Clear(FALSE, TRUE);
    for (epStksCurve* c = raw; c; c = c->next)
    {
        // ClipTo builds a new curve, so the joining and fitting below leave the raw points alone
        // and the method can run again with another rectangle.
        epStksCurve* clipped = c->ClipTo(xmin, ymin, xmax, ymax);
        if (!clipped) continue;
        clipped->next = display;
        display = clipped;
    }
    for (epStksCurve* c = display; c; c = c->next)
    {
        // Joined first, so that fitting works on whole runs and not on the fragments.
        c->JoinPieces();
        c->FitPieces();
    }
}

void epStksSet::EnumPieces(const std::function<void(epStks*)>& fn) const
{
    for (epStksCurve* c = display; c; c = c->next)
    {
        for (epStks* p = c->first; p; p = p->next)
            fn(p);
    }
}

zRect epStksSet::GetBounds() const
{
    zRect bounds(0, 0, 0, 0);
    bool any = false;
    EnumPieces([&](epStks* piece) {
        const RECT* r = piece->GetRect();
        // The first rectangle replaces the zero one; merging with it would stretch the bounds to
        // the origin. Without display pieces the result stays all zero.
        if (!any)
            bounds = zRect(*r);
        else
        {
            bounds.left = std::min(bounds.left, r->left);
            bounds.top = std::min(bounds.top, r->top);
            bounds.right = std::max(bounds.right, r->right);
            bounds.bottom = std::max(bounds.bottom, r->bottom);
        }
        any = true;
    });
    return bounds;
}

void epStksSet::Draw(eg_graphics::egGraphics* g, BOOL dim)
{
    // The raw curves are left out when dimmed; otherwise they are drawn first, so that the display
    // curves lie on top.
    if (!dim)
    {
        for (epStksCurve* c = raw; c; c = c->next)
            c->Draw(g, 0, dim);
    }
    for (epStksCurve* c = display; c; c = c->next)
        c->Draw(g, 1, dim);
}
