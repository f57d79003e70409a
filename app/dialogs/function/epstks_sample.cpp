// The curve samplers: the 0.01 grid, midpoints, jumps and domain edges.
#include "app/dialogs/function/epstks.h"
#include "base/znocopy.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

#include "document/plots/esaxismetric.h"
#include "document/plots/esexpress.h"
#include "document/plots/esparams.h"
#include "document/plots/esparamsheet.h"

namespace stks_sample
{
// Hostile ranges (10^300 wide) must still end: no call takes more grid samples than this, and no
// bisection more halvings than a double has bits.
const long kMaxSamples = 1000000;
const int kMaxHalvings = 80;
const double kNarrow = 1e-5;
// The parametric step may double while the curve stands still; it stops at this factor.
const long long kMaxStepFactor = 1LL << 16;

inline bool Finite(double v)
{
    return std::isfinite(v);
}

// The metric's range rectangle holds the mapped point (tested back in axis steps, so that a
// negative scale works too).
bool InRangeRect(const esAxisMetric* m, const tag_POINTD& p)
{
    if (!Finite(p.x) || !Finite(p.y)) return false;
    if (m->sx == 0 || m->sy == 0) return false;
    const double x = p.x / m->sx + m->x0;
    const double y = p.y / m->sy + m->y0;
    return x >= m->xmin && x <= m->xmax && y >= m->ymin && y <= m->ymax;
}

inline bool Evaluate(esExpress* e, esParams* params, double& value)
{
    if (!e->CalculateProc(params)) return false;
    value = e->result;
    // A value that overflowed (1/0, 10^400) is a domain edge, never a point.
    return Finite(value);
}

// Collects a curve's open piece in one array and hands the array to the piece when the curve
// breaks or sampling ends: the storage rules of a piece (a point within 0.001 of the last one on
// both axes is dropped, points mode never breaks), with one allocation per piece sized from the
// grid samples still to come instead of a copy per block of 256.
class Builder
{
public:
    // t: the sampler's current parameter; the estimate of what is left reads it and the step.
    Builder(epStksCurve& curve, const double* t, double t1, const int* step)
        : curve(curve), pointsMode(curve.pointsMode), t(t), t1(t1), step(step)
    {
    }
    ~Builder() { delete[] buf; }
    Z_NO_COPY(Builder);

    bool PointsMode() const { return pointsMode != 0; }
    void Break()
    {
        if (pointsMode || broken) return;
        Flush();
        broken = true;
    }
    // Inline always: the sampler's steady loop adds two points per step.
    [[gnu::always_inline]] void AddPoint(tag_POINTD p)
    {
        if (broken)
            Start();
        else if (std::fabs(p.x - buf[n - 1].x) < 0.001 && std::fabs(p.y - buf[n - 1].y) < 0.001)
            return;
        if (n == cap) Grow();
        // Stored and later read one coordinate at a time, as the sampler computes them.
        buf[n].x = p.x;
        buf[n].y = p.y;
        ++n;
    }
    // 0 when the curve is broken (an open piece always has a point).
    [[gnu::always_inline]] bool GetLastPoint(tag_POINTD& p) const
    {
        if (broken) return false;
        p = buf[n - 1];
        return true;
    }
    // Ends sampling: the open piece joins the curve.
    void Finish()
    {
        if (n > 0) Flush();
        broken = true;
    }

private:
    void Start()
    {
        broken = false;
        // Two points per grid step (the sample and an accepted midpoint) and a few for edges.
        double rest = *step > 0 ? (t1 - *t) * 100 / *step : 0;
        if (!(rest > 0)) rest = 0;
        if (rest > kFirstBlock / 2) rest = kFirstBlock / 2;
        cap = 2 * (int)rest + 16;
        buf = new tag_POINTD[cap];
        n = 0;
    }
    void Grow()
    {
        const int grown = 2 * cap;
        tag_POINTD* more = new tag_POINTD[grown];
        std::memcpy(more, buf, sizeof(tag_POINTD) * n);
        delete[] buf;
        buf = more;
        cap = grown;
    }
    void Flush()
    {
        epStks* piece = new epStks;
        if (pointsMode) piece->SetCurveType(ES_CURVE_POINTS);
        if (cap > 2 * n + 256)
        {
            // A short piece of a long range gives back what the estimate reserved.
            tag_POINTD* exact = new tag_POINTD[n];
            std::memcpy(exact, buf, sizeof(tag_POINTD) * n);
            delete[] buf;
            buf = exact;
            cap = n;
        }
        piece->points = buf;
        piece->count = n;
        piece->capacity = cap;
        piece->Touch();
        curve.Append(piece);
        buf = nullptr;
        n = cap = 0;
    }

