// The curve parameter page's Generate: the eight kinds' generators over the preview's metric.
#include "app/dialogs/function/eptabparam.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/dialogs/function/epstks.h"
#include "app/dialogs/function/epwndaxis.h"
#include "base/zui.h"
#include "document/core/eshelper.h"
#include "document/plots/esaxismetric.h"
#include "document/plots/esexpress.h"
#include "document/plots/esparams.h"
#include "document/plots/esparamsheet.h"

namespace
{
constexpr WORD kCpIdsNoCurve = 2749;
constexpr WORD kCpIdsStartBeyondEnd = 2760;
constexpr WORD kCpIdsListLengths = 2761;
constexpr WORD kCpIdsNoSheet = 2882;
constexpr double kCpPi = 3.14159265358979323846;
// Half the diagonal of the preview's default area, in axis steps.
const double kCpHalfDiagonal = std::sqrt(11.5 * 11.5 + 6.75 * 6.75);

std::u16string CpLastError()
{
    const zwstr error = esExpress::GetLastError();
    return std::u16string(error.GetString() ? error.GetString() : u"");
}
} // namespace

double epTabParam::FirstSequencePoint(double s, int step, double t0)
{
    if (step < 1 || !(s < t0)) return s;
    // The walk s -> next grid value is a closed form once s is on the grid: no loop whose length
    // a far domain decides.
    const double base = std::round(s * 100);
    const auto at = [&](double k) { return (base + k * step) / 100; };
    double k = std::max(1.0, std::ceil((t0 * 100 - base) / step));
    if (!std::isfinite(k)) return t0;
    for (int i = 0; i < 4 && k > 1 && at(k - 1) >= t0; ++i)
        --k;
    for (int i = 0; i < 4 && at(k) < t0; ++i)
        ++k;
    return at(k);
}

void epTabParam::Fail(const WCHAR* text, int focus)
{
    if (m_pAxis) m_pAxis->SetMessage(text);
    m_nFocusAfter = focus;
}

void epTabParam::FailString(WORD id, int focus)
{
    Fail(eString(id).GetString(), focus);
}

void epTabParam::Generate()
{
    const int kind = GetKind();
    if (kind < 0 || !m_pAxis) return;
    if (PointSequenceOn(kind))
    {
        // The edit shows its range message for a value outside it; nothing is sampled.
        for (xNumEdit* edit : {&m_first, &m_step})
            if (!edit->UpdateData(1))
            {
                edit->SetFocus();
                return;
            }
    }
    m_nFocusAfter = 0;
    EnableWindow(FALSE);
    {
        zWaitCursor wait;
        if (kind <= 1)
            GenerateExplicit(kind);
        else if (kind <= 3)
            GeneratePolar(kind - 2);
        else if (kind <= 5)
            GenerateParametric(kind - 4);
        else
            GenerateImplicit(kind - 6);
    }
    // A generator that stops without a message has still cleared the current curves.
    if (m_pAxis->GetSafeHwnd()) m_pAxis->Invalidate();
    if (m_toolbar.GetSafeHwnd()) m_toolbar.Invalidate();
    EnableWindow(TRUE);
    if (m_nFocusAfter) SetFocusTo((UINT)m_nFocusAfter);
}

epStksSet* epTabParam::BeginGenerate(esAxisMetric& metric)
{
    epStksSet* set = m_pAxis->GetCurrentSet(1);
    set->Clear(TRUE, TRUE);
    m_pAxis->FillMetric(metric);
    return set;
}

epStksSet* epTabParam::BeginGenerateOverDefaultRange(esAxisMetric& metric)
{
    epStksSet* set = BeginGenerate(metric);
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    m_pAxis->GetDefaultRange(&xmin, &ymin, &xmax, &ymax, metric, TRUE);
    metric.SetRange(xmin, ymin, xmax, ymax);
    return set;
}

void epTabParam::EndGenerate(BOOL any, esAxisMetric& metric, BOOL allowSplit)
{
    if (any)
        m_pAxis->Accept(metric, allowSplit);
    else
        FailString(kCpIdsNoCurve, 0);
}

BOOL epTabParam::ReadConstants(esParams* params)
{
    if (m_constants.ReadParamsText(params)) return TRUE;
    const std::u16string text = u"Read constant-box Error: " + CpLastError();
    Fail(text.c_str(), IDC_CURVE_CONSTANTS);
    return FALSE;
}

