// The curve parameter page: its controls, the kind change, the presets and the toolbar's place.
// The generators are in eptabparam_generate.cpp.
#include "app/dialogs/function/eptabparam.h"

#include <algorithm>

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/dialogs/function/epdlgfunlist.h"
#include "app/dialogs/function/epwndaxis.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "base/zobject.h"
#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
constexpr DWORD kCpFun = SS_NOTIFY;

#include "app/dialogs/function/eptabparam.dlg.h"

void RegisterParamTemplate()
{
    epRegisterDialogTemplate(IDD_CURVEPARAM, kParamTemplate);
}

// The kinds: combo string, the two labels, Start and End after a kind change.
struct CpCurveKind
{
    WORD name;
    const WCHAR* label1;
    const WCHAR* label2;
    const WCHAR* start;
    const WCHAR* end;
};
const CpCurveKind kCpKinds[8] = {
    {2768, u"Y(x) =", nullptr, u"-pi", u"pi"},
    {2769, u"X(y) =", nullptr, u"-pi", u"pi"},
    {2780, u"P(t) =", nullptr, u"-pi", u"pi"},
    {2781, u"T(p) =", nullptr, u"-pi", u"pi"},
    {2782, u"X(t) =", u"Y(t) =", u"-pi", u"pi"},
    {2783, u"P(t) =", u"T(t) =", u"-pi", u"pi"},
    {2784, u"F(x, y) =", u"G(x, y) =", u"-pi,-pi", u"pi, pi"},
    {2785, u"F(p, t) =", u"G(p, t) =", u"-pi,-pi", u"pi, pi"},
};

// The preset equations: kind, first expression (the list for kind 0), second, constants.
struct CpCurvePreset
{
    int kind;
    const WCHAR* first;
    const WCHAR* second;
    const WCHAR* constants;
};
const CpCurvePreset kCpPresets[18] = {
    {6, u"A*x + B*y + C", u"0", u"A=1, B=1, C=0"},
    {0, u"k*x + b", nullptr, u"k=1, b=0"},
    {6, u"y - y0", u"k* (x - x0)", u"k=1, x0=0, y0=0"},
    {6, u"x/a + y/b", u"1", u"a=1, b=1"},
    {6, u"(y - y1) / (x - x1)", u"(y2 - y1) / (x2 - x1)", u"x1=0, y1=0, x2=1, y2=1"},
    {6, u"(A*x + B*y + C) / sqrt(A^2 + B^2)", u"0", u"A=1, B=1, C=0"},
    {6, u"x^2 + y^2", u"R^2", u"R=2"},
    {6, u"(x-a)^2 + (y-b)^2", u"R^2", u"a=0, b=0, R=2"},
    {6, u"x^2 + y^2 + D*x + E*y + F", u"0", u"D=0, E=0, F=-4"},
    {6, u"x^2/a^2 + y^2/b^2", u"1", u"a=2, b=1"},
    {6, u"x^2/b^2 + y^2/a^2", u"1", u"a=2, b=1"},
    {6, u"(x-h)^2/a^2 + (y-k)^2/b^2", u"1", u"h=0, k=0, a=2, b=1"},
    {6, u"x^2/a^2 - y^2/b^2", u"1", u"a=1, b=1"},
    {6, u"y^2/b^2 - x^2/a^2", u"1", u"a=1, b=1"},
    {6, u"(x-h)^2/a^2 - (y-k)^2/b^2", u"1", u"h=0, k=0, a=1, b=1"},
    {6, u"x* y", u"k", u"k=1"},
    {6, u"x^2", u"2py", u"p=1"},
    {6, u"y^2", u"2px", u"p=1"},
};

// The function buttons and their edits, in member order.
constexpr int kCpFunButtonIds[6] = {IDC_CURVE_FUN1,    IDC_CURVE_FUN2,     IDC_CURVE_FUNCONST,
                                    IDC_CURVE_FUNLIST, IDC_CURVE_FUNSTART, IDC_CURVE_FUNEND};
} // namespace

void epPresetButton::OnClick()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CURVE_PRESETS, BN_CLICKED), (LPARAM)GetSafeHwnd());
}

BEGIN_MESSAGE_MAP(epTabParam, xDialog)
ON_BN_CLICKED(IDC_CURVE_CUSTOM, OnCustomDomain)
ON_BN_CLICKED(IDC_CURVE_POINTS, OnPointSequence)
ON_BN_CLICKED(IDC_CURVE_PRESETS, OnPresets)
ON_WM_SIZE()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

