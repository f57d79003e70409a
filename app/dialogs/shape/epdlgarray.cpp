// The array copy dialog.
#include "app/dialogs/shape/epdlgarray.h"

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/dialogs/shape/epdlgarray.dlg.h"

// Runs from the constructor, so the template is registered under the dialog's id before a caller
// can open it.
void RegisterArrayTemplate()
{
    epRegisterDialogTemplate(IDD_EPDLGARRAY, kArrayTemplate);
}

constexpr int kArrayMaxCount = 100;
// Hundredths of the length unit: 1000.00 at most either way.
constexpr int kArrayMaxOffset = 100000;
// Canvas units per hundredth of the length unit.
constexpr int kArrayUnitsPerHundredth = 4;
} // namespace

epDlgArray::epDlgArray(CWnd* parent) : epModalDialog(IDD_EPDLGARRAY, parent)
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
    // The limits are in hundredths like the values: 100000 with two decimals is 1000.00, and
    // negative offsets are accepted.
    for (xNumEdit* offset : {&m_hSpace, &m_vSpace}) offset->Format(-kArrayMaxOffset, kArrayMaxOffset, 0, 2, TRUE, -1);
    for (xNumEdit* count : {&m_columns, &m_rows}) count->Format(0, kArrayMaxCount, -1, 0, FALSE, -1);
    for (xNumEdit* edit : {&m_hSpace, &m_columns, &m_vSpace, &m_rows}) edit->SetValue(0);
    return TRUE;
}

// Checks all four edits before storing anything, so a refused number leaves the earlier results
// untouched.
void epDlgArray::OnOK()
{
    // In the order of the table: both offsets, then both counts.
    for (xNumEdit* edit : {&m_hSpace, &m_vSpace, &m_columns, &m_rows})
        if (!edit->UpdateData(TRUE)) return;
    // An empty edit counts as 0 and is not asked for its number.
    auto value = [](const xNumEdit& edit) { return edit.IsEmpty() ? 0 : (int)edit.GetValue(); };
    // An offset shown as 2.50 is read as 250 and stored as 1000; the limit of 100000 gives 400000,
    // well within an int.
    m_nHSpacing = value(m_hSpace) * kArrayUnitsPerHundredth;
    m_nVSpacing = value(m_vSpace) * kArrayUnitsPerHundredth;
    m_nColumns = value(m_columns);
    m_nRows = value(m_rows);
    EndDialog(IDOK);
}