esParams epTabParam::CurveParams(int kind, const WCHAR* variable, const WCHAR* value)
{
    return kind == 0 ? esParams(9, variable, nullptr, nullptr, value)
                     : esParams(6, nullptr, value, variable, nullptr);
}

BOOL epTabParam::ReadCurveList(esParams& params, esExprList& list)
{
    if (!ReadConstants(&params)) return FALSE;
    if (m_list.ReadExpressionList(&list, &params, TRUE)) return TRUE;
    Fail(CpLastError().c_str(), IDC_CURVE_LIST);
    return FALSE;
}

BOOL epTabParam::ReadDomain(double& start, double& end)
{
    if (!m_start.ReadNumber(&start))
    {
        Fail(CpLastError().c_str(), IDC_CURVE_START);
        return FALSE;
    }
    if (!m_end.ReadNumber(&end))
    {
        Fail(CpLastError().c_str(), IDC_CURVE_END);
        return FALSE;
    }
    if (start > end)
    {
        FailString(kCpIdsStartBeyondEnd, 0);
        return FALSE;
    }
    return TRUE;
}

BOOL epTabParam::ReadDomainPair(double& start1, double& start2, double& end1, double& end2)
{
    if (!m_start.ReadRangePair(&start1, &start2))
    {
        Fail(CpLastError().c_str(), IDC_CURVE_START);
        return FALSE;
    }
    if (!m_end.ReadRangePair(&end1, &end2))
    {
        Fail(CpLastError().c_str(), IDC_CURVE_END);
        return FALSE;
    }
    if (start1 > end1 || start2 > end2)
    {
        FailString(kCpIdsStartBeyondEnd, 0);
        return FALSE;
    }
    return TRUE;
}

void epTabParam::ApplyPointSequence(esAxisMetric& metric, double& t0)
{
    const int step = (int)m_step.GetValue();
    metric.flags[esAxisMetric::FlagStep] = step;
    metric.flags[esAxisMetric::FlagPoints] = 1;
    t0 = FirstSequencePoint((double)m_first.GetValue() / 100, step, t0);
}

void epTabParam::GenerateExplicit(int kind)
{
    esAxisMetric metric;
    epStksSet* set = BeginGenerate(metric);
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    m_pAxis->GetDefaultRange(&xmin, &ymin, &xmax, &ymax, metric, FALSE);
    // The free variable: x for Y(x), y for X(y).
    double& lo = kind == 0 ? xmin : ymin;
    double& hi = kind == 0 ? xmax : ymax;
    if (m_bCustomDomain)
    {
        double start = 0, end = 0;
        if (!ReadDomain(start, end)) return;
        const double unit = kind == 0 ? metric.ux : metric.uy;
        lo = std::max(lo, start / unit);
        hi = std::min(hi, end / unit);
    }
    if (PointSequenceOn(kind)) ApplyPointSequence(metric, lo);
    BOOL any = FALSE;
    if (xmax > xmin && ymax > ymin)
    {
        metric.SetRange(xmin, ymin, xmax, ymax);
        esParams params = CurveParams(kind, u"x", u"y");
        esExprList list;
        if (!ReadCurveList(params, list)) return;
        const int count = (int)list.GetCount();
        for (int i = 0; i < count; ++i)
        {
            if (PointSequenceOn(kind) && count > 1)
                any |= set->SampleSinglePoint(i, list[i], &params, &metric);
            else
                any |= set->SampleExplicitCurve(list[i], &params, &metric);
        }
    }
    EndGenerate(any, metric, FALSE);
}

void epTabParam::GeneratePolar(int kind)
{
    esAxisMetric metric;
    epStksSet* set = BeginGenerateOverDefaultRange(metric);
    // P(t): the angle over one turn; T(p): the radius over the rounded half diagonal.
    double start = kind == 0 ? -kCpPi : -std::round(kCpHalfDiagonal);
    double end = -start;
    if (m_bCustomDomain && !ReadDomain(start, end)) return;
    if (PointSequenceOn(kind + 2)) ApplyPointSequence(metric, start);
    BOOL any = FALSE;
    if (end > start)
    {
        esParams params = CurveParams(kind, u"t", u"p");
        esExprList list;
        if (!ReadCurveList(params, list)) return;
        for (int i = 0; i < (int)list.GetCount(); ++i)
            any |= set->SamplePolarCurve(list[i], start, end, &params, &metric);
    }
    EndGenerate(any, metric, FALSE);
}

