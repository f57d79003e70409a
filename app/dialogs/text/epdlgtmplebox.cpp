// The template-box property dialog.
#include "app/dialogs/text/epdlgtmplebox.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/dialogs/text/epdlgtmplebox.dlg.h"
} // namespace

epDlgTmpleBox::epDlgTmpleBox(esPropManager* bag, CWnd* parent) : epModalDialog(IDD_TMPLEBOX, parent), m_pBag(bag)
{
    // Registered by its number, so that a test or a hook finds it by the template it came from.
    epRegisterDialogTemplateOnce<kTmpleBoxTemplate>(IDD_TMPLEBOX);
}

void epDlgTmpleBox::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_TMPLEBOX_ALL, m_bApplyAll);
}

void epDlgTmpleBox::OnOK()
{
    UpdateData(TRUE);
    EndDialog(IDOK);
}
