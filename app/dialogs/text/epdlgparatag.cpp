// The paragraph tag dialog.
#include "app/dialogs/text/epdlgparatag.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
const PLATFORM_DLGITEM kParaTagItems[] = {
    {u"Button", IDC_PARATAG_APPLY, u"&Apply the tag to the paragraphs", 7, 8, 160, 12,
     WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDOK, u"OK", 62, 28, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 116, 28, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kParaTagTemplate = {
    u"Paragraph Tag", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 173, 49, nullptr, 0, kParaTagItems,
    (int)(sizeof kParaTagItems / sizeof kParaTagItems[0])};
PLATFORM_CATALOGUE_DIALOG(kParaTagTemplate);
} // namespace

epDlgParaTag::epDlgParaTag(esPropManager* bag, esTextLine* paragraph, esColorScheme* scheme, CWnd* parent)
    : xDialog(IDD_PARATAG, parent), m_pBag(bag), m_pPara(paragraph), m_pScheme(scheme)
{
    // Registered by its number, so that a test or a hook finds it by the template it came from.
    static const PlatformResource kResources[] = {{RT_DIALOG, MAKEINTRESOURCEW(IDD_PARATAG), &kParaTagTemplate, sizeof kParaTagTemplate}};
    static const BOOL registered = PlatformRegisterResources(nullptr, kResources, 1);
    (void)registered;
}

void epDlgParaTag::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_PARATAG_APPLY, m_bApply);
}

void epDlgParaTag::OnOK()
{
    UpdateData(TRUE);
    EndDialog(IDOK);
}
