#pragma once
// The curve parameter page of the function-curve dialog: the curve kind, the expression and
// constant edits, the custom range of the free variable, the preset equations and the preview's
// toolbar. Generate reads the texts, prepares the axis metric and the parameter sets, and samples
// the kind's curves into the preview's current set; errors become the preview's message, with
// the focus on the edit at fault.
//
// Kinds: 0 Y(x), 1 X(y), 2 P(t), 3 T(p) from the expression list; 4 X(t)/Y(t) and 5 P(t)/T(t)
// from two expressions; 6 F(x,y) = G(x,y) and 7 F(p,t) = G(p,t) from an equation's two sides.
//
// The point-sequence option (a first point and a step, in hundredths) exists in the Chinese
// interface only; elsewhere its controls are hidden and it stays off. Its step is 1 or more, so
// that the walk to the first point always ends.
#include <afxwin.h>

#include "app/dialogs/function/epaxistoolbar.h"
#include "app/dialogs/function/epfunbutton.h"
#include "app/dialogs/function/epfunctioneditbox.h"
#include "ui/controls/xcbostrbox.h"
#include "ui/controls/xdialog.h"
#include "document/plots/esexpress.h"
#include "ui/controls/xnumedit.h"

class epStksSet;
class epWndAxis;
class esAxisMetric;
class esParams;

constexpr UINT IDD_CURVEPARAM = 1885;
constexpr int IDC_CURVE_KIND = 5030;
constexpr int IDC_CURVE_PRESETS = 5682;
constexpr int IDC_CURVE_LABEL1 = 5686;
constexpr int IDC_CURVE_EXPR1 = 5688;
constexpr int IDC_CURVE_FUN1 = 5679;
constexpr int IDC_CURVE_LABEL2 = 5692;
constexpr int IDC_CURVE_EXPR2 = 5685;
constexpr int IDC_CURVE_FUN2 = 5680;
constexpr int IDC_CURVE_CONSTANTS = 5691;
constexpr int IDC_CURVE_FUNCONST = 5681;
constexpr int IDC_CURVE_LIST = 5690;
constexpr int IDC_CURVE_FUNLIST = 5683;
constexpr int IDC_CURVE_CUSTOM = 5046;
constexpr int IDC_CURVE_STARTLABEL = 5676;
constexpr int IDC_CURVE_START = 5000;
constexpr int IDC_CURVE_FUNSTART = 5687;
constexpr int IDC_CURVE_ENDLABEL = 5677;
constexpr int IDC_CURVE_END = 5001;
constexpr int IDC_CURVE_FUNEND = 5689;
constexpr int IDC_CURVE_TOOLBAR = 5678;
constexpr int IDC_CURVE_OBJECTS = 5047;
constexpr int IDC_CURVE_POINTS = 5048;
constexpr int IDC_CURVE_FIRSTLABEL = 5881;
constexpr int IDC_CURVE_STEPLABEL = 5882;
constexpr int IDC_CURVE_FIRST = 5883;
constexpr int IDC_CURVE_STEP = 5884;

// The presets button: drawn as a function button, its click tells the page.
class epPresetButton : public epFunButton
{
public:
    void OnClick() override;
};

class epTabParam : public xDialog
{
public:
    epTabParam(epWndAxis* preview, CWnd* parent);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // The kind change (the combo notifies with id 1; the id is not examined).
    BOOL OnChangeNotify(UINT id, long kind) override;

    void Generate();
    int GetKind() const;
    BOOL HasPointSequence() const { return m_bPointsShown; }

    // A preset row (0-17) as the presets button fills it after the list's OK.
    void ApplyPreset(int row);
    // The first point of the sequence at or after t0: from s on the hundredths grid, step
    // hundredths at a time (step 1 or more); s itself when it is not below t0.
    static double FirstSequencePoint(double s, int step, double t0);

    BOOL m_bCustomDomain = FALSE;
    BOOL m_bPointSequence = FALSE;

    xCboStrBox m_kinds;
    epAxisToolbar m_toolbar;
    epFunButton m_funButtons[6];
    epPresetButton m_presets;
    xNumEdit m_first, m_step;
    epFunctionEditBox m_start, m_end, m_expr1, m_expr2, m_constants, m_list;

protected:
    afx_msg void OnCustomDomain();
    afx_msg void OnPointSequence();
    afx_msg void OnPresets();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()

private:
    // A small button made over the template's static of that id.
    void PlaceButton(epSmallButton& button, int id);
    void EnableControls();
    void ShowKindControls(int kind);
    // The common start of every generator: the cleared current set and the filled metric.
    epStksSet* BeginGenerate(esAxisMetric& metric);
    // The same with the metric's range set to the axis's scaled default range.
    epStksSet* BeginGenerateOverDefaultRange(esAxisMetric& metric);
    // Accepts the curves when any was made, else shows that none was.
    void EndGenerate(BOOL any, esAxisMetric& metric, BOOL allowSplit);
    void GenerateExplicit(int kind);
    void GeneratePolar(int kind);
    void GenerateParametric(int kind);
    void GenerateImplicit(int kind);
    BOOL ReadConstants(esParams* params);
    // An explicit or polar curve's parameters: the first kind names the variable and the value,
    // the second swaps them.
    static esParams CurveParams(int kind, const WCHAR* variable, const WCHAR* value);
    // The constants into params and the curve list read over them; FALSE (reported) when
    // either does not read.
    BOOL ReadCurveList(esParams& params, esExprList& list);
    BOOL ReadDomain(double& start, double& end);
    BOOL ReadDomainPair(double& start1, double& start2, double& end1, double& end2);
    // The point sequence moves t0 onto the sequence and puts the metric into points mode.
    void ApplyPointSequence(esAxisMetric& metric, double& t0);
    BOOL PointSequenceOn(int kind) const { return m_bPointSequence && kind >= 0 && kind <= 5; }
    // The preview's message, and the edit the focus goes to once the page is enabled again.
    void Fail(const WCHAR* text, int focus);
    void FailString(WORD id, int focus);

    epWndAxis* m_pAxis;
    BOOL m_bPointsShown = FALSE;
    int m_nFocusAfter = 0;
};
