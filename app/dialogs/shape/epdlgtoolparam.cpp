// The shape tools' parameter, curve and point dialogs.
#include "app/dialogs/shape/epdlgtoolparam.h"

#include <algorithm>

#include "app/shell/services/epdialogtemplate.h"
#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/dialogs/shape/epdlgtoolparam.dlg.h"

// Each of the three constructors calls this from its body, so whichever dialog is built first
// brings in all three templates. The base class has only been given the id by then.
void RegisterToolTemplates()
{
    epRegisterDialogTemplates({{IDD_TOOLPARAMETER, kParamTemplate},
                               {IDD_TOOLCURVE, kCurveTemplate},
                               {IDD_TOOLPOINT, kPointTemplate}});
}

// The nine kinds the parameter dialog knows: range and start value as stored (the number shown
// times 10 to the power of the decimals).
struct ToolParamKind
{
    int kind;
    WORD caption;
    // Example: 0xE100 allows 0 to 36000 with 2 decimals, shown as 0.00 to 360.00, and starts at
    // 4500, shown as 45.00.
    int lower, upper, decimals, unit, start;
};
constexpr ToolParamKind kToolParamKinds[] = {
    {0x4286, 2398, 3, 100, 0, -1, 6},      {0x4087, 2399, 3, 50, 0, -1, 5},
    {0xE280, 2400, 10, 100000, 2, 0, 1000}, {0xE106, 2401, 10, 50000, 2, 0, 1000},
    {0xE001, 2402, 1, 20, 0, -1, 2},        {0xE100, 2403, 0, 36000, 2, 7, 4500},
    {0xE402, 2400, 10, 100000, 2, 0, 400},  {0xE501, 2404, 50, 1000, 2, 0, 150},
    {0xE401, 2400, 10, 100000, 2, 0, 500},
};
constexpr int kToolParamSlots = (int)(sizeof kToolParamKinds / sizeof kToolParamKinds[0]);
// Runs parallel to kToolParamKinds by slot, so a row added or moved there needs the same change
// here. The numbers repeat the start column, which ResetRemembered copies back.
int g_toolParams[kToolParamSlots] = {6, 5, 1000, 1000, 2, 4500, 400, 150, 500};

// The result indexes both the table and g_toolParams; callers must test for -1 before using it.
int ToolParamSlot(int kind)
{
    for (int i = 0; i < kToolParamSlots; i++)
        if (kToolParamKinds[i].kind == kind) return i;
    return -1;
}

// The freehand stroke's line type, smooth joins and tolerance.
int g_curveType = 0;
// Keeps its value while a spline or polyline is chosen; GetToolParam counts it for type 0 only.
BOOL g_curveSmooth = TRUE;
int g_curveTolerance = 250;

// The point dialog's coordinates stay inside this bound, the starting point plus the offset too.
constexpr int kPointLimit = 0x3FFFFFFF;
// Used only for the first Format of the fields; ApplyOffsetMode then sets the ranges from
// kPointLimit.
constexpr int kPointEditLimit = 100000000;

} // namespace

// ---------------------------------------------------------------- epDlgParameter

BEGIN_MESSAGE_MAP(epDlgParameter, xDialog)
ON_BN_CLICKED(IDC_TOOLPARAM_OK, OnOK)
ON_BN_CLICKED(IDC_TOOLPARAM_CANCEL, OnCancel)
END_MESSAGE_MAP()

epDlgParameter::epDlgParameter(CWnd* parent) : epModalDialog(IDD_TOOLPARAMETER, parent)
{
    RegisterToolTemplates();
    // Gives the dialog a valid slot from the start, so OnOK can store its value even if a later
    // SetKind is refused.
    SetKind(0x4286);
}

int epDlgParameter::GetRemembered(int kind)
{
    const int slot = ToolParamSlot(kind);
    return slot < 0 ? 0 : g_toolParams[slot];
}

void epDlgParameter::ResetRemembered()
{
    for (int i = 0; i < kToolParamSlots; i++) g_toolParams[i] = kToolParamKinds[i].start;
}

