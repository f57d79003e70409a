// The bullets and numbering dialog.
#include "app/dialogs/text/epdlgeditbullet.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
const PLATFORM_DLGITEM kEditBulletItems[] = {
    {u"Static", -1, u"Bullets and numbering of the selected paragraphs", 7, 9, 190, 10, 0, 0},
    {u"Button", IDOK, u"OK", 92, 28, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 146, 28, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kEditBulletTemplate = {
    u"Bullets and Numbering", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 203, 49, nullptr, 0,
    kEditBulletItems, (int)(sizeof kEditBulletItems / sizeof kEditBulletItems[0])};
PLATFORM_CATALOGUE_DIALOG(kEditBulletTemplate);
} // namespace

epDlgEditBullet::epDlgEditBullet(esPropManager* bag, esBulletsManager* bullets, esColorScheme* scheme, int mode,
                                 CWnd* parent)
    : xDialog(IDD_EDITBULLET, parent), m_pBag(bag), m_pBullets(bullets), m_pScheme(scheme), m_nMode(mode)
{
    // Registered by its number, so that a test or a hook finds it by the template it came from.
    static const PlatformResource kResources[] = {{RT_DIALOG, MAKEINTRESOURCEW(IDD_EDITBULLET), &kEditBulletTemplate, sizeof kEditBulletTemplate}};
    static const BOOL registered = PlatformRegisterResources(nullptr, kResources, 1);
    (void)registered;
}
