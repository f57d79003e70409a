// The samplers against a plain reference: the same grid, midpoint rule, jump and edge bisection
// and point storage, written as directly as possible and evaluating through the tree walk. The
// fast samplers must give the very same points, bit for bit, piece for piece.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "app/dialogs/function/epstks.h"
#include "document/plots/esaxismetric.h"
#include "document/plots/esexpress.h"
#include "document/plots/esparams.h"
#include "document/plots/esparamsheet.h"

namespace
{
struct Piece
{
    // Either 0 for a line piece or ES_CURVE_POINTS for loose points, the two values RefCurve::Add
    // writes, so a sampled piece in any other form shows up as a type mismatch.
    int type = 0;
    std::vector<tag_POINTD> points;
};
// Curves in raw list order, each its pieces in chain order.
using Curves = std::vector<std::vector<Piece>>;

// Walks the raw list, not the display list, and copies the points out. The order of curves and of
// pieces is kept because ExpectSame pairs them by index. A set with a null raw list gives an empty
// result, which equals a reference that produced nothing.
Curves Snapshot(const epStksSet& set)
{
    Curves out;
    for (const epStksCurve* c = set.GetRaw(); c; c = c->next)
    {
        out.emplace_back();
        for (const epStks* p = c->first; p; p = p->next)
        {
            Piece piece;
            piece.type = p->GetCurveType();
            piece.points.assign(p->GetPoints(), p->GetPoints() + p->GetCount());
            out.back().push_back(piece);
        }
    }
    return out;
}

// The sizes are asserted before the loops index into want, so a missing curve, piece or point
// stops the comparison instead of reading past the end. The ASSERT macros leave just this helper;
// a test that calls it in a loop goes on with its next case.
void ExpectSame(const Curves& got, const Curves& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t c = 0; c < got.size(); ++c)
    {
        ASSERT_EQ(got[c].size(), want[c].size()) << "curve " << c;
        for (size_t p = 0; p < got[c].size(); ++p)
        {
            const Piece& a = got[c][p];
            const Piece& b = want[c][p];
            EXPECT_EQ(a.type, b.type) << "curve " << c << " piece " << p;
            ASSERT_EQ(a.points.size(), b.points.size()) << "curve " << c << " piece " << p;
            for (size_t i = 0; i < a.points.size(); ++i)
            {
                // Bits, so that -0 against 0 counts too.
                ASSERT_EQ(std::memcmp(&a.points[i], &b.points[i], sizeof(tag_POINTD)), 0)
                    << "curve " << c << " piece " << p << " point " << i << ": " << a.points[i].x << ", "
                    << a.points[i].y << " against " << b.points[i].x << ", " << b.points[i].y;
            }
        }
    }
}

// Two empty results also compare as equal. The tests check this count on the reference to make
// sure that a case really compares points.
size_t PointCount(const Curves& curves)
{
    size_t n = 0;
    for (const auto& c : curves)
    {
        for (const Piece& p : c)
            n += p.points.size();
    }
    return n;
}

// One curve as the reference builds it: pieces of points with the storage rules of a piece.
struct RefCurve
{
    bool pointsMode = false;
    // True at the start and after a break: the next Add then opens a new piece, and until then
    // Last has nothing to give.
    bool broken = true;
    std::vector<Piece> pieces;

    void Break()
    {
        // In points mode a break has no effect, so once the first piece is open every later point
        // goes into it, even across a pole or a gap.
        if (!pointsMode) broken = true;
    }
    void Add(tag_POINTD p)
    {
        // A piece is created only together with its first point, so pieces holds no empty entry.
        if (broken || pieces.empty())
        {
            pieces.emplace_back();
            pieces.back().type = pointsMode ? ES_CURVE_POINTS : 0;
            broken = false;
        }
        std::vector<tag_POINTD>& pts = pieces.back().points;
        // A point is dropped when both coordinates lie within 0.001 of the last stored point of
        // the same piece. After (1, 1), the point (1.0005, 1.0005) is dropped but (1.0005, 1.002)
        // is kept. The first point of a new piece has no predecessor and is stored in any case, so
        // the two sides of a break may lie close together.
        if (!pts.empty() && std::fabs(p.x - pts.back().x) < 0.001 && std::fabs(p.y - pts.back().y) < 0.001) return;
        pts.push_back(p);
    }
    // On false p is left as it was. The result is the last stored point, which can differ slightly
    // from the last sample if Add dropped that sample as a repeat.
    bool Last(tag_POINTD& p) const
    {
        if (broken || pieces.empty() || pieces.back().points.empty()) return false;
        p = pieces.back().points.back();
        return true;
    }
};

