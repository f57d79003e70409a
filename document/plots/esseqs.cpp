// Point sequences and their Bézier fitting.
#include "document/plots/esseqs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/zsystem.h"

namespace seqs_fit
{
// One tolerance serves coefficients, pivots, determinants and lengths: a magnitude below it counts
// as zero before a division or a choice of case.
const double kEps = 1e-5;

struct Segment
{
    // A segment stores no start point: it begins where the previous one ends, so the order in the
    // segment list is part of the data.
    tag_POINTD c1, c2, end;
};

// The real roots of a t^3 + b t^2 + c t + d strictly inside (0, 1): the one nearest t0.
bool SolveCubicNear(double a, double b, double c, double d, double t0, double& out)
{
    double roots[3];
    int n = 0;
    // Near-zero leading coefficients fall back to the linear or quadratic formula, because
    // dividing by them would blow up the normalised B, C and D below.
    if (std::fabs(a) < kEps && std::fabs(b) < kEps)
    {
        if (std::fabs(c) < kEps) return false;
        roots[n++] = -d / c;
    }
    else if (std::fabs(a) < kEps)
    {
        const double disc = c * c - 4 * b * d;
        if (std::fabs(disc) < kEps)
            roots[n++] = -c / (2 * b);
        else if (disc > 0)
        {
            roots[n++] = (-c + std::sqrt(disc)) / (2 * b);
            roots[n++] = (-c - std::sqrt(disc)) / (2 * b);
        }
    }
    else
    {
        // Dividing by a and substituting t = y - B / 3 leaves y^3 + p y + q = 0. A positive delta
        // means one real root, a negative one three; shift turns y back into t.
        const double B = b / a, C = c / a, D = d / a;
        const double p = C - B * B / 3;
        const double q = 2 * B * B * B / 27 - B * C / 3 + D;
        const double delta = (q / 2) * (q / 2) + (p / 3) * (p / 3) * (p / 3);
        const double shift = -B / 3;
        if (std::fabs(delta) < kEps)
        {
            const double u = std::cbrt(-q / 2);
            roots[n++] = 2 * u + shift;
            roots[n++] = -u + shift;
        }
        else if (delta > 0)
        {
            const double w = std::sqrt(delta);
            roots[n++] = std::cbrt(-q / 2 + w) + std::cbrt(-q / 2 - w) + shift;
        }
        else
        {
            const double e = std::fabs(-3 * p);
            // A negative delta requires p < 0, so p * p is not zero here. The clamp keeps a cosine
            // that rounding pushed past 1 from turning acos into NaN.
            double cs = -1.5 * q * std::sqrt(e) / (p * p);
            cs = cs < -1 ? -1 : (cs > 1 ? 1 : cs);
            const double phi = std::acos(cs);
            const double r = std::sqrt(e) / 3;
            roots[n++] = 2 * r * std::cos(phi / 3) + shift;
            roots[n++] = -r * (std::cos(phi / 3) + std::sqrt(3.0) * std::sin(phi / 3)) + shift;
            roots[n++] = -r * (std::cos(phi / 3) - std::sqrt(3.0) * std::sin(phi / 3)) + shift;
        }
    }
    bool found = false;
    for (int i = 0; i < n; ++i)
    {
        // Written as a negation so that a NaN root is rejected too. The caller's value in out is
        // not read before a first root replaces it, and it stays untouched when none qualifies.
        if (!(roots[i] > 0 && roots[i] < 1)) continue;
        if (!found || std::fabs(roots[i] - t0) < std::fabs(out - t0))
        {
            out = roots[i];
            found = true;
        }
    }
    return found;
}

// The cubic through four values at parameters 0, p1, p2 and 1: coefficients of 1, t, t^2, t^3.
void CubicThrough(const double t[4], const double v[4], double coef[4])
{
    double m[4][5];
    for (int i = 0; i < 4; ++i)
    {
        m[i][0] = 1;
        m[i][1] = t[i];
        m[i][2] = t[i] * t[i];
        m[i][3] = t[i] * t[i] * t[i];
        m[i][4] = v[i];
    }
    for (int k = 0; k < 4; ++k)
    {
        // Rows are cross-multiplied instead of divided by the pivot, and never swapped. This
        // relies on the four parameters being distinct, which the search ranges in FitPiece
        // ensure.
        const double pivot = m[k][k];
        for (int i = k + 1; i < 4; ++i)
        {
            // Copied before the inner loop, whose first step (j = k) overwrites m[i][k].
            const double factor = m[i][k];
            for (int j = k; j < 5; ++j)
                m[i][j] = m[i][j] * pivot - m[k][j] * factor;
        }
    }
    for (int k = 3; k >= 0; --k)
    {
        double rhs = m[k][4];
        for (int j = k + 1; j < 4; ++j)
            rhs -= m[k][j] * coef[j];
        coef[k] = std::fabs(m[k][k]) < kEps ? 0 : rhs / m[k][k];
    }
}

// One fitting run over the points of a stroke.
class Fitter
{
public:
    // Both arguments are held by reference: Partition may rotate the caller's points, and the
    // result is written straight into the caller's curve type.
    Fitter(std::vector<tag_POINTD>& pts, int& curveType) : p(pts), type(curveType) {}

