// The delete options of a resource library entry.
#include "app/panes/epdlgdelitem.h"
#include "platform/user/include/user_dlgtext.h"

IMPLEMENT_DYNAMIC(epDlgDelItem, xDialog)

namespace
{
#include "app/panes/epdlgdelitem.dlg.h"

void RegisterDelItemTemplate()
{
    static const PlatformResource kResources[] = {{RT_DIALOG, MAKEINTRESOURCEW(IDD_DELITEM), &kDelItemTemplate, sizeof kDelItemTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}
} // namespace

epDlgDelItem::epDlgDelItem(CWnd* parent) : xDialog(IDD_DELITEM, parent)
{
    RegisterDelItemTemplate();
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
