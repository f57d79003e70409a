// The shape tools' parameter and curve dialogs.
#include "app/dialogs/shape/epdlgtoolparam.h"

#include "platform/user/include/user_dlgtext.h"

namespace
{
const PLATFORM_DLGITEM kParamItems[] = {
    {u"Static", -1, u"&Count", 7, 9, 40, 10, 0, 0},
    {u"Edit", IDC_TOOLPARAM_COUNT, nullptr, 50, 7, 60, 13, WS_TABSTOP | WS_BORDER | ES_NUMBER, 0},
    {u"Button", IDOK, u"OK", 120, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 120, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kParamTemplate = {
    u"Parameter", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 177, 46, nullptr, 0,
    kParamItems,  (int)(sizeof kParamItems / sizeof kParamItems[0])};
PLATFORM_CATALOGUE_DIALOG(kParamTemplate);

const PLATFORM_DLGITEM kCurveItems[] = {
    {u"Button", IDC_TOOLCURVE_TYPE, u"&Polynomial", 7, 7, 90, 12, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_TOOLCURVE_TYPE + 1, u"&Trigonometric", 7, 21, 90, 12, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_TOOLCURVE_TYPE + 2, u"&Other", 7, 35, 90, 12, BS_AUTORADIOBUTTON, 0},
    {u"Static", -1, u"&Value", 7, 53, 40, 10, WS_GROUP, 0},
    {u"Edit", IDC_TOOLCURVE_VALUE, nullptr, 50, 51, 47, 13, WS_TABSTOP | WS_BORDER | ES_NUMBER, 0},
    {u"Button", IDC_TOOLCURVE_EXTRA, u"&Extended", 7, 69, 90, 12, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDOK, u"OK", 110, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 110, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kCurveTemplate = {
    u"Function Curve", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 167, 88, nullptr, 0,
    kCurveItems,      (int)(sizeof kCurveItems / sizeof kCurveItems[0])};
PLATFORM_CATALOGUE_DIALOG(kCurveTemplate);

void RegisterToolTemplates()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_TOOLPARAMETER), &kParamTemplate, sizeof kParamTemplate},
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_TOOLCURVE), &kCurveTemplate, sizeof kCurveTemplate}};
    PlatformRegisterResources(nullptr, kResources, 2);
}
} // namespace

// ---------------------------------------------------------------- epDlgParameter

epDlgParameter::epDlgParameter(CWnd* parent) : xDialog(IDD_TOOLPARAMETER, parent)
{
    RegisterToolTemplates();
}

int epDlgParameter::DefaultCount(int kind)
{
    switch (kind)
    {
    case 0x4286: return 5; // polygon sides
    case 0x4087: return 5; // star points
    case 0xE280: return 3; // springs and coils: turns
    default: return 2;
    }
}

void epDlgParameter::SetKind(int kind)
{
    m_nKind = kind;
    m_nCount = DefaultCount(kind);
}

BOOL epDlgParameter::OnInitDialog()
{
    xDialog::OnInitDialog();
    SetDlgItemInt(IDC_TOOLPARAM_COUNT, (UINT)m_nCount, FALSE);
    return TRUE;
}

void epDlgParameter::OnOK()
{
    BOOL ok = FALSE;
    const UINT count = GetDlgItemInt(IDC_TOOLPARAM_COUNT, &ok, FALSE);
    if (!ok || count < 1 || count > 999) return;
    m_nCount = (int)count;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- epDlgCurve

epDlgCurve::epDlgCurve(CWnd* parent) : xDialog(IDD_TOOLCURVE, parent)
{
    RegisterToolTemplates();
}

BOOL epDlgCurve::OnInitDialog()
{
    xDialog::OnInitDialog();
    ::CheckRadioButton(GetSafeHwnd(), IDC_TOOLCURVE_TYPE, IDC_TOOLCURVE_TYPE + 2, IDC_TOOLCURVE_TYPE + m_nType);
    SetDlgItemInt(IDC_TOOLCURVE_VALUE, (UINT)m_nResult, FALSE);
    ::CheckDlgButton(GetSafeHwnd(), IDC_TOOLCURVE_EXTRA, m_bExtra ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void epDlgCurve::OnOK()
{
    BOOL ok = FALSE;
    const UINT value = GetDlgItemInt(IDC_TOOLCURVE_VALUE, &ok, FALSE);
    // The value shares its word with the extended flag 0x8000.
    if (!ok || value > 0x7FFF) return;
    int type = 2;
    for (int i = 0; i < 3; ++i)
        if (::IsDlgButtonChecked(GetSafeHwnd(), IDC_TOOLCURVE_TYPE + i) == BST_CHECKED) type = i;
    m_nType = type;
    m_nResult = (int)value;
    m_bExtra = ::IsDlgButtonChecked(GetSafeHwnd(), IDC_TOOLCURVE_EXTRA) == BST_CHECKED ? 1 : 0;
    EndDialog(IDOK);
}
