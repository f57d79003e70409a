// The tab-stop dialog.
#include "app/dialogs/text/epdlgtab.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
const PLATFORM_DLGITEM kTabItems[] = {
    {u"Static", -1, u"Tab stops of the selected paragraphs", 7, 9, 160, 10, 0, 0},
    {u"Button", IDOK, u"OK", 62, 28, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 116, 28, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kTabTemplate = {
    u"Tabs", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 173, 49, nullptr, 0, kTabItems,
    (int)(sizeof kTabItems / sizeof kTabItems[0])};
PLATFORM_CATALOGUE_DIALOG(kTabTemplate);
} // namespace

epDlgTab::epDlgTab(esPropManager* bag, CWnd* parent) : xDialog(IDD_TABSTOPS, parent), m_pBag(bag)
{
    // Registered by its number, so that a test or a hook finds it by the template it came from.
    static const PlatformResource kResources[] = {{RT_DIALOG, MAKEINTRESOURCEW(IDD_TABSTOPS), &kTabTemplate, sizeof kTabTemplate}};
    static const BOOL registered = PlatformRegisterResources(nullptr, kResources, 1);
    (void)registered;
}
