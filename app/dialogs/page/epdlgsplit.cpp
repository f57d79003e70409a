// The split-cells dialog.
#include "app/dialogs/page/epdlgsplit.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "ui/controls/xddx.h"

namespace
{
#include "app/dialogs/page/epdlgsplit.dlg.h"

void RegisterSplitTemplate()
{
    epRegisterDialogTemplate(IDD_SPLITCELLS, kSplitTemplate);
}
} // namespace

epDlgSplit::epDlgSplit(CWnd* parent) : epDlgCountPair(IDD_SPLITCELLS, parent, 1, 1, kMaxColumns, kMaxRows)
{
    RegisterSplitTemplate();
}

// When ReadCounts fails the dialog stays open and the stored counts keep their values. Otherwise
// both are stored before the result is chosen: 1 and 3 end with IDOK, 1 and 1 with IDCANCEL.
void epDlgSplit::OnOK()
{
    int columns = 0;
    int rows = 0;
    if (!ReadCounts(columns, rows)) return;
    m_nColumns = columns;
    m_nRows = rows;
    EndDialog(columns > 1 || rows > 1 ? IDOK : IDCANCEL);
}
