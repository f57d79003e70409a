// Template 1836 of the small font dialogs.
#include "app/dialogs/text/epminifonttemplate.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
constexpr DWORD kMftDrop = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
constexpr DWORD kMftOwnerDrawn = CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

#include "app/dialogs/text/epminifonttemplate.dlg.h"
} // namespace

void epRegisterMiniFontTemplate()
{
    static const PlatformResource kResources[] = {{RT_DIALOG, MAKEINTRESOURCEW(IDD_MINIFONT), &kMftTemplate, sizeof kMftTemplate}};
    static const BOOL registered = PlatformRegisterResources(nullptr, kResources, 1);
    (void)registered;
}