    void Partition(bool closed);
    void Build();

    std::vector<tag_POINTD>& p;
    int& type;
    // One mark per point: 0 none, 1 a piece boundary, 2 a boundary inside a run of small radii, 3
    // only a suggested split point, -1 at the start when the whole run is drawn as a line.
    std::vector<int> marks;
    std::vector<double> r;
    double threshold = 0;
    std::vector<Segment> segments;

private:
    bool LineTest(int s, int t) const;
    void CornerSearch(int s, int t);
    bool MultiTurn(int s, int t);
    // A cubic whose control points coincide with its ends traces the straight line between them,
    // so lines and curves share one chain format.
    void AppendLine(int s, int t) { segments.push_back(Segment{p[s], p[t], p[t]}); }
    bool FitPiece(int s, int t, int hint);
    // The largest error of the cubic pair for p1, p2 over the check samples; false when a check
    // sample has no parameter in (0, 1).
    bool Error(const tag_POINTD smp[9], double p1, double p2, double& err, double cx[4], double cy[4]) const;
};

// Chooses where Build cuts the points. Expects at least two points; with four or fewer only the
// ends are marked, and Build then turns them into a line.
void Fitter::Partition(bool closed)
{
    const int count = (int)p.size();
    const int n = count - 1;
    marks.assign(count, 0);
    marks[0] = marks[n] = 1;
    if (count <= 4) return;
    r.assign(count, 0);
    for (int i = 1; i < n; ++i)
        r[i] = esSeqs::GetBHL(p[i - 1], p[i], p[i + 1]);
    // On a closed run the first and last points are the same place, so the neighbour before p[0]
    // is p[n - 1].
    if (closed)
        r[0] = r[n] = esSeqs::GetBHL(p[n - 1], p[0], p[1]);
    else
    {
        r[0] = r[1];
        r[n] = r[n - 1];
    }
    int e = 0;
    double sum = 0;
    for (int i = 0; i <= n; ++i)
    {
        sum += r[i];
        if (r[i] < r[e]) e = i;
    }
    const double d = r[e];
    const double avg = sum / (n + 1);
    // Points in a line have radius 1e10, so a single one can lift the mean enormously; the cap of
    // 1000 keeps the corner test meaningful.
    threshold = avg / 2 > 1000 ? 1000 : avg / 2;
    if (d < threshold)
    {
        // A closed run is rotated so that its sharpest point becomes both ends. The loop from 1
        // skips the repeated start point: with n = 8 and e = 3 the order is 3..8, 1, 2, 3, still
        // nine points. Radii move along with the points; marks need not, as only the ends are set
        // so far.
        if (closed && e > 0 && e < n)
        {
            std::vector<tag_POINTD> q;
            std::vector<double> rq;
            for (int i = e; i <= n; ++i)
            {
                q.push_back(p[i]);
                rq.push_back(r[i]);
            }
            for (int i = 1; i <= e; ++i)
            {
                q.push_back(p[i]);
                rq.push_back(r[i]);
            }
            p.swap(q);
            r.swap(rq);
        }
        CornerSearch(0, n);
        int first = -1, last = -1, marked = 0;
        for (int i = 1; i <= count - 2; ++i)
        {
            if (!marks[i]) continue;
            if (first < 0) first = i;
            last = i;
            ++marked;
        }
        // With three or more inner marks, an outermost mark of kind 2 no longer cuts the stroke;
        // Build only passes it on as a hint.
        if (marked >= 3)
        {
            if (marks[first] == 2) marks[first] = 3;
            if (marks[last] == 2) marks[last] = 3;
        }
    }
    else if (d > 10000)
    {
        marks[0] = -1;
        type = ES_CURVE_POLYLINE;
    }
    else if (!MultiTurn(0, n) && avg < 500 && std::fabs(avg - d) / avg < 0.01)
        type = ES_CURVE_CIRCLE;
    if (type == ES_CURVE_NONE) type = ES_CURVE_CURVE;
}

// True when no point between s and t lies more than 1 unit off the chord. When the ends coincide
// there is no chord, and distance from p[s] is used.
bool Fitter::LineTest(int s, int t) const
{
    if (t - s <= 1) return true;
    const double dx = p[t].x - p[s].x, dy = p[t].y - p[s].y;
    const double len = esSeqs::dist(dx, dy);
    for (int i = s + 1; i < t; ++i)
    {
        const double off = len < kEps ? esSeqs::dist(p[i], p[s])
                                      : std::fabs((p[i].x - p[s].x) * dy - (p[i].y - p[s].y) * dx) / len;
        if (off > 1) return false;
    }
    return true;
}

// Marks the sharpest point of the range, then skips the rest of its run of small radii on both
// sides, so one rounded corner yields one mark. Each recursive range excludes the marked point, so
// the recursion ends.
void Fitter::CornerSearch(int s, int t)
{
    if (LineTest(s, t)) return;
    int i = -1;
    for (int k = s; k <= t; ++k)
    {
        if (r[k] < threshold && (i < 0 || r[k] < r[i])) i = k;
    }
    if (i < 0) return;
    // The range checks come first, so r[i - 1] and r[i + 1] are read only for an inner point.
    marks[i] = (i != s && i != t && r[i - 1] < threshold && r[i + 1] < threshold) ? 2 : 1;
    for (int j = i - 1; j >= s; --j)
    {
        if (r[j] > threshold)
        {
            CornerSearch(s, j);
            break;
        }
    }
    for (int k = i + 1; k <= t; ++k)
    {
        if (r[k] > threshold)
        {
            CornerSearch(k, t);
            break;
        }
    }
}

// Cuts a run that keeps winding. From s it walks while the distance from p[s] grows, draws a chord
// to that farthest point f, and looks for the first later point on the other side of the chord
// from g. The point before the crossing is marked and becomes the next start; it lies beyond f, so
// the loop advances.
bool Fitter::MultiTurn(int s, int t)
{
    bool marked = false;
    while (t - s > 10)
    {
        auto d2 = [&](int k) { return (p[k].x - p[s].x) * (p[k].x - p[s].x) + (p[k].y - p[s].y) * (p[k].y - p[s].y); };
        int f = s + 3;
        while (f + 1 <= t && d2(f + 1) > d2(f))
            ++f;
        if (t - f <= 4) break;
        const int g = f + 1;
        const double dx = p[f].x - p[s].x, dy = p[f].y - p[s].y;
        auto side = [&](int k) { return (p[k].x - p[s].x) * dy - (p[k].y - p[s].y) * dx; };
        const double gs = side(g);
        int q = -1;
        for (int k = g + 1; k < t; ++k)
        {
            if ((gs > 0 && side(k) < 0) || (gs < 0 && side(k) > 0))
            {
                q = k;
                break;
            }
        }
        if (q < 0) break;
        marks[q - 1] = 1;
        marked = true;
        s = q - 1;
    }
    return marked;
}

bool Fitter::Error(const tag_POINTD smp[9], double p1, double p2, double& err, double cx[4], double cy[4]) const
{
    // Samples 0 to 3 define the cubic, which passes through them exactly; samples 4 to 8 only
    // measure it.
    const double t[4] = {0, p1, p2, 1};
    const double vx[4] = {smp[0].x, smp[1].x, smp[2].x, smp[3].x};
    const double vy[4] = {smp[0].y, smp[1].y, smp[2].y, smp[3].y};
    CubicThrough(t, vx, cx);
    CubicThrough(t, vy, cy);
    static const double nominal[5] = {0.125, 0.375, 0.5, 0.625, 0.875};
    err = 0;
    for (int i = 0; i < 5; ++i)
    {
        const tag_POINTD& c = smp[4 + i];
        double u = 0;
        // Subtracting c.x turns "where does the curve reach this x" into a root search. The
        // nominal parameter picks among several roots, and the error is then the difference in y
        // at that root.
        if (!SolveCubicNear(cx[3], cx[2], cx[1], cx[0] - c.x, nominal[i], u)) return false;
        const double y = ((cy[3] * u + cy[2]) * u + cy[1]) * u + cy[0];
        if (std::fabs(y - c.y) > err) err = std::fabs(y - c.y);
    }
    return true;
}

// Appends cubics or lines covering s to t and returns true if at least one cubic was fitted. When
// a fit fails it splits the piece and recurses; the split lies strictly inside, so the pieces
// shrink until they fit or become lines.
bool Fitter::FitPiece(int s, int t, int hint)
{
    int m = -1;
    if (t - s >= 5)
    {
        // The bend is measured against the chord between the second and the second-last point,
        // leaving the end points out.
        const tag_POINTD a = p[s + 1], b = p[t - 1];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len = esSeqs::dist(dx, dy);
        if (len < kEps)
        {
            double far = -1;
            for (int i = s + 1; i <= t - 1; ++i)
            {
                const double dd = esSeqs::dist(p[i], a);
                if (dd > far)
                {
                    far = dd;
                    m = i;
                }
            }
            if (far < 1) m = -1;
        }
        else
        {
            int pos = -1, neg = -1;
            double cmax = 0, cmin = 0;
            for (int i = s + 1; i <= t - 1; ++i)
            {
                const double c = (p[i].x - a.x) * dy - (p[i].y - a.y) * dx;
                // c is the distance from the chord times len, so dividing gives units; offsets up
                // to 0.01 count as on the chord.
                if (std::fabs(c) / len <= 0.01) continue;
                if (c > 0 && (pos < 0 || c > cmax))
                {
                    cmax = c;
                    pos = i;
                }
                if (c < 0 && (neg < 0 || c < cmin))
                {
                    cmin = c;
                    neg = i;
                }
            }
            // Points on both sides mean an S-shaped piece, which is halved by index; otherwise the
            // farthest point is the middle.
            if (pos >= 0 && neg >= 0)
                m = (s + t) / 2;
            else if (pos >= 0)
                m = pos;
            else if (neg >= 0)
                m = neg;
        }
    }
    if (m < 0)
    {
        AppendLine(s, t);
        return false;
    }
    const int q0 = (s + m) / 2, q2 = (t + m) / 2;
    // Four points to interpolate, then five to check. For s = 0, m = 8, t = 16 the indices are 0,
    // 4, 12, 16 and 1, 6, 8, 10, 15.
    const int idx[9] = {s, q0, q2, t, s + (q0 - s) / 4, (q0 + m) / 2, m, (m + q2) / 2, t - (t - q2) / 4};
    const tag_POINTD ps = p[s];
    const double angle = GetAngle_x(ps.x, ps.y, p[t].x, p[t].y);
    const double D = esSeqs::dist(ps, p[t]);
    const double ca = std::cos(angle), sa = std::sin(angle);
    tag_POINTD smp[9];
    bool fitted = false;
    // Coinciding ends give no chord to scale by, so such a piece goes straight to the split.
    if (D != 0)
    {
        for (int i = 0; i < 9; ++i)
        {
            const double dx = p[idx[i]].x - ps.x, dy = p[idx[i]].y - ps.y;
            // Moves the chord onto (0, 0) to (1, 0), which makes every error below a fraction of
            // the chord length, independent of the stroke's size.
            smp[i] = tag_POINTD{(dx * ca + dy * sa) / D, (-dx * sa + dy * ca) / D};
        }
        smp[0] = tag_POINTD{0, 0};
        smp[3] = tag_POINTD{1, 0};
        // Only a piece of moderate height that neither starts backwards nor overshoots its end is
        // tried, since the error check looks points up by x.
        if (std::fabs(smp[6].y) < 0.75 && smp[4].x > 0 && smp[8].x < 1)
        {
            double c1 = 0.25, c2 = 0.75, best = 0.1;
            bool ok = true;
            // A coarse grid of 21 by 21 pairs around 0.25 and 0.75, then a ten times finer one
            // around the winner. p1 stays within 0.14 to 0.36 and p2 within 0.64 to 0.86, so they
            // cannot meet. A coarse best above 0.05 ends the search.
            for (int pass = 0; pass < 2 && ok; ++pass)
            {
                const double step = pass == 0 ? 0.01 : 0.001;
                double b1 = c1, b2 = c2;
                for (int j = -10; j <= 10; ++j)
                {
                    for (int k = -10; k <= 10; ++k)
                    {
                        double err, cx[4], cy[4];
                        const double p1 = c1 + j * step, p2 = c2 + k * step;
                        if (Error(smp, p1, p2, err, cx, cy) && err < best)
                        {
                            best = err;
                            b1 = p1;
                            b2 = p2;
                        }
                    }
                }
                c1 = b1;
                c2 = b2;
                if (best > 0.05) ok = false;
            }
            // On a chord of 200 units the accepted 0.001 is a deviation of 0.2 units.
            if (ok && best <= 0.001)
            {
                double err, cx[4], cy[4];
                // The loop's coefficients were local to each trial, so they are computed again for
                // the winning pair.
                Error(smp, c1, c2, err, cx, cy);
                auto back = [&](double x, double y) {
                    x *= D;
                    y *= D;
                    return tag_POINTD{ps.x + x * ca - y * sa, ps.y + x * sa + y * ca};
                };
                // Converts power coefficients to Bézier control points: a plain x = t has cx[1] =
                // 1 and gives x = 1/3 and 2/3. The end is taken from p[t] itself, so neighbouring
                // segments meet without rounding gaps.
                const tag_POINTD k1 = back(cx[1] / 3 + cx[0], cy[1] / 3 + cy[0]);
                const tag_POINTD k2 = back(cx[2] / 3 + 2 * cx[1] / 3 + cx[0], cy[2] / 3 + 2 * cy[1] / 3 + cy[0]);
                segments.push_back(Segment{k1, k2, p[t]});
                fitted = true;
            }
        }
    }
    if (fitted) return true;
    const int at = hint >= 0 ? hint : m;
    // Two separate statements, because || between the calls would skip the right half once the
    // left succeeded. Left goes first to keep the segments in drawing order.
    const bool left = FitPiece(s, at, -1);
    const bool right = FitPiece(at, t, -1);
    return left || right;
}

// Walks the marks and emits the piece between each pair of boundaries. The last point is always
// marked, so the final piece is closed inside the loop.
void Fitter::Build()
{
    const int count = (int)p.size();
    int anchor = 0, hint = -1;
    bool curve = false;
    for (int j = 1; j < count; ++j)
    {
        if (marks[j] == 0) continue;
        if (marks[j] == 3)
        {
            hint = j;
            continue;
        }
        if (marks[anchor] == -1)
        {
            if (hint >= 0)
            {
                // The call stands before || so that it runs even when an earlier piece was already
                // a curve.
                curve = FitPiece(anchor, hint, -1) || curve;
                anchor = hint;
            }
            AppendLine(anchor, j);
        }
        else
            curve = FitPiece(anchor, j, hint) || curve;
        anchor = j;
        hint = -1;
    }
    if (!curve) type = ES_CURVE_POLYLINE;
}
} // namespace seqs_fit


