// Fitting pen strokes: corners found by how sharply the stroke bends, one least-squares cubic
// between neighbouring corners, neighbouring cubics merged where one curve reproduces both.
#include "document/geometry/esbezier3.h"

#include <cmath>
#include <vector>
#include "document/core/epgeometry.h"

namespace
{
double Len(double dx, double dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

double Len(const POINT& a, const POINT& b)
{
    return Len((double)b.x - a.x, (double)b.y - a.y);
}

LONG Trunc(double v)
{
    return (LONG)v;
}
} // namespace

// Compares the pull of up to window neighbours on either side of pts[i]: the sum of their dx + dy
// offsets over the sum of their distances. On a straight stretch the two ratios cancel: at the
// middle of (0,0), (10,0), (20,0) they are -10/10 and 10/10.
double esBezier3::GetBHL(int i, const POINT* pts, int n, int window)
{
    const POINT c = pts[i];
    double s1 = 0, t1 = 0, s2 = 0, t2 = 0;
    for (int j = std::max(0, i - window); j < i; j++)
    {
        s1 += Len(pts[j], c);
        t1 += ((double)pts[j].x - c.x) + ((double)pts[j].y - c.y);
    }
    for (int j = i + 1; j < std::min(n, i + window + 1); j++)
    {
        s2 += Len(pts[j], c);
        t2 += ((double)pts[j].x - c.x) + ((double)pts[j].y - c.y);
    }
    // A side without neighbours, as at the ends of the stroke, or with coincident ones has no
    // length to divide by and counts as 0.
    double e = (std::fabs(s1) < 1e-5 ? 0 : t1 / s1) + (std::fabs(s2) < 1e-5 ? 0 : t2 / s2);
    e = std::fabs(e);
    return e < 1e-5 ? 0 : e;
}

// Marks one corner (1) in a run of points above the threshold and sets the rest of that run to -1.
// marks must come in zeroed, since only zero entries are considered. A pass settles at least one
// point, so the loop ends.
int esBezier3::PartitionB(int* marks, const POINT* pts, int n, double factor)
{
    std::vector<double> v(n);
    double sum = 0;
    for (int i = 0; i < n; i++)
    {
        v[i] = GetBHL(i, pts, n, 5);
        sum += v[i];
    }
    if (std::fabs(sum) < 1e-6) return 0;
    // The threshold is the mean bend times factor: ten points whose bends add up to 5 give 0.6 at
    // factor 1.2. The ends then get the whole sum, which puts them above it whenever n exceeds
    // factor.
    const double h = sum / n * factor;
    v[0] = v[n - 1] = sum;
    int corners = 0;
    for (;;)
    {
        int best = -1;
        for (int i = 0; i < n; i++)
            if (marks[i] == 0 && v[i] > h && (best < 0 || v[i] > v[best])) best = i;
        if (best < 0) break;
        marks[best] = 1;
        corners++;
        // The two ends are corners whatever their neighbours.
        for (int i = best - 1; i > 0 && marks[i] == 0 && v[i] > h; i--) marks[i] = -1;
        for (int i = best + 1; i < n - 1 && marks[i] == 0 && v[i] > h; i++) marks[i] = -1;
    }
    return corners;
}

// Fits v = c0 + c1·u + c2·u² + c3·u³ in a frame with origin a, the chord as its axis and the
// chord's length as its unit. out[0] and out[3] are the ends of that curve and need not equal the
// stroke's.
void esBezier3::GetBezier(int first, int last, const POINT* pts, POINT* out)
{
    const int m = last - first + 1;
    const POINT a = pts[first], b = pts[last];
    const double len = Len(a, b);
    auto fallback = [&]() {
        out[0] = pts[first];
        out[1] = pts[first + (m - 1) / 3];
        out[2] = pts[first + (2 * m - 2) / 3];
        out[3] = pts[last];
    };
    // Coincident ends leave no chord to divide by. The fallback then picks stroke points: for m =
    // 7 those at first + 2 and first + 4.
    if (m <= 4 || len == 0)
    {
        fallback();
        return;
    }
    const double phi = GetAngle_x((double)a.x, (double)a.y, (double)b.x, (double)b.y);
    const double cs = std::cos(phi), sn = std::sin(phi);
    double M[4][4] = {}, R[4] = {};
    for (int i = first; i <= last; i++)
    {
        const double dx = (double)pts[i].x - a.x, dy = (double)pts[i].y - a.y;
        const double u = (cs * dx + sn * dy) / len, v = (-sn * dx + cs * dy) / len;
        double pw[7] = {1};
        for (int k = 1; k < 7; k++) pw[k] = pw[k - 1] * u;
        for (int r = 0; r < 4; r++)
        {
            for (int c = 0; c < 4; c++) M[r][c] += pw[r + c];
            R[r] += v * pw[r];
        }
    }
    // The first point, at the frame's origin, counts twice.
    M[0][0] += 1;
    for (int k = 0; k < 3; k++)
        for (int r = k + 1; r < 4; r++)
        {
            const double f = M[r][k], d = M[k][k];
            // Rows are multiplied by the pivot, not divided, so a zero pivot does no harm yet; the
            // diagonal is tested before the back substitution divides by it.
            for (int c = k; c < 4; c++) M[r][c] = M[r][c] * d - M[k][c] * f;
            R[r] = R[r] * d - R[k] * f;
        }
    for (int k = 0; k < 4; k++)
        if (std::fabs(M[k][k]) < 1e-5)
        {
            fallback();
            return;
        }
    const double c3 = R[3] / M[3][3];
    const double c2 = (R[2] - M[2][3] * c3) / M[2][2];
    const double c1 = (R[1] - M[1][3] * c3 - M[1][2] * c2) / M[1][1];
    const double c0 = (R[0] - M[0][3] * c3 - M[0][2] * c2 - M[0][1] * c1) / M[0][0];
    const double xs[4] = {0, len / 3, 2 * len / 3, len};
    // Power form to Bezier form, scaled back by len: for v = u (c1 = 1, the rest 0) the heights
    // are 0, 1/3, 2/3 and 1 times len.
    const double ys[4] = {c0 * len, (c0 + c1 / 3) * len, (c0 + 2 * c1 / 3 + c2 / 3) * len, (c0 + c1 + c2 + c3) * len};
    for (int k = 0; k < 4; k++)
        out[k] = POINT{Trunc(a.x + cs * xs[k] - sn * ys[k]), Trunc(a.y + sn * xs[k] + cs * ys[k])};
}

// pts must come from new[], as it may be deleted and replaced by the chain. The k corners bound k
// - 1 curves with shared joints, hence 3k - 2 points.
int esBezier3::FitToBezierB(POINT*& pts, int n, int /*tol*/, int smooth)
{
    // The straight curve takes four places: a shorter array has no room for it.
    if (!pts || n < 4) return n;
    std::vector<int> marks(n, 0);
    const int k = PartitionB(marks.data(), pts, n, 1.2);
    if (k == 0)
    {
        const POINT first = pts[0], last = pts[n - 1];
        pts[0] = pts[1] = first;
        pts[2] = pts[3] = last;
        return 4;
    }
    POINT* chain = new POINT[3 * k + 1];
    int j = 0, prev = -1;
    for (int i = 0; i < n; i++)
    {
        if (marks[i] != 1) continue;
        if (prev >= 0)
        {
            GetBezier(prev, i, pts, &chain[j]);
            if (smooth && j > 0)
            {
                POINT& p = chain[j - 1];
                const POINT joint = chain[j];
                POINT& q = chain[j + 1];
                const double lp = Len(p, joint), lq = Len(joint, q);
                if (lp + lq != 0)
                {
                    // Both handles shift equally until their line passes through the joint. With p
                    // (0,0), joint (10,10) and q (20,0), moved is (10,0), so p becomes (0,10) and
                    // q (20,10).
                    const double f = lp / (lp + lq);
                    const POINT moved{p.x + Trunc(((double)q.x - p.x) * f), p.y + Trunc(((double)q.y - p.y) * f)};
                    const LONG dx = moved.x - joint.x, dy = moved.y - joint.y;
                    p.x -= dx;
                    p.y -= dy;
                    q.x -= dx;
                    q.y -= dy;
                }
            }
            j += 3;
        }
        prev = i;
    }
    delete[] pts;
    pts = chain;
    return 3 * k - 2;
}

// Merges a and b when they are, within tol on both axes, the two parts of one cubic cut at t. On
// success a holds the merged curve; on 0 it is unchanged.
int esBezier3::LinkBezier(POINT* a, POINT* b, double tol)
{
    if (a[3].x != b[0].x || a[3].y != b[0].y) return 0;
    const double la = Len(a[2], a[3]), lb = Len(b[0], b[1]);
    if (la < 1e-5 || lb < 1e-5) return 0;
    // A cut at t leaves handles at the joint in the ratio t to 1 - t: lengths 10 and 30 give 0.25.
    // The test above keeps t off 0 and 1, as both t and 1 - t are divisors below.
    const double t = la / (la + lb);
    auto near = [tol](double x, double y, const POINT& p) {
        return std::fabs(x - p.x) <= tol && std::fabs(y - p.y) <= tol;
    };
    if (!near(a[2].x + t * ((double)b[1].x - a[2].x), a[2].y + t * ((double)b[1].y - a[2].y), a[3])) return 0;
    // The outer handles are stretched back to the uncut curve, which is then cut again at t to see
    // whether it reproduces a[2] and b[1].
    const double p1x = a[0].x + ((double)a[1].x - a[0].x) / t, p1y = a[0].y + ((double)a[1].y - a[0].y) / t;
    const double p2x = b[3].x + ((double)b[2].x - b[3].x) / (1 - t);
    const double p2y = b[3].y + ((double)b[2].y - b[3].y) / (1 - t);
    auto lerp = [t](double u, double v) { return u + t * (v - u); };
    const double x01 = lerp(a[0].x, p1x), y01 = lerp(a[0].y, p1y);
    const double x12 = lerp(p1x, p2x), y12 = lerp(p1y, p2y);
    const double x23 = lerp(p2x, b[3].x), y23 = lerp(p2y, b[3].y);
    if (!near(lerp(x01, x12), lerp(y01, y12), a[2])) return 0;
    if (!near(lerp(x12, x23), lerp(y12, y23), b[1])) return 0;
    a[1] = RoundPt(tag_POINTD{p1x, p1y});
    a[2] = RoundPt(tag_POINTD{p2x, p2y});
    a[3] = b[3];
    return 1;
}

// Needs at least one whole curve, n = 4. count is where the growing curve starts in pts; after a
// merge it stays there and is tried against the next curve.
int esBezier3::LinkBezier(POINT* pts, int n, double tol)
{
    const std::vector<POINT> copy(pts, pts + n);
    int count = 0;
    for (int i = 3; i < n - 3; i += 3)
    {
        if (LinkBezier(&pts[count], const_cast<POINT*>(&copy[i]), std::fabs(tol))) continue;
        count += 3;
        for (int k = 0; k < 4; k++) pts[count + k] = copy[i + k];
    }
    return count + 4;
}

int esBezier3::AddLine(POINT* pts, BYTE* types, int count, POINT p)
{
    if (count >= 1 && distance(zPoint(p), zPoint(pts[count - 1])) <= 0) return count;
    pts[count] = p;
    types[count] = 1;
    return count + 1;
}

// types comes in as corner flags, nonzero for a corner, and goes out as point types: 0 start, 1
// line, 3 Bezier. A run between corners is fitted when it has more than three points, else only
// its last point is kept. Both arrays must come from new[], as a longer output replaces them.
int esBezier3::FitToBezierOrLine(POINT*& pts, BYTE*& types, int n, int tol, int smooth)
{
    if (n < 1) return 0;
    std::vector<POINT> in(pts, pts + n);
    // The extra corner makes the loop flush the last run; it is still pending when the loop ends
    // and so is not written.
    in.push_back(pts[n - 1]);
    std::vector<BYTE> corner(types, types + n);
    corner.push_back(1);

    // A run of r points fits to at most 3r - 2 output points, so the input count bounds the output
    // by 3(n + 1); the exact room is taken once the output is known.
    std::vector<POINT> out(3 * (size_t)n + 4);
    std::vector<BYTE> outTypes(out.size());
    out[0] = pts[0];
    int count = 1;
    std::vector<POINT> run;
    run.reserve(n + 1);
    POINT pending{};
    bool hasPending = false;
    for (int j = 0; j <= n; j++)
    {
        if (hasPending)
        {
            count = AddLine(out.data(), outTypes.data(), count, pending);
            hasPending = false;
        }
        if (!corner[j])
        {
            run.push_back(in[j]);
            continue;
        }
        if (run.size() > 3)
        {
            POINT* chain = new POINT[run.size()];
            std::copy(run.begin(), run.end(), chain);
            int m = FitToBezierB(chain, (int)run.size(), tol, smooth);
            m = LinkBezier(chain, m, tol);
            // chain[0] is left out because the curve starts from the point already at out[count -
            // 1].
            for (int k = 1; k < m; k++)
            {
                out[count] = chain[k];
                outTypes[count++] = 3;
            }
            delete[] chain;
        }
        else if (!run.empty())
        {
            count = AddLine(out.data(), outTypes.data(), count, run.back());
        }
        run.clear();
        pending = in[j];
        hasPending = true;
    }
    outTypes[0] = 0;
    if (count > n)
    {
        POINT* np = new POINT[count];
        BYTE* nt = new BYTE[count];
        delete[] pts;
        delete[] types;
        pts = np;
        types = nt;
    }
    std::copy(out.begin(), out.begin() + count, pts);
    std::copy(outTypes.begin(), outTypes.begin() + count, types);
    return count;
}
