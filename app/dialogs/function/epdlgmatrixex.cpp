// The matrix dialog.
#include "app/dialogs/function/epdlgmatrixex.h"

#include <cstring>

#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xddx.h"

namespace
{
const PLATFORM_DLGITEM kMatrixItems[] = {
    {u"Button", -1, u"Size", 7, 4, 150, 62, BS_GROUPBOX, 0},
    {u"Static", -1, u"&Columns", 14, 18, 50, 10, 0, 0},
    {u"Edit", IDC_MATRIX_COLUMNS, nullptr, 66, 16, 40, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Static", -1, u"(1-15)", 110, 18, 40, 10, 0, 0},
    {u"Static", -1, u"&Rows", 14, 34, 50, 10, 0, 0},
    {u"Edit", IDC_MATRIX_ROWS, nullptr, 66, 32, 40, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Static", -1, u"(1-15)", 110, 34, 40, 10, 0, 0},
    {u"Button", IDC_MATRIX_EQUAL_WIDTH, u"Equal &width", 14, 50, 64, 10, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDC_MATRIX_EQUAL_HEIGHT, u"Equal &height", 82, 50, 64, 10, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", -1, u"Columns alignment", 7, 70, 150, 76, BS_GROUPBOX, 0},
    {u"Button", IDC_MATRIX_COL_ALIGN, u"&Left", 14, 82, 60, 10, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
     0},
    {u"Button", IDC_MATRIX_COL_ALIGN + 1, u"C&enter", 14, 94, 60, 10, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_MATRIX_COL_ALIGN + 2, u"Ri&ght", 14, 106, 60, 10, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_MATRIX_COL_ALIGN + 3, u"E&qual mark", 14, 118, 70, 10, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_MATRIX_COL_ALIGN + 4, u"&Decimal point", 14, 130, 70, 10, BS_AUTORADIOBUTTON, 0},
    {u"Button", -1, u"Rows alignment", 7, 150, 150, 52, BS_GROUPBOX, 0},
    {u"Button", IDC_MATRIX_ROW_ALIGN, u"&Top", 14, 162, 60, 10, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
     0},
    {u"Button", IDC_MATRIX_ROW_ALIGN + 1, u"Ba&seline", 14, 174, 60, 10, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_MATRIX_ROW_ALIGN + 2, u"&Bottom", 14, 186, 60, 10, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDOK, u"&OK", 165, 7, 50, 14, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"C&ancel", 165, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kMatrixTemplate = {
    u"Sparse Matrix", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 222, 209, nullptr, 0,
    kMatrixItems,     (int)(sizeof kMatrixItems / sizeof kMatrixItems[0])};
PLATFORM_CATALOGUE_DIALOG(kMatrixTemplate);

void RegisterMatrixTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_MATRIXEX), &kMatrixTemplate, sizeof kMatrixTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}
} // namespace

epDlgMatrixEx::epDlgMatrixEx(int kind, CWnd* parent) : xDialog(IDD_MATRIXEX, parent)
{
    RegisterMatrixTemplate();
    m_nColumns = kind == 1 ? 1 : 5;
    m_nRows = kind == 0 ? 1 : 5;
}

DWORD epDlgMatrixEx::GetMatrixCode() const
{
    return (DWORD)(m_nColumns & 0xF) | (DWORD)(m_nRows & 0xF) << 4 | (DWORD)(m_nRowAlign & 3) << 8 |
           (m_bEqualWidth ? 0x400u : 0u) | (m_bEqualHeight ? 0x800u : 0u) | (DWORD)(m_nColAlign & 7) << 12;
}

void epDlgMatrixEx::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_ControlEx(dx, IDC_MATRIX_COLUMNS, m_columns);
    DDX_ControlEx(dx, IDC_MATRIX_ROWS, m_rows);
}

BOOL epDlgMatrixEx::OnInitDialog()
{
    m_columns.Format(1, kMaxSide, -1, 0, 0, 1);
    m_rows.Format(1, kMaxSide, -1, 0, 0, 1);
    xDialog::OnInitDialog();
    std::memset(m_byTypes, 0, sizeof m_byTypes);
    std::memset(m_byColLines, 0, sizeof m_byColLines);
    std::memset(m_byRowLines, 0, sizeof m_byRowLines);
    m_columns.SetValue(m_nColumns);
    m_rows.SetValue(m_nRows);
    ::CheckDlgButton(m_hWnd, IDC_MATRIX_EQUAL_WIDTH, m_bEqualWidth ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_MATRIX_EQUAL_HEIGHT, m_bEqualHeight ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_MATRIX_COL_ALIGN + m_nColAlign, BST_CHECKED);
    ::CheckDlgButton(m_hWnd, IDC_MATRIX_ROW_ALIGN + m_nRowAlign, BST_CHECKED);
    return TRUE;
}

void epDlgMatrixEx::OnOK()
{
    // A count outside 1-15: the edit has told the user and the dialog stays open.
    if (!m_columns.UpdateData(TRUE) || !m_rows.UpdateData(TRUE) || !UpdateData(TRUE)) return;
    int columns = 0, rows = 0;
    if (!m_columns.GetNumValue(columns) || !m_rows.GetNumValue(rows)) return;
    m_nColumns = columns;
    m_nRows = rows;
    auto checked = [this](int id) { return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; };
    m_bEqualWidth = checked(IDC_MATRIX_EQUAL_WIDTH) ? TRUE : FALSE;
    m_bEqualHeight = checked(IDC_MATRIX_EQUAL_HEIGHT) ? TRUE : FALSE;
    for (int i = 0; i < 5; i++)
        if (checked(IDC_MATRIX_COL_ALIGN + i)) m_nColAlign = i;
    for (int i = 0; i < 3; i++)
        if (checked(IDC_MATRIX_ROW_ALIGN + i)) m_nRowAlign = i;
    EndDialog(IDOK);
}