double Dist(tag_POINTD a, tag_POINTD b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// h > 2|A - M|, then h > 2|M - B|, compared as squares.
int Midpoint(tag_POINTD a, tag_POINTD m, tag_POINTD b)
{
    // Here h is the distance from M to the middle of the chord AB; squaring turns the factor 2
    // into 4 and saves the roots. For A = (0, 0), M = (0.1, 0), B = (2, 10) the middle is (1, 5),
    // h squared is 25.81 and 4|A - M| squared is 0.04, so the result is -1: the jump lies between
    // M and B. A result of 1 puts it between A and M. If A and B coincide the result is 0, however
    // far away M is.
    const double hx = (a.x + b.x) / 2 - m.x, hy = (a.y + b.y) / 2 - m.y;
    const double h2 = hx * hx + hy * hy;
    if (h2 > 4 * ((a.x - m.x) * (a.x - m.x) + (a.y - m.y) * (a.y - m.y))) return -1;
    if (h2 > 4 * ((m.x - b.x) * (m.x - b.x) + (m.y - b.y) * (m.y - b.y))) return 1;
    return 0;
}

// Snaps t to whole hundredths, then goes n hundredths on: -5.003 with n = 1 gives (1 - 500) / 100
// = -4.99. Dividing a whole number by 100 each time keeps rounding errors from adding up along the
// grid. For a very large t the added n is lost and the result does not exceed t, which is why the
// callers test for progress.
double Next(double t, int n)
{
    return (n + std::round(t * 100)) / 100;
}

// False covers both a failed evaluation and an infinite or NaN result, so the callers may compare
// v with a range only after true. After a failed evaluation v is not written.
bool Calc(esExpress* e, esParams* params, double& v)
{
    if (!e->CalculateTree(params)) return false;
    v = e->result;
    return std::isfinite(v);
}

// A sample: its state (0 none, 1 valid, other codes per root) and mapped point.
struct Sample
{
    int state = 0;
    // Only meaningful together with a valid state. Some callers leave it at the origin for a
    // rejected sample, others leave the rejected point in it.
    tag_POINTD p{0, 0};
};

// The refinement between two valid samples of one branch. step/maxStep: the parametric
// sampler's adaptive step, null for the others.
template <class Mid>
void Refine(RefCurve& c, double lo, double hi, tag_POINTD a, tag_POINTD b, Mid mid, int* step, int maxStep)
{
    // The loop narrows a and b, but the decision about the step measures how far apart the two
    // original samples were.
    const tag_POINTD a0 = a, b0 = b;
    // The width test below normally ends this long before 80 rounds: an interval of 0.01 falls
    // under 1e-5 after ten halvings (0.01 / 1024 = 0.0000098). The count bounds the work for very
    // wide intervals.
    for (int i = 0; i < 80; ++i)
    {
        const double g = (lo + hi) / 2;
        tag_POINTD m;
        if (!mid(g, m))
        {
            // The curve has a gap between two valid samples. Nothing is added here; the break
            // makes the caller's next Add open a new piece.
            c.Break();
            return;
        }
        const int r = Midpoint(a, m, b);
        if (r == 0)
        {
            if (step && !c.pointsMode)
            {
                // The adaptive rule compares mapped distances. Under 0.001 the curve hardly moves,
                // so the step doubles as long as it stays within maxStep; above 0.01 the step is
                // halved, but not below 1, and the middle point is stored. In between, the step
                // stays and the middle point is not stored.
                const double d = Dist(a0, b0);
                if (d < 0.001)
                {
                    if (*step <= maxStep / 2) *step *= 2;
                }
                else if (d > 0.01)
                {
                    if (*step >= 2) *step /= 2;
                    c.Add(m);
                }
                return;
            }
            // Without the adaptive step, or in points mode, an accepted middle point is stored, so
            // a smooth interval gains at most one point between its two samples.
            c.Add(m);
            return;
        }
        // The middle is still rejected although the interval is as narrow as it gets, so this is a
        // jump. The comparisons with lo and hi catch large parameters, where neighbouring doubles
        // lie further apart than 1e-5 and halving no longer moves g.
        if (std::fabs(hi - lo) < 1e-5 || g == lo || g == hi) break;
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
    // The old piece ends on the near side of the jump and a new one starts on the far side. The
    // break must stand between the two calls, or a line would be drawn across the jump. In points
    // mode it does nothing, and both points join the same piece.
    c.Add(a);
    c.Break();
    c.Add(b);
}

// Bisects between a parameter that has the wanted state and one that has not, and stores the last
// point found that still has it. The valid end may be the larger or the smaller parameter, so one
// function serves for entering and leaving. For sqrt(x+0.005), validT = 0 and otherT = -0.01 close
// in on -0.005. If no probe has the state, nothing is stored: the valid sample itself is added by
// the caller.
template <class At>
void Edge(RefCurve& c, double validT, double otherT, int state, At at)
{
    bool moved = false;
    tag_POINTD edge{0, 0};
    for (int i = 0; i < 80 && std::fabs(validT - otherT) >= 1e-5; ++i)
    {
        const double g = (validT + otherT) / 2;
        if (g == validT || g == otherT) break;
        const Sample s = at(g);
        if (s.state == state)
        {
            validT = g;
            edge = s.p;
            moved = true;
        }
        else
            otherT = g;
    }
    if (moved) c.Add(edge);
}

// Explicit, polar and parametric: one curve, states 1 and 2.
template <class At, class Mid>
RefCurve One(bool pointsMode, double t0, double t1, int step, int maxStep, bool lastExact, bool adaptive, At at,
             Mid mid)
{
    // Each new sample is compared with the one before it. Two valid samples are refined, a change
    // of state is bisected, and only then is the sample itself added. This order keeps the points
    // of a piece in order of the parameter.
    RefCurve c;
    c.pointsMode = pointsMode;
    Sample prev;
    bool havePrev = false;
    double tPrev = t0;
    double t = t0;
    // The count bounds the work for huge ranges. With NaN as either limit the comparison is false
    // and nothing is sampled.
    for (long n = 0; n < 1000000 && t <= t1; ++n)
    {
        const Sample s = at(t);
        if (havePrev)
        {
            tag_POINTD a;
            if (s.state == 1 && prev.state == 1)
            {
                // The refinement starts from the last stored point, not from prev.p, because Add
                // may have dropped prev.p as a repeat.
                if (c.Last(a)) Refine(c, tPrev, t, a, s.p, mid, adaptive ? &step : nullptr, maxStep);
            }
            else if (s.state != prev.state)
            {
                // On entry the invalid sample before has already broken the curve, so the edge
                // point becomes the first of a new piece. On exit the edge point closes the
                // current piece, and the Break below follows it.
                if (s.state == 1)
                    Edge(c, t, tPrev, 1, at);
                else
                    Edge(c, tPrev, t, 1, at);
            }
        }
        if (s.state == 1)
            c.Add(s.p);
        else
            c.Break();
        havePrev = true;
        prev = s;
        tPrev = t;
        if (lastExact && t == t1) break;
        double next = Next(t, step);
        // With lastExact the walk ends on t1 itself even if t1 is off the grid. From 0 with step 4
        // and t1 = 0.1 the samples are 0, 0.04, 0.08 and 0.1; without it the walk stops at 0.08.
        if (lastExact && next > t1) next = t1;
        // Ends the walk once t is so large that a step no longer changes it.
        if (!(next > t)) break;
        t = next;
    }
    return c;
}

// The equation samplers: four branches; roots(t, samples[4]).
template <class Roots>
std::vector<RefCurve> Branches(double t0, double t1, Roots roots)
{
    // Root slot i feeds curve i alone, so the branches of an equation are followed side by side
    // and stay separate curves even where their roots meet.
    std::vector<RefCurve> br(4);
    Sample prev[4];
    bool havePrev = false;
    double tPrev = t0;
    double t = t0;
    for (long n = 0; n < 1000000 && t <= t1; ++n)
    {
        Sample cur[4];
        roots(t, cur);
        for (int i = 0; i < 4; ++i)
        {
            RefCurve& c = br[i];
            // Solves for all four roots to read one of them. That is slow, but a bisection then
            // looks at exactly the same values as the grid samples do.
            auto at = [&](double g) {
                Sample s[4];
                roots(g, s);
                return s[i];
            };
            if (havePrev)
            {
                tag_POINTD a;
                if (cur[i].state && cur[i].state == prev[i].state)
                {
                    // The middle must carry the same root code as both ends. Any other code counts
                    // as a failed middle and breaks the branch, even if a root exists there.
                    const int want = cur[i].state;
                    if (c.Last(a))
                    {
                        Refine(
                            c, tPrev, t, a, cur[i].p,
                            [&](double g, tag_POINTD& m) {
                                const Sample s = at(g);
                                m = s.p;
                                return s.state == want;
                            },
                            nullptr, 0);
                    }
                }
                else if (cur[i].state != prev[i].state)
                {
                    // A code can change from one non-zero value straight to another. The old side
                    // is then bisected first, the break separates the two, and the bisection from
                    // the new side opens the next piece. If the root vanished, the Break further
                    // down does the separating.
                    if (prev[i].state)
                    {
                        Edge(c, tPrev, t, prev[i].state, at);
                        if (cur[i].state) c.Break();
                    }
                    if (cur[i].state) Edge(c, t, tPrev, cur[i].state, at);
                }
            }
            if (cur[i].state)
                c.Add(cur[i].p);
            else
                c.Break();
            prev[i] = cur[i];
        }
        havePrev = true;
        tPrev = t;
        // Equations advance by one hundredth whatever step the metric holds.
        const double next = Next(t, 1);
        if (!(next > t)) break;
        t = next;
    }
    return br;
}

bool InRect(const esAxisMetric& m, tag_POINTD p)
{
    // The zero check guards the divisions below, which take an output point back to axis units.
    // With a scale of 40 by -30 and the origin at (1, -2), the output point (40, -30) is (2, -1)
    // on the axes. Points on the border count as inside.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || m.sx == 0 || m.sy == 0) return false;
    const double x = p.x / m.sx + m.x0, y = p.y / m.sy + m.y0;
    return x >= m.xmin && x <= m.xmax && y >= m.ymin && y <= m.ymax;
}

// Raw list order: each non-empty curve goes to the head.
void Push(Curves& list, const RefCurve& c)
{
    // A curve without points leaves no entry, so a run with no valid sample gives an empty list
    // rather than a list with an empty curve.
    if (c.pieces.empty()) return;
    list.insert(list.begin(), c.pieces);
}

Curves RefExplicit(esExpress* e, esParams* params, const esAxisMetric& m)
{
    Curves out;
    // The lowest bit of the axis type tells which variable runs: 1 for y = f(x), 0 for x = f(y).
    // GetRange then delivers the range of that variable and the range allowed for the value.
    const int which = params->GetAxisType() & 1;
    double t0, t1, vmin, vmax;
    if (!m.GetRange(which, t0, t1, vmin, vmax) || m.GetStep() <= 0) return out;
    e->RemoveSimpleBrecks();
    auto at = [&](double t) {
        Sample s;
        params->SetVar(which, t, &m);
        double v;
        // The range test reads v only after Calc has succeeded. A failed evaluation and a value
        // out of range both give state 2, so passing from one to the other is not taken for an
        // edge.
        s.state = Calc(e, params, v) && v >= vmin && v <= vmax ? 1 : 2;
        if (s.state == 1) s.p = m.GetOutPoint(t, which, v);
        return s;
    };
    auto mid = [&](double t, tag_POINTD& p) {
        const Sample s = at(t);
        p = s.p;
        return s.state == 1;
    };
    // With adaptive off, Refine gets a null step, so the step stays fixed and the maxStep passed
    // here has no effect.
    Push(out, One(m.IsPointsMode(), t0, t1, m.GetStep(), m.GetStep(), false, false, at, mid));
    return out;
}

Curves RefPolar(esExpress* e, double t0, double t1, esParams* params, const esAxisMetric& m)
{
    Curves out;
    if (t0 > t1 || m.GetStep() <= 0) return out;
    const int which = params->GetAxisType() & 1;
    e->RemoveSimpleBrecks();
    auto calc = [&](double t, tag_POINTD& p) {
        params->SetVar(which, t);
        double v;
        if (!Calc(e, params, v)) return false;
        // GetOutPointPE takes the radius first and the angle second, so the computed value is the
        // radius when which is 1 and the angle otherwise.
        p = which ? m.GetOutPointPE(v, t) : m.GetOutPointPE(t, v);
        return std::isfinite(p.x) && std::isfinite(p.y);
    };
    auto at = [&](double t) {
        Sample s;
        s.state = calc(t, s.p) && InRect(m, s.p) ? 1 : 2;
        return s;
    };
    // Grid samples go through at, which also tests the rectangle, but middle points go through
    // calc, which does not. A middle point is therefore rejected only if it cannot be computed,
    // unlike in RefExplicit.
    Push(out, One(m.IsPointsMode(), t0, t1, m.GetStep(), m.GetStep(), false, false, at, calc));
    return out;
}

Curves RefParametric(bool polar, esExpress* xe, esExpress* ye, esParams* xp, esParams* yp, double t0, double t1,
                     const esAxisMetric& m)
{
    Curves out;
    if (t0 > t1 || m.GetStep() <= 0) return out;
    xe->RemoveSimpleBrecks();
    ye->RemoveSimpleBrecks();
    auto calc = [&](double t, tag_POINTD& p) {
        // Both parameter sets must receive the same t, because each expression is evaluated with
        // its own set.
        xp->SetVar(1, t);
        yp->SetVar(1, t);
        double xv, yv;
        if (!Calc(xe, xp, xv) || !Calc(ye, yp, yv)) return false;
        p = polar ? m.GetOutPointPE(xv, yv) : m.GetOutPointXY(xv, yv);
        return std::isfinite(p.x) && std::isfinite(p.y);
    };
    auto at = [&](double t) {
        Sample s;
        s.state = calc(t, s.p) && InRect(m, s.p) ? 1 : 2;
        return s;
    };
    // The step starts at the metric's value and may double up to 65536 times that value. The last
    // sample falls exactly on t1.
    Push(out, One(m.IsPointsMode(), t0, t1, m.GetStep(), m.GetStep() << 16, true, true, at, calc));
    return out;
}

Curves RefImplicit(esParamSheet* sheet, esParams* params, esAxisMetric m)
{
    Curves out;
    // Info 4 means the equation is solved for y while x runs; otherwise y runs and the roots are
    // values of x.
    const int which = sheet->GetInfo() == 4 ? 1 : 0;
    double t0, t1, vmin, vmax;
    if (!m.GetRange(which, t0, t1, vmin, vmax)) return out;
    std::vector<RefCurve> br = Branches(t0, t1, [&](double t, Sample* s) {
        params->SetVar(which, t, &m);
        const DWORD code = sheet->Calculate(params, 0, &m);
        for (int i = 0; i < 4; ++i)
        {
            // The code packs one byte per root, the lowest byte for root 0. With 0x0201 root 0 has
            // state 1, root 1 has state 2 and the other two do not exist.
            s[i].state = (int)((code >> (8 * i)) & 0xFF);
            const double v = sheet->GetValue(i);
            // A root that is not finite or out of range is treated as if it did not exist, so the
            // branch ends there at a bisected edge.
            if (s[i].state && (!std::isfinite(v) || v < vmin || v > vmax)) s[i].state = 0;
            if (s[i].state) s[i].p = m.GetOutPoint(t, which, v);
        }
    });
    for (const RefCurve& c : br)
        Push(out, c);
    return out;
}

Curves RefCurveRange(esParamSheet* sheet, esParams* params, double a, double b, double c, double d,
                     const esAxisMetric& m)
{
    Curves out;
    const int which = sheet->GetInfo() == 4 ? 1 : 0;
    // The limits a to b belong to the first variable and c to d to the second. Whichever variable
    // runs takes its own pair, and the other pair limits the roots.
    const double t0 = which ? a : c, t1 = which ? b : d;
    const double vmin = which ? c : a, vmax = which ? d : b;
    if (t1 < t0) return out;
    std::vector<RefCurve> br = Branches(t0, t1, [&](double t, Sample* s) {
        params->SetVar(which, t);
        const DWORD code = sheet->Calculate(params);
        for (int i = 0; i < 4; ++i)
        {
            s[i].state = (int)((code >> (8 * i)) & 0xFF);
            const double v = sheet->GetValue(i);
            if (s[i].state && (!std::isfinite(v) || v < vmin || v > vmax)) s[i].state = 0;
            if (!s[i].state) continue;
            s[i].p = which ? m.GetOutPointPE(t, v) : m.GetOutPointPE(v, t);
            // A second filter after the range of the root: the mapped point must also lie inside
            // the rectangle of the metric.
            if (!InRect(m, s[i].p)) s[i].state = 0;
        }
    });
    for (const RefCurve& r : br)
        Push(out, r);
    return out;
}

esAxisMetric Metric(double x0, double y0, double x1, double y1)
{
    esAxisMetric m;
    m.SetRange(x0, y0, x1, y1);
    return m;
}

// y = f(x), or x = f(y) with the second variable.
struct ExplicitCase
{
    const char16_t* text;
    bool xOfY;
    esAxisMetric metric;
};

esAxisMetric Scaled()
{
    // Axes of 2.5 units per step, drawn 40 by -30 per step from (1, -2): the mapping and the
    // unit scaling of the variable are not the identity.
    esAxisMetric m = Metric(-6, -4, 7, 5);
    m.x0 = 1;
    m.y0 = -2;
    m.sx = 40;
    m.sy = -30;
    m.ux = 2.5;
    m.uy = 2.5;
    return m;
}

esAxisMetric Stepped(int step, int pointsMode)
{
    // The limits lie off the grid of hundredths, so the first step is a snapped one: from -3.333
    // with step 3 it leads to (3 - 333) / 100 = -3.3.
    esAxisMetric m = Metric(-3.333, -10, 2.777, 10);
    m.flags[esAxisMetric::FlagStep] = step;
    m.flags[esAxisMetric::FlagPoints] = pointsMode;
    return m;
}
} // namespace

TEST(CurveSamplerReference, ExplicitCurvesMatchTheReferencePointForPoint)
{
    const esAxisMetric plain = Metric(-10, -10, 10, 10);
    const esAxisMetric narrow = Metric(-10, -5, 10, 5);
    const ExplicitCase cases[] = {
        {u"sin(x)*x", false, plain},
        {u"1/x", false, narrow},
        {u"1/x", false, plain},
        {u"sqrt(x+0.005)", false, plain},  // a domain edge ahead of the first valid sample
        {u"sqrt(4-x^2)", false, plain},    // edges on both sides
        {u"ln(x)", false, plain},
        {u"tan(x)", false, plain},         // poles between grid samples
        {u"1/(x-0.005)", false, plain},
        {u"floor(x)", false, plain},       // jumps found by bisection
        {u"sin(1/x)", false, plain},       // many rejected midpoints near 0
        {u"x^2", false, plain},
        {u"(7)", false, narrow},           // nothing in range
        {u"-(x)", false, plain},           // -0 at the origin
        {u"2^x-3", false, Scaled()},
        {u"y*y/3", true, Scaled()},
        {u"1/x", false, Stepped(3, 0)},
        {u"1/x", false, Stepped(7, 1)},    // points mode: one piece, never broken
        {u"sqrt(y+1)", true, Stepped(1, 0)},
    };
    int empty = 0;
    for (const ExplicitCase& k : cases)
    {
        SCOPED_TRACE(testing::Message() << "case " << (&k - cases));
        esParams fastParams = k.xOfY ? esParams(10, nullptr, u"y", nullptr, u"x") : esParams(9, u"x", nullptr, nullptr, u"y");
        // Copied before anything is read. The two samplers then work on separate parameters and
        // separately parsed expressions, so neither can see values left behind by the other.
        esParams refParams = fastParams;
        esExpress fast, ref;
        ASSERT_NE(fast.Read(k.text, &fastParams, esExpress::EndOfText), nullptr);
        ASSERT_NE(ref.Read(k.text, &refParams, esExpress::EndOfText), nullptr);
        esAxisMetric m = k.metric;
        epStksSet set;
        const BOOL produced = set.SampleExplicitCurve(&fast, &fastParams, &m);
        const Curves want = RefExplicit(&ref, &refParams, m);
        // The return value must say whether a curve was added, which here means whether the
        // reference stored any point.
        EXPECT_EQ(produced != 0, !want.empty());
        empty += want.empty();
        ExpectSame(Snapshot(set), want);
    }
    // Only the constant outside its range gives nothing.
    EXPECT_EQ(empty, 1);
}

TEST(CurveSamplerReference, PolarAndParametricCurvesMatchTheReference)
{
    const esAxisMetric plain = Metric(-10, -10, 10, 10);
    // r = f(t): a spiral leaving the square, a rose, a pole of the radius.
    const struct
    {
        const char16_t* text;
        double t0, t1;
        esAxisMetric metric;
    } polar[] = {
        {u"t", 0, 20, plain},
        {u"5cos(3t)", 0, 6.3, plain},
        {u"1/sin(t)", -3, 3, plain},
        {u"t", 0, 20, Scaled()},
        {u"2", -1, 7, Stepped(4, 1)},
    };
    for (const auto& k : polar)
    {
        SCOPED_TRACE(testing::Message() << "polar " << (&k - polar));
        esParams fastParams(1, u"t", nullptr, nullptr, nullptr), refParams(1, u"t", nullptr, nullptr, nullptr);
        esExpress fast, ref;
        ASSERT_NE(fast.Read(k.text, &fastParams, esExpress::EndOfText), nullptr);
        ASSERT_NE(ref.Read(k.text, &refParams, esExpress::EndOfText), nullptr);
        esAxisMetric m = k.metric;
        epStksSet set;
        set.SamplePolarCurve(&fast, k.t0, k.t1, &fastParams, &m);
        const Curves want = RefPolar(&ref, k.t0, k.t1, &refParams, m);
        EXPECT_GT(PointCount(want), 0u);
        ExpectSame(Snapshot(set), want);
    }
    // x(t), y(t): a circle, a curve that stands still (the step doubles), one through a pole, a
    // polar pair, points mode.
    const struct
    {
        const char16_t* x;
        const char16_t* y;
        bool polar;
        double t0, t1;
        esAxisMetric metric;
    } pairs[] = {
        {u"3cos(t)", u"3sin(t)", false, 0, 6, plain},
        {u"1", u"2", false, 0, 100, plain},
        {u"t", u"1/t", false, -5, 5, plain},
        {u"floor(t)", u"t/4", false, -5, 5, plain},
        {u"t/2", u"t", true, 0, 12, plain},
        {u"t^3", u"sin(t)", false, -3, 3, Scaled()},
        {u"cos(t)", u"sin(t)", false, 0, 6.3, Stepped(5, 1)},
    };
    for (const auto& k : pairs)
    {
        SCOPED_TRACE(testing::Message() << "pair " << (&k - pairs));
        esParams fx(13, u"t", nullptr, u"x", u"y"), fy(13, u"t", nullptr, u"x", u"y");
        esParams rx(13, u"t", nullptr, u"x", u"y"), ry(13, u"t", nullptr, u"x", u"y");
        esExpress fxe, fye, rxe, rye;
        ASSERT_NE(fxe.Read(k.x, &fx, esExpress::EndOfText), nullptr);
        ASSERT_NE(fye.Read(k.y, &fy, esExpress::EndOfText), nullptr);
        ASSERT_NE(rxe.Read(k.x, &rx, esExpress::EndOfText), nullptr);
        ASSERT_NE(rye.Read(k.y, &ry, esExpress::EndOfText), nullptr);
        esAxisMetric m = k.metric;
        epStksSet set;
        set.SampleParametricCurve(k.polar, &fxe, &fye, &fx, &fy, k.t0, k.t1, &m);
        // The constant pair (1, 2) makes the step double after every interval: t runs 0, 0.01,
        // 0.03, 0.07 and so on up to 81.91, then falls on 100. Its samples all map to one place,
        // so a single point is stored.
        const Curves want = RefParametric(k.polar, &rxe, &rye, &rx, &ry, k.t0, k.t1, m);
        EXPECT_GT(PointCount(want), 0u);
        ExpectSame(Snapshot(set), want);
    }
}

TEST(CurveSamplerReference, EquationBranchesMatchTheReference)
{
    // x^2 + y^2 = 4 solved for y; a cubic in y; the circle solved for x over a scaled metric.
    const struct
    {
        // Box i holds the coefficient of the i-th power of the unknown, and nullptr leaves that
        // box unread. The second case is y^3 - 3y - x = 0, which has three real roots for |x| < 2
        // and one beyond, so branches start and end inside the range.
        const char16_t* boxes[4];
        int info;
        esAxisMetric metric;
    } cases[] = {
        {{u"x^2-4", nullptr, u"1", nullptr}, 4, Metric(-10, -10, 10, 10)},
        {{u"-x", u"-3", nullptr, u"1"}, 4, Metric(-10, -10, 10, 10)},
        {{u"y^2-4", nullptr, u"1", nullptr}, 2, Scaled()},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(testing::Message() << "equation " << (&k - cases));
        esParams fastParams(3, u"x", u"y", nullptr, nullptr), refParams(3, u"x", u"y", nullptr, nullptr);
        esParamSheet fast, ref;
        for (int i = 0; i < 4; ++i)
        {
            if (!k.boxes[i]) continue;
            ASSERT_NE(fast.GetBox(i)->Read(k.boxes[i], &fastParams, esExpress::EndOfText), nullptr);
            ASSERT_NE(ref.GetBox(i)->Read(k.boxes[i], &refParams, esExpress::EndOfText), nullptr);
        }
        fast.SetInfo(k.info);
        ref.SetInfo(k.info);
        esAxisMetric m = k.metric;
        epStksSet set;
        set.SampleImplicitCurve(&fast, &fastParams, &m);
        const Curves want = RefImplicit(&ref, &refParams, m);
        EXPECT_GT(PointCount(want), 0u);
        ExpectSame(Snapshot(set), want);
    }
    // The polar form: p = 2 over angles [0, pi], and p^2 = t over [0, 10] for the angle.
    esParams fastParams(3, u"p", u"t", nullptr, nullptr), refParams(3, u"p", u"t", nullptr, nullptr);
    esParamSheet fast, ref;
    ASSERT_NE(fast.GetBox(2)->Read(u"1", &fastParams, esExpress::EndOfText), nullptr);
    ASSERT_NE(fast.GetBox(0)->Read(u"-t", &fastParams, esExpress::EndOfText), nullptr);
    ASSERT_NE(ref.GetBox(2)->Read(u"1", &refParams, esExpress::EndOfText), nullptr);
    ASSERT_NE(ref.GetBox(0)->Read(u"-t", &refParams, esExpress::EndOfText), nullptr);
    fast.SetInfo(2);
    ref.SetInfo(2);
    esAxisMetric m = Metric(-10, -10, 10, 10);
    epStksSet set;
    // The sheet reads p^2 - t = 0 with p as the unknown. The angle runs from 0 to 9 and p must lie
    // in 0 to 10, so the root -sqrt(t) is dropped as soon as t is above 0.
    set.SampleCurveRange(&fast, &fastParams, 0, 10, 0, 9, &m);
    const Curves want = RefCurveRange(&ref, &refParams, 0, 10, 0, 9, m);
    EXPECT_GT(PointCount(want), 0u);
    ExpectSame(Snapshot(set), want);
}
