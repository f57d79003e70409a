// The paragraph style manager.
#include "app/dialogs/text/epdlgpsmanager.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
// Every position class: body, titles, the exam parts and the special paragraphs.
constexpr int kAllBelongs = 63;

const PLATFORM_DLGITEM kPsManagerItems[] = {
    {u"Static", -1, u"Bring every paragraph in line with its style", 7, 9, 190, 10, 0, 0},
    {u"Button", IDC_PSMANAGER_REFRESH, u"&Refresh", 92, 28, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 146, 28, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kPsManagerTemplate = {
    u"Paragraph Styles", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 203, 49, nullptr, 0,
    kPsManagerItems, (int)(sizeof kPsManagerItems / sizeof kPsManagerItems[0])};
PLATFORM_CATALOGUE_DIALOG(kPsManagerTemplate);
} // namespace

epDlgPsManager::epDlgPsManager(esStyleSheet* sheet, const ESCOMPOS* compos, CWnd* parent)
    : xDialog(IDD_PSMANAGER, parent), m_pSheet(sheet), m_pCompos(compos)
{
    // Registered by its number, so that a test or a hook finds it by the template it came from.
    static const PlatformResource kResources[] = {{RT_DIALOG, MAKEINTRESOURCEW(IDD_PSMANAGER), &kPsManagerTemplate, sizeof kPsManagerTemplate}};
    static const BOOL registered = PlatformRegisterResources(nullptr, kResources, 1);
    (void)registered;
}

BOOL epDlgPsManager::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_PSMANAGER_REFRESH && HIWORD(wParam) == BN_CLICKED)
    {
        m_nMode = kAllBelongs;
        EndDialog(RESULT_REFRESH);
        return TRUE;
    }
    return xDialog::OnCommand(wParam, lParam);
}
