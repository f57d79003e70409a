// Thinning strokes and polygons: the recursive split keeps the points that stand out of their
// chord, and the kept points can be joined again by a cardinal spline or by the midpoint method.
#include "document/geometry/esbezier3.h"

#include <cmath>
#include <utility>
#include <vector>
#include "document/core/epgeometry.h"
#include "document/geometry/esgraph.h"

namespace
{
double ThinFootDistance(POINT a, POINT b, POINT p)
{
    const tag_POINTD foot = esGraph::GetVertFoot(tag_POINTD{(double)a.x, (double)a.y},
                                                 tag_POINTD{(double)b.x, (double)b.y},
                                                 tag_POINTD{(double)p.x, (double)p.y});
    return std::hypot(foot.x - p.x, foot.y - p.y);
}

// The distance rule of one chord, chosen once for the whole stretch it spans.
struct ThinChord
{
    ThinChord(POINT from, POINT to) : a(from), b(to)
    {
        const bool sameX = std::fabs((double)a.x - b.x) < 1e-5, sameY = std::fabs((double)a.y - b.y) < 1e-5;
        rule = sameX && sameY ? 0 : sameX ? 1 : sameY ? 2 : 3;
    }
    double Off(POINT q) const
    {
        switch (rule)
        {
        case 0: return distance(zPoint(a), zPoint(q));
        case 1: return std::fabs((double)a.x - q.x);
        case 2: return std::fabs((double)a.y - q.y);
        default: return ThinFootDistance(a, b, q);
        }
    }
    POINT a, b;
    int rule;
};
} // namespace

double esBezier3::GetPtToLineOff(POINT a, POINT b, POINT p)
{
    if (a.y == b.y && a.x != b.x) return std::fabs((double)a.y - p.y);
    if (a.x == b.x && a.y != b.y) return std::fabs((double)a.x - p.x);
    if (a.x == b.x && a.y == b.y) return std::hypot((double)a.x - p.x, (double)a.y - p.y);
    return ThinFootDistance(a, b, p);
}

int esBezier3::PartitionA(int* marks, const POINT* pts, int first, int last, int tol)
{
    // The split goes as deep as the stroke is long: a stack of stretches, not recursion, so that
    // a long stroke cannot exhaust the call stack. Each stretch is split on its own, so the order
    // in which they are taken does not change the marks.
    int marked = 0;
    std::vector<std::pair<int, int>> todo{{first, last}};
    while (!todo.empty())
    {
        const auto [lo, hi] = todo.back();
        todo.pop_back();
        if (hi - lo < 2) continue;
        const ThinChord chord(pts[lo], pts[hi]);
        int far = -1;
        double farOff = (double)tol;
        for (int i = lo + 1; i < hi; i++)
        {
            const double off = chord.Off(pts[i]);
            if (off > farOff)
            {
                far = i;
                farOff = off;
            }
        }
        if (far < 0) continue;
        marks[far] = 1;
        marked++;
        todo.push_back({far, hi});
        todo.push_back({lo, far});
    }
    return marked;
}

namespace
{
// Runs the split over the whole stroke and moves the kept points to its front; their count.
int ThinKeep(POINT* pts, int n, int tol, int (*partition)(int*, const POINT*, int, int, int))
{
    std::vector<int> marks(n, 0);
    marks[0] = marks[n - 1] = 1;
    partition(marks.data(), pts, 0, n - 1, std::abs(tol));
    int k = 0;
    for (int i = 0; i < n; i++)
        if (marks[i]) pts[k++] = pts[i];
    return k;
}
} // namespace

int esBezier3::GetCurvePtsSub(POINT*& pts, int n)
{
    if (!pts || n < 2) return n;
    std::vector<Gdiplus::Point> in(n);
    for (int i = 0; i < n; i++) in[i] = Gdiplus::Point((INT)pts[i].x, (INT)pts[i].y);
    Gdiplus::GraphicsPath path;
    if (path.AddCurve(in.data(), n) != Gdiplus::Ok) return n;
    const int count = path.GetPointCount();
    if (count < 1) return n;
    std::vector<Gdiplus::PointF> out(count);
    if (path.GetPathPoints(out.data(), count) != Gdiplus::Ok) return n;
    POINT* chain = new POINT[count];
    for (int i = 0; i < count; i++) chain[i] = POINT{(LONG)out[i].X, (LONG)out[i].Y};
    delete[] pts;
    pts = chain;
    return count;
}

int esBezier3::FitToBezierA(POINT*& pts, int n, int tol, int smooth)
{
    if (!pts || n < 1) return 0;
    const int k = ThinKeep(pts, n, tol, &PartitionA);
    return smooth ? GetCurvePtsSub(pts, k) : k;
}

POINT esBezier3::GetMidPoint(POINT a, POINT b, float t)
{
    const float x = (float)a.x + ((float)b.x - (float)a.x) * t + 0.5f;
    const float y = (float)a.y + ((float)b.y - (float)a.y) * t + 0.5f;
    return POINT{(LONG)x, (LONG)y};
}

int esBezier3::MackBezier(const POINT* pts, int n, POINT* out, int outCount, float smooth)
{
    // The negated test also refuses a smoothness that is not a number.
    if (!pts || !out || n < 2 || outCount != 3 * n - 2 || !(smooth >= 0 && smooth <= 1)) return 0;
    auto half = [](POINT u, POINT v) {
        return POINT{(LONG)(((long long)u.x + v.x) / 2), (LONG)(((long long)u.y + v.y) / 2)};
    };
    auto len = [](POINT u, POINT v) { return std::hypot((double)v.x - u.x, (double)v.y - u.y); };
    out[0] = out[1] = pts[0];
    int i = 2;
    double d1 = n > 2 ? len(pts[0], pts[1]) : 0;
    for (int j = 1; j <= n - 2; j++)
    {
        const POINT p = pts[j - 1], c = pts[j], q = pts[j + 1];
        const double d2 = len(c, q);
        const POINT m1 = half(p, c), m2 = half(c, q);
        const float r = d1 == d2 ? 0.5f : (float)(d1 / (d1 + d2));
        const POINT k = GetMidPoint(m1, m2, r);
        // The handles lie on the parallel to m1-m2 through c, pulled toward c by smooth.
        out[i] = GetMidPoint(c, POINT{m1.x + (c.x - k.x), m1.y + (c.y - k.y)}, smooth);
        out[i + 1] = c;
        out[i + 2] = GetMidPoint(c, POINT{m2.x + (c.x - k.x), m2.y + (c.y - k.y)}, smooth);
        i += 3;
        d1 = d2;
    }
    out[i] = out[i + 1] = pts[n - 1];
    return 1;
}

int esBezier3::FitAggBezier(POINT*& pts, int n, int tol, int smooth)
{
    if (!pts || n < 1) return 0;
    const int k = n > 2 ? ThinKeep(pts, n, tol, &PartitionA) : n;
    if (!smooth || k < 2) return k;
    POINT* chain = new POINT[3 * k - 2];
    MackBezier(pts, k, chain, 3 * k - 2, 0.5f);
    delete[] pts;
    pts = chain;
    return 3 * k - 2;
}