epTabParam::epTabParam(epWndAxis* preview, CWnd* parent) : xDialog(IDD_CURVEPARAM, parent), m_pAxis(preview)
{
    RegisterParamTemplate();
}

void epTabParam::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CURVE_KIND, m_kinds);
    DDX_Control(dx, IDC_CURVE_FIRST, m_first);
    DDX_Control(dx, IDC_CURVE_STEP, m_step);
    DDX_Control(dx, IDC_CURVE_START, m_start);
    DDX_Control(dx, IDC_CURVE_END, m_end);
    DDX_Control(dx, IDC_CURVE_EXPR1, m_expr1);
    DDX_Control(dx, IDC_CURVE_EXPR2, m_expr2);
    DDX_Control(dx, IDC_CURVE_CONSTANTS, m_constants);
    DDX_Control(dx, IDC_CURVE_LIST, m_list);
}

BOOL epTabParam::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_first.Format(-10000000, 10000000, -1, 2, FALSE, -1);
    // A step below one hundredth would never reach the first point.
    m_step.Format(1, 10000000, -1, 2, FALSE, -1);

    if (CWnd* place = GetDlgItem(IDC_CURVE_TOOLBAR))
    {
        CRect rect;
        place->GetWindowRect(&rect);
        ScreenToClient(&rect);
        place->ShowWindow(SW_HIDE);
        if (m_toolbar.Create(this, rect, IDC_CURVE_TOOLBAR + 1000)) m_toolbar.Setup(m_pAxis);
    }
    // The buttons take the places of their statics as windows of their own class: the themed
    // page paints statics itself, which would leave the buttons' faces undrawn.
    for (int i = 0; i < 6; ++i)
        PlaceButton(m_funButtons[i], kCpFunButtonIds[i]);
    PlaceButton(m_presets, IDC_CURVE_PRESETS);
    epFunctionEditBox* edits[6] = {&m_expr1, &m_expr2, &m_constants, &m_list, &m_start, &m_end};
    for (int i = 0; i < 6; ++i)
        edits[i]->SetFunButton(&m_funButtons[i]);

    m_start.SetWindowText(u"-pi");
    m_end.SetWindowText(u"pi");
    m_first.SetValue(0);
    m_step.SetValue(100);

    for (const CpCurveKind& k : kCpKinds)
        m_kinds.AddStringEx(esHelper::LoadAppString(k.name));
    m_kinds.SetCurSel(0);
    m_kinds.Init(1, 0u);

    // The list takes the place of both expressions, its button that of the second one's.
    CRect first, second;
    m_expr1.GetWindowRect(&first);
    m_expr2.GetWindowRect(&second);
    first.UnionRect(first, second);
    ScreenToClient(&first);
    m_list.MoveWindow(first.left, first.top, first.Width(), first.Height());
    if (CWnd* button = GetDlgItem(IDC_CURVE_FUN2))
    {
        CRect place;
        button->GetWindowRect(&place);
        ScreenToClient(&place);
        m_funButtons[3].MoveWindow(place.left, place.top, place.Width(), place.Height());
    }

    // The point sequence exists in the Chinese interface only.
    m_bPointsShown = zAppLange::GetLanguage() == enmLG_Chinese;
    if (!m_bPointsShown)
        for (int id :
             {IDC_CURVE_POINTS, IDC_CURVE_FIRSTLABEL, IDC_CURVE_STEPLABEL, IDC_CURVE_FIRST, IDC_CURVE_STEP})
            HideDlgItem((UINT)id);
    EnableControls();
    for (int id : {IDC_CURVE_EXPR1, IDC_CURVE_FUN1, IDC_CURVE_EXPR2, IDC_CURVE_FUN2, IDC_CURVE_LABEL2})
        HideDlgItem((UINT)id);
    return TRUE;
}

void epTabParam::PlaceButton(epSmallButton& button, int id)
{
    CWnd* place = GetDlgItem((UINT)id);
    if (!place) return;
    CRect rect;
    place->GetWindowRect(&rect);
    ScreenToClient(&rect);
    // Room for the face: a square of 14 pixels (scaled) from (1, 5).
    const int side = zPixel(14) | 1;
    rect.right = std::max<LONG>(rect.right, rect.left + side + 2);
    rect.bottom = std::max<LONG>(rect.bottom, rect.top + side + 6);
    const BOOL shown = (place->GetStyle() & WS_VISIBLE) != 0;
    place->DestroyWindow();
    if (button.Create(this, rect, (UINT)id) && !shown) button.ShowWindow(SW_HIDE);
}

