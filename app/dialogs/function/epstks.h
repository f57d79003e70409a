#pragma once
// Sampled function curves. The samplers of epStksSet evaluate an expression, an expression pair
// or an equation's parameter sheet along one free variable on the 0.01 grid, map every value
// through the axis metric, and collect the points into curves (epStksCurve), each a chain of
// pieces (epStks). Between grid samples they add midpoints and bisect jumps and domain edges, so
// that a curve breaks where it leaves its domain or its value range, never joining across a pole.
// The owner of a set then mirrors reversed axes, sharpens or splits corners, and builds the
// display copy: clipped to the axis frame, pieces whose ends meet joined, every piece fitted with
// Béziers.
//
// Hostile input stays bounded: an empty or non-finite range, or a step of 0 or below, samples
// nothing; every loop has a fixed bound; a value that is not finite is a domain edge.
#include <windows.h>
#include <gdiplus.h>

#include <cmath>
#include <functional>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/core/epgeometry.h"
#include "document/plots/esseqs.h"

class esExpress;
class esParams;
class esParamSheet;
class esAxisMetric;
namespace eg_graphics
{
class egGraphics;
}

// One piece of a curve: its points, and the float copy made for drawing.
class epStks : public esSeqs
{
public:
    epStks() = default;
    ~epStks() override;

    // Replaces the points by the given ones (the caller keeps its array).
    void SetPoints(const tag_POINTD* pts, int n);
    // Reverses the order of the points.
    void Reverse();
    // The float copy of the points, rebuilt when the points changed since it was made; null
    // without points.
    const Gdiplus::PointF* GetFloatPoints();

    // The next piece of the chain; owned by the curve.
    epStks* next = nullptr;

private:
    Gdiplus::PointF* floats = nullptr;
    unsigned long long floatsGeneration = ~0ull;
};

// One curve: a chain of pieces. Owns its pieces.
class epStksCurve
{
public:
    epStksCurve() = default;
    ~epStksCurve() { Clear(); }
    Z_NO_COPY(epStksCurve);

    // The next point starts a new piece (not in points mode).
    void Break()
    {
        if (!pointsMode) breakFlag = 1;
    }
    void AddPoint(tag_POINTD p)
    {
        if (breakFlag || !last) StartPiece();
        last->AddPoint(p);
    }
    // 0 when the curve is broken, has no piece or its last piece is empty.
    BOOL GetLastPoint(tag_POINTD& p) const
    {
        if (breakFlag || !last || last->GetCount() == 0) return FALSE;
        p = last->GetPoints()[last->GetCount() - 1];
        return TRUE;
    }
    // Takes the piece and links it at the end.
    void Append(epStks* piece);
    void Clear();
    BOOL HasPiece() const { return first != nullptr; }
    int GetPieceCount() const;

    // Moves corners onto the intersection of their flanks and, when allowed, cuts a piece at a
    // sharp corner so that fitting keeps it.
    void SplitCorners(BOOL allowSplit);
    // Merges pieces whose ends meet, until nothing more joins.
    void JoinPieces();
    void FitPieces();
    void Negate(BOOL x, BOOL y);
    // The part of the curve inside the rectangle, as a new curve; null when nothing is inside.
    epStksCurve* ClipTo(double xmin, double ymin, double xmax, double ymax) const;
    // mode 0 the raw polylines, 1 the fitted Béziers; dim for a kept set.
    void Draw(eg_graphics::egGraphics* g, int mode, BOOL dim);

    int pointsMode = 0;
    int breakFlag = 1;
    epStksCurve* next = nullptr;
private:
    void StartPiece();

public:
    epStks* first = nullptr;
    epStks* last = nullptr;
};

// One curve per root of an equation, all in points mode 0. Owns the curves it still holds.
class epStksBranches
{
public:
    explicit epStksBranches(int n);
    ~epStksBranches();
    Z_NO_COPY(epStksBranches);

    // Gives up curve i to the caller.
    epStksCurve* Release(int i);

    int count;
    epStksCurve** curves;
};

// A set of curves: what the samplers produce and its display copy. Owns both lists.
class epStksSet
{
public:
    epStksSet() = default;
    ~epStksSet() { Clear(TRUE, TRUE); }
    Z_NO_COPY(epStksSet);

    // The samplers append to the raw list; each returns whether it produced a curve.
    BOOL SampleExplicitCurve(esExpress* expr, esParams* params, esAxisMetric* metric);
    BOOL SampleSinglePoint(int index, esExpress* expr, esParams* params, esAxisMetric* metric);
    BOOL SamplePolarCurve(esExpress* expr, double t0, double t1, esParams* params, esAxisMetric* metric);
    BOOL SampleParametricCurve(BOOL polar, esExpress* xExpr, esExpress* yExpr, esParams* xParams,
                               esParams* yParams, double t0, double t1, esAxisMetric* metric);
    BOOL SampleImplicitCurve(esParamSheet* sheet, esParams* params, esAxisMetric* metric);
    BOOL SampleCurveRange(esParamSheet* sheet, esParams* params, double a, double b, double c, double d,
                          esAxisMetric* metric);

    void Clear(BOOL raw, BOOL display);
    // Moves both lists and the frame into the other set (whose lists are freed first).
    void MoveTo(epStksSet* other);
    // Negates x and/or y of every raw point when the metric's reversal flags say so.
    void ApplyMirror(const esAxisMetric* metric);
    void SplitCorners(BOOL allowSplit);
    // Clips every raw curve into a new display list, then joins and fits its pieces.
    void BuildDisplay(double xmin, double ymin, double xmax, double ymax);
    void EnumPieces(const std::function<void(epStks*)>& fn) const;
    // The union of the display pieces' rectangles; empty without any.
    zRect GetBounds() const;
    void Draw(eg_graphics::egGraphics* g, BOOL dim);

    epStksCurve* GetRaw() const { return raw; }
    epStksCurve* GetDisplay() const { return display; }

    epStksCurve* raw = nullptr;
    epStksCurve* display = nullptr;
    RECT frame = {0, 0, 0, 0};
    epStksSet* next = nullptr;

private:
    // Puts the curve at the head of the raw list when it has a piece (else deletes it).
    BOOL PushRaw(epStksCurve* curve);
};

// The next grid value: t snapped to hundredths (half away from zero) and advanced by n of them.
inline double epStksNextStep(double t, int n)
{
    return (n + std::round(t * 100)) / 100;
}
// The midpoint test on mapped points: 0 accepts M, -1 puts the jump between M and B, 1 between
// A and M.
[[gnu::always_inline]] inline int epStksTestMidpoint(const tag_POINTD& a, const tag_POINTD& m, const tag_POINTD& b)
{
    // Compared as squares (h > 2d exactly when h^2 > 4d^2): no roots on the sampler's hot path.
    const double hx = (a.x + b.x) / 2 - m.x, hy = (a.y + b.y) / 2 - m.y;
    const double h2 = hx * hx + hy * hy;
    const double am2 = (a.x - m.x) * (a.x - m.x) + (a.y - m.y) * (a.y - m.y);
    if (h2 > 4 * am2) return -1;
    const double mb2 = (m.x - b.x) * (m.x - b.x) + (m.y - b.y) * (m.y - b.y);
    if (h2 > 4 * mb2) return 1;
    return 0;
}