void epTabParam::GenerateParametric(int kind)
{
    esAxisMetric metric;
    epStksSet* set = BeginGenerateOverDefaultRange(metric);
    double start = -kCpPi, end = kCpPi;
    if (m_bCustomDomain && !ReadDomain(start, end)) return;
    if (PointSequenceOn(kind + 4)) ApplyPointSequence(metric, start);
    // An empty parameter range after the sequence neither samples nor reports.
    if (start > end) return;
    const WCHAR* name1 = kind == 0 ? u"x" : u"p";
    const WCHAR* name2 = kind == 0 ? u"y" : u"e";
    esParams params1(13, u"t", nullptr, name1, name2);
    esParams params2(13, u"t", nullptr, name1, name2);
    if (!ReadConstants(&params1) || !ReadConstants(&params2)) return;
    esExprList list1, list2;
    if (!m_expr1.ReadExpressionList(&list1, &params1, TRUE))
    {
        Fail((u"Read " + std::u16string(name1) + u"(t) Error: " + CpLastError()).c_str(), IDC_CURVE_EXPR1);
        return;
    }
    if (!m_expr2.ReadExpressionList(&list2, &params2, TRUE))
    {
        Fail((u"Read " + std::u16string(name2) + u"(t) Error: " + CpLastError()).c_str(), IDC_CURVE_EXPR2);
        return;
    }
    if (list1.GetCount() != list2.GetCount())
    {
        FailString(kCpIdsListLengths, 0);
        return;
    }
    BOOL any = FALSE;
    for (int i = 0; i < (int)list1.GetCount(); ++i)
        any |= set->SampleParametricCurve(kind, list1[i], list2[i], &params1, &params2, start, end, &metric);
    EndGenerate(any, metric, FALSE);
}

void epTabParam::GenerateImplicit(int kind)
{
    esAxisMetric metric;
    epStksSet* set = BeginGenerate(metric);
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    m_pAxis->GetDefaultRange(&xmin, &ymin, &xmax, &ymax, metric, kind == 1);
    // The polar form's own ranges: the radius over the whole half diagonal, the angle one turn.
    double p0 = -kCpHalfDiagonal, p1 = kCpHalfDiagonal, t0 = -kCpPi, t1 = kCpPi;
    if (m_bCustomDomain)
    {
        double start1 = 0, start2 = 0, end1 = 0, end2 = 0;
        if (!ReadDomainPair(start1, start2, end1, end2)) return;
        if (kind == 0)
        {
            xmin = std::max(xmin, start1 / metric.ux);
            xmax = std::min(xmax, end1 / metric.ux);
            ymin = std::max(ymin, start2 / metric.uy);
            ymax = std::min(ymax, end2 / metric.uy);
        }
        else
        {
            p0 = start1;
            p1 = end1;
            t0 = start2;
            t1 = end2;
        }
    }
    metric.SetRange(xmin, ymin, xmax, ymax);
    const WCHAR* name1 = kind == 0 ? u"x" : u"p";
    const WCHAR* name2 = kind == 0 ? u"y" : u"t";
    esParams params1(3, name1, name2, nullptr, nullptr);
    esParams params2(3, name1, name2, nullptr, nullptr);
    if (!ReadConstants(&params1) || !ReadConstants(&params2)) return;
    esExprList f, g;
    const std::u16string names = std::u16string(name1) + u"," + name2;
    if (!m_expr1.ReadExpressionList(&f, &params1, FALSE) || f.GetCount() < 1)
    {
        Fail((u"Read f(" + names + u") Error: " + CpLastError()).c_str(), IDC_CURVE_EXPR1);
        return;
    }
    if (!m_expr2.ReadExpressionList(&g, &params2, FALSE) || g.GetCount() < 1)
    {
        Fail((u"Read g(" + names + u") Error: " + CpLastError()).c_str(), IDC_CURVE_EXPR2);
        return;
    }
    f[0]->Merge(&params1, g[0], &params2);
    esParamSheet sheet;
    if (!f[0]->GetParamGroup(&sheet))
    {
        esMsgBox(kCpIdsNoSheet, MB_ICONINFORMATION);
        return;
    }
    esParams params(3, name1, name2, nullptr, nullptr);
    const BOOL any = kind == 1 ? set->SampleCurveRange(&sheet, &params, p0, p1, t0, t1, &metric)
                               : set->SampleImplicitCurve(&sheet, &params, &metric);
    EndGenerate(any, metric, kind == 0);
}
