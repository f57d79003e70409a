// The delete options of a resource library entry.
#include "app/panes/epdlgdelitem.h"
#include "platform/user/include/user_dlgtext.h"

IMPLEMENT_DYNAMIC(epDlgDelItem, xDialog)

namespace
{
const PLATFORM_DLGITEM kDelItemItems[] = {
    {u"Static", -1, u"It can't be restored, please confirm the deletion of selected object or directory tree.", 7, 7,
     226, 18, SS_LEFT, 0},
    {u"Button", -1, u"Delete options", 7, 30, 226, 46, BS_GROUPBOX, 0},
    {u"Button", IDC_DELITEM_KEEPFILE, u"Delete connection but keep resource file ", 17, 43, 206, 12,
     WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_DELITEM_DELETEFILE, u"Delete connection and &resource file", 17, 58, 206, 12, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDOK, u"&OK", 129, 83, 50, 14, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"&Cancel", 183, 83, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kDelItemTemplate = {
    u"Delete", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 240, 104, nullptr, 0, kDelItemItems,
    (int)(sizeof kDelItemItems / sizeof kDelItemItems[0])};
PLATFORM_CATALOGUE_DIALOG(kDelItemTemplate);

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