// Call it before the dialog opens: OnInitDialog formats the edit from these members once. An
// unknown kind returns before the first assignment, so the previous kind stays complete.
BOOL epDlgParameter::SetKind(int kind)
{
    const int slot = ToolParamSlot(kind);
    if (slot < 0) return FALSE;
    const ToolParamKind& k = kToolParamKinds[slot];
    m_nKind = kind;
    m_nSlot = slot;
    m_wCaption = k.caption;
    m_nLower = k.lower;
    m_nUpper = k.upper;
    m_nDecimals = k.decimals;
    m_nUnit = k.unit;
    m_nValue = g_toolParams[slot];
    return TRUE;
}

void epDlgParameter::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TOOLPARAM_COUNT, m_edit);
}

BOOL epDlgParameter::OnInitDialog()
{
    // The base call comes first because its data exchange binds m_edit, which Format and SetValue
    // then work on.
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    m_edit.Format(m_nLower, m_nUpper, m_nUnit, m_nDecimals, TRUE, -1);
    m_edit.SetValue(m_nValue);
    // Without a string for the id the window keeps the caption of its template.
    if (const WCHAR* caption = esHelper::LoadAppString(m_wCaption)) SetWindowText(zwstr(caption).GetString());
    return TRUE;
}

void epDlgParameter::OnOK()
{
    // A refused or empty entry leaves the dialog open and both the member and the remembered value
    // untouched.
    if (!m_edit.UpdateData(TRUE) || m_edit.IsEmpty()) return;
    m_nValue = (int)m_edit.GetValue();
    g_toolParams[m_nSlot] = m_nValue;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- epDlgCurve

epDlgCurve::epDlgCurve(CWnd* parent) : epModalDialog(IDD_TOOLCURVE, parent)
{
    RegisterToolTemplates();
}

int epDlgCurve::GetLineType()
{
    return g_curveType;
}

BOOL epDlgCurve::GetSmooth()
{
    return g_curveSmooth;
}

int epDlgCurve::GetTolerance()
{
    return g_curveTolerance;
}

// Values are stored unchecked. The type has to be 0 to 2, because OnInitDialog adds it to the id
// of the first radio button.
void epDlgCurve::SetValues(int type, BOOL smooth, int tolerance)
{
    g_curveType = type;
    g_curveSmooth = smooth;
    g_curveTolerance = tolerance;
}

int epDlgCurve::GetToolKind()
{
    // The kinds do not follow the order of the types: spline (1) gives 0x4714 and polyline (2)
    // gives 0x4713.
    return g_curveType == 0 ? 0x4712 : g_curveType == 1 ? 0x4714 : 0x4713;
}

int epDlgCurve::GetToolParam()
{
    // The dialog yields tolerances from 5 (fineness 99) to 500 (fineness 0), well below 0x8000, so
    // the flag does not collide with them. Tolerance 250 with smooth joins on a Bezier curve gives
    // 0x80FA.
    return g_curveTolerance | (g_curveType == 0 && g_curveSmooth ? 0x8000 : 0);
}

void epDlgCurve::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TOOLCURVE_FINENESS, m_edit);
}

BOOL epDlgCurve::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    m_edit.Format(0, 99, 2, 0, FALSE, -1);
    // Tolerances below 5 would show as 100 and those from 505 up as negative, hence the clamp. The
    // division drops remainders: 252 shows as 50, and OK then stores 250.
    m_edit.SetValue(std::clamp(FinenessOf(g_curveTolerance), 0, 99));
    ::CheckRadioButton(GetSafeHwnd(), IDC_TOOLCURVE_TYPE, IDC_TOOLCURVE_TYPE + 2, IDC_TOOLCURVE_TYPE + g_curveType);
    SetButtonCheck(IDC_TOOLCURVE_SMOOTH, g_curveSmooth ? 1 : 0);
    EnableSmooth();
    return TRUE;
}

// Only greys the box. Its check mark stays, so going back to the Bezier type finds the earlier
// choice.
void epDlgCurve::EnableSmooth()
{
    EnableDlgItem(IDC_TOOLCURVE_SMOOTH, g_curveType == 0);
}

BOOL epDlgCurve::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // The three radio ids are consecutive, so the distance from the first one is the line type:
    // 5018 gives 2.
    if (HIWORD(wParam) == BN_CLICKED && id >= IDC_TOOLCURVE_TYPE && id <= IDC_TOOLCURVE_TYPE + 2)
    {
        // The type is kept at once, even when the dialog is cancelled afterwards.
        g_curveType = id - IDC_TOOLCURVE_TYPE;
        EnableSmooth();
    }
    return xDialog::OnCommand(wParam, lParam);
}

