// The document title dialog.
#include "app/dialogs/page/epdlgdocname.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/dialogs/page/epdlgdocname.dlg.h"
} // namespace

epDlgDocName::epDlgDocName(CWnd* parent) : epModalDialog(IDD_DOCNAME, parent)
{
    InitModalIndirect(&kDocNameTemplate, parent);
}

void epDlgDocName::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_DOCNAME_TITLE, title);
}

void epDlgDocName::OnOK()
{
    UpdateData(TRUE);
    EndDialog(IDOK);
}