esSeqs::esSeqs() : count(0), capacity(0), rect(0, 0, 0, 0), points(nullptr), curveType(ES_CURVE_NONE) {}

esSeqs::~esSeqs()
{
    delete[] points;
}

void esSeqs::Reserve(int n)
{
    // Never shrinks; a request that already fits leaves the array and pointers into it alone.
    if (n <= capacity) return;
    tag_POINTD* grown = new tag_POINTD[n];
    if (count) std::memcpy(grown, points, sizeof(tag_POINTD) * count);
    delete[] points;
    points = grown;
    capacity = n;
}

// Starting empty, the capacity runs 256, 512, 768, 1024, 1536, 2304.
void esSeqs::Grow()
{
    // Whole blocks of 256, at least half the array again, so that a long sampled curve is not
    // copied once per block.
    Reserve(capacity + std::max(256, capacity / 512 * 256));
}

int esSeqs::IsClosed()
{
    if (count <= 2) return 0;
    if (dist(points[0], points[count - 1]) >= 0.5) return 0;
    // May reallocate the array; AddPoint takes its argument by value, so passing points[0]
    // survives that.
    if (dist(points[0], points[count - 1]) >= seqs_fit::kEps) AddPoint(points[0]);
    return 1;
}

double esSeqs::GetBHL(tag_POINTD a, tag_POINTD b, tag_POINTD c)
{
    // The centre is equally far from a and b and from b and c: two linear equations solved by
    // Cramer's rule with determinant m. For (0, 0), (1, 1), (2, 0) this gives centre (1, 0) and
    // radius 1. Points in a line or coinciding make m vanish.
    const double f = 2 * (a.x - b.x), g = 2 * (b.y - c.y), h = 2 * (b.x - c.x), k = 2 * (a.y - b.y);
    const double m = f * g - h * k;
    if (std::fabs(m) < seqs_fit::kEps) return 1e10;
    const double P = a.x * a.x + a.y * a.y - b.x * b.x - b.y * b.y;
    const double Q = b.x * b.x + b.y * b.y - c.x * c.x - c.y * c.y;
    const double cx = (P * g - Q * k) / m, cy = (Q * f - P * h) / m;
    const double radius = dist(cx - b.x, cy - b.y);
    return radius < 1e10 ? radius : 1e10;
}