void epDlgCurve::OnOK()
{
    // Checked before anything is stored, so a refused fineness changes neither smoothness nor
    // tolerance.
    if (!m_edit.UpdateData(TRUE)) return;
    for (int i = 0; i < 3; i++)
        if (::IsDlgButtonChecked(GetSafeHwnd(), IDC_TOOLCURVE_TYPE + i) == BST_CHECKED) g_curveType = i;
    g_curveSmooth = GetButtonCheck(IDC_TOOLCURVE_SMOOTH, TRUE) ? TRUE : FALSE;
    // An empty field keeps the old tolerance and still closes the dialog, unlike epDlgParameter. A
    // fineness of 80 is stored as 100.
    if (!m_edit.IsEmpty()) g_curveTolerance = ToleranceOf((int)m_edit.GetValue());
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- epDlgPoint

epDlgPoint::epDlgPoint(int x, int y, int screenX, int screenY, WORD linkFlags, CWnd* parent)
    : epModalDialog(IDD_TOOLPOINT, parent), m_start{x, y}, m_point{x, y}, m_screen{screenX, screenY},
      m_wLinkFlags((WORD)(linkFlags & 3))
{
    RegisterToolTemplates();
    // Picks the check state that asks for no change of the link: checked when the vertex can only
    // be disconnected, the third state when both actions are possible, otherwise unchecked.
    // GetLinkAction therefore starts at -1 for every flag combination and the coordinates are
    // editable.
    m_nConnect = m_wLinkFlags == 2 ? 1 : m_wLinkFlags == 3 ? 2 : 0;
}

void epDlgPoint::SetOffsetMode(BOOL offset, BOOL locked)
{
    m_bLocked = locked ? TRUE : FALSE;
    m_bOffset = offset || locked ? TRUE : FALSE;
}

// Only a state that differs from the present link is an action. With flags 1 a checked box gives
// 1, with flags 2 a cleared box gives 0, and with flags 3 the third state gives -1.
int epDlgPoint::GetLinkAction() const
{
    if (!m_wLinkFlags) return -1;
    if (m_nConnect == 1) return (m_wLinkFlags & 1) ? 1 : -1;
    if (m_nConnect == 0) return (m_wLinkFlags & 2) ? 0 : -1;
    return -1;
}

POINT epDlgPoint::GetPoint() const
{
    if (!m_bOffset) return m_point;
    // With Offset on, OnOK has put the offset into m_point: start 500 and entry -200 give 300. The
    // ranges set in ApplyOffsetMode keep this sum within int.
    return POINT{m_start.x + m_point.x, m_start.y + m_point.y};
}

// Example with a gap of 20, a work area of 1920 x 1040, a 300 x 200 dialog and the point (100,
// 900): left is first -50 and is pushed to 20; 900 lies below the middle at 520, so top is 900 -
// 20 - 200 = 680.
RECT epDlgPoint::PlaceNear(SIZE size, POINT screen, const RECT& work)
{
    const int gap = zPixel(20);
    RECT r{};
    r.left = screen.x - size.cx / 2;
    if (screen.y > (work.top + work.bottom) / 2)
        r.top = screen.y - gap - size.cy;
    else
        r.top = screen.y + gap;
    const RECT inside{work.left + gap, work.top + gap, work.right - gap, work.bottom - gap};
    if (r.left < inside.left) r.left = inside.left;
    // Tested after the left edge, so the right edge wins when the dialog is wider than the shrunk
    // area.
    if (r.left + size.cx > inside.right) r.left = inside.right - size.cx;
    if (r.top < inside.top) r.top = inside.top;
    if (r.top + size.cy > inside.bottom) r.top = inside.bottom - size.cy;
    r.right = r.left + size.cx;
    r.bottom = r.top + size.cy;
    return r;
}

void epDlgPoint::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TOOLPOINT_X, m_x);
    DDX_Control(dx, IDC_TOOLPOINT_Y, m_y);
}