    // The first reservation holds at most about this many points (64 KB, well below the size
    // that the allocator maps page by page), so that a curve broken into many short pieces stays
    // cheap; longer pieces double.
    static const int kFirstBlock = 4096;

    epStksCurve& curve;
    const int pointsMode;
    const double* t;
    const double t1;
    const int* step;
    bool broken = true;
    tag_POINTD* buf = nullptr;
    int n = 0;
    int cap = 0;
};

// The parametric sampler's step control while a refinement accepts its midpoint.
struct Adaptive
{
    int* step;
    int maxStep;
};

// Between two valid samples A (the curve's last point, at lo) and B (at hi): adds midpoints,
// or breaks the curve at a jump. mid(g, M) evaluates and maps under the midpoint rule.
// first: the midpoint of lo and hi when the caller evaluated it already (firstOk its rule).
template <class Mid>
void Refine(Builder& c, double lo, double hi, tag_POINTD a, tag_POINTD b, Mid mid, Adaptive* adapt,
            const tag_POINTD* first = nullptr, bool firstOk = false)
{
    const tag_POINTD a0 = a, b0 = b;
    for (int i = 0; i < kMaxHalvings; ++i)
    {
        const double g = (lo + hi) / 2;
        tag_POINTD m;
        bool ok;
        if (i == 0 && first)
        {
            m = *first;
            ok = firstOk;
        }
        else
            ok = mid(g, m);
        if (!ok)
        {
            c.Break();
            return;
        }
        const int r = epStksTestMidpoint(a, m, b);
        if (r == 0)
        {
            if (adapt && !c.PointsMode())
            {
                const double d = esSeqs::dist(a0, b0);
                if (d < 0.001)
                {
                    if (*adapt->step <= adapt->maxStep / 2) *adapt->step *= 2;
                }
                else if (d > 0.01)
                {
                    if (*adapt->step >= 2) *adapt->step /= 2;
                    c.AddPoint(m);
                }
                return;
            }
            c.AddPoint(m);
            return;
        }
        if (std::fabs(hi - lo) < kNarrow || g == lo || g == hi) break;
        if (r < 0)
        {
            a = m;
            lo = g;
        }
        else
        {
            b = m;
            hi = g;
        }
    }
    // A jump: the old piece ends at its side, the new one starts at the other.
    c.AddPoint(a);
    c.Break();
    c.AddPoint(b);
}

// Bisects between a parameter in state `state` and one in another state; adds the point at the
// last parameter still in that state when the valid end moved.
template <class State>
void FindEdge(Builder& c, double validT, double otherT, int state, State stateAt)
{
    bool moved = false;
    tag_POINTD edge{0, 0};
    for (int i = 0; i < kMaxHalvings && std::fabs(validT - otherT) >= kNarrow; ++i)
    {
        const double g = (validT + otherT) / 2;
        if (g == validT || g == otherT) break;
        tag_POINTD p;
        if (stateAt(g, p) == state)
        {
            validT = g;
            edge = p;
            moved = true;
        }
        else
            otherT = g;
    }
    if (moved) c.AddPoint(edge);
}

// The grid of epStksNextStep. Once t is a grid value k / 100 with |k| below 2^50, t * 100
// rounds back to k exactly, so the index is carried on instead of rounding t again: the same
// values without a rounding call per sample.
class Grid
{
public:
    double Next(double t, int n)
    {
        if (exact)
            k += n;
        else
            k = n + std::round(t * 100);
        exact = std::fabs(k) < kExactBelow;
        return k / 100;
    }
    // The caller moved t off the grid.
    void Leave() { exact = false; }

private:
    static constexpr double kExactBelow = 1125899906842624.0; // 2^50
    double k = 0;
    bool exact = false;
};

// One curve along t from t0 to t1. eval(t, P) -> 1 valid, 2 invalid (full rule); mid(t, P) the
// midpoint rule; pair(t, g, P, midOk, M) is eval at t and mid at g in one pass, used when the
// refinement will want the midpoint g if t is valid; quad(ts, P, states) two such steps, ts
// holding t, its midpoint, the next sample and its midpoint, states 1 or 2 for the samples and
// the midpoint rule's 1 or 0 for the midpoints (not called with the adaptive step or an exact
// last sample). lastExact: the last sample is t1 itself (parametric).
template <class Eval, class Mid, class Pair, class Quad>
void SampleOne(epStksCurve& curve, double t0, double t1, int* step, int maxStep, bool lastExact, Eval eval, Mid mid,
               Pair pair, Quad quad, bool adaptive)
{
    Adaptive adapt{step, maxStep};
    bool havePrev = false;
    int prevState = 0;
    double tPrev = t0;
    double t = t0;
    Builder c(curve, &t, t1, step);
    Grid grid;
    // Without the adaptive step, most steps go one way: both samples valid and the midpoint
    // accepted at once. Those run through the loop below; any other sample leaves it and is taken
    // again by the full step (its evaluation repeated, which gives the same values).
    const bool steady = !adaptive && !lastExact;
    for (long n = 0; n < kMaxSamples && t <= t1; ++n)
    {
        if (steady && havePrev && prevState == 1)
        {
            bool ended = false;
            for (;;)
            {
                tag_POINTD a;
                if (!c.GetLastPoint(a)) break;
                Grid ahead = grid;
                const double u = ahead.Next(t, *step);
                if (u > t && n + 1 < kMaxSamples && u <= t1)
                {
                    // Two steps in one pass: t with its midpoint, then u with its own.
                    const double ts[4] = {t, (tPrev + t) / 2, u, (t + u) / 2};
                    tag_POINTD q[4] = {};
                    int st[4];
                    quad(ts, q, st);
                    if (st[0] != 1 || !st[1] || epStksTestMidpoint(a, q[1], q[0]) != 0) break;
                    c.AddPoint(q[1]);
                    c.AddPoint(q[0]);
                    tPrev = t;
                    grid = ahead;
                    t = u;
                    ++n;
                    if (!c.GetLastPoint(a) || st[2] != 1 || !st[3] || epStksTestMidpoint(a, q[3], q[2]) != 0) break;
                    c.AddPoint(q[3]);
                    c.AddPoint(q[2]);
                    tPrev = t;
                    const double next = grid.Next(t, *step);
                    if (!(next > t) || !(n + 1 < kMaxSamples) || !(next <= t1))
                    {
                        ended = true;
                        break;
                    }
                    t = next;
                    ++n;
                    continue;
                }
                // The last step before t1 goes the full way.
                break;
            }
            if (ended) break;
        }
        tag_POINTD p, a, m{0, 0};
        const bool refining = havePrev && prevState == 1 && c.GetLastPoint(a);
        bool midOk = false;
        const int state = refining ? pair(t, (tPrev + t) / 2, p, midOk, m) : eval(t, p);
        if (havePrev)
        {
            if (state == 1 && prevState == 1)
            {
                if (refining) Refine(c, tPrev, t, a, p, mid, adaptive ? &adapt : nullptr, &m, midOk);
            }
            else if (state != prevState)
            {
                if (state == 1)
                    FindEdge(c, t, tPrev, 1, eval);
                else
                    FindEdge(c, tPrev, t, 1, eval);
            }
        }
        if (state == 1)
            c.AddPoint(p);
        else
            c.Break();
        havePrev = true;
        prevState = state;
        tPrev = t;
        if (lastExact && t == t1) break;
        double next = grid.Next(t, *step);
        if (lastExact && next > t1)
        {
            next = t1;
            grid.Leave();
        }
        // A step lost in the magnitude of t (t near 10^300) would never move on.
        if (!(next > t)) break;
        t = next;
    }
    c.Finish();
}

// The equation samplers: four branches, one per root place.
template <class Roots>
void SampleBranches(epStksBranches& br, double t0, double t1, Roots roots)
{
    // roots(t, states[4], points[4]) fills each branch's state (0 invalid) and mapped point.
    int prev[4] = {0, 0, 0, 0};
    bool havePrev = false;
    double tPrev = t0;
    double t = t0;
    const int one = 1;
    const int branches = br.count < 4 ? br.count : 4;
    std::unique_ptr<Builder> builders[4];
    for (int i = 0; i < branches; ++i)
        builders[i].reset(new Builder(*br.curves[i], &t, t1, &one));
    Grid grid;
    for (long n = 0; n < kMaxSamples && t <= t1; ++n)
    {
        int cur[4];
        tag_POINTD pts[4];
        roots(t, cur, pts);
        for (int i = 0; i < branches; ++i)
        {
            Builder& c = *builders[i];
            auto stateAt = [&](double g, tag_POINTD& p) {
                int s[4];
                tag_POINTD q[4];
                roots(g, s, q);
                p = q[i];
                return s[i];
            };
            if (havePrev)
            {
                tag_POINTD a;
                if (cur[i] && cur[i] == prev[i])
                {
                    if (c.GetLastPoint(a))
                    {
                        const int want = cur[i];
                        Refine(c, tPrev, t, a, pts[i],
                               [&](double g, tag_POINTD& m) { return stateAt(g, m) == want; }, nullptr);
                    }
                }
                else if (cur[i] != prev[i])
                {
                    if (prev[i])
                    {
                        FindEdge(c, tPrev, t, prev[i], stateAt);
                        if (cur[i]) c.Break();
                    }
                    if (cur[i]) FindEdge(c, t, tPrev, cur[i], stateAt);
                }
            }
            if (cur[i])
                c.AddPoint(pts[i]);
            else
                c.Break();
            prev[i] = cur[i];
        }
        havePrev = true;
        tPrev = t;
        const double next = grid.Next(t, 1);
        if (!(next > t)) break;
        t = next;
    }
    for (int i = 0; i < branches; ++i)
        builders[i]->Finish();
}
} // namespace stks_sample

