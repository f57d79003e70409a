// Uniting the eraser's footprints into its area: near the new footprint through the geometry
// kernel, the far stretch of a long outline carried over untouched.
#include "document/ink/eseraserarea.h"

#include "document/geometry/wqtwins.h"
#include "document/ink/esinkcutter.h"
#include "document/scene/elftabula.h"
#include "document/segments/essegon.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

namespace
{
using Polygons = std::vector<std::vector<POINT>>;

// Below this many edges the whole area is cheap enough to unite as it is.
constexpr size_t kLocalFrom = 16;
// Room around the footprint's box, well beyond the kernel's nearness rule, inside which every
// edge of the area takes part in the union.
constexpr long long kMargin = 32;
// How far the near stretch may grow, a point at each end a time, before its chord clears.
constexpr int kChordTries = 16;

bool Same(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

// The figures of an outline, each without its first point repeated at its end.
Polygons FiguresOf(const elfOutline& o, bool* straight)
{
    Polygons out;
    *straight = true;
    const size_t n = std::min(o.points.size(), o.kinds.size());
    for (size_t i = 0; i < n; i++)
    {
        if (o.kinds[i] == elfScript::kBezierFirst) *straight = false;
        if (i == 0 || o.kinds[i] == elfScript::kStart) out.emplace_back();
        out.back().push_back(o.points[i]);
    }
    for (std::vector<POINT>& f : out)
        if (f.size() > 1 && Same(f.front(), f.back())) f.pop_back();
    return out;
}

void LoadFigures(wqLbcList& list, const Polygons& figures)
{
    elfOutline o;
    for (const std::vector<POINT>& f : figures)
        for (size_t i = 0; i < f.size(); i++)
        {
            o.points.push_back(f[i]);
            o.kinds.push_back(i ? elfScript::kLine : elfScript::kStart);
        }
    esInkCutter::Load(list, o, 1);
}

// The kernel's union of the figures and the piece; null when it fails.
esShapePath* UniteInKernel(const Polygons& figures, const std::vector<POINT>& piece)
{
    wqTwinsLineList twins;
    LoadFigures(twins.m_listA, figures);
    LoadFigures(twins.m_listB, Polygons{piece});
    return twins.Combine(1);
}

size_t EdgeCount(const Polygons& figures)
{
    size_t n = 0;
    for (const std::vector<POINT>& f : figures) n += f.size();
    return n;
}

bool EdgeTouches(POINT a, POINT b, long long l, long long t, long long r, long long bo)
{
    return std::max(a.x, b.x) >= l && std::min(a.x, b.x) <= r && std::max(a.y, b.y) >= t && std::min(a.y, b.y) <= bo;
}

// 1 when the segment from a to b meets the closed box (Liang and Barsky's clipping).
bool SegmentMeetsBox(POINT a, POINT b, long long l, long long t, long long r, long long bo)
{
    const double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
    double lo = 0, hi = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {(double)a.x - l, (double)r - a.x, (double)a.y - t, (double)bo - a.y};
    for (int k = 0; k < 4; k++)
    {
        if (p[k] == 0)
        {
            if (q[k] < 0) return false;
            continue;
        }
        const double s = q[k] / p[k];
        if (p[k] < 0)
            lo = std::max(lo, s);
        else
            hi = std::min(hi, s);
        if (lo > hi) return false;
    }
    return true;
}

// Even-odd crossings right of c of the polygon's edges, by the cutter's inside rule.
int CrossingsOf(const std::vector<POINT>& f, POINT c)
{
    int crossings = 0;
    for (size_t i = 0; i < f.size(); i++) crossings += esInkCutter::CrossesRightOf(f[i], f[(i + 1) % f.size()], c);
    return crossings;
}

int ParityOf(const Polygons& figures, POINT c)
{
    int n = 0;
    for (const std::vector<POINT>& f : figures) n += CrossingsOf(f, c);
    return n & 1;
}

// The points of f from first to last going forwards, both included.
std::vector<POINT> Stretch(const std::vector<POINT>& f, size_t first, size_t last)
{
    std::vector<POINT> out;
    for (size_t i = first;; i = (i + 1) % f.size())
    {
        out.push_back(f[i]);
        if (i == last) break;
    }
    return out;
}

// The corners outside the window, sorted.
std::vector<std::pair<LONG, LONG>> CornersOutside(const Polygons& figures, long long l, long long t, long long r, long long b)
{
    std::vector<std::pair<LONG, LONG>> out;
    for (const std::vector<POINT>& f : figures)
        for (const POINT& p : f)
            if (p.x < l || p.x > r || p.y < t || p.y > b) out.emplace_back(p.x, p.y);
    std::sort(out.begin(), out.end());
    return out;
}

// 1 when corner i lies at least a unit off the line through its neighbours: a closed polygon's
// path drops its first corner otherwise.
bool IsClearCorner(const std::vector<POINT>& f, size_t i)
{
    const size_t n = f.size();
    const POINT a = f[(i + n - 1) % n], p = f[i], b = f[(i + 1) % n];
    const double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
    const double cross = dx * ((double)p.y - a.y) - dy * ((double)p.x - a.x);
    return cross * cross >= dx * dx + dy * dy;
}

// The polygon from a clear corner on, so that the path keeps every corner; as it is when it
// has none.
void StartAtClearCorner(std::vector<POINT>& f)
{
    if (f.size() <= 3 || IsClearCorner(f, 0)) return;
    for (size_t i = 1; i < f.size(); i++)
        if (IsClearCorner(f, i))
        {
            std::rotate(f.begin(), f.begin() + (std::ptrdiff_t)i, f.end());
            return;
        }
}

size_t Forward(size_t i, size_t n, size_t by)
{
    return (i + by) % n;
}
} // namespace

bool esEraserArea::Take(const esShapePath& area)
{
    bool straight = true;
    m_figures = FiguresOf(esInkCutter::OutlineOf(area), &straight);
    if (!straight) m_figures.clear();
    return straight;
}

void esEraserArea::TakePolygon(const std::vector<POINT>& polygon)
{
    m_figures.assign(1, polygon);
    if (m_figures[0].size() > 1 && Same(m_figures[0].front(), m_figures[0].back())) m_figures[0].pop_back();
}

esShapePath* esEraserArea::Unite(const std::vector<POINT>& piece)
{
    if (piece.size() < 3) return nullptr;
    if (esShapePath* local = UniteLocal(piece)) return local;
    return UniteWhole(piece);
}

esShapePath* esEraserArea::UniteWhole(const std::vector<POINT>& piece)
{
    esShapePath* united = UniteInKernel(m_figures, piece);
    if (united && !Take(*united))
    {
        delete united;
        return nullptr;
    }
    return united;
}

bool esEraserArea::FindSplit(const Window& w, Split& split, std::vector<char>& near) const
{
    // 0: far from the window, 1: wholly near, 2: split (at most one figure).
    near.assign(m_figures.size(), 0);
    int touched = 0, splits = 0;
    for (size_t fi = 0; fi < m_figures.size(); fi++)
    {
        const std::vector<POINT>& f = m_figures[fi];
        const size_t n = f.size();
        size_t touching = 0, runs = 0, lastTouching = 0;
        for (size_t k = 0; k < n; k++)
        {
            const bool t = EdgeTouches(f[k], f[(k + 1) % n], w.left, w.top, w.right, w.bottom);
            if (!t) continue;
            touching++;
            if (!EdgeTouches(f[(k + n - 1) % n], f[k], w.left, w.top, w.right, w.bottom))
            {
                runs++;
                split.first = k;
            }
            // The run's last edge: the next one stays clear (a run may wrap past the start).
            if (!EdgeTouches(f[(k + 1) % n], f[(k + 2) % n], w.left, w.top, w.right, w.bottom)) lastTouching = k;
        }
        if (!touching) continue;
        touched++;
        near[fi] = touching == n ? 1 : 2;
        if (touching == n) continue;
        if (runs != 1 || ++splits > 1) return false;
        split.figure = fi;
        // The run's edges are first..lastTouching: its points first..lastTouching + 1.
        split.last = (lastTouching + 1) % n;
    }
    if (!touched) return false;
    if (!splits)
    {
        split.figure = m_figures.size();
        return true;
    }
    // The chord closing the near stretch must stay clear of the window, where the footprint
    // could change it: the stretch grows until it does.
    const std::vector<POINT>& f = m_figures[split.figure];
    const size_t n = f.size();
    for (int tries = 0; tries < kChordTries; tries++)
    {
        const size_t farEdges = (split.first + n - split.last) % n;
        if (farEdges < 2) return false;
        if (!SegmentMeetsBox(f[split.last], f[split.first], w.left, w.top, w.right, w.bottom)) return true;
        if (farEdges < 4) return false;
        split.first = (split.first + n - 1) % n;
        split.last = Forward(split.last, n, 1);
    }
    return false;
}

esShapePath* esEraserArea::UniteLocal(const std::vector<POINT>& piece)
{
    if (EdgeCount(m_figures) < kLocalFrom) return nullptr;
    Window w{piece[0].x, piece[0].y, piece[0].x, piece[0].y};
    for (const POINT& p : piece)
        w = Window{std::min<long long>(w.left, p.x), std::min<long long>(w.top, p.y), std::max<long long>(w.right, p.x),
                   std::max<long long>(w.bottom, p.y)};
    w = Window{w.left - kMargin, w.top - kMargin, w.right + kMargin, w.bottom + kMargin};
    Split split;
    std::vector<char> near;
    if (!FindSplit(w, split, near)) return nullptr;
    Polygons local;
    for (size_t fi = 0; fi < m_figures.size(); fi++)
        if (near[fi] == 1) local.push_back(m_figures[fi]);
    if (split.figure < m_figures.size()) local.push_back(Stretch(m_figures[split.figure], split.first, split.last));
    // What was left out must not change which side of the outline the window lies on: then the
    // local operand and the whole area agree everywhere the footprint reaches.
    if (ParityOf(local, piece[0]) != ParityOf(m_figures, piece[0])) return nullptr;
    std::unique_ptr<esShapePath> united(UniteInKernel(local, piece));
    if (!united) return nullptr;
    bool straight = true;
    const Polygons done = FiguresOf(esInkCutter::OutlineOf(*united), &straight);
    // Beyond the footprint's reach the union keeps the operand's corners exactly; where the
    // kernel's nearness rules moved one (the chord ran close to a corner), the whole area goes.
    if (!straight || CornersOutside(done, w.left, w.top, w.right, w.bottom) != CornersOutside(local, w.left, w.top, w.right, w.bottom))
        return nullptr;
    Polygons out;
    if (!Stitch(done, split, out)) return nullptr;
    for (size_t fi = 0; fi < m_figures.size(); fi++)
        if (near[fi] == 0) out.push_back(std::move(m_figures[fi]));
    m_local++;
    return Publish(std::move(out));
}

bool esEraserArea::Stitch(const Polygons& local, const Split& split, Polygons& out) const
{
    out = local;
    if (split.figure >= m_figures.size()) return true;
    // The chord runs from the stretch's last point to its first; the union keeps it whole (it
    // lies outside the footprint) or the stitch fails.
    const std::vector<POINT>& f = m_figures[split.figure];
    const POINT a = f[split.last], b = f[split.first];
    size_t found = 0, fig = 0, at = 0;
    bool forward = true;
    for (size_t g = 0; g < out.size(); g++)
        for (size_t k = 0; k < out[g].size(); k++)
        {
            const POINT p = out[g][k], q = out[g][(k + 1) % out[g].size()];
            const bool fw = Same(p, a) && Same(q, b), bw = Same(p, b) && Same(q, a);
            if (!fw && !bw) continue;
            found++;
            fig = g;
            at = k;
            forward = fw;
        }
    if (found != 1 || out[fig].size() < 3) return false;
    // The far stretch's inner points, from the chord's start to its end as the result runs.
    std::vector<POINT> inner;
    const size_t n = f.size();
    for (size_t i = Forward(split.last, n, 1); i != split.first; i = Forward(i, n, 1)) inner.push_back(f[i]);
    if (!forward) std::reverse(inner.begin(), inner.end());
    std::vector<POINT>& g = out[fig];
    g.insert(g.begin() + (std::ptrdiff_t)(at + 1), inner.begin(), inner.end());
    return true;
}

esShapePath* esEraserArea::Publish(Polygons&& figures)
{
    auto* path = new esShapePath();
    for (std::vector<POINT>& f : figures)
    {
        if (f.size() < 2) continue;
        StartAtClearCorner(f);
        // Closed by its first point for the path, without a copy of the polygon.
        f.push_back(f.front());
        auto* list = new esSegList();
        list->Append(new esSegGon(f.data(), (int)f.size(), nullptr));
        f.pop_back();
        path->AddSegListEx(list);
    }
    if (!path->IsEmpty()) path->ConnectClose();
    m_figures = std::move(figures);
    return path;
}
