// The rename dialog.
#include "app/dialogs/page/epdlgrename.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
const PLATFORM_DLGITEM kRenameItems[] = {
    {u"Edit", IDC_RENAME_TEXT, nullptr, 7, 9, 160, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Button", IDOK, u"확인", 63, 30, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"취소", 117, 30, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kRenameTemplate = {
    u"이름 바꾸기", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 174, 51, nullptr, 0, kRenameItems,
    (int)(sizeof kRenameItems / sizeof kRenameItems[0])};
PLATFORM_CATALOGUE_DIALOG(kRenameTemplate);
} // namespace

epDlgRename::epDlgRename(const zwstr& name, CWnd* owner) : xDialog(IDD_RENAME, owner), m_strName(name.GetString())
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