BOOL epStksSet::SampleExplicitCurve(esExpress* expr, esParams* params, esAxisMetric* metric)
{
    using namespace stks_sample;
    if (!expr || !params || !metric) return FALSE;
    const int which = params->GetAxisType() & 1;
    double t0, t1, vmin, vmax;
    if (!metric->GetRange(which, t0, t1, vmin, vmax)) return FALSE;
    int step = metric->GetStep();
    if (!Finite(t0) || !Finite(t1) || step <= 0) return FALSE;
    expr->RemoveSimpleBrecks();
    auto eval = [&](double t, tag_POINTD& p) {
        params->SetVar(which, t, metric);
        double v;
        if (!Evaluate(expr, params, v) || v < vmin || v > vmax) return 2;
        p = metric->GetOutPoint(t, which, v);
        return 1;
    };
    auto mid = [&](double t, tag_POINTD& p) { return eval(t, p) == 1; };
    // The value in range, mapped: state 1, else 2.
    auto place = [&](double t, double v, tag_POINTD& p) {
        if (!Finite(v) || v < vmin || v > vmax) return 2;
        p = metric->GetOutPoint(t, which, v);
        return 1;
    };
    const double unit = which ? metric->ux : metric->uy;
    auto pair = [&](double t, double g, tag_POINTD& p, bool& midOk, tag_POINTD& m) {
        double v[2];
        const int ok = expr->CalculatePair(params, which, t * unit, g * unit, v);
        if (ok == 3) [[likely]]
        {
            midOk = place(g, v[1], m) == 1;
            return place(t, v[0], p);
        }
        midOk = (ok & 2) && place(g, v[1], m) == 1;
        return (ok & 1) ? place(t, v[0], p) : 2;
    };
    auto quad = [&](const double* ts, tag_POINTD* q, int* st) {
        const double values[4] = {ts[0] * unit, ts[1] * unit, ts[2] * unit, ts[3] * unit};
        double v[4];
        const int ok = expr->CalculateLanes(params, which, 4, values, v);
        for (int i = 0; i < 4; ++i)
        {
            const int state = (ok >> i) & 1 ? place(ts[i], v[i], q[i]) : 2;
            st[i] = i & 1 ? state == 1 : state;
        }
    };
    epStksCurve* c = new epStksCurve;
    c->pointsMode = metric->IsPointsMode();
    SampleOne(*c, t0, t1, &step, step, false, eval, mid, pair, quad, false);
    return PushRaw(c);
}

