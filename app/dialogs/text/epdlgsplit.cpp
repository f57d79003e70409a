// The split-cells dialog.
#include "app/dialogs/text/epdlgsplit.h"
#include "platform/user/include/user_dlgtext.h"

#include "ui/controls/xddx.h"

namespace
{
// Asks for two counts through numeric edits and keeps them in m_nColumns and m_nRows. The
// constructor registers the template, OnInitDialog sets limits and start values, and OnOK stores
// the counts once both are valid. The limits printed in the labels are plain text: they must be
// changed together with kMaxColumns and kMaxRows.
const PLATFORM_DLGITEM kSplitItems[] = {
    {u"Static", -1, u"&Columns (1-20)", 7, 9, 70, 10, 0, 0},
    {u"Edit", IDC_SPLIT_COLUMNS, nullptr, 80, 7, 50, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Static", -1, u"&Rows (1-100)", 7, 27, 70, 10, 0, 0},
    {u"Edit", IDC_SPLIT_ROWS, nullptr, 80, 25, 50, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Button", IDOK, u"OK", 140, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 140, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kSplitTemplate = {
    u"Split Cells", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 197, 46, nullptr, 0, kSplitItems,
    (int)(sizeof kSplitItems / sizeof kSplitItems[0])};
PLATFORM_CATALOGUE_DIALOG(kSplitTemplate);

void RegisterSplitTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_SPLITCELLS), &kSplitTemplate, sizeof kSplitTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}
} // namespace

epDlgSplit::epDlgSplit(CWnd* parent) : xDialog(IDD_SPLITCELLS, parent)
{
    RegisterSplitTemplate();
}

void epDlgSplit::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_ControlEx(dx, IDC_SPLIT_COLUMNS, m_columns);
    DDX_ControlEx(dx, IDC_SPLIT_ROWS, m_rows);
}

BOOL epDlgSplit::OnInitDialog()
{
    // The limits are set before the base call attaches the edits to their windows; the values
    // follow after it, when there are controls to show them.
    m_columns.Format(1, kMaxColumns, -1, 0, 0, 1);
    m_rows.Format(1, kMaxRows, -1, 0, 0, 1);
    xDialog::OnInitDialog();
    m_columns.SetValue(m_nColumns);
    m_rows.SetValue(m_nRows);
    return TRUE;
}

void epDlgSplit::OnOK()
{
    // The exchange fails on a count outside its limits; the edit has told the user.
    if (!UpdateData(TRUE)) return;
    int columns = 0;
    int rows = 0;
    // Both counts are read into locals first, so a failure in either leaves both members unchanged
    // and the dialog open.
    if (!m_columns.GetNumValue(columns) || !m_rows.GetNumValue(rows)) return;
    m_nColumns = columns;
    m_nRows = rows;
    EndDialog(IDOK);
}