double esSeqs::GetLinkV(tag_POINTD a, tag_POINTD b, tag_POINTD c, tag_POINTD d)
{
    return dist(a, d) / (dist(a, b) + dist(b, c) + dist(c, d));
}

// A right-angled turn (0, 0), (3, 0), (3, 4) gives 5 / 7, about 0.71.
double esSeqs::GetLinkV(tag_POINTD a, tag_POINTD b, tag_POINTD c)
{
    return dist(a, c) / (dist(a, b) + dist(b, c));
}

void esSeqs::Fitting()
{
    double l = 0, t = 0, r = 0, b = 0;
    for (int i = 0; i < count; ++i)
    {
        l = std::fmin(l, points[i].x);
        r = std::fmax(r, points[i].x);
        t = std::fmin(t, points[i].y);
        b = std::fmax(b, points[i].y);
    }
    rect.SetRect(zFtoL(l - 1), zFtoL(t - 1), zFtoL(r + 1), zFtoL(b + 1));
    // The rectangle is refreshed on every call, but points are fitted once: a second run would
    // take control points for samples.
    if (curveType != ES_CURVE_NONE) return;
    if (count < 2)
    {
        curveType = ES_CURVE_POINTS;
        return;
    }
    // Must precede the copy into pts, since it may append the closing point.
    const bool closed = IsClosed() != 0;
    std::vector<tag_POINTD> pts(points, points + count);
    seqs_fit::Fitter fit(pts, curveType);
    fit.Partition(closed);
    fit.Build();

    std::vector<tag_POINTD> chain;
    chain.push_back(pts[0]);
    tag_POINTD last = pts[0];
    for (const seqs_fit::Segment& s : fit.segments)
    {
        const double x0 = std::fmin(std::fmin(last.x, s.c1.x), std::fmin(s.c2.x, s.end.x));
        const double x1 = std::fmax(std::fmax(last.x, s.c1.x), std::fmax(s.c2.x, s.end.x));
        const double y0 = std::fmin(std::fmin(last.y, s.c1.y), std::fmin(s.c2.y, s.end.y));
        const double y1 = std::fmax(std::fmax(last.y, s.c1.y), std::fmax(s.c2.y, s.end.y));
        // Drops a segment smaller than 0.1 both ways. last stays put, so the next segment starts
        // at the last kept end and the chain has no gap.
        if (x1 - x0 < 0.1 && y1 - y0 < 0.1) continue;
        chain.push_back(s.c1);
        chain.push_back(s.c2);
        chain.push_back(s.end);
        last = s.end;
    }
    // If every segment was dropped, one straight segment is written, so the chain always holds 1 +
    // 3k points with k at least 1.
    if (chain.size() == 1)
    {
        const tag_POINTD end = fit.segments.empty() ? pts.back() : fit.segments.back().end;
        chain.push_back(pts[0]);
        chain.push_back(end);
        chain.push_back(end);
    }
    delete[] points;
    count = capacity = (int)chain.size();
    points = new tag_POINTD[count];
    std::memcpy(points, chain.data(), sizeof(tag_POINTD) * count);
    // The array was replaced without AddPoint, so the change has to be counted here for caches to
    // notice.
    Touch();
}