BOOL epDlgPoint::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    for (xNumEdit* edit : {&m_x, &m_y}) edit->Format(-kPointEditLimit, kPointEditLimit, 0, 2, TRUE, -1);
    SetButtonCheck(IDC_TOOLPOINT_OFFSET, m_bOffset ? 1 : 0);
    EnableDlgItem(IDC_TOOLPOINT_CONNECT, m_wLinkFlags != 0);
    SetButtonCheck(IDC_TOOLPOINT_CONNECT, m_nConnect);
    ApplyOffsetMode();
    EnableEdits();
    // The size is taken from the created window, and only its position changes. Without monitor
    // information the window stays where it is.
    RECT window{};
    GetWindowRect(&window);
    HMONITOR monitor = ::MonitorFromPoint(m_screen, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor && ::GetMonitorInfoW(monitor, &info))
    {
        const RECT placed =
            PlaceNear(SIZE{window.right - window.left, window.bottom - window.top}, m_screen, info.rcWork);
        SetWindowPos(nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return FALSE; // the focus is on the X edit
}

// Runs at opening and at each switch of Offset. The fields are refilled from 0 or from m_point, so
// numbers typed but not yet accepted are dropped.
void epDlgPoint::ApplyOffsetMode()
{
    // The ranges keep the starting point plus the offset inside the bound.
    auto range = [](xNumEdit& edit, int c, bool offset)
    {
        if (!offset)
            edit.SetMinMax(-kPointLimit, kPointLimit);
        else if (c < 0)
            edit.SetMinMax(-(INT64)c - kPointLimit, kPointLimit);
        else
            edit.SetMinMax(-kPointLimit, kPointLimit - (INT64)c);
    };
    // For a start of 1000 the largest offset is 0x3FFFFFFF - 1000; for -1000 the smallest is 1000
    // - 0x3FFFFFFF. Each axis has its own range because it depends on that start coordinate.
    range(m_x, m_start.x, m_bOffset);
    range(m_y, m_start.y, m_bOffset);
    m_x.SetValue(m_bOffset ? 0 : m_point.x);
    m_y.SetValue(m_bOffset ? 0 : m_point.y);
    if (m_x.GetSafeHwnd() && m_x.IsWindowEnabled())
    {
        m_x.SetFocus();
        m_x.SetSel(0, -1);
    }
}

void epDlgPoint::EnableEdits()
{
    // Making or breaking a link does not use the coordinates, so the fields are greyed then. A
    // locked offset greys the check box and the labels but leaves X and Y editable.
    const BOOL move = GetLinkAction() == -1;
    EnableDlgItem(IDC_TOOLPOINT_X, move);
    EnableDlgItem(IDC_TOOLPOINT_Y, move);
    const BOOL free = move && !m_bLocked;
    EnableDlgItem(IDC_TOOLPOINT_XLABEL, free);
    EnableDlgItem(IDC_TOOLPOINT_YLABEL, free);
    EnableDlgItem(IDC_TOOLPOINT_OFFSET, free);
}

BOOL epDlgPoint::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED)
    {
        // OK is handled here and not passed on, so OnOK runs once per click.
        if (id == IDC_TOOLPOINT_OK)
        {
            OnOK();
            return TRUE;
        }
        if (id == IDC_TOOLPOINT_CONNECT)
        {
            // The third state only where both actions are possible.
            m_nConnect = GetButtonCheck(IDC_TOOLPOINT_CONNECT, m_wLinkFlags != 3);
            // Must follow the new m_nConnect, from which GetLinkAction decides whether the fields
            // are usable.
            EnableEdits();
            return TRUE;
        }
        if (id == IDC_TOOLPOINT_OFFSET && !m_bLocked)
        {
            m_bOffset = GetButtonCheck(IDC_TOOLPOINT_OFFSET, TRUE) ? TRUE : FALSE;
            ApplyOffsetMode();
            return TRUE;
        }
    }
    return xDialog::OnCommand(wParam, lParam);
}

void epDlgPoint::OnOK()
{
    // For a link action the coordinates are neither checked nor stored. Otherwise both fields must
    // pass before either is taken over, so a bad Y does not leave a new X behind.
    if (GetLinkAction() == -1)
    {
        for (xNumEdit* edit : {&m_x, &m_y})
            if (!edit->UpdateData(TRUE)) return;
        if (!m_x.IsEmpty()) m_point.x = (int)m_x.GetValue();
        if (!m_y.IsEmpty()) m_point.y = (int)m_y.GetValue();
    }
    EndDialog(IDOK);
}
