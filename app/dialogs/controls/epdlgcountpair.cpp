// The two-count dialog's exchange and checks.
#include "app/dialogs/controls/epdlgcountpair.h"

#include "ui/controls/xddx.h"

#include <algorithm>

namespace
{
// Holds two counts as plain members, shows them in number edits while the dialog is open, and
// copies them back only in OnOK.
constexpr int kColumnsEdit = 5000;
constexpr int kRowsEdit = 5001;
} // namespace

epDlgCountPair::epDlgCountPair(UINT id, CWnd* parent, int columns, int rows, int maxColumns, int maxRows)
    : epModalDialog(id, parent), m_nColumns(std::max(columns, 1)), m_nRows(std::max(rows, 1)), m_nMaxColumns(maxColumns),
      m_nMaxRows(maxRows)
{
}

void epDlgCountPair::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_ControlEx(dx, kColumnsEdit, m_columns);
    DDX_ControlEx(dx, kRowsEdit, m_rows);
}

BOOL epDlgCountPair::OnInitDialog()
{
    m_columns.Format(1, m_nMaxColumns, -1, 0, 0, 1);
    m_rows.Format(1, m_nMaxRows, -1, 0, 0, 1);
    xDialog::OnInitDialog();
    // The values go in after the base call, because the first exchange made there attaches the
    // edits to their windows.
    m_columns.SetValue(m_nColumns);
    m_rows.SetValue(m_nRows);
    return TRUE;
}

BOOL epDlgCountPair::ReadCounts(int& columns, int& rows)
{
    // The exchange fails on a count outside its limits; the edit has told the user.
    if (!UpdateData(TRUE)) return FALSE;
    return m_columns.GetNumValue(columns) && m_rows.GetNumValue(rows);
}

void epDlgCountPair::OnOK()
{
    int columns = 0;
    int rows = 0;
    // Both counts are read into locals, so a refused row count leaves the old column count in
    // place too.
    if (!ReadCounts(columns, rows)) return;
    m_nColumns = columns;
    m_nRows = rows;
    EndDialog(IDOK);
}
