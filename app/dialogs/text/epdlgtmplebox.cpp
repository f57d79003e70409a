// The template-box property dialog.
#include "app/dialogs/text/epdlgtmplebox.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
const PLATFORM_DLGITEM kTmpleBoxItems[] = {
    {u"Button", IDC_TMPLEBOX_ALL, u"Apply to all &template boxes", 7, 8, 160, 12, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDOK, u"OK", 62, 28, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 116, 28, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kTmpleBoxTemplate = {
    u"Template Box", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 173, 49, nullptr, 0, kTmpleBoxItems,
    (int)(sizeof kTmpleBoxItems / sizeof kTmpleBoxItems[0])};
PLATFORM_CATALOGUE_DIALOG(kTmpleBoxTemplate);
} // namespace

epDlgTmpleBox::epDlgTmpleBox(esPropManager* bag, CWnd* parent) : xDialog(IDD_TMPLEBOX, parent), m_pBag(bag)
{
    // Registered by its number, so that a test or a hook finds it by the template it came from.
    static const PlatformResource kResources[] = {{RT_DIALOG, MAKEINTRESOURCEW(IDD_TMPLEBOX), &kTmpleBoxTemplate, sizeof kTmpleBoxTemplate}};
    static const BOOL registered = PlatformRegisterResources(nullptr, kResources, 1);
    (void)registered;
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
