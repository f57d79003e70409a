// The array copy dialog.
#include "app/dialogs/shape/epdlgarray.h"

#include "platform/user/include/user_dlgtext.h"

namespace
{
constexpr DWORD kArrayEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

const PLATFORM_DLGITEM kArrayItems[] = {
    {u"Static", -1, u"Offset", 50, 7, 60, 10, 0, 0},
    {u"Static", -1, u"Colr and row", 116, 7, 50, 10, 0, 0},
    {u"Static", -1, u"Horizontal", 7, 21, 40, 10, 0, 0},
    {u"Edit", IDC_ARRAY_HSPACE, nullptr, 50, 19, 60, 13, kArrayEdit, 0},
    {u"Edit", IDC_ARRAY_COLUMNS, nullptr, 116, 19, 40, 13, kArrayEdit, 0},
    {u"Static", -1, u"Vertical", 7, 39, 40, 10, 0, 0},
    {u"Edit", IDC_ARRAY_VSPACE, nullptr, 50, 37, 60, 13, kArrayEdit, 0},
    {u"Edit", IDC_ARRAY_ROWS, nullptr, 116, 37, 40, 13, kArrayEdit, 0},
    {u"Button", IDOK, u"OK", 166, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 166, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kArrayTemplate = {
    u"Matrix", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 223, 58, nullptr, 0,
    kArrayItems, (int)(sizeof kArrayItems / sizeof kArrayItems[0])};
PLATFORM_CATALOGUE_DIALOG(kArrayTemplate);

void RegisterArrayTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_EPDLGARRAY), &kArrayTemplate, sizeof kArrayTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}

constexpr int kArrayMaxCount = 100;
// Hundredths of the length unit: 1000.00 at most either way.
constexpr int kArrayMaxOffset = 100000;
// Canvas units per hundredth of the length unit.
constexpr int kArrayUnitsPerHundredth = 4;
} // namespace

epDlgArray::epDlgArray(CWnd* parent) : xDialog(IDD_EPDLGARRAY, parent)
{
    RegisterArrayTemplate();
}

void epDlgArray::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ARRAY_HSPACE, m_hSpace);
    DDX_Control(dx, IDC_ARRAY_COLUMNS, m_columns);
    DDX_Control(dx, IDC_ARRAY_VSPACE, m_vSpace);
    DDX_Control(dx, IDC_ARRAY_ROWS, m_rows);
}

BOOL epDlgArray::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    for (xNumEdit* offset : {&m_hSpace, &m_vSpace}) offset->Format(-kArrayMaxOffset, kArrayMaxOffset, 0, 2, TRUE, -1);
    for (xNumEdit* count : {&m_columns, &m_rows}) count->Format(0, kArrayMaxCount, -1, 0, FALSE, -1);
    for (xNumEdit* edit : {&m_hSpace, &m_columns, &m_vSpace, &m_rows}) edit->SetValue(0);
    return TRUE;
}

void epDlgArray::OnOK()
{
    // In the order of the table: both offsets, then both counts.
    for (xNumEdit* edit : {&m_hSpace, &m_vSpace, &m_columns, &m_rows})
        if (!edit->UpdateData(TRUE)) return;
    auto value = [](const xNumEdit& edit) { return edit.IsEmpty() ? 0 : (int)edit.GetValue(); };
    m_nHSpacing = value(m_hSpace) * kArrayUnitsPerHundredth;
    m_nVSpacing = value(m_vSpace) * kArrayUnitsPerHundredth;
    m_nColumns = value(m_columns);
    m_nRows = value(m_rows);
    EndDialog(IDOK);
}