BOOL epStksSet::SampleSinglePoint(int index, esExpress* expr, esParams* params, esAxisMetric* metric)
{
    using namespace stks_sample;
    if (!expr || !params || !metric) return FALSE;
    const int which = params->GetAxisType() & 1;
    double t0, t1, vmin, vmax;
    if (!metric->GetRange(which, t0, t1, vmin, vmax)) return FALSE;
    const double t = t0 + (double)index * metric->GetStep() / 100;
    if (!Finite(t) || t < t0 || t > t1) return FALSE;
    expr->RemoveSimpleBrecks();
    params->SetVar(which, t, metric);
    double v;
    epStksCurve* c = new epStksCurve;
    c->pointsMode = 1;
    if (Evaluate(expr, params, v) && v >= vmin && v <= vmax) c->AddPoint(metric->GetOutPoint(t, which, v));
    return PushRaw(c);
}

BOOL epStksSet::SamplePolarCurve(esExpress* expr, double t0, double t1, esParams* params, esAxisMetric* metric)
{
    using namespace stks_sample;
    if (!expr || !params || !metric) return FALSE;
    int step = metric->GetStep();
    if (!Finite(t0) || !Finite(t1) || t0 > t1 || step <= 0) return FALSE;
    const int which = params->GetAxisType() & 1;
    expr->RemoveSimpleBrecks();
    auto calc = [&](double t, tag_POINTD& p) {
        params->SetVar(which, t);
        double v;
        if (!Evaluate(expr, params, v)) return false;
        p = which ? metric->GetOutPointPE(v, t) : metric->GetOutPointPE(t, v);
        return Finite(p.x) && Finite(p.y);
    };
    auto eval = [&](double t, tag_POINTD& p) { return calc(t, p) && InRangeRect(metric, p) ? 1 : 2; };
    auto place = [&](double t, double v, tag_POINTD& p) {
        if (!Finite(v)) return false;
        p = which ? metric->GetOutPointPE(v, t) : metric->GetOutPointPE(t, v);
        return Finite(p.x) && Finite(p.y);
    };
    auto pair = [&](double t, double g, tag_POINTD& p, bool& midOk, tag_POINTD& m) {
        double v[2];
        const int ok = expr->CalculatePair(params, which, t, g, v);
        midOk = (ok & 2) && place(g, v[1], m);
        return (ok & 1) && place(t, v[0], p) && InRangeRect(metric, p) ? 1 : 2;
    };
    auto quad = [&](const double* ts, tag_POINTD* q, int* st) {
        double v[4];
        const int ok = expr->CalculateLanes(params, which, 4, ts, v);
        for (int i = 0; i < 4; ++i)
        {
            const bool placed = ((ok >> i) & 1) && place(ts[i], v[i], q[i]);
            st[i] = i & 1 ? placed : (placed && InRangeRect(metric, q[i]) ? 1 : 2);
        }
    };
    epStksCurve* c = new epStksCurve;
    c->pointsMode = metric->IsPointsMode();
    SampleOne(*c, t0, t1, &step, step, false, eval, calc, pair, quad, false);
    return PushRaw(c);
}

