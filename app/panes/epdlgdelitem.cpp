// The delete options of a resource library entry.
#include "app/panes/epdlgdelitem.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

IMPLEMENT_DYNAMIC(epDlgDelItem, xDialog)

namespace
{
#include "app/panes/epdlgdelitem.dlg.h"

} // namespace

epDlgDelItem::epDlgDelItem(CWnd* parent) : xDialog(IDD_DELITEM, parent)
{
    epRegisterDialogTemplate(IDD_DELITEM, kDelItemTemplate);
}

void epDlgDelItem::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Radio(dx, IDC_DELITEM_KEEPFILE, choice);
}

BOOL epDlgDelItem::OnInitDialog()
{
    xDialog::OnInitDialog();
    // Cancel and Escape close the dialog.
    blockEndDialog = FALSE;
    UpdateData(FALSE);
    Sound();
    return 1;
}

void epDlgDelItem::OnOK()
{
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}
