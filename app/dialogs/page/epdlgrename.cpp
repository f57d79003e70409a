// The rename dialog.
#include "app/dialogs/page/epdlgrename.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/dialogs/page/epdlgrename.dlg.h"
} // namespace

epDlgRename::epDlgRename(const zwstr& name, CWnd* owner)
    : epModalDialog(IDD_RENAME, owner), m_strName(name.GetString())
{
    InitModalIndirect(&kRenameTemplate, owner);
}

BOOL epDlgRename::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    SendDlgItemMessage(IDC_RENAME_TEXT, EM_LIMITTEXT, kMaxChars, 0);
    UpdateData(FALSE);
    return TRUE;
}

void epDlgRename::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_RENAME_TEXT, m_strName);
}

void epDlgRename::OnOK()
{
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

zwstr epDlgRename::GetName() const
{
    zwstr name((const WCHAR*)m_strName);
    name.trim();
    return name;
}