BOOL epStksSet::SampleParametricCurve(BOOL polar, esExpress* xExpr, esExpress* yExpr, esParams* xParams,
                                      esParams* yParams, double t0, double t1, esAxisMetric* metric)
{
    using namespace stks_sample;
    if (!xExpr || !yExpr || !xParams || !yParams || !metric) return FALSE;
    int step = metric->GetStep();
    if (!Finite(t0) || !Finite(t1) || t0 > t1 || step <= 0) return FALSE;
    const long long cap = std::min<long long>((long long)step * kMaxStepFactor, INT_MAX);
    xExpr->RemoveSimpleBrecks();
    yExpr->RemoveSimpleBrecks();
    auto calc = [&](double t, tag_POINTD& p) {
        xParams->SetVar(1, t);
        yParams->SetVar(1, t);
        double xv, yv;
        if (!Evaluate(xExpr, xParams, xv) || !Evaluate(yExpr, yParams, yv)) return false;
        p = polar ? metric->GetOutPointPE(xv, yv) : metric->GetOutPointXY(xv, yv);
        return Finite(p.x) && Finite(p.y);
    };
    auto eval = [&](double t, tag_POINTD& p) { return calc(t, p) && InRangeRect(metric, p) ? 1 : 2; };
    auto place = [&](double xv, double yv, tag_POINTD& p) {
        if (!Finite(xv) || !Finite(yv)) return false;
        p = polar ? metric->GetOutPointPE(xv, yv) : metric->GetOutPointXY(xv, yv);
        return Finite(p.x) && Finite(p.y);
    };
    auto pair = [&](double t, double g, tag_POINTD& p, bool& midOk, tag_POINTD& m) {
        double xv[2], yv[2];
        const int ok = xExpr->CalculatePair(xParams, 1, t, g, xv) & yExpr->CalculatePair(yParams, 1, t, g, yv);
        midOk = (ok & 2) && place(xv[1], yv[1], m);
        return (ok & 1) && place(xv[0], yv[0], p) && InRangeRect(metric, p) ? 1 : 2;
    };
    epStksCurve* c = new epStksCurve;
    c->pointsMode = metric->IsPointsMode();
    // The adaptive step never takes two steps at once.
    auto quad = [](const double*, tag_POINTD*, int*) {};
    SampleOne(*c, t0, t1, &step, (int)cap, true, eval, calc, pair, quad, true);
    return PushRaw(c);
}

