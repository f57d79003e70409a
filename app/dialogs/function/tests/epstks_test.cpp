/*
 * Checks the curve samplers and the later treatment of their curves against values worked out by
 * hand. A formula or an equation sheet is parsed with its parameters and sampled over the ranges
 * of an axis metric; the tests then walk the raw list of curves and pieces and look at end points,
 * counts and return values. Clipping, corner splitting and joining are tried on short polylines
 * built by hand. The display list comes from BuildDisplay, which therefore runs before a test
 * looks at that list, at the bounds of a filled set or at a drawing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/dialogs/function/epstks.h"
#include "document/plots/esaxismetric.h"
#include "document/plots/esexpress.h"
#include "document/plots/esparams.h"
#include "document/plots/esparamsheet.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

namespace
{
// The default axes: one output unit per axis step, origin at 0, x and y over [-10, 10].
esAxisMetric DefaultMetric()
{
    esAxisMetric m;
    m.SetRange(-10, -10, 10, 10);
    return m;
}

// y = f(x): x the variable, y reserved.
struct Explicit
{
    explicit Explicit(const char16_t* text) : params(9, u"x", nullptr, nullptr, u"y")
    {
        // The expression is read with the same parameters that the sampler later receives, so both
        // are kept together in one object. A text that cannot be parsed leaves ok false.
        ok = expr.Read(text, &params, esExpress::EndOfText) != nullptr;
    }
    esParams params;
    esExpress expr;
    bool ok = false;
};

// y = f(x) sampled on the default axes, or over the ranges given.
struct SampledExplicit
{
    explicit SampledExplicit(const char16_t* text) : f(text)
    {
        ok = set.SampleExplicitCurve(&f.expr, &f.params, &m);
    }
    SampledExplicit(const char16_t* text, double x0, double y0, double x1, double y1) : f(text)
    {
        // The range has to be set before sampling, since the sampler takes both the limits of x
        // and the permitted values of y from the metric.
        m.SetRange(x0, y0, x1, y1);
        ok = set.SampleExplicitCurve(&f.expr, &f.params, &m);
    }
    Explicit f;
    esAxisMetric m = DefaultMetric();
    epStksSet set;
    bool ok = false;
};

// Accepts a null head and returns an empty vector. The pointers still belong to the list, so they
// are good only as long as the set is.
std::vector<epStksCurve*> Curves(epStksCurve* head)
{
    std::vector<epStksCurve*> out;
    for (epStksCurve* c = head; c; c = c->next)
        out.push_back(c);
    return out;
}

// Needs a real curve, as it reads c->first at once; the tests check the sampling result or the
// number of curves beforehand.
std::vector<epStks*> Pieces(epStksCurve* c)
{
    std::vector<epStks*> out;
    for (epStks* p = c->first; p; p = p->next)
        out.push_back(p);
    return out;
}

tag_POINTD First(const epStks* p)
{
    return p->GetPoints()[0];
}

tag_POINTD Last(const epStks* p)
{
    // Needs at least one point in the piece, as First does; an empty piece would be read at index
    // -1.
    return p->GetPoints()[p->GetCount() - 1];
}

// x^2 + y^2 = 4 solved for y: y^2 + (x^2 - 4) = 0.
void CircleSheet(esParamSheet& sheet, esParams& params)
{
    // Box 2 is the coefficient of y squared and box 0 the term without y. Box 1 stays unread
    // because the equation has no linear term.
    ASSERT_NE(sheet.GetBox(2)->Read(u"1", &params, esExpress::EndOfText), nullptr);
    ASSERT_NE(sheet.GetBox(0)->Read(u"x^2-4", &params, esExpress::EndOfText), nullptr);
    // Info 4 makes y the unknown and lets x run.
    sheet.SetInfo(4);
    ASSERT_EQ(sheet.GetInfo(), 4);
}

// Samples x^2 + y^2 = 4 on the default axes: two branch curves, each one piece from x = -2 to 2.
void ExpectCircleBranches(epStksSet& set, esParamSheet& sheet, esParams& params)
{
    esAxisMetric m = DefaultMetric();
    ASSERT_TRUE(set.SampleImplicitCurve(&sheet, &params, &m));
    std::vector<epStksCurve*> curves = Curves(set.GetRaw());
    ASSERT_EQ(curves.size(), 2u);
    for (epStksCurve* c : curves)
    {
        std::vector<epStks*> pieces = Pieces(c);
        ASSERT_EQ(pieces.size(), 1u);
        // The two roots meet at y = 0 where x is -2 or 2, and neither exists beyond. The tolerance
        // matches the width of 1e-5 at which the edge bisection stops.
        EXPECT_NEAR(First(pieces[0]).x, -2, 1e-5);
        EXPECT_NEAR(Last(pieces[0]).x, 2, 1e-5);
    }
}

epStks* Polyline(std::initializer_list<tag_POINTD> pts)
{
    epStks* p = new epStks;
    for (const tag_POINTD& q : pts)
        p->AddPoint(q);
    return p;
}
} // namespace

TEST(CurveSampler, GridStepsLandExactlyOnHundredths)
{
    double t = -5;
    // Walks 501 steps from -4.99 through zero to 0.01 and compares exactly. Adding 0.01 over and
    // over would drift away from these values.
    for (int k = -499; k <= 1; ++k)
    {
        t = epStksNextStep(t, 1);
        ASSERT_EQ(t, k / 100.0) << k;
    }
    EXPECT_EQ(epStksNextStep(-1.0 / 100, 1), 0.0);
    // An off-grid start is snapped before the step.
    EXPECT_EQ(epStksNextStep(-5.003, 1), -4.99);
    // 2.345 is rounded up to 235 hundredths, and five more make 240.
    EXPECT_EQ(epStksNextStep(2.345, 5), 2.4);
}

TEST(CurveSampler, AnOffGridStartIsSampledOnceThenSnapped)
{
    SampledExplicit run(u"x", -5.003, -10, 5, 10);
    ASSERT_TRUE(run.ok);
    const epStks* piece = run.set.GetRaw()->first;
    // The first sample lies on the start of the range itself, not on the nearest grid value. The
    // next one is at -4.99, since -500.3 hundredths round to -500 before one is added.
    EXPECT_EQ(First(piece).x, -5.003);
    bool onGrid = false;
    // Searched for rather than read at a fixed index, because refined middle points are stored
    // between the grid samples.
    for (int i = 0; i < piece->GetCount(); ++i)
        onGrid = onGrid || piece->GetPoints()[i].x == -4.99;
    EXPECT_TRUE(onGrid);
}

TEST(CurveSampler, MidpointTestLocatesTheJump)
{
    // M is 0.01 away from the middle of the chord and 1 away from either end, so the curve counts
    // as smooth here.
    EXPECT_EQ(epStksTestMidpoint({0, 0}, {1, 0.01}, {2, 0}), 0);
    // M far from the chord and near A: the jump lies between M and B.
    EXPECT_EQ(epStksTestMidpoint({0, 0}, {0.1, 0}, {2, 10}), -1);
    // The middle of the chord is (1, 5), about 5.08 away from M, while twice the distance from M
    // to B is 0.2. So M belongs to the side of B, and the jump lies between A and M.
    EXPECT_EQ(epStksTestMidpoint({0, 0}, {1.9, 10}, {2, 10}), 1);
}

// Near the pole the value leaves its range; the two pieces end at the bisected edges.
TEST(CurveSampler, InverseProportionBreaksAtTheValueRange)
{
    SampledExplicit run(u"1/x", -10, -5, 10, 5);
    ASSERT_TRUE(run.f.ok);
    ASSERT_TRUE(run.ok);
    std::vector<epStksCurve*> curves = Curves(run.set.GetRaw());
    ASSERT_EQ(curves.size(), 1u);
    std::vector<epStks*> pieces = Pieces(curves[0]);
    ASSERT_EQ(pieces.size(), 2u);
    // 1/x reaches -5 at x = -0.2 and 5 at x = 0.2; between them it is out of range or undefined.
    EXPECT_NEAR(Last(pieces[0]).x, -0.2, 1e-5);
    EXPECT_NEAR(First(pieces[1]).x, 0.2, 1e-5);
    EXPECT_NEAR(First(pieces[0]).x, -10, 1e-12);
    for (const epStks* p : pieces)
    {
        for (int i = 0; i < p->GetCount(); ++i)
            EXPECT_LE(std::fabs(p->GetPoints()[i].y), 5 + 1e-9);
    }
}

TEST(CurveSampler, ADomainEdgeIsFoundAheadOfTheFirstValidSample)
{
    SampledExplicit run(u"sqrt(x+0.005)");
    ASSERT_TRUE(run.ok);
    std::vector<epStks*> pieces = Pieces(run.set.GetRaw());
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(First(pieces[0]).x, -0.005, 1e-5);
    // The sample at -0.01 has no value and the one at 0 has. Without the bisection between them
    // the piece would start at 0.
    EXPECT_LT(First(pieces[0]).x, 0);
}

TEST(CurveSampler, AConstantOutsideTheValueRangeGivesNoCurve)
{
    SampledExplicit run(u"(7)", -10, -5, 10, 5);
    // 7 lies above the limit of 5 at every sample. The set must then stay without any curve, not
    // gain an empty one.
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.set.GetRaw(), nullptr);
}

TEST(CurveSampler, PointsModeKeepsOnePieceOfLoosePoints)
{
    Explicit f(u"1/x");
    esAxisMetric m = DefaultMetric();
    m.SetRange(-1, -5, 1, 5);
    m.flags[esAxisMetric::FlagPoints] = 1;
    m.flags[esAxisMetric::FlagStep] = 10;
    epStksSet set;
    ASSERT_TRUE(set.SampleExplicitCurve(&f.expr, &f.params, &m));
    std::vector<epStks*> pieces = Pieces(set.GetRaw());
    // In line mode the pole at 0 would split the curve; loose points have nothing to split, so one
    // piece takes both sides.
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->GetCurveType(), ES_CURVE_POINTS);
    // The step of 10 means 0.1. The samples from 0.3 to 1 on either side of the pole already make
    // 16 points within the value range.
    EXPECT_GT(pieces[0]->GetCount(), 10);
}

TEST(CurveSampler, ASinglePointIsSampledAtItsIndex)
{
    Explicit f(u"x*2");
    esAxisMetric m = DefaultMetric();
    m.SetRange(-10, -20, 10, 20);
    m.flags[esAxisMetric::FlagStep] = 50;
    epStksSet set;
    ASSERT_TRUE(set.SampleSinglePoint(3, &f.expr, &f.params, &m));
    const epStks* p = set.GetRaw()->first;
    ASSERT_EQ(p->GetCount(), 1);
    // Index 3 with a step of 0.5 from the start at -10 gives x = -8.5, and y is twice that.
    EXPECT_DOUBLE_EQ(First(p).x, -8.5);
    EXPECT_DOUBLE_EQ(First(p).y, -17);
    EXPECT_EQ(p->GetCurveType(), ES_CURVE_POINTS);
    // Index 100 would lie at x = 40, beyond the end of the range at 10.
    EXPECT_FALSE(set.SampleSinglePoint(100, &f.expr, &f.params, &m));
}

// The two roots make two branch curves that meet at x = -2 and x = 2 but are never joined.
TEST(CurveSampler, ACircleEquationGivesTwoBranchesEndingAtItsSides)
{
    esParams params(3, u"x", u"y", nullptr, nullptr);
    esParamSheet sheet;
    CircleSheet(sheet, params);
    epStksSet set;
    // ExpectCircleBranches uses ASSERT, which returns only from the helper. Without this wrapper a
    // failure would go on to the indexing of curves[0] and curves[1] below.
    ASSERT_NO_FATAL_FAILURE(ExpectCircleBranches(set, sheet, params));
    std::vector<epStksCurve*> curves = Curves(set.GetRaw());
    // The branch of the last root comes first.
    EXPECT_LT(curves[0]->first->GetPoints()[1].y, 0);
    // Point 1 is examined because point 0 is the meeting place of the branches, where y is about 0
    // and its sign says nothing.
    EXPECT_GT(curves[1]->first->GetPoints()[1].y, 0);
    // The rectangle contains the whole circle, so clipping cannot be what splits or removes a
    // branch here.
    set.BuildDisplay(-20, -20, 20, 20);
    std::vector<epStksCurve*> shown = Curves(set.GetDisplay());
    ASSERT_EQ(shown.size(), 2u);
    for (epStksCurve* c : shown)
        EXPECT_EQ(Pieces(c).size(), 1u);
}

// The road of a typed equation: read both sides, merge, expand into a sheet, sample.
TEST(CurveSampler, ATypedCircleEquationIsSampledIntoTwoBranches)
{
    esParams params(3, u"x", u"y", nullptr, nullptr);
    esExpress f, g;
    ASSERT_NE(f.Read(u"x^2+y^2", &params, esExpress::EndOfText), nullptr);
    ASSERT_NE(g.Read(u"4", &params, esExpress::EndOfText), nullptr);
    // Afterwards f stands for the whole equation, both sides in one expression. The sheet made
    // from it has to give the same two branches as the one filled in by hand.
    f.Merge(&params, &g, &params);
    esParamSheet sheet;
    ASSERT_EQ(f.GetParamGroup(&sheet), 1);
    epStksSet set;
    ExpectCircleBranches(set, sheet, params);
}

TEST(CurveSampler, APolarEquationStaysInsideItsRanges)
{
    // p = 2 for every angle: solved for p (info 2), the angle runs free.
    esParams params(3, u"p", u"t", nullptr, nullptr);
    esParamSheet sheet;
    // Box 1 is the coefficient of p and box 0 the constant, so the sheet reads p - 2 = 0 and has
    // one root for every angle.
    ASSERT_NE(sheet.GetBox(1)->Read(u"1", &params, esExpress::EndOfText), nullptr);
    ASSERT_NE(sheet.GetBox(0)->Read(u"-2", &params, esExpress::EndOfText), nullptr);
    sheet.SetInfo(2);
    esAxisMetric m = DefaultMetric();
    epStksSet set;
    ASSERT_TRUE(set.SampleCurveRange(&sheet, &params, 0, 10, 0, 3.14159265358979, &m));
    const epStks* p = set.GetRaw()->first;
    for (int i = 0; i < p->GetCount(); ++i)
        EXPECT_NEAR(std::hypot(p->GetPoints()[i].x, p->GetPoints()[i].y), 2, 1e-9);
    // Pi is not on the grid. The last grid angle is 3.14, where x = 2cos(3.14) is within 0.000003
    // of -2, well inside the tolerance.
    EXPECT_NEAR(Last(p).x, -2, 1e-4);
    // The second range runs backwards, from 3 to 1, and is refused.
    EXPECT_FALSE(set.SampleCurveRange(&sheet, &params, 0, 10, 3, 1, &m));
}

TEST(CurveSampler, AParametricCircleEndsExactlyAtItsLastParameter)
{
    esParams xp(13, u"t", nullptr, u"x", u"y");
    esParams yp(13, u"t", nullptr, u"x", u"y");
    esExpress xe, ye;
    ASSERT_NE(xe.Read(u"3cos(t)", &xp, esExpress::EndOfText), nullptr);
    ASSERT_NE(ye.Read(u"3sin(t)", &yp, esExpress::EndOfText), nullptr);
    esAxisMetric m = DefaultMetric();
    epStksSet set;
    ASSERT_TRUE(set.SampleParametricCurve(FALSE, &xe, &ye, &xp, &yp, 0, 6, &m));
    std::vector<epStks*> pieces = Pieces(set.GetRaw());
    ASSERT_EQ(pieces.size(), 1u);
    // The tolerance is this tight because the last sample must be taken at t = 6 itself, whatever
    // the adaptive step has become by then.
    EXPECT_NEAR(Last(pieces[0]).x, 3 * std::cos(6.0), 1e-12);
    EXPECT_NEAR(Last(pieces[0]).y, 3 * std::sin(6.0), 1e-12);
    EXPECT_FALSE(set.SampleParametricCurve(FALSE, &xe, &ye, &xp, &yp, 6, 0, &m));
}

TEST(CurveSampler, APolarCurveLeavesTheRangeRectangle)
{
    // r = t from 0 to 20: a spiral that leaves the [-10, 10] square.
    esParams params(1, u"t", nullptr, nullptr, nullptr);
    esExpress e;
    ASSERT_NE(e.Read(u"t", &params, esExpress::EndOfText), nullptr);
    esAxisMetric m = DefaultMetric();
    epStksSet set;
    ASSERT_TRUE(set.SamplePolarCurve(&e, 0, 20, &params, &m));
    // The spiral may cross the sides of the square several times, so there can be more than one
    // piece. Beyond t = 14.15, just over 10 times the root of 2, no point of it can lie inside.
    for (epStks* p : Pieces(set.GetRaw()))
    {
        for (int i = 0; i < p->GetCount(); ++i)
        {
            EXPECT_LE(std::fabs(p->GetPoints()[i].x), 10 + 1e-9);
            EXPECT_LE(std::fabs(p->GetPoints()[i].y), 10 + 1e-9);
        }
    }
    EXPECT_FALSE(set.SamplePolarCurve(&e, 1, 0, &params, &m));
}

// Malformed or hostile input ends quickly and cleanly.
TEST(CurveSampler, HostileRangesAndValuesEndCleanly)
{
    // The clock covers the whole test; a loop that fails to end early shows up in the time limit
    // at the bottom.
    const auto start = std::chrono::steady_clock::now();
    Explicit f(u"x");
    esAxisMetric m = DefaultMetric();
    epStksSet set;
    // A step of zero or less would not move the parameter forward, so it must be refused before
    // the walk starts.
    m.flags[esAxisMetric::FlagStep] = 0;
    EXPECT_FALSE(set.SampleExplicitCurve(&f.expr, &f.params, &m));
    m.flags[esAxisMetric::FlagStep] = -3;
    EXPECT_FALSE(set.SampleExplicitCurve(&f.expr, &f.params, &m));
    m = DefaultMetric();
    m.SetRange(NAN, -10, 10, 10);
    EXPECT_FALSE(set.SampleExplicitCurve(&f.expr, &f.params, &m));
    m.SetRange(5, -10, -5, 10);
    EXPECT_FALSE(set.SampleExplicitCurve(&f.expr, &f.params, &m));

    // Neither this formula nor the next one gives a finite value: the first divides by zero, and
    // 10^600 exceeds the range of a double. No sample is valid, so no curve is made.
    Explicit inf(u"1/0");
    m = DefaultMetric();
    EXPECT_FALSE(set.SampleExplicitCurve(&inf.expr, &inf.params, &m));
    Explicit huge(u"10^300*10^300");
    m.SetRange(-10, -1e300, 10, 1e300);
    EXPECT_FALSE(set.SampleExplicitCurve(&huge.expr, &huge.params, &m));
    // A range of 10^300 steps is cut off, and a step lost in the magnitude ends the loop.
    m.SetRange(-1e300, -1e300, 1e300, 1e300);
    set.SampleExplicitCurve(&f.expr, &f.params, &m);
    m.SetRange(1e300, -10, 1.0000001e300, 10);
    set.SampleExplicitCurve(&f.expr, &f.params, &m);
    // This range holds two thousand million steps of 0.01, each of which would still change the
    // parameter, so only a limit on the number of samples ends the walk early. The return value is
    // not examined; what matters is that the call comes back.
    m.SetRange(-1e7, -1e300, 1e7, 1e300);
    set.SampleExplicitCurve(&f.expr, &f.params, &m);
    set.Clear(TRUE, TRUE);

    esParams xp(13, u"t", nullptr, u"x", u"y");
    esParams yp(13, u"t", nullptr, u"x", u"y");
    esExpress xe, ye;
    ASSERT_NE(xe.Read(u"1", &xp, esExpress::EndOfText), nullptr);
    ASSERT_NE(ye.Read(u"2", &yp, esExpress::EndOfText), nullptr);
    // The call below covers 10^9 hundredths. With a step that grows to 65536 hundredths, as in the
    // reference sampler, that takes about 15,300 samples.
    m = DefaultMetric();
    // A curve that stands still doubles its step up to the cap and still ends at t1.
    EXPECT_TRUE(set.SampleParametricCurve(FALSE, &xe, &ye, &xp, &yp, 0, 1e7, &m));
    EXPECT_FALSE(set.SampleParametricCurve(FALSE, &xe, &ye, &xp, &yp, NAN, 1, &m));
    // An infinite end could not be reached by stepping, so it is refused, as is NaN in the call
    // before.
    EXPECT_FALSE(set.SampleParametricCurve(FALSE, &xe, &ye, &xp, &yp, 0, INFINITY, &m));
    esParams params(3, u"x", u"y", nullptr, nullptr);
    esParamSheet sheet;
    CircleSheet(sheet, params);
    EXPECT_FALSE(set.SampleCurveRange(&sheet, &params, NAN, 1, 0, 1, &m));
    m.SetRange(-1e300, -10, 1e300, 10);
    set.SampleImplicitCurve(&sheet, &params, &m);
    set.Clear(TRUE, TRUE);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// A curve broken into many short pieces keeps little room beyond its points, and a long one
// holds all of its points.
TEST(CurveSampler, PiecesKeepLittleRoomBeyondTheirPoints)
{
    SampledExplicit run(u"sqrt(sin(10x))", -100, -10, 100, 10);
    ASSERT_TRUE(run.ok);
    std::vector<epStks*> pieces = Pieces(run.set.GetRaw());
    // The root exists only where sin(10x) is not negative. That happens once per period of about
    // 0.628, or some 318 times over a width of 200, and each stretch is a piece of its own.
    EXPECT_GT(pieces.size(), 300u);
    for (const epStks* p : pieces)
        ASSERT_LE(p->capacity, 2 * p->GetCount() + 256);

    Explicit wave(u"sin(x)*x");
    // The value range is widened to 200 because sin(x)*x reaches nearly 100 here; leaving the
    // range would split the curve.
    run.m.SetRange(-100, -200, 100, 200);
    epStksSet longSet;
    ASSERT_TRUE(longSet.SampleExplicitCurve(&wave.expr, &wave.params, &run.m));
    pieces = Pieces(longSet.GetRaw());
    ASSERT_EQ(pieces.size(), 1u);
    // From -100 to 100 in hundredths there are 20001 grid samples. Neighbours differ by 0.01 in x,
    // so none of them may be lost as a repeat.
    EXPECT_GE(pieces[0]->GetCount(), 20001);
    EXPECT_LE(pieces[0]->capacity, 2 * pieces[0]->GetCount() + 256);
}

TEST(CurveSampler, ClippingCutsACurveAtItsExitAndEntry)
{
    epStksCurve c;
    // Goes out through the right side at y = 50, runs up outside and comes back at y = 70. Each
    // half keeps its two inner points and gains the crossing at x = 100, which makes three.
    c.Append(Polyline({{10, 50}, {60, 50}, {140, 50}, {140, 70}, {60, 70}, {10, 70}}));
    // ClipTo hands back a separate curve that the caller must delete, hence the unique_ptr; the
    // original keeps its points.
    std::unique_ptr<epStksCurve> clipped(c.ClipTo(0, 0, 100, 100));
    ASSERT_TRUE(clipped);
    std::vector<epStks*> pieces = Pieces(clipped.get());
    ASSERT_EQ(pieces.size(), 2u);
    ASSERT_EQ(pieces[0]->GetCount(), 3);
    EXPECT_DOUBLE_EQ(Last(pieces[0]).x, 100);
    EXPECT_DOUBLE_EQ(Last(pieces[0]).y, 50);
    ASSERT_EQ(pieces[1]->GetCount(), 3);
    EXPECT_DOUBLE_EQ(First(pieces[1]).x, 100);
    EXPECT_DOUBLE_EQ(First(pieces[1]).y, 70);

    // Straight out and back in: the point outside gives both the exit and the entry crossing.
    epStksCurve dip;
    dip.Append(Polyline({{10, 50}, {150, 50}, {10, 60}}));
    std::unique_ptr<epStksCurve> cut(dip.ClipTo(0, 0, 100, 100));
    ASSERT_TRUE(cut);
    std::vector<epStks*> halves = Pieces(cut.get());
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_DOUBLE_EQ(Last(halves[0]).x, 100);
    EXPECT_DOUBLE_EQ(Last(halves[0]).y, 50);
    EXPECT_DOUBLE_EQ(First(halves[1]).x, 100);
    // On the way back from (150, 50) to (10, 60) the curve still has 90 of its 140 units of x to
    // go at the side x = 100, so y is 60 - 10 * 90 / 140, about 53.57.
    EXPECT_NEAR(First(halves[1]).y, 60 - 10 * 90.0 / 140, 1e-12);

    epStksCurve outside;
    outside.Append(Polyline({{200, 200}, {300, 300}}));
    // A curve with nothing inside the rectangle gives null, not an empty curve.
    EXPECT_EQ(outside.ClipTo(0, 0, 100, 100), nullptr);
}

TEST(CurveSampler, ASharpCornerIsCutOnlyWhenAllowed)
{
    for (BOOL allow : {FALSE, TRUE})
    {
        epStksCurve c;
        // Nine points with a right angle at the fifth, (40, 0), and several points on either side
        // of it.
        c.Append(Polyline({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {40, 10}, {40, 20}, {40, 30}, {40, 40}}));
        c.SplitCorners(allow);
        std::vector<epStks*> pieces = Pieces(&c);
        ASSERT_EQ(pieces.size(), allow ? 2u : 1u);
        if (allow)
        {
            // The corner point belongs to both pieces: it ends the first and starts the second, so
            // that no gap opens at the cut.
            EXPECT_EQ(pieces[0]->GetCount(), 5);
            EXPECT_DOUBLE_EQ(Last(pieces[0]).x, 40);
            EXPECT_DOUBLE_EQ(First(pieces[1]).y, 0);
            // The tail pointer must move to the piece that the cut created at the end of the
            // chain.
            EXPECT_EQ(c.last, pieces[1]);
        }
    }
}

TEST(CurveSampler, PiecesWhoseEndsMeetAreJoinedOnce)
{
    epStksCurve c;
    c.Append(Polyline({{0, 0}, {1, 0}, {2, 0}}));
    // This piece ends where the first one ends, at (2, 0), so it has to be turned round before it
    // can be attached.
    c.Append(Polyline({{4, 0}, {3, 0}, {2, 0}}));
    c.Append(Polyline({{50, 50}, {60, 60}}));
    c.JoinPieces();
    std::vector<epStks*> pieces = Pieces(&c);
    ASSERT_EQ(pieces.size(), 2u);
    // Three and three points give five because the shared point (2, 0) is stored once. The distant
    // third piece stays as it is.
    ASSERT_EQ(pieces[0]->GetCount(), 5);
    EXPECT_DOUBLE_EQ(Last(pieces[0]).x, 4);
}

TEST(CurveSampler, BoundsMirrorAndMove)
{
    epStksSet set;
    const zRect empty = set.GetBounds();
    EXPECT_EQ(empty.left, 0);
    EXPECT_EQ(empty.top, 0);
    EXPECT_EQ(empty.right, 0);
    EXPECT_EQ(empty.bottom, 0);

    Explicit f(u"x/2");
    esAxisMetric m = DefaultMetric();
    m.sx = 20;
    m.sy = 20;
    ASSERT_TRUE(set.SampleExplicitCurve(&f.expr, &f.params, &m));
    m.flags[esAxisMetric::FlagRevY] = 1;
    set.ApplyMirror(&m);
    // At x = -10 the value is -5, which the scale of 20 maps to -100; mirroring turns it into 100.
    EXPECT_DOUBLE_EQ(First(set.GetRaw()->first).y, 100);
    set.BuildDisplay(-200, -200, 200, 200);
    const zRect bounds = set.GetBounds();
    // The bounds may be larger than the points themselves, so they are compared one way only.
    EXPECT_LE(bounds.left, -200);
    EXPECT_GE(bounds.right, 200);
    EXPECT_LE(bounds.top, -100);
    EXPECT_GE(bounds.bottom, 100);

    epStksSet kept;
    set.MoveTo(&kept);
    EXPECT_EQ(set.GetRaw(), nullptr);
    EXPECT_EQ(set.GetDisplay(), nullptr);
    EXPECT_NE(kept.GetRaw(), nullptr);
    EXPECT_NE(kept.GetDisplay(), nullptr);
    int pieces = 0;
    // The line is counted once although both the raw and the display list of the set are filled.
    kept.EnumPieces([&](epStks*) { ++pieces; });
    EXPECT_EQ(pieces, 1);
}

// The test curves drawn as the axis preview draws them, for a person to look at.
TEST(CurveSampler, DrawsTheTestCurves)
{
    testsupport::DibSurface dib(400, 400);
    dib.Fill(0xFFFFFFFF);
    esAxisMetric m = DefaultMetric();
    m.sx = 20;
    m.sy = -20;
    // With this origin and scale a point lands at pixel ((x + 10) * 20, (10 - y) * 20). The square
    // from -10 to 10 fills the bitmap, and the negative scale makes y point upwards.
    m.x0 = -10;
    m.y0 = 10;
    m.SetRange(-10, -5, 10, 5);
    epStksSet set;
    Explicit inv(u"1/x");
    Explicit root(u"sqrt(x+0.005)");
    Explicit wave(u"sin(x)*x/2");
    ASSERT_TRUE(set.SampleExplicitCurve(&inv.expr, &inv.params, &m));
    ASSERT_TRUE(set.SampleExplicitCurve(&root.expr, &root.params, &m));
    ASSERT_TRUE(set.SampleExplicitCurve(&wave.expr, &wave.params, &m));
    esParams params(3, u"x", u"y", nullptr, nullptr);
    esParamSheet sheet;
    CircleSheet(sheet, params);
    ASSERT_TRUE(set.SampleImplicitCurve(&sheet, &params, &m));
    set.SplitCorners(FALSE);
    set.BuildDisplay(0, 0, 400, 400);
    {
        // The inner block ends the graphics object before the bitmap is saved and its pixels are
        // read.
        eg_graphics::egGraphics g(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        set.Draw(&g, FALSE);
    }
    std::filesystem::create_directories(testsupport::OutputDir() + "/plots");
    dib.SavePng(testsupport::OutputDir() + "/plots/sampler.png");
    // The circle near its top (x = 0.75, y = 1.85) is drawn in a curve colour.
    int coloured = 0;
    for (int y = 150; y <= 175; ++y)
    {
        // x = 0.75 falls in column 215 and y = 1.85 in row 163, inside the rows scanned here.
        const DWORD px = dib.Pixel(215, y);
        const int r = testsupport::Channel(px, 16), g = testsupport::Channel(px, 8), b = testsupport::Channel(px, 0);
        // White, black and grey have nearly equal channels, so a wide spread between them
        // identifies a coloured pixel, even one blended with the background.
        if (std::max({r, g, b}) - std::min({r, g, b}) > 80) ++coloured;
    }
    EXPECT_GT(coloured, 0);
    EXPECT_GT(dib.CountNot(0xFFFFFFFF), 500);
}
