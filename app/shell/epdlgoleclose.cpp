// The close question for embedded documents.
#include "app/shell/epdlgoleclose.h"
#include "platform/user/include/user_dlgtext.h"

#include "ui/controls/xprofile.h"

int epDlgOleClose::s_nChoice = 0;

namespace
{
const PLATFORM_DLGITEM kOleCloseItems[] = {
    {u"Static", -1, u"Close the OLE document only beneficial to speed up the the next OLE object ", 7, 7, 300, 10, SS_LEFT, 0},
    {u"Static", -1, u"opens speed. In the state of no graphics selected, can press the spacebar key ", 7, 19, 300, 10, SS_LEFT, 0},
    {u"Static", -1, u"to close the current OLE document.", 7, 31, 300, 10, SS_LEFT, 0},
    {u"Button", IDC_OLECLOSE_DOCONLY, u"Close current OLE document only (Recommend)", 17, 49, 280, 12,
     WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_OLECLOSE_EXIT, u"Completely exit the Varnica", 17, 64, 280, 12, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_OLECLOSE_REMEMBER, u"Remember my choice and not show this dialog.", 7, 86, 240, 12,
     WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDOK, u"&OK", 257, 84, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kOleCloseTemplate = {
    u"Varnica", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 314, 105, nullptr, 0, kOleCloseItems,
    (int)(sizeof kOleCloseItems / sizeof kOleCloseItems[0])};
PLATFORM_CATALOGUE_DIALOG(kOleCloseTemplate);
} // namespace

epDlgOleClose::epDlgOleClose(CWnd* parent) : xDialog(IDD_OLECLOSE, parent)
{
    InitModalIndirect(&kOleCloseTemplate, parent);
}

BOOL epDlgOleClose::OnInitDialog()
{
    xDialog::OnInitDialog();
    UpdateData(FALSE);
    return TRUE;
}

void epDlgOleClose::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Radio(dx, IDC_OLECLOSE_DOCONLY, s_nChoice);
    DDX_Check(dx, IDC_OLECLOSE_REMEMBER, m_bRemember);
}

void epDlgOleClose::OnOK()
{
    if (!UpdateData(TRUE)) return;
    if (m_bRemember)
    {
        xProfile profile;
        profile.WriteInt(u"Settings", u"OleCloseDialog", 0);
        profile.WriteInt(u"Settings", u"OleCloseDocOnly", 1 - s_nChoice);
    }
    EndDialog(IDOK);
}