BOOL epStksSet::SampleImplicitCurve(esParamSheet* sheet, esParams* params, esAxisMetric* metric)
{
    using namespace stks_sample;
    if (!sheet || !params || !metric) return FALSE;
    const int which = sheet->GetInfo() == 4 ? 1 : 0;
    double t0, t1, vmin, vmax;
    if (!metric->GetRange(which, t0, t1, vmin, vmax)) return FALSE;
    if (!Finite(t0) || !Finite(t1)) return FALSE;
    epStksBranches br(4);
    SampleBranches(br, t0, t1, [&](double t, int* states, tag_POINTD* pts) {
        params->SetVar(which, t, metric);
        const DWORD code = sheet->Calculate(params, 0, metric);
        for (int i = 0; i < 4; ++i)
        {
            states[i] = (int)((code >> (8 * i)) & 0xFF);
            const double v = sheet->GetValue(i);
            if (states[i] && (!Finite(v) || v < vmin || v > vmax)) states[i] = 0;
            if (states[i]) pts[i] = metric->GetOutPoint(t, which, v);
        }
    });
    BOOL any = FALSE;
    for (int i = 0; i < br.count; ++i)
    {
        if (PushRaw(br.Release(i))) any = TRUE;
    }
    return any;
}

BOOL epStksSet::SampleCurveRange(esParamSheet* sheet, esParams* params, double a, double b, double c, double d,
                                 esAxisMetric* metric)
{
    using namespace stks_sample;
    if (!sheet || !params || !metric) return FALSE;
    const int which = sheet->GetInfo() == 4 ? 1 : 0;
    const double t0 = which ? a : c, t1 = which ? b : d;
    const double vmin = which ? c : a, vmax = which ? d : b;
    if (!Finite(t0) || !Finite(t1) || !Finite(vmin) || !Finite(vmax) || t1 < t0) return FALSE;
    epStksBranches br(4);
    SampleBranches(br, t0, t1, [&](double t, int* states, tag_POINTD* pts) {
        params->SetVar(which, t);
        const DWORD code = sheet->Calculate(params);
        for (int i = 0; i < 4; ++i)
        {
            states[i] = (int)((code >> (8 * i)) & 0xFF);
            const double v = sheet->GetValue(i);
            if (states[i] && (!Finite(v) || v < vmin || v > vmax)) states[i] = 0;
            if (!states[i]) continue;
            pts[i] = which ? metric->GetOutPointPE(t, v) : metric->GetOutPointPE(v, t);
            if (!InRangeRect(metric, pts[i])) states[i] = 0;
        }
    });
    for (int i = 0; i < br.count; ++i)
        PushRaw(br.Release(i));
    return raw != nullptr;
}
