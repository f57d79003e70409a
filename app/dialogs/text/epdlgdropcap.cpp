// The drop-cap dialog.
#include "app/dialogs/text/epdlgdropcap.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
const PLATFORM_DLGITEM kDropcapItems[] = {
    {u"Button", IDC_DROPCAP_ALL, u"Apply to &all paragraphs", 7, 8, 160, 12, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDOK, u"OK", 62, 28, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 116, 28, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kDropcapTemplate = {
    u"Drop Cap", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 173, 49, nullptr, 0, kDropcapItems,
    (int)(sizeof kDropcapItems / sizeof kDropcapItems[0])};
PLATFORM_CATALOGUE_DIALOG(kDropcapTemplate);
} // namespace

epDlgDropcap::epDlgDropcap(esPropManager* bag, int singleLine, CWnd* parent)
    : xDialog(IDD_DROPCAP, parent), m_pBag(bag), m_bSingleLine(singleLine)
{
    // Registered by its number, so that a test or a hook finds it by the template it came from.
    static const PlatformResource kResources[] = {{RT_DIALOG, MAKEINTRESOURCEW(IDD_DROPCAP), &kDropcapTemplate, sizeof kDropcapTemplate}};
    static const BOOL registered = PlatformRegisterResources(nullptr, kResources, 1);
    (void)registered;
}

BOOL epDlgDropcap::OnInitDialog()
{
    const BOOL result = xDialog::OnInitDialog();
    // Applying alike needs the one line the drop cap is taken from.
    ::EnableWindow(::GetDlgItem(GetSafeHwnd(), IDC_DROPCAP_ALL), m_bSingleLine ? TRUE : FALSE);
    return result;
}

void epDlgDropcap::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_DROPCAP_ALL, m_bApplyAll);
}

void epDlgDropcap::OnOK()
{
    UpdateData(TRUE);
    if (!m_bSingleLine) m_bApplyAll = 0;
    EndDialog(IDOK);
}
