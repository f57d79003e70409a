// The close question for embedded documents.
#include "app/shell/epdlgoleclose.h"
#include "platform/user/include/user_dlgtext.h"

#include "ui/controls/xprofile.h"

int epDlgOleClose::s_nChoice = 0;

namespace
{
#include "app/shell/epdlgoleclose.dlg.h"
} // namespace

epDlgOleClose::epDlgOleClose(CWnd* parent) : xDialog(IDD_OLECLOSE, parent)
{
    InitModalIndirect(&kOleCloseTemplate, parent);
}

void epDlgOleClose::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    // The value is the button's position in its group, 0 for the first. Being static, it
    // preselects the previous answer when the dialog opens again.
    DDX_Radio(dx, IDC_OLECLOSE_DOCONLY, s_nChoice);
    DDX_Check(dx, IDC_OLECLOSE_REMEMBER, m_bRemember);
}

void epDlgOleClose::OnOK()
{
    // A failed exchange leaves the dialog open and the profile untouched.
    if (!UpdateData(TRUE)) return;
    if (m_bRemember)
    {
        xProfile profile;
        profile.WriteInt(u"Settings", u"OleCloseDialog", 0);
        // The stored flag is the reverse of the radio index: choice 0 is written as 1.
        profile.WriteInt(u"Settings", u"OleCloseDocOnly", 1 - s_nChoice);
    }
    EndDialog(IDOK);
}