int epTabParam::GetKind() const
{
    return m_kinds.GetSafeHwnd() ? m_kinds.GetCurSel() : -1;
}

void epTabParam::EnableControls()
{
    for (int id : {IDC_CURVE_STARTLABEL, IDC_CURVE_ENDLABEL, IDC_CURVE_START, IDC_CURVE_END})
        EnableDlgItem((UINT)id, m_bCustomDomain);
    const int kind = GetKind();
    const BOOL sequenceKind = kind >= 0 && kind <= 5;
    EnableDlgItem(IDC_CURVE_POINTS, sequenceKind);
    for (int id : {IDC_CURVE_FIRSTLABEL, IDC_CURVE_STEPLABEL, IDC_CURVE_FIRST, IDC_CURVE_STEP})
        EnableDlgItem((UINT)id, sequenceKind && m_bPointSequence);
}

void epTabParam::ShowKindControls(int kind)
{
    const BOOL pair = kind >= 4;
    for (int id : {IDC_CURVE_LIST, IDC_CURVE_FUNLIST})
        VisibleDlgItem((UINT)id, !pair);
    for (int id : {IDC_CURVE_EXPR1, IDC_CURVE_FUN1, IDC_CURVE_EXPR2, IDC_CURVE_FUN2, IDC_CURVE_LABEL2})
        VisibleDlgItem((UINT)id, pair);
}

BOOL epTabParam::OnChangeNotify(UINT, long kind)
{
    if (kind < 0 || kind > 7) return 1;
    const CpCurveKind& k = kCpKinds[kind];
    ShowKindControls((int)kind);
    m_expr1.SetWindowText(u"");
    m_expr2.SetWindowText(kind >= 6 ? u"0" : u"");
    m_constants.SetWindowText(u"");
    m_list.SetWindowText(u"");
    m_start.SetWindowText(k.start);
    m_end.SetWindowText(k.end);
    SetDlgItemText(IDC_CURVE_LABEL1, k.label1);
    if (k.label2) SetDlgItemText(IDC_CURVE_LABEL2, k.label2);
    SetFocusTo(kind >= 4 ? IDC_CURVE_EXPR1 : IDC_CURVE_LIST);
    EnableControls();
    return 1;
}

void epTabParam::OnCustomDomain()
{
    m_bCustomDomain = GetButtonCheck(IDC_CURVE_CUSTOM, TRUE) == BST_CHECKED;
    EnableControls();
    if (m_bCustomDomain) SetFocusTo(IDC_CURVE_START);
}

void epTabParam::OnPointSequence()
{
    m_bPointSequence = m_bPointsShown && GetButtonCheck(IDC_CURVE_POINTS, TRUE) == BST_CHECKED;
    EnableControls();
    if (m_bPointSequence) SetFocusTo(IDC_CURVE_FIRST);
}

void epTabParam::OnPresets()
{
    epDlgFunList list(this);
    if (RunModalDialog(&list) != IDOK) return;
    ApplyPreset(list.GetSelected());
}

void epTabParam::ApplyPreset(int row)
{
    if (row < 0 || row >= 18) return;
    const CpCurvePreset& p = kCpPresets[row];
    m_kinds.SetCurSel(p.kind);
    OnChangeNotify(1, p.kind);
    if (p.kind == 0)
    {
        m_list.SetWindowText(p.first);
    }
    else
    {
        m_expr1.SetWindowText(p.first);
        m_expr2.SetWindowText(p.second);
    }
    m_constants.SetWindowText(p.constants);
}

void epTabParam::OnSize(UINT type, int cx, int cy)
{
    xDialog::OnSize(type, cx, cy);
    if (!m_toolbar.GetSafeHwnd()) return;
    const zSize size = m_toolbar.GetTotalSize();
    const int m = zPixel(4);
    if (size.cx > 0 && size.cx < cx && size.cy < cy)
        m_toolbar.MoveWindow(cx - size.cx - m, m, size.cx, size.cy);
}

void epTabParam::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    if (id == IDC_CURVE_KIND && m_kinds.GetSafeHwnd())
        m_kinds.MeasureItem(item);
    else
        xDialog::OnMeasureItem(id, item);
}
